// The UI-main module as the stage binds it: loaded by name, handed the
// stage's objects, its frame created top-level on the window manager and
// every status window created under the frame, hidden, with its switch
// signals heard. The kit these windows are made of is the one inside
// libkov_client.so, which this test links as the module does.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "corekit/stand_in.h"
#include "host/headless_host.h"
#include "os/module.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_a_resource_wnd.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/ui_global_share.h"
#include "uimain/frame_signals.h"
#include "uimain/state_tui.h"
#include "uimain/ui_main.h"
#include "uimain/ui_main_wnd.h"
#include "uimain/uimain_stand_in.h"
#include "uimain/window_frame.h"

namespace {

using KOV_CLIENT::ClientUIStatus;
using KOV_CLIENT::FrameSignalArgs;
using KOV_CLIENT::I_UIMain;
using KOV_CLIENT::I_WindowFrame;
using KOV_CLIENT::IUIMainStandIn;
using KOV_CLIENT::TUIWnd;
namespace frame_signal = KOV_CLIENT::frame_signal;
namespace state_signal = KOV_CLIENT::state_signal;

// The statuses the stage binds, in its order.
constexpr int kBound[] = {33, 13, 35, 51, 34, 11, 55, 56, 57, 73, 52, 64, 36,
                          65, 67, 70, 71, 74, 75, 76, 77, 78, 79, 80, 81};

// One signal as it was heard. The source is null when it was a bare dispatcher and not a window;
// the arguments are kept raw, so that tests can compare their exact layout.
struct Heard {
  TUIWnd* from;
  int signal;
  std::string bytes;
};

// Keeps what a window emitted on the signals it was connected to.
class Ear {
 public:
  // The observer belongs to the window's connection and deletes itself in Release; the Ear keeps
  // no pointer to it. It refers back to the Ear, which therefore has to outlive the signals.
  void Listen(TUIWnd* window, int signal) { window->Connect(signal, new Observer(*this, window, signal)); }
  // Records made through a dispatcher carry a null source, so HeardFrom doesn't return them for a
  // window.
  void Listen(SignalDispatcher* dispatcher, int signal) {
    dispatcher->Connect(signal, new Observer(*this, nullptr, signal));
  }
  std::vector<Heard> heard;

 private:
  class Observer final : public ISignalObserver {
   public:
    Observer(Ear& ear, TUIWnd* from, int signal) : ear_(ear), from_(from), signal_(signal) {}
    void OnSignal(CIStream& in) override {
      // The length is read before Skip moves past the arguments; afterwards nothing would remain
      // to measure.
      const std::uint32_t n = in.Remaining();
      const auto* bytes = reinterpret_cast<const char*>(in.Skip(n));
      // Built with its length, because arguments such as the 32-bit value 0 contain zero bytes
      // that would end a plain C string.
      ear_.heard.push_back({from_, signal_, std::string(bytes, n)});
    }
    // Requires an observer made with new, as both Listen methods do.
    void Release() override { delete this; }

   private:
    Ear& ear_;
    TUIWnd* from_;
    int signal_;
  };
};

// The expected arguments of a signal with two 32-bit values: TwoValues(0, 74) is what a switch to
// status 74 carries.
std::string TwoValues(std::uint32_t a, std::uint32_t b) { return FrameSignalArgs().U32(a).U32(b).Bytes(); }

// The constructor only loads the module, and Bind plays the stage. The split lets a test use the
// control or the host's options before the module is bound. Until Bind has run, main, frame and
// share are null and both maps are empty.
class UIMainTest : public ::testing::Test {
 protected:
  // GoogleTest's ASSERT macros can't be used in a constructor, so a missing export merely leaves a
  // null pointer here, and Bind asserts on it. The window manager comes first because Bind takes
  // the engine from it.
  UIMainTest() {
    host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    void* module = os::LoadLibrary("uimain.dll");
    create =
        reinterpret_cast<KOV_CLIENT::CreateUIMainFunction>(os::GetProcAddress(module, KOV_CLIENT::kCreateUIMainExport));
    auto control_proc =
        reinterpret_cast<KOV_CLIENT::UIMainStandInProc>(os::GetProcAddress(module, KOV_CLIENT::kUIMainStandInExport));
    if (control_proc != nullptr) control = control_proc();
  }
  ~UIMainTest() override {
    // Null when a test ended before Bind fetched the share.
    if (share != nullptr) share->Release();
  }

