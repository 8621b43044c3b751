// The stage's cover windows while resources come or the game window has
// lost its focus, the download notices that drive them, and the stage's
// remaining operations the outside modules call: the quit question, the
// frame's visibility and host command, the engine's action and switch, the
// login type and the host loading screen, and the release of the login
// windows once the frame no longer needs them.
#include <cstring>

#include "client_flow/create_newrole/tui_wnd_create_newrole.h"
#include "client_flow/loading/tui_cover_windows.h"
#include "client_flow/loading/tui_create_role_loading.h"
#include "client_flow/loading/tui_web_full_loading.h"
#include "client_flow/loading/tui_web_quick_loading.h"
#include "client_flow/minigame/tui_minigame_login.h"
#include "client_flow/star_uistage.h"
#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "core/task/func_closure.h"
#include "core/task/task_sleep.h"
#include "host/host_ui.h"
#include "host/ui_settings.h"
#include "module_base/shared_settings.h"
#include "music/trans_center.h"
#include "platform/client_frame/tui_framework_imp/tui_control/host_settings.h"
#include "qos/qos_keys.h"
#include "qos/qos_manager.h"
#include "records/engine_interface_ptr.h"
#include "ui_components/ui_msgbox/tui_songbook_msgbox.h"
#include "uimain/frame_signals.h"
#include "uimain/ui_main.h"
#include "uimain/window_frame.h"

