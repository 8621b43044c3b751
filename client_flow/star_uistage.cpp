/*
 * Owns the login and role-creation windows and steers the client from one status to the next. A
 * switch runs in two halves: OnSwitchStatus takes the lock, marks the status as switching and
 * pre-enters the target state; FrameWndSwitch stores the new status, changes the state and gives
 * the lock back. StartUp registers the windows as states and connects their signals to these two.
 * Update steps the services, windows and downloads, and notifyGameOver picks the status that
 * follows a round. The destructor undoes the set-up, letting users go before the objects and
 * libraries they use.
 */
#include "client_flow/star_uistage.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <set>

#include "backstage_download/action_download_records.h"
#include "backstage_download/backstage_download_manager.h"
#include "client_flow/common/app_access.h"
#include "client_flow/common/client_uistate.h"
#include "client_flow/create_newrole/tui_wnd_create_newrole.h"
#include "client_flow/loading/tui_cover_windows.h"
#include "client_flow/loading/tui_loading_wnd.h"
#include "client_flow/minigame/tui_minigame_login.h"
#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "core/signal/slot.h"
#include "core/task/func_closure.h"
#include "corekit/network_service.h"
#include "download/download_info_notifier.h"
#include "download/file_name_convertor.h"
#include "game_record/game_record.h"
#include "host/host_ui.h"
#include "host/ui_settings.h"
#include "module_base/component_client.h"
#include "module_base/memory_report.h"
#include "module_base/pipe_app.h"
#include "module_base/player_account.h"
#include "module_base/router_signals.h"
#include "module_base/service.h"
#include "module_base/start_interface.h"
#include "module_base/text_options.h"
#include "module_base/ui_status_report.h"
#include "music/trans_center.h"
#include "os/module.h"
#include "os/named_mutex.h"
#include "os/process_end.h"
#include "os/tick.h"
#include "platform/client_frame/tui_framework_imp/download_resource/download_resource_interface.h"
#include "platform/client_frame/tui_framework_imp/download_resource/download_state_signals.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"
#include "platform/client_frame/tui_framework_imp/tui_factory/tui_factory.h"
#include "platform/client_frame/tui_framework_imp/tui_factory/tui_widget_reflection.h"
#include "qos/qos_keys.h"
#include "qos/qos_manager.h"
#include "roundplay/ingame_instance.h"
#include "scene/entity_factory.h"
#include "ui_components/ui_msgbox/tui_connection_close_msgbox.h"
#include "ui_components/ui_msgbox/tui_songbook_msgbox.h"
#include "ui_scene/tui_scene_reflection.h"
#include "uimain/frame_companion.h"
#include "uimain/frame_signals.h"
#include "uimain/ui_main.h"
#include "uimain/window_frame.h"
#include "vfs/download.h"
#include "vfs/vfs.h"
#include "xml/config/xml_value_tree.h"
#include "xml/xml_arena.h"

namespace KOV_CLIENT {
namespace {

constexpr const char* kWindowInitText = "正在初始化游戏窗口...";
// The full client's mark while it runs; the role-creation client ends when
// it sees it.
constexpr const char* kFullClientMutex = "REAL_GAME_EXIST_FLAG";
constexpr std::uint32_t kExitForFullClient = 3;
constexpr std::uint32_t kPerfLinePeriodMs = 10000;
// The stage's message boxes are conditioned windows of this kind, kept away
// from the round, role creation, the teaching room and the live video.
constexpr int kStageBoxKind = 25;
constexpr ClientUIStatus kBoxRetained[] = {CUS_Zk2_InGame, CUS_Zk2_NewRole, CUS_Zk2_CLASSIC_TEACH, CUS_Zk2_VIDEO_LIVE};
constexpr int kFrameZLevelForStateWindow = 9;
// Held from a switch request to its completion, and while the UI-main module
// loads for the first home page.
constexpr const char* kSwitchLock = "ui_key_uistate_for_switch";
constexpr const char* kWorldMapLock = "ui_key_init_world_map";
// The switch's window-name lines.
constexpr int kSwitchWindowCategory = 260;
constexpr int kSwitchWindowLevel = 800;
// The round's end values (ui_status) that send the player back to the status
// left, and those that send them to the hall.
constexpr int kRoundEndBackToLeft = 3;
constexpr int kRoundEndToHall[] = {5, 6, 7};

bool IsMatchViewStatus(ClientUIStatus status) { return status == CUS_InGame || status == CUS_Zk2_PlayRecord; }

CRQosManger* Qos() {
  ITransCenter* hub = g_GetTransCenter();
  return hub != nullptr ? hub->EnsureQosManager() : nullptr;
}

// The unsigned difference stays right when the tick count wraps between the two readings: a start
// of 4294967290 and an end of 10 give 16 milliseconds.
void QosTiming(const char* tag, std::uint32_t since) {
  if (CRQosManger* manager = Qos())
    manager->SetStringValue(qos::kLoginCost, tag, static_cast<int>(os::GetTickCount() - since));
}

// A stage message box created on the window manager (which runs the box's
// own conditioned-window set-up), of kind -1 and the message boxes' layer.
TUIsongbook_msgbox* NewStageBox(HostUI* window_manager) {
  // The type is set after CreateTopLevel, whose set-up could otherwise overwrite it. The box
  // belongs to the caller, and the stage deletes it in its destructor.
  auto* box = new TUIsongbook_msgbox;
  box->CreateTopLevel(window_manager);
  box->GetCondInfo()->type = -1;
  box->SetLayer(TUIWnd::kMessageBoxLayer);
  return box;
}

}  // namespace

UIStgage::UIStgage(std::uint32_t host_window_value, HostUI* window_manager, CService<1>* logic_service,
                   IComponentClient* queue_component, bool with_backstage_download)
    : StateMachine_Imp(CUS_Null),
      m_queue_component(queue_component),
      m_wndManager(window_manager),
      m_host_window_value(host_window_value),
      m_logic_service(logic_service),
      m_with_backstage_download(with_backstage_download) {
  // The login component and the download-resource manager have to be fetched before the two calls
  // at the end: ConnectOwnSignals takes a dispatcher from the latter, and
  // CreateBackstageDownloader hands both to the manager it builds.
  m_login_component = AppLoginComponent();
  if (m_wndManager != nullptr) m_download_res_mng = m_wndManager->GetAResourceManager();
  m_cond_wnd_mng.SetHostUI(m_wndManager);
  ConnectOwnSignals();
  CreateBackstageDownloader();
}

namespace {

// The background manager's initialisation; the task keeps the manager alive
// until it ends, should the stage go first.
class BackstageInitClosure final : public IFuncClosure {
 public:
  BackstageInitClosure(std::shared_ptr<CBackstageDownloadManager> manager, std::shared_ptr<bool> ran, bool enabled)
      : m_manager(std::move(manager)), m_ran(std::move(ran)), m_enabled(enabled) {}
  void Run(TaskToken& token) override {
    // The flag is set after Init has returned, so it marks the end of the initialisation and not
    // its start.
    m_manager->Init(token, m_enabled);
    *m_ran = true;
  }
  void GetResult(void*) override {}

