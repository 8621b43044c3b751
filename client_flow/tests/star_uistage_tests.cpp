/*
 * Drives a UI stage on a headless host and checks its effects through the host's journal, captured
 * log lines, QoS values and the process-wide pointers it publishes. The first two tests make their
 * own host and window manager; the rest use a fixture that first prepares a working folder, the
 * shared UI state and a QoS manager, because start-up writes to them. Stages are destroyed inside
 * the test bodies, so what they withdraw can be checked and the fixture's tear-down runs after
 * them. Time comes from a manual clock where frame times matter, so expected numbers are exact.
 * Clock mode, settings and working folder belong to the whole process, so tests put them back.
 */
#include "client_flow/star_uistage.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "client_flow/create_newrole/tui_wnd_create_newrole.h"
#include "client_flow/minigame/tui_minigame_login.h"
#include "client_flow/tests/support/notice_wnd.h"
#include "client_flow/tests/support/static_kit.h"
#include "core/registry/rumo_registry_access.h"

#include "corekit/stand_in.h"
#include "engine/journal.h"
#include "host/headless_host.h"
#include "host/headless_services.h"
#include "host/headless_ui.h"
#include "host/ui_factory.h"
#include "module_base/shared_settings.h"
#include "music/trans_center.h"
#include "os/named_mutex.h"
#include "os/process_end_stand_in.h"
#include "os/tick.h"
#include "platform/client_frame/tui_framework_imp/tests/tui_factory/layout_windows.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"
#include "platform/client_frame/tui_framework_imp/tui_factory/tui_factory.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/ui_global_share.h"
#include "qos/qos_keys.h"
#include "qos/qos_manager.h"
#include "scene/download_slots.h"
#include "scene/entity_factory.h"
#include "scene/load_operations.h"
#include "ui_components/ui_conditioned_wnd/conditioned_wnd_base.h"
#include "ui_components/ui_conditioned_wnd/status_strategies.h"
#include "ui_components/ui_msgbox/tui_songbook_msgbox.h"
#include "vfs/download.h"
#include "vfs/stand_in.h"
#include "vfs/vfs.h"

