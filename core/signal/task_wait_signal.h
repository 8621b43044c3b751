#pragma once
// TaskWaitSignal<id>: the observer a scheduler task waits on for one signal.
// It lives on the waiting task's stack, so Release does nothing; on arrival
// it keeps a copy of the arguments for the task to read once it runs again.
#include "core/signal/signal_dispatcher.h"

template <int Id>
class TaskWaitSignal final : public ISignalObserver {
 public:
  static constexpr int kSignal = Id;

  void OnSignal(CIStream& arguments) override {
    const std::uint32_t n = arguments.Remaining();
    arguments_.Clear();
    if (n > 0) arguments_.Write(arguments.Skip(n), 0, n);
    arrived_ = true;
  }
  void Release() override {}

  bool Arrived() const { return arrived_; }
  // The bytes of the last emission seen.
  CDynamicStreamBuf& Arguments() { return arguments_; }

 private:
  bool arrived_ = false;
  CDynamicStreamBuf arguments_{128};
};
