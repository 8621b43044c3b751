/*
 * Brackets a switch of client UI status with a state's hooks and its window's visibility, and runs
 * the tasks that prepare that window. A task started on a state is wrapped in a closure that
 * raises the state's count when built and lowers it when destroyed, so a release asked for in
 * between is put off until the count is back at zero. StartPreEnterTask picks either the wait for
 * resources or the window's own task, and both go through that count. The free functions at the
 * end share one handle, which has to be set before they give real answers.
 */
#include "client_flow/common/client_uistate.h"

#include "client_flow/common/client_ui_status_names.h"
#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "core/task/func_closure.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_a_resource_wnd.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/ui_global_share.h"

namespace KOV_CLIENT {
namespace {

template <std::size_t N>
void LogSwitchLine(const char (&what)[N], ClientUIStatus from, ClientUIStatus to) {
  g_Log<LogCat::SystemLog, LogLevel::info>(what, " from ", from, " ", ClientUIStatusName(from), " to ", to, " ",
                                           ClientUIStatusName(to));
}

// The download-resource manager that fetches a resource window's resources;
// null when its host has none.
IDownloadResourceManager* ResourceManagerOf(TUIWnd* window) {
  HostUI* host = window->GetHostUI();
  return host != nullptr ? host->GetAResourceManager() : nullptr;
}

}  // namespace

// The hook runs while the window is still hidden, and m_wnd is read after it, so a window that the
// hook sets with SetStateWnd is shown as well.
void CClientUIState::doEnterState(ClientUIStatus to, ClientUIStatus from) {
  LogSwitchLine("[doEnterState]", from, to);
  OnEnterState(to, from);
  if (m_wnd != nullptr) m_wnd->ShowWindow(true);
}

void CClientUIState::doLeaveState(ClientUIStatus from, ClientUIStatus to) {
  LogSwitchLine("[doLeaveState]", from, to);
  if (m_wnd == nullptr) return;
  // Hidden before the hook, so whatever OnLeaveState tears down is no longer on screen.
  m_wnd->ShowWindow(false);
  OnLeaveState(from, to);
}

// Counts its task on the state from its start to its end, which is when the
// scheduler deletes it (having run it, or at once when it could not start).
class StateTaskClosure final : public IFuncClosure {
 public:
  StateTaskClosure(CClientUIState* state, IFuncClosure* body) : m_state(state), m_body(body) {
    // Counted at construction and not in Run, so ReleaseWhenIdle already sees a task that is
    // queued but has not run yet.
    ++m_state->m_running_tasks;
  }
  ~StateTaskClosure() override {
    // The body goes first, while the state it may be bound to still exists.
    delete m_body;
    // With two tasks and a release asked for, the first end takes the count from 2 to 1 and keeps
    // the state; the second takes it to 0 and deletes it. m_state must not be used after this
    // line.
    if (--m_state->m_running_tasks == 0 && m_state->m_release_when_idle) delete m_state;
  }
  void Run(TaskToken& token) override { m_body->Run(token); }
  void GetResult(void* out) override { m_body->GetResult(out); }

