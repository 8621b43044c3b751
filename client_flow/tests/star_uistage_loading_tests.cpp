// The stage's cover windows and remaining operations on the headless host:
// the lost-focus window and its holds, the focus watch, the quit question,
// the frame and engine forwarding, the download manager's loading notices
// and the loading windows' frames, the end of a scene download, and the
// release of the login windows while a login task waits and after it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "client_flow/create_newrole/tui_wnd_create_newrole.h"
#include "client_flow/loading/tui_cover_windows.h"
#include "client_flow/loading/tui_create_role_loading.h"
#include "client_flow/loading/tui_web_full_loading.h"
#include "client_flow/loading/tui_web_quick_loading.h"
#include "client_flow/minigame/tui_minigame_login.h"
#include "client_flow/star_uistage.h"
#include "client_flow/tests/support/notice_wnd.h"
#include "client_flow/tests/support/recording_ui_main.h"
#include "client_flow/tests/support/scripted_lobby.h"
#include "client_flow/tests/support/stage_fixture.h"
#include "core/task/task.h"
#include "core/text/text_convert.h"
#include "corekit/stand_in.h"
#include "host/headless_services.h"
#include "host/headless_ui.h"
#include "module_base/shared_settings.h"
#include "platform/client_frame/tui_framework_imp/download_resource/download_state_signals.h"
#include "platform/client_frame/tui_framework_imp/tests/download_resource/null_download_resource_manager.h"
#include "qos/qos_keys.h"
#include "ui_components/ui_msgbox/tui_songbook_msgbox.h"
#include "uimain/frame_signals.h"

namespace {

using KOV_CLIENT::ClientUIStatus;

headless_host::NativeWindow* Native(KOV_CLIENT::TUIWnd& window) {
  return dynamic_cast<headless_host::NativeWindow*>(window.GetNativeWnd());
}

// The module's texts are GB18030; the host keeps what it shows in UTF-8.
std::wstring Wide(const char* text) { return MultiByteToWide(text).wide(); }

// What a frame window's signal carried: (text, u32) each.
class NoticeWatch final : public ISignalObserver {
 public:
  void OnSignal(CIStream& in) override {
    const char* text = nullptr;
    std::uint32_t value = 0;
    in.ReadCString(text);
    in >> value;
    notices.push_back(std::string(text) + "," + std::to_string(value));
  }
  void Release() override {}
  std::vector<std::string> notices;
};

// A download-resource manager whose only part is its signals.
class SignalledDownloads final : public kit_test::NullDownloadResourceManager {
 public:
  SignalDispatcher* GetSignalDispatcher() override { return &signals; }
  void Update(std::uint32_t elapsed_ms) override { updates.push_back(elapsed_ms); }
  SignalDispatcher signals;
  std::vector<std::uint32_t> updates;
};

class StageLoadingTest : public stage_test::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    app_ = std::make_unique<stage_test::LobbyApplication>();
    app_->lobby.Reset();
    services_ = headless_host::ServicesOf(ui_);
    host_.options().Set("Game.RunningEnv", "1");
    ui_->SetAResourceManager(&downloads_);
    NewStage();
  }
  void TearDown() override {
    RunTasks();
    StageFixture::TearDown();
    ui_->SetAResourceManager(nullptr);
    app_.reset();
  }
  // The stage's tasks (a big loading window's hide) run on it to their end.
  static void RunTasks() {
    for (int pass = 0; pass < 20 && corekit::LiveTaskCount() > 0; ++pass) corekit::RunTaskPass();
  }
  // Without the background downloads, which a running environment has.
  void NewStage() {
    RunTasks();
    stage_.reset();
    stage_ = std::make_unique<KOV_CLIENT::UIStgage>(0, ui_, nullptr, nullptr, false);
    stage_->init();
  }
  void BindFrame() {
    stage_->AdoptUIMain(&ui_main_);
    stage_->BindUIMain();
    calls_.Clear();
  }
  KOV_CLIENT::TUIWnd& FrameWindow() { return ui_main_.frame.window; }
  static std::wstring BoxText(KOV_CLIENT::TUIsongbook_msgbox& box) {
    const std::string* shown = Native(*Find(box, "rv_des"))->Value("Shown");
    return shown != nullptr ? headless_host::Wide(*shown) : L"";
  }
  void Focus(bool held) { services_->Answers().focus = held; }
  void EmitHold(bool enable) { ui_main_.frame.focus.Emit(KOV_CLIENT::focus_signal::kLostFocusEnable, enable); }
  bool LostFocusShown() { return Native(*stage_->GetLostFocusWnd())->visible(); }
  void EmitEnded(const char* scene, KOV_CLIENT::a_resource::Outcome result, std::uint32_t type) {
    download_state::EmitEnded(downloads_.signals, scene, result, type);
  }
  void EmitStarted(std::uint32_t kind) { download_state::EmitStarted(downloads_.signals, kind, "scene"); }
  void EmitProgress(std::uint32_t percent, std::uint32_t kind) {
    download_state::EmitProgress(downloads_.signals, percent, kind);
  }
  // What a control of window's tree was last told (UTF-8; "" for nothing).
  static std::string Told(KOV_CLIENT::TUIWnd& window, const std::string& control, const std::string& operation) {
    KOV_CLIENT::TUIWnd* found = Find(window, control);
    const std::string* value = found != nullptr ? Native(*found)->Value(operation) : nullptr;
    return value != nullptr ? *value : "";
  }
  int Refreshes() { return JournalCount("wm.RefreshLoading(2)"); }
  // A stage of the role-creation client (1) or the full client (0).
  void NewStageOf(int create_role) {
    g_SetSharedIntSetting("CREATE_ROLE", create_role);
    NewStage();
  }

  SignalledDownloads downloads_;
  std::unique_ptr<stage_test::LobbyApplication> app_;
  headless_host::ServiceControl* services_ = nullptr;
  stage_test::Calls calls_;
  stage_test::RecordingUIMain ui_main_{calls_};
};

