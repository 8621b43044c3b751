/*
 * Runs two listening sides, each with its own service and server connection, and links their
 * services so that traffic can pass between them. A further connection made by CreateConnection
 * carries the gateway's own channel. Start must come after the self id and selector are set, since
 * both are handed to the sides there.
 */
#include "module_base/pipe_gateway.h"

#include "core/registry/rumo_registry_access.h"

namespace {

// Side A faces the clients; side B the servers, whose links relay.
void StartSide(INetworkService*& service, CBaseNetServer& app, int kind, int first_flag, int second_flag,
               int buffer_size, const ComponentUserID& self_id, IEventSelector* selector) {
  // The service comes back through the reference, so on failure the member is null and the side's
  // connection is never started. The connection needs the service's notifier to start, and the
  // service in turn is attached to the connection once that is running.
  service = g_GetRumoRegistry()->GetNetworkService(kind);
  if (service == nullptr) return;
  app.Start(false, first_flag, second_flag, buffer_size, service->GetNotifier(), selector);
  service->AttachConnection(app.GetNetConnection(), false);
  service->SetSelfId(self_id);
}

}  // namespace

CPipeGateway::~CPipeGateway() {
  if (side_a_service_ != nullptr) side_a_service_->Release();
  if (side_b_service_ != nullptr) side_b_service_->Release();
  side_b_app_.Finalize();
  side_a_app_.Finalize();
}

void CPipeGateway::ListenPair(std::uint32_t port_a, std::uint32_t port_b) {
  side_a_app_.Listen(port_a, 0, 0);
  side_b_app_.Listen(port_b, 0, 0);
}

void CPipeGateway::Update() {
  // The channel was built on the service from CreateConnection and knows nothing of the two sides,
  // so they need their own updates.
  if (side_a_service_ != nullptr) side_a_service_->Update();
  if (side_b_service_ != nullptr) side_b_service_->Update();
  if (channel_ != nullptr) channel_->Update();
}

void CPipeGateway::Start() {
  CreateConnection(5, false);
  StartSide(side_a_service_, side_a_app_, 2, 0, 1, 0x1000000, self_id_, selector_);
  StartSide(side_b_service_, side_b_app_, 1, 1, 0, 0x1000, self_id_, selector_);
  // Each service is told of the other, and only if both exist; with one missing, the remaining
  // side runs unlinked.
  if (side_a_service_ != nullptr && side_b_service_ != nullptr) {
    side_a_service_->Link(side_b_service_);
    side_b_service_->Link(side_a_service_);
  }
}