  // What the stage's module loading and main-UI initialisation do.
  void Bind() {
    // The order of these calls is itself tested: TheJournalShowsTheStagesCallsInOrder lists the
    // journalled ones line by line, so a step added or moved here changes what it must expect.
    ASSERT_NE(create, nullptr);
    ASSERT_NE(control, nullptr);
    main = create();
    ASSERT_NE(main, nullptr);
    share = GetUIGlobalSharedInterface();
    main->SetConditionedWndMng(nullptr);
    main->SetUIGlobalShare(share);
    // The module gets a non-null address that is no real stage. It serves only as long as the
    // module doesn't call through it; the journal just notes it as set.
    main->SetStage(reinterpret_cast<KOV_CLIENT::UIStgage*>(&stage_stand_in));
    main->SetEngine(ui->GetEngine());
    frame = main->CreateFrameInterface();
    ASSERT_NE(frame, nullptr);
    TUIWnd* frame_wnd = frame->FrameTUIWnd();
    ASSERT_NE(frame_wnd, nullptr);
    // Connected before the window is created, so that a request made during creation would be
    // heard too.
    ear.Listen(frame_wnd, state_signal::kSwitchStatus);
    ASSERT_EQ(frame_wnd->CreateTopLevel(ui), 0);
    frame->SetFrameOption(0);
    frame_wnd->SetZLevel(11);
    // Has to follow CreateTopLevel, since the cover is created as a child of the frame's native
    // window.
    frame->AfterCreate();
    // Each window is asked for before its state; the journal test expects the two lines in that
    // order for each status.
    for (int status : kBound) {
      TUIWnd* window = main->GetStatusWindow(static_cast<ClientUIStatus>(status));
      KOV_CLIENT::I_State_TUI* state = main->GetStatusState(static_cast<ClientUIStatus>(status));
      ASSERT_NE(window, nullptr) << status;
      ASSERT_NE(state, nullptr) << status;
      window->SetHostUI(ui);
      ASSERT_EQ(window->CreateChild(frame_wnd), 0) << status;
      window->SetZLevel(9);
      window->ShowWindow(false);
      // kFrameSwitch is the answer the tests wait for. Listening for kSwitchStatus as well means
      // that an unexpected request would spoil the count of one signal per window.
      ear.Listen(window, state_signal::kSwitchStatus);
      ear.Listen(window, state_signal::kFrameSwitch);
      windows[status] = window;
      states[status] = state;
    }
    // The loop has filled this entry, as 33 is among the bound statuses. For an unbound number
    // operator[] would quietly insert a null window.
    frame->SetWaitingRoomWindow(windows[33]);
    main->OnFrameWindowsReady();
  }

  // Returns copies in the order of arrival, so a list taken earlier doesn't grow when more signals
  // come in.
  std::vector<Heard> HeardFrom(TUIWnd* window) {
    std::vector<Heard> out;
    for (const Heard& h : ear.heard)
      if (h.from == window) out.push_back(h);
    return out;
  }

