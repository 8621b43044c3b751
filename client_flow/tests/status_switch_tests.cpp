// The status switch, the UI-main module's binding and the stage's release,
// over a recording UI-main interface on the headless host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "client_flow/create_newrole/tui_wnd_create_newrole.h"
#include "client_flow/minigame/tui_minigame_login.h"
#include "client_flow/star_uistage.h"
#include "client_flow/tests/support/fake_login.h"
#include "client_flow/tests/support/recording_ui_main.h"
#include "client_flow/tests/support/static_kit.h"
#include "core/registry/rumo_registry_access.h"
#include "corekit/logger.h"
#include "corekit/stand_in.h"
#include "host/headless_host.h"
#include "host/headless_services.h"
#include "music/trans_center.h"
#include "os/module.h"
#include "os/module_stand_in.h"
#include "os/tick.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/client_ui_status.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/ui_global_share.h"
#include "qos/qos_keys.h"
#include "qos/qos_manager.h"
#include "roundplay/ingame_instance.h"
#include "roundplay/roundplay_stand_in.h"
#include "uimain/frame_signals.h"

namespace {

using KOV_CLIENT::ClientUIStatus;
using KOV_CLIENT::UIStgage;
using stage_test::Calls;
using stage_test::RecordingUIMain;

// A status window of the module with its state, which keeps what the stage
// told it.
class ModuleWindow final : public KOV_CLIENT::TUIWindow, public KOV_CLIENT::I_State_TUI {
 public:
  // Keeps a reference to the log, so the Calls object has to outlive the window. The name becomes
  // the prefix of each entry: a window named wnd33 writes entries such as wnd33.enter(33,27).
  ModuleWindow(std::string name, Calls& calls) : name_(std::move(name)), calls_(calls) {}
  void OnEnterState(ClientUIStatus to, ClientUIStatus from) override {
    // The status being entered comes first here, while OnLeaveState puts the one being left first.
    // Moving from 27 to 33 therefore reads enter(33,27) for the window of 33.
    calls_.Add(name_ + ".enter" + stage_test::Args(to, from));
  }
  void OnLeaveState(ClientUIStatus from, ClientUIStatus to) override {
    calls_.Add(name_ + ".leave" + stage_test::Args(from, to));
  }
  // Completes the switch to its status, as the module's windows do.
  void TaskMain(TaskToken&) override { calls_.Add(name_ + ".task"); }
  // A window without a native window counts as hidden, so this may also be asked before the stage
  // has bound it.
  bool Visible() { return GetNativeWnd() != nullptr && GetNativeWnd()->IsVisible(); }

