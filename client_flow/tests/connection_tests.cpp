// The stage's connection handling in process: a closed login connection by
// reason, the acknowledgement of the connection-close box after a loss and
// after tips, the queue's end, the router's errors with the one flag of
// their two boxes, quitting and the disk-full box; the scripted lobby is the
// login component, the frame records its calls, the manual clock runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_flow/common/client_uistate.h"
#include "client_flow/loading/tui_cover_windows.h"
#include "client_flow/minigame/tui_minigame_login.h"
#include "client_flow/tests/support/recording_ui_main.h"
#include "client_flow/tests/support/scripted_lobby.h"
#include "client_flow/tests/support/stage_fixture.h"
#include "client_flow/tests/support/static_kit.h"
#include "host/headless_services.h"
#include "host/headless_ui.h"
#include "os/launch.h"
#include "os/process_end_stand_in.h"
#include "os/volume.h"
#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"
#include "platform/logic_frame/tests/inert_component_client.h"
#include "qos/qos_keys.h"
#include "ui_components/ui_main/global_community/global_player/tests/fake_gcom.h"
#include "ui_components/ui_msgbox/tui_connection_close_msgbox.h"
#include "uimain/frame_signals.h"

namespace {

using KOV_CLIENT::UIStgage;
using stage_test::Calls;
using stage_test::RecordingUIMain;

// A further component whose unregistrations are counted.
class CountingComponent final : public test_support::InertComponentClient {
 public:
  explicit CountingComponent(int type) : InertComponentClient(type) {}
  std::int32_t QueryInterface(std::uint32_t, void**) override { return kWellknownFail; }
  // Only calls with notify set are counted, so an expected count of 1 checks the flag as well as
  // the call. A call with false would leave the count at 0.
  std::int32_t Unregister(bool notify) override {
    unregistered += notify ? 1 : 0;
    return -1;
  }
  int unregistered = 0;
};

// Puts a scripted application with two extra components, types 53 and 153, behind a real stage.
// The application and its components live as long as the fixture while the stage may be rebuilt
// several times in one test, so counters and journals have to be reset by hand between rows.
class ConnectionTest : public stage_test::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    // While recording is on, an end of the process is noted in a list, which lets a test check it
    // and carry on.
    os::RecordProcessEnds(true);
    app_.others = {&c53_, &c153_};
    app_.global_community = &gcom_;
  }
  void TearDown() override {
    // The stage goes down while recording is still on, so an end requested during the teardown is
    // caught too.
    StageFixture::TearDown();
    os::RecordProcessEnds(false);
  }
  // The stage with its start-up done, and the UI-main module's frame unless
  // without_ui_main.
  void Start(bool with_ui_main = true) {
    MakeStage();
    stage_->init();
    if (with_ui_main) {
      // The frame is adopted first and bound second; binding works on what was adopted.
      stage_->AdoptUIMain(&ui_main_);
      stage_->BindUIMain();
      // Start runs once per table row, but the signal must be watched once per test. A second
      // Watch would record each emission twice and break the count of 1.
      if (!watching_) signals_.Watch(*ui_main_.frame.FrameTUIWnd(), KOV_CLIENT::frame_signal::kConnectionBoxShown);
      watching_ = true;
    }
    // Start-up itself makes calls and emits signals; dropping them here lets the tests compare
    // complete lists.
    calls_.Clear();
    signals_.Clear();
    // The host's services keep their records across stages, so the present totals are stored as a
    // baseline and later counts start from there.
    messages_ = headless_host::ServicesOf(ui_)->Messages().size();
    notices_ = headless_host::ServicesOf(ui_)->LeaveNotices();
  }
  // The text shown in a box's message view.
  std::wstring Shown(KOV_CLIENT::TUIWnd& box) {
    auto* native = dynamic_cast<headless_host::NativeWindow*>(Find(box, "rv_des")->GetNativeWnd());
    // A box without a shown text and a window that is not a headless one both give an empty
    // string.
    const std::string* shown = native != nullptr ? native->Value("Shown") : nullptr;
    return shown != nullptr ? headless_host::Wide(*shown) : L"";
  }
  // Being managed by the stage's window manager is how these tests tell that a box is up.
  bool Managed(KOV_CLIENT::I_ConditionedWnd* window) { return stage_->GetConditionedWndMng().IsManaged(window); }
  bool LinkShown() {
    auto* native =
        dynamic_cast<headless_host::NativeWindow*>(Find(*stage_->GetConnCloseMsgBox(), "btn_link")->GetNativeWnd());
    // A link without a native window counts as not shown.
    return native != nullptr && native->visible();
  }
  // The box acknowledged with its lone OK, which closes it.
  static void Acknowledge(KOV_CLIENT::TUIsongbook_msgbox& box) { box.OnOnlyOkClick(box.GetInstanceID()); }
  static headless_host::NativeWindow* Native(KOV_CLIENT::TUIWnd& window) {
    return dynamic_cast<headless_host::NativeWindow*>(window.GetNativeWnd());
  }
  // The host's messages of an id and its leave notices since Start.
  int Messages(int id) {
    const auto& all = headless_host::ServicesOf(ui_)->Messages();
    int n = 0;
    // Skips everything before the baseline and adds each comparison as 0 or 1. With a baseline of
    // 4 and six messages, only entries 4 and 5 are looked at.
    for (std::size_t i = messages_; i < all.size(); ++i) n += all[i][0] == id;
    return n;
  }
  int LeaveNotices() { return headless_host::ServicesOf(ui_)->LeaveNotices() - notices_; }
  // The name has to match the recorded text including its arguments, as in
  // "OnConnectionLostShown(1)".
  bool FrameTold(const std::string& call) { return calls_.IndexOf("frame." + call) >= 0; }

  stage_test::LobbyApplication app_;
  CountingComponent c53_{53};
  CountingComponent c153_{153};
  gcom_test::FakeGcom gcom_;
  Calls calls_;
  // Built on calls_, so it must stay declared after it.
  RecordingUIMain ui_main_{calls_};
  kit_test::SignalLog signals_{host_.journal()};
  corekit::LogCapture log_;
  bool watching_ = false;
  std::size_t messages_ = 0;
  int notices_ = 0;
};

