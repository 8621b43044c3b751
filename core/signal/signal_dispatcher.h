#pragma once
// In-process publish and subscribe by 32-bit signal id. A signal's arguments
// travel as stream bytes: the emitter writes them, each observer reads them
// back with its own reader starting at the first byte.
#include <cstdint>
#include <map>
#include <vector>

#include "core/stream/stream.h"

class ISlot {
 public:
  virtual ~ISlot() = default;
};

class ISignalObserver : public ISlot {
 public:
  // One emission; arguments is a fresh reader at the first argument byte.
  virtual void OnSignal(CIStream& arguments) = 0;
  // The observer is given up (disconnected).
  virtual void Release() = 0;
};

// Decides which signals a dispatcher delivers at all. Owned by the dispatcher.
class ISignalFilter {
 public:
  virtual ~ISignalFilter() = default;
  virtual bool Accept(int signal) = 0;
};

class ISignalDispatcher {
 public:
  // Takes ownership of observer; returns the connection id (10000, 10001, ...,
  // never reused).
  virtual int Connect(int signal, ISignalObserver* observer) = 0;
  // Releases and removes one connection; unknown ids change nothing.
  virtual void Disconnect(int signal, int connection) = 0;
  // Releases every observer of every signal, each exactly once.
  virtual void DisconnectAll() = 0;
  // Hands arguments to every observer of signal; returns 0.
  virtual int Dispatch(int signal, CBasicStreamBuf& arguments) = 0;
  virtual ~ISignalDispatcher() = default;

  // Writes the arguments in order into a 128-byte buffer on the caller's
  // stack (the heap only for longer arguments) and dispatches it.
  template <class... A>
  int Emit(int signal, const A&... arguments) {
    CInlineStreamBuf<128> buffer;
    if constexpr (sizeof...(A) > 0) {
      COStream out(buffer);
      (out << ... << arguments);
    }
    return Dispatch(signal, buffer);
  }
};

class SignalDispatcher : public ISignalDispatcher {
 public:
  SignalDispatcher() = default;
  SignalDispatcher(const SignalDispatcher&) = delete;
  SignalDispatcher& operator=(const SignalDispatcher&) = delete;
  ~SignalDispatcher() override;

  int Connect(int signal, ISignalObserver* observer) override;
  void Disconnect(int signal, int connection) override;
  void DisconnectAll() override;

  // Hands arguments to every observer of signal in connection order. An
  // exception thrown by an observer is swallowed and the next one still runs.
  // Observers may connect and disconnect (themselves too) while it runs:
  // removals take effect when the outermost dispatch ends, and connections
  // made meanwhile are first called by the next dispatch. Returns 0.
  int Dispatch(int signal, CBasicStreamBuf& arguments) final;

 protected:
  // Takes ownership of filter (replacing and destroying an earlier one).
  void SetFilter(ISignalFilter* filter);

 private:
  using Connections = std::map<int, ISignalObserver*>;  // null: removed during a dispatch
  void FlushRemovals();

  ISignalFilter* filter_ = nullptr;
  int next_connection_ = 10000;
  std::map<int, Connections> signals_;
  int dispatch_depth_ = 0;
  std::vector<ISignalObserver*> pending_release_;
};
