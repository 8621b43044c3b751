#pragma once
// Test support: the role-creation page on the headless host, its login
// component the scripted lobby, its stage a recording notifier and its frame
// the recording frame; tasks run by scheduler passes on the manual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_flow/create_newrole/new_role_frame_notifier.h"
#include "client_flow/create_newrole/tui_wnd_create_newrole.h"
#include "client_flow/tests/support/recording_ui_main.h"
#include "client_flow/tests/support/scripted_lobby.h"
#include "client_flow/tests/support/stage_fixture.h"
#include "corekit/stand_in.h"
#include "host/headless_services.h"
#include "host/headless_ui.h"
#include "module_base/shared_settings.h"
#include "os/tick.h"

namespace newrole_test {

class RecordingNotifier final : public KOV_CLIENT::I_NewRole_Frame_Notifier {
 public:
  explicit RecordingNotifier(stage_test::Calls& calls) : calls_(calls) {}
  void ShowNewRoleError(int tip) override { calls_.Add("stage.ShowNewRoleError" + stage_test::Args(tip)); }
  void NewRoleBackDldMngRun(bool run) override { calls_.Add("stage.NewRoleBackDldMngRun" + stage_test::Args(run)); }
  int ChooseNewRole(TaskToken&) override {
    calls_.Add("stage.ChooseNewRole");
    return 3;
  }
  void OnNewRoleDone() override { calls_.Add("stage.OnNewRoleDone"); }

 private:
  stage_test::Calls& calls_;
};

class PageFixture : public stage_test::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    g_SetSharedIntSetting("CREATE_ROLE", 0);
    app_ = std::make_unique<stage_test::LobbyApplication>();
    ui_->SetComponent(static_cast<IComponentClient*>(&Lobby()));
    page_ = std::make_unique<KOV_CLIENT::TUIwnd_create_newrole>(&notifier_, ui_);
  }
  void TearDown() override {
    for (int pass = 0; pass < 5 && corekit::LiveTaskCount() > 0; ++pass) corekit::RunTaskPass();
    page_.reset();
    g_SetSharedIntSetting("CREATE_ROLE", 0);
    StageFixture::TearDown();
    app_.reset();
  }
  stage_test::ScriptedLobby& Lobby() { return app_->lobby; }
  void Script(const char* call, std::int32_t result, bool transport = false) {
    Lobby().script[call] = {result, transport};
  }
  void CreatePage() { ASSERT_EQ(page_->CreateTopLevel(ui_), 0); }
  // The page made, entered and shown as the state machine does it, with the
  // frame set.
  void Enter() {
    CreatePage();
    page_->SetFrameWindow(&ui_main_.frame);
    page_->SetStateWnd(page_.get());
    page_->doEnterState(KOV_CLIENT::CUS_Zk2_NewRole, KOV_CLIENT::CUS_MINI_Login);
    RunTasks();
  }
  void RunTasks(int passes = 4) {
    for (int pass = 0; pass < passes; ++pass) corekit::RunTaskPass();
  }
  // Frames of ms each, the clock moved before every one.
  void Frames(int count, std::uint32_t ms) {
    for (int i = 0; i < count; ++i) {
      os::AdvanceManualClock(ms);
      page_->Update();
      corekit::RunTaskPass();
    }
  }
  static headless_host::NativeWindow* Native(KOV_CLIENT::TUIWnd& window) {
    return dynamic_cast<headless_host::NativeWindow*>(window.GetNativeWnd());
  }
  static bool Shown(KOV_CLIENT::TUIWnd& window) {
    headless_host::NativeWindow* native = Native(window);
    return native != nullptr && native->visible();
  }
  KOV_CLIENT::TUIWnd* Child(const std::string& name) { return Find(*page_, name); }
  // What the tip bubble shows, UTF-8 (empty before any text).
  std::string TipShown() {
    const std::string* text = Native(page_->TipText())->Value("Shown");
    return text != nullptr ? *text : "";
  }
  int UILocked(const char* key) {
    KOV_CLIENT::UILock* locks = ui_->GetUILock();
    return locks != nullptr ? static_cast<int>(locks->held_keys.count(key)) : 0;
  }

  std::unique_ptr<stage_test::LobbyApplication> app_;
  stage_test::Calls calls_;
  stage_test::RecordingUIMain ui_main_{calls_};
  RecordingNotifier notifier_{calls_};
  std::unique_ptr<KOV_CLIENT::TUIwnd_create_newrole> page_;
};

}  // namespace newrole_test