  // Declared first and so destroyed last: the host is still there when the destructor releases the
  // share and the other members go.
  headless_host::Host host;
  KOV_CLIENT::HostUI* ui = nullptr;
  KOV_CLIENT::CreateUIMainFunction create = nullptr;
  IUIMainStandIn* control = nullptr;
  KOV_CLIENT::UIGlobalSharedInterface* share = nullptr;
  int stage_stand_in = 0;
  I_UIMain* main = nullptr;
  I_WindowFrame* frame = nullptr;
  Ear ear;
  // Both maps are keyed by status number and only borrow their pointers from the module.
  std::map<int, TUIWnd*> windows;
  std::map<int, KOV_CLIENT::I_State_TUI*> states;
};

TEST_F(UIMainTest, EveryBoundStatusWindowAnswersItsTaskWithTheFrameSwitchToItsStatus) {
  Bind();
  // A map merges equal keys, so 25 entries also show that kBound names no status twice.
  ASSERT_EQ(windows.size(), 25u);
  for (int status : kBound) {
    TUIWnd* window = windows[status];
    EXPECT_EQ(window->GetParent(), frame->FrameTUIWnd()) << status;
    window->StartTask();
  }
  EXPECT_TRUE(ear.heard.empty());  // tasks first run in the next scheduler pass
  corekit::RunTaskPass();
  for (int status : kBound) {
    // Looked up window by window, so the test doesn't depend on the order in which the scheduler
    // runs the tasks.
    const std::vector<Heard> heard = HeardFrom(windows[status]);
    ASSERT_EQ(heard.size(), 1u) << status;
    EXPECT_EQ(heard[0].signal, state_signal::kFrameSwitch) << status;
    EXPECT_EQ(heard[0].bytes, TwoValues(0, status)) << status;
  }
}

TEST_F(UIMainTest, TheJournalShowsTheStagesCallsInOrder) {
  Bind();
  windows[74]->StartTask();
  corekit::RunTaskPass();
  // 27 is not one of the module's statuses: a state can be entered from a status that is served
  // elsewhere.
  states[74]->OnEnterState(static_cast<ClientUIStatus>(74), static_cast<ClientUIStatus>(27));
  // Two updates of the module against one of the frame, so that counters mixed up with each other
  // would show.
  main->Update(7);
  main->Update(8);
  frame->Update();

  // Calls on the windows themselves, such as CreateTopLevel or SetZLevel, leave no line; neither
  // does FrameTUIWnd.
  std::vector<std::string> expected = {"UIMain.SetConditionedWndMng(null)",
                                       "UIMain.SetUIGlobalShare(set)",
                                       "UIMain.SetStage(set)",
                                       "UIMain.SetEngine(set)",
                                       "UIMain.CreateFrameInterface()",
                                       "Frame.SetFrameOption(0)",
                                       "Frame.AfterCreate()"};
  for (int status : kBound) {
    expected.push_back("UIMain.GetStatusWindow(" + std::to_string(status) + ")");
    expected.push_back("UIMain.GetStatusState(" + std::to_string(status) + ")");
  }
  // The home page's window makes its scene in its task; this host has no layout factory.
  for (const char* line :
       {"Frame.SetWaitingRoomWindow(set)", "UIMain.OnFrameWindowsReady()", "Wnd74.TaskMain",
        "HomeScene.Make(no factory or registry)", "Wnd74.FrameSwitch(0,74)", "State74.OnEnterState(74,27)"})
    expected.push_back(line);
  // Compares the whole journal, so an extra line fails as well. This also shows that the three
  // updates above were not journalled.
  EXPECT_EQ(control->Journal(), expected);
  EXPECT_EQ(control->ModuleUpdates(), 2);
  EXPECT_EQ(control->FrameUpdates(), 1);

  // The other per-frame calls stay out of the journal too.
  const std::size_t lines = control->Journal().size();
  std::vector<std::string> pending;
  // The values differ so that the last one, 40, must be the one kept. The first
  // SetReadyScenes(false, {}) is journalled as the first report; the second repeats it and is
  // dropped.
  for (int value : {20, 40}) {
    frame->GetCompanion()->SetDownloadValue(value);
    frame->GetPendingScenes(pending);
    frame->SetReadyScenes(false, {});
  }
  EXPECT_EQ(control->DownloadValue(), 40);
  // Both the flag and the names change here, which gives the second new line.
  frame->SetReadyScenes(true, {"stage_a", "stage_b"});
  const std::vector<std::string> journal = control->Journal();
  // Two new lines out of three reports; the calls for the download value and the pending scenes
  // add none.
  ASSERT_EQ(journal.size(), lines + 2);
  // The flag is written as 0, and nothing follows the comma because the list of names is empty.
  EXPECT_EQ(journal[lines], "Frame.SetReadyScenes(0,)");
  EXPECT_EQ(journal[lines + 1], "Frame.SetReadyScenes(1,stage_a stage_b)");
}

TEST_F(UIMainTest, TheProcessHoldsOneHostWindowMapAndOneMusicHub) {
  Bind();
  // Two copies of the kit would each hold a map of their own, and a window created by the module
  // could not be found from the test. Equal addresses show that there is one.
  EXPECT_EQ(control->HostWindowMapSeen(), TUIWnd::GetHostWndMap());
  // The same thing seen in use: the lookup here finds windows that the module made.
  for (int status : kBound) EXPECT_EQ(TUIWnd::FromHostWnd(windows[status]->GetNativeWnd()), windows[status]);
  ASSERT_NE(share->GetTransCenter(), nullptr);
  EXPECT_EQ(control->MusicHubSeen(), share->GetTransCenter());
}

TEST_F(UIMainTest, AHeldWindowAnswersOnlyWhenTold) {
  Bind();
  // Set before the task starts, because the window would otherwise answer in the next pass.
  control->HoldSwitchAnswer(74, true);
  windows[74]->StartTask();
  corekit::RunTaskPass();
  // The pass has run the task, yet the answer waits for AnswerSwitch.
  EXPECT_TRUE(HeardFrom(windows[74]).empty());
  ASSERT_TRUE(control->AnswerSwitch(74));
  ASSERT_EQ(HeardFrom(windows[74]).size(), 1u);
  EXPECT_EQ(HeardFrom(windows[74])[0].bytes, TwoValues(0, 74));
  EXPECT_FALSE(control->AnswerSwitch(27));  // not the module's

  control->SetAResourceName(33, "room_res");
  // GetStatusWindow returns a plain TUIWnd, so the resource interface has to be found by a
  // run-time cast.
  auto* resource_window = dynamic_cast<KOV_CLIENT::IAResourceWnd*>(windows[33]);
  ASSERT_NE(resource_window, nullptr);
  EXPECT_EQ(resource_window->GetAResourceName(), "room_res");
  // The name was set for 33 alone, and 74 does not take it on.
  EXPECT_EQ(dynamic_cast<KOV_CLIENT::IAResourceWnd*>(windows[74])->GetAResourceName(), "");
}

// Every frame signal reaches the frame's window with its bytes as given.
TEST_F(UIMainTest, FrameSignalsAreEmittedInTheirForms) {
  Bind();
  // These two variables only lend their addresses to the arguments; their values play no part.
  bool done = false;
  const int dummy = 0;
  const struct {
    int signal;
    std::string bytes;
  } cases[] = {
      {frame_signal::kQuitting, ""},
      {frame_signal::kReleaseLoginWindows, FrameSignalArgs().Flag(true).Bytes()},
      {frame_signal::kGameOver, TwoValues(33, 5)},
      {frame_signal::kPlayRecord, FrameSignalArgs().Text("<GameInfo/>").Bytes()},
      {frame_signal::kRequestInRoundModule, FrameSignalArgs().U32(0).Address(&done).Bytes()},
      {frame_signal::kSwitchChannel,
       FrameSignalArgs().UserId(156, 7).U32(1).U32(2).Text("gcom").Address(&dummy).Bytes()},
      {frame_signal::kStatusRequestByKey, FrameSignalArgs().Text("key").Bytes()},
  };
  // Everything is connected before the first signal goes out, so one emitted under another case's
  // number would be recorded and break the comparison by position.
  for (const auto& c : cases) ear.Listen(frame->FrameTUIWnd(), c.signal);
  for (const auto& c : cases) ASSERT_TRUE(control->EmitFrameSignal(c.signal, c.bytes));
  std::vector<Heard> heard = HeardFrom(frame->FrameTUIWnd());
  // One record per case. Bind's own connection for kSwitchStatus adds nothing, as no status is
  // requested here.
  ASSERT_EQ(heard.size(), std::size(cases));
  for (std::size_t i = 0; i < heard.size(); ++i) {
    EXPECT_EQ(heard[i].signal, cases[i].signal);
    EXPECT_EQ(heard[i].bytes, cases[i].bytes);
  }
  // A text is its length in four bytes, lowest first, then its characters and a closing zero that
  // the length leaves out: 4 + 2 + 1 = 7 bytes for "ab". The 7 is spelled out because the literal
  // contains zeros.
  EXPECT_EQ(FrameSignalArgs().Text("ab").Bytes(), std::string("\x02\x00\x00\x00"
                                                              "ab\x00",
                                                              7));
  // An address travels as the eight bytes of a 64-bit pointer.
  EXPECT_EQ(FrameSignalArgs().Address(&done).Bytes().size(), 8u);

  // The focus signal comes from the frame's dispatcher and not from its window, so it gets an Ear
  // of its own.
  Ear focus_ear;
  focus_ear.Listen(frame->GetFocusDispatcher(), KOV_CLIENT::focus_signal::kLostFocusEnable);
  ASSERT_TRUE(control->EmitFocusSignal(true));
  ASSERT_EQ(focus_ear.heard.size(), 1u);
  EXPECT_EQ(focus_ear.heard[0].bytes, std::string("\x01", 1));
}

TEST_F(UIMainTest, RequestsAndReturnsAskTheStageForTheStatusOnTheFrame) {
  Bind();
  frame->RequestStatus(74);
  // The second argument, 3, does not show up in the signal, which carries (0, 56) just as
  // RequestStatus would send it.
  main->ReturnToStatus(56, 3);
  std::vector<Heard> heard = HeardFrom(frame->FrameTUIWnd());
  // Heard without a scheduler pass: these requests go out at once, unlike the answers of the
  // window tasks.
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].signal, state_signal::kSwitchStatus);
  EXPECT_EQ(heard[0].bytes, TwoValues(0, 74));
  EXPECT_EQ(heard[1].bytes, TwoValues(0, 56));

  frame->SetFrameVisible(false);
  // Asks the native window, so that the change is seen to have reached the host and not just the
  // kit's object.
  EXPECT_FALSE(frame->FrameTUIWnd()->GetNativeWnd()->IsVisible());
  frame->SetFrameVisible(true);
  EXPECT_TRUE(frame->FrameTUIWnd()->GetNativeWnd()->IsVisible());
}

