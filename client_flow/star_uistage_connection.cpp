// The stage's part of the network life cycle: every way the connection
// ends (the login connection, the queue, the router, an oversized packet),
// the boxes that tell the user and what acknowledging them does, the user's
// own quitting, two host notifications and the download-resource manager's
// QoS notices and UI lock.
#include <string>

#include "client_flow/common/app_access.h"
#include "client_flow/loading/tui_cover_windows.h"
#include "client_flow/minigame/tui_minigame_login.h"
#include "client_flow/star_uistage.h"
#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "core/signal/slot.h"
#include "core/text/time_text.h"
#include "corekit/pipe_router.h"
#include "host/host_ui.h"
#include "module_base/component_client.h"
#include "module_base/component_user.h"
#include "module_base/interface_ptr.h"
#include "module_base/player_account.h"
#include "music/trans_center.h"
#include "os/launch.h"
#include "os/process_end.h"
#include "os/tick.h"
#include "os/volume.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"
#include "qos/qos_keys.h"
#include "qos/qos_manager.h"
#include "ui_components/ui_msgbox/tui_connection_close_msgbox.h"
#include "uimain/frame_signals.h"
#include "uimain/window_frame.h"

namespace KOV_CLIENT {
namespace {

constexpr int kErrorBoxMessage = 1125;
constexpr int kQuitMessage = 1126;
// The process exit code of both deliberate ends, in TryQuitGame and in ConnectionClosed while
// quitting. It is separate from the exit code recorded in the QoS data.
constexpr std::uint32_t kExitCode = 3;
constexpr std::uint32_t kCloseWaitMs = 1000;
constexpr std::uint32_t kLeaveWaitMs = 1000;
constexpr int kLoginComponentType = 52;
// The further components whose links end with the login connection.
constexpr int kClosedWithLogin[] = {53, 153};
// The queue's end that needs nothing done.
constexpr std::uint32_t kQuietQueueEnd = 3000;
constexpr const char* kBusyText = "服务器繁忙，请稍后连接";
constexpr const char* kSignatureText = "您的签名已经过期，请重新登录";
constexpr const char* kDownloadLock = "ui_download_resource_manager";

// Null when there is no trans center, so callers test the result and go on without QoS data.
CRQosManger* Qos() {
  ITransCenter* hub = g_GetTransCenter();
  return hub != nullptr ? hub->EnsureQosManager() : nullptr;
}

const char* LocalTimeText() { return g_TimeToString(os::Time64()); }

// The player information's notice: the server's own word on the close.
std::string NoticeText(IComponentClient* login) {
  // A missing account and a null notice both become the empty string, which leaves callers a
  // single test with empty().
  InterfacePtr<IPlayerAccount> account(login);
  const char* notice = account ? account->GetNoticeText() : nullptr;
  return notice != nullptr ? notice : "";
}

// What a person must know of a queue link that ended: the client cannot go
// on as it is. Null for an end that needs no word.
const char* QueueEndVerdict(std::uint32_t reason) {
  // The words go to the log and not to a box; a null result means that OnQueueClosed writes no
  // such line.
  switch (reason) {
    case link_end::kRefused:
      return "refused: the account did not prove itself (the server does not know it, or Account.Secret is not its "
             "secret)";
    case link_end::kRegisterTimeout:
      return "could not connect: the server did not answer the login in time (is kvzk2_server running, with the "
             "router key of this client?)";
    case link_end::kConnectionTimeout: return "the connection was lost: the server did not answer in time";
    case logout_reason::kRelogin: return "replaced by another login of the account: the server logged this one out";
    default: return nullptr;
  }
}

// These reasons alone make OnQueueClosed show the busy box.
bool IsBusyQueueEnd(std::uint32_t reason) { return reason == 3 || reason == 4 || reason == 5; }

}  // namespace

// Returns string literals, so the pointer stays valid and needs no freeing. An empty text is a
// signal of its own: ConnectionClosed then shows no box. Unlisted reasons get the general text.
const char* ConnectionCloseFixedText(std::uint32_t reason) {
  switch (reason) {
    case close_reason::kRenamed: return "改名成功，请重新登录游戏。";
    case close_reason::kServerWord: return "服务器通知您下线，请重新登录游戏。";
    case close_reason::kLoggedInElsewhere:
      return "您的账号在另一地点登录，您被迫下线。如果不是您本人操作，请您尽快修改密码。";
    case close_reason::kKicked: return "您已被管理员请离游戏，请重新登录。";
    case close_reason::kAccountFrozen: return "您的账号已被冻结，如有疑问，请联系客服。";
    case close_reason::kAccountLocked: return "您的账号存在异常，已被暂时锁定，请点击下方链接联系客服。";
    case close_reason::kServerMaintenance: return "服务器正在维护，请稍后再登录游戏。";
    case close_reason::kLeftGlobalCommunity: return "您已离开跨服社区，请重新登录游戏。";
    case close_reason::kNoBox: return "";
    default: return "您已经与服务器断开连接!";
  }
}

// Handles the end of the login connection in a fixed order: close the dependent links, sort out
// closes that need no word, record the failure, choose the text, then tell the frame, the box, the
// locks and the router. During a user's quit it ends the process instead.
void UIStgage::ConnectionClosed(std::uint32_t reason) {
  g_Log<LogCat::SystemLog, LogLevel::info>("ConnectionClosed: ", reason, "，m_conn_stat： ", m_conn_stat);
  // Runs ahead of every early return, so the dependent components and the global player are let go
  // even for a quiet close.
  for (int type : kClosedWithLogin)
    if (IComponentClient* component = AppComponent(type)) component->Unregister(true);
  m_global_player.UnRegister();
  if (reason == close_reason::kQuiet) return;
  // A server change unregisters from the login server it leaves, whose
  // answer ends the link with the client's logout: no connection was lost,
  // as with a server's own switch-of-server logout (kQuiet).
  if (m_conn_stat == 1 && reason == static_cast<std::uint32_t>(logout_reason::kClientLogout)) return;
  // The host's own wait: its message loop sees the close before the box.
  os::Sleep(kCloseWaitMs);
  // Set by TryQuitGame, whose own unregistering can lead here; a box about a lost connection would
  // be out of place then.
  if (m_quitting) {
    os::EndProcess(kExitCode);
    return;
  }
  if (CRQosManger* qos = Qos()) qos->SetIntValue(qos::kExitCode, static_cast<std::int32_t>(reason));
  ReportConnectFailure(2, static_cast<int>(reason));

  std::string text = ConnectionCloseFixedText(reason);
  // Handed to the box as the last argument of SetMessage; only a rename clears it.
  bool alert = true;
  // Becomes true only for a reason without a case of its own and without a notice from the server.
  bool lost = false;
  switch (reason) {
    case close_reason::kRenamed:
      // After a rename the full-screen cover is shown as well, and the frame is not told that a
      // loss was shown.
      GetTopmostWnd()->ShowAnimated(true);
      alert = false;
      break;
    case close_reason::kKicked:
    case close_reason::kAccountFrozen:
    case close_reason::kServerMaintenance:
    case close_reason::kLeftGlobalCommunity:
    case close_reason::kNoBox: break;
    // The text for a locked account points to a link below it, so that control must be made
    // visible.
    case close_reason::kAccountLocked: GetConnCloseMsgBox()->ShowControl(true); break;
    case close_reason::kServerWord:
      // The server's notice replaces the fixed text if there is one; the fixed sentence remains as
      // the fallback.
      if (std::string notice = NoticeText(m_login_component); !notice.empty()) text = std::move(notice);
      break;
    default:
      // A connection loss: the server's word when it gave one.
      if (std::string notice = NoticeText(m_login_component); !notice.empty()) {
        text = std::move(notice);
      } else {
        lost = true;
      }
      break;
  }
  if (m_frame != nullptr) {
    if (lost) m_frame->OnConnectionLost();
    if (reason != close_reason::kRenamed) m_frame->OnConnectionLostShown(1);
  }
  // An empty text, as for kNoBox, skips only the box; the steps after it still run.
  if (!text.empty()) {
    if (TUIWnd* frame_window = FrameWindow()) frame_window->Emit(frame_signal::kConnectionBoxShown, std::uint8_t{0});
    TUIMiniGame_ConnectionCloseMessageBox* box = GetConnCloseMsgBox();
    box->SetMessage(text.c_str(), 0, alert);
    box->ShowAnimated(true);
  }
  if (UILock* locks = Locks()) {
    // Whatever held a lock may have been cut off by the close and never release it, so all go at
    // once. The cursor's lock state is set afterwards.
    locks->ClearAll();
    locks->SetCursorForLock(true);
  }
  if (m_login_wnd != nullptr) m_login_wnd->ShowWindow(false);
  if (IPipeRouter* router = AppPipeRouter()) router->NotifyConnectionLost();
  if (m_frame != nullptr) m_frame->AfterConnectionLost();
}

void UIStgage::ConnectionClosedNotify(std::uint32_t a, std::uint32_t) {
  g_Log<LogCat::SystemLog, LogLevel::info>("ConnectionClosedNotify type=", a, " ",
                                           m_conn_closed_notify_flag ? "true" : "false", " ",
                                           m_download_failed_flag ? "true" : "false");
  CRQosManger* qos = Qos();
  IEngineObject* engine = Engine();
  auto leave_report = [&] {
    if (qos != nullptr) {
      qos->SetValue(qos::kLeaveTime, LocalTimeText());
      qos->Report(qos::kLeaveGameReport, qos::kClientQosId);
    }
    if (engine != nullptr) engine->NotifyLeave();
  };
  leave_report();
  if (m_conn_closed_notify_flag) {
    // The box showed tips: each tip's follow-up runs, however many came.
    m_conn_closed_notify_flag = false;
    if (m_exit_after_notify) {
      m_exit_after_notify = false;
      TryQuitGame();
    }
    if (m_download_failed_flag) {
      m_download_failed_flag = false;
      RetryAfterDownloadFailure();
    }
  } else {
    leave_report();
    if (engine != nullptr) engine->PostMessage(kErrorBoxMessage, 0, 0);
  }
  LeaveGameRqos();
  if (engine != nullptr) engine->NotifyLeave();
}

// Covers a link that ends while still in the queue. Apart from the quiet end, each reason is
// recorded, passed to the router and reported; a busy end also shows a box.
void UIStgage::OnQueueClosed(std::uint32_t reason) {
  if (reason == kQuietQueueEnd) return;
  if (CRQosManger* qos = Qos()) {
    qos->SetIntValue(qos::kExitCode, static_cast<std::int32_t>(reason));
    qos->SetIntValue(qos::kLoginStep, 2);
  }
  g_Log<LogCat::SystemLog, LogLevel::info>("OnQueueClosed: ", reason);
  // Also where the headless host reads its run's failures.
  if (const char* verdict = QueueEndVerdict(reason))
    g_Log<LogCat::ClientLog, LogLevel::error>("QUEUE, user ", g_GetSharedIntSetting("UserID"), ": ", verdict);
  if (IsBusyQueueEnd(reason)) {
    if (IEngineObject* engine = Engine()) engine->PostMessage(kErrorBoxMessage, 0, 0);
    ShowQueueMessage(kBusyText);
    if (UILock* locks = Locks()) locks->SetCursorForLock(true);
  }
  if (IPipeRouter* router = AppPipeRouter()) router->NotifyConnectionLost();
  // The first argument sets the two places apart: 1 for the queue, 2 for ConnectionClosed.
  ReportConnectFailure(1, static_cast<int>(reason));
}

void UIStgage::OnRouterError(std::uint32_t error) {
  g_Log<LogCat::SystemLog, LogLevel::info>("OnRouterError:", error);
  if (CRQosManger* qos = Qos()) qos->SetIntValue(qos::kExitCode, static_cast<std::int32_t>(error));
  // Doubles as a marker: it stays null for errors that get no box, and those return before the
  // cursor is touched.
  const char* text = nullptr;
  if (error == router_error::kServerBusy || error == router_error::kServerFull) {
    text = kBusyText;
    ShowQueueMessage(text);
  } else if (error == router_error::kProofRefused) {
    // A refused proof uses the router's box, whose closing reports the leave and notifies the
    // engine.
    text = kSignatureText;
    ShowRouterMessage(text);
  }
  if (text == nullptr) return;
  if (UILock* locks = Locks()) locks->SetCursorForLock(true);
}

void UIStgage::OnPacketTooLarge(const char* text) {
  // The null test must come first, since building a std::string from null is undefined. The search
  // accepts the phrase anywhere in the text, so other words around it do no harm.
  if (text == nullptr || std::string(text).find(kPacketTooLargeText) == std::string::npos) return;
  if (CRQosManger* qos = Qos()) qos->Report(qos::kReadPackTooLargeReport, qos::kClientQosId);
}

// One flag for both boxes: while either is up, a request for either is
// dropped.
void UIStgage::ShowQueueMessage(const char* text) { ShowBusyOrRouterBox(GetQueueMsgBox(), text); }
void UIStgage::ShowRouterMessage(const char* text) { ShowBusyOrRouterBox(GetRouterMsgBox(), text); }

void UIStgage::ShowBusyOrRouterBox(TUIsongbook_msgbox* box, const char* text) {
  if (box == nullptr || m_msgbox_a_shown) return;
  box->SetMessage(text, 0, false);
  // Set at each showing, because the queue and router boxes are created without a layer.
  box->SetLayer(TUIWnd::kMessageBoxLayer);
  box->ShowAnimated(true);
  m_msgbox_a_shown = true;
}

// Creates a box on first request and stores it through the reference in the stage's own member.
// The close handler is connected only at creation; connecting on each request would run it several
// times for one click.
TUIsongbook_msgbox* UIStgage::MakeBox(TUIsongbook_msgbox*& box,
                                      void (UIStgage::*on_close)(std::uint32_t, std::uint32_t), bool layered) {
  if (box != nullptr) return box;
  box = new TUIsongbook_msgbox;
  box->CreateTopLevel(m_wndManager);
  if (layered) box->SetLayer(TUIWnd::kMessageBoxLayer);
  CSlot<wnd_signal::kDialogClosed, UIStgage>::Connect(*box, this, on_close);
  return box;
}

TUIsongbook_msgbox* UIStgage::GetQueueMsgBox() { return MakeBox(m_msgbox_a, &UIStgage::OnMsgBoxAClosed, false); }
TUIsongbook_msgbox* UIStgage::GetRouterMsgBox() { return MakeBox(m_msgbox_b, &UIStgage::OnRouterMsgBoxClosed, false); }
TUIsongbook_msgbox* UIStgage::GetDiskMsgBox() {
  // This box is not shown through ShowBusyOrRouterBox, so it must get its layer when it is made.
  return MakeBox(m_msgbox_c, &UIStgage::OnMsgBoxClosedClearDiskFull, true);
}

TUITopmostFullWindow* UIStgage::GetTopmostWnd() {
  if (m_topmost_wnd != nullptr) return m_topmost_wnd;
  m_topmost_wnd = new TUITopmostFullWindow;
  m_topmost_wnd->CreateTopLevel(m_wndManager);
  // Creation alone must not cover the screen; ConnectionClosed shows the window when it is wanted.
  m_topmost_wnd->ShowAnimated(false);
  m_topmost_wnd->SetResourceID("Sys_Black3");
  return m_topmost_wnd;
}

void UIStgage::OnRouterMsgBoxClosed(std::uint32_t, std::uint32_t) {
  // The flag is shared with the queue box, so clearing it lets the next message of either kind
  // appear.
  m_msgbox_a_shown = false;
  LeaveGameRqos();
  if (IEngineObject* engine = Engine()) engine->NotifyLeave();
}

// Blocks the calling thread for kLeaveWaitMs after the report, even if there was no QoS manager to
// send it.
void UIStgage::LeaveGameRqos() {
  g_Log<LogCat::SystemLog, LogLevel::info>("LeaveGameRqos ");
  if (CRQosManger* qos = Qos()) {
    qos->SetValue(qos::kLeaveTime, LocalTimeText());
    qos->Report(qos::kLeaveGameReport, qos::kClientQosId);
  }
  // The reporter's moment to send before the host acts on the leave.
  os::Sleep(kLeaveWaitMs);
}

// Ends the game at the user's wish, but does nothing without a login component. The QoS data
// record exit code 0 for this wanted end, although the process itself ends with kExitCode.
void UIStgage::TryQuitGame() {
  IComponentClient* login = AppComponent(kLoginComponentType);
  if (login == nullptr) return;
  g_Log<LogCat::SystemLog, LogLevel::info>("TryQuitGame");
  if (CRQosManger* qos = Qos()) {
    qos->SetIntValue(qos::kExitCode, 0);
    qos->SetValue(qos::kLeaveTime, LocalTimeText());
    qos->Report(qos::kLeaveGameReport, qos::kClientQosId);
  }
  // Must be set before the unregistering below, so that a close arriving from it finds the flag
  // and shows no box.
  m_quitting = true;
  if (IEngineObject* engine = Engine()) engine->PostMessage(kQuitMessage, 0, 0);
  login->Unregister(true);
  os::EndProcess(kExitCode);
}

void UIStgage::OnQuitBoxClosed(std::uint32_t, std::uint32_t button) {
  // Button 1 confirms the quit; any other button just closes the box and frees the cursor.
  if (button == 1) TryQuitGame();
  if (UILock* locks = Locks()) locks->SetCursorForLock(false);
}

// The installation's volume is the mount point that holds the executable:
// a Windows drive's first three characters name nothing here.
void UIStgage::ShowDiskFullMessage() {
  // Further requests are dropped while the flag is set, so repeated disk errors do not reopen the
  // box.
  if (m_disk_full_shown) return;
  m_disk_full_shown = true;
  // For an executable at /opt/game/client with a file system mounted at /opt, the text names /opt.
  const std::string volume = os::MountPointOf(os::OwnExecutablePath());
  const std::string text = "磁盘空间不足，无法正常运行游戏。\n请前往游戏安装路径：" + volume +
                           "盘，删除其中的无用文件以释放空间，然后重新尝试。";
  TUIsongbook_msgbox* box = GetDiskMsgBox();
  box->ShowAnimated(true);
  box->SetMessage(text.c_str(), 0, false);
}

void UIStgage::NotifyFrameWindow() {
  if (m_frame != nullptr) m_frame->NotifyHost();
}

void UIStgage::OnDownloadQosInt(std::uint32_t key, std::uint32_t value) {
  // The signal carries unsigned numbers and the manager takes signed ones, so 4294967295 is stored
  // as -1.
  if (CRQosManger* qos = Qos()) qos->SetIntValue(static_cast<int>(key), static_cast<std::int32_t>(value));
}

void UIStgage::OnDownloadQosText(std::uint32_t key, std::string text) {
  if (CRQosManger* qos = Qos()) qos->SetValue(static_cast<int>(key), text);
}

void UIStgage::OnDownloadQosReport(std::uint32_t type) {
  if (CRQosManger* qos = Qos()) qos->Report(static_cast<int>(type), qos::kClientQosId);
}

void UIStgage::OnDownloadUILock(bool on) {
  UILock* locks = Locks();
  if (locks == nullptr) return;
  if (on) {
    // Lock and unlock share one fixed key, so releasing it leaves locks held under other keys
    // alone.
    locks->Lock(kDownloadLock, 0);
  } else {
    locks->Unlock(kDownloadLock);
  }
}

}  // namespace KOV_CLIENT
