/*
 * Takes the player into the global community and out again by driving the gateway component
 * through timed steps. RegisterGlobal picks the gateway text and runs RegisterGlobalTask, which
 * sets up the gateway, waits and registers; UnRegisterTask waits and closes the gateway.
 * m_is_in_global decides which entry points act, and m_gateway_lists lets a waiting close notice
 * that a newer registration has taken over the gateway. InitClient comes on top: it makes the
 * remote call and then connects the router's error signal to this object.
 */
#include "ui_components/ui_main/global_community/global_player/cli_global_player.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "core/log/log.h"
#include "core/registry/application.h"
#include "core/registry/rumo_registry_access.h"
#include "core/signal/slot.h"
#include "core/task/start_member_task.h"
#include "core/task/task_sleep.h"
#include "host/account_record.h"
#include "module_base/component_client.h"
#include "module_base/gateway_interface.h"
#include "module_base/interface_ptr.h"
#include "module_base/login_interface.h"
#include "module_base/player_account.h"
#include "module_base/router_security.h"
#include "module_base/router_signals.h"

namespace KOV_CLIENT {
namespace {

constexpr std::uint32_t kRegisterDelayMs = 2000;
constexpr std::uint32_t kCloseDelayMs = 1000;

// Walks from the registry to the application to the component and gives null as soon as one step
// is missing. Callers ask again after a wait where the component may have changed.
IComponentClient* GlobalComponent() {
  IRumoRegistry* registry = g_GetRumoRegistry();
  IApplication* app = registry != nullptr ? registry->GetAppIdentity() : nullptr;
  return app != nullptr ? app->FindComponentClient(IGatewayInterface::kComponentType) : nullptr;
}

// Reading the error also clears it, so that one failed call is not taken for the failure of the
// next.
bool TakeRemoteError() {
  IRumoRegistry* registry = g_GetRumoRegistry();
  if (registry == nullptr || registry->GetLastRemoteCallError() == 0) return false;
  registry->ResetLastRemoteCallError();
  return true;
}

}  // namespace

// The player owns this object and deletes it in the destructor; the gateway's network object is
// handed the bare pointer.
CCliGlobalPlayer::CCliGlobalPlayer() : m_security(new CRouterSecurity(RouterSide::kClient)) {}

CCliGlobalPlayer::~CCliGlobalPlayer() {
  // The network object outlives the player: its slot must not.
  if (m_heard_net != nullptr)
    if (ISignalDispatcher* router = m_heard_net->GetRouterDispatcher())
      router->Disconnect(kRouterErrorSignal, m_router_slot);
  delete m_security;
}

SignalDispatcher* CCliGlobalPlayer::GetDispatcher() {
  IComponentClient* component = GlobalComponent();
  return component != nullptr ? component->GetSignals() : nullptr;
}

namespace {

// Net type 0 on an entry means it suits everyone. A player of net type 0 gets no such width: he is
// given the entries marked 0 and no others.
bool Usable(const GatewayInfo& gateway, std::uint32_t net_type) {
  return gateway.net_type == 0 || gateway.net_type == net_type;
}

// Counts the decimal digits as to_chars will write them: 7100 goes to 710, 71 and 7, which makes
// 4, and 0 still counts as 1.
std::size_t Digits(std::uint32_t value) {
  std::size_t n = 1;
  while (value >= 10) {
    value /= 10;
    ++n;
  }
  return n;
}

}  // namespace

// Measured first, then written in place: one allocation, no regrowth.
std::string CCliGlobalPlayer::GatewayText(const std::vector<GatewayInfo>& gateways, std::uint32_t net_type) {
  // The 2 stands for the colon and the separator. "a.example" with port 7100 takes 9 + 4 + 2 = 15;
  // two such entries make 30, and the last separator is taken off again, which leaves 29.
  std::size_t length = 0;
  for (const GatewayInfo& gateway : gateways)
    if (Usable(gateway, net_type)) length += gateway.host.size() + Digits(gateway.port) + 2;
  // Without this return, length - 1 would wrap round to the largest size when no entry fits.
  if (length == 0) return {};
  std::string text(length - 1, ';');
  char* at = text.data();
  char* const end = at + text.size();
  for (const GatewayInfo& gateway : gateways) {
    // The filter has to be the same as in the measuring loop, or the text and its length would no
    // longer agree.
    if (!Usable(gateway, net_type)) continue;
    at = std::copy(gateway.host.begin(), gateway.host.end(), at);
    *at++ = ':';
    // The measured length leaves exactly the room for the digits, and ptr is the place just after
    // them.
    at = std::to_chars(at, end, gateway.port).ptr;
    // The separator is there already; the last entry has none.
    if (at != end) ++at;
  }
  return text;
}

bool CCliGlobalPlayer::RegisterGlobal(TaskToken& token, std::int32_t, IWellknown* component,
                                      const std::vector<GatewayInfo>& gateways, const ComponentUserID& server) {
  InterfacePtr<IGatewayInterface> gateway(GlobalComponent());
  // One of the two is enough: a list to connect with, or a gateway that is ready already. The test
  // stands before the members are written, so a refusal leaves the earlier server in place.
  if (gateways.empty() && !(gateway && gateway->IsGatewayReady())) {
    g_Log<LogCat::SystemLog, LogLevel::error>("CCliGlobalPlayer::RegisterGlobal no gatgeway info");
    return false;
  }
  // Stored before the waits, so GetGlobalServer names the new server while the registration is
  // still under way.
  m_global_server = server;
  m_component = component;
  InterfacePtr<IPlayerAccount> account(component);
  // Without player information the net type is 0, and the text keeps just the entries open to
  // everyone.
  const auto net_type = static_cast<std::uint32_t>(account ? account->GetClientNetType() : 0);
  const std::string text = GatewayText(gateways, net_type);
  g_Log<LogCat::SystemLog, LogLevel::info>("RegisterGlobalTask ", text);
  RegisterGlobalTask(token, text, server);
  return true;
}

void CCliGlobalPlayer::RegisterGlobalTask(TaskToken& token, const std::string& text, const ComponentUserID& server) {
  IComponentClient* component = GlobalComponent();
  if (m_is_in_global) {
    g_Log<LogCat::SystemLog, LogLevel::info>("CCliGlobalPlayer::RegisterGlobalTask m_is_in_global = true");
    if (component != nullptr) component->Unregister(true);
    // Runs in the same task, so its wait of 1000 ms is over before the new list is handed over,
    // and the close cannot hit the new setup. A repeated registration thus takes about 3000 ms.
    UnRegisterTask(token);
  }
  InterfacePtr<IGatewayInterface> gateway(component);
  if (gateway) {
    gateway->SetGatewayList(text.c_str());
    // Has to go with SetGatewayList: a close that is still waiting recognises the new list by this
    // count.
    ++m_gateway_lists;
    gateway->SetGatewayFlag(true);
    if (!gateway->IsGatewayReady())
      if (IGatewayNet* net = gateway->GetGatewayNet()) net->SetRouterSecurity(m_security);
    InterfacePtr<ILoginInterface> login(m_component);
    if (const AccountRecord* record = login ? login->GetAccountInfo() : nullptr) {
      // An account id of 0 hands null, which replaces a record given earlier; with no record at
      // all the gateway is not told anything.
      gateway->SetAccountRecord(record->account_id != 0 ? record : nullptr);
      g_Log<LogCat::SystemLog, LogLevel::info>("CCliGlobalPlayer::RegisterGlobalTask ", record->account_id);
    }
  }
  g_TaskSleep(token, kRegisterDelayMs);
  if (component != nullptr) component->Register(server);
  m_is_in_global = true;
}

bool CCliGlobalPlayer::SwitchBetweenGCom(TaskToken& token, const ComponentUserID& server) {
  if (!m_is_in_global) {
    g_Log<LogCat::SystemLog, LogLevel::error>("CCliGlobalPlayer::SwitchBetweenGCom not connect global!");
    return false;
  }
  // The gateway stays open and keeps its list, and the flag stays true throughout; just the
  // component's registration moves to the other server.
  if (IComponentClient* component = GlobalComponent()) component->Unregister(true);
  g_TaskSleep(token, kRegisterDelayMs);
  if (IComponentClient* component = GlobalComponent()) component->Register(server);
  return true;
}

std::int32_t CCliGlobalPlayer::InitClient(TaskToken& token, std::int64_t player_id, const ComponentUserID& server) {
  InterfacePtr<IGatewayInterface> gateway(GlobalComponent());
  IGatewayInterface::Remote* remote = gateway ? gateway->GetRemote() : nullptr;
  std::int32_t r = remote != nullptr ? remote->InitClient(token, player_id) : -1;
  // Looked at before the result, since a call that failed in transport has no answer of the remote
  // side to pass on.
  if (TakeRemoteError()) return -1;
  if (r != 0 || !gateway) return r;
  gateway->SetGlobalServer(server);
  IGatewayNet* net = gateway->GetGatewayNet();
  // One connection per network object: a connection per call would log
  // each router error once for every earlier call.
  if (net != nullptr && net != m_heard_net) {
    // Without a dispatcher m_heard_net keeps its old value, so the next call tries the connection
    // again.
    if (ISignalDispatcher* router = net->GetRouterDispatcher()) {
      // The slot number belongs to the old dispatcher and must be used there before the new
      // connection overwrites it.
      if (m_heard_net != nullptr)
        if (ISignalDispatcher* old = m_heard_net->GetRouterDispatcher())
          old->Disconnect(kRouterErrorSignal, m_router_slot);
      m_router_slot =
          CSlot<kRouterErrorSignal, CCliGlobalPlayer>::Connect(*router, this, &CCliGlobalPlayer::OnRouterError);
      m_heard_net = net;
    }
  }
  return r;
}

void CCliGlobalPlayer::UnRegister() {
  if (!m_is_in_global) {
    g_Log<LogCat::SystemLog, LogLevel::info>("CCliGlobalPlayer::UnRegister m_is_in_global == false");
    return;
  }
  if (IComponentClient* component = GlobalComponent()) component->Unregister(true);
  log_pieces("", LogCat::SystemLog, LogLevel::notice, 0, 0, "start task :", __FILE__, ": ", __LINE__);
  // The wait needs a task, and the caller may have none; the task takes its first step apart from
  // this call.
  g_StartMemberTask(this, &CCliGlobalPlayer::UnRegisterTask);
  m_is_in_global = false;
}

void CCliGlobalPlayer::UnRegisterGComTask(TaskToken& token) {
  if (!m_is_in_global) {
    g_Log<LogCat::SystemLog, LogLevel::info>("CCliGlobalPlayer::UnRegisterGComTask m_is_in_global == false");
    return;
  }
  if (IComponentClient* component = GlobalComponent()) component->Unregister(true);
  UnRegisterTask(token);
  m_is_in_global = false;
}

void CCliGlobalPlayer::UnRegisterTask(TaskToken& token) {
  if (IComponentClient* component = GlobalComponent()) component->Unregister(false);
  // The count is needed because m_is_in_global would answer too late. With a registration 500 ms
  // into this wait, the list is handed over at once and the count goes from 1 to 2, but the flag
  // turns true at 2500 ms, long after the check at 1000 ms.
  const std::uint32_t lists = m_gateway_lists;
  g_TaskSleep(token, kCloseDelayMs);
  // A registration within the wait set up the gateway it now registers
  // through: closing it would leave that registration nothing to go by.
  if (m_gateway_lists != lists) return;
  // Asked after the wait: the component may have gone meanwhile.
  InterfacePtr<IGatewayInterface> gateway(GlobalComponent());
  if (gateway) gateway->CloseGateway();
}

void CCliGlobalPlayer::OnRouterError(std::uint32_t error) {
  g_Log<LogCat::SystemLog, LogLevel::info>("CCliGlobalPlayer::OnRouterError , err:", error);
}

}  // namespace KOV_CLIENT
