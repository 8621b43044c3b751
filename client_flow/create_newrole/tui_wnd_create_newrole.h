#pragma once
// The role-creation window, the state of role creation (62). So far the
// window itself: made on the stage's window manager, a state of the stage's
// machine whose task completes the switch to its status, and a window the
// UI-main module's frame can step; its page, scene and reports grow here.
#include "client_flow/common/client_uistate.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"
#include "uimain/ui_main_wnd.h"

namespace KOV_CLIENT {

class HostUI;
class I_NewRole_Frame_Notifier;

class TUIwnd_create_newrole : public TUIWindow, public CClientUIState, public I_UIMain_Wnd {
 public:
  // notifier: the stage's face (not owned).
  TUIwnd_create_newrole(I_NewRole_Frame_Notifier* notifier, HostUI* window_manager);

  const char* GetResName() override { return "TUIwnd_create_newrole"; }
  void SetFrameWindow(I_WindowFrame* frame) override { m_frame = frame; }
  // Emits the frame switch to 62 on the window.
  void TaskMain(TaskToken& token) override;
  // The stage's per-frame step.
  void Update() override {}

  I_WindowFrame* GetFrameWindow() const { return m_frame; }
  I_NewRole_Frame_Notifier* GetNotifier() const { return m_notifier; }

 private:
  I_NewRole_Frame_Notifier* m_notifier;
  I_WindowFrame* m_frame = nullptr;
};

}  // namespace KOV_CLIENT
