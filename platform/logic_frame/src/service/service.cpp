#include "module_base/service.h"

#include <cstdio>
#include <string>

#include "core/assert.h"
#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "host/account_record.h"
#include "module_base/component_client.h"
#include "module_base/event_pipe.h"
#include "module_base/pipe_app.h"
#include "module_base/server_list.h"
#include "module_base/shared_settings.h"
#include "module_base/timer_callback.h"
#include "os/console.h"
#include "os/random.h"
#include "os/tick.h"
#include "xml/config/xml_config_reader.h"

namespace {

constexpr std::uint32_t kReloadPeriodMs = 60000;
// Kept with the timer and read by nobody.
constexpr int kTimerGroup = 3;
// The kind of a process whose logs are configured elsewhere.
constexpr std::uint16_t kSlowKind = ComponentUserID::kKindUser2;
constexpr std::uint32_t kClientPipe = 0;

using ReloadTimer = _TimerCB<CServiceBase, void (CServiceBase::*)(void*)>;

void SetInnerIp(std::vector<Server>& list, const std::string& address) {
  for (Server& record : list) record.INNER_IP = address;
}

void SetInnerIp(std::vector<GatewayInfo>& list, const std::string& address) {
  for (GatewayInfo& entry : list) entry.INNER_IP = address;
}

std::string Text(const char* text) { return text != nullptr ? text : ""; }

template <class... V>
void LogInfo(const V&... values) {
  g_Log<LogCat::SystemLog, LogLevel::info>(values...);
}

}  // namespace

IComponentImpl* g_CreateFixture(const char* name, const char* module_stem) {
  const std::string export_name = std::string("CreateFixture") + "_" + name;
  os::PrintConsoleLine(module_stem);
  os::PrintConsoleLine(export_name.c_str());
  void* proc = g_LoadLibraryProc(nullptr, module_stem, export_name.c_str());
  return proc != nullptr ? reinterpret_cast<IComponentImpl* (*)()>(proc)() : nullptr;
}

void* g_CreateFixturePart(const char* name, const char* module_stem) {
  const std::string export_name = std::string("CreateFixturePart") + "_" + name;
  void* proc = g_LoadLibraryProc(nullptr, module_stem, export_name.c_str());
  return proc != nullptr ? reinterpret_cast<void* (*)()>(proc)() : nullptr;
}

CServiceBase::CServiceBase(bool operations_logs, bool operation_log, bool reload_log_levels, bool skip_server_globals,
                           IEventSelector* event_source)
    : event_source_(event_source) {
  config_.ReadAtStart(operations_logs, operation_log, reload_log_levels, skip_server_globals);
  app_ = new CApplication;
  app_->SetUserValue(reinterpret_cast<std::intptr_t>(this));
  app_->SetConfig(config_.settings);
}

CServiceBase::~CServiceBase() {
  StopTimers();
  if (app_ != nullptr) app_->Release();
  if (console_ != nullptr && !console_->IsRunning()) delete console_;
}

void CServiceBase::StopTimers() {
  // The selector outlives the service: a timer left behind would call into it.
  IEventSelector* selector = app_ != nullptr ? app_->GetEventSelector() : nullptr;
  if (selector != nullptr)
    for (const std::uint64_t timer : timers_) selector->RemoveTimer(timer);
  timers_.clear();
}

void CServiceBase::Update() {
  if (console_ != nullptr)
    if (void* argument = GetCommandArgument()) ProcessConsoleCommands(argument);
  IEventSelector* selector = event_source_ != nullptr ? event_source_ : app_->GetEventSelector();
  if (selector != nullptr) selector->Run(1000);
}

void CServiceBase::CreateNetFixtures() { KOV_ASSERT(0); }

void CServiceBase::GetGatewayList(std::vector<GatewayInfo>& out) {
  if (&out != &config_.gateways[CFrameworkConfig::kServerGlobalsFile])
    out = config_.gateways[CFrameworkConfig::kServerGlobalsFile];
}