 private:
  CClientUIState* m_state;
  IFuncClosure* m_body;
};

// Takes ownership of closure on every path: it is deleted here or handed to the wrapper, which
// deletes it at its own end. The caller must not touch it afterwards.
std::uint32_t StartStateTask(CClientUIState* state, IFuncClosure* closure) {
  IRumoRegistry* registry = g_GetRumoRegistry();
  if (state == nullptr || closure == nullptr || registry == nullptr) {
    delete closure;
    return 0;
  }
  return registry->GetTaskScheduler()->StartTask(new StateTaskClosure(state, closure));
}

// The state must have been created with new, and the caller must treat it as gone after the call,
// since it may be deleted before the call returns.
void CClientUIState::ReleaseWhenIdle() {
  if (m_running_tasks == 0) {
    delete this;
    return;
  }
  m_release_when_idle = true;
}

void CClientUIState::StartPreEnterTask() {
  if (m_wnd == nullptr) return;
  auto* resource = dynamic_cast<TUIAResourceWnd*>(m_wnd);
  IDownloadResourceManager* manager = resource != nullptr ? ResourceManagerOf(m_wnd) : nullptr;
  // A resource window whose host has no manager fails this test too and starts its own task below.
  if (manager != nullptr && manager->IsWindowPending(resource)) {
    log_pieces("", LogCat::SystemLog, LogLevel::notice, 0, 0, "start task :", __FILE__, ": ", __LINE__);
    StartStateTask(this, new CFuncClosure<void (CClientUIState::*)(TaskToken&, TUIWnd*), 0>(
                             this, &CClientUIState::PreEnterTask, m_wnd));
    return;
  }
  // The window's own task, counted on the state like the one above.
  m_wnd->PrepareHostTask();
  log_pieces("", LogCat::SystemLog, LogLevel::notice, 0, 0, "start task :", __FILE__, ": ", __LINE__);
  // The closure is bound to the window, but the state is passed for counting, so the state
  // outlives the window's task.
  StartStateTask(this, new CFuncClosure<void (TUIWnd::*)(TaskToken&), 0>(m_wnd, &TUIWnd::TaskMain));
}

// Works on the state's window, which the window bound at the start is.
void CClientUIState::PreEnterTask(TaskToken& token, TUIWnd*) {
  // The cast gives null both for a missing window and for one of another type, so a single test
  // covers the two.
  auto* resource = dynamic_cast<TUIAResourceWnd*>(m_wnd);
  if (resource == nullptr) {
    g_LogInfo1("未找到状态窗口");
    return;
  }
  resource->OnPreEnterTask(token);
  IDownloadResourceManager* manager = ResourceManagerOf(m_wnd);
  // Without its manager the window's resources never come.
  const a_resource::State result = manager != nullptr ? manager->DownloadWindow(token, resource) : a_resource::kFailed;
  g_Log<LogCat::SystemLog, LogLevel::info>("pre enter state with status:", static_cast<std::uint32_t>(result));
  // Run inline and not as a second task, so one count on the state spans both the wait and the
  // window's task.
  if (result == a_resource::kReady) m_wnd->RunTask(token);
}

}  // namespace KOV_CLIENT

namespace {

KOV_CLIENT::UIGlobalSharedInterface* g_ui_global_share = nullptr;

}  // namespace

void g_SetUIGlobalShare(KOV_CLIENT::UIGlobalSharedInterface* handle) { g_ui_global_share = handle; }

KOV_CLIENT::UIGlobalSharedInterface* g_GetUIGlobalShare() { return g_ui_global_share; }

int g_GetUIStatus() { return g_ui_global_share != nullptr ? g_ui_global_share->GetUIStatus() : -1; }

KOV_CLIENT::ITransCenter* g_GetTransCenter() {
  return g_ui_global_share != nullptr ? g_ui_global_share->GetTransCenter() : nullptr;
}

int g_SetUIStatus(int status) { return g_ui_global_share != nullptr ? g_ui_global_share->SetUIStatus(status) : -1; }

// An answer of 0 may also be a stored 0; g_FindUIShareValue tells the two apart by its null.
std::uint32_t g_GetUIShareValue(const char* key) {
  return g_ui_global_share != nullptr ? g_ui_global_share->GetValue(key) : 0;
}

std::uint64_t* g_FindUIShareValue(const char* key) {
  return g_ui_global_share != nullptr ? g_ui_global_share->FindValue(key) : nullptr;
}

KOV_CLIENT::IUIShareRequest* g_FindUIShareRequest(const char* key) {
  return g_ui_global_share != nullptr ? g_ui_global_share->FindValueRequest(key) : nullptr;
}

void g_EraseUIShareValue(const char* key) {
  if (g_ui_global_share != nullptr) g_ui_global_share->EraseValue(key);
}
