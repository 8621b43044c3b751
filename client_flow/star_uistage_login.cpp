// The stage's part of the login: the queue start-up, the login task's
// start and retry, the connection-failure report, the frame's preparation
// for the role, and the choice of a role just created.
#include "client_flow/minigame/tui_login_initres.h"
#include "client_flow/minigame/tui_minigame_login.h"
#include "client_flow/star_uistage.h"
#include "core/assert.h"
#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "core/signal/slot.h"
#include "core/task/func_closure.h"
#include "core/task/task_sleep.h"
#include "core/text/time_text.h"
#include "core/time/server_time.h"
#include "host/host_ui.h"
#include "module_base/channel_player.h"
#include "module_base/char_player.h"
#include "module_base/component_client.h"
#include "module_base/interface_ptr.h"
#include "module_base/peerage_player.h"
#include "module_base/queue_interface.h"
#include "music/trans_center.h"
#include "os/tick.h"
#include "qos/qos_keys.h"
#include "qos/qos_manager.h"
#include "uimain/window_frame.h"

namespace KOV_CLIENT {
namespace {

// Pause between a retry answer and the next request, so that a queue which keeps answering retry
// is not asked again in a tight loop.
constexpr std::uint32_t kRequeueDelayMs = 1000;
constexpr const char* kWorldMapLock = "ui_key_init_world_map";
// ReportConnectFailure reports the failure only for the stages before it.
constexpr int kFirstUnreportedStage = 4;

// Null while there is no hub, so callers test the result before they use it.
CRQosManger* Qos() {
  ITransCenter* hub = g_GetTransCenter();
  return hub != nullptr ? hub->EnsureQosManager() : nullptr;
}

// Reads the registry's last remote error and clears it in one go. The error would otherwise stay
// until the next check and be taken for the failure of a later call that went well. Without a
// registry the answer is false.
bool TakeRemoteError() {
  IRumoRegistry* registry = g_GetRumoRegistry();
  if (registry == nullptr || registry->GetLastRemoteCallError() == 0) return false;
  registry->ResetLastRemoteCallError();
  return true;
}

// Takes over the closure: callers pass a fresh one and keep no pointer to it. With no registry
// there is no scheduler to hand it to, so it is deleted here and its task does not run.
void StartStageTask(IFuncClosure* closure) {
  if (IRumoRegistry* registry = g_GetRumoRegistry()) {
    registry->GetTaskScheduler()->StartTask(closure);
  } else {
    delete closure;
  }
}

// The login chain runs on the login window, which lives until it ends.
void StartLoginTask(TUIminigame_login* login) {
  StartStateTask(login,
                 new CFuncClosure<bool (TUIminigame_login::*)(TaskToken&), 0>(login, &TUIminigame_login::LoginTask));
}

// Sends nothing, and tells the caller nothing, when the component lacks the queue interface or the
// interface has no remote side.
void Enqueue(IComponentClient* queue_component) {
  InterfacePtr<IQueueInterface> queue(queue_component);
  if (IQueueInterface::Remote* remote = queue ? queue->GetRemote() : nullptr)
    remote->Enqueue(static_cast<std::uint64_t>(OwnUserNumber()));
}

}  // namespace

// The answer handlers are connected before the request goes out, so that no answer can arrive
// unheard. A further connection sends a new request but does not connect the handlers twice.
void UIStgage::OnQueueConnected(std::uint32_t) {
  InterfacePtr<IQueueInterface> queue(m_queue_component);
  if (!queue) return;
  // This one slot id stands for both connections: 0 means neither handler is connected.
  // ForgetQueueAnswers relies on the same rule, so the two ids must be set and cleared together.
  if (m_lobby_assigned_slot == 0 && queue->GetDispatcher() != nullptr) {
    m_lobby_assigned_slot = CSlot<queue_signal::kLobbyAssigned, UIStgage>::Connect(*queue->GetDispatcher(), this,
                                                                                   &UIStgage::OnLobbyAssigned);
    m_queue_retry_slot =
        CSlot<queue_signal::kRetry, UIStgage>::Connect(*queue->GetDispatcher(), this, &UIStgage::OnQueueRetry);
  }
  Enqueue(m_queue_component);
  SetLoginStep(2);
}

// Undoes the connections of OnQueueConnected. The ids go back to 0 even when the dispatcher can no
// longer be reached, so that the next connection sets up its handlers afresh.
void UIStgage::ForgetQueueAnswers() {
  if (m_lobby_assigned_slot == 0) return;
  InterfacePtr<IQueueInterface> queue(m_queue_component);
  if (ISignalDispatcher* answers = queue ? queue->GetDispatcher() : nullptr) {
    answers->Disconnect(queue_signal::kLobbyAssigned, m_lobby_assigned_slot);
    answers->Disconnect(queue_signal::kRetry, m_queue_retry_slot);
  }
  m_lobby_assigned_slot = 0;
  m_queue_retry_slot = 0;
}

// The queue's answer names the login server, and the login component registers there. The queue
// path sets step 2 on the request, 3 here, and 4 once LaunchLoginTask has started the login.
void UIStgage::OnLobbyAssigned(ComponentUserID server) {
  if (m_login_component != nullptr) m_login_component->Register(server);
  SetLoginStep(3);
}

void UIStgage::OnQueueRetry() {
  log_pieces("", LogCat::SystemLog, LogLevel::notice, 0, 0, "start task :", __FILE__, ": ", __LINE__);
  // The wait needs a task token, so it runs as a task of its own and this signal handler returns
  // at once.
  StartStageTask(new CFuncClosure<void (UIStgage::*)(TaskToken&), 0>(this, &UIStgage::RequeueTask));
}

void UIStgage::RequeueTask(TaskToken& token) {
  g_TaskSleep(token, kRequeueDelayMs);
  // The component is read after the pause, so the request goes to the one the stage holds by then.
  // The step returns to 2, as after the first request.
  Enqueue(m_queue_component);
  SetLoginStep(2);
}

// Once per start: a login component that registers again (a change of login
// server) finds the login running.
void UIStgage::LaunchLoginTask(std::uint32_t) {
  // Only state 0 lets the login start, and the 2 set below blocks a second start. If the login
  // window is missing the state stays 0, so a later registration can still start the chain.
  if (m_conn_stat != 0 || m_login_wnd == nullptr) return;
  log_pieces("", LogCat::SystemLog, LogLevel::notice, 0, 0, "start task :", __FILE__, ": ", __LINE__);
  StartLoginTask(m_login_wnd);
  m_conn_stat = 2;
  SetLoginStep(4);
}

// Resumes at the part that had not finished. With the UI-main object present there is nothing to
// do; if its initialisation never began, the login chain runs again; otherwise only the UI-main
// task is started anew.
void UIStgage::RetryAfterDownloadFailure() {
  if (m_i_uimain != nullptr) return;
  if (m_uimain_init_started == 0) {
    if (m_login_wnd == nullptr) return;
    log_pieces("", LogCat::SystemLog, LogLevel::notice, 0, 0, "start task :", __FILE__, ": ", __LINE__);
    StartLoginTask(m_login_wnd);
    return;
  }
  // Locked before the task starts, so the interface is already held when the task first runs. This
  // method does not release the lock.
  if (UILock* locks = m_wndManager != nullptr ? m_wndManager->GetUILock() : nullptr) locks->Lock(kWorldMapLock, 0);
  log_pieces("", LogCat::SystemLog, LogLevel::notice, 0, 0, "start task :", __FILE__, ": ", __LINE__);
  StartStageTask(new CFuncClosure<void (UIStgage::*)(TaskToken&, int, int), 0>(
      this, &UIStgage::InitUIMainTaskForPreSwitch, 0, static_cast<int>(CUS_Zk2_New_HomePage)));
}

void UIStgage::ReportConnectFailure(int stage, int code) {
  CRQosManger* qos = Qos();
  if (qos == nullptr) return;
  qos->SetIntValue(qos::kLoginErrorType, code);
  // The test is on the stage already stored, not on the argument. With 2 stored and a call for
  // stage 3, 3 is stored and the login report goes out; with 4 stored, the 4 stays and the leave
  // time and leave report are sent instead. The error code is stored in both cases.
  if (qos->GetIntValue(qos::kLoginErrorStage) < kFirstUnreportedStage) {
    qos->SetIntValue(qos::kLoginErrorStage, stage);
    qos->Report(qos::kLoginProcessInfoReport, qos::kClientQosId);
    return;
  }
  qos->SetValue(qos::kLeaveTime, g_TimeToString(g_GetServerTime()));
  qos->Report(qos::kLeaveGameReport, qos::kClientQosId);
}

void UIStgage::PreLoading() {
  // Needs a login window whose role data has been loaded, since the frame is told below whether a
  // role exists. Otherwise it logs the error and changes nothing.
  if (m_login_wnd == nullptr || !m_login_wnd->IsRoleLoaded()) {
    g_Log<LogCat::SystemLog, LogLevel::error>("UIStgage::PreLoading error bloadrole false");
    return;
  }
  g_Log<LogCat::SystemLog, LogLevel::info>("UIStgage::PreLoading start");
  if (m_frame != nullptr) m_frame->SetRoleReady(m_login_wnd->HasRole(), m_login_wnd->IsRoleCounterLow() ? 1 : 0);
  if (m_wndManager != nullptr) m_wndManager->SetLoadingProgress(100, "正在初始化窗口显示...", 1);
  g_Log<LogCat::SystemLog, LogLevel::info>("UIStgage::PreLoading end");
}

// Returns 3 on success, not 0. 1 means there is no login component, 2 a missing player interface
// or a failed remote call, and 4 a call that was answered with a refusal.
int UIStgage::ChooseNewRole(TaskToken& token) {
  if (m_login_component == nullptr) return 1;
  InterfacePtr<char_player> player(m_login_component);
  // The role creation has just used the interface: it is there.
  if (!player) {
    g_WriteAssertFailure(__FILE__, __LINE__, "char_player.p");
    return 2;
  }
  SetLoginStep(8);
  const std::uint32_t t0 = os::GetTickCount();
  g_Log<LogCat::SystemLog, LogLevel::info>("CreateChar ChooseRole(); start: ", t0);
  const std::int32_t r = player->GetRemote()->ChooseRole(token, 0);
  g_Log<LogCat::SystemLog, LogLevel::info>("CreateChar ChooseRole(); end: ", os::GetTickCount() - t0);
  // Checked before r is looked at: a call that failed on the way is reported as such and its
  // return value is not read as an answer.
  if (TakeRemoteError()) {
    ShowNewRoleError(107);
    return 2;
  }
  if (r != 0) {
    // A result without a tip of its own (0) shows no message, but still ends the entry with 4.
    if (const int tip = ChooseRoleTip(r); tip != 0) ShowNewRoleError(tip);
    return 4;
  }
  const std::uint32_t t1 = os::GetTickCount();
  g_Log<LogCat::SystemLog, LogLevel::info>("CreateChar InitPeerageLevel(); start: ", t1);
  InterfacePtr<IPeeragePlayer> peerage(player.get());
  if (IPeeragePlayer::Remote* remote = peerage ? peerage->GetRemote() : nullptr) remote->InitPeerageLevel(token);
  // Not examined; not left for the channel entry to read either.
  TakeRemoteError();
  g_Log<LogCat::SystemLog, LogLevel::info>("CreateChar InitPeerageLevel(); end: ", os::GetTickCount() - t1);
  g_Log<LogCat::SystemLog, LogLevel::info>("CreateChar g_InitRes(); start: ", os::GetTickCount());
  g_InitRes(token, true);
  g_Log<LogCat::SystemLog, LogLevel::info>("CreateChar g_InitRes(); end: ", os::GetTickCount() - t1);
  SetLoginStep(9);
  InterfacePtr<IChannelPlayer> channel(player.get());
  IChannelPlayer::Remote* remote = channel ? channel->GetRemote() : nullptr;
  // A missing channel interface counts as -1. No remote error is pending then, so it falls through
  // to the check on entered, shows tip 102 and returns 4.
  const std::int32_t entered = remote != nullptr ? remote->EnterChannel(token, 1) : -1;
  if (TakeRemoteError()) {
    ShowNewRoleError(102);
    return 2;
  }
  if (entered != 0) {
    ShowNewRoleError(102);
    return 4;
  }
  return 3;
}

}  // namespace KOV_CLIENT