void CServiceBase::GetGlobalGatewayList(std::vector<GatewayInfo>& out) {
  if (&out != &config_.gateways[CFrameworkConfig::kGlobalServerFile])
    out = config_.gateways[CFrameworkConfig::kGlobalServerFile];
}

void CServiceBase::SetTransmitInnerAddress(const char* address) {
  SetInnerIp(config_.transmit[CFrameworkConfig::kServerGlobalsFile], Text(address));
}

void CServiceBase::SetCrossAreaInnerAddress(const char* address) {
  SetInnerIp(config_.cross_area_transmit, Text(address));
}

void CServiceBase::SetGlobalTransmitInnerAddress(const char* address) {
  SetInnerIp(config_.transmit[CFrameworkConfig::kGlobalServerFile], Text(address));
}

void CServiceBase::SetGatewayInnerAddress(const char* address) {
  config_.gateway_override[CFrameworkConfig::kServerGlobalsFile] = Text(address);
  SetInnerIp(config_.gateways[CFrameworkConfig::kServerGlobalsFile], Text(address));
}

void CServiceBase::SetGlobalGatewayInnerAddress(const char* address) {
  config_.gateway_override[CFrameworkConfig::kGlobalServerFile] = Text(address);
  SetInnerIp(config_.gateways[CFrameworkConfig::kGlobalServerFile], Text(address));
}

void CServiceBase::ReloadLogConfig(void*) { config_.ReloadLogConfig(); }

void CServiceBase::ReloadServerLists(void*) {
  CEventPipeApp* event_pipe = app_->GetEventPipe();
  CPipeAppBase* pipe = event_pipe != nullptr && inner_ports_ ? event_pipe->GetPipe() : nullptr;
  config_.ReloadServerLists(app_->GetUserID().kind, pipe, signals_,
                            static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(this)));
}

void CServiceBase::ProcessConsoleCommands(void* argument) {
  if (console_ != nullptr) g_ProcessConsoleCommands(*console_, console_words_, argument);
}

void CServiceBase::StartConsoleAndTimers() {
  console_ = new KOVTest::InputCaptureWin32;
  console_->Start();
  IEventSelector* selector = app_->GetEventSelector();
  if (selector == nullptr) return;
  if (app_->GetUserID().kind != kSlowKind)
    timers_.push_back(selector->AddRepeatingTimer(kReloadPeriodMs, kTimerGroup,
                                                  new ReloadTimer(this, &CServiceBase::ReloadLogConfig), nullptr));
  timers_.push_back(selector->AddRepeatingTimer(kReloadPeriodMs, kTimerGroup,
                                                new ReloadTimer(this, &CServiceBase::ReloadServerLists), nullptr));
}

CService<1>::CService(const KOV_CLIENT::AccountRecord* account, IRouterSecurity* security, const char* server_list,
                      bool no_wait, IEventSelector* event_source)
    : CServiceBase(false, true, false, true, event_source),
      m_account(account),
      m_security(security),
      m_server_list(Text(server_list)),
      m_no_wait(no_wait) {
  m_fixture_lobby = g_CreateFixture("lobby", "lgc_min");
  KOV_ASSERT(m_fixture_lobby);
  m_fixture_queue = g_CreateFixture("queue", "lgc_min");
  KOV_ASSERT(m_fixture_queue);

  if (m_account != nullptr && m_account->account_id != 0) {
    m_userid = m_account->account_id;
    LogInfo("accid from kvinfo :", m_userid);
  } else if (const std::int64_t setting = g_GetSharedIntSetting("UserID"); setting != 0) {
    m_userid = setting;
  } else if (XmlConfigReaderPtr reader{CreateXmlConfigReader(config_file::kClient)}) {
    long long id = m_userid;
    reader->GetInt64(id, "UserID");
    m_userid = id;
    g_SetSharedIntSetting("UserID", m_userid);
    LogInfo("accid from client.xml :", m_userid);
  }
  if (m_userid == 0) m_userid = os::GetTickCount();
}

