/*
 * Builds the working parts of a pipe with one connection: the service from the registry, a
 * connection that reports to it, and a channel on top for the notifier. Self id, notifier and
 * selector must be set beforehand, because they are passed on once here.
 */
#include "module_base/pipe_single.h"

#include "core/registry/rumo_registry_access.h"
#include "module_base/net_app.h"

namespace {

constexpr int kClientBuffer = 0x100000;
constexpr int kServerBuffer = 0x1000000;

}  // namespace

void CPipeConnector::CreateConnection(std::int32_t service_kind, bool own_thread) {
  IRumoRegistry* registry = g_GetRumoRegistry();
  service_ = registry->GetNetworkService(service_kind);
  // Without a service the connection and channel stay null too, which the base class methods check
  // for.
  if (service_ == nullptr) return;
  net_app_ = new CBaseNetClient;
  const bool client = service_kind == 0;
  // Only service kind 0 may have its own thread. The connection, the service and the channel are
  // all told the same answer, and must agree on it. Kind 5 with own_thread false, as the gateway
  // asks, gives no thread, flags 0 and 1 and the server buffer.
  const bool thread = client && own_thread;
  net_app_->Start(thread, 0, client ? 0 : 1, client ? kClientBuffer : kServerBuffer, service_->GetNotifier(),
                  selector_);
  service_->AttachConnection(net_app_->GetNetConnection(), thread);
  service_->SetSelfId(self_id_);
  channel_ = registry->CreatePipeChannel(service_, notifier_, selector_, thread ? 1 : 0);
}

void CPipeTransmit::Listen(std::uint32_t port) {
  if (net_app_ != nullptr) net_app_->Listen(port, 0, 0);
}

void CPipeTransmit::Start() {
  IRumoRegistry* registry = g_GetRumoRegistry();
  service_ = registry->GetNetworkService(3);
  if (service_ == nullptr) return;
  // This pipe accepts connections, so it needs a server object where CreateConnection makes a
  // client.
  net_app_ = new CBaseNetServer;
  net_app_->Start(false, 0, 1, kServerBuffer, service_->GetNotifier(), selector_);
  service_->AttachConnection(net_app_->GetNetConnection(), false);
  service_->SetSelfId(self_id_);
  channel_ = registry->CreatePipeChannel(service_, notifier_, selector_, 0);
}
