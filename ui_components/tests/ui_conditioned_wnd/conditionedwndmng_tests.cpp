/*
 * Runs a ConditionedWndMng against a headless host and checks which registered windows wait, show,
 * close or download. The fixture builds a new manager for each test, publishes it globally and
 * puts it in the hall state; tests then register windows and drive frames by hand. Tick advances
 * the manager alone, while Step first runs the download side and the task scheduler, so a test
 * decides exactly when a pending download may progress. Results are read from the manager's
 * waiting and shown sets and from the journal, in which a Popup records its ShowCondWnd calls.
 */
#include "ui_components/ui_conditioned_wnd/conditionedwndmng.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "corekit/stand_in.h"
#include "os/debug_stand_in.h"
#include "platform/client_frame/tui_framework_imp/tests/download_resource/download_fixture.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_dialog.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/client_ui_status.h"
#include "ui_components/ui_conditioned_wnd/conditioned_wnd_base.h"
#include "ui_components/ui_conditioned_wnd/status_strategies.h"

namespace {

using KOV_CLIENT::ConditionedWndMng;
using KOV_CLIENT::I_ConditionedWnd;

// A pop-up dialog over the common strategies, its resource name its
// conditioned name. Journals "<name>.ShowCondWnd(<0|1>)".
class Popup : public KOV_CLIENT::TUIDialog, public KOV_CLIENT::ConditionedWndBase {
 public:
  // The condition info receives raw pointers to this object's own strategy members, so a Popup has
  // to stay at one address for as long as it is in use. The journal is held by reference and must
  // outlive it.
  Popup(headless_host::Journal& journal, const char* name, int type) : journal_(journal) {
    SetCondWndName(name);
    GetCondInfo()->type = type;
    GetCondInfo()->retain = &retain;
    GetCondInfo()->change = &change;
  }
  const char* GetResName() override { return GetCondWndName(); }
  // Visibility is read from the dialog itself, not from the last ShowCondWnd call. A test can
  // therefore call ShowAnimated(false) directly to act as the player closing the window: the
  // manager finds it invisible, yet the journal gains no entry.
  bool IsCondWndVisible() override { return !IsHidden(); }
  void ShowCondWnd(bool show) override {
    journal_.Add(std::string(GetCondWndName()) + ".ShowCondWnd(" + (show ? "1" : "0") + ")");
    // The hook runs after the journal entry but before the visibility changes, so code called from
    // it still sees the old state. It runs for hides as well as shows.
    if (during_show) during_show(*this);
    ShowAnimated(show);
  }
  void UpdateCondWnd(std::int32_t elapsed_ms) override {
    // The elapsed time is stored before the hook runs, so an update counts even when the hook
    // tries to remove the window.
    updates.push_back(elapsed_ms);
    if (during_update) during_update(*this);
  }
  // Counts the removal notices, so tests can tell a full removal from one that skips this
  // bookkeeping, as CloseByName does.
  bool OnCondWndRemoved() override {
    ++removed;
    return false;
  }
  // An empty a_resource means the window has no downloadable resources and can show without a
  // download. Tests set it to "wnd", the entry listed in SetUp, to force one.
  KOV_CLIENT::IAResourceWnd* GetAResourceWnd() override { return a_resource.empty() ? nullptr : this; }
  std::string GetAResourceName() override { return a_resource; }
  bool ReleasesPopupMode() override { return releases_popup; }
  using ConditionedWndBase::SetAllowsDuplicate;

  KOV_CLIENT::CommonStatusRetainStrategy retain;
  KOV_CLIENT::CommonStatusChangeStrategy change;
  std::vector<int> updates;
  int removed = 0;
  std::string a_resource;
  bool releases_popup = false;
  std::function<void(Popup&)> during_show, during_update;

