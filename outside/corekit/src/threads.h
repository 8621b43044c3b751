/*
 * Declares the thread services and hands out two bind addresses as pointers to members, valid only
 * as long as their ConnectParams lives.
 */
#pragma once
// The registry's thread services and where listening connections bind.
#include "corekit/net_connection.h"
#include "corekit/threads.h"

namespace corekit {

class ThreadSetup final : public IThreadSetup {
 public:
  void Setup(int role) override;
};

class ThreadPump final : public IThreadPump {
 public:
  void Pump() override;
};

class ConnectParams final : public IConnectParams {
 public:
  IConnectParam* GetMode1() override { return &loopback_; }
  IConnectParam* GetMode2() override { return &any_; }

 private:
  struct Address final : IConnectParam {
    explicit Address(const char* address) : text(address) {}
    const char* GetBindAddress() override { return text; }
    // Only the pointer is kept; the literals below last as long as the process.
    const char* text;
  };
  Address loopback_{"127.0.0.1"};
  // Binds on every IPv4 interface, where loopback takes connections from this machine only.
  Address any_{"0.0.0.0"};
};

}  // namespace corekit
