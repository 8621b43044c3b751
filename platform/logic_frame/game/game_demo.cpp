/*
 * Runs the client from the host's init to its Release. After init has the window manager, the
 * shared UI handle and the music managers, it enters one of two modes: single mode builds a test
 * room and loads the in-round module, net mode builds the logic service and the UI stage. Tick
 * then drives whichever exists. The host's later requests are mostly forwarded to the stage, so
 * they have no effect in single mode or before the stage is built. Timings, machine facts and
 * failures go to the QoS manager along the way.
 */
#include "platform/logic_frame/game/game_demo.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "client_flow/common/client_uistate.h"
#include "client_flow/loading/tui_loading_wnd.h"
#include "client_flow/star_uistage.h"
#include "client_flow/test_room/tui_test.h"
#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "core/text/str_to_number.h"
#include "engine/renderer.h"
#include "host/account_record.h"
#include "host/environment.h"
#include "host/game_host.h"
#include "host/host_ui.h"
#include "module_base/component_client.h"
#include "module_base/config_records.h"
#include "module_base/login_interface.h"
#include "module_base/memory_report.h"
#include "module_base/router_security.h"
#include "module_base/service.h"
#include "module_base/shared_settings.h"
#include "music/music_download_manager.h"
#include "music/music_manager.h"
#include "music/music_player.h"
#include "music/trans_center.h"
#include "os/module.h"
#include "os/process.h"
#include "os/tick.h"
#include "platform/client_frame/avatar/entity_cache_pool/entity_cache_pool.h"
#include "platform/client_frame/tui_framework_imp/download_resource/download_resource_manager.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/ui_global_share.h"
#include "qos/qos_keys.h"
#include "qos/qos_manager.h"
#include "roundplay/ingame_instance.h"
#include "scene/entity_factory.h"