TEST_F(StageLoadingTest, TheLostFocusWindowIsMadeOnceAndOnlyInARunningEnvironmentOfOne) {
  KOV_CLIENT::TUILostFocusWnd* window = stage_->GetLostFocusWnd();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(stage_->GetLostFocusWnd(), window);
  headless_host::NativeWindow* native = Native(*window);
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(native->parent(), nullptr);
  EXPECT_EQ(native->id_text(), L"lost_focus_wnd");
  EXPECT_EQ(*native->Value("SetLayer"), "4");
  EXPECT_FALSE(native->visible());

  // Any other environment, or none, has no such window.
  for (const char* env : {"0", "2"}) {
    host_.options().Set("Game.RunningEnv", env);
    KOV_CLIENT::UIStgage other(0, ui_, nullptr, nullptr, true);
    EXPECT_EQ(other.GetLostFocusWnd(), nullptr) << env;
    other.enableLostFocusWnd(false);  // nothing to hold back
  }
  EXPECT_FALSE(KOV_CLIENT::g_IsRunningEnvOne(nullptr));
}

TEST_F(StageLoadingTest, TheFramesHoldsKeepTheLostFocusWindowBackUntilNoneIsLeft) {
  BindFrame();
  Focus(false);
  // Two holds, one let go: one is left, and the window stays hidden.
  EmitHold(false);
  EmitHold(false);
  EmitHold(true);
  EXPECT_FALSE(LostFocusShown());
  // The last let go: shown, as the game window has no focus.
  corekit::LogCapture capture;
  EmitHold(true);
  EXPECT_TRUE(capture.Contains("[enableLostFocusWnd] cur enableLostFocusWnd = 0"));
  EXPECT_TRUE(LostFocusShown());
  // Below no hold nothing changes, even with the focus back.
  Focus(true);
  EmitHold(true);
  EXPECT_TRUE(LostFocusShown());
  EmitHold(false);  // back at 0: the window follows the focus
  EXPECT_FALSE(LostFocusShown());
}