TEST_F(UIMainTest, TheFrameAnswersWhatTheControlSet) {
  Bind();
  // Every question is false until set; a name the frame has no question of
  // is refused.
  EXPECT_FALSE(frame->IsWorldBossOpen());
  EXPECT_FALSE(frame->WantsDownloadErrorBox(0));
  // WantsDownloadErrorBox belongs here although it takes an argument, as its answer is kept by
  // name like the others.
  for (const char* question : {"IsWorldBossOpen", "IsInTrialTower", "IsDanceMeetDissolved", "WantsDownloadErrorBox"})
    EXPECT_TRUE(control->SetTest(question, true)) << question;
  EXPECT_FALSE(control->SetTest("IsEverythingFine", true));
  EXPECT_TRUE(frame->IsWorldBossOpen());
  EXPECT_TRUE(frame->IsInTrialTower());
  EXPECT_TRUE(frame->IsDanceMeetDissolved());
  EXPECT_TRUE(frame->WantsDownloadErrorBox(0));
  // A question that was not set stays false when others are set.
  EXPECT_FALSE(frame->IsMoonRabbitOpen());

  ASSERT_NE(frame->GetCompanion(), nullptr);
  control->SetReturnMode(3);
  EXPECT_EQ(frame->GetCompanion()->GetReturnMode(), 3);
  KOV_CLIENT::FrameClientInfo given{};
  std::strcpy(given.text_a, "adapter");
  given.number = 42;
  control->SetClientInfo(given);
  KOV_CLIENT::FrameClientInfo read{};
  frame->GetCompanion()->GetClientInfo(read);
  EXPECT_STREQ(read.text_a, "adapter");
  EXPECT_EQ(read.number, 42u);

  control->SetActiveStatus(70);
  EXPECT_EQ(frame->GetActiveStatus(), 70);
  frame->SetChannelMode(3);
  EXPECT_EQ(frame->GetChannelMode(), 3);
  // Stage and control write the same mode, so the 2 replaces the 3 set just before.
  control->SetChannelMode(2);
  EXPECT_EQ(frame->GetChannelMode(), 2);

  control->SetPendingScenes({"fashion_week_player_list", "stage_a"});
  std::vector<std::string> pending;
  frame->GetPendingScenes(pending);
  EXPECT_EQ(pending, (std::vector<std::string>{"fashion_week_player_list", "stage_a"}));

  ASSERT_NE(frame->GetSimpleGcom(), nullptr);
  // Starts at a value that no event here uses, so that a call which writes nothing can be told
  // from one that does.
  int type = -1;
  KOV_CLIENT::SimpleGcomEventInfo info;
  frame->GetSimpleGcom()->GetInteractEvent(type, info);
  EXPECT_EQ(type, -1);
  EXPECT_EQ(info.first[1], -1);  // left as it came
  KOV_CLIENT::SimpleGcomEventInfo event;
  // Different numbers at different positions, so that swapped arrays or indexes would be noticed.
  event.first[1] = 11;
  event.first[2] = 12;
  event.last[0] = 21;
  control->SetSimpleGcomEvent(2, event);
  control->SetSimpleGcomIds(5, 6);
  frame->GetSimpleGcom()->GetInteractEvent(type, info);
  EXPECT_EQ(type, 2);
  EXPECT_EQ(info.first[2], 12);
  EXPECT_EQ(info.last[0], 21);
  std::uint32_t first = 0, second = 0;
  frame->GetSimpleGcom()->GetInteractIds(first, second);
  EXPECT_EQ(first, 5u);
  EXPECT_EQ(second, 6u);

  TUIWnd* cover = frame->GetSwitchCover();
  ASSERT_NE(cover, nullptr);
  // The parent shows that AfterCreate really created the cover inside the frame's window.
  EXPECT_EQ(cover->GetParent(), frame->FrameTUIWnd());
  EXPECT_NE(frame->GetFocusDispatcher(), nullptr);

  // Each of the four was there a moment ago; switched off, its getter returns null.
  control->SetCompanion(false);
  control->SetSimpleGcom(false);
  control->SetSwitchCover(false);
  control->SetFocusDispatcher(false);
  EXPECT_EQ(frame->GetCompanion(), nullptr);
  EXPECT_EQ(frame->GetSimpleGcom(), nullptr);
  EXPECT_EQ(frame->GetSwitchCover(), nullptr);
  EXPECT_EQ(frame->GetFocusDispatcher(), nullptr);
  // With the dispatcher withheld the control has nothing to emit on and reports it.
  EXPECT_FALSE(control->EmitFocusSignal(true));
}