 private:
  headless_host::Journal& journal_;
};

// A conditioned window that is no dialog.
class Notice final : public KOV_CLIENT::ConditionedWndBase {
 public:
  // Wired like Popup but with no dialog behind it, so that tests can tell what the manager does
  // for dialogs alone. Showing only flips a flag and is not journaled.
  Notice(const char* name, int type) {
    SetCondWndName(name);
    GetCondInfo()->type = type;
    GetCondInfo()->retain = &retain;
    GetCondInfo()->change = &change;
  }
  bool IsCondWndVisible() override { return visible; }
  void ShowCondWnd(bool show) override { visible = show; }
  KOV_CLIENT::CommonStatusRetainStrategy retain;
  KOV_CLIENT::CommonStatusChangeStrategy change;
  bool visible = false;
};

class CondWndTest : public download_test::ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    // A store task is spread over more than one update, which leaves frames in which a test can
    // look at a window whose download is still running.
    VFS::SetUpdatesPerTask(2);
    OnServer("ui/a.dds", "a");
    // Resource "wnd" consists of the single file ui/a.dds, which the server has and the local
    // store must fetch.
    AList("one.xml", Entry("wnd", {"ui/a.dds"}));
    mng = std::make_unique<ConditionedWndMng>();
    mng->SetHostUI(ui);
    control = headless_host::ControlOf(ui);
    KOV_CLIENT::SetConditionedWndMng(mng.get());
    // Entering the hall is part of the setup, not of a test. The bridge, debug output and journal
    // are emptied only afterwards, so that tests compare exact output containing nothing but their
    // own calls.
    mng->OnUIStatusChanged(KOV_CLIENT::CUS_Null, KOV_CLIENT::CUS_InHall);
    kit_test::ForgetBridge();
    os::ClearDebugOutputs();
    journal().Clear();
  }
  // Tasks still waiting end before the manager they belong to.
  void TearDown() override {
    ManagerTest::TearDown();
    // The published pointer needs no reset here, because a manager that ends while published
    // withdraws itself. A test's local windows are already gone by now, so they end while their
    // manager still exists.
    mng.reset();
  }
  headless_host::Journal& journal() { return host.journal(); }
  // A created pop-up dialog.
  std::unique_ptr<Popup> NewPopup(const char* name, int type) {
    auto popup = std::make_unique<Popup>(journal(), name, type);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function that returns one.
    EXPECT_EQ(popup->CreateTopLevel(ui), 0);
    return popup;
  }
  void Tick() { mng->Update(16); }
  // A client frame with downloads: the store, the download manager, a
  // scheduler pass, then the conditioned windows.
  void Step() {
    Frame();
    Tick();
  }
  // Copies the queue in its own order, so comparisons check the order of the windows as well as
  // which ones wait.
  std::vector<I_ConditionedWnd*> Waiting() const { return {mng->GetWaiting().begin(), mng->GetWaiting().end()}; }
  bool Shown(I_ConditionedWnd* window) const { return mng->GetShown().count(window) != 0; }
  std::vector<std::string> Calls(const std::string& name) { return journal().With(name + ".ShowCondWnd"); }

  std::unique_ptr<ConditionedWndMng> mng;
  headless_host::UIControl* control = nullptr;
};

TEST_F(CondWndTest, ASecondWindowOfAWaitingNameQueuesOnlyWhenItAllowsDuplicates) {
  auto a = NewPopup("box", 10), b = NewPopup("box", 10), c = NewPopup("box", 10);
  c->SetAllowsDuplicate(true);
  mng->RegisterWnd(nullptr);
  mng->RegisterWnd(a.get());
  mng->RegisterWnd(b.get());
  mng->RegisterWnd(c.get());
  // b is refused because a already waits under "box" and b does not allow duplicates; c has the
  // same name but allows them. The null registration adds nothing and is not among the three host
  // calls counted below, while the refused b is.
  EXPECT_EQ(Waiting(), (std::vector<I_ConditionedWnd*>{a.get(), c.get()}));
  EXPECT_TRUE(a->IsRegistered());
  EXPECT_FALSE(b->IsRegistered());
  // Every registration names the window's resource to the host.
  EXPECT_EQ(journal().With("value_service.SetValueText").size(), 3u);
  EXPECT_EQ(journal().With("value_service.SetValueText")[0], "value_service.SetValueText(10025,box)");
  EXPECT_EQ(control->RootServiceReferences(), 0);
  // A shown window of the name does not keep another from queuing.
  mng->CloseAll();
  mng->RegisterWnd(a.get());
  Tick();
  ASSERT_TRUE(Shown(a.get()));
  mng->RegisterWnd(b.get());
  // Names are compared among waiting windows only. With a on screen and the queue empty, b may
  // queue although it allows no duplicates.
  EXPECT_EQ(Waiting(), (std::vector<I_ConditionedWnd*>{b.get()}));
}

