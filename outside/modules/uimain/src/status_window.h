#pragma once
// The main window of a status and its state. The window is a kit window of
// its own: its task answers the stage with the frame-switch signal (0, its
// status), which completes a switch to it, unless a test holds the answer;
// it names the A-resources a test gave it, so that the stage has them
// downloaded first. The home page's window also makes the home scene
// (home_scene.h) in its task. The state records the stage's enter and leave calls.
#include <memory>
#include <string>

#include "home_scene.h"
#include "journal.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"
#include "uimain/state_tui.h"

namespace uimain {

class StatusWindow final : public KOV_CLIENT::TUIWindow {
 public:
  StatusWindow(Context& context, int status, const char* name);

  void TaskMain(TaskToken& token) override;
  std::string GetAResourceName() override;
  // Emits the frame-switch signal (0, status) now.
  void AnswerSwitch();
  // The home page's scene; null for another window or before its task.
  HomeScene* Home() const { return home_.get(); }

 private:
  Context& context_;
  int status_;
  std::string object_;
  std::unique_ptr<HomeScene> home_;
};

class StatusState final : public KOV_CLIENT::I_State_TUI {
 public:
  StatusState(Context& context, int status);

  void OnLeaveState(KOV_CLIENT::ClientUIStatus from, KOV_CLIENT::ClientUIStatus to) override;
  void OnEnterState(KOV_CLIENT::ClientUIStatus to, KOV_CLIENT::ClientUIStatus from) override;

 private:
  Context& context_;
  std::string object_;
};

}  // namespace uimain