TEST_F(ConnectionTest, EachCloseReasonShowsItsTextAndTellsTheFrameAsItsRowSays) {
  const std::wstring lost = L"您已经与服务器断开连接!";
  const std::wstring elsewhere = L"您的账号在另一地点登录，您被迫下线。如果不是您本人操作，请您尽快修改密码。";
  // The notice is the text the lobby offers for the close. Reasons 1003 and 4000 prefer it over
  // their own text, 7 shows it alone, and 1002, 4002 and 5002 ignore it. The frame hears
  // OnConnectionLost just where the lost or elsewhere text is shown, which is why the two rows for
  // 4000 differ.
  const struct Row {
    std::uint32_t reason;
    const char* notice;
    std::wstring text;  // empty: no box
    bool alert, connection_lost, lost_shown, link, cover;
  } rows[] = {
      {0, "", lost, true, true, true, false, false},
      {5, "", lost, true, true, true, false, false},
      {7, "服务器维护", L"服务器维护", true, false, true, false, false},
      {1002, "ignored", L"改名成功，请重新登录游戏。", false, false, false, false, true},
      {1003, "", L"服务器通知您下线，请重新登录游戏。", true, false, true, false, false},
      {1003, "您已被请离", L"您已被请离", true, false, true, false, false},
      {4000, "", elsewhere, true, true, true, false, false},
      {4000, "别处登录", L"别处登录", true, false, true, false, false},
      {4002, "ignored", L"您已被管理员请离游戏，请重新登录。", true, false, true, false, false},
      {4003, "", L"您的账号已被冻结，如有疑问，请联系客服。", true, false, true, false, false},
      {4004, "", L"您的账号存在异常，已被暂时锁定，请点击下方链接联系客服。", true, false, true, true, false},
      {4005, "", L"服务器正在维护，请稍后再登录游戏。", true, false, true, false, false},
      {4006, "", L"您已离开跨服社区，请重新登录游戏。", true, false, true, false, false},
      {5002, "ignored", L"", true, false, true, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.reason);
    Start();
    app_.lobby.notice = row.notice;
    // Zeroed so that the 2 expected below can come from nothing but this close.
    qos_->SetIntValue(qos::kLoginErrorStage, 0);
    // A key is held beforehand; otherwise the empty key set below would prove nothing about the
    // release.
    ui_->GetUILock()->Lock("ui_key_uistate_for_switch", 0);
    const std::uint32_t before = os::GetTickCount();
    stage_->ConnectionClosed(row.reason);
    // The clock is manual, so the 1000 ms were spent inside ConnectionClosed itself.
    EXPECT_EQ(os::GetTickCount() - before, 1000u);
    EXPECT_EQ(qos_->GetIntValue(qos::kExitCode), static_cast<std::int32_t>(row.reason));
    EXPECT_EQ(qos_->GetIntValue(qos::kLoginErrorStage), 2);
    EXPECT_EQ(qos_->GetIntValue(qos::kLoginErrorType), static_cast<std::int32_t>(row.reason));
    // Both components are told once per close, whatever the reason.
    EXPECT_EQ(c53_.unregistered, 1);
    EXPECT_EQ(c153_.unregistered, 1);
    KOV_CLIENT::TUIMiniGame_ConnectionCloseMessageBox* box = stage_->GetConnCloseMsgBox();
    EXPECT_EQ(Managed(box), !row.text.empty());
    // A box announces itself with one signal. The row for 5002 has no box and so no signal,
    // although the frame still hears that the loss was shown.
    EXPECT_EQ(signals_.emissions().size(), row.text.empty() ? 0u : 1u);
    if (!row.text.empty()) {
      EXPECT_EQ(Shown(*box), row.text);
      EXPECT_EQ(signals_.emissions()[0].payload, std::vector<std::uint8_t>{0});
      EXPECT_EQ(box->GetStyle(), 0);
    }
    EXPECT_EQ(FrameTold("OnConnectionLost"), row.connection_lost);
    EXPECT_EQ(FrameTold("OnConnectionLostShown(1)"), row.lost_shown);
    EXPECT_EQ(LinkShown(), row.link);
    // The cover is expected for 1002 alone, the one reason that also keeps the frame from hearing
    // about a loss.
    EXPECT_EQ(Managed(stage_->GetTopmostWnd()), row.cover);
    // Every reason ends the same way.
    EXPECT_TRUE(ui_->GetUILock()->held_keys.empty());
    EXPECT_TRUE(ui_->GetUILock()->quiet);
    EXPECT_FALSE(stage_->GetLoginWnd()->GetNativeWnd()->IsVisible());
    // This must be the very last call to the frame; anything added after it in the close path
    // fails here.
    EXPECT_EQ(calls_.With("frame.").back(), "frame.AfterConnectionLost");
    EXPECT_TRUE(log_.Contains("ConnectionClosed: " + std::to_string(row.reason) + "，m_conn_stat： 0"));
    stage_.reset();
    // The components outlive the stage, so without this the next row would count 2.
    c53_.unregistered = c153_.unregistered = 0;
    signals_.Clear();
  }
}