namespace KOV_CLIENT {
namespace {

// The host's section that holds "singlemode".
constexpr const wchar_t* kProjectSection = L"Game";

// Start-up timings are wall-clock milliseconds since the process started;
// only their differences are used, which the tick count gives.
std::uint32_t ProcessClock() { return os::GetTickCount(); }

// Looked up afresh on each use. Without a hub or a manager the Qos helpers below drop their value
// silently, so reporting never stops the start-up.
CRQosManger* Qos() {
  ITransCenter* hub = g_GetTransCenter();
  return hub != nullptr ? hub->EnsureQosManager() : nullptr;
}

void QosInt(int key, int value) {
  if (CRQosManger* manager = Qos()) manager->SetIntValue(key, value);
}

void QosText(int key, const std::string& text) {
  if (CRQosManger* manager = Qos()) manager->SetValue(key, text);
}

// The start must come from ProcessClock. The unsigned subtraction stays right when the tick count
// wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
void QosTiming(const char* label, std::uint32_t since) {
  if (CRQosManger* manager = Qos())
    manager->SetStringValue(qos::kLoginCost, label, static_cast<int>(ProcessClock() - since));
}

// A text field of the adapter record, bounded by its field even when the
// renderer left it without a terminator.
template <std::size_t N>
std::string FieldText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// Makes handle the one the module works through, giving up the one held before.
void HoldUIGlobalShare(UIGlobalSharedInterface* handle) {
  UIGlobalSharedInterface* held = g_GetUIGlobalShare();
  // Without this return, setting the held handle again would release it while it is still
  // installed.
  if (held == handle) return;
  // The new handle goes in before the old one is released, so the global pointer never names a
  // deleted handle.
  g_SetUIGlobalShare(handle);
  if (held != nullptr) held->Release();
}

// The logic service lives until the process ends, with what it holds (the
// router protection, the console reader): kept reachable, never destroyed.
void KeepForTheProcess(CService<1>* service) {
  static auto* kept = new std::vector<CService<1>*>;
  kept->push_back(service);
}

// The download-resource manager belongs to the window manager until the
// process ends; it is kept here so that it is freed when the module unloads.
void KeepUntilUnload(std::unique_ptr<CDownloadResourceManager> manager) {
  static std::vector<std::unique_ptr<CDownloadResourceManager>> kept;
  kept.push_back(std::move(manager));
}

}  // namespace

CGameDemo::CGameDemo() = default;

CGameDemo::~CGameDemo() {
  // Takes the entity pool away from the engine before the pool is released further down.
  if (m_wndManager != nullptr)
    if (IEngineObject* engine = m_wndManager->GetEngine()) engine->SetFrameObject(nullptr);
  // The round is stopped while its instance still exists; the instance is released next.
  if (m_room != nullptr) m_room->StopRound();
  // Before the room it notifies goes.
  if (m_roundInstance != nullptr) {
    m_roundInstance->uninit();
    m_roundInstance->release();
    m_roundInstance = nullptr;
  }
  // The library goes only after release(), because the instance's code lives in it.
  if (m_roundModule != nullptr) {
    os::FreeLibrary(m_roundModule);
    m_roundModule = nullptr;
  }
  if (m_room != nullptr) {
    // Nothing else holds the room: it goes with the instance.
    delete m_room->GetWnd();
    m_room = nullptr;
  }
  g_DestroyLoadingWnd();
  m_stage.reset();
  if (m_entityCachePool != nullptr) {
    m_entityCachePool->Release();
    m_entityCachePool = nullptr;
  }
  // The hub is shared and is not deleted here; only its downloads and its player are shut down.
  if (ITransCenter* hub = g_GetTransCenter()) {
    if (MusicDownloadManager* downloads = hub->GetMusicDownloadMng()) downloads->Shutdown();
    if (MusicManager* music = hub->GetMusicManager()) music->ReleasePlayer();
  }
  // Given up last, so the teardown steps above still have a shared handle.
  HoldUIGlobalShare(nullptr);
}

// Returns 0 when done, the factory's own code when it fails, or -2 when there is no window manager
// or no second shared handle. The host must be non-null and offer a factory and options. A failure
// undoes nothing here; teardown is left to the destructor.
int CGameDemo::init(I_Game_Host* host, const char* server_list, const AccountRecord* account, void* host_context) {
  // Taken first, so a shared handle is already in place while the window manager is being created.
  HoldUIGlobalShare(GetUIGlobalSharedInterface());
  g_LogInfo1("CGameDemo::init 0");
  m_hostContext = host_context;
  m_accountInfo = account;
  // A null list leaves m_serverList unset, and GoNetMode then passes null to the service.
  if (server_list != nullptr) m_serverList = server_list;
  m_host = host;
  IWndManagerFactory* factory = host->GetWndManagerFactory();
  IHostOptions* options = host->GetOptions();

  // These sizes hold if the option calls write nothing.
  int width = 1920;
  int height = 1200;
  options->GetIntAlt(&width, L"view_width", L"options");
  options->GetIntAlt(&height, L"view_height", L"options");
  g_Log<LogCat::SystemLog, LogLevel::info>("CGameDemo::init ", width, ":", height);

  const std::uint32_t t0 = ProcessClock();
  IRumoRegistry* registry = g_GetRumoRegistry();
  if (registry != nullptr && registry->GetClock() != nullptr)
    QosInt(qos::kLoginStartTick, static_cast<int>(registry->GetClock()->tick_count));
  QosInt(qos::kLoadingStartTick, static_cast<int>(os::GetTickCount()));
  std::uint32_t game_handle = 0xFFFFFFFFu;
  const int result = factory->CreateWndManager(&m_wndManager, &game_handle, 0, 0, width, height, 1, g_CreateLoadingWnd,
                                               0, m_hostContext);
  // Runs before the result is checked, so a failed creation is reported too. It must therefore
  // cope with a null m_wndManager, and it does.
  SyncSharedInfo();
  QosTiming("cwm", t0);
  if (result != 0) {
    ReportInitFailure(result);
    return result;
  }
  // A success code without a manager still counts as a failure, since the steps below use the
  // manager unchecked.
  if (m_wndManager == nullptr) {
    ReportInitFailure(-2);
    return -2;
  }

  ReportAdapterInfo();
  SetEngineReleaseInterface(m_wndManager->GetEngineRelease());
  auto download_manager =
      std::make_unique<CDownloadResourceManager>(host->GetAssetUpdateContext(m_wndManager), m_wndManager);
  // The raw pointer is taken before the move on the next line, which leaves download_manager null.
  // The object itself does not move, so the window manager's pointer stays valid.
  m_wndManager->SetAResourceManager(download_manager.get());
  KeepUntilUnload(std::move(download_manager));
  IHostRenderer* renderer = m_wndManager->GetRenderer();
  m_entityCachePool =
      new CEntityCachePool(CEntityFactory::Instance(renderer != nullptr ? renderer->GetDevice() : nullptr));
  if (IEngineObject* engine = m_wndManager->GetEngine()) engine->SetFrameObject(m_entityCachePool);
  g_PrintMemoryUsage("AFTER create wnd mng");

  bool single_mode = false;
  options->GetBool(&single_mode, L"singlemode", kProjectSection);
  // Picks the branch at the end of init, and later which object Tick updates.
  m_singleMode = single_mode;
  ApplyVolumes();

  // Passes on a bridge that was set before init. SetTuiBotBridge only attaches the manager to the
  // bridge and never tells the manager about it.
  if (m_tuiBotBridge != nullptr) m_wndManager->SetTuiBotBridge(m_tuiBotBridge);
  g_LogInfo1("CGameDemo::init m_wndManager->SetTuiBotBridge");

  // A second handle replaces the first, which is given back rather than
  // leaked; without a second the first stays, so the failure is still reported.
  UIGlobalSharedInterface* handle = GetUIGlobalSharedInterface();
  if (handle == nullptr) {
    g_LogError1("create_ui_global_share_instance failed!");
    ReportInitFailure(-2);
    return -2;
  }
  HoldUIGlobalShare(handle);
  g_PrintMemoryUsage("AFTER create ui_global_shared");
  g_PrintMemoryUsage("Before InitMusicDownloadMng");

  int running_env = 0;
  options->GetNamedInt(&running_env, "Game.RunningEnv");
  // Only zero matters: a RunningEnv of 3 is treated like 1, giving the hub false and the QoS key
  // 1.
  const bool running_env_zero = running_env == 0;
  if (ITransCenter* hub = g_GetTransCenter()) {
    hub->SetUserInfo(m_accountInfo);
    hub->SetRunningEnvZero(running_env_zero);
    hub->InitMusicManager(host->GetAudioDevice());
    hub->InitMusicDownloadMng(host->GetAudioDevice());
    hub->SetHost(host);
  }
  QosInt(qos::kRunningEnv, running_env_zero ? 0 : 1);
  g_PrintMemoryUsage("AFTER InitMusicDownloadMng");
  g_LogInfo1("CGameDemo::init pTransCenter->InitMusicDownloadMng");
  // Must follow InitMusicManager, because the player is fetched from the music manager.
  ApplyMusicPlayerOptions();

  g_PrintMemoryUsage("before go net mode");
  const std::uint32_t t1 = ProcessClock();
  // The answers of both calls are dropped: a roundplay.dll that does not load still lets init
  // return 0.
  if (m_singleMode)
    GoSingleMode(game_handle);
  else
    GoNetMode(game_handle);
  QosTiming("inm", t1);
  g_PrintMemoryUsage("after go net mode");
  g_LogInfo1("CGameDemo::init done");
  return 0;
}

void CGameDemo::ApplyVolumes() {
  IHostOptions* options = m_host->GetOptions();
  IHostSound* sound = m_host->GetSound();
  int music = 100;
  int effect = 100;
  options->GetInt(&music, L"vos_musicvol", L"options");
  options->GetInt(&effect, L"vos_effectvol", L"options");
  // Dividing by 100.0 keeps the fraction: 35 becomes 0.35, where integer division would give 0.
  // Nothing clamps values above 100. Channel 1 takes the music volume and channel 2 the effects.
  sound->SetVolume(1, static_cast<float>(music / 100.0));
  sound->SetVolume(2, static_cast<float>(effect / 100.0));
  // The mutes are read on their own: a volume of 1 is not a mute.
  int music_mute = 0;
  int effect_mute = 0;
  options->GetInt(&music_mute, L"vos_musicmute", L"options");
  options->GetInt(&effect_mute, L"vos_effectmute", L"options");
  // Applied after the volumes so that the zero wins. Only the value 1 mutes.
  if (music_mute == 1) sound->SetVolume(1, 0.0f);
  if (effect_mute == 1) sound->SetVolume(2, 0.0f);
  g_LogInfo1("CGameDemo::init volume changed");
}

void CGameDemo::ApplyMusicPlayerOptions() {
  IHostOptions* options = m_host->GetOptions();
  int mute = 0;
  int volume = 50;
  int close = 0;
  options->GetNamedInt(&mute, "options.vos_musicmute");
  options->GetNamedInt(&volume, "options.vos_musicvol");
  options->GetNamedInt(&close, "options.vos_kvmusicclose");
  ITransCenter* hub = g_GetTransCenter();
  MusicManager* music = hub != nullptr ? hub->GetMusicManager() : nullptr;
  KvMuicPlayer* player = music != nullptr ? music->GetPlayer() : nullptr;
  // With no hub, manager or player, the options are read and then dropped.
  if (player == nullptr) return;
  // The player takes the percentage as it stands, unlike the host sound in ApplyVolumes, which
  // takes a fraction.
  player->SetVolume(volume);
  if (mute == 1) player->SetMute(true);
  // The close option stops the player only when the new music player is not in use.
  if (close == 1 && !music->IsNewMusicPlayer()) player->Stop();
}

// The stage and the code are set before the report is requested, so that it can carry them.
void CGameDemo::ReportInitFailure(int code) {
  QosInt(qos::kLoginErrorStage, 0);
  QosInt(qos::kLoginErrorType, code);
  if (CRQosManger* manager = Qos()) manager->Report(qos::kLoginProcessInfoReport, qos::kClientQosId);
}

void CGameDemo::ReportAdapterInfo() {
  if (m_wndManager == nullptr) return;
  if (IHostRenderer* renderer = m_wndManager->GetRenderer()) {
    ZARO::IRenderer* device = renderer->GetDevice();
    ZARO::AdapterInfo info{};
    // Preset so that a field the renderer leaves alone goes out as -1 and not as the 0 the braces
    // give.
    info.notebook_status = -1;
    info.reserved2 = -1;
    // A missing device and a failed query end in the same log line; the engine number below is
    // sent either way.
    if (device != nullptr && device->GetAdapterInfo(&info)) {
      QosText(qos::kProcessorName, FieldText(info.processor_name));
      QosText(qos::kAdapterName, FieldText(info.adapter_name));
      QosInt(qos::kMemorySize, static_cast<int>(info.memory_size));
      QosText(qos::kScreenResolution, FieldText(info.screen_resolution));
      QosInt(qos::kNotebookStatus, info.notebook_status);
      QosText(qos::kOperatingSystem, FieldText(info.operating_system));
      QosText(qos::kAdapterExtra, FieldText(info.extra_text));
    } else {
      g_LogError1("[SetRqosHardwareInfo] failed! ");
    }
  }
  if (IEngineObject* engine = m_wndManager->GetEngine()) QosInt(qos::kLevelOfDetail, engine->GetEngineNumber());
}

void CGameDemo::ReportAccountId() {
  if (m_accountInfo == nullptr) return;
  // An int holds at most 2147483647, so a larger id does not fit this key. The text key on the
  // next line carries the id in full.
  QosInt(qos::kAccountId, static_cast<int>(m_accountInfo->account_id));
  QosText(qos::kAccountText, std::to_string(m_accountInfo->account_id));
}

void CGameDemo::SyncSharedInfo() {
  // Raised before it is sent, so each report carries a number that includes the current call.
  ++m_syncCount;
  QosInt(qos::kResetCount, static_cast<int>(m_syncCount));
  QosInt(qos::kProcessId, static_cast<int>(os::GetCurrentProcessId()));
  QosInt(qos::kUIStatus, g_GetUIStatus());
  ReportAdapterInfo();
  ReportAccountId();
  if (CRQosManger* manager = Qos()) manager->Report(qos::kDeviceResetInfoReport, qos::kClientQosId);
  if (m_wndManager != nullptr) m_wndManager->OnSharedInfoSynced();
}

// The pool is updated in both modes. Until init has built a room or a stage there is nothing more
// to drive, and the answer is true regardless.
bool CGameDemo::Tick() {
  if (m_entityCachePool != nullptr) m_entityCachePool->Update();
  if (m_singleMode) {
    if (m_room != nullptr) m_room->Update();
  } else if (m_stage) {
    m_stage->Update(0);
  }
  return true;
}

std::int64_t CGameDemo::TakeCommandLineUserId() {
  I_EnvNode* environment = m_host->GetEnvironment();
  auto* command_line = environment != nullptr ? dynamic_cast<I_CmdLineEnv*>(environment->GetChild("CmdLine")) : nullptr;
  // Covers a missing environment, a missing child and a child of another type, since the cast of a
  // null is null.
  if (command_line == nullptr) return 0;
  const int count = command_line->GetCount();
  for (int i = 0; i < count; ++i) {
    const char* argument = command_line->GetArg(i);
    // The marker may stand anywhere in the argument, and the first argument that has it wins:
    // "-u:1234" leaves "1234" at at + 3. Later ones are not looked at.
    const char* at = argument != nullptr ? std::strstr(argument, "-u:") : nullptr;
    if (at == nullptr) continue;
    const std::int64_t id = g_LeadingNumberOrZero<long long>(at + 3);
    // Whatever number was read is stored, 0 included. Without a marker the setting is left
    // untouched.
    g_SetSharedIntSetting("UserID", id);
    return id;
  }
  return 0;
}

// The order follows the dependencies: the service comes first, then the login component gets the
// account, and then the stage is built on the service and the queue client.
bool CGameDemo::GoNetMode(std::uint32_t game_handle) {
  m_gameHandle = game_handle;
  g_RegisterConfigRecords();
  g_PrintMemoryUsage("before logic client");
  auto* security = new CRouterSecurity;
  const std::int64_t user_id = TakeCommandLineUserId();
  const std::uint32_t t = ProcessClock();
  g_PrintMemoryUsage("before logic client init");
  m_service = new CService<1>(m_accountInfo, security, m_serverList ? m_serverList->c_str() : nullptr, true);
  KeepForTheProcess(m_service);
  // The address has to be set between construction and Init. Without the variable the service
  // keeps the address it has.
  if (const char* gateway_host = std::getenv("Zk2_DIST_HOST")) m_service->SetGatewayInnerAddress(gateway_host);
  m_service->Init(user_id);
  g_PrintMemoryUsage("AFTER logic client init");
  QosTiming("tci", t);

  IApplication* app = g_GetRumoRegistry()->GetAppIdentity();
  if (IComponentClient* login = app != nullptr ? app->FindComponentClient(ILoginInterface::kComponentType) : nullptr) {
    void* face = nullptr;
    // Zero means success here. The pointer is tested as well before it is used.
    if (login->QueryInterface(ILoginInterface::kInterfaceId, &face) == 0 && face != nullptr)
      static_cast<ILoginInterface*>(face)->ApplyAccountInfo(m_accountInfo);
  }
  // May be null. The stage is still built with it, and only the registration at the end is
  // skipped.
  m_queueClient = app != nullptr ? app->FindComponentClient(kQueueComponentType) : nullptr;
  g_PrintMemoryUsage("before uistage new ");
  // In the create-role state the stage is started with enter() in place of init(), and no "ue"
  // timing is sent.
  const bool full_client = !g_IsCreateRoleState();
  m_stage = std::make_unique<UIStgage>(m_gameHandle, m_wndManager, m_service, m_queueClient, full_client);
  g_PrintMemoryUsage("AFTER uistage new");
  ReportAccountId();
  if (full_client) {
    const std::uint32_t started = ProcessClock();
    m_stage->init();
    QosTiming("ue", started);
  } else {
    m_stage->enter();
  }
  m_wndManager->SetLoadingProgress(85, "正在加载UI模块...", 1);
  m_wndManager->ShowLoading(1);
  g_PrintMemoryUsage("AFTER uistage enter");
  g_Log<LogCat::SystemLog, LogLevel::info>("[UpdateLoading] loading 进度 100 : ", m_host->GetTimer()->GetElapsedTime());
  g_PrintMemoryUsage("before queue");
  // Comes last, when the stage already holds the queue client.
  if (m_queueClient != nullptr) m_queueClient->Register(g_NamedComponentId(kQueueComponentName));
  return true;
}

bool CGameDemo::GoSingleMode(std::uint32_t game_handle) {
  m_gameHandle = game_handle;
  // The UI-main module stays loaded for the life of the process; a missing
  // one changes nothing here.
  os::LoadLibrary("uimain.dll");
  auto* room = new Tui_test();
  m_room = room;
  IHostOptions* options = m_host->GetOptions();
  // Separate from init's 1920 by 1200: those sizes created the window manager, these set its
  // display mode.
  int width = 1024;
  int height = 768;
  bool full_screen = false;
  options->GetInt(&width, L"view_width", L"options");
  options->GetInt(&height, L"view_height", L"options");
  options->GetBool(&full_screen, L"full_screen", L"Render");
  m_wndManager->SetDisplayMode(width, height, full_screen);
  m_room->SetUnused(nullptr);
  // The room gets its manager before its window is created, and the window must exist before it is
  // shown.
  m_room->SetWndManager(m_wndManager);
  m_room->CreateWnd();
  m_room->Show(true);
  m_room->SetHostRoot(m_host);
  LoadRoundPlay();
  // Without an instance the room is still shown, but it has no round to run.
  if (m_roundInstance != nullptr) m_room->SetInGameInstance(m_roundInstance, m_roundCompanion);
  return true;
}

// The room's round runs in the in-round module, beside the module only.
void CGameDemo::LoadRoundPlay() {
  // Kept in the member even when the steps below fail, so that the destructor still frees the
  // library.
  m_roundModule = os::LoadLibrary("roundplay.dll");
  if (m_roundModule == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::error>("single mode: roundplay.dll did not load, the room starts no round");
    return;
  }
  // A missing export gives null, which is tested before each call. The casts are unchecked, so the
  // two function types must match what the library really exports.
  auto create =
      reinterpret_cast<CreateInGameInstanceProc>(os::GetProcAddress(m_roundModule, kCreateInGameInstanceExport));
  auto companion =
      reinterpret_cast<GetInGameCompanionProc>(os::GetProcAddress(m_roundModule, kGetInGameCompanionExport));
  IEngineObject* engine = m_wndManager != nullptr ? m_wndManager->GetEngine() : nullptr;
  I_InGame_Instance* made =
      create != nullptr ? create(engine, static_cast<std::intptr_t>(m_gameHandle), 0, nullptr) : nullptr;
  // Anything but the client's instance counts as none.
  m_roundInstance = dynamic_cast<I_InGame_Instance_Client*>(made);
  if (m_roundInstance == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::error>("single mode: roundplay.dll made no in-round instance");
    return;
  }
  // Initialised here, before GoSingleMode hands the instance to the room.
  m_roundInstance->init();
  // The companion is optional; without its export the room is given null.
  m_roundCompanion = companion != nullptr ? companion() : nullptr;
}

// Pairs with the new in create_game_instance. The host must not use the pointer afterwards.
void CGameDemo::Release() { delete this; }

int CGameDemo::Reserved(int, int) { return -1; }

void CGameDemo::SetTuiBotBridge(ITuiBotBridge* bridge) {
  m_tuiBotBridge = bridge;
  // Attaches whatever manager exists at this moment; before init has created one, the bridge does
  // not get it from this call.
  if (bridge != nullptr) bridge->Attach(m_wndManager);
}

// Reads the stage's own status, not the shared one, so single mode answers CUS_Null.
int CGameDemo::GetUIStatus() { return m_stage ? m_stage->GetCurrentStatus() : CUS_Null; }

CService<1>* CGameDemo::GetService() { return m_service; }

ITransCenter* CGameDemo::GetTransCenter() { return g_GetTransCenter(); }

void CGameDemo::OnCloseRequest() {
  if (m_stage) m_stage->AskQuit();
}

bool CGameDemo::QueryWndManager(int argument) {
  // The stage is required although only the manager is asked, so single mode answers false.
  return m_stage && m_wndManager != nullptr ? m_wndManager->Query(argument) : false;
}

void CGameDemo::NotifyUIMain() {
  if (m_stage) m_stage->ForwardHostCommand();
}

void CGameDemo::ShowDiskFullMessage() {
  if (m_stage) m_stage->ShowDiskFullMessage();
}

void CGameDemo::NotifyFrameWindow() {
  if (m_stage) m_stage->NotifyFrameWindow();
}

void CGameDemo::SetStageFlag(bool flag) {
  // A flag that arrives before the stage exists is dropped, not remembered for later.
  if (m_stage) m_stage->SetEngineSwitch(flag);
}

}  // namespace KOV_CLIENT