// A client window the frame is given, a kit window as the role-creation
// window is; the other is not one.
class ClientWindow final : public KOV_CLIENT::TUIWindow, public KOV_CLIENT::I_UIMain_Wnd {
 public:
  void SetFrameWindow(I_WindowFrame*) override {}
  void Update() override {}
};
// Has no TUIWnd base, so the cast in RegisterWindow gives null and the host is told nothing.
class PlainClientWindow final : public KOV_CLIENT::I_UIMain_Wnd {
 public:
  void SetFrameWindow(I_WindowFrame*) override {}
  void Update() override {}
};

TEST_F(UIMainTest, TheHostsSettingsAnswerWhatTheControlLeftAlone) {
  // Three outcomes are covered: ReturnMode and IsWorldBossOpen are taken from the host,
  // ActiveStatus and IsInTrialTower lose to what the control set earlier, and ChannelMode "x" is
  // no number and falls back to 0.
  for (const auto& [name, value] : {std::pair{"UIMain.ReturnMode", "2"},
                                    {"UIMain.IsWorldBossOpen", "1"},
                                    {"UIMain.ActiveStatus", "70"},
                                    {"UIMain.IsInTrialTower", "1"},
                                    {"UIMain.ChannelMode", "x"}})
    host.options().Set(name, value);
  // Set before the stage gives the module its engine: kept.
  control->SetActiveStatus(13);
  // An explicit false has to count as set; were it taken for an unset answer, the host's 1 would
  // replace it.
  control->SetTest("IsInTrialTower", false);
  Bind();
  EXPECT_EQ(frame->GetCompanion()->GetReturnMode(), 2);
  EXPECT_TRUE(frame->IsWorldBossOpen());
  EXPECT_EQ(frame->GetActiveStatus(), 13);
  EXPECT_FALSE(frame->IsInTrialTower());
  // Absent or no number: the default.
  EXPECT_FALSE(frame->IsMoonRabbitOpen());
  EXPECT_EQ(frame->GetChannelMode(), 0);
  // The control still changes them afterwards.
  control->SetReturnMode(4);
  EXPECT_EQ(frame->GetCompanion()->GetReturnMode(), 4);
}