TEST_F(ConnectionTest, TheQuietReasonOnlyUnregistersAndAnyReasonWhileQuittingEndsTheProcess) {
  Start();
  // A marker value that both closes in this test have to leave alone.
  qos_->SetIntValue(qos::kExitCode, 77);
  const std::uint32_t before = os::GetTickCount();
  stage_->ConnectionClosed(1000);
  EXPECT_EQ(c53_.unregistered, 1);
  EXPECT_EQ(c153_.unregistered, 1);
  EXPECT_TRUE(log_.Contains("CCliGlobalPlayer::UnRegister m_is_in_global == false"));
  // The quiet reason returns without the one-second wait.
  EXPECT_EQ(os::GetTickCount(), before);
  EXPECT_EQ(qos_->GetIntValue(qos::kExitCode), 77);
  EXPECT_FALSE(Managed(stage_->GetConnCloseMsgBox()));
  EXPECT_TRUE(calls_.All().empty());

  stage_->SetQuitting();
  // Reason 5 would normally show a box, write the exit code and tell the frame. While quitting it
  // does none of this and ends the process with code 3.
  stage_->ConnectionClosed(5);
  // Still measured from before the first close. That one took 0 ms, so the full second belongs to
  // this call.
  EXPECT_EQ(os::GetTickCount() - before, 1000u);
  EXPECT_EQ(os::RecordedProcessEnds(), std::vector<std::uint32_t>{3});
  EXPECT_EQ(qos_->GetIntValue(qos::kExitCode), 77);
  EXPECT_FALSE(Managed(stage_->GetConnCloseMsgBox()));
  EXPECT_TRUE(calls_.All().empty());
}