TEST_F(StageLoadingTest, TheFocusWatchFollowsChangesOnlyWithoutHoldsButReportsEveryChange) {
  BindFrame();
  stage_->enableLostFocusWnd(false);  // one hold
  Focus(false);
  stage_->Update(0);
  EXPECT_FALSE(LostFocusShown());
  EXPECT_EQ(qos_->GetIntValue(qos::kFocus), 0);
  stage_->enableLostFocusWnd(true);  // none left: the window follows the focus at once
  EXPECT_TRUE(LostFocusShown());
  Focus(true);
  stage_->Update(0);
  EXPECT_FALSE(LostFocusShown());
  EXPECT_EQ(qos_->GetIntValue(qos::kFocus), 1);
  // An unchanged focus reports nothing again.
  qos_->SetIntValue(qos::kFocus, 7);
  stage_->Update(0);
  EXPECT_EQ(qos_->GetIntValue(qos::kFocus), 7);
}

TEST_F(StageLoadingTest, TheQuitQuestionGoesToTheFrameOrItsOwnBoxWithTheHostsInputBack) {
  // No frame: the start-up's quit box asks, with the normal cursor.
  stage_->AskQuit();
  EXPECT_EQ(JournalCount("input.RestoreInput(1)"), 1);
  EXPECT_EQ(JournalCount("input.RestoreCursor(1)"), 1);
  KOV_CLIENT::TUIsongbook_msgbox* box = stage_->GetInitMsgBox();
  EXPECT_EQ(BoxText(*box), Wide("亲，一大波新手福利还在等你领取，确定要离开游戏吗?"));
  EXPECT_EQ(*Native(*box)->Value("SetLayer"), "3");
  EXPECT_TRUE(ui_->GetUILock()->quiet);

  // With a frame: the frame asks.
  BindFrame();
  stage_->AskQuit();
  EXPECT_EQ(calls_.With("frame.OnQuitRequest").size(), 1u);
  EXPECT_EQ(JournalCount("input.RestoreInput(1)"), 2);
}

TEST_F(StageLoadingTest, FrameAndEngineCallsAreForwardedAndTheSwitchOnlyOnAChange) {
  stage_->RestoreFrame(false);  // no frame: nothing
  BindFrame();
  stage_->RestoreFrame(true);
  stage_->RestoreFrame(false);
  stage_->ShowFrame();
  stage_->ForwardHostCommand();
  EXPECT_EQ(calls_.All(),
            (std::vector<std::string>{"frame.SetFrameVisible(1)", "frame.SetFrameVisible(1)", "frame.OnHostCommand"}));
  stage_->SetEngineSwitch(false);  // as it stands
  stage_->SetEngineSwitch(true);
  stage_->SetEngineSwitch(true);
  services_->Answers().engine_root = false;
  stage_->SetEngineSwitch(false);  // stored, nobody to tell
  services_->Answers().engine_root = true;
  stage_->SetEngineSwitch(true);
  EXPECT_EQ(services_->SwitchFlags(), (std::vector<bool>{true, true}));
}

TEST_F(StageLoadingTest, TheLoadingWindowsAreMadeOnceTheBigOnesHiddenAboveTheUI) {
  KOV_CLIENT::TUIweb_quick_loading* quick = stage_->GetWebQuickLoadingWnd();
  KOV_CLIENT::TUIweb_full_loading* full = stage_->GetWebFullLoadingWnd();
  KOV_CLIENT::TUIcreate_role_loading* role = stage_->GetCreateRoleLoadingWnd();
  ASSERT_TRUE(quick != nullptr && full != nullptr && role != nullptr);
  EXPECT_EQ(stage_->GetWebQuickLoadingWnd(), quick);
  EXPECT_EQ(stage_->GetWebFullLoadingWnd(), full);
  EXPECT_EQ(stage_->GetCreateRoleLoadingWnd(), role);
  EXPECT_EQ(Native(*quick)->id_text(), L"web_quick_loading_wnd");
  EXPECT_EQ(Native(*quick)->parent(), nullptr);
  for (KOV_CLIENT::TUIWnd* big : {static_cast<KOV_CLIENT::TUIWnd*>(full), static_cast<KOV_CLIENT::TUIWnd*>(role)}) {
    headless_host::NativeWindow* native = Native(*big);
    EXPECT_EQ(native->id_text(), L"web_full_loading_wnd");
    EXPECT_EQ(native->parent(), nullptr);
    EXPECT_EQ(*native->Value("SetLayer"), "1");
    EXPECT_FALSE(native->visible());
  }
  const auto& tops = services_->TopWindows();
  const auto [first, last] = tops.equal_range(2);
  std::vector<KOV_CLIENT::IUIWnd*> kind_two;
  for (auto it = first; it != last; ++it) kind_two.push_back(it->second);
  EXPECT_EQ(kind_two, (std::vector<KOV_CLIENT::IUIWnd*>{full->GetNativeWnd(), role->GetNativeWnd()}));
}