 private:
  std::shared_ptr<CBackstageDownloadManager> m_manager;
  std::shared_ptr<bool> m_ran;
  bool m_enabled;
};

}  // namespace

void UIStgage::CreateBackstageDownloader() {
  IEngineObject* engine = Engine();
  SettingsReader* settings = engine != nullptr ? engine->GetSettingsReader() : nullptr;
  // Without settings, without the constructor's flag or with Game.RunningEnv at 0 no manager is
  // built. The other methods therefore test m_backstage_downloader before they use it.
  if (settings == nullptr || !m_with_backstage_download) return;
  int running_env = 0;
  settings->ReadIntByKey(&running_env, "Game.RunningEnv");
  if (running_env == 0) return;
  log_pieces("", LogCat::SystemLog, LogLevel::info, 0, 0, "[profile] back stage download init beg:", __FILE__, "  ",
             __LINE__, " ", os::GetTickCount());
  bool enabled = true;
  // A key that cannot be read counts as enabled. An explicit false still builds the manager and is
  // passed to its Init.
  if (!settings->ReadBool(&enabled, "Debug.Backstage")) enabled = true;
  m_backstage_owner =
      std::make_shared<CBackstageDownloadManager>(m_download_res_mng, engine, m_login_component,
                                                  m_wndManager != nullptr ? m_wndManager->GetUIRootValue() : nullptr);
  m_backstage_downloader = m_backstage_owner.get();
  log_pieces("", LogCat::SystemLog, LogLevel::notice, 0, 0, "start task :", __FILE__, ": ", __LINE__);
  if (IRumoRegistry* registry = g_GetRumoRegistry())
    registry->GetTaskScheduler()->StartTask(
        new BackstageInitClosure(m_backstage_owner, m_backstage_task_started, enabled));
  g_Log<LogCat::SystemLog, LogLevel::info>("backstage_downloader correlation : ", "初始化");
}

// OnSwitchStatus and InitUIMainTaskForPreSwitch both reach this for the same home page; the test
// keeps a download that is under way from being started again.
void UIStgage::StartBackstageDownloadIfIdle() {
  if (m_backstage_downloader != nullptr && !m_backstage_downloader->IsDownloadStarted())
    m_backstage_downloader->StartDownload();
}

// A slot is stored together with its signal, as DisconnectOwnSignals needs the pair to take it
// off. A second call without a disconnect in between would add another set of slots; the
// constructor makes the one call.
void UIStgage::ConnectOwnSignals() {
  if (CPipeAppBase* pipe = AppPipe()) {
    if (ISignalDispatcher* router = pipe->GetRouterDispatcher()) {
      m_router_slots.emplace_back(
          kRouterErrorSignal, CSlot<kRouterErrorSignal, UIStgage>::Connect(*router, this, &UIStgage::OnRouterError));
      m_router_slots.emplace_back(
          kRouterTextSignal, CSlot<kRouterTextSignal, UIStgage>::Connect(*router, this, &UIStgage::OnPacketTooLarge));
    }
  }
  SignalDispatcher* downloads = m_download_res_mng != nullptr ? m_download_res_mng->GetSignalDispatcher() : nullptr;
  if (downloads == nullptr) return;
  m_download_slots.emplace_back(download_state::kEnded, CSlot<download_state::kEnded, UIStgage>::Connect(
                                                            *downloads, this, &UIStgage::OnSceneDownloadDone));
  m_download_slots.emplace_back(download_state::kStarted, CSlot<download_state::kStarted, UIStgage>::Connect(
                                                              *downloads, this, &UIStgage::OnDownloadLoadingShow));
  m_download_slots.emplace_back(download_state::kProgress, CSlot<download_state::kProgress, UIStgage>::Connect(
                                                               *downloads, this, &UIStgage::OnDownloadProgress));
  m_download_slots.emplace_back(download_state::kCounters, CSlot<download_state::kCounters, UIStgage>::Connect(
                                                               *downloads, this, &UIStgage::OnCreateRoleLoadingInfo));
  m_download_slots.emplace_back(download_state::kQosValue, CSlot<download_state::kQosValue, UIStgage>::Connect(
                                                               *downloads, this, &UIStgage::OnDownloadQosInt));
  m_download_slots.emplace_back(download_state::kQosText, CSlot<download_state::kQosText, UIStgage>::Connect(
                                                              *downloads, this, &UIStgage::OnDownloadQosText));
  m_download_slots.emplace_back(download_state::kQosReport, CSlot<download_state::kQosReport, UIStgage>::Connect(
                                                                *downloads, this, &UIStgage::OnDownloadQosReport));
  m_download_slots.emplace_back(download_state::kBusy, CSlot<download_state::kBusy, UIStgage>::Connect(
                                                           *downloads, this, &UIStgage::OnDownloadUILock));
}

// The router and the download-resource manager live on after the stage.
void UIStgage::DisconnectOwnSignals() {
  // The dispatchers are fetched anew, not remembered, so one that is gone by now is skipped. The
  // lists are emptied in either case, and a second call finds nothing left to do.
  CPipeAppBase* pipe = AppPipe();
  if (ISignalDispatcher* router = pipe != nullptr ? pipe->GetRouterDispatcher() : nullptr)
    for (const auto& [signal, slot] : m_router_slots) router->Disconnect(signal, slot);
  m_router_slots.clear();
  SignalDispatcher* downloads = m_download_res_mng != nullptr ? m_download_res_mng->GetSignalDispatcher() : nullptr;
  if (downloads != nullptr)
    for (const auto& [signal, slot] : m_download_slots) downloads->Disconnect(signal, slot);
  m_download_slots.clear();
}

// Teardown goes from users to used. The service is told to stop, the host loses its pointer to the
// interact downloader, and the globals are withdrawn before their objects die. The two state
// windows go before the frame is shut down, and the UI-main interface is shut down before its
// library is freed, since its code lives there. The component signals are disconnected because the
// components are not the stage's to delete and could otherwise call into a dead object.
UIStgage::~UIStgage() {
  if (m_logic_service != nullptr) m_logic_service->RequestStop();
  if (m_wndManager != nullptr) m_wndManager->SetInteractActionDownloader(nullptr);
  WithdrawDownloadObjects();
  if (m_i_uimain != nullptr) m_i_uimain->Shutdown();
  delete m_login_wnd;
  // The frame is told to forget the window while its resource name can still be asked for; after
  // the delete below there is no object left to ask.
  if (m_create_role_wnd != nullptr && m_frame != nullptr) m_frame->UnregisterWindow(m_create_role_wnd->GetResName());
  delete m_create_role_wnd;
  m_login_wnd = nullptr;
  m_create_role_wnd = nullptr;
  if (m_frame != nullptr) m_frame->Shutdown();
  m_frame = nullptr;
  m_i_uimain = nullptr;
  // Their holders, the host and the frame window, have let them go.
  delete m_card_action_downloader;
  m_card_action_downloader = nullptr;
  delete m_interact_downloader;
  m_interact_downloader = nullptr;
  if (m_uimain_module != nullptr) os::FreeLibrary(m_uimain_module);
  m_uimain_module = nullptr;
  DeleteLoadingWindows();
  DeleteFileNameConvertor();
  if (m_ingame_instance != nullptr) {
    // uninit and release run code of the in-game library, so both come before FreeLibrary unloads
    // it.
    m_ingame_instance->uninit();
    m_ingame_instance->release();
    m_ingame_instance = nullptr;
  }
  if (m_ingame_module != nullptr) os::FreeLibrary(m_ingame_module);
  m_ingame_module = nullptr;
  if (m_queue_component != nullptr && m_queue_closed_slot != 0)
    m_queue_component->GetSignals()->Disconnect(component_signal::kLinkEnded, m_queue_closed_slot);
  ForgetQueueAnswers();
  if (m_queue_component != nullptr && m_queue_connected_slot != 0)
    m_queue_component->GetSignals()->Disconnect(component_signal::kRegistered, m_queue_connected_slot);
  if (m_login_component != nullptr && m_login_connected_slot != 0 && m_login_component->GetSignals() != nullptr) {
    m_login_component->GetSignals()->Disconnect(component_signal::kRegistered, m_login_connected_slot);
    m_login_component->GetSignals()->Disconnect(component_signal::kLinkEnded, m_login_closed_slot);
  }
  DisconnectOwnSignals();
  if (m_gcom_signals != nullptr) m_gcom_signals->Disconnect(component_signal::kLinkEnded, m_gcom_closed_slot);
  // The factory is destroyed with the stage's members right after this body. The host's pointer is
  // cleared just when it still names this factory, so one that has been set since stays in place.
  if (m_wndManager != nullptr && m_uiFactory != nullptr && m_wndManager->GetUIFactory() == m_uiFactory.get())
    m_wndManager->SetUIFactory(nullptr);
  // The two boxes of the start-up and the connection-close box are the
  // stage's alone: nobody else would release them.
  delete m_msgbox_init;
  delete m_stage_msgbox;
  delete m_conn_close_msgbox;
  delete m_msgbox_a;
  delete m_msgbox_b;
  delete m_msgbox_c;
  delete m_topmost_wnd;
  // Stopped first: its tasks' files end with it (an Init task still running
  // keeps its own share).
  if (m_backstage_downloader != nullptr) m_backstage_downloader->StopDownload();
  m_backstage_downloader = nullptr;
  m_backstage_owner.reset();
}

void UIStgage::InstallFileNameConvertor() {
  // The early return keeps a convertor that is already installed. Init runs before the store gets
  // the object, so the store does not see it half prepared.
  if (m_file_name_convertor != nullptr) return;
  m_file_name_convertor = new FileNameConvertor;
  m_file_name_convertor->Init();
  VFS::SetFileNameConvertor(m_file_name_convertor);
}

// The store would otherwise convert with a deleted object.
void UIStgage::DeleteFileNameConvertor() {
  if (m_file_name_convertor == nullptr) return;
  VFS::SetFileNameConvertor(nullptr);
  delete m_file_name_convertor;
  m_file_name_convertor = nullptr;
}

void UIStgage::PublishDownloadObjects() {
  // Missing objects are created and existing ones published again, so a second call adds no
  // duplicates. The interact downloader is built before the card downloader, whose Init takes it.
  if (m_download_info_notifier == nullptr) {
    IUIConfigSource* config = m_wndManager != nullptr ? m_wndManager->GetConfigSource() : nullptr;
    m_download_info_notifier =
        new CDownloadInfoNotifier(config != nullptr ? config->GetDownloadErrorHandler() : nullptr);
  }
  m_download_info_notifier->SetEnabled(true);
  SetDownloadInfoNotifier(m_download_info_notifier);
  if (m_btype_download_switch == nullptr) m_btype_download_switch = new CBTypeResourceDownloadSwitch(Engine());
  SetTypeResourceDownloadSwitch(m_btype_download_switch);
  // The action records the host and the frame window fill.
  if (m_interact_downloader == nullptr) {
    m_interact_downloader = new CInteractActionDownloader(m_wndManager, 0);
    if (m_wndManager != nullptr) m_wndManager->SetInteractActionDownloader(m_interact_downloader);
  }
  if (m_card_action_downloader == nullptr) {
    m_card_action_downloader = new BTypeCardActionDownloader;
    m_card_action_downloader->Init(m_wndManager != nullptr ? m_wndManager->GetSceneObject() : nullptr,
                                   m_download_res_mng, m_interact_downloader);
  }
}

void UIStgage::WithdrawDownloadObjects() {
  // Both globals are cleared before their objects are deleted, so neither points to freed memory
  // in between. The null members let PublishDownloadObjects build new objects later.
  SetDownloadInfoNotifier(nullptr);
  delete m_download_info_notifier;
  m_download_info_notifier = nullptr;
  SetTypeResourceDownloadSwitch(nullptr);
  delete m_btype_download_switch;
  m_btype_download_switch = nullptr;
}

// "Xml.KeptMiB": the most memory of parsed documents a thread keeps for
// its next ones.
void UIStgage::ApplyXmlKeptCeiling() {
  IEngineObject* engine = Engine();
  SettingsReader* settings = engine != nullptr ? engine->GetSettingsReader() : nullptr;
  int mib = 0;
  // The shift turns MiB into bytes: 8 becomes 8388608. 0 is accepted as a ceiling, while a value
  // that cannot be read or is negative leaves the one in force.
  if (settings != nullptr && settings->ReadIntByKey(&mib, "Xml.KeptMiB") && mib >= 0)
    XmlArena::SetKeptCeiling(static_cast<std::size_t>(mib) << 20);
}

IEngineObject* UIStgage::Engine() const { return m_wndManager != nullptr ? m_wndManager->GetEngine() : nullptr; }

void UIStgage::Progress(int from, int to, int milliseconds, const char* text, bool refresh) {
  if (m_wndManager == nullptr) return;
  m_wndManager->MoveLoadingProgress(from, to, milliseconds, text);
  if (refresh) m_wndManager->RefreshLoading(1);
}

void UIStgage::Progress(int percent, const char* text) {
  if (m_wndManager == nullptr) return;
  m_wndManager->SetLoadingProgress(percent, text, 1);
  m_wndManager->RefreshLoading(1);
}

bool UIStgage::init() {
  // init starts the full client and enter the role-creation client; both answer true whatever
  // StartUp met.
  StartUp(true);
  return true;
}

bool UIStgage::enter() {
  StartUp(false);
  return true;
}

// The role-creation client (full_client false) keeps no time, writes no
// memory labels and leaves out the second window step's progress and lines.
void UIStgage::StartUp(bool full_client) {
  // The order matters. The component, the reflection tables and the factory are in place before
  // the first window is made. The role-creation window is made before the login window, which
  // keeps a pointer to it. Both are registered as states before ConnectComponentSignals, because
  // the login component's signal leads to LaunchLoginTask and the windows have to exist by then.
  // The windows are created just when still null, so a second run reuses them. The first switch
  // goes straight to FrameWndSwitch, without the request half.
  const std::uint32_t started = os::GetTickCount();
  ApplyXmlKeptCeiling();
  auto memory_label = [full_client](const char* label) {
    if (full_client) g_PrintMemoryUsage(label);
  };
  InstallFileNameConvertor();
  if (m_wndManager != nullptr) m_wndManager->SetComponent(m_login_component);
  InitTUIWidgetReflection();
  InitTUISceneReflection();
  if (m_uiFactory == nullptr) m_uiFactory = std::make_unique<TUIFactory>();
  if (m_wndManager != nullptr) m_wndManager->SetUIFactory(m_uiFactory.get());
  void* start = nullptr;
  if (m_login_component != nullptr && m_login_component->QueryInterface(IStartInterface::kInterfaceId, &start) == 0 &&
      start != nullptr)
    static_cast<IStartInterface*>(start)->Start();
  memory_label("before create WindowFrame");
  SetConditionedWndMng(&m_cond_wnd_mng);
  PublishDownloadObjects();
  Progress(40, 45, 7580, kWindowInitText);

  if (m_create_role_wnd == nullptr) m_create_role_wnd = new TUIwnd_create_newrole(this, m_wndManager);
  memory_label("after create WindowFrame");
  memory_label("before create TUIminigame_login");
  if (m_login_wnd == nullptr) m_login_wnd = new TUIminigame_login(this);
  m_login_wnd->SetCreateRoleWnd(m_create_role_wnd);
  Progress(45, kWindowInitText);
  memory_label("before create TUIWindow_Zk2_Hall");
  memory_label("before create TUIWindowRank");
  if (full_client) Progress(46, kWindowInitText);
  memory_label("after create TUIWindowRank");
  if (full_client) {
    g_Log<LogCat::SystemLog, LogLevel::info>("wait init");
    g_Log<LogCat::SystemLog, LogLevel::info>("palace init");
  }
  memory_label("before create TUIWindowPalace");
  memory_label("before create TUIWindow_InGame");
  memory_label("before create TUIMiniGame_ConnectionCloseMessageBox");
  memory_label("before CUS_MINI_Login");

  // The same window goes in twice, once as the TUIWnd and once as the CClientUIState it also is;
  // the two base pointers can differ.
  RegisterStateWindow(m_login_wnd, m_login_wnd, m_wndManager, CUS_MINI_Login);
  RegisterStateWindow(m_create_role_wnd, m_create_role_wnd, m_wndManager, CUS_Zk2_NewRole);
  ConnectComponentSignals();
  CreateStartUpMessageBoxes();
  Progress(80, 80, 1, kWindowInitText, false);
  FrameWndSwitch(0, CUS_MINI_Login);

  if (m_wndManager != nullptr)
    m_wndManager->ApplyHostValue(m_wndManager->ConvertHostValue(m_wndManager->GetHostValue(0)));
  g_Log<LogCat::SystemLog, LogLevel::info>(
      "$HI_RED$[UIStage][enter]allocate mem block, count:", g_GetSharedIntSetting("Debug.MemBlockCount"),
      " size:", g_GetSharedIntSetting("Debug.MemBlockSize"),
      " commit size:", g_GetSharedIntSetting("Debug.MemBlockCommitSize"));
  // The role-creation client stops here without the UI-main and round-play modules. Should it ask
  // for the home page later, OnSwitchStatus starts the UI-main load at that point.
  if (!full_client) return;
  g_Log<LogCat::SystemLog, LogLevel::info>("enter done");
  QosTiming("cw", started);

  const std::uint32_t ui_main_started = os::GetTickCount();
  InitUIMain();
  QosTiming("ium", ui_main_started);
  Progress(70, 75, 7404, kWindowInitText);
  const std::uint32_t round_play_started = os::GetTickCount();
  InitRoundPlayDll();
  QosTiming("igr", round_play_started);
  Progress(75, 80, 1000, kWindowInitText);
}

void UIStgage::ConnectComponentSignals() {
  // A non-zero slot number means already connected, so a second call adds nothing. The two slots
  // of a component are made together, so one number is tested for the pair.
  if (m_queue_component != nullptr && m_queue_component->GetSignals() != nullptr && m_queue_closed_slot == 0) {
    m_queue_closed_slot = CSlot<component_signal::kLinkEnded, UIStgage>::Connect(*m_queue_component->GetSignals(), this,
                                                                                 &UIStgage::OnQueueClosed);
    m_queue_connected_slot = CSlot<component_signal::kRegistered, UIStgage>::Connect(*m_queue_component->GetSignals(),
                                                                                     this, &UIStgage::OnQueueConnected);
  }
  if (m_login_component != nullptr && m_login_component->GetSignals() != nullptr && m_login_connected_slot == 0) {
    m_login_connected_slot = CSlot<component_signal::kRegistered, UIStgage>::Connect(*m_login_component->GetSignals(),
                                                                                     this, &UIStgage::LaunchLoginTask);
    m_login_closed_slot = CSlot<component_signal::kLinkEnded, UIStgage>::Connect(*m_login_component->GetSignals(), this,
                                                                                 &UIStgage::ConnectionClosed);
  }
}

void UIStgage::CreateStartUpMessageBoxes() {
  if (m_msgbox_init == nullptr) {
    m_msgbox_init = NewStageBox(m_wndManager);
    // Replaces the -1 that NewStageBox gave: this box takes part as kind 25, while the second box
    // below keeps -1 and gets a name instead.
    m_msgbox_init->GetCondInfo()->type = kStageBoxKind;
    CSlot<wnd_signal::kDialogClosed, UIStgage>::Connect(*m_msgbox_init, this, &UIStgage::OnQuitBoxClosed);
    CommonStatusRetainStrategy& retained = m_msgbox_init->GetRetainStrategy();
    for (ClientUIStatus status : kBoxRetained) {
      retained.RemoveStatus(status);
      retained.AddStatus(status);
    }
  }
  if (m_stage_msgbox == nullptr) {
    m_stage_msgbox = NewStageBox(m_wndManager);
    m_stage_msgbox->SetCondWndName("star_uistage_msg_box");
  }
}

// Makes a window the visible side of a status. It is created inside the frame window, or as a
// top-level window while there is no frame, then hidden, connected to the two switch handlers and
// entered as the state of that status. From then on its switch signals reach the stage. A missing
// window or state is passed over and still answers true, so the result does not tell whether a
// registration took place.
bool UIStgage::RegisterStateWindow(TUIWnd* window, CClientUIState* state, HostUI* window_manager,
                                   ClientUIStatus status) {
  if (window == nullptr || state == nullptr) return true;
  window->SetHostUI(window_manager);
  TUIWnd* frame_window = m_frame != nullptr ? m_frame->FrameTUIWnd() : nullptr;
  if (frame_window != nullptr) {
    window->CreateChild(frame_window);
    window->SetZLevel(kFrameZLevelForStateWindow);
  } else {
    window->CreateTopLevel(window_manager);
  }
  window->ShowWindow(false);
  ConnectStateWindow(window);
  state->SetStateWnd(window);
  RegisterState(status, state);
  return true;
}

void UIStgage::ConnectStateWindow(TUIWnd* window) {
  CSlot<state_signal::kSwitchStatus, UIStgage>::Connect(*window, this, &UIStgage::OnSwitchStatus);
  CSlot<state_signal::kFrameSwitch, UIStgage>::Connect(*window, this, &UIStgage::FrameWndSwitch);
}

UILock* UIStgage::Locks() const { return m_wndManager != nullptr ? m_wndManager->GetUILock() : nullptr; }

// First half of a switch. While the home page's module is not loaded, the method shows the loading
// window, starts a task and returns with the locks held; that task calls it again with the same
// arguments, and the second pass goes on because the load is marked as started. It then announces
// the target to the frame window, sets the status to CUS_Zk2_SWICHING and pre-enters the target
// state. The switch lock is released in FrameWndSwitch, which the window's frame-switch signal
// reaches.
void UIStgage::OnSwitchStatus(std::uint32_t first, std::uint32_t target_value) {
  const auto target = static_cast<ClientUIStatus>(target_value);
  UILock* locks = Locks();
  if (locks != nullptr) locks->Lock(kSwitchLock, 0);
  if (target == CUS_Zk2_New_HomePage) {
    g_Log<LogCat::SystemLog, LogLevel::info>("backstage_downloader correlation : ", "登陆至主界面");
    // The home page's windows come from the UI-main module: load it first,
    // then ask again; once only, so that a module that cannot be loaded does
    // not have the request start its load again and again.
    if (m_i_uimain == nullptr && m_uimain_init_started == 0) {
      if (locks != nullptr) locks->Lock(kWorldMapLock, 0);
      if (m_wndManager != nullptr) {
        if (I_LoadingWnd* loading = m_wndManager->GetLoadingWnd()) {
          loading->ResetProgress();
          if (IUIWnd* host_window = loading->GetHostWnd()) host_window->Show(true);
        }
      }
      Progress(0, 10, 7580, "正在加载主界面模块...");
      log_pieces("", LogCat::SystemLog, LogLevel::notice, 0, 0, "start task :", __FILE__, ": ", __LINE__);
      if (IRumoRegistry* registry = g_GetRumoRegistry())
        registry->GetTaskScheduler()->StartTask(new CFuncClosure<void (UIStgage::*)(TaskToken&, int, int), 0>(
            this, &UIStgage::InitUIMainTaskForPreSwitch, static_cast<int>(first), static_cast<int>(target)));
      return;
    }
    StartBackstageDownloadIfIdle();
  }
  // Has to be read before g_SetUIStatus below overwrites it with CUS_Zk2_SWICHING.
  const auto previous = static_cast<ClientUIStatus>(g_GetUIStatus());
  if (m_frame != nullptr) {
    // Going from CUS_InGame to CUS_Zk2_PlayRecord calls just OnEnterMatchView; leaving is reported
    // when the target is no match view.
    if (IsMatchViewStatus(target)) {
      m_frame->OnEnterMatchView();
    } else if (IsMatchViewStatus(previous)) {
      m_frame->OnLeaveMatchView();
    }
  }
  log_pieces("", kSwitchWindowCategory, kSwitchWindowLevel, 0, 0, GetStatusWindowName(previous), "_leave_0");
  log_pieces("", kSwitchWindowCategory, kSwitchWindowLevel, 0, 0, GetStatusWindowName(target), "_enter_0");
  if (TUIWnd* frame_window = FrameWindow())
    frame_window->Emit(frame_signal::kSwitchRequested, static_cast<std::uint32_t>(target));
  g_SetUIStatus(CUS_Zk2_SWICHING);
  PreEnterState(target);
  ChooseSwitchMusic();
}

// Three cases: when PlaysBackgroundMusic is false, the frame's OnSwitchMusicB runs alone; when
// ChoosesSwitchMusic is true, A runs and then B; otherwise the engine plays the first name
// collected, and an empty list starts nothing. The last case also needs a frame, although it plays
// through the engine.
void UIStgage::ChooseSwitchMusic() {
  IEngineObject* engine = Engine();
  if (engine == nullptr) return;
  if (!engine->PlaysBackgroundMusic()) {
    if (m_frame != nullptr) m_frame->OnSwitchMusicB();
    return;
  }
  if (m_frame == nullptr) return;
  if (engine->ChoosesSwitchMusic()) {
    m_frame->OnSwitchMusicA();
    m_frame->OnSwitchMusicB();
    return;
  }
  if (m_download_res_mng == nullptr) return;
  std::vector<std::string> names;
  m_download_res_mng->CollectResources("背景音乐", &names, "", "");
  if (!names.empty()) engine->PlayMusicByName(names.front().c_str());
}

// Second half of a switch, reached through the window's kFrameSwitch signal or straight from
// StartUp. The conditioned windows and the frame are told both statuses first, then the new status
// is stored and published, then ChangeState moves the state machine, and the lock is given back
// after that. CUS_Zk2_NewRole is kept from the frame in the steps guarded by framed, while
// OnSwitchUnlocked, the kFrameSwitched signal and EndFrameSwitch still run for it.
void UIStgage::FrameWndSwitch(std::uint32_t, std::uint32_t target_value) {
  const auto target = static_cast<ClientUIStatus>(target_value);
  if (CRQosManger* qos = Qos()) qos->SetIntValue(qos::kFrameStatus, target);
  // Role creation is never shown to the frame.
  const bool framed = m_frame != nullptr && target != CUS_Zk2_NewRole;
  if (framed) {
    m_frame->BeginFrameSwitch(target);
    if (TUIWnd* cover = m_frame->GetSwitchCover()) cover->ShowWindow(false);
    m_frame->SetSwitchFlag(1);
    m_frame->SetSwitchOption(0);
  }
  // Taken from the stage's own member and not from g_GetUIStatus, which says CUS_Zk2_SWICHING
  // after OnSwitchStatus.
  const ClientUIStatus previous = m_frame_status;
  g_Log<LogCat::SystemLog, LogLevel::info>("FramwWndSwitch from : ", GetStatusName(previous),
                                           " to: ", GetStatusName(target));
  m_cond_wnd_mng.OnUIStatusChanged(previous, target);
  if (framed) {
    m_frame->OnSwitchTo(target, previous);
    m_frame->OnSwitchFromTo(previous, target);
  }
  if (target == CUS_Zk2_InGame) {
    SetInGameFrameMode(false, 0, CUS_Zk2_WaitingRoom);
  } else if (previous == CUS_Zk2_InGame && m_frame != nullptr) {
    m_frame->SetMatchMode(true, 0, target);
    m_frame->EndWaiting();
  }
  m_frame_status = target;
  g_SetUIStatus(target);
  if (IsStatusReportedToLogin(target)) ReportUIStatus(target);
  if (framed) m_frame->SetFrameVisible(target != CUS_Zk2_InGame);
  ClientUIStatus state = target;
  if (m_backstage_downloader != nullptr) m_backstage_downloader->OnUIStatusChanged(target);
  ChangeState(state);
  if (UILock* locks = Locks()) locks->Unlock(kSwitchLock);
  if (m_frame != nullptr) {
    m_frame->OnSwitchUnlocked();
    if (target != CUS_Zk2_NewRole) {
      m_frame->AfterSwitchStepA();
      m_frame->AfterSwitchStepB();
      m_frame->AfterSwitchStepC();
    }
    if (target == CUS_Zk2_InGame) g_Log<LogCat::SystemLog, LogLevel::info>("进入对局");
    if (TUIWnd* frame_window = FrameWindow())
      frame_window->Emit(frame_signal::kFrameSwitched, static_cast<std::uint32_t>(previous),
                         static_cast<std::uint32_t>(target));
  }
  // Set by InitUIMainTaskForPreSwitch: the loading window raised for the module load stays up
  // until the switch that waited for it is nearly complete, and is hidden here, not when the load
  // itself ends.
  if (m_pre_switch_pending && m_wndManager != nullptr && m_wndManager->IsLoadingUp()) {
    m_pre_switch_pending = false;
    m_wndManager->HideLoading();
  }
  if (m_frame != nullptr) m_frame->EndFrameSwitch(0);
}

void UIStgage::ReportUIStatus(ClientUIStatus status) {
  void* face = nullptr;
  // Zero from QueryInterface means success, and the pointer it gives then holds a reference that
  // the Release at the end returns. Without the interface or its remote object the status goes
  // unreported and the switch carries on.
  if (m_login_component == nullptr || m_login_component->QueryInterface(IUIStatusReport::kInterfaceId, &face) != 0 ||
      face == nullptr)
    return;
  auto* report = static_cast<IUIStatusReport*>(face);
  if (IUIStatusReport::Remote* remote = report->GetRemote()) remote->ReportUIStatus(status, "", -1);
  report->Release();
}

void UIStgage::SetInGameFrameMode(bool flag, int value, ClientUIStatus status) {
  if (m_frame != nullptr) m_frame->SetMatchMode(flag, value, status);
  // The hall window is hidden on the way into the round, when the flag is false. It comes from
  // UI-main, so there is nothing to hide before that module is loaded.
  if (flag || m_i_uimain == nullptr) return;
  if (TUIWnd* hall = m_i_uimain->GetStatusWindow(CUS_InHall)) hall->ShowWindow(false);
}

void UIStgage::InitUIMainTaskForPreSwitch(TaskToken&, int first, int target) {
  g_Log<LogCat::SystemLog, LogLevel::info>("backstage_downloader correlation : ", "InitUIMainTaskForPreSwitch");
  // Marked before the load, whatever its outcome, so that the OnSwitchStatus call below takes the
  // ordinary path instead of starting this task again. The pending flag is likewise set before
  // that call, since the FrameWndSwitch that follows from it reads the flag to hide the loading
  // window.
  m_uimain_init_started = 1;
  InitUIMain();
  if (UILock* locks = Locks()) locks->Unlock(kWorldMapLock);
  m_pre_switch_pending = true;
  OnSwitchStatus(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(target));
  StartBackstageDownloadIfIdle();
}

TUIWnd* UIStgage::FrameWindow() const { return m_frame != nullptr ? m_frame->FrameTUIWnd() : nullptr; }

bool UIStgage::RegisterModuleStateWindow(TUIWnd* window, I_State_TUI* state, ClientUIStatus status) {
  if (state == nullptr) return false;
  // A state that already is a CClientUIState is registered as it stands. Another one is wrapped in
  // a CModuleUIState that the stage owns; the vector holds unique pointers, so when it grows the
  // wrappers stay where they are and the registered address remains valid.
  if (auto* own = dynamic_cast<CClientUIState*>(state)) return RegisterStateWindow(window, own, m_wndManager, status);
  m_module_states.push_back(std::make_unique<CModuleUIState>(state));
  return RegisterStateWindow(window, m_module_states.back().get(), m_wndManager, status);
}

TUIWnd* UIStgage::GetStateWindow(ClientUIStatus status) const {
  if (static_cast<std::uint32_t>(status) > static_cast<std::uint32_t>(CUS_Zk2_SWICHING)) return nullptr;
  CClientUIState* state = FindState(status);
  return state != nullptr ? state->GetStateWnd() : nullptr;
}

void UIStgage::OnGetStateWindow(std::uint32_t status, void* out) {
  if (out != nullptr) *static_cast<TUIWnd**>(out) = GetStateWindow(static_cast<ClientUIStatus>(status));
}

void UIStgage::OnMsgBoxAClosed(std::uint32_t a, std::uint32_t b) {
  m_msgbox_a_shown = false;
  ConnectionClosedNotify(a, b);
}

void UIStgage::OnMsgBoxClosedClearDiskFull(std::uint32_t, std::uint32_t) { m_disk_full_shown = false; }

// Steps the client in a fixed order and times it in 13 sections. end_section stores the
// milliseconds since the former mark and moves the mark, so s[0] covers the time since the last
// timed section of the update before. The calls of end_section match the size of s and the numbers
// in the log line: a new section needs a change in all three places, or the index runs past the
// array.
void UIStgage::Update(std::uint32_t) {
  const bool create_role_client = g_GetSharedIntSetting("CREATE_ROLE") == 1;
  if (create_role_client && os::NamedMutexExists(kFullClientMutex)) {
    os::EndProcess(kExitForFullClient);
    return;
  }
  std::uint32_t now = os::GetTickCount();
  // The first update sets its marks to the present tick, so its elapsed time is 0 and not the
  // distance to an unset mark.
  if (!m_update_started) {
    m_update_started = true;
    m_perf_line_tick = now;
    m_section_mark = now;
    m_last_update_tick = now;
  }
  // The conditioned and the loading windows step by the milliseconds since
  // the last update.
  const std::uint32_t since_last_update = now - m_last_update_tick;
  m_last_update_tick = now;
  std::uint32_t s[13] = {};
  int section = 0;
  auto end_section = [&] {
    now = os::GetTickCount();
    s[section++] = now - m_section_mark;
    m_section_mark = now;
  };
  end_section();
  ++m_perf_frames;

  UpdateLogicService();
  end_section();

  IEngineObject* engine = Engine();
  IFrameSource* source = engine != nullptr ? engine->GetFrameSource() : nullptr;
  const std::uint32_t frame_value = source != nullptr ? source->GetFrameValue() : 0;
  VFS::Update(frame_value, 0);
  end_section();

  if (m_frame != nullptr) m_frame->Update();
  end_section();
  if (m_i_uimain != nullptr) m_i_uimain->Update(frame_value);
  end_section();
  if (ITransCenter* hub = g_GetTransCenter()) hub->Update();
  end_section();
  if (m_create_role_wnd != nullptr) m_create_role_wnd->Update();
  end_section();
  // The quick web loading window, shown, holds the conditioned windows.
  if (!IsQuickLoadingShown()) m_cond_wnd_mng.Update(static_cast<std::int32_t>(since_last_update));
  end_section();
  // Its time-out counts the milliseconds it is given: the frame value is the
  // host's clock.
  if (m_download_res_mng != nullptr) m_download_res_mng->Update(since_last_update);
  end_section();
  UpdateBackstageDownloads();
  end_section();
  UpdateBackstageReadyScenes();
  end_section();
  UpdateFocusWatch();
  end_section();
  UpdateWebFullLoading(since_last_update);
  end_section();
  // Untimed: it counts into the next update's first section.
  if (create_role_client) UpdateCreateRoleLoading(since_last_update);
  // The line gives the number of updates since the last line, but the section times of this one
  // update; they are not sums. The test is strict: after exactly 10000 ms the line waits for the
  // next update.
  if (now - m_perf_line_tick > kPerfLinePeriodMs) {
    m_perf_line_tick = now;
    g_Log<LogCat::SystemLog, LogLevel::info>("ClientPerf ", m_perf_frames, " ", s[0], " ", s[1], " ", s[2], " ", s[3],
                                             " ", s[4], " ", s[5], " ", s[6], " ", s[7], " ", s[8], " ", s[9], " ",
                                             s[10], " ", s[11], " ", s[12]);
    m_perf_frames = 0;
  }
}

void UIStgage::UpdateLogicService() {
  if (m_logic_service == nullptr) return;
  m_logic_service->Update();
}

// A text that does not convert, or whose version does not suit its game
// mode, changes nothing.
void UIStgage::OnPlayRecord(std::string record) {
  if (record.empty()) return;
  variant* tree = nullptr;
  // The tree may have been built in part when the conversion fails, so it is deleted on this path
  // too; deleting null does nothing.
  if (convert_format_from_xml_text(tree, record) != 0) {
    delete tree;
    return;
  }
  int version = -1;
  g_ReadRecordVersion(tree, version);
  auto game = std::make_unique<GameInfo>();
  g_ReadGameInfo(tree, *game);
  // The text moves into the game info after the tree has been built from it, so record must not be
  // read below this line.
  game->m_record_file_name = std::move(record);
  game->m_record_version = version;
  delete tree;
  if (!g_CheckRecordVersion(version, *game)) return;
  if (m_i_uimain != nullptr) m_i_uimain->PlayRecord(game.get());
  OnSwitchStatus(0, CUS_Zk2_PlayRecord);
}

void UIStgage::ShowNewRoleError(int tip) { GameErrorTip(tip); }

void UIStgage::NewRoleBackDldMngRun(bool run) {
  g_Log<LogCat::SystemLog, LogLevel::info>("backstage_downloader correlation : ", "NewRoleBackDldMngRun");
  if (m_backstage_downloader == nullptr) return;
  if (run) {
    m_backstage_downloader->StartDownload();
  } else {
    m_backstage_downloader->StopDownload();
  }
}

void UIStgage::UpdateBackstageDownloads() {
  if (m_backstage_downloader == nullptr) return;
  m_backstage_downloader->Update(0);
  if (m_frame == nullptr) return;
  if (FrameCompanion* companion = m_frame->GetCompanion())
    companion->SetDownloadValue(
        static_cast<int>(m_backstage_downloader->GetDownloaderProgress(CBackstageDownloadManager::kProgressType)));
}

namespace {

// The frame names the scenes it waits for by their game mode ids; a name
// that is no mode id never becomes ready.
bool ModeOfScene(const std::string& scene, int* mode) {
  // The name has to be a number from its first to its last character: "12" gives 12, while "12a",
  // " 12" and an empty name are refused. For "12a" the 12 has been written to mode all the same,
  // so use it after a true answer alone.
  const auto [end, error] = std::from_chars(scene.data(), scene.data() + scene.size(), *mode);
  return error == std::errc() && end == scene.data() + scene.size() && !scene.empty();
}

}  // namespace

void UIStgage::UpdateBackstageReadyScenes() {
  // Polls until the pending scenes are ready. The names become a set of modes, the manager answers
  // with the ready ones, and the matching names are picked out again in the frame's order. With
  // "12" and "abc" pending and mode 12 ready, the list is just "12"; its size 1 differs from 2, so
  // m_backstage_ready stays false and the next update asks again. Once it is set, the frame is no
  // longer asked.
  if (m_backstage_ready || m_backstage_downloader == nullptr || m_frame == nullptr) return;
  std::vector<std::string> pending;
  m_frame->GetPendingScenes(pending);
  std::set<int> modes;
  for (const std::string& scene : pending)
    if (int mode = 0; ModeOfScene(scene, &mode)) modes.insert(mode);
  bool all_ready = false;
  std::set<int> ready_modes;
  m_backstage_downloader->CollectReadyModes(modes, &all_ready, &ready_modes);
  std::vector<std::string> ready;
  for (const std::string& scene : pending)
    if (int mode = 0; ModeOfScene(scene, &mode) && ready_modes.contains(mode)) ready.push_back(scene);
  if (all_ready && ready.size() == pending.size()) m_backstage_ready = true;
  m_frame->SetReadyScenes(all_ready, ready);
}

void UIStgage::OnNewRoleDone() {
  if (m_frame != nullptr) m_frame->OnRoleCreationDone();
}

namespace {

// Handed over once per process, on the first call that finds the frame's
// companion.
bool g_round_end_info_sent = false;

// A text of the companion's buffer, foreign memory: read within its field,
// whether or not the module ended it.
template <std::size_t N>
std::string FieldText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

bool IsAdventureStatus(int status) { return status == CUS_Zk2_Global_Community || status == CUS_Zk2_SIMPLE_GCOM; }

}  // namespace

void UIStgage::notifyGameOver(int leave_status, int ui_status) {
  g_Log<LogCat::SystemLog, LogLevel::emerg>("UIStgage::notifyGameOver leaveStatus: ", leave_status,
                                            " ui_status: ", ui_status);
  CRQosManger* qos = Qos();
  // Handed over before the report, so that the adapter, processor and system texts are in place
  // when Report is called. kMatch15 goes back to -1 after it, so the reset does not touch this
  // report.
  if (!g_round_end_info_sent) HandOverClientInfo(qos);
  if (qos != nullptr) {
    qos->Report(qos::kGameInfoReport, qos::kClientQosId);
    qos->SetIntValue(qos::kMatch15, -1);
  }
  ChooseReturn(leave_status, ui_status);
}

void UIStgage::HandOverClientInfo(CRQosManger* qos) {
  IHostSession* session = m_wndManager != nullptr ? m_wndManager->GetSessionObject() : nullptr;
  const std::int32_t host_value = session != nullptr ? session->GetSessionValue() : -1;
  void* face = nullptr;
  if (m_login_component == nullptr || m_login_component->QueryInterface(IPlayerAccount::kInterfaceId, &face) != 0 ||
      face == nullptr)
    return;
  auto* account = static_cast<IPlayerAccount*>(face);
  if (qos != nullptr) {
    qos->SetIntValue(qos::kClientCode1, account->GetClientValue());
    qos->SetIntValue(qos::kLevelOfDetail, host_value);
  }
  FrameCompanion* companion = m_frame != nullptr ? m_frame->GetCompanion() : nullptr;
  if (companion != nullptr) {
    FrameClientInfo buffer{};
    companion->GetClientInfo(buffer);
    RoundEndClientInfo info;
    // The fields cross over: first_text is text_b and goes out as the processor name, second_text
    // is text_a and goes out as the adapter name. Changing one of the two lines alone would mix
    // them up.
    info.first_text = FieldText(buffer.text_b);
    info.second_text = FieldText(buffer.text_a);
    info.number = static_cast<std::int32_t>(buffer.number);
    info.host_value = host_value;
    info.third_text = FieldText(buffer.text_c);
    if (qos != nullptr) {
      qos->SetValue(qos::kAdapterName, info.second_text);
      qos->SetValue(qos::kProcessorName, info.first_text);
      qos->SetValue(qos::kOperatingSystem, info.third_text);
    }
    if (IClientInfoSink* sink = account->GetInfoSink()) sink->SubmitClientInfo(info);
    // Set once a companion was found, with or without a sink. While there is no companion it stays
    // false, and the next round end tries the whole hand-over again.
    g_round_end_info_sent = true;
  }
  account->Release();
}

// The first row that applies decides.
void UIStgage::ChooseReturn(int leave, int ui_status) {
  // Tests rows from the special to the general: ended events, world boss, trial tower, a dissolved
  // room, the companion's mode, the status left and at last ui_status. The order is the rule: when
  // no event or mode applies and ui_status is 5, leaving CUS_Zk2_Arena returns to the arena, since
  // its row stands before the one for the hall, whereas leaving CUS_MyRoom leads to the hall. A
  // new case has to be placed with this in mind.
  I_WindowFrame* frame = m_frame;
  FrameCompanion* companion = frame != nullptr ? frame->GetCompanion() : nullptr;
  auto return_to = [&](int status) {
    if (m_i_uimain != nullptr) m_i_uimain->ReturnToStatus(status, ui_status);
  };
  // A missing frame answers false to every question, so the rows below use frame without a test
  // once one of their questions came out true.
  auto test = [frame](bool (I_WindowFrame::*question)()) { return frame != nullptr && (frame->*question)(); };
  struct Ended {
    bool (I_WindowFrame::*open)();
    bool (I_WindowFrame::*in)();
    const char* message;
  };
  static const Ended kEnded[] = {
      {&I_WindowFrame::IsCampusAdventureOpen, &I_WindowFrame::IsInCampusAdventure,
       "很遗憾校园大冒险活动已结束,请您选择其他岛屿出航冒险"},
      {&I_WindowFrame::IsChristmasAdventureOpen, &I_WindowFrame::IsInChristmasAdventure, "圣诞大冒险活动已结束"},
      {&I_WindowFrame::IsMoonRabbitOpen, &I_WindowFrame::IsInMoonRabbit, "月兔闹中秋活动已结束，感谢您的参与"},
      {&I_WindowFrame::IsStarAcademyOpen, &I_WindowFrame::IsInStarAcademy, "超星星学园活动已结束，感谢您的参与"},
      {&I_WindowFrame::IsAdventureCarnivalOpen, &I_WindowFrame::IsInAdventureCarnival,
       "冒险嘉年华活动已结束，感谢您的参与"},
  };
  for (const Ended& ended : kEnded) {
    // A row applies when the player is in an event that is no longer open. An event still open, or
    // one the player is not in, falls through to the next row.
    if (test(ended.open) || !test(ended.in)) continue;
    return_to(CUS_Zk2_Port);
    frame->SetAdventureReturn(1);
    frame->SetReturnArea(CUS_Zk2_Port);
    frame->ShowMessage(ended.message, 0, 1, 0);
    return;
  }
  if (test(&I_WindowFrame::IsInWorldBoss)) {
    return_to(CUS_Zk2_Port);
    frame->SetAdventureReturn(1);
    frame->SetReturnArea(CUS_Zk2_Port);
    if (!frame->IsWorldBossOpen()) frame->ShowMessage("世界BOSS活动已结束", 0, 1, 0);
    return;
  }
  if (test(&I_WindowFrame::IsInTrialTower) && test(&I_WindowFrame::IsTrialTowerEnded)) {
    return_to(CUS_Zk2_Port);
    frame->SetReturnArea(CUS_Zk2_Port);
    frame->ShowMessage("试炼之塔活动已结束", 0, 1, 0);
    return;
  }
  if (test(&I_WindowFrame::IsDanceMeetDissolved)) {
    g_Log<LogCat::SystemLog, LogLevel::info>(
        "[dance_meet] 房间已经解散，从局内返回不返回房间，直接返回大厅。 leaveStatus = ", leave,
        ", ui_status = ", ui_status);
    return_to(CUS_InHall);
    frame->SetReturnArea(CUS_InHall);
    return;
  }
  // A non-zero mode proves that the companion exists, and with it the frame, so neither is tested
  // again in these branches.
  const int mode = companion != nullptr ? companion->GetReturnMode() : 0;
  if (mode == 2 || mode == 3) {
    if (IsAdventureStatus(leave)) {
      // For the two adventure statuses mode 2 is passed on as 0 and mode 3 as 1, and this branch
      // leaves without calling FinishReturn itself.
      StartGlobalInteractReturn(mode == 2 ? 0 : 1, leave);
      return;
    }
    return_to(leave);
    if (mode == 2) {
      companion->Reopen(1, 0);
    } else {
      frame->OpenStatusPanel(CUS_InHall);
    }
    companion->FinishReturn(0);
    return;
  }
  if (mode == 4) {
    return_to(CUS_Zk2_Port);
    frame->SetPortReturn(1);
    companion->FinishReturn(0);
    return;
  }
  // These three answer ahead of ui_status: leaving CUS_InRoom with ui_status 3 goes to
  // CUS_Zk2_Palace, not back to the room.
  switch (leave) {
    case CUS_InHMPlace: return return_to(CUS_Zk2_Port);
    case CUS_InRoom: return return_to(CUS_Zk2_Palace);
    case CUS_InGame:
      return_to(CUS_Zk2_Global_Community);
      if (frame != nullptr) frame->ShowGlobalCommunity(1);
      return;
    default: break;
  }
  if (ui_status == kRoundEndBackToLeft) return return_to(leave);
  switch (leave) {
    case CUS_Zk2_Arena:
    case CUS_Zk2_Global_Arena:
    case CUS_Zk2_SongBook:
    case CUS_Zk2_Music_Boss:
    case CUS_Zk2_DressWithMap: return return_to(leave);
    default: break;
  }
  if (std::ranges::find(kRoundEndToHall, ui_status) != std::end(kRoundEndToHall)) return return_to(CUS_InHall);
  // Reached when ui_status decided nothing. A status that cannot be returned to leads to the
  // waiting room, and this test also comes before the row for CUS_MyRoom. What remains goes to the
  // hall, not to the status left.
  if (!CanReturnToStatus(static_cast<ClientUIStatus>(leave))) return return_to(CUS_Zk2_WaitingRoom);
  if (leave == CUS_MyRoom) return return_to(CUS_Zk2_New_WorldMap);
  return_to(CUS_InHall);
}

// Lets the next notifyGameOver hand the client information over again. The flag belongs to the
// process and not to a stage, so building a new stage does not clear it by itself.
void UIStgage::ForgetRoundEndInfo() { g_round_end_info_sent = false; }

}  // namespace KOV_CLIENT