TEST_F(CondWndTest, ALowerWindowWaitsForAHigherOneAndShowsTheFrameAfterTheNext) {
  auto high = NewPopup("high", 25), low = NewPopup("low", 22), free = NewPopup("free", -1);
  mng->RegisterWnd(high.get());
  Tick();
  ASSERT_TRUE(Shown(high.get()));
  mng->RegisterWnd(low.get());
  mng->RegisterWnd(free.get());
  Tick();
  // Priority 22 is held back by the 25 on screen. The -1 window takes no part in that comparison
  // and passes, even though it was registered after low.
  EXPECT_EQ(Waiting(), (std::vector<I_ConditionedWnd*>{low.get()}));
  EXPECT_TRUE(Shown(free.get()));                   // no priority: shown beside higher ones
  EXPECT_EQ(low->updates, (std::vector<int>{16}));  // waiting windows are updated
  high->ShowAnimated(false);                        // closed by the player
  Tick();
  EXPECT_FALSE(Shown(high.get()));
  EXPECT_FALSE(high->IsRegistered());
  EXPECT_EQ(Waiting(), (std::vector<I_ConditionedWnd*>{low.get()}));  // the queue skipped
  Tick();
  EXPECT_TRUE(Shown(low.get()));
  EXPECT_EQ(Calls("low"), (std::vector<std::string>{"low.ShowCondWnd(1)"}));
}

TEST_F(CondWndTest, TheDefaultRetainStatesHoldWindowsBackAndCloseShownOnes) {
  // The windows are created anew for each state. The one still queued at the end of a pass takes
  // itself out when it is destroyed, so the next pass starts with an empty queue.
  for (int state : {KOV_CLIENT::CUS_Zk2_InGame, KOV_CLIENT::CUS_Zk2_NewRole, KOV_CLIENT::CUS_Zk2_VIDEO_LIVE}) {
    SCOPED_TRACE(state);
    auto shown = NewPopup("shown", 10), waiting = NewPopup("waiting", 20), exempt = NewPopup("exempt", 5);
    // Without this entry the state switch itself would close the window. Listing the state gets it
    // past the switch, so the close seen in the next Tick can come only from the retain check made
    // each frame.
    shown->change.AddStatus(state);  // survives the switch
    exempt->SetConditional(false);
    mng->RegisterWnd(shown.get());
    Tick();
    mng->OnUIStatusChanged(KOV_CLIENT::CUS_InHall, state);
    EXPECT_TRUE(Shown(shown.get()));
    mng->RegisterWnd(waiting.get());
    mng->RegisterWnd(exempt.get());
    journal().Clear();
    Tick();
    EXPECT_FALSE(Shown(shown.get()));
    EXPECT_EQ(Calls("shown"), (std::vector<std::string>{"shown.ShowCondWnd(0)"}));
    Tick();  // the frame after a close skips the queue
    // The held window of priority 20 does not block the exempt one of priority 5 queued after it:
    // a window refused by its state is passed over, not waited for.
    EXPECT_EQ(Waiting(), (std::vector<I_ConditionedWnd*>{waiting.get()}));
    EXPECT_TRUE(Shown(exempt.get()));  // not conditional: it leaves the queue
    // With the conditions checked an exempt window also stays on screen.
    mng->SetCheckConditions(true);
    Tick();
    EXPECT_TRUE(Shown(exempt.get()));
    mng->SetCheckConditions(false);
    Tick();
    // With the flag off, the exemption gets a window out of the queue but does not keep it on
    // screen, so the retain check closes it.
    EXPECT_FALSE(Shown(exempt.get()));
    mng->OnUIStatusChanged(state, KOV_CLIENT::CUS_InHall);
  }
}