TEST_F(StageLoadingTest, TheBigLoadingWindowIsTheClientsOwnAndTakesOnlyPercentsInside) {
  struct Case {
    int create_role;
  };
  for (const Case c : {Case{0}, Case{1}}) {
    SCOPED_TRACE(c.create_role);
    g_SetSharedIntSetting("CREATE_ROLE", c.create_role);
    NewStage();
    const int refreshes = JournalCount("wm.RefreshLoading(2)");
    // While the host shows its own loading screen nothing is shown.
    services_->Answers().host_loading = true;
    stage_->ShowBigLoading();
    EXPECT_EQ(JournalCount("wm.RefreshLoading(2)"), refreshes);
    services_->Answers().host_loading = false;
    stage_->ShowBigLoading();
    EXPECT_EQ(JournalCount("wm.RefreshLoading(2)"), refreshes + 1);
    // Shown at 0, which the role-creation window takes as 100.
    if (c.create_role == 1)
      EXPECT_EQ(stage_->GetCreateRoleLoadingWnd()->GetPercent(), 100);
    else
      EXPECT_EQ(stage_->GetWebFullLoadingWnd()->GetPercent(), 0);
    for (int edge : {0, 100}) stage_->SetBigLoadingPercent(edge);
    EXPECT_EQ(JournalCount("wm.RefreshLoading(2)"), refreshes + 1);
    stage_->SetBigLoadingPercent(40);
    EXPECT_EQ(JournalCount("wm.RefreshLoading(2)"), refreshes + 2);
    KOV_CLIENT::TUIweb_full_loading* full = stage_->GetWebFullLoadingWnd();
    KOV_CLIENT::TUIcreate_role_loading* role = stage_->GetCreateRoleLoadingWnd();
    if (c.create_role == 1) {
      EXPECT_TRUE(Native(*role)->visible());
      EXPECT_FALSE(Native(*full)->visible());
      EXPECT_EQ(role->GetPercent(), 40);
    } else {
      EXPECT_TRUE(Native(*full)->visible());
      EXPECT_FALSE(Native(*role)->visible());
      EXPECT_EQ(full->GetPercent(), 40);
    }
    // The hide is the full web window's, in either client.
    full->ShowWindow(true);
    ASSERT_TRUE(Native(*full)->visible());
    stage_->HideBigLoading();
    EXPECT_FALSE(Native(*full)->visible());
    EXPECT_EQ(Native(*role)->visible(), c.create_role == 1);
  }
  g_SetSharedIntSetting("CREATE_ROLE", 0);
}

// Before the manager's loading notice only the login's host loading screen
// hears its progress; while the host loads, the notice itself is the host's.
TEST_F(StageLoadingTest, DownloadProgressBeforeAnyLoadingWindowOnlyFeedsTheLoginsHostLoadingScreen) {
  struct Case {
    bool host_loading;
    int login_type;
    bool host_fed;
  };
  for (const Case c : {Case{true, 1, true}, Case{true, 0, false}, Case{false, 1, false}}) {
    SCOPED_TRACE(std::to_string(c.host_loading) + "," + std::to_string(c.login_type));
    NewStage();
    stage_->ChangeLoginType(c.login_type);
    services_->Answers().host_loading = c.host_loading;
    const int before = services_->LoadingPercent();
    for (std::uint32_t kind : {0u, 1u}) EmitProgress(40 + kind, kind);
    EXPECT_EQ(services_->LoadingPercent(), c.host_fed ? 41 : before);
    EXPECT_EQ(stage_->GetWebFullLoadingWnd()->GetPercent(), 0);
    EXPECT_EQ(Told(*stage_->GetWebQuickLoadingWnd(), "progress_text", "SetText"), "");
  }
  // A notice while the host loads shows nothing and marks nothing.
  stage_->ChangeLoginType(1);
  services_->Answers().host_loading = true;
  const int refreshes = Refreshes();
  EmitStarted(1);
  EmitStarted(0);
  EXPECT_FALSE(Native(*stage_->GetWebFullLoadingWnd())->visible());
  EXPECT_FALSE(Native(*stage_->GetWebQuickLoadingWnd())->visible());
  EXPECT_EQ(Refreshes(), refreshes);
  EXPECT_EQ(JournalCount("input.SetLoadingInput(1)"), 0);
  EXPECT_TRUE(ui_->GetUILock()->held_keys.empty());
  EmitProgress(60, 1);
  EXPECT_EQ(services_->LoadingPercent(), 60);
  EXPECT_EQ(stage_->GetWebFullLoadingWnd()->GetPercent(), 0);
}

