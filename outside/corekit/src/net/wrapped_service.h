#pragma once
// The stand-in's wrapped handler: a service that forwards every operation to
// the one it wraps, which stays the wrapped service's owner's to release.
#include "net/service_base.h"

namespace corekit::net {

class WrappedService final : public ServiceBase {
 public:
  explicit WrappedService(ServiceBase* inner) : inner_(inner) {}

  PipeConfig* GetConfig() override { return inner_->GetConfig(); }
  INetNotifier* GetNotifier() override { return inner_->GetNotifier(); }
  void AttachConnection(INetConnection* c, bool own_thread) override { inner_->AttachConnection(c, own_thread); }
  void SetSelfId(const ComponentUserID& id) override { inner_->SetSelfId(id); }
  void AddGateway(const char* ip, std::uint32_t port) override { inner_->AddGateway(ip, port); }
  void RemoveGateway(const char* ip, std::uint32_t port) override { inner_->RemoveGateway(ip, port); }
  void AddPeerAddress(const char* ip, std::uint32_t port) override { inner_->AddPeerAddress(ip, port); }
  void Link(INetworkService* other) override { inner_->Link(other); }
  void Update() override { inner_->Update(); }
  bool QueryService(const ComponentUserID& peer) override { return inner_->QueryService(peer); }
  void ServiceHookA() override { inner_->ServiceHookA(); }
  void ServiceHookB() override { inner_->ServiceHookB(); }
  bool Listen(std::uint32_t port) override { return inner_->Listen(port); }
  std::uint32_t GetListenPort() override { return inner_->GetListenPort(); }
  void SetRouterSecurity(IRouterSecurity* security) override { inner_->SetRouterSecurity(security); }
  void SetAccountRecord(const void* record) override { inner_->SetAccountRecord(record); }
  void SetAccountSecrets(IAccountSecrets* secrets) override { inner_->SetAccountSecrets(secrets); }
  IPipeRouter* GetRouter() override { return inner_->GetRouter(); }
  void Release() override { delete this; }

  std::int32_t SendMessage(const ComponentUserID& to, const std::uint8_t* bytes, std::uint32_t length) override {
    return inner_->SendMessage(to, bytes, length);
  }
  void SetChannel(PipeChannel* channel, IEventSelector* selector) override { inner_->SetChannel(channel, selector); }
  void DeliverNow() override { inner_->DeliverNow(); }
  void DeliverOnPass() override { inner_->DeliverOnPass(); }
  RouteState Route(const ComponentUserID& peer) override { return inner_->Route(peer); }

 private:
  ~WrappedService() = default;
  ServiceBase* inner_;
};

}  // namespace corekit::net
