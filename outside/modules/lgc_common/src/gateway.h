#pragma once
// The global-community fixture's gateway (the component client of type
// 156). The gateway's links are those of the application's pipe: the list
// it is given are addresses the pipe dials (the global servers' own ports)
// until the gateway is closed. Its network object keeps the router
// protection the global player hands it and carries the router's errors.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "caller.h"
#include "dispatcher.h"
#include "module_base/gateway_interface.h"
#include "module_base/interface_center.h"

class INetworkService;

namespace lgc {

class Gateway final : public IGatewayInterface, public IGatewayInterface::Remote, public IGatewayNet {
 public:
  std::int32_t QueryInterface(std::uint32_t interface_id, void** out) override;
  std::int32_t AddRef() override { return 1; }
  std::int32_t Release() override { return 0; }
  void SetGatewayList(const char* list) override;
  bool IsGatewayReady() override;
  void SetGatewayFlag(bool on) override { flag_ = on; }
  void SetAccountRecord(const KOV_CLIENT::AccountRecord* record) override { account_ = record; }
  void CloseGateway() override;
  IGatewayNet* GetGatewayNet() override { return this; }
  void SetGlobalServer(const ComponentUserID& server) override { server_ = server; }
  IGatewayInterface::Remote* GetRemote() override { return this; }
  std::int32_t InitClient(TaskToken& token, std::int64_t player_id) override;

  void SetRouterSecurity(IRouterSecurity* security) override { security_ = security; }
  ISignalDispatcher* GetRouterDispatcher() override { return &router_; }

  void Attach(IComponentUser* user, IInterfaceCenter* centre);
  void Detach(IInterfaceCenter* centre);

 private:
  // The service of the pipe of the application the component belongs to.
  static INetworkService* Service();

  Caller caller_;
  Dispatcher router_;
  std::vector<std::pair<std::string, std::uint32_t>> addresses_;
  bool flag_ = false;
  const KOV_CLIENT::AccountRecord* account_ = nullptr;
  IRouterSecurity* security_ = nullptr;
  ComponentUserID server_{ComponentUserID::kKindNone, 0, 0};
};

}  // namespace lgc