TEST_F(ConnectionTest, AcknowledgingALossReportsTheLeaveAndHandsOverToTheHost) {
  Start();
  stage_->ConnectionClosed(5);
  // The close alone sends no 1125; the message belongs to the player's acknowledgement.
  ASSERT_EQ(Messages(1125), 0);
  // Taken after the close, so that its own second is not counted with the one spent by the
  // acknowledgement.
  const std::uint32_t before = os::GetTickCount();
  Acknowledge(*stage_->GetConnCloseMsgBox());
  EXPECT_EQ(Messages(1125), 1);
  EXPECT_EQ(LeaveNotices(), 3);
  EXPECT_FALSE(qos_->GetStringValue(qos::kLeaveTime).empty());
  EXPECT_EQ(os::GetTickCount() - before, 1000u);
  // The type in the log is the box's instance id, followed by two flags that stay false for a
  // plain loss.
  EXPECT_TRUE(log_.Contains(
      "ConnectionClosedNotify type=" + std::to_string(stage_->GetConnCloseMsgBox()->GetInstanceID()) + " false false"));
  EXPECT_TRUE(log_.Contains("LeaveGameRqos "));
  // The client does not end itself after a loss; it leaves that to the host.
  EXPECT_TRUE(os::RecordedProcessEnds().empty());
}

TEST_F(ConnectionTest, AcknowledgingTipsRunsTheirFollowUps) {
  // Each row: the tips shown before the one acknowledgement, whether the
  // game quits, whether the login starts again.
  const struct Row {
    // Several tips share one box, and their follow-ups add up: 121 followed by -100 both quits and
    // logs in again, so the later tip does not replace the earlier one.
    std::vector<int> tips;
    bool quits, retries;
  } rows[] = {
      {{-100}, true, false},
      {{121}, false, true},
      {{110}, false, false},
      {{121, -100}, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tips.front());
    Start(false);
    for (int tip : row.tips) stage_->GameErrorTip(tip);
    // Counted after the tips, so the comparison below isolates the acknowledgement. Unlike a loss,
    // a tip sends no further 1125 when it is acknowledged.
    const int messages = Messages(1125);
    Acknowledge(*stage_->GetConnCloseMsgBox());
    EXPECT_EQ(Messages(1125), messages);
    EXPECT_EQ(Messages(1126), row.quits ? 1 : 0);
    EXPECT_EQ(os::RecordedProcessEnds().size(), row.quits ? 1u : 0u);
    EXPECT_EQ(app_.lobby.Count("Unregister(true)"), row.quits ? 1 : 0);
    // Two notices in every row, where an acknowledged loss gives three.
    EXPECT_EQ(LeaveNotices(), 2);
    // The acknowledgement uses up all three flags, so a tip's follow-up cannot run again with the
    // next box.
    EXPECT_FALSE(stage_->GetConnClosedNotifyFlag());
    EXPECT_FALSE(stage_->GetDownloadFailedFlag());
    EXPECT_FALSE(stage_->GetExitAfterNotify());
    // The new login is queued as a task; before this pass its count would still be 0.
    corekit::RunTaskPass();
    EXPECT_EQ(app_.lobby.Count("AccountLogin"), row.retries ? 1 : 0);
    stage_.reset();
    app_.lobby.journal.clear();
    // Switching the recording off and on empties the list of ends, so a row that quits does not
    // count towards the next one.
    os::RecordProcessEnds(false);
    os::RecordProcessEnds(true);
  }
}