// Kind 1 shows the client's big loading window at 0 with the host's loading
// input; its progress takes only 1..99 and refreshes while the window
// shows; the download's end lets the host's screen have the progress again.
TEST_F(StageLoadingTest, TheBigLoadingNoticeShowsTheClientsWindowAndFeedsItInsidePercents) {
  for (int create_role : {0, 1}) {
    SCOPED_TRACE(create_role);
    NewStageOf(create_role);
    const int refreshes = Refreshes();
    const int inputs = JournalCount("input.SetLoadingInput(1)");
    EmitStarted(1);
    KOV_CLIENT::TUIWnd* big = create_role == 1 ? static_cast<KOV_CLIENT::TUIWnd*>(stage_->GetCreateRoleLoadingWnd())
                                               : stage_->GetWebFullLoadingWnd();
    auto percent = [&] {
      return create_role == 1 ? stage_->GetCreateRoleLoadingWnd()->GetPercent()
                              : stage_->GetWebFullLoadingWnd()->GetPercent();
    };
    EXPECT_TRUE(Native(*big)->visible());
    EXPECT_EQ(percent(), create_role == 1 ? 100 : 0);  // 0 counts as 100 there
    EXPECT_EQ(JournalCount("input.SetLoadingInput(1)"), inputs + 1);
    EXPECT_EQ(Refreshes(), refreshes + 1);

    EmitProgress(40, 1);
    EXPECT_EQ(percent(), 40);
    EXPECT_EQ(Refreshes(), refreshes + 2);
    for (std::uint32_t outside : {0u, 100u, 130u, 0xFFFFFFFFu}) EmitProgress(outside, 1);
    EXPECT_EQ(percent(), 40);
    EXPECT_EQ(Refreshes(), refreshes + 2);

    // A done download that only fills the login's host loading screen
    // keeps the mark; the end proper clears it, and the host loading screen
    // hears the rest.
    services_->Answers().host_loading = true;
    EmitEnded("scene", KOV_CLIENT::a_resource::kEndDone, 1);
    EmitProgress(50, 1);
    EXPECT_EQ(percent(), 50);
    services_->Answers().host_loading = false;
    EmitEnded("scene", KOV_CLIENT::a_resource::kEndDone, 1);
    services_->Answers().host_loading = true;
    EmitProgress(70, 1);
    EXPECT_EQ(services_->LoadingPercent(), 70);
    EXPECT_EQ(percent(), 50);
    services_->Answers().host_loading = false;
  }
  g_SetSharedIntSetting("CREATE_ROLE", 0);

  // The full client while its role-creation window shows: the full window
  // stays hidden, takes the percent and asks for no refresh.
  NewStage();
  KOV_CLIENT::TUIwnd_create_newrole* role = stage_->GetCreateRoleWnd();
  role->TUIWnd::ShowWindow(true);
  ui_->RegisterMainWindow("TUIwnd_create_newrole", role->GetNativeWnd());
  EmitStarted(1);
  const int refreshes = Refreshes();
  EmitProgress(30, 1);
  KOV_CLIENT::TUIweb_full_loading* full = stage_->GetWebFullLoadingWnd();
  EXPECT_FALSE(Native(*full)->visible());
  EXPECT_EQ(full->GetPercent(), 30);
  EXPECT_EQ(Refreshes(), refreshes);
}

