#pragma once
// The client UI state of a status (CClientUIState), and the module's
// accessors of the UI shared state. The accessors go through the UI
// shared-state handle that the game instance holds; without one they answer
// -1, 0 or null and change nothing.
#include <cstdint>

#include "corekit/task_scheduler.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/client_ui_status.h"
#include "uimain/state_tui.h"

namespace KOV_CLIENT {

class ITransCenter;
class IUIShareRequest;
class TUIWnd;
class UIGlobalSharedInterface;

// A status's state as the stage's state machine holds it: the top-level
// window shown in the status (not owned) and the hooks around a switch. The
// windows that are states derive from it; a state of the UI-main module is
// bound through one of the stage's (client_flow/common/module_state.h).
class CClientUIState : public I_State_TUI {
 public:
  // Logs "[doEnterState] from <from> <name> to <to> <name>", calls
  // OnEnterState, then shows the window when there is one.
  void doEnterState(ClientUIStatus to, ClientUIStatus from);
  // Logs the "[doLeaveState]" line likewise; with a window, hides it and then
  // calls OnLeaveState (without one, neither).
  void doLeaveState(ClientUIStatus from, ClientUIStatus to);
  // Readies the window before a switch completes: a resource window that
  // still needs its resources waits for them in a task (PreEnterTask), any
  // other window starts its own task at once. Nothing without a window.
  void StartPreEnterTask();
  // The task: waits for the window's resources, then runs the window's task
  // body inline on the same token; nothing more when the download failed.
  void PreEnterTask(TaskToken& token, TUIWnd* window);

  TUIWnd* GetStateWnd() const { return m_wnd; }
  void SetStateWnd(TUIWnd* window) { m_wnd = window; }

  // Deletes the state at once when no task runs on it (StartStateTask), else
  // when the last one has ended: a task suspended on a released window must
  // not wake up in freed memory.
  void ReleaseWhenIdle();
  // The tasks started on the state that have not ended (queued ones too).
  int GetRunningTasks() const { return m_running_tasks; }

 private:
  friend class StateTaskClosure;

  TUIWnd* m_wnd = nullptr;
  int m_running_tasks = 0;
  bool m_release_when_idle = false;
};

// Starts closure as a scheduler task that runs on state: the state counts it
// from now until its end. The scheduler's id; 0 when none was started (the
// closure is deleted then, and nothing counted).
std::uint32_t StartStateTask(CClientUIState* state, IFuncClosure* closure);

}  // namespace KOV_CLIENT

// The game instance's handle (not owned here; null while it holds none).
void g_SetUIGlobalShare(KOV_CLIENT::UIGlobalSharedInterface* handle);
KOV_CLIENT::UIGlobalSharedInterface* g_GetUIGlobalShare();

// The current client UI status of the shared state; -1 without a handle.
int g_GetUIStatus();
// Stores status and answers the previous one, which becomes the last status
// unless it is 68; -1 without a handle.
int g_SetUIStatus(int status);

// The process-wide music hub; null without a handle.
KOV_CLIENT::ITransCenter* g_GetTransCenter();

// The first 32-bit word of the value under key; 0 without one or a handle.
std::uint32_t g_GetUIShareValue(const char* key);
// The value under key, valid until the key is erased; null without one or a
// handle.
std::uint64_t* g_FindUIShareValue(const char* key);
// The request kept beside the value under key; null without one or a handle.
KOV_CLIENT::IUIShareRequest* g_FindUIShareRequest(const char* key);
// Erases the value and its request.
void g_EraseUIShareValue(const char* key);