TEST_F(ConnectionTest, TheQueuesEndShowsTheBusyBoxForItsBusyReasonsAndReports) {
  // Reasons 3 to 5 are the busy ones. 6 and 0 stand for the others, which are reported but show no
  // box and send no message.
  const struct Row {
    std::uint32_t reason;
    bool busy;
  } rows[] = {{3, true}, {4, true}, {5, true}, {6, false}, {0, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.reason);
    Start();
    // Preset to a value the call has to overwrite with 2.
    qos_->SetIntValue(qos::kLoginStep, 9);
    qos_->SetIntValue(qos::kLoginErrorStage, 0);
    stage_->OnQueueClosed(row.reason);
    EXPECT_EQ(qos_->GetIntValue(qos::kExitCode), static_cast<std::int32_t>(row.reason));
    EXPECT_EQ(qos_->GetIntValue(qos::kLoginStep), 2);
    // The queue's end writes stage 1, where a closed login connection writes 2, so the two remain
    // distinguishable in the QoS values.
    EXPECT_EQ(qos_->GetIntValue(qos::kLoginErrorStage), 1);
    EXPECT_EQ(Messages(1125), row.busy ? 1 : 0);
    EXPECT_EQ(Managed(stage_->GetQueueMsgBox()), row.busy);
    EXPECT_EQ(stage_->IsBusyOrRouterBoxShown(), row.busy);
    if (row.busy) {
      EXPECT_EQ(Shown(*stage_->GetQueueMsgBox()), L"服务器繁忙，请稍后连接");
    }
    EXPECT_TRUE(log_.Contains("OnQueueClosed: " + std::to_string(row.reason)));
    stage_.reset();
  }
  // 3000 changes nothing, not even the QoS values.
  Start();
  qos_->SetIntValue(qos::kExitCode, 77);
  qos_->SetIntValue(qos::kLoginStep, 9);
  // Start does not clear the log, so it is emptied here for the check that 3000 writes no line at
  // all.
  log_.Clear();
  stage_->OnQueueClosed(3000);
  EXPECT_EQ(qos_->GetIntValue(qos::kExitCode), 77);
  EXPECT_EQ(qos_->GetIntValue(qos::kLoginStep), 9);
  EXPECT_TRUE(log_.Texts().empty());
  EXPECT_EQ(Messages(1125), 0);
}

TEST_F(ConnectionTest, RouterErrorsShareOneFlagForTheirTwoBoxes) {
  Start();
  // A code without a box: it still reaches the exit code and the log, but leaves the flag down.
  stage_->OnRouterError(7);
  EXPECT_EQ(qos_->GetIntValue(qos::kExitCode), 7);
  EXPECT_FALSE(stage_->IsBusyOrRouterBoxShown());
  EXPECT_TRUE(log_.Contains("OnRouterError:7"));

  stage_->OnRouterError(3);
  ASSERT_TRUE(Managed(stage_->GetQueueMsgBox()));
  EXPECT_EQ(Shown(*stage_->GetQueueMsgBox()), L"服务器繁忙，请稍后连接");
  EXPECT_EQ(*Native(*stage_->GetQueueMsgBox())->Value("SetLayer"), "3");
  // The signature box waits until the busy box is gone.
  stage_->OnRouterError(2);
  // The error is dropped, not queued: after the busy box is gone the test has to report 2 again to
  // get the signature box.
  EXPECT_FALSE(Managed(stage_->GetRouterMsgBox()));
  // Acknowledging the busy box goes on as an acknowledged loss.
  Acknowledge(*stage_->GetQueueMsgBox());
  EXPECT_FALSE(stage_->IsBusyOrRouterBoxShown());
  // The same message that an acknowledged loss sends, since both acknowledgements take the same
  // way.
  EXPECT_EQ(Messages(1125), 1);
  stage_->OnRouterError(2);
  ASSERT_TRUE(Managed(stage_->GetRouterMsgBox()));
  EXPECT_EQ(Shown(*stage_->GetRouterMsgBox()), L"您的签名已经过期，请重新登录");
  stage_->OnRouterError(4);
  EXPECT_EQ(Shown(*stage_->GetQueueMsgBox()), L"服务器繁忙，请稍后连接");
  const int notices = LeaveNotices();
  Acknowledge(*stage_->GetRouterMsgBox());
  // Closing the signature box is enough to lower the shared flag, although error 4 came in while
  // it was up.
  EXPECT_FALSE(stage_->IsBusyOrRouterBoxShown());
  EXPECT_EQ(LeaveNotices(), notices + 1);
}