TEST_F(CondWndTest, AStateSwitchClosesOrKeepsAShownWindowByItsChangeList) {
  auto kept = NewPopup("kept", 10), closed = NewPopup("closed", 20), gone = NewPopup("gone", 30);
  kept->change.AddStatus(KOV_CLIENT::CUS_Zk2_New_HomePage);
  // Registered in rising priority, so each window finds nothing higher on screen and one Tick
  // shows all three. In falling order, 30 would show first and hold back 20 and 10.
  for (Popup* p : {kept.get(), closed.get(), gone.get()}) mng->RegisterWnd(p);
  Tick();
  ASSERT_EQ(mng->GetShown().size(), 3u);
  gone->ShowAnimated(false);  // no longer visible: it leaves without a call
  journal().Clear();
  mng->OnUIStatusChanged(KOV_CLIENT::CUS_InHall, KOV_CLIENT::CUS_Zk2_New_HomePage);
  EXPECT_EQ(KOV_CLIENT::GetConditionedWndUIStatus(), KOV_CLIENT::CUS_Zk2_New_HomePage);
  EXPECT_EQ(mng->GetShown().size(), 1u);
  EXPECT_TRUE(Shown(kept.get()));
  EXPECT_EQ(Calls("closed"), (std::vector<std::string>{"closed.ShowCondWnd(0)"}));
  EXPECT_TRUE(Calls("gone").empty());
  EXPECT_TRUE(Calls("kept").empty());
  EXPECT_FALSE(closed->IsRegistered());
}

TEST_F(CondWndTest, TwoPrioritisedWindowsPushOnceAndPopOnceWhenTheLastCloses) {
  auto first = NewPopup("first", 10), second = NewPopup("second", 20), free = NewPopup("free", -1);
  for (Popup* p : {first.get(), second.get(), free.get()}) mng->RegisterWnd(p);
  Tick();  // windows without resources show several in one frame
  ASSERT_EQ(mng->GetShown().size(), 3u);
  // One push covers both prioritised windows: 10 causes it, 20 adds none, and -1 does not count.
  // The pop must wait until neither of the two is visible, so hiding first while second is still
  // up sends nothing.
  EXPECT_EQ(kit_test::BridgeReceived(), "PushCommand\nSendData:{\"cmd_id\":\"1\", \"cmd_param\":\"5\"}\n");
  EXPECT_EQ(os::LastDebugOutputs(), (std::vector<std::string>{"first"}));
  first->ShowAnimated(false);
  EXPECT_EQ(os::LastDebugOutputs(), (std::vector<std::string>{"first", "second"}));
  Tick();
  second->ShowAnimated(false);
  EXPECT_EQ(kit_test::BridgeReceived(), "PushCommand\nSendData:{\"cmd_id\":\"1\", \"cmd_param\":\"5\"}\nPopCommand\n");
  free->ShowAnimated(false);  // no priority: the bridge hears nothing
  EXPECT_EQ(kit_test::BridgeReceived(), "PushCommand\nSendData:{\"cmd_id\":\"1\", \"cmd_param\":\"5\"}\nPopCommand\n");
}