namespace KOV_CLIENT {
namespace {

// The host refreshes its loading screen in this mode for the stage's windows.
constexpr int kLoadingRefresh = 2;
// The host's kind of top window the big loading windows are.
constexpr int kBigLoadingTopKind = 2;
constexpr const char* kQuickDownloadLock = "ui_quick_download_resource";
constexpr const char* kQuitQuestion = "亲，一大波新手福利还在等你领取，确定要离开游戏吗?";
constexpr const char* kDownloadErrorBoxText = "由于您的网络原因，下载出现错误。请确认您的网络链接状态。";
constexpr const char* kDownloadFailedText = "网络不稳定，下载失败。请检查您的网络连接情况。";
// The style of the download error box in a running environment.
constexpr int kRunningEnvBoxStyle = 16;
// Scheduler passes the big loading window stays up after its download, so
// that the scene has drawn its first frames behind it.
constexpr int kHidePasses = 8;

// The download-resource manager's kinds of loading window.
constexpr int kQuickLoadingKind = 0;
constexpr int kBigLoadingKind = 1;

// 0 and 100 are the show and the end, which the big window does not take
// as a step.
bool IsBigLoadingPercent(int percent) { return percent >= 1 && percent <= 99; }

bool IsNativeShown(TUIWnd& window) {
  IUIWnd* native = window.GetNativeWnd();
  return native != nullptr && native->IsVisible();
}

// A failed download of these scenes is the caller's to report: no box, and
// the big loading window is left to it.
bool IsSelfReportingScene(const char* scene) {
  if (scene == nullptr) return false;
  for (const char* name : {"创建角色", "创建角色-皇宫", "世界地图"})
    if (std::strcmp(scene, name) == 0) return true;
  return false;
}

CRQosManger* Qos() {
  ITransCenter* hub = g_GetTransCenter();
  return hub != nullptr ? hub->EnsureQosManager() : nullptr;
}

}  // namespace

bool g_IsRunningEnvOne(SettingsReader* settings) {
  int running_env = 0;
  if (settings != nullptr) settings->ReadIntByKey(&running_env, "Game.RunningEnv");
  return running_env == 1;
}

void UIStgage::DeleteLoadingWindows() {
  delete m_lost_focus_wnd;
  m_lost_focus_wnd = nullptr;
  delete m_web_quick_loading;
  m_web_quick_loading = nullptr;
  delete m_web_full_loading;
  m_web_full_loading = nullptr;
  delete m_create_role_loading;
  m_create_role_loading = nullptr;
}

bool UIStgage::IsQuickLoadingShown() { return m_web_quick_loading != nullptr && IsNativeShown(*m_web_quick_loading); }

void UIStgage::UpdateWebFullLoading(std::uint32_t frame_ms) {
  if (TUIweb_full_loading* full = GetWebFullLoadingWnd()) full->Update(static_cast<int>(frame_ms));
}

void UIStgage::UpdateCreateRoleLoading(std::uint32_t frame_ms) {
  TUIcreate_role_loading* window = GetCreateRoleLoadingWnd();
  if (window != nullptr && IsNativeShown(*window)) window->Update(static_cast<int>(frame_ms));
}

bool UIStgage::IsHostLoadingForLogin() {
  return m_wndManager != nullptr && m_wndManager->IsHostLoading() && m_login_type == 1;
}

TUILostFocusWnd* UIStgage::GetLostFocusWnd() {
  if (m_lost_focus_wnd != nullptr) return m_lost_focus_wnd;
  IEngineObject* engine = Engine();
  if (!g_IsRunningEnvOne(engine != nullptr ? engine->GetSettingsReader() : nullptr)) return nullptr;
  m_lost_focus_wnd = new TUILostFocusWnd;
  m_lost_focus_wnd->CreateTopLevel(m_wndManager);
  m_lost_focus_wnd->SetID("lost_focus_wnd");
  m_lost_focus_wnd->SetLayer(TUIWnd::kLostFocusLayer);
  m_lost_focus_wnd->ShowWindow(false);
  return m_lost_focus_wnd;
}

// Each false holds the window back once more, each true lets one hold go; it
// is only used again once no hold is left.
void UIStgage::enableLostFocusWnd(bool enable) {
  TUILostFocusWnd* window = GetLostFocusWnd();
  if (window == nullptr) return;
  m_lost_focus_enable += enable ? -1 : 1;
  g_Log<LogCat::SystemLog, LogLevel::info>("[enableLostFocusWnd] cur enableLostFocusWnd = ", m_lost_focus_enable);
  if (m_lost_focus_enable > 0) {
    m_last_focus = true;
    window->ShowWindow(false);
    return;
  }
  if (m_lost_focus_enable < 0) return;
  IEngineObject* engine = Engine();
  IHostMainWindow* main_window = engine != nullptr ? engine->GetMainWindow() : nullptr;
  if (main_window == nullptr) return;
  m_last_focus = main_window->HasFocus();
  window->ShowWindow(!m_last_focus);
}

void UIStgage::UpdateFocusWatch() {
  TUILostFocusWnd* window = GetLostFocusWnd();
  if (window == nullptr) return;
  IEngineObject* engine = Engine();
  IHostMainWindow* main_window = engine != nullptr ? engine->GetMainWindow() : nullptr;
  if (main_window == nullptr) return;
  const bool focus = main_window->HasFocus();
  if (focus == m_last_focus) return;
  m_last_focus = focus;
  if (m_lost_focus_enable == 0) window->ShowWindow(!focus);
  if (CRQosManger* qos = Qos()) qos->SetIntValue(qos::kFocus, focus ? 1 : 0);
}

void UIStgage::AskQuit() {
  // As when the last pop-up goes: the question must be answerable.
  if (IInputControl* input = m_wndManager != nullptr ? m_wndManager->GetInputControl() : nullptr) {
    input->RestoreInput(1);
    input->RestoreCursor(1);
  }
  if (m_frame != nullptr) {
    m_frame->OnQuitRequest();
    return;
  }
  if (m_msgbox_init == nullptr) return;
  m_msgbox_init->SetMessage(kQuitQuestion, 1, false);
  m_msgbox_init->SetLayer(TUIWnd::kMessageBoxLayer);
  m_msgbox_init->ShowAnimated(true);
  if (UILock* locks = Locks()) locks->SetCursorForLock(true);
}

void UIStgage::ForwardEngineCall() {
  if (IEngineObject* engine = Engine()) engine->TriggerEngineAction();
}

void UIStgage::RestoreFrame(bool flag) {
  if (!flag && m_frame != nullptr) m_frame->SetFrameVisible(true);
}

void UIStgage::ShowFrame() {
  if (m_frame != nullptr) m_frame->SetFrameVisible(true);
}

void UIStgage::ForwardHostCommand() {
  if (m_frame != nullptr) m_frame->OnHostCommand();
}

void UIStgage::SetEngineSwitch(bool flag) {
  if (flag == m_engine_switch) return;
  m_engine_switch = flag;
  if (m_wndManager == nullptr) return;
  EngineInterfacePtr<IEngineSwitch> engine_switch;
  engine_switch.Query(m_wndManager->GetEngineRoot());
  if (!engine_switch) return;
  if (IEngineSwitchTarget* target = engine_switch->GetSwitchTarget()) target->SetSwitchFlag(flag);
}

void UIStgage::ChangeLoginType(int type) {
  m_login_type = type;
  g_Log<LogCat::SystemLog, LogLevel::info>("[TUILoadingWnd] login_type = ", type);
}

void UIStgage::SetHostLoadingPercent(int percent) {
  if (m_wndManager != nullptr && m_wndManager->IsHostLoading() && m_login_type != 1)
    m_wndManager->SetLoadingProgress(percent, nullptr, 0);
}

TUIweb_quick_loading* UIStgage::GetWebQuickLoadingWnd() {
  if (m_web_quick_loading == nullptr && m_wndManager != nullptr) {
    m_web_quick_loading = new TUIweb_quick_loading;
    m_web_quick_loading->CreateTopLevel(m_wndManager);
    m_web_quick_loading->SetID("web_quick_loading_wnd");
  }
  return m_web_quick_loading;
}

template <class Window>
Window* UIStgage::MakeBigLoadingWnd() {
  auto* window = new Window;
  window->CreateTopLevel(m_wndManager);
  window->SetID("web_full_loading_wnd");
  window->SetZLevel(0);
  window->ShowWindow(false);
  window->SetLayer(TUIWnd::kLoadingLayer);
  m_wndManager->RegisterTopWindow(kBigLoadingTopKind, window->GetNativeWnd());
  return window;
}

TUIweb_full_loading* UIStgage::GetWebFullLoadingWnd() {
  if (m_web_full_loading == nullptr && m_wndManager != nullptr)
    m_web_full_loading = MakeBigLoadingWnd<TUIweb_full_loading>();
  return m_web_full_loading;
}

TUIcreate_role_loading* UIStgage::GetCreateRoleLoadingWnd() {
  if (m_create_role_loading == nullptr && m_wndManager != nullptr)
    m_create_role_loading = MakeBigLoadingWnd<TUIcreate_role_loading>();
  return m_create_role_loading;
}

// The role-creation client's big loading window is its own; every other
// client's is the full web loading window.
TUIWnd* UIStgage::ShowBigLoadingWnd(bool show, int percent) {
  if (g_IsCreateRoleState()) {
    TUIcreate_role_loading* window = GetCreateRoleLoadingWnd();
    if (window == nullptr) return nullptr;
    if (show) window->ShowWindow(true);
    window->SetProgress(percent);
    return window;
  }
  TUIweb_full_loading* window = GetWebFullLoadingWnd();
  if (window == nullptr) return nullptr;
  if (show) window->ShowWindow(true);
  window->SetProgress(percent);
  return window;
}

void UIStgage::ShowBigLoading() {
  if (m_wndManager == nullptr || m_wndManager->IsHostLoading()) return;
  if (ShowBigLoadingWnd(true, 0) != nullptr) m_wndManager->RefreshLoading(kLoadingRefresh);
}

void UIStgage::SetBigLoadingPercent(int percent) {
  if (m_wndManager == nullptr || !IsBigLoadingPercent(percent)) return;
  if (ShowBigLoadingWnd(false, percent) != nullptr) m_wndManager->RefreshLoading(kLoadingRefresh);
}

// While the host shows its own loading screen the download is its to show.
void UIStgage::OnDownloadLoadingShow(int kind, const char*) {
  if (m_wndManager != nullptr && m_wndManager->IsHostLoading()) return;
  if (kind == kQuickLoadingKind) {
    if (TUIweb_quick_loading* quick = GetWebQuickLoadingWnd()) {
      if (UILock* locks = Locks()) locks->Lock(kQuickDownloadLock, 0);
      quick->Show(true);
    }
  } else if (kind == kBigLoadingKind && m_wndManager != nullptr) {
    if (ShowBigLoadingWnd(true, 0) != nullptr) {
      if (IInputControl* input = m_wndManager->GetInputControl()) input->SetLoadingInput(1);
      m_wndManager->RefreshLoading(kLoadingRefresh);
    }
  }
  m_download_loading_shown = true;
}

void UIStgage::OnDownloadProgress(int percent, int kind) {
  if (!m_download_loading_shown) {
    if (IsHostLoadingForLogin()) m_wndManager->SetLoadingProgress(percent, nullptr, 0);
    return;
  }
  if (kind == kQuickLoadingKind) {
    TUIweb_quick_loading* quick = GetWebQuickLoadingWnd();
    if (quick != nullptr && IsNativeShown(*quick)) quick->SetProgress(percent);
  } else if (kind == kBigLoadingKind && m_wndManager != nullptr && IsBigLoadingPercent(percent)) {
    TUIWnd* big = ShowBigLoadingWnd(false, percent);
    if (big != nullptr && IsNativeShown(*big)) m_wndManager->RefreshLoading(kLoadingRefresh);
  }
}

// The manager's byte counts are 32-bit, and the window keeps them so.
void UIStgage::OnCreateRoleLoadingInfo(int downloaded, int total) {
  if (!g_IsCreateRoleState() || m_wndManager == nullptr) return;
  if (TUIcreate_role_loading* window = GetCreateRoleLoadingWnd()) window->OnDownloadProgress(downloaded, total);
}

// Also in the role-creation client: only the full web window is hidden.
void UIStgage::HideBigLoading() {
  if (m_web_full_loading != nullptr) m_web_full_loading->ShowWindow(false);
}

void UIStgage::OnSceneDownloadDone(const char* scene, int result, int type) {
  if (scene != nullptr)
    g_Log<LogCat::SystemLog, LogLevel::info>("a_donwload done scene[", scene, "] result[", result, "] type[", type,
                                             "]");
  if (result == a_resource::kEndDone && IsHostLoadingForLogin()) {
    m_wndManager->SetLoadingProgress(100, nullptr, 0);
    return;
  }
  if (type == kQuickLoadingKind && m_web_quick_loading != nullptr) {
    if (UILock* locks = Locks()) locks->Unlock(kQuickDownloadLock);
    m_web_quick_loading->Show(false);
  }
  const bool self_reporting = IsSelfReportingScene(scene);
  const bool failed = result == a_resource::kEndFailed;
  if (type == kBigLoadingKind && !(failed && self_reporting)) {
    log_pieces("", LogCat::SystemLog, LogLevel::notice, 0, 0, "start task :", __FILE__, ": ", __LINE__);
    if (IRumoRegistry* registry = g_GetRumoRegistry())
      registry->GetTaskScheduler()->StartTask(
          new CFuncClosure<void (UIStgage::*)(TaskToken&, bool), 0>(this, &UIStgage::HideBigLoadingTask, false));
  }
  if (failed && m_frame != nullptr && !self_reporting) {
    g_Log<LogCat::SystemLog, LogLevel::info>("a_donwload failed scene[", scene != nullptr ? scene : "", "]");
    if (UILock* locks = Locks()) locks->ClearAll();
    if (m_frame->WantsDownloadErrorBox(0)) {
      IEngineObject* engine = Engine();
      const bool running_env = g_IsRunningEnvOne(engine != nullptr ? engine->GetSettingsReader() : nullptr);
      TUIsongbook_msgbox* box = GetDiskMsgBox();
      box->SetMessage(kDownloadErrorBoxText, running_env ? kRunningEnvBoxStyle : 0, true);
      box->ShowAnimated(true);
      m_frame->OnDownloadErrorShown(1, 0, 17);
    } else {
      m_frame->ShowMessage(kDownloadFailedText, 0, 1, 0);
      if (scene != nullptr && std::strcmp(scene, "fashion_week_player_list") == 0)
        if (TUIWnd* frame_window = FrameWindow())
          frame_window->Emit(frame_signal::kDownloadErrorNotice, "fashion_week_download_error", std::uint32_t{0});
    }
  }
  m_download_loading_shown = false;
}

void UIStgage::HideBigLoadingTask(TaskToken& token, bool flag) {
  for (int pass = 0; pass < kHidePasses; ++pass) g_TaskSleep(token, 0);
  if (flag || m_web_full_loading == nullptr) return;
  g_Log<LogCat::SystemLog, LogLevel::info>("隐藏大loading界面");
  if (m_i_uimain != nullptr) m_i_uimain->OnBigLoadingHidden();
  HideBigLoading();
}

// A window a task still runs on goes when that task ends; the states leave
// the machine first, so that no switch reaches a released window.
void UIStgage::ReleaseLoginWindows(bool flag) {
  if (m_frame != nullptr) m_frame->UnregisterWindow("TUIwnd_create_newrole");
  if (m_login_wnd == nullptr || !(m_login_wnd->HasRole() || flag)) return;
  if (m_create_role_wnd != nullptr) m_create_role_wnd->DisconnectAll();
  m_login_wnd->DisconnectAll();
  UnregisterState(CUS_MINI_Login);
  UnregisterState(CUS_Zk2_NewRole);
  TUIwnd_create_newrole* create_role = m_create_role_wnd;
  TUIminigame_login* login = m_login_wnd;
  m_create_role_wnd = nullptr;
  m_login_wnd = nullptr;
  login->SetCreateRoleWnd(nullptr);
  if (create_role != nullptr) create_role->ReleaseWhenIdle();
  login->ReleaseWhenIdle();
}

}  // namespace KOV_CLIENT