// Kind 0: the quick window under its UI lock, fed while it shows, and the
// conditioned windows held until its download ends.
TEST_F(StageLoadingTest, TheQuickLoadingNoticeShowsTheQuickWindowUnderItsLockUntilTheDownloadEnds) {
  stage_test::Notice notice;
  stage_->GetConditionedWndMng().RegisterWnd(&notice);
  stage_->Update(0);
  ASSERT_TRUE(notice.visible);
  KOV_CLIENT::TUIweb_quick_loading* quick = stage_->GetWebQuickLoadingWnd();
  EmitProgress(20, 0);  // not shown yet: nothing
  EXPECT_EQ(Told(*quick, "progress_text", "SetText"), "");

  EmitStarted(0);
  EXPECT_TRUE(Native(*quick)->visible());
  EXPECT_EQ(ui_->GetUILock()->held_keys, std::set<std::string>{"ui_quick_download_resource"});
  EmitProgress(45, 0);
  EXPECT_EQ(Told(*quick, "progress_text", "SetText"), "45%");
  EXPECT_EQ(Told(*quick, "back_img", "material.SetFloat"), "pv,0.45");
  EXPECT_EQ(stage_->GetWebFullLoadingWnd()->GetPercent(), 0);  // kind 0 is not the big one's
  quick->Show(false);
  EmitProgress(50, 0);  // hidden: not fed
  EXPECT_EQ(Told(*quick, "progress_text", "SetText"), "45%");
  quick->Show(true);
  os::AdvanceManualClock(16);
  stage_->Update(0);
  EXPECT_TRUE(notice.updates.empty());

  EmitEnded("scene", KOV_CLIENT::a_resource::kEndDone, 0);
  EXPECT_FALSE(Native(*quick)->visible());
  EXPECT_TRUE(ui_->GetUILock()->held_keys.empty());
  os::AdvanceManualClock(20);
  stage_->Update(0);
  EXPECT_EQ(notice.updates, std::vector<int>{20});  // the held frame is not made up for
  stage_->GetConditionedWndMng().UnregisterWnd(&notice);
}

TEST_F(StageLoadingTest, TheDownloadCountsReachOnlyTheRoleCreationClientsLoadingWindow) {
  constexpr std::uint32_t kMB = 1048576;
  for (int create_role : {0, 1}) {
    SCOPED_TRACE(create_role);
    NewStageOf(create_role);
    download_state::EmitCounters(downloads_.signals, 7 * kMB / 2, 20 * kMB);
    KOV_CLIENT::TUIcreate_role_loading* window = stage_->GetCreateRoleLoadingWnd();
    EXPECT_EQ(window->GetTotalBytes(), create_role == 1 ? static_cast<int>(20 * kMB) : 0);
    EXPECT_EQ(window->GetDownloadedBytes(), create_role == 1 ? static_cast<int>(7 * kMB / 2) : 0);
  }
  g_SetSharedIntSetting("CREATE_ROLE", 0);
}

// The update steps the full web window by the milliseconds between frames,
// and the role-creation loading window only in its own client while shown.
TEST_F(StageLoadingTest, TheStagesUpdateStepsTheLoadingWindowsByTheFrameTime) {
  stage_->Update(0);
  stage_->SetBigLoadingPercent(40);
  os::AdvanceManualClock(500);
  stage_->Update(0);
  EXPECT_EQ(Told(*stage_->GetWebFullLoadingWnd(), "progress_text", "SetText"), "20%");
  os::AdvanceManualClock(600);
  stage_->Update(0);
  EXPECT_EQ(Told(*stage_->GetWebFullLoadingWnd(), "progress_text", "SetText"), "40%");

  struct Case {
    int create_role;
    bool shown;
    bool stepped;
  };
  for (const Case c : {Case{1, true, true}, Case{1, false, false}, Case{0, true, false}}) {
    SCOPED_TRACE(std::to_string(c.create_role) + (c.shown ? " shown" : " hidden"));
    NewStageOf(c.create_role);
    KOV_CLIENT::TUIcreate_role_loading* window = stage_->GetCreateRoleLoadingWnd();
    window->SetProgress(0);  // 100: the story line at its next step
    window->ShowWindow(c.shown);
    stage_->Update(0);
    EXPECT_EQ(
        Told(*window, "StaticText_Description", "SetText") == headless_host::Utf8(Wide("正在加载剧情模块...").c_str()),
        c.stepped);
  }
  g_SetSharedIntSetting("CREATE_ROLE", 0);
}