TEST_F(CondWndTest, PopupModeIsSetForADialogAndReleasedByTheTopWindowLeft) {
  auto low = NewPopup("low", 10), high = NewPopup("high", 20);
  Notice notice("notice", -1);
  low->releases_popup = true;
  mng->RegisterWnd(&notice);
  Tick();
  EXPECT_TRUE(journal().With("popup.").empty());  // no dialog
  mng->RegisterWnd(low.get());
  mng->RegisterWnd(high.get());
  Tick();
  // The first dialog asks, finds the mode off and sets both mode and input. The second asks, finds
  // it on and stops there, hence the lone query at the end.
  EXPECT_EQ(journal().With("popup."), (std::vector<std::string>{"popup.IsPopupMode", "popup.SetPopupMode(1)",
                                                                "popup.SetPopupInput(1)", "popup.IsPopupMode"}));
  journal().Clear();
  high->ShowAnimated(false);
  Tick();  // high leaves; low, the top one left, releases the mode
  EXPECT_EQ(journal().With("popup."), (std::vector<std::string>{"popup.SetPopupMode(0)"}));
  EXPECT_FALSE(control->PopupModeOn());
  journal().Clear();
  mng->UnregisterWnd(low.get());  // the top one left now keeps it
  // With low gone, the notice is the top window left. It does not ask for the release, so no popup
  // call is made.
  EXPECT_TRUE(journal().With("popup.").empty());
  EXPECT_EQ(low->removed, 1);
}

TEST_F(CondWndTest, CloseByNameBothWaysAndTheDialogDrops) {
  auto a = NewPopup("a", 30), b = NewPopup("b", 5), a2 = NewPopup("a", 6);
  Notice shown_notice("n", -1), waiting_notice("n2", 4);
  a2->SetAllowsDuplicate(true);
  mng->RegisterWnd(a.get());
  mng->RegisterWnd(&shown_notice);
  Tick();
  for (I_ConditionedWnd* w : std::vector<I_ConditionedWnd*>{b.get(), a2.get(), &waiting_notice}) mng->RegisterWnd(w);
  // With false, the windows bearing the name go: the shown a and the waiting a2, which shares its
  // name. With true, as used below, the test is inverted and all windows except those of that name
  // go.
  mng->CloseByName("a", false);
  EXPECT_FALSE(Shown(a.get()));
  EXPECT_EQ(Waiting(), (std::vector<I_ConditionedWnd*>{b.get(), &waiting_notice}));
  EXPECT_EQ(a->removed, 0);  // no other bookkeeping
  mng->CloseByName("n", true);
  EXPECT_EQ(Waiting(), std::vector<I_ConditionedWnd*>{});
  EXPECT_TRUE(Shown(&shown_notice));
  EXPECT_FALSE(b->IsRegistered());

  // Dialogs alone: the shown ones hidden with the log line, the waiting ones
  // dropped; other windows stay.
  corekit::LogCapture capture;
  auto d1 = NewPopup("d1", 30), d2 = NewPopup("d2", 10);
  Notice n2("n3", 5);
  mng->RegisterWnd(d1.get());
  Tick();
  Tick();
  mng->RegisterWnd(d2.get());
  mng->RegisterWnd(&n2);
  mng->HideAllDialogs();
  EXPECT_TRUE(capture.Contains("Hide All Dialog!!!"));
  EXPECT_FALSE(Shown(d1.get()));
  EXPECT_TRUE(Shown(&shown_notice));
  EXPECT_EQ(Waiting(), (std::vector<I_ConditionedWnd*>{d2.get(), &n2}));
  mng->DropWaitingDialogs();
  EXPECT_EQ(Waiting(), (std::vector<I_ConditionedWnd*>{&n2}));
  // The drop makes a hide call even on a window that was still waiting, so ShowCondWnd(false) has
  // to tolerate a window that was not shown before.
  EXPECT_EQ(Calls("d2"), (std::vector<std::string>{"d2.ShowCondWnd(0)"}));
}