 private:
  std::string name_;
  Calls& calls_;
};

// Fixture with a headless UI, a global share, the QoS manager and a stage on which init() has not
// run yet. A test calls init() and Bind() itself, because their order and their absence are part
// of what is tested.
class StatusSwitchTest : public testing::Test {
 protected:
  void SetUp() override {
    // The clock stands at 5000 during a test, so a duration the stage logs comes out as 0 and
    // whole log lines can be compared.
    os::UseManualClock(5000);
    host_.GetWndManagerFactory()->CreateWndManager(&ui_, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    share_ = GetUIGlobalSharedInterface();
    g_SetUIGlobalShare(share_);
    qos_ = g_GetTransCenter()->EnsureQosManager();
    stage_ = std::make_unique<UIStgage>(0, ui_, nullptr, nullptr, true);
  }
  // The queued tasks run while the stage and the windows they use still exist. The stage goes
  // next, before the windows it was bound to, and the global pointer to the share is cleared
  // before the share is released. The reset does nothing when a test has already released its
  // stage.
  void TearDown() override {
    corekit::RunTaskPass();  // the windows' tasks a switch started
    stage_.reset();
    windows_.clear();
    g_SetUIGlobalShare(nullptr);
    share_->Release();
    os::UseRealClock();
  }
  // The module's windows for these statuses, then its binding.
  void Bind(std::initializer_list<int> statuses) {
    // Each window is entered twice, once as a window and once as a state, because the stage asks
    // the interface for the two separately. Both tables are filled before BindUIMain reads them;
    // windows_ keeps the ownership.
    for (int status : statuses) {
      windows_.push_back(std::make_unique<ModuleWindow>("wnd" + std::to_string(status), calls_));
      ui_main_.windows[status] = windows_.back().get();
      ui_main_.states[status] = windows_.back().get();
    }
    stage_->AdoptUIMain(&ui_main_);
    stage_->BindUIMain();
  }
  // Only for a status given to Bind. The downcast holds because Bind puts nothing but ModuleWindow
  // objects into the table.
  ModuleWindow* Window(int status) { return static_cast<ModuleWindow*>(ui_main_.windows.at(status)); }
  // Both halves of a switch in one go: the request, which leaves the global status at switching,
  // and the completion a target window would normally signal. The window's task stays queued in
  // between and runs in a later pass, at the latest in TearDown.
  void Switch(int target) {
    stage_->OnSwitchStatus(0, static_cast<std::uint32_t>(target));
    stage_->FrameWndSwitch(0, static_cast<std::uint32_t>(target));
  }
  headless_host::ServiceAnswers& Answers() { return headless_host::ServicesOf(ui_)->Answers(); }

  // Members are destroyed in reverse order, so the stage goes before the windows, the windows and
  // the recording interface before the log they write to, and the host last.
  headless_host::Host host_;
  KOV_CLIENT::HostUI* ui_ = nullptr;
  KOV_CLIENT::UIGlobalSharedInterface* share_ = nullptr;
  CRQosManger* qos_ = nullptr;
  Calls calls_;
  RecordingUIMain ui_main_{calls_};
  std::vector<std::unique_ptr<ModuleWindow>> windows_;
  std::unique_ptr<UIStgage> stage_;
};

TEST_F(StatusSwitchTest, BindingTakesTheModuleInOrderAndEveryStatusOfItsTable) {
  corekit::LogCapture capture;
  // 54 gets a window as well, although the stage should not bind it. That way the checks at the
  // end show that the stage passes over a window that is offered, not that there was none to take.
  Bind({33, 13, 35, 51, 34, 11, 55, 56, 57, 73, 52, 64, 36, 65, 67, 70, 71, 74, 75, 76, 77, 78, 79, 80, 81, 54});
  // Comparing the complete list fixes the order of the four setters and rules out a fifth. It also
  // shows that SetEngine is there, which the comparison of positions after it builds on.
  EXPECT_EQ(calls_.With("uimain.Set"),
            (std::vector<std::string>{"uimain.SetConditionedWndMng", "uimain.SetUIGlobalShare", "uimain.SetStage",
                                      "uimain.SetEngine"}));
  EXPECT_LT(calls_.IndexOf("uimain.SetEngine"), calls_.IndexOf("uimain.CreateFrameInterface"));
  // The frame: created top-level, host value 2, z-level 11, then told.
  auto* frame_native = dynamic_cast<headless_host::NativeWindow*>(ui_main_.frame.window.GetNativeWnd());
  // The cast gives null both for a missing native window and for one of another type. The test has
  // to stop here, since the next checks read through the pointer.
  ASSERT_NE(frame_native, nullptr);
  EXPECT_EQ(ui_main_.frame.window.GetParent(), nullptr);
  EXPECT_EQ(*frame_native->Value("SetHostWindowValue"), "2");
  EXPECT_EQ(*frame_native->Value("SetZLevel"), "11");
  EXPECT_LT(calls_.IndexOf("frame.SetFrameOption(0)"), calls_.IndexOf("frame.AfterCreate"));
  EXPECT_LT(calls_.IndexOf("frame.AfterCreate"), calls_.IndexOf("frame.GetSocialGroup"));
  EXPECT_LT(calls_.IndexOf("frame.GetSocialGroup"), calls_.IndexOf("frame.GetNavigation"));
  EXPECT_LT(calls_.IndexOf("frame.GetNavigation"), calls_.IndexOf("frame.GetGiftNavigation"));
  EXPECT_GE(calls_.IndexOf("frame.SetWaitingRoomWindow"), 0);
  // Being the last entry of the whole log means the module is told its windows are ready only
  // after everything else has been done to it.
  EXPECT_EQ(calls_.All().back(), "uimain.OnFrameWindowsReady");

  // The 25 statuses bound under the frame's window, in the table's order,
  // each timed under its own label.
  const std::vector<std::pair<int, std::string>> table = {{33, "CUS_Zk2_WaitingRoom"},
                                                          {13, "CUS_InHall"},
                                                          {35, "CUS_Zk2_Palace"},
                                                          {51, "CUS_Zk2_Rank"},
                                                          {34, "CUS_Zk2_InGame"},
                                                          {11, "CUS_MarriageTree"},
                                                          {55, "CUS_Zk2_MyHouse"},
                                                          {56, "CUS_Zk2_Port"},
                                                          {57, "CUS_Zk2_Arena"},
                                                          {73, "CUS_Zk2_Global_Arena"},
                                                          {52, "CUS_Zk2_PhotoStudio"},
                                                          {64, "CUS_Zk2_CLASSIC_TEACH"},
                                                          {36, "CUS_Zk2_PlayRecord"},
                                                          {65, "CUS_Zk2_DressWithMap"},
                                                          {67, "CUS_Zk2_VIDEO_LIVE"},
                                                          {70, "CUS_Zk2_Global_Community"},
                                                          {71, "CUS_Zk2_ComeTogether"},
                                                          {74, "CUS_Zk2_New_HomePage"},
                                                          {75, "CUS_Zk2_New_WorldMap"},
                                                          {76, "CUS_Zk2_ENTERTAINMENT_ARENA"},
                                                          {77, "CUS_Zk2_SongBook"},
                                                          {78, "CUS_Zk2_Music_Boss"},
                                                          {79, "CUS_Zk2_Thriller_Paradise"},
                                                          {80, "CUS_Zk2_SIMPLE_GCOM"},
                                                          {81, "CUS_Zk2_Exciting_Dance_Battle"}};
  std::vector<std::string> labels;
  const std::string prefix = "时长统计：init_ui_main：InitUIMainWnd：InitFrameWindowByType：";
  // Searching backwards from position 0 can match only at the very start, so this is a test for
  // the prefix. What is left of a line is the status name and its duration, for example
  // CUS_Zk2_WaitingRoom：0.
  for (const std::string& line : capture.Texts())
    if (line.rfind(prefix, 0) == 0) labels.push_back(line.substr(prefix.size()));
  std::vector<std::string> expected;
  for (const auto& [status, name] : table) {
    expected.push_back(name + "：0");
    ModuleWindow* window = Window(status);
    EXPECT_EQ(window->GetParent(), &ui_main_.frame.window) << status;
    EXPECT_FALSE(window->Visible()) << status;
    // The lookup goes by status and must lead to the very window Bind made for it, which shows
    // that window and state were paired under the right number.
    EXPECT_EQ(stage_->FindState(static_cast<ClientUIStatus>(status))->GetStateWnd(), window) << status;
  }
  // The labels are compared as one list, so a status bound out of turn, bound twice or bound in
  // addition, such as 54, fails here.
  EXPECT_EQ(labels, expected);
  // The home page shares z-level 11 with the frame window, while the waiting room is at 9. The
  // native window keeps its values as text, hence the strings.
  EXPECT_EQ(*dynamic_cast<headless_host::NativeWindow*>(Window(KOV_CLIENT::CUS_Zk2_New_HomePage)->GetNativeWnd())
                 ->Value("SetZLevel"),
            "11");
  EXPECT_EQ(*dynamic_cast<headless_host::NativeWindow*>(Window(KOV_CLIENT::CUS_Zk2_WaitingRoom)->GetNativeWnd())
                 ->Value("SetZLevel"),
            "9");
  // The module's window of 54 is not bound; 54 and the other rooms share the
  // waiting room's state.
  for (int room : {54, 58, 59, 60, 72})
    EXPECT_EQ(stage_->FindState(static_cast<ClientUIStatus>(room)), stage_->FindState(KOV_CLIENT::CUS_Zk2_WaitingRoom))
        << room;
  // The loading steps after four of them.
  std::vector<std::string> loading;
  // The entry at 50 belongs to the main window. The ones at 52, 55, 60 and 65 announce the room,
  // hall, adventure-island and story-map modules, so the bar moves only forward.
  for (const std::string& entry : host_.journal().With("wm.SetLoadingProgress")) loading.push_back(entry);
  EXPECT_EQ(loading, (std::vector<std::string>{"wm.SetLoadingProgress(50,正在初始化主窗口界面...,1)",
                                               "wm.SetLoadingProgress(52,正在加载房间模块...,1)",
                                               "wm.SetLoadingProgress(55,正在加载大厅模块...,1)",
                                               "wm.SetLoadingProgress(60,正在加载冒险岛模块...,1)",
                                               "wm.SetLoadingProgress(65,正在加载故事地图模块...,1)"}));
}

// This binary links the kit itself, so the UI-main module is missing here
// (client_flow/tests/support/static_kit.h).
TEST_F(StatusSwitchTest, WithoutTheModuleOrItsInterfaceNothingIsBound) {
  corekit::LogCapture capture;
  // init() has to survive the failed load: it logs the null handle and returns, and the stage
  // stays usable for the calls below.
  stage_->init();
  EXPECT_TRUE(capture.Contains("game_handle is NULL"));
  EXPECT_EQ(stage_->FindState(KOV_CLIENT::CUS_Zk2_WaitingRoom), nullptr);
  // Adopting null is allowed, and binding then does nothing. The status stays at the login the
  // stage started with.
  stage_->AdoptUIMain(nullptr);
  stage_->BindUIMain();
  EXPECT_EQ(stage_->FindState(KOV_CLIENT::CUS_Zk2_WaitingRoom), nullptr);
  EXPECT_EQ(stage_->GetCurStatus(), KOV_CLIENT::CUS_MINI_Login);
}

TEST_F(StatusSwitchTest, ASwitchBetweenTwoBoundStatusesTellsTheFrameAndMovesEveryStatusAlong) {
  stage_->init();
  // init() found no module in this binary, so the recording one is bound afterwards. The log is
  // cleared next, which leaves only the calls the switch itself makes.
  Bind({33, 35, 13});
  calls_.Clear();
  corekit::LogCapture capture;
  // The window lines are logged under category 260, whose level is raised just for this stretch.
  // The logger belongs to the registry and outlives the test, so the level is set to -1 as soon as
  // the lines are read.
  g_GetRumoRegistry()->ObtainLogger()->SetLevel(260, 800);
  stage_->OnSwitchStatus(0, KOV_CLIENT::CUS_Zk2_WaitingRoom);
  // Under way: switching (68), the status before it kept as the last.
  EXPECT_EQ(g_GetUIStatus(), KOV_CLIENT::CUS_Zk2_SWICHING);
  EXPECT_EQ(share_->GetLastUIStatus(), KOV_CLIENT::CUS_MINI_Login);
  // This key is held from the request until the completion; the check further down finds it gone
  // once the target window has reported.
  EXPECT_TRUE(ui_->GetUILock()->held_keys.count("ui_key_uistate_for_switch"));
  // The request only queues the target window's task. Nothing of it runs until a pass is made, so
  // the state in between can be checked above.
  corekit::RunTaskPass();
  EXPECT_GE(calls_.IndexOf("wnd33.task"), 0);  // the target readied its window
  std::vector<std::string> window_lines;
  for (const corekit::LoggedLine& line : capture.Lines())
    if (line.category == 260) window_lines.push_back(line.text);
  g_GetRumoRegistry()->ObtainLogger()->SetLevel(260, -1);
  EXPECT_EQ(window_lines, (std::vector<std::string>{"CUS_MINI_Login_leave_0\n", "TUIWindow_WaitingRoom_enter_0\n"}));

  // The target window completes it.
  Window(KOV_CLIENT::CUS_Zk2_WaitingRoom)
      ->Emit(KOV_CLIENT::state_signal::kFrameSwitch, std::uint32_t{0}, std::uint32_t{KOV_CLIENT::CUS_Zk2_WaitingRoom});
  // The frame status, the current status, the global status and the QoS value must all have
  // reached 33. They are separate copies, and the code that reads one does not see the others.
  EXPECT_EQ(stage_->GetFrameStatus(), KOV_CLIENT::CUS_Zk2_WaitingRoom);
  EXPECT_EQ(stage_->GetCurStatus(), KOV_CLIENT::CUS_Zk2_WaitingRoom);
  EXPECT_EQ(g_GetUIStatus(), KOV_CLIENT::CUS_Zk2_WaitingRoom);
  EXPECT_EQ(qos_->GetIntValue(qos::kFrameStatus), 33);
  EXPECT_TRUE(Window(KOV_CLIENT::CUS_Zk2_WaitingRoom)->Visible());
  EXPECT_FALSE(stage_->GetLoginWnd()->GetNativeWnd()->IsVisible());
  EXPECT_FALSE(ui_->GetUILock()->held_keys.count("ui_key_uistate_for_switch"));
  EXPECT_TRUE(capture.Contains("FramwWndSwitch from : CUS_MINI_Login to: CUS_Zk2_WaitingRoom"));
  // The steps expected of the frame, in order. OnSwitchTo names the target first and
  // OnSwitchFromTo the origin, so going from 27 to 33 gives (33,27) and then (27,33).
  const std::vector<std::string> frame_steps = {
      "frame.BeginFrameSwitch(33)",  "frame.SetSwitchFlag(1)",   "frame.SetSwitchOption(0)", "frame.OnSwitchTo(33,27)",
      "frame.OnSwitchFromTo(27,33)", "frame.SetFrameVisible(1)", "frame.OnSwitchUnlocked",   "frame.AfterSwitchStepA",
      "frame.AfterSwitchStepB",      "frame.AfterSwitchStepC",   "frame.EndFrameSwitch(0)"};
  // Picks the listed steps out of the log in the order they were made and passes over other calls.
  // As the steps are all different, the result equals the list only if each was called exactly
  // once and in this order.
  std::vector<std::string> seen;
  for (const std::string& call : calls_.All())
    for (const std::string& step : frame_steps)
      if (call == step) seen.push_back(call);
  EXPECT_EQ(seen, frame_steps);
  // The list covers all module windows, so 35 and 13, which are bound but not involved, must have
  // heard nothing. There is no leave entry either: the status left is the login, which is not a
  // window of the module.
  EXPECT_EQ(calls_.With("wnd"), (std::vector<std::string>{"wnd33.task", "wnd33.enter(33,27)"}));

  // The status-switch signal from the frame's own window reaches the same handler.
  ui_main_.frame.window.Emit(KOV_CLIENT::state_signal::kSwitchStatus, std::uint32_t{0}, std::uint32_t{35});
  // This second switch is not completed, so the status stays at switching. The task of window 35
  // shows that the frame's signal led to the right target.
  EXPECT_EQ(g_GetUIStatus(), KOV_CLIENT::CUS_Zk2_SWICHING);
  corekit::RunTaskPass();
  EXPECT_GE(calls_.IndexOf("wnd35.task"), 0);
}

TEST_F(StatusSwitchTest, RoleCreationIsNeverShownToTheFrame) {
  stage_->init();
  Bind({33});
  calls_.Clear();
  Switch(KOV_CLIENT::CUS_Zk2_NewRole);
  EXPECT_EQ(stage_->GetCurStatus(), KOV_CLIENT::CUS_Zk2_NewRole);
  // The entries are matched by their beginning, so frame.AfterSwitchStep stands for the steps A, B
  // and C together.
  for (const char* skipped :
       {"frame.BeginFrameSwitch", "frame.SetSwitchFlag", "frame.SetSwitchOption", "frame.OnSwitchTo",
        "frame.OnSwitchFromTo", "frame.SetFrameVisible", "frame.AfterSwitchStep"})
    EXPECT_TRUE(calls_.With(skipped).empty()) << skipped;
  // The frame is still told that the lock is released and that the switch has ended. Leaving these
  // two out along with the others would change what the frame knows about a switch.
  EXPECT_GE(calls_.IndexOf("frame.OnSwitchUnlocked"), 0);
  EXPECT_GE(calls_.IndexOf("frame.EndFrameSwitch(0)"), 0);
}

TEST_F(StatusSwitchTest, IntoARoundAndBackToTheHomePage) {
  stage_->init();
  Bind({13, 33, 34, 74});
  // No switch has shown the hall in this test, so it is shown by hand. Otherwise the check that
  // entering a round hides it would hold from the start.
  Window(KOV_CLIENT::CUS_InHall)->ShowWindow(true);
  calls_.Clear();
  corekit::LogCapture capture;
  Switch(KOV_CLIENT::CUS_Zk2_InGame);
  EXPECT_FALSE(Window(KOV_CLIENT::CUS_InHall)->Visible());  // the hall hidden
  EXPECT_GE(calls_.IndexOf("frame.SetMatchMode(0,0,33)"), 0);
  EXPECT_GE(calls_.IndexOf("frame.SetFrameVisible(0)"), 0);
  EXPECT_TRUE(capture.Contains("进入对局"));
  EXPECT_EQ(qos_->GetIntValue(qos::kFrameStatus), 34);
  calls_.Clear();
  Switch(KOV_CLIENT::CUS_Zk2_New_HomePage);
  const int mode = calls_.IndexOf("frame.SetMatchMode(1,0,74)");
  // This has to come before the next check: a missing entry has a negative position, and -1 plus 1
  // would be 0, the position of the first entry in the log.
  ASSERT_GE(mode, 0);
  // EndWaiting must follow the match mode directly, with no other recorded call between them.
  EXPECT_EQ(calls_.IndexOf("frame.EndWaiting"), mode + 1);
  EXPECT_GE(calls_.IndexOf("frame.SetFrameVisible(1)"), 0);
}

TEST_F(StatusSwitchTest, TheFirstHomePageBeforeTheModuleLoadsItFirstThenCompletes) {
  stage_->init();
  headless_host::ServicesOf(ui_)->Answers();
  ui_->ShowLoading(1);
  // Cleared after the loading window is shown, so the progress and hide entries looked for below
  // can only come from the switch.
  host_.journal().Clear();
  // Nothing is bound, so the stage holds this request back: it takes both locks, moves the
  // progress and queues a load. The queued task asks for the same status again, and only that
  // second request sets the global status to switching.
  stage_->OnSwitchStatus(0, KOV_CLIENT::CUS_Zk2_New_HomePage);
  KOV_CLIENT::UILock* locks = ui_->GetUILock();
  EXPECT_TRUE(locks->held_keys.count("ui_key_uistate_for_switch"));
  EXPECT_TRUE(locks->held_keys.count("ui_key_init_world_map"));
  EXPECT_GE(host_.journal().IndexOf("wm.MoveLoadingProgress(0,10,7580,正在加载主界面模块...)"), 0);
  EXPECT_EQ(g_GetUIStatus(), KOV_CLIENT::CUS_MINI_Login);  // not switching yet
  corekit::LogCapture capture;
  corekit::RunTaskPass();
  // The task loaded (here: tried to), released the world-map lock and asked again.
  EXPECT_FALSE(locks->held_keys.count("ui_key_init_world_map"));
  EXPECT_TRUE(capture.Contains("InitUIMainTaskForPreSwitch"));
  EXPECT_EQ(g_GetUIStatus(), KOV_CLIENT::CUS_Zk2_SWICHING);
  EXPECT_EQ(share_->GetLastUIStatus(), KOV_CLIENT::CUS_MINI_Login);
  corekit::RunTaskPass();  // the repeated request does not load again
  // Had the repeated request queued another load, the module would be tried again on each round.
  // No live task after the second pass shows that the chain ends, although the load did not
  // succeed.
  EXPECT_EQ(corekit::LiveTaskCount(), 0);
  stage_->FrameWndSwitch(0, KOV_CLIENT::CUS_Zk2_New_HomePage);
  EXPECT_EQ(g_GetUIStatus(), KOV_CLIENT::CUS_Zk2_New_HomePage);
  EXPECT_GE(host_.journal().IndexOf("wm.HideLoading"), 0);
  EXPECT_FALSE(locks->held_keys.count("ui_key_uistate_for_switch"));
}

// One row of answers given by the engine and the complete list of music calls the frame must then
// receive. An empty list means that neither of the two calls may be made.
struct MusicCase {
  bool plays;
  bool chooses;
  std::vector<std::string> frame_calls;
};

TEST_F(StatusSwitchTest, TheSwitchsMusicFollowsTheEnginesAnswers) {
  stage_->init();
  Bind({33});
  // When no background music plays, only the second call is made. When it plays and the engine
  // chooses, both are made, A before B. When it plays and the engine does not choose, the stage
  // would pick from a list itself, and the frame hears nothing.
  const MusicCase cases[] = {
      {false, false, {"frame.OnSwitchMusicB"}},
      {true, true, {"frame.OnSwitchMusicA", "frame.OnSwitchMusicB"}},
      {true, false, {}},  // no download-resource manager: no list, nothing played
  };
  for (const MusicCase& c : cases) {
    Answers().plays_background_music = c.plays;
    Answers().chooses_switch_music = c.chooses;
    calls_.Clear();
    stage_->OnSwitchStatus(0, KOV_CLIENT::CUS_Zk2_WaitingRoom);
    // Checked before the switch is completed, because the music is settled during the request.
    // From the second row on the stage is already at 33, and a switch to the same status still
    // goes through the music.
    EXPECT_EQ(calls_.With("frame.OnSwitchMusic"), c.frame_calls) << c.plays << c.chooses;
    stage_->FrameWndSwitch(0, KOV_CLIENT::CUS_Zk2_WaitingRoom);
  }
  // Looked at after all rows, so it covers the third one, where the stage is left to choose but
  // has no list to choose from.
  EXPECT_TRUE(host_.journal().With("engine.PlayMusicByName").empty());
}

TEST_F(StatusSwitchTest, TheStageReleasesWhatExistsInOrder) {
  stage_->init();
  Bind({33});
  calls_.Clear();
  // Released here instead of in TearDown, so that the shutdown calls can be read while the log
  // still exists.
  stage_.reset();
  const int ui_main_down = calls_.IndexOf("uimain.Shutdown");
  const int unregistered = calls_.IndexOf("frame.UnregisterWindow(TUIwnd_create_newrole)");
  const int frame_down = calls_.IndexOf("frame.Shutdown");
  // Once the first position is known to be at least 0, the two comparisons also prove that the
  // later entries exist, since a missing one would have a negative position.
  ASSERT_GE(ui_main_down, 0);
  EXPECT_LT(ui_main_down, unregistered);
  EXPECT_LT(unregistered, frame_down);
}

// A recorded round's text: with a version attribute unless null, and the
// GameInfo element's attributes unless there is none.
std::string Record(const char* version, const char* game_info) {
  // The arguments go into the text as they are, so game_info must bring its own quotes, as in
  // GameMode='70' SongId='3'. Null leaves the version out, while an empty string would still write
  // the attribute.
  std::string text = "<R";
  if (version != nullptr) text += std::string(" RecordVersion='") + version + "'";
  text += ">";
  if (game_info != nullptr)
    text += std::string("<GameInfo ") + game_info + "><StoryLevelInfoList/><NPCList/></GameInfo>";
  return text + "</R>";
}

TEST_F(StatusSwitchTest, ARecordedRoundIsPlayedOnlyAtAVersionItsGameModeTakes) {
  stage_->init();
  Bind({36});
  calls_.Clear();
  // An empty text, a text cut off inside an element, and a well-formed record of mode 70 without a
  // version. Each must be dropped before the module, the frame or the status is touched.
  for (const std::string& dropped : {std::string(), std::string("<R><GameInfo"), Record(nullptr, "GameMode='70'")}) {
    ui_main_.frame.window.Emit(KOV_CLIENT::frame_signal::kPlayRecord, dropped.c_str());
    EXPECT_TRUE(calls_.All().empty()) << dropped;
    EXPECT_EQ(g_GetUIStatus(), KOV_CLIENT::CUS_MINI_Login) << dropped;
  }
  // The temporary text lives until the end of this statement. That is long enough, because the
  // handler has finished with it when Emit returns. The call then carries mode 70, song 3 and
  // version 5.
  ui_main_.frame.window.Emit(KOV_CLIENT::frame_signal::kPlayRecord, Record("5", "GameMode='70' SongId='3'").c_str());
  EXPECT_EQ(calls_.With("uimain.PlayRecord"), std::vector<std::string>{"uimain.PlayRecord(70,3,5)"});
  // Then the switch to playback.
  EXPECT_EQ(g_GetUIStatus(), KOV_CLIENT::CUS_Zk2_SWICHING);
  EXPECT_GE(calls_.IndexOf("frame.OnEnterMatchView"), 0);
  corekit::RunTaskPass();
  EXPECT_GE(calls_.IndexOf("wnd36.task"), 0);
}

TEST_F(StatusSwitchTest, ARecordWithoutGameInfoIsPlayedWithTheDefaults) {
  stage_->init();
  Bind({36});
  calls_.Clear();
  stage_->OnPlayRecord(Record(nullptr, nullptr));
  // Without the element the mode is 10000 and the song 0, and a missing version counts as -1. The
  // default mode accepts that version, whereas mode 70 above refuses a record without one.
  EXPECT_EQ(calls_.With("uimain.PlayRecord"), std::vector<std::string>{"uimain.PlayRecord(10000,0,-1)"});
}

TEST_F(StatusSwitchTest, WithoutTheUIMainInterfaceARecordStillSwitchesToPlayback) {
  stage_->init();
  // Bind is left out, so there is no interface to hand the record to. Version 5 is one that mode
  // 70 takes, so the record passes the check and the switch still goes ahead.
  stage_->OnPlayRecord(Record("5", "GameMode='70'"));
  EXPECT_EQ(g_GetUIStatus(), KOV_CLIENT::CUS_Zk2_SWICHING);
  stage_->FrameWndSwitch(0, KOV_CLIENT::CUS_Zk2_PlayRecord);
  EXPECT_EQ(g_GetUIStatus(), KOV_CLIENT::CUS_Zk2_PlayRecord);
}

// The in-round module: the real stand-in, loaded by name, and what it was told.
class InRoundTest : public StatusSwitchTest {
 protected:
  // An arbitrary value that is easy to find again in the journal, where it appears as 0x5a5.
  static constexpr std::uint32_t kHostWindow = 0x5A5;
  void SetUp() override {
    StatusSwitchTest::SetUp();
    // Replaces the base fixture's stage, which has host window 0. The new stage is built before
    // the old one is destroyed, so the journal is emptied only after both steps.
    stage_ = std::make_unique<UIStgage>(kHostWindow, ui_, nullptr, nullptr, true);
    Forget();
  }
  void TearDown() override {
    // The base part comes first, so the stage is gone before the lists change. Both lists reach
    // beyond the fixture and would otherwise make the module missing for later tests too.
    StatusSwitchTest::TearDown();
    static_kit::SetMissingModules({});
    os::SetMissingExports({});
  }
  // Held for the whole binary, so that the journal outlives the stages that
  // unload the module and stays readable while a test makes it missing.
  static os::ModuleHandle Module() {
    // Loaded on first use, which is the Forget() in SetUp, and so before a test can declare the
    // module missing. It is never freed.
    static const os::ModuleHandle module = os::LoadLibrary("roundplay.dll");
    return module;
  }
  template <class Proc>
  static Proc Export(const char* name) {
    auto proc = reinterpret_cast<Proc>(os::GetProcAddress(Module(), name));
    EXPECT_NE(proc, nullptr) << name;
    return proc;
  }
  static std::string Journal() { return Export<RoundPlayJournalProc>(kRoundPlayJournalExport)(); }
  static void Forget() { Export<RoundPlayForgetProc>(kRoundPlayForgetExport)(); }
  static int Live() { return Export<RoundPlayLiveProc>(kRoundPlayLiveExport)(); }
  // A pointer as the journal writes it.
  static std::string Hex(const void* pointer) {
    // Room enough for a 64-bit pointer: 0x, sixteen digits and the terminator make 19 characters.
    // A null pointer comes out as 0x0.
    char text[24];
    std::snprintf(text, sizeof text, "0x%jx", static_cast<std::uintmax_t>(reinterpret_cast<std::uintptr_t>(pointer)));
    return text;
  }

