#pragma once
// The login window, the state of the login status (27). So far the window
// itself: made on the stage's window manager, a state of the stage's
// machine, and a task that completes the switch to its own status (the
// frame-switch signal with 0 and 27); the login chain grows here.
#include "client_flow/common/client_uistate.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"

namespace KOV_CLIENT {

class TUIwnd_create_newrole;
class UIStgage;

class TUIminigame_login : public TUIWindow, public CClientUIState {
 public:
  explicit TUIminigame_login(UIStgage* stage);

  const char* GetResName() override { return "TUIminigame_login"; }
  // Emits the frame switch to 27 on the window.
  void TaskMain(TaskToken& token) override;

  // The role-creation window the login hands over to (not owned).
  void SetCreateRoleWnd(TUIwnd_create_newrole* window) { m_create_role_wnd = window; }
  TUIwnd_create_newrole* GetCreateRoleWnd() const { return m_create_role_wnd; }
  UIStgage* GetStage() const { return m_stage; }

 private:
  UIStgage* m_stage;
  TUIwnd_create_newrole* m_create_role_wnd = nullptr;
};

}  // namespace KOV_CLIENT
