#pragma once
// One end of the network layer as a pipe wires it, pumped by the selector's
// thread (the test's), and what it received.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "corekit/component_user_id.h"
#include "corekit/rumo_registry.h"

namespace nettest {

struct Received {
  ComponentUserID from;
  std::string bytes;
};

class Recorder : public IPipeNotifier, public IPipeTimeoutHandler {
 public:
  void OnReceive(const ComponentUserID& from, const std::uint8_t* bytes, std::uint32_t length) override {
    received.push_back({from, std::string(reinterpret_cast<const char*>(bytes), length)});
  }
  void NotifyReSendConn(const ComponentUserID& peer) override { resent.push_back(peer); }
  std::int32_t OnPipeTimeout(const ComponentUserID& peer) override {
    lost.push_back(peer);
    return 0;
  }
  std::vector<Received> received;
  std::vector<ComponentUserID> resent, lost;
};

inline IEventSelector* Selector() { return _GetRumoRegistry()->GetEventSelector(); }

// Runs the selector until done() holds or (real) time runs out.
inline bool RunUntil(const std::function<bool()>& done, int max_ms = 5000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(max_ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    Selector()->Run(5);
  }
  return true;
}

struct Endpoint {
  Endpoint(int kind, const ComponentUserID& self) {
    IRumoRegistry* r = _GetRumoRegistry();
    service = r->GetNetworkService(kind);
    connection = r->CreateNetConnection(service->GetNotifier(), 0x10000, kind == 1 ? 0 : 1, 0);
    Selector()->AddSource(connection->GetPoller(), 0);
    service->AttachConnection(connection, false);
    service->SetSelfId(self);
    channel = r->CreatePipeChannel(service, &recorder, Selector(), 0);
  }
  ~Endpoint() {
    if (connection != nullptr) connection->Release();
    channel->Release();
    service->Release();
  }
  // Stops the connection as a pipe's destruction would, keeping the rest.
  void StopConnection() {
    connection->Release();
    connection = nullptr;
  }
  std::int32_t Send(const ComponentUserID& to, const std::string& text) {
    return channel->GetSender()->Send(to, reinterpret_cast<const std::uint8_t*>(text.data()),
                                      static_cast<std::uint32_t>(text.size()));
  }

  INetworkService* service;
  INetConnection* connection;
  IPipeChannel* channel;
  Recorder recorder;
};

}  // namespace nettest