// The host's frame value is its clock: a download's time-out counted it
// whole each frame and ended every download that took more than one.
TEST_F(StageLoadingTest, TheDownloadManagerIsToldTheMillisecondsSinceTheLastUpdate) {
  stage_->Update(0);
  os::AdvanceManualClock(40);
  stage_->Update(0);
  os::AdvanceManualClock(25);
  stage_->Update(0);
  EXPECT_EQ(downloads_.updates, (std::vector<std::uint32_t>{0, 40, 25}));
}

TEST_F(StageLoadingTest, TheLoginTypeDecidesWhoFeedsTheHostLoadingScreen) {
  services_->Answers().host_loading = true;
  EXPECT_TRUE(stage_->IsHostLoadingForLogin());  // login type 1 from the start
  const int before = services_->LoadingPercent();
  ASSERT_NE(before, 30);
  stage_->SetHostLoadingPercent(30);
  EXPECT_EQ(services_->LoadingPercent(), before);
  stage_->ChangeLoginType(0);
  EXPECT_FALSE(stage_->IsHostLoadingForLogin());
  stage_->SetHostLoadingPercent(30);
  EXPECT_EQ(services_->LoadingPercent(), 30);
  services_->Answers().host_loading = false;
  stage_->SetHostLoadingPercent(40);
  EXPECT_EQ(services_->LoadingPercent(), 30);
}

TEST_F(StageLoadingTest, AFailedSceneDownloadIsToldThroughTheFrameUnlessTheSceneReportsItself) {
  BindFrame();
  NoticeWatch notices;
  FrameWindow().Connect(KOV_CLIENT::frame_signal::kDownloadErrorNotice, &notices);
  const std::string failed_text = "frame.ShowMessage(网络不稳定，下载失败。请检查您的网络连接情况。,0,1,0)";
  const int tasks = corekit::LiveTaskCount();

  // The scenes that report their own failure: no message, no hide task.
  for (const char* scene : {"世界地图", "创建角色", "创建角色-皇宫"}) {
    EmitEnded(scene, KOV_CLIENT::a_resource::kEndFailed, 1);
    EXPECT_TRUE(calls_.All().empty()) << scene;
    EXPECT_EQ(corekit::LiveTaskCount(), tasks) << scene;
  }
  // Another failure: the UI locks cleared and the frame's message; the
  // fashion week's list also tells the frame's page.
  ui_->GetUILock()->Lock("some_lock", 0);
  EmitEnded("fashion_week_player_list", KOV_CLIENT::a_resource::kEndFailed, 1);
  EXPECT_TRUE(ui_->GetUILock()->held_keys.empty());
  EXPECT_EQ(calls_.All(), std::vector<std::string>{failed_text});
  EXPECT_EQ(notices.notices, std::vector<std::string>{"fashion_week_download_error,0"});
  EXPECT_EQ(corekit::LiveTaskCount(), tasks + 1);  // the hide task of type 1
  EmitEnded("other", KOV_CLIENT::a_resource::kEndFailed, 0);
  EXPECT_EQ(notices.notices.size(), 1u);
  EXPECT_EQ(corekit::LiveTaskCount(), tasks + 1);  // type 0 hides no big window

  // The frame that wants its error box: the box tells, and the frame hears.
  calls_.Clear();
  ui_main_.frame.wants_download_error_box = true;
  EmitEnded("other", KOV_CLIENT::a_resource::kEndFailed, 0);
  EXPECT_EQ(calls_.All(), std::vector<std::string>{"frame.OnDownloadErrorShown(1,0,17)"});
  EXPECT_EQ(BoxText(*stage_->GetDiskMsgBox()), Wide("由于您的网络原因，下载出现错误。请确认您的网络链接状态。"));

  // Done or cancelled: no message.
  calls_.Clear();
  EmitEnded("other", KOV_CLIENT::a_resource::kEndDone, 0);
  EmitEnded("other", KOV_CLIENT::a_resource::kEndCancelled, 0);
  EXPECT_TRUE(calls_.All().empty());
  FrameWindow().DisconnectAll();
}