CService<1>::~CService() {
  StopTimers();
  // The components go before the fixtures they call.
  app_->Release();
  app_ = nullptr;
  for (IComponentImpl* fixture : {m_fixture_lobby, m_fixture_match, m_fixture_queue, m_fixture_global_match,
                                  m_fixture_global_community, m_fixture_vf})
    if (fixture != nullptr) fixture->Release();
}

IComponentClient* CService<1>::ClientOf(IComponentImpl* fixture) {
  return fixture != nullptr ? app_->CreateComponentClient(fixture) : nullptr;
}

void CService<1>::Init(std::int64_t user_id) {
  if (user_id != 0) {
    m_userid = user_id;
    LogInfo("CService init userid: ", m_userid);
  }
  LogInfo("Current userid: ", m_userid);
  const ComponentUserID own_id(ComponentUserID::kKindUser, static_cast<std::uint16_t>(os::GetTickCount()), m_userid);
  app_->Init(kClientPipe, own_id, event_source_);
  CPipeAppBase* pipe = app_->GetEventPipe()->GetPipe();
  if (INetworkService* service = pipe != nullptr ? pipe->GetService() : nullptr) {
    service->SetAccountRecord(m_account);
    service->SetRouterSecurity(m_security);
  }
  if (m_account != nullptr && m_account->account_id != m_userid) {
    g_Log<LogCat::SystemLog, LogLevel::error>("CService init accid not match m_userid:", m_userid,
                                              " accid_in_kvinfo:", m_account->account_id);
  }
  ReloadLogConfig();
  if (pipe != nullptr) {
    os::SeedRand15(static_cast<unsigned>(os::GetUnixTime()));
    g_AddServerAddresses(*pipe, m_server_list, config_.ActiveGatewayList(own_id.kind), false, &os::Rand15);
  }
  m_lobby_client = ClientOf(m_fixture_lobby);
  m_queue_client = ClientOf(m_fixture_queue);
  m_fixture_vf = g_CreateFixture("vf", "lgc_min");
  m_vf_client = ClientOf(m_fixture_vf);
  StartConsoleAndTimers();
  m_selector = event_source_ != nullptr ? event_source_ : app_->GetEventSelector();
}

void CService<1>::Update() {
  if (console_ != nullptr) ProcessConsoleCommands(m_lobby_client);
  app_->UpdatePipe();
  if (m_selector != nullptr) m_selector->Run(m_no_wait ? 0 : 10);
}

void CService<1>::CreateNetFixtures() {
  m_fixture_match = g_CreateFixture("match", "lgc");
  KOV_ASSERT(m_fixture_match);
  m_match_client = ClientOf(m_fixture_match);
  m_fixture_global_match = g_CreateFixture("global_match", "lgc");
  KOV_ASSERT(m_fixture_global_match);
  m_global_match_client = ClientOf(m_fixture_global_match);
  m_fixture_global_community = g_CreateFixture("global_community", "lgc");
  KOV_ASSERT(m_fixture_global_community);
  m_global_community_client = ClientOf(m_fixture_global_community);

  const std::uint32_t start = os::GetTickCount();
  // The part lives as long as the lobby fixture that keeps it; without one
  // it would be nobody's, so none is made.
  void* lobby_ext = m_fixture_lobby != nullptr ? g_CreateFixturePart("lobby", "lgc") : nullptr;
  KOV_ASSERT(lobby_ext);
  if (lobby_ext != nullptr) m_fixture_lobby->AddPart(lobby_ext);
  LogInfo("时长统计：init_ui_main：InitLgcDll：g_token_client->FullyInit()：m_fixture_lobby->AddPart： ",
          os::GetTickCount() - start, "此项包含在下面这项的统计中");
}