TEST_F(ConnectionTest, QuittingNeedsTheLoginComponentAndRunsItsStepsInOrder) {
  {
    // Without any application there is no component 52.
    test_support::NullApplication empty;
    // Registering and activating are two steps; the stage made below looks up its login component
    // in the active application.
    g_GetRumoRegistry()->RegisterApplication(&empty);
    g_GetRumoRegistry()->ActivateApplication(&empty);
    MakeStage();
    stage_->TryQuitGame();
    // Without the login component the attempt stops before the quitting flag is set, so it can be
    // repeated later.
    EXPECT_FALSE(stage_->IsQuitting());
    EXPECT_TRUE(os::RecordedProcessEnds().empty());
    stage_.reset();
    // The scripted application is activated again before the empty one is unregistered and goes
    // out of scope, so the registry does not keep a destroyed one as active.
    g_GetRumoRegistry()->ActivateApplication(&app_);
    g_GetRumoRegistry()->UnregisterApplication(&empty);
  }
  Start();
  // Quitting resets this to 0, while a disconnect during quitting leaves it alone.
  qos_->SetIntValue(qos::kExitCode, 77);
  // The quit question's box: another button only gives the cursor back.
  stage_->OnQuitBoxClosed(0, 2);
  EXPECT_TRUE(os::RecordedProcessEnds().empty());
  EXPECT_FALSE(ui_->GetUILock()->quiet);
  // The box is shown first so that its OK runs the real closing path into the quit.
  stage_->GetInitMsgBox()->ShowAnimated(true);
  Acknowledge(*stage_->GetInitMsgBox());
  EXPECT_TRUE(stage_->IsQuitting());
  EXPECT_EQ(qos_->GetIntValue(qos::kExitCode), 0);
  EXPECT_FALSE(qos_->GetStringValue(qos::kLeaveTime).empty());
  EXPECT_EQ(Messages(1126), 1);
  EXPECT_EQ(app_.lobby.Count("Unregister(true)"), 1);
  // The 3 is the code handed to the process end; the exit code kept in the QoS values is separate
  // and 0.
  EXPECT_EQ(os::RecordedProcessEnds(), std::vector<std::uint32_t>{3});
  EXPECT_TRUE(log_.Contains("TryQuitGame"));
}

TEST_F(ConnectionTest, TheDiskFullBoxShowsOnceUntilClosedAndNamesTheInstallationsVolume) {
  Start();
  stage_->ShowDiskFullMessage();
  KOV_CLIENT::TUIsongbook_msgbox* box = stage_->GetDiskMsgBox();
  ASSERT_TRUE(Managed(box));
  // Taken from the running test's own path, so the expected text follows the machine. An empty
  // name would let the comparison pass without naming a volume, hence the assertion.
  const std::string volume = os::MountPointOf(os::OwnExecutablePath());
  ASSERT_FALSE(volume.empty());
  EXPECT_EQ(Shown(*box), L"磁盘空间不足，无法正常运行游戏。\n请前往游戏安装路径：" +
                             std::wstring(volume.begin(), volume.end()) +
                             L"盘，删除其中的无用文件以释放空间，然后重新尝试。");
  EXPECT_EQ(*Native(*box)->Value("SetLayer"), "3");
  // While it is up a second message changes nothing.
  box->SetMessage("x", 0, false);
  stage_->ShowDiskFullMessage();
  // The replaced text works as a marker: if the second call had filled the box again, "x" would be
  // gone.
  EXPECT_EQ(Shown(*box), L"x");
  Acknowledge(*box);
  EXPECT_FALSE(stage_->IsDiskFullShown());
  EXPECT_FALSE(Managed(box));
  stage_->ShowDiskFullMessage();
  EXPECT_TRUE(Managed(box));
  // After closing, the next message fills the box anew, so the marker has disappeared.
  EXPECT_NE(Shown(*box), L"x");
}

TEST_F(ConnectionTest, TheHostsNoticeReachesTheFrameAndTheDownloadLockIsTakenAndLetGo) {
  Start();
  stage_->NotifyFrameWindow();
  EXPECT_TRUE(FrameTold("NotifyHost"));
  // The download-resource manager's lock.
  stage_->OnDownloadUILock(true);
  // The lock is held under its own key name, so letting it go does not touch keys held for other
  // purposes.
  EXPECT_EQ(ui_->GetUILock()->held_keys.count("ui_download_resource_manager"), 1u);
  stage_->OnDownloadUILock(false);
  EXPECT_EQ(ui_->GetUILock()->held_keys.count("ui_download_resource_manager"), 0u);
}

}  // namespace