TEST_F(UIMainTest, TheClientWindowsTheFrameHoldsAreTheHostsMainWindowsByClassName) {
  Bind();
  ClientWindow window;
  // The window needs its native window before it is registered, since that is what the host's
  // registry holds.
  ASSERT_EQ(window.CreateTopLevel(ui), 0);
  PlainClientWindow plain;
  frame->RegisterWindow("TUIwnd_create_newrole", &window);
  frame->RegisterWindow("TUIPlain", &plain);
  EXPECT_EQ(ui->FindMainWindow("TUIwnd_create_newrole"), window.GetNativeWnd());
  // Registering the plain window is accepted but leaves no entry.
  EXPECT_EQ(ui->FindMainWindow("TUIPlain"), nullptr);
  // Done while the window still exists; it is a local that goes at the end of the test.
  frame->UnregisterWindow("TUIwnd_create_newrole");
  EXPECT_EQ(ui->FindMainWindow("TUIwnd_create_newrole"), nullptr);
}

TEST_F(UIMainTest, ShutdownLetsTheWindowsGoAndALaterStageGetsAModuleOfItsOwn) {
  Bind();
  // Drops the lines from Bind, so that the list below holds only what follows.
  control->ClearJournal();
  // The module goes before the frame because the status windows are children of the frame's
  // window.
  main->Shutdown();
  EXPECT_EQ(main->GetStatusWindow(static_cast<ClientUIStatus>(74)), nullptr);
  frame->Shutdown();
  EXPECT_EQ(frame->FrameTUIWnd(), nullptr);
  // There is no window left to emit on. The attempt is not journalled, as the list below shows.
  EXPECT_FALSE(control->EmitFrameSignal(frame_signal::kQuitting, ""));
  // The shut module's journal stays readable until the next stage asks.
  EXPECT_EQ(control->Journal(),
            (std::vector<std::string>{"UIMain.Shutdown()", "UIMain.GetStatusWindow(74)", "Frame.Shutdown()"}));

  // After the shutdown the same export hands out a working module again, with status windows of
  // its own.
  I_UIMain* next = create();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next->GetStatusWindow(static_cast<ClientUIStatus>(74)), nullptr);
  // The new module starts with an empty journal: the three lines checked above are gone.
  EXPECT_EQ(control->Journal(), std::vector<std::string>{"UIMain.GetStatusWindow(74)"});
}

}  // namespace