TEST_F(CondWndTest, BusyWindowsAreNeverRemovedFromInsideTheirOwnCalls) {
  auto self = NewPopup("self", 10);
  // Tries each way of removing a window while the manager is inside one of that window's own
  // calls. All of them must leave a busy window alone, or the manager would return to an entry it
  // had already erased.
  auto removals = [this](Popup& p) {
    mng->UnregisterWnd(&p);
    mng->CloseByName("self", false);
    mng->CloseAll();
    mng->HideAllDialogs();
    mng->OnUIStatusChanged(KOV_CLIENT::CUS_InHall, KOV_CLIENT::CUS_InHall);
  };
  self->during_show = removals;
  self->during_update = removals;
  mng->RegisterWnd(self.get());
  Tick();
  Tick();  // its update asks too
  EXPECT_TRUE(Shown(self.get()));
  EXPECT_FALSE(self->IsBusy());
  // Two frames give one update, because the frame that shows the window does not also update it.
  EXPECT_EQ(self->updates.size(), 1u);
  EXPECT_EQ(Calls("self"), (std::vector<std::string>{"self.ShowCondWnd(1)"}));
  // Its hide asks the same: it is hidden once and removed once.
  self->during_update = nullptr;
  // Now the removal starts outside the window's calls and goes through. The during_show hook is
  // still set, so the hide it triggers asks for removal again; those nested requests must not
  // cause a second hide or notice.
  mng->UnregisterWnd(self.get());
  EXPECT_FALSE(Shown(self.get()));
  EXPECT_EQ(self->removed, 1);
  EXPECT_EQ(Calls("self"), (std::vector<std::string>{"self.ShowCondWnd(1)", "self.ShowCondWnd(0)"}));
}

TEST_F(CondWndTest, AWindowWithMissingResourcesStartsOneDownloadWhileLaterWindowsWait) {
  Make();
  auto fetched = NewPopup("fetched", 10), later = NewPopup("later", 20);
  fetched->a_resource = "wnd";
  mng->RegisterWnd(fetched.get());
  mng->RegisterWnd(later.get());
  Tick();
  EXPECT_EQ(mng->GetPendingWindow(), fetched.get());
  EXPECT_TRUE(mng->IsDownloadPending());
  EXPECT_TRUE(mng->IsManaged(fetched.get()));
  // The pending window has left the queue but is still managed. Although later has the higher
  // priority, 20 against 10, it may not overtake a download in progress.
  EXPECT_EQ(Waiting(), (std::vector<I_ConditionedWnd*>{later.get()}));
  // Tick runs neither the store nor the scheduler, so the download cannot advance here. More
  // frames must not start a second task for the same window.
  for (int i = 0; i < 2; ++i) Tick();
  EXPECT_EQ(corekit::LiveTaskCount(), 1);
  EXPECT_FALSE(Shown(later.get()));
  for (int i = 0; i < 6 && !Shown(fetched.get()); ++i) Step();
  EXPECT_TRUE(Shown(fetched.get()));
  EXPECT_FALSE(mng->IsDownloadPending());
  EXPECT_TRUE(mng->GetDownloading().empty());
  EXPECT_EQ(StoreFile("ui/a.dds"), "a");
  Tick();
  EXPECT_TRUE(Shown(later.get()));
}

TEST_F(CondWndTest, UnregisteringThePendingWindowCancelsItSoThatItNeverShows) {
  Make();
  auto pending = NewPopup("pending", 10), next = NewPopup("next", 5);
  pending->a_resource = "wnd";
  mng->RegisterWnd(pending.get());
  mng->RegisterWnd(next.get());
  Tick();
  corekit::RunTaskPass();  // the task waits on the download
  // Unregistering cancels the running download too, and the window gets a hide call and a removal
  // notice although it was not on screen.
  mng->UnregisterWnd(pending.get());
  EXPECT_FALSE(mng->IsManaged(pending.get()));
  EXPECT_FALSE(pending->IsRegistered());
  EXPECT_EQ(pending->removed, 1);
  EXPECT_FALSE(manager->HasCurrentDownload());
  for (int i = 0; i < 4; ++i) Step();
  EXPECT_FALSE(Shown(pending.get()));
  EXPECT_EQ(Calls("pending"), (std::vector<std::string>{"pending.ShowCondWnd(0)"}));
  EXPECT_TRUE(Shown(next.get()));
}

