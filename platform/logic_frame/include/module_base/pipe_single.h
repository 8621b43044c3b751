#pragma once
// The single pipes: one network service each, with its net application and
// channel.
#include "module_base/pipe_app.h"

// The single pipes that dial their peers.
class CPipeConnector : public CPipeAppBase {
 public:
  using CPipeAppBase::CPipeAppBase;
  // The service of the kind, a CBaseNetClient started over it (kind 0: the
  // own-thread flag, 1 MiB buffers, senders not checked; others: no thread,
  // 16 MiB, senders checked), the service attached and given the self id,
  // and the channel.
  virtual void CreateConnection(std::int32_t service_kind, bool own_thread);
};

// Mode 2 over a client service (kind 0).
class CPipeClient : public CPipeConnector {
 public:
  // own_thread: its connection gets a back thread (inside a pipe of kind 0).
  explicit CPipeClient(bool own_thread) : CPipeConnector(2), own_thread_(own_thread) {}
  void Start() override { CreateConnection(0, own_thread_); }
  bool HasOwnThread() const { return own_thread_; }

 private:
  bool own_thread_;
};

// Mode 1 over an inner server service (kind 5).
class CPipeInnerServer : public CPipeConnector {
 public:
  CPipeInnerServer() : CPipeConnector(1) {}
  void Start() override { CreateConnection(5, false); }
};

// Mode 2 over an outer server service (kind 4).
class CPipeOuterServer : public CPipeConnector {
 public:
  CPipeOuterServer() : CPipeConnector(2) {}
  void Start() override { CreateConnection(4, false); }
};

// Mode 0 over a transmit service (kind 3), listening on one port.
class CPipeTransmit : public CPipeAppBase {
 public:
  CPipeTransmit() : CPipeAppBase(0) {}
  // The net application's Listen (port, 0, 0).
  void Listen(std::uint32_t port) override;
  void Start() override;
};