namespace {

using stage_test::Notice;

// The clock moves only when the test advances it, so the deltas passed to a registered window are
// exact: frames at 5000, 5016 and 5049 give no update, then 16, then 33.
TEST(UIStage, PublishesItsConditionedWindowManagerAndTicksItWithTheFrameTime) {
  os::UseManualClock(5000);
  headless_host::Host host;
  KOV_CLIENT::HostUI* ui = nullptr;
  host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
  {
    // The inner block ends the stage's life before the last check, which needs the destructor to
    // have run while the host and its window manager still exist.
    KOV_CLIENT::UIStgage stage(0, ui, nullptr, nullptr, true);
    KOV_CLIENT::ConditionedWndMng& manager = stage.GetConditionedWndMng();
    EXPECT_EQ(manager.GetHostUI(), ui);
    EXPECT_TRUE(stage.init());
    EXPECT_EQ(KOV_CLIENT::GetConditionedWndMng(), &manager);
    // A second manager takes over the global pointer, so the check after enter() shows that
    // enter() publishes the stage's manager again and does not rely on init() having done it.
    KOV_CLIENT::ConditionedWndMng other;
    KOV_CLIENT::SetConditionedWndMng(&other);
    EXPECT_TRUE(stage.enter());
    EXPECT_EQ(KOV_CLIENT::GetConditionedWndMng(), &manager);

    Notice notice;
    manager.RegisterWnd(&notice);
    stage.Update(0);  // the first frame: shown, no time yet
    EXPECT_TRUE(notice.visible);
    os::AdvanceManualClock(16);
    stage.Update(0);
    os::AdvanceManualClock(33);
    stage.Update(0);
    EXPECT_EQ(notice.updates, (std::vector<int>{16, 33}));
  }
  // The stage's manager went with it.
  EXPECT_EQ(KOV_CLIENT::GetConditionedWndMng(), nullptr);
  // The manual clock is process-wide; leaving it on would freeze time for the tests that follow.
  os::UseRealClock();
}

// The factory appears on the window manager with init(), is the same object after enter(), and is
// gone once the stage is destroyed. In between, one generated layout holding a widget of each
// listed class proves that the factory can build them.
TEST(UIStage, HandsTheWindowManagerOneFactoryThatLoadsEveryWidgetClass) {
  headless_host::Host host;
  KOV_CLIENT::HostUI* ui = nullptr;
  host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
  {
    KOV_CLIENT::UIStgage stage(0, ui, nullptr, nullptr, true);
    EXPECT_EQ(ui->GetUIFactory(), nullptr);
    EXPECT_TRUE(stage.init());
    KOV_CLIENT::I_UIFactroy* factory = ui->GetUIFactory();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory, stage.GetUIFactory());
    EXPECT_TRUE(stage.enter());
    EXPECT_EQ(ui->GetUIFactory(), factory);

    // Each name serves as both widget type and ID below, so a control can be looked up by its
    // class and a failure names the class at fault.
    const std::vector<std::string> classes = {"TUIWindow",          "TUIDialog",
                                              "TUIFrameWnd",        "TUIStaticText",
                                              "TUIButton",          "TUISlider",
                                              "TUIScrollBar_Adv",   "TUIProgressBar",
                                              "TUINumberText",      "TUIMenu",
                                              "TUIImageText",       "TUIImage",
                                              "TUIDropList",        "TUIRichView",
                                              "TUIMultiEditor",     "TUIGroupContainer",
                                              "TUIContainerDD",     "TUIScrollBarContainerDD",
                                              "TUITabContainer",    "TUICheckBox",
                                              "TUITabBox",          "TUINavigationContainerDD",
                                              "TUIScrollBar_Adv_H", "TUIEditBox",
                                              "TUIComplex",         "TUINumberRes",
                                              "TUIEffectRes",       "TUIEffectNumberRes",
                                              "TUIScrollBarAni",    "TUICustomWnd",
                                              "TUICustomDrawWnd"};
    std::string text = "<Layout><Widgets><W Type='TUIWindow' ID='root'>";
    // The widgets are nested inside root, which is what makes root the expected parent in the
    // checks below.
    for (const std::string& cls : classes) text += "<W Type='" + cls + "' ID='" + cls + "'/>";
    // The Groups part sets a property for the button class rather than for one widget; the ZLevel
    // check further down shows it reaching the button's native window.
    text += "</W></Widgets><Groups><TUIButton><ZLevel>3</ZLevel></TUIButton></Groups></Layout>";
    // The process id keeps test processes that share a temporary folder from overwriting each
    // other's layout.
    const std::string path = ::testing::TempDir() + "stage_layout_" + std::to_string(::getpid()) + ".xml";
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before Load reads it.
    std::ofstream(path) << text;

    // The layout's windows on a manager of their own, apart from the stage's.
    KOV_CLIENT::HostUI* layout_ui = nullptr;
    host.GetWndManagerFactory()->CreateWndManager(&layout_ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    KOV_CLIENT::TUIWindow top;
    ASSERT_EQ(top.CreateTopLevel(layout_ui), 0);
    KOV_CLIENT::TUIControlMap controls;
    KOV_CLIENT::TUILayout layout;
    factory->Load(path.c_str(), &top, &controls, &layout);
    // Removed before the first fatal check on the result, so a failed load leaves no file behind.
    std::remove(path.c_str());
    // The extra one is root: 31 classes give 32 controls. An unknown class would show up here
    // before the lookups by name.
    ASSERT_EQ(controls.size(), classes.size() + 1);
    KOV_CLIENT::TUIWnd* root = controls.at("root")->control;
    for (const std::string& cls : classes) {
      KOV_CLIENT::TUIWnd* control = controls.at(cls)->control;
      EXPECT_NE(control->GetNativeWnd(), nullptr) << cls;
      // A dialog is a top-level window wherever it is made.
      EXPECT_EQ(control->GetParent(), cls == "TUIDialog" ? nullptr : root) << cls;
    }
    auto* button = dynamic_cast<headless_host::NativeWindow*>(controls.at("TUIButton")->control->GetNativeWnd());
    EXPECT_EQ(*button->Value("SetZLevel"), "3");
    kit_test::DeleteLayoutWindows(top);
  }
  // The factory went with the stage.
  EXPECT_EQ(ui->GetUIFactory(), nullptr);
}

namespace start_up {

namespace fs = std::filesystem;
using KOV_CLIENT::ClientUIStatus;
using KOV_CLIENT::UIStgage;

// The loading text expected in the progress calls; it is compared byte for byte as part of the
// journal entries.
const std::string kText = "正在初始化游戏窗口...";

// A stage's start on the headless host, in a working folder of its own
// whose memory report is on, with the UI shared state and its QoS manager.
class StageStartTest : public testing::Test {
 protected:
  // The order matters: the folders must exist before the working folder changes, and the change
  // must come before memprint.conf is written, since that name is relative. The memory report is
  // later read from logs, the sibling of bin, so both folders are made here.
  void SetUp() override {
    os::UseManualClock(5000);
    previous_ = fs::current_path();
    root_ = fs::path(::testing::TempDir()) / ("stage_start_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "bin");
    fs::create_directories(root_ / "logs");
    fs::current_path(root_ / "bin");
    std::ofstream("memprint.conf") << "on";
    host_.GetWndManagerFactory()->CreateWndManager(&ui_, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    share_ = GetUIGlobalSharedInterface();
    // Published before a test creates its stage, so the shared state is in place for the whole of
    // start-up.
    g_SetUIGlobalShare(share_);
    qos_ = g_GetTransCenter()->EnsureQosManager();
    // Starts the login cost from a known text. Emptying it and adding tci gives "tci:1,", to which
    // the timed parts of a full start are appended.
    qos_->SetValue(qos::kLoginCost, "");
    qos_->SetStringValue(qos::kLoginCost, "tci", 1);
  }
  // Undoes SetUp after the test's stage is gone. The global pointer is cleared before the
  // reference is released, so it is not left pointing at a released object, and the working folder
  // is restored before the tree that contains it is deleted.
  void TearDown() override {
    g_SetUIGlobalShare(nullptr);
    share_->Release();
    fs::current_path(previous_);
    fs::remove_all(root_);
    os::UseRealClock();
  }

  // Keeps the journal entries that start with one of three progress calls, in their recorded
  // order. Other window manager calls in between are dropped, so the expected lists hold the
  // progress steps alone.
  std::vector<std::string> LoadingCalls() {
    std::vector<std::string> calls;
    for (const std::string& entry : host_.journal().Entries())
      if (entry.rfind("wm.MoveLoadingProgress", 0) == 0 || entry.rfind("wm.SetLoadingProgress", 0) == 0 ||
          entry.rfind("wm.RefreshLoading", 0) == 0)
        calls.push_back(entry);
    return calls;
  }
  // The labels of the memory report, in order.
  std::vector<std::string> MemoryLabels() const {
    std::vector<std::string> labels;
    std::ifstream log(root_ / "logs" / "a_client_memlog.log");
    std::string line;
    // Blank lines and lines containing "newmem" are passed over, which leaves the labels. If no
    // report was written the stream fails on the first read and the result is empty, which the
    // test of enter() relies on.
    while (std::getline(log, line))
      if (!line.empty() && line.find("newmem") == std::string::npos) labels.push_back(line);
    return labels;
  }
  // Lines of the stage's own, without the other threads' of the process.
  static std::vector<std::string> StageLines(const corekit::LogCapture& capture) {
    // Picks lines by exact text or by the [UIStage] tag, so a new untagged line of the stage must
    // be added here before a test can expect it.
    std::vector<std::string> lines;
    for (const std::string& line : capture.Texts())
      if (line == "wait init" || line == "palace init" || line == "enter done" ||
          line.find("[UIStage]") != std::string::npos)
        lines.push_back(line);
    return lines;
  }

  // A fixture member, so it outlives any stage that is a local of a test body; the stage's
  // destructor still reaches the window manager this host made.
  headless_host::Host host_;
  KOV_CLIENT::HostUI* ui_ = nullptr;
  KOV_CLIENT::UIGlobalSharedInterface* share_ = nullptr;
  // Taken from the trans center and not released in TearDown, unlike share_.
  CRQosManger* qos_ = nullptr;
  fs::path previous_;
  fs::path root_;
};

// Covers a full start through init() alone. The order of the progress calls, memory labels and log
// lines is part of the expectation, so moving a start-up step breaks this test even when the end
// state is the same.
TEST_F(StageStartTest, InitShowsItsStepsRegistersBothWindowsAndTimesItsParts) {
  corekit::LogCapture capture;
  UIStgage stage(0, ui_, nullptr, nullptr, true);
  EXPECT_TRUE(stage.init());

  // The sequence is not monotonic: the bar is moved to 80 and then back to 70 to 75 and 75 to 80.
  // Compared with the list in the test of enter(), the step to 46 and these last two moves are
  // extra.
  EXPECT_EQ(LoadingCalls(),
            (std::vector<std::string>{"wm.MoveLoadingProgress(40,45,7580," + kText + ")", "wm.RefreshLoading(1)",
                                      "wm.SetLoadingProgress(45," + kText + ",1)", "wm.RefreshLoading(1)",
                                      "wm.SetLoadingProgress(46," + kText + ",1)", "wm.RefreshLoading(1)",
                                      "wm.MoveLoadingProgress(80,80,1," + kText + ")",
                                      "wm.MoveLoadingProgress(70,75,7404," + kText + ")", "wm.RefreshLoading(1)",
                                      "wm.MoveLoadingProgress(75,80,1000," + kText + ")", "wm.RefreshLoading(1)"}));
  EXPECT_EQ(
      MemoryLabels(),
      (std::vector<std::string>{
          "before create WindowFrame", "after create WindowFrame", "before create TUIminigame_login",
          "before create TUIWindow_Zk2_Hall", "before create TUIWindowRank", "after create TUIWindowRank",
          "before create TUIWindowPalace", "before create TUIWindow_InGame",
          "before create TUIMiniGame_ConnectionCloseMessageBox", "before CUS_MINI_Login", "before LoadUIMainLibrary",
          "after LoadUIMainLibrary", "after roundplay load", "after roundplay init"}));
  // The [enter] and "enter done" lines appear although the test calls only init(), so init()
  // covers the enter step too.
  EXPECT_EQ(StageLines(capture),
            (std::vector<std::string>{"wait init", "palace init",
                                      "$HI_RED$[UIStage][enter]allocate mem block, count:0 size:0 commit size:0",
                                      "enter done"}));
  // The durations depend on real work, so the pattern accepts any digits and fixes only the names,
  // their order and the trailing comma. tci:1 is the part set by SetUp.
  EXPECT_TRUE(
      std::regex_match(qos_->GetStringValue(qos::kLoginCost), std::regex("tci:1,cw:[0-9]+,ium:[0-9]+,igr:[0-9]+,")))
      << qos_->GetStringValue(qos::kLoginCost);
  const headless_engine::Journal& journal = host_.journal();
  const int value = journal.IndexOf("wm.GetHostValue(0)");
  // Stops here if the call was not journalled; otherwise the two comparisons below would be made
  // against a meaningless index. They demand that reading, converting and applying the value are
  // adjacent entries.
  ASSERT_GE(value, 0);
  EXPECT_EQ(journal.IndexOf("wm.ConvertHostValue(0)"), value + 1);
  EXPECT_EQ(journal.IndexOf("wm.ApplyHostValue(1)"), value + 2);

  // The two windows are the states of 27 and 62, created on the window
  // manager; the stage is in the login status, its window shown.
  EXPECT_TRUE(capture.Contains("FramwWndSwitch from : CUS_Null to: CUS_MINI_Login"));
  // The status is kept in several places, and one switch must update them all: the stage's own
  // status, its frame status, the global status, and the QoS value, where it appears as the number
  // 27.
  EXPECT_EQ(stage.GetCurStatus(), KOV_CLIENT::CUS_MINI_Login);
  EXPECT_EQ(stage.GetFrameStatus(), KOV_CLIENT::CUS_MINI_Login);
  EXPECT_EQ(g_GetUIStatus(), KOV_CLIENT::CUS_MINI_Login);
  EXPECT_EQ(qos_->GetIntValue(qos::kFrameStatus), 27);
  ASSERT_NE(stage.GetLoginWnd(), nullptr);
  ASSERT_NE(stage.GetCreateRoleWnd(), nullptr);
  EXPECT_EQ(stage.GetStateWindow(KOV_CLIENT::CUS_MINI_Login), static_cast<KOV_CLIENT::TUIWnd*>(stage.GetLoginWnd()));
  EXPECT_EQ(stage.GetStateWindow(KOV_CLIENT::CUS_Zk2_NewRole),
            static_cast<KOV_CLIENT::TUIWnd*>(stage.GetCreateRoleWnd()));
  EXPECT_EQ(stage.GetLoginWnd()->GetCreateRoleWnd(), stage.GetCreateRoleWnd());
  for (KOV_CLIENT::TUIWnd* window : {static_cast<KOV_CLIENT::TUIWnd*>(stage.GetLoginWnd()),
                                     static_cast<KOV_CLIENT::TUIWnd*>(stage.GetCreateRoleWnd())}) {
    ASSERT_NE(window->GetNativeWnd(), nullptr);
    // Both windows exist natively after start-up, but the login window alone is visible; the role
    // creation window waits hidden for its state.
    EXPECT_EQ(window->GetNativeWnd()->IsVisible(), window == stage.GetLoginWnd());
    EXPECT_EQ(window->GetHostUI(), ui_);
  }

  // Both message boxes, on the message boxes' layer.
  KOV_CLIENT::TUIsongbook_msgbox* init_box = stage.GetInitMsgBox();
  KOV_CLIENT::TUIsongbook_msgbox* stage_box = stage.GetStageMsgBox();
  ASSERT_NE(init_box, nullptr);
  ASSERT_NE(stage_box, nullptr);
  // The two boxes differ in their condition: the first has type 25 and is retained in the listed
  // statuses, while the second has type -1 and is told apart by its name.
  EXPECT_EQ(init_box->GetCondInfo()->type, 25);
  for (int status : {34, 62, 64, 67}) EXPECT_TRUE(init_box->GetRetainStrategy().HasStatus(status)) << status;
  EXPECT_EQ(stage_box->GetCondInfo()->type, -1);
  EXPECT_STREQ(stage_box->GetCondWndName(), "star_uistage_msg_box");
  for (KOV_CLIENT::TUIsongbook_msgbox* box : {init_box, stage_box}) {
    auto* native = dynamic_cast<headless_host::NativeWindow*>(box->GetNativeWnd());
    ASSERT_NE(native, nullptr);
    ASSERT_NE(native->Value("SetLayer"), nullptr);
    EXPECT_EQ(*native->Value("SetLayer"), "3");
  }
}

// With the last constructor argument false, enter() runs without init(). The memory report stays
// empty even though SetUp switched it on, and the login cost keeps its initial "tci:1,". The state
// windows and message boxes are still made, and the host value is still applied.
TEST_F(StageStartTest, EnterLeavesOutTheFullClientsSteps) {
  corekit::LogCapture capture;
  UIStgage stage(0, ui_, nullptr, nullptr, false);
  EXPECT_TRUE(stage.enter());
  EXPECT_EQ(LoadingCalls(),
            (std::vector<std::string>{"wm.MoveLoadingProgress(40,45,7580," + kText + ")", "wm.RefreshLoading(1)",
                                      "wm.SetLoadingProgress(45," + kText + ",1)", "wm.RefreshLoading(1)",
                                      "wm.MoveLoadingProgress(80,80,1," + kText + ")"}));
  EXPECT_TRUE(MemoryLabels().empty());
  EXPECT_EQ(StageLines(capture),
            (std::vector<std::string>{"$HI_RED$[UIStage][enter]allocate mem block, count:0 size:0 commit size:0"}));
  EXPECT_EQ(qos_->GetStringValue(qos::kLoginCost), "tci:1,");
  EXPECT_NE(stage.GetStateWindow(KOV_CLIENT::CUS_MINI_Login), nullptr);
  EXPECT_NE(stage.GetStateWindow(KOV_CLIENT::CUS_Zk2_NewRole), nullptr);
  EXPECT_NE(stage.GetInitMsgBox(), nullptr);
  EXPECT_NE(stage.GetStageMsgBox(), nullptr);
  EXPECT_GE(host_.journal().IndexOf("wm.ApplyHostValue(1)"), 0);
}

// Registration and lookup have different ranges: a state above 68 can be registered and found with
// FindState, yet GetStateWindow answers null for it. A negative status answers null as well.
TEST_F(StageStartTest, StateWindowsAboveTheSwitchingStatusAreNotAnswered) {
  UIStgage stage(0, ui_, nullptr, nullptr, true);
  stage.init();
  KOV_CLIENT::TUIWindow room;
  KOV_CLIENT::TUIWindow home;
  KOV_CLIENT::CClientUIState room_state;
  KOV_CLIENT::CClientUIState home_state;
  EXPECT_TRUE(stage.RegisterStateWindow(&room, &room_state, ui_, KOV_CLIENT::CUS_Zk2_WaitingRoom));
  EXPECT_TRUE(stage.RegisterStateWindow(&home, &home_state, ui_, KOV_CLIENT::CUS_Zk2_New_HomePage));
  EXPECT_EQ(stage.GetStateWindow(KOV_CLIENT::CUS_Zk2_WaitingRoom), &room);
  EXPECT_EQ(stage.FindState(KOV_CLIENT::CUS_Zk2_New_HomePage), &home_state);
  EXPECT_EQ(stage.GetStateWindow(KOV_CLIENT::CUS_Zk2_New_HomePage), nullptr);  // registered, above 68
  EXPECT_EQ(stage.GetStateWindow(static_cast<ClientUIStatus>(-1)), nullptr);

  // The frame's question writes the answer to the address it sends.
  KOV_CLIENT::TUIWnd* answer = &home;
  stage.OnGetStateWindow(70, &answer);
  EXPECT_EQ(answer, nullptr);
  stage.OnGetStateWindow(33, &answer);
  EXPECT_EQ(answer, &room);
}

// The journal's calls of the store's name convertor.
std::vector<std::string> ConvertorCalls() {
  std::vector<std::string> calls;
  for (const std::string& entry : VFS::DownloadJournal())
    if (entry.rfind("ToPackedName(", 0) == 0) calls.push_back(entry);
  return calls;
}

// Follows the stage's download objects through its life: absent after construction, published by
// enter(), withdrawn by the destructor. The stage is held by pointer so that it can be destroyed
// in the middle of the test.
TEST_F(StageStartTest, TheStageInstallsItsConvertorAndPublishesItsDownloadObjectsWhileItLives) {
  // Clears what earlier tests left in the store's journal, because the conversions are compared as
  // a whole list below.
  VFS::ResetDownloads();
  // Set before enter(), and read back further down as a switch that exists but answers false. A
  // null switch would mean something else: that no stage has published one.
  host_.options().Set("Debug.EnableBTpyeDownload", "0");
  corekit::LogCapture capture;
  auto stage = std::make_unique<UIStgage>(0, ui_, nullptr, nullptr, false);
  EXPECT_EQ(KOV_CLIENT::GetDownloadInfoNotifier(), nullptr);
  ASSERT_TRUE(stage->enter());
  // The action records: the interaction one is the host's, the card one read
  // the host's pose list and the shipped lover poses.
  headless_host::ServiceControl* services = headless_host::ServicesOf(ui_);
  EXPECT_NE(services->InteractActionDownloader(), nullptr);
  EXPECT_GE(host_.journal().IndexOf("config.QueryInterface(30979)"), 0);
  // Zero means that whatever references start-up took on the host's pose list were given back.
  EXPECT_EQ(services->PoseListReferences(), 0);
  EXPECT_TRUE(capture.Contains("convert_format_from_xml :../resources/config/shared/room/lover_pose_config.xml"));
  EXPECT_FALSE(capture.Contains(" BTypeCardActionDownloader::InitActionList lover_conf error"));
  // The shipped at6 list reads without an error line.
  EXPECT_TRUE(capture.Contains("convert_format_from_xml :../resources/config/client/at6_resources_list.xml"));
  EXPECT_FALSE(capture.Contains("找不到at6资源列表"));

  // A name the store lacks is looked for under its packed name.
  EXPECT_EQ(VFS::Hfopen("../resources/ui/none/missing.xml", "rb", nullptr), nullptr);
  EXPECT_EQ(ConvertorCalls(), (std::vector<std::string>{"ToPackedName(../resources/ui/none/missing.xml)="
                                                        "../resources/ui/none/missing.xm6"}));

  // The entity layer's downloads report through the stage's notifier; the
  // switch answers the setting.
  ASSERT_NE(KOV_CLIENT::GetTypeResourceDownloadSwitch(), nullptr);
  EXPECT_FALSE(KOV_CLIENT::GetTypeResourceDownloadSwitch()->IsEnabled());
  ASSERT_NE(KOV_CLIENT::GetDownloadInfoNotifier(), nullptr);
  // Drops the start-up lines, so the two download messages can be compared as the complete log.
  capture.Clear();
  auto* load = new KOV_CLIENT::ModelOperation(true, 0, nullptr, "art/none/missing.dml", 0, false);
  // Read before Release(), after which the object must not be touched.
  const std::string id = std::to_string(load->GetDownloadId());
  // Letting go of the unfinished load is what produces the cancel line, with the same id as the
  // start line.
  load->Release();
  EXPECT_EQ(capture.Texts(),
            (std::vector<std::string>{
                "[B Type Resource Download] download started, filename : art/none/missing.dml, task_id : " + id,
                "[B Type Resource Download] download cancel, task_id : " + id}));

  // The same open is repeated after the stage is gone. It must fail as before but add no
  // conversion, so the count stays at this value.
  const std::size_t calls = ConvertorCalls().size();
  stage.reset();
  EXPECT_EQ(services->InteractActionDownloader(), nullptr);
  EXPECT_EQ(KOV_CLIENT::GetDownloadInfoNotifier(), nullptr);
  EXPECT_EQ(KOV_CLIENT::GetTypeResourceDownloadSwitch(), nullptr);
  EXPECT_EQ(VFS::Hfopen("../resources/ui/none/missing.xml", "rb", nullptr), nullptr);
  EXPECT_EQ(ConvertorCalls().size(), calls);  // uninstalled with the stage
  // Leaves the store's journal empty for later tests.
  VFS::ResetDownloads();
}

// A state of the UI-main module: the stage binds it through a state of its
// own, which forwards the two hooks.
class ModuleState final : public KOV_CLIENT::I_State_TUI {
 public:
  // The two hooks take their arguments in opposite orders, and the text keeps each order as given:
  // "leave 33 35" is from 33 to 35, while "enter 33 0" is to 33 from 0.
  void OnLeaveState(ClientUIStatus from, ClientUIStatus to) override { calls.push_back("leave " + Pair(from, to)); }
  void OnEnterState(ClientUIStatus to, ClientUIStatus from) override { calls.push_back("enter " + Pair(to, from)); }
  static std::string Pair(int a, int b) { return std::to_string(a) + " " + std::to_string(b); }
  std::vector<std::string> calls;
};

// init() is not called, so the binding made here is the state under test. The module's state is a
// different type from the one the stage stores, which is why FindState is checked through its
// window and not against module_state.
TEST_F(StageStartTest, AModuleStateIsBoundThroughAForwardingStateOfTheStage) {
  auto stage = std::make_unique<UIStgage>(0, ui_, nullptr, nullptr, true);
  auto* room = new KOV_CLIENT::TUIWindow;
  ModuleState module_state;
  // A null module state is refused, and the same window can still be registered right after.
  EXPECT_FALSE(stage->RegisterModuleStateWindow(room, nullptr, KOV_CLIENT::CUS_Zk2_WaitingRoom));
  EXPECT_TRUE(stage->RegisterModuleStateWindow(room, &module_state, KOV_CLIENT::CUS_Zk2_WaitingRoom));
  KOV_CLIENT::CClientUIState* bound = stage->FindState(KOV_CLIENT::CUS_Zk2_WaitingRoom);
  ASSERT_NE(bound, nullptr);
  EXPECT_EQ(bound->GetStateWnd(), room);
  auto target = KOV_CLIENT::CUS_Zk2_WaitingRoom;
  EXPECT_TRUE(stage->ChangeState(target));
  auto away = KOV_CLIENT::CUS_Zk2_Palace;
  // The switch to 35 reports failure, yet the state being left has already been told: the list
  // below holds "leave 33 35". Callers cannot take false to mean that nothing happened.
  EXPECT_FALSE(stage->ChangeState(away));
  EXPECT_EQ(module_state.calls, (std::vector<std::string>{"enter 33 0", "leave 33 35"}));
  stage.reset();  // deletes its wrapper, not the module's state
  // Destroying the stage sends the module no further hook, so the count stays at two.
  EXPECT_EQ(module_state.calls.size(), 2u);
  // The window belongs to the test: the stage held only a pointer to it, so it is deleted here,
  // after the stage has stopped using it.
  delete room;
}

// The per-frame update on the manual clock.
class StageUpdateTest : public StageStartTest {
 protected:
  // Runs the extra clean-up before the base class. The setting and the recording of process ends
  // are process-wide and would change later tests, and the mutex is closed before the base removes
  // the folder its name lives under.
  void TearDown() override {
    g_SetSharedIntSetting("CREATE_ROLE", 0);
    os::RecordProcessEnds(false);
    if (mutex_ != nullptr) os::CloseNamedMutex(mutex_);
    StageStartTest::TearDown();
  }
  // Plays the part of a running full client by holding its named mutex. The variable must be set
  // before the mutex is created: it places named objects under this test's folder, away from those
  // of other processes.
  void HoldFullClientMark() {
    ::setenv("KOV_NAMED_OBJECTS", (root_ / "named").c_str(), 1);
    mutex_ = os::CreateNamedMutex("REAL_GAME_EXIST_FLAG");
    ASSERT_NE(mutex_, nullptr);
  }
  // Returns the frame time lines in order. They also show how many were written so far, as the
  // capture is not cleared between updates.
  static std::vector<std::string> PerfLines(const corekit::LogCapture& capture) {
    std::vector<std::string> lines;
    for (const std::string& line : capture.Texts())
      if (line.rfind("ClientPerf ", 0) == 0) lines.push_back(line);
    return lines;
  }
  os::NamedMutexHandle mutex_ = nullptr;
};

TEST_F(StageUpdateTest, TheRoleCreationClientEndsWhileTheFullClientRunsBeforeAnyOtherStep) {
  HoldFullClientMark();
  // Must be on before the update: the end of the process is then noted with its code and the test
  // goes on.
  os::RecordProcessEnds(true);
  // The order of the roles matters, since recorded ends accumulate: the full client runs first and
  // must leave the list empty, then the role-creation client adds the single 3.
  for (int role_client : {0, 1}) {
    g_SetSharedIntSetting("CREATE_ROLE", role_client);
    UIStgage stage(0, ui_, nullptr, nullptr, role_client == 0);
    Notice notice;
    stage.GetConditionedWndMng().RegisterWnd(&notice);
    stage.Update(0);
    // The full client passes the mark by; the role-creation client ends with
    // code 3 and steps nothing.
    EXPECT_EQ(os::RecordedProcessEnds(),
              role_client == 1 ? std::vector<std::uint32_t>{3} : std::vector<std::uint32_t>{})
        << role_client;
    // The notice would become visible on its first update, so staying hidden shows that the update
    // returned before stepping the window manager.
    EXPECT_EQ(notice.visible, role_client == 0) << role_client;
    // The notice is destroyed before the stage, being declared after it, so it is taken out of the
    // manager while both are alive.
    stage.GetConditionedWndMng().UnregisterWnd(&notice);
  }
}

// The limit is strict: 10000 ms after the first update gives no line, 10001 ms gives one. In the
// line, the first number counts the updates since the last line and the second is the time between
// the last two updates.
TEST_F(StageUpdateTest, TheFrameTimeLineComesOnlyMoreThanTenSecondsAfterTheLast) {
  UIStgage stage(0, ui_, nullptr, nullptr, true);
  corekit::LogCapture capture;
  stage.Update(0);
  os::AdvanceManualClock(10000);
  stage.Update(0);
  EXPECT_TRUE(PerfLines(capture).empty());  // exactly ten seconds: none
  os::AdvanceManualClock(1);
  stage.Update(0);
  // Three updates counted; the last spent 1 ms outside the stage.
  EXPECT_EQ(PerfLines(capture), std::vector<std::string>{"ClientPerf 3 1 0 0 0 0 0 0 0 0 0 0 0 0"});
  os::AdvanceManualClock(7);
  stage.Update(0);
  os::AdvanceManualClock(10000);
  stage.Update(0);
  // The line is due because 7 + 10000 ms have passed since the last one. The count restarted at
  // two, and the second number is 10000, the latest gap, not the sum 10007.
  EXPECT_EQ(PerfLines(capture).back(), "ClientPerf 2 10000 0 0 0 0 0 0 0 0 0 0 0 0");
}

// The window manager is null and neither init() nor enter() was called, yet the conditioned
// windows keep their timing: shown on the first frame, then updated with 20 ms.
TEST_F(StageUpdateTest, WithoutItsPartnersTheUpdateStillStepsTheRest) {
  UIStgage stage(0, nullptr, nullptr, nullptr, true);
  Notice notice;
  stage.GetConditionedWndMng().RegisterWnd(&notice);
  stage.Update(0);
  os::AdvanceManualClock(20);
  stage.Update(0);
  EXPECT_TRUE(notice.visible);
  EXPECT_EQ(notice.updates, std::vector<int>{20});
  stage.GetConditionedWndMng().UnregisterWnd(&notice);
}

}  // namespace start_up

}  // namespace