TEST_F(CondWndTest, AFailedDownloadDropsTheWindow) {
  VFS::SetTaskOutcome("ui/a.dds", VFS::TaskOutcome::kFail);
  Make();
  auto failing = NewPopup("failing", 10);
  failing->a_resource = "wnd";
  mng->RegisterWnd(failing.get());
  Tick();
  for (int i = 0; i < 6; ++i) Step();
  EXPECT_FALSE(mng->IsManaged(failing.get()));
  EXPECT_FALSE(failing->IsRegistered());
  // Unlike an unregistered window, one whose download fails is dropped without a hide call.
  EXPECT_TRUE(Calls("failing").empty());
  EXPECT_FALSE(mng->IsDownloadPending());
}

TEST_F(CondWndTest, DestroyingAQueuedDownloadingOrShownWindowTakesItOut) {
  Make();
  auto queued = NewPopup("queued", 5), shown = NewPopup("shown", 30), downloading = NewPopup("downloading", 40);
  downloading->a_resource = "wnd";
  // shown is displayed alone first. downloading, at 40, may then start despite the 30 on screen,
  // while queued, at 5, has to wait, which puts one window in each of the three places.
  mng->RegisterWnd(shown.get());
  Tick();
  mng->RegisterWnd(downloading.get());
  mng->RegisterWnd(queued.get());
  Tick();
  corekit::RunTaskPass();
  ASSERT_EQ(mng->GetPendingWindow(), downloading.get());
  // The addresses are noted before the windows are destroyed and serve only as keys to ask the
  // manager about; they must not be dereferenced afterwards.
  I_ConditionedWnd* const gone[] = {queued.get(), shown.get(), downloading.get()};
  queued.reset();
  shown.reset();
  downloading.reset();
  for (I_ConditionedWnd* w : gone) EXPECT_FALSE(mng->IsManaged(w));
  EXPECT_EQ(mng->GetPendingWindow(), nullptr);
  for (int i = 0; i < 4; ++i) Step();
  EXPECT_TRUE(mng->GetShown().empty());

  // A download that ended just before its window went: its task shows
  // nothing once it runs.
  auto late = NewPopup("late", 10);
  late->a_resource = "wnd";
  mng->RegisterWnd(late.get());
  Tick();
  corekit::RunTaskPass();
  // The download side is advanced by hand instead of through Step, whose scheduler pass would run
  // the resumed task while the window still exists. This way the task is ready but has not run
  // when the window is destroyed.
  for (int i = 0; i < 6 && manager->HasCurrentDownload(); ++i) {
    os::AdvanceManualClock(16);
    VFS::Update(0, 0);
    manager->Update(16);  // ends the download and resumes the task
  }
  I_ConditionedWnd* const late_window = late.get();
  late.reset();
  corekit::RunTaskPass();
  EXPECT_FALSE(mng->IsManaged(late_window));
  EXPECT_TRUE(mng->GetShown().empty());
}

TEST_F(CondWndTest, APublishedManagerStaysUntilAnotherOrItsEnd) {
  corekit::LogCapture capture;
  // Publishing null is logged and otherwise ignored, so the current manager stays in place.
  KOV_CLIENT::SetConditionedWndMng(nullptr);
  EXPECT_TRUE(capture.Contains("set null cond wnd mng"));
  EXPECT_EQ(KOV_CLIENT::GetConditionedWndMng(), mng.get());
  auto popup = NewPopup("popup", 10);
  EXPECT_EQ(popup->GetManager(), mng.get());
  mng->RegisterWnd(popup.get());
  {
    ConditionedWndMng other;
    KOV_CLIENT::SetConditionedWndMng(&other);
    // A window looks up its manager through the published pointer, not through the one it
    // registered with, so popup reports other while still registered with mng.
    EXPECT_EQ(popup->GetManager(), &other);
  }
  // When the published manager ends, the pointer becomes null; it does not fall back to the
  // manager published before it.
  EXPECT_EQ(KOV_CLIENT::GetConditionedWndMng(), nullptr);
  EXPECT_TRUE(mng->ReservedA());
  KOV_CLIENT::SetConditionedWndMng(mng.get());
}

}  // namespace