TEST_F(StageLoadingTest, ADoneDownloadDuringTheLoginsHostLoadingOnlyFillsThatScreen) {
  services_->Answers().host_loading = true;
  const int tasks = corekit::LiveTaskCount();
  corekit::LogCapture capture;
  EmitEnded("世界地图", KOV_CLIENT::a_resource::kEndDone, 1);
  EXPECT_TRUE(capture.Contains("a_donwload done scene[世界地图] result[1] type[1]"));
  EXPECT_EQ(services_->LoadingPercent(), 100);
  EXPECT_EQ(corekit::LiveTaskCount(), tasks);
  // Another login type: the download goes its usual way.
  stage_->ChangeLoginType(0);
  EmitEnded("世界地图", KOV_CLIENT::a_resource::kEndDone, 1);
  EXPECT_EQ(corekit::LiveTaskCount(), tasks + 1);
}

// The frame releases the login windows: a login task suspended on the login
// window keeps it until the task ends; the states of 27 and 62 are gone at
// once either way.
TEST_F(StageLoadingTest, ReleasedLoginWindowsOutliveTheTaskThatRunsOnThem) {
  BindFrame();
  stage_test::ScriptedLobby& lobby = app_->lobby;
  for (bool during_task : {true, false}) {
    SCOPED_TRACE(during_task ? "during the login task" : "after it");
    if (!during_task) {
      ui_main_.frame.window.DisconnectAll();
      ui_main_.frame.focus.DisconnectAll();
      NewStage();
      BindFrame();
    }
    lobby.suspend_at = during_task ? "LoadRole" : "";
    stage_->LaunchLoginTask(0);
    corekit::RunTaskPass();
    EXPECT_EQ(lobby.suspended_task != 0, during_task);
    KOV_CLIENT::TUIminigame_login* login = stage_->GetLoginWnd();
    const int login_native = Native(*login)->id();
    const int role_native = Native(*stage_->GetCreateRoleWnd())->id();
    headless_host::UIControl* control = headless_host::ControlOf(ui_);

    FrameWindow().Emit(KOV_CLIENT::frame_signal::kReleaseLoginWindows, true);
    EXPECT_EQ(calls_.With("frame.UnregisterWindow"),
              std::vector<std::string>{"frame.UnregisterWindow(TUIwnd_create_newrole)"});
    EXPECT_EQ(stage_->GetLoginWnd(), nullptr);
    EXPECT_EQ(stage_->GetCreateRoleWnd(), nullptr);
    EXPECT_EQ(stage_->FindState(KOV_CLIENT::CUS_MINI_Login), nullptr);
    EXPECT_EQ(stage_->FindState(KOV_CLIENT::CUS_Zk2_NewRole), nullptr);
    EXPECT_EQ(stage_->GetCurState(), nullptr);
    EXPECT_EQ(control->Find(role_native), nullptr);  // nothing ran on it
    EXPECT_EQ(control->Find(login_native) != nullptr, during_task);
    if (during_task) {
      g_ResumeTask(lobby.suspended_task);
      for (int pass = 0; pass < 10 && control->Find(login_native) != nullptr; ++pass) corekit::RunTaskPass();
      EXPECT_GT(lobby.Count("LoadPet"), 0);  // the chain went on on the window
      EXPECT_EQ(control->Find(login_native), nullptr);
    }
    // A switch after the release leaves nothing behind.
    stage_->FrameWndSwitch(0, KOV_CLIENT::CUS_Zk2_New_HomePage);
  }
}

TEST_F(StageLoadingTest, LoginWindowsStayWhileTheLoginFoundNoRoleAndNoReleaseIsForced) {
  BindFrame();
  KOV_CLIENT::TUIminigame_login* login = stage_->GetLoginWnd();
  ASSERT_FALSE(login->HasRole());
  stage_->ReleaseLoginWindows(false);
  EXPECT_EQ(calls_.All(), std::vector<std::string>{"frame.UnregisterWindow(TUIwnd_create_newrole)"});
  EXPECT_EQ(stage_->GetLoginWnd(), login);
  EXPECT_EQ(stage_->GetStateWindow(KOV_CLIENT::CUS_MINI_Login), login);
}

}  // namespace