  // Built with the fixture, so the login component is active before SetUp creates a stage. It is
  // destroyed only after TearDown has released the stage that was given the login.
  stage_test::LoginApplication app_;
};

TEST_F(InRoundTest, TheStartCreatesTheInstanceAndWiresItToBothModuleFaces) {
  // Bound before init(), unlike in the tests above: the instance is created during init() and can
  // be wired only to a frame and an interface that are already there.
  Bind({33});
  calls_.Clear();
  corekit::LogCapture capture;
  stage_->init();
  ASSERT_NE(ui_main_.ingame, nullptr);
  const std::string engine = Hex(ui_->GetEngine());
  // FakeLogin has several bases, so the address depends on the face it is seen through. The casts
  // here and for the frame give the pointers that are really passed to the module.
  const std::string login = Hex(static_cast<IComponentClient*>(&app_.login));
  EXPECT_EQ(Journal(), "create_ingame_instance engine=" + engine + " host_window=0x5a5 reserved=0x0 login=" + login +
                           " -> " + Hex(ui_main_.ingame) + "\ninit engine=" + engine +
                           " host_window=0x5a5 login=" + login + "\nset_frame_interface " +
                           Hex(static_cast<KOV_CLIENT::I_WindowFrame*>(&ui_main_.frame)) + "\n");
  EXPECT_EQ(ui_main_.frame.ingame, ui_main_.ingame);
  EXPECT_GE(calls_.IndexOf("uimain.SetInGameInstance"), 0);
  EXPECT_LT(calls_.IndexOf("uimain.SetInGameInstance"), calls_.IndexOf("frame.SetStage"));
  EXPECT_LT(calls_.IndexOf("frame.SetStage"), calls_.IndexOf("frame.SetInGameInstance"));
  EXPECT_TRUE(capture.Contains("时长统计：init_round_play：InitRoundPlayDll：m_ingame_instance->init()：0"));
  // The stage's own load of the module must give the same handle as Module(), and that handle must
  // be known to the module registry.
  const std::vector<void*> handles = corekit::RegisteredModuleHandles();
  EXPECT_NE(std::find(handles.begin(), handles.end(), Module()), handles.end());

  // Asked by the frame: another value leaves the flag, 0 sets it and keeps
  // the instance there is.
  bool done = false;
  stage_->OnRequestInRoundModule(1, &done);
  EXPECT_FALSE(done);
  // With the journal emptied, an empty journal after the request shows that no second instance was
  // created, initialised or wired.
  Forget();
  stage_->OnRequestInRoundModule(0, &done);
  EXPECT_TRUE(done);
  EXPECT_EQ(Journal(), "");

  stage_.reset();
  // The instance is uninitialised before it is released. The journal can still be read after the
  // stage has let go of the module because Module() holds it too.
  EXPECT_EQ(Journal(), "uninit\nrelease\n");
  EXPECT_EQ(Live(), 0);
}

TEST_F(InRoundTest, WithoutTheModuleOrItsExportThereIsNoInstanceUntilTheFrameAsksForIt) {
  // Two ways for the load to fail, by the module or by its creating export. The stage must behave
  // the same in both.
  const struct {
    const char* name;
    std::vector<std::string> missing_modules;
    std::vector<os::ModuleExport> missing_exports;
  } forms[] = {{"no module", {"roundplay"}, {}},
               {"no export", {}, {{"roundplay", KOV_CLIENT::kCreateInGameInstanceExport}}}};
  for (const auto& form : forms) {
    SCOPED_TRACE(form.name);
    static_kit::SetMissingModules(form.missing_modules);
    os::SetMissingExports(form.missing_exports);
    Forget();
    // Each form needs a new stage, created after the lists are set, because init() makes its
    // attempt to load the module only then.
    stage_ = std::make_unique<UIStgage>(kHostWindow, ui_, nullptr, nullptr, true);
    corekit::LogCapture capture;
    stage_->init();
    const std::vector<std::string> texts = capture.Texts();
    // The load's line and the start's.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "false"), 2);
    bool done = false;
    stage_->OnRequestInRoundModule(0, &done);
    // The ask is for 0, the value that does load, so the flag stays false because the load failed
    // and not because of the value.
    EXPECT_FALSE(done);
    EXPECT_TRUE(capture.Contains("open roundplay_d.dll fail"));
    EXPECT_EQ(Journal(), "");

    // Once it can be had, the frame's ask for 0 loads it, and only that.
    static_kit::SetMissingModules({});
    os::SetMissingExports({});
    stage_->OnRequestInRoundModule(1, &done);
    EXPECT_FALSE(done);
    EXPECT_EQ(Journal(), "");
    stage_->OnRequestInRoundModule(0, &done);
    EXPECT_TRUE(done);
    // Without the UI-main module the instance hears of no frame.
    EXPECT_NE(Journal().find("\nset_frame_interface null\n"), std::string::npos) << Journal();
    // Released inside the loop, so that the count of live instances is back at 0 before the next
    // form starts.
    stage_.reset();
    EXPECT_EQ(Live(), 0);
  }
}

TEST(StatusNames, TheStatusesReportedToTheLoginComponent) {
  const std::vector<int> reported = {11, 13, 50, 51, 52, 53, 55, 56, 57, 65, 70, 73, 74, 75, 76, 77, 80, 81};
  // The range begins below the first status and ends above 81, the highest one listed. Every
  // number in it that is not listed must give false, for example 33, 34 and 36.
  for (int status = -1; status <= 82; ++status) {
    const bool listed = std::find(reported.begin(), reported.end(), status) != reported.end();
    EXPECT_EQ(UIStgage::IsStatusReportedToLogin(static_cast<ClientUIStatus>(status)), listed) << status;
  }
}

}  // namespace
