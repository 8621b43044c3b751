#pragma once
// The local player's registration with the global community, the servers
// shared by every world: the global-community component (the application's
// component 156) is handed the gateway addresses, the account record and a
// router protection of the player's own, and registered with a global
// server or unregistered again. The stage embeds one and drives it from the
// channel switch, the global-community handlers and the connection loss.
// Frame thread only; the waits are cooperative sleeps of the calling task.
#include <cstdint>
#include <string>
#include <vector>

#include "core/component_user_id.h"
#include "module_base/channel_manager.h"

class CRouterSecurity;
class IComponentClient;
class IGatewayNet;
class ISignalDispatcher;
class IWellknown;
class SignalDispatcher;
class TaskToken;

namespace KOV_CLIENT {

class CCliGlobalPlayer {
 public:
  // Not registered, the default server id, a router protection of its own.
  CCliGlobalPlayer();
  virtual ~CCliGlobalPlayer();
  CCliGlobalPlayer(const CCliGlobalPlayer&) = delete;
  CCliGlobalPlayer& operator=(const CCliGlobalPlayer&) = delete;

  // Component 156's signals (0xFF0001 registered, 0xFF0002 closed); null
  // without the component.
  virtual SignalDispatcher* GetDispatcher();
  // The first registration with server: false, storing nothing, when the
  // list is empty and the gateway is not ready. Otherwise keeps server and
  // component (the login component: its login interface gives the account
  // record, its player information the client net type) and runs
  // RegisterGlobalTask with the list's text. value is not read.
  virtual bool RegisterGlobal(TaskToken& token, std::int32_t value, IWellknown* component,
                              const std::vector<GatewayInfo>& gateways, const ComponentUserID& server);
  // Unregisters (telling the server) and closes the gateway in a task of
  // its own; the flag clears at once. Only logs while not registered.
  virtual void UnRegister();
  virtual bool IsInGlobal() { return m_is_in_global; }
  // The server of the last RegisterGlobal.
  virtual ComponentUserID GetGlobalServer() { return m_global_server; }
  // Unregisters, waits 2000 ms and registers with server; the kept server
  // stays. False, after an error line, while not registered.
  virtual bool SwitchBetweenGCom(TaskToken& token, const ComponentUserID& server);
  // As UnRegister, but the gateway is closed in the caller's task.
  virtual void UnRegisterGComTask(TaskToken& token);
  // The gateway's remote InitClient: its result, or -1 when it failed in
  // transport (the registry's error reset). On 0 the gateway keeps server
  // and the router errors of its network object are heard, once per
  // network object however often this runs.
  virtual std::int32_t InitClient(TaskToken& token, std::int64_t player_id, const ComponentUserID& server);
  virtual void ReservedA(std::int32_t) {}
  virtual void ReservedB(std::int32_t) {}

  // The steps: the gateway handed the text, the flag, the protection (when
  // not ready) and the account record, then after 2000 ms the component
  // registered; a registration while registered first unregisters and
  // closes the gateway. And the closing: a local unregistration, 1000 ms,
  // then the gateway closed, unless a registration handed the gateway a new
  // list meanwhile (that list is in use).
  void RegisterGlobalTask(TaskToken& token, const std::string& text, const ComponentUserID& server);
  void UnRegisterTask(TaskToken& token);
  // Only logs.
  void OnRouterError(std::uint32_t error);

  // The gateway text: "host:port" of each entry whose net type is 0 or
  // net_type, in list order, separated by ";".
  static std::string GatewayText(const std::vector<GatewayInfo>& gateways, std::uint32_t net_type);

  const CRouterSecurity* GetSecurity() const { return m_security; }

 private:
  IWellknown* m_component = nullptr;
  ComponentUserID m_global_server;
  bool m_is_in_global = false;
  CRouterSecurity* m_security;
  // Gateway lists handed over so far.
  std::uint32_t m_gateway_lists = 0;
  // The network object whose router errors are heard, and the connection.
  IGatewayNet* m_heard_net = nullptr;
  int m_router_slot = 0;
};

}  // namespace KOV_CLIENT
