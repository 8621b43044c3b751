/*
 * Drives the state machine template through fake states that write their callbacks as strings into
 * one shared list, so the order of leaves and enters across several windows can be compared in one
 * go. The transition tests register states under status values, change the status, and check the
 * list, window visibility and the captured log lines together. Others cover a key in the global
 * share that is released by a later change, and how that share tracks the current and last status.
 * The pre-enter tests put a resource download between the call and the state's task, so they have
 * to run task passes and frames before the task can show up in the list.
 */
#include "client_flow/common/state_machine.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "client_flow/tests/support/static_kit.h"
#include "corekit/stand_in.h"
#include "platform/client_frame/tui_framework_imp/tests/download_resource/download_fixture.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/client_ui_status.h"

namespace {

using KOV_CLIENT::CClientUIState;
using KOV_CLIENT::ClientUIStatus;
using Machine = KOV_CLIENT::StateMachine_Imp<ClientUIStatus, CClientUIState, int>;

// A resource window that is its own state and keeps what happened to it in
// one shared list: "<name> leave <from> <to>", "<name> enter <to> <from>",
// "<name> task".
class StateWnd : public download_test::ResWnd, public CClientUIState {
 public:
  // The list is held by reference and must outlive the window. The tests pass the fixture's
  // member, which is destroyed after the locals of the test body. An empty resource name gives a
  // window that waits for no download.
  StateWnd(std::string label, std::vector<std::string>& events, std::string resource = "")
      : ResWnd(std::move(resource)), label_(std::move(label)), events_(events) {
    // Makes the window its own state window, which is what the machine shows and hides. Without
    // this call the state would behave like BareState below, which is entered but gets no leave
    // callback.
    SetStateWnd(this);
  }
  void OnLeaveState(ClientUIStatus from, ClientUIStatus to) override {
    events_.push_back(label_ + " leave " + std::to_string(from) + " " + std::to_string(to));
  }
  void OnEnterState(ClientUIStatus to, ClientUIStatus from) override {
    events_.push_back(label_ + " enter " + std::to_string(to) + " " + std::to_string(from));
  }
  // Runs from a task pass and not inside PreEnterState, so tests must run a pass before they look
  // for this entry.
  void TaskMain(TaskToken&) override { events_.push_back(label_ + " task"); }
  // Reads the native window's own flag, so the window has to go through Bind first.
  bool Visible() { return GetNativeWnd()->IsVisible(); }

 private:
  std::string label_;
  std::vector<std::string>& events_;
};

// A state whose window is not its own (or absent).
class BareState : public CClientUIState {
 public:
  // SetStateWnd is deliberately absent here: that is the one difference that matters to the
  // machine, and it decides whether OnLeaveState is called.
  explicit BareState(std::vector<std::string>& events) : events_(events) {}
  void OnLeaveState(ClientUIStatus from, ClientUIStatus to) override {
    events_.push_back("bare leave " + std::to_string(from) + " " + std::to_string(to));
  }
  void OnEnterState(ClientUIStatus to, ClientUIStatus from) override {
    events_.push_back("bare enter " + std::to_string(to) + " " + std::to_string(from));
  }

 private:
  std::vector<std::string>& events_;
};

// The state machine's lines of a capture: other threads of the process may
// log meanwhile.
std::vector<std::string> StateLines(const corekit::LogCapture& capture) {
  std::vector<std::string> lines;
  // rfind with position 0 tries the start of the line and nothing else, so it works as a prefix
  // test. It accepts "[doEnterState]" and "[doLeaveState]" lines.
  for (const std::string& line : capture.Texts())
    if (line.rfind("[do", 0) == 0) lines.push_back(line);
  return lines;
}

// Counts its calls instead of setting a flag, so a second release of the same key would show as 2
// and fail the test.
class Request final : public KOV_CLIENT::IUIShareRequest {
 public:
  void OnStatusReached() override { ++told; }
  int told = 0;
};

class StateMachineTest : public download_test::ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    // The share is fetched once per test and installed as the global one, because the g_ status
    // functions work through the installed pointer.
    share_ = GetUIGlobalSharedInterface();
    g_SetUIGlobalShare(share_);
  }
  void TearDown() override {
    // The global pointer is cleared before the reference is released, so it does not outlast the
    // share this fixture holds.
    g_SetUIGlobalShare(nullptr);
    share_->Release();
    ManagerTest::TearDown();
  }
  // A state window created top-level and hidden, as the stage binds one.
  void Bind(StateWnd& window) {
    // A failing ASSERT in a void helper returns from the helper alone; the calling test goes on
    // with an unbound window.
    ASSERT_EQ(window.CreateTopLevel(ui), 0);
    // Starting hidden means that a later visible window was shown by the machine and not by its
    // creation.
    window.ShowWindow(false);
  }
  bool Change(Machine& machine, ClientUIStatus status) { return machine.ChangeState(status); }

  KOV_CLIENT::UIGlobalSharedInterface* share_ = nullptr;
  // Shared by all states of a test, which makes the order between two windows visible and not just
  // the order within one.
  std::vector<std::string> events;
};

TEST_F(StateMachineTest, ChangesLeaveTheOldStateAndEnterTheNewOne) {
  // The start status has value 0 and no state registered, so the first change has nothing to
  // leave.
  Machine machine(KOV_CLIENT::CUS_Null);
  StateWnd login("login", events);
  StateWnd room("room", events);
  Bind(login);
  Bind(room);
  ASSERT_TRUE(machine.RegisterState(KOV_CLIENT::CUS_MINI_Login, &login));
  ASSERT_TRUE(machine.RegisterState(KOV_CLIENT::CUS_Zk2_WaitingRoom, &room));
  // A status takes one state. The second registration is refused and the room stays in place,
  // which the later change to 33 confirms by finding the room visible.
  EXPECT_FALSE(machine.RegisterState(KOV_CLIENT::CUS_Zk2_WaitingRoom, &login));  // the first stays
  // The reverse is allowed: one state may serve many statuses. These are 54, 58, 59, 60 and 72,
  // and each registration succeeds because the status is still free.
  for (ClientUIStatus shared :
       {KOV_CLIENT::CUS_Zk2_WeddingRoom, KOV_CLIENT::CUS_Zk2_FleetRoom, KOV_CLIENT::CUS_Zk2_DanceRoomInfo,
        KOV_CLIENT::CUS_Zk2_WildBoss, KOV_CLIENT::CUS_Zk2_Peekaboo})
    EXPECT_TRUE(machine.RegisterState(shared, &room));

  corekit::LogCapture capture;
  EXPECT_TRUE(Change(machine, KOV_CLIENT::CUS_MINI_Login));
  EXPECT_TRUE(login.Visible());
  // Comparing the whole list also proves that no leave line is written when the old status has no
  // state.
  EXPECT_EQ(StateLines(capture), std::vector<std::string>{"[doEnterState] from 0 CUS_Null to 27 CUS_MINI_Login"});

  // The same status: nothing at all.
  capture.Clear();
  events.clear();
  // Staying on the current status counts as success, so true does not mean that a callback ran.
  EXPECT_TRUE(Change(machine, KOV_CLIENT::CUS_MINI_Login));
  EXPECT_TRUE(StateLines(capture).empty());
  EXPECT_TRUE(events.empty());

  // 54 and the others reach the waiting room's window; from 54 to 33 the one
  // window is hidden and shown again.
  EXPECT_TRUE(Change(machine, KOV_CLIENT::CUS_Zk2_WeddingRoom));
  // The old window is hidden as part of the change; the test never hides it itself.
  EXPECT_FALSE(login.Visible());
  EXPECT_TRUE(room.Visible());
  EXPECT_EQ(machine.GetCurState(), &room);
  // Drops the log of 27 to 54 but leaves the events alone, so the event list compared further down
  // still begins with that change.
  capture.Clear();
  EXPECT_TRUE(Change(machine, KOV_CLIENT::CUS_Zk2_WaitingRoom));
  EXPECT_TRUE(room.Visible());
  // Status 54 has no name in the log, so its number is the usable part of the line. Both lines
  // appear although old and new state are the same object, because the machine compares statuses
  // and not states.
  EXPECT_EQ(StateLines(capture),
            (std::vector<std::string>{"[doLeaveState] from 54 UnknownState to 33 CUS_Zk2_WaitingRoom",
                                      "[doEnterState] from 54 UnknownState to 33 CUS_Zk2_WaitingRoom"}));
  for (ClientUIStatus shared : {KOV_CLIENT::CUS_Zk2_FleetRoom, KOV_CLIENT::CUS_Zk2_DanceRoomInfo,
                                KOV_CLIENT::CUS_Zk2_WildBoss, KOV_CLIENT::CUS_Zk2_Peekaboo}) {
    EXPECT_TRUE(Change(machine, shared));
    EXPECT_EQ(machine.GetCurState(), &room) << shared;
  }
  // Six changes with two entries each. Leave entries put the old status first and enter entries
  // the new one, so "room leave 54 33" and "room enter 33 54" describe the same change.
  EXPECT_EQ(events,
            (std::vector<std::string>{"login leave 27 54", "room enter 54 27", "room leave 54 33", "room enter 33 54",
                                      "room leave 33 58", "room enter 58 33", "room leave 58 59", "room enter 59 58",
                                      "room leave 59 60", "room enter 60 59", "room leave 60 72", "room enter 72 60"}));

  // A status without a state: the old window hidden, the status kept, false.
  events.clear();
  // The failure is found after the old state was left: the room gets its leave with target 74, and
  // the machine ends on status 74 with a null state. A caller that sees false must not assume the
  // old state is still active.
  EXPECT_FALSE(Change(machine, KOV_CLIENT::CUS_Zk2_New_HomePage));
  EXPECT_FALSE(room.Visible());
  EXPECT_EQ(machine.GetCurStatus(), KOV_CLIENT::CUS_Zk2_New_HomePage);
  EXPECT_EQ(machine.GetCurState(), nullptr);
  EXPECT_EQ(events, std::vector<std::string>{"room leave 72 74"});
  // From no state to one: only the enter.
  events.clear();
  EXPECT_TRUE(Change(machine, KOV_CLIENT::CUS_MINI_Login));
  // The kept status is passed on as the origin, so the enter reports 74 although no state stood
  // behind it.
  EXPECT_EQ(events, std::vector<std::string>{"login enter 27 74"});
}

TEST_F(StateMachineTest, AStateWithoutWindowLogsAndEntersButShowsAndLeavesNothing) {
  Machine machine(KOV_CLIENT::CUS_Null);
  BareState bare(events);
  StateWnd login("login", events);
  Bind(login);
  machine.RegisterState(KOV_CLIENT::CUS_Zk2_Palace, &bare);
  machine.RegisterState(KOV_CLIENT::CUS_MINI_Login, &login);
  corekit::LogCapture capture;
  EXPECT_TRUE(Change(machine, KOV_CLIENT::CUS_Zk2_Palace));
  EXPECT_TRUE(Change(machine, KOV_CLIENT::CUS_MINI_Login));
  // The enter callback needs no window, the leave callback does. A windowless state therefore must
  // not rely on OnLeaveState for its clean-up.
  EXPECT_EQ(events, (std::vector<std::string>{"bare enter 35 0", "login enter 27 35"}));  // no "bare leave"
  // The leave line is logged for the bare state too, so the log alone does not prove that the
  // callback ran.
  EXPECT_EQ(StateLines(capture),
            (std::vector<std::string>{"[doEnterState] from 0 CUS_Null to 35 CUS_Zk2_Palace",
                                      "[doLeaveState] from 35 CUS_Zk2_Palace to 27 CUS_MINI_Login",
                                      "[doEnterState] from 35 CUS_Zk2_Palace to 27 CUS_MINI_Login"}));
}

TEST_F(StateMachineTest, APendingKeyIsReleasedOnceByTheNextChangeThatFindsAState) {
  Machine machine(KOV_CLIENT::CUS_Null);
  StateWnd login("login", events);
  Bind(login);
  machine.RegisterState(KOV_CLIENT::CUS_MINI_Login, &login);
  Request request;
  // The stored value is the status number as 64 bits, here 27.
  const std::uint64_t target = KOV_CLIENT::CUS_MINI_Login;
  share_->SetValue("wait_login", &target);
  // The request is attached under the name of the value set just before; the two together form the
  // entry that the machine releases.
  share_->SetValueRequest("wait_login", &request);
  machine.SetPendingKey("wait_login");

  EXPECT_FALSE(Change(machine, KOV_CLIENT::CUS_Zk2_New_HomePage));  // no state: kept
  EXPECT_EQ(request.told, 0);
  EXPECT_EQ(machine.GetPendingKey(), "wait_login");
  EXPECT_TRUE(Change(machine, KOV_CLIENT::CUS_MINI_Login));
  EXPECT_EQ(request.told, 1);
  // The release empties the pending key and removes the entry from the share, so nothing is left
  // that could fire again.
  EXPECT_EQ(machine.GetPendingKey(), "");
  EXPECT_EQ(share_->FindValue("wait_login"), nullptr);
  // The machine has to move away first, because a change to the current status does nothing. Going
  // 27, 74, 27 enters the login state a second time, and the count must stay at 1.
  Change(machine, KOV_CLIENT::CUS_Zk2_New_HomePage);
  Change(machine, KOV_CLIENT::CUS_MINI_Login);
  EXPECT_EQ(request.told, 1);

  // A key whose entry is gone, and one without a request, tell nobody.
  machine.SetPendingKey("wait_login");
  // The key is pending again but its entry was removed by the first release. The change still
  // succeeds, so a stale key does no harm to the transition.
  Change(machine, KOV_CLIENT::CUS_Zk2_New_HomePage);
  EXPECT_TRUE(Change(machine, KOV_CLIENT::CUS_MINI_Login));
  share_->SetValue("bare", &target);
  // Called on the class without a machine, so it depends on the share and the key name alone. The
  // entry is removed even though there is no request to tell.
  Machine::NotifyPendingKey("bare");
  EXPECT_EQ(share_->FindValue("bare"), nullptr);
  EXPECT_EQ(request.told, 1);
}

TEST_F(StateMachineTest, TheSharedStatusKeepsTheOneBeforeTheSwitchAsTheLast) {
  g_SetUIStatus(KOV_CLIENT::CUS_Zk2_New_HomePage);
  // The setter returns the status it replaces, so each expectation here names the value set one
  // step before.
  EXPECT_EQ(g_SetUIStatus(KOV_CLIENT::CUS_Zk2_SWICHING), KOV_CLIENT::CUS_Zk2_New_HomePage);
  EXPECT_EQ(g_SetUIStatus(KOV_CLIENT::CUS_Zk2_Palace), KOV_CLIENT::CUS_Zk2_SWICHING);
  EXPECT_EQ(g_GetUIStatus(), KOV_CLIENT::CUS_Zk2_Palace);
  // The transitional status is skipped as "last": after 74, switching, palace the last one is 74,
  // although the setter returned the switching status in between.
  EXPECT_EQ(share_->GetLastUIStatus(), KOV_CLIENT::CUS_Zk2_New_HomePage);
  g_SetUIGlobalShare(nullptr);
  EXPECT_EQ(g_SetUIStatus(KOV_CLIENT::CUS_InHall), -1);  // without the share nothing is stored
  // Reinstalling the same share shows that the refused call left the stored palace status
  // untouched.
  g_SetUIGlobalShare(share_);
  EXPECT_EQ(g_GetUIStatus(), KOV_CLIENT::CUS_Zk2_Palace);
}

class PreEnterTest : public StateMachineTest {
 protected:
  void SetUp() override {
    StateMachineTest::SetUp();
    // Spreads a download over several updates, so the tests can look at the state while it is
    // still waiting.
    VFS::SetUpdatesPerTask(2);
    OnServer("ui/wait.dds", "wait");
    // The list entry ties the window's resource name to its one file; a StateWnd built with
    // "waiting_wnd" therefore needs this download.
    AList("one.xml", Entry("waiting_wnd", {"ui/wait.dds"}));
    Make();
  }
};

TEST_F(PreEnterTest, AWindowThatNeedsResourcesRunsItsTaskOnceTheyCame) {
  Machine machine(KOV_CLIENT::CUS_Null);
  StateWnd waiting("waiting", events, "waiting_wnd");
  Bind(waiting);
  machine.RegisterState(KOV_CLIENT::CUS_Zk2_Rank, &waiting);
  EXPECT_FALSE(machine.PreEnterState(KOV_CLIENT::CUS_Zk2_Palace));  // no state

  corekit::LogCapture capture;
  // True says that a state was found, not that it is ready. The outcome of the wait comes later,
  // through the task.
  EXPECT_TRUE(machine.PreEnterState(KOV_CLIENT::CUS_Zk2_Rank));
  std::string start;
  for (const std::string& line : capture.Texts())
    if (line.rfind("start task :", 0) == 0) start = line;
  // The source path is fixed but the line number is a pattern, so edits within that source file
  // keep the test valid while moving the call to another file breaks it.
  EXPECT_TRUE(std::regex_search(start, std::regex("^start task :client_flow/common/client_uistate\\.cpp: [0-9]+$")))
      << start;
  corekit::RunTaskPass();
  EXPECT_TRUE(events.empty());  // waiting for the download
  Frames(3);
  EXPECT_EQ(events, std::vector<std::string>{"waiting task"});
  // Status 0 stands for a finished download here; the failure test below sees 2 in the same line.
  EXPECT_TRUE(capture.Contains("pre enter state with status:0"));
  EXPECT_EQ(StoreFile("ui/wait.dds"), "wait");

  // Now present: the task starts at once, in the next pass.
  events.clear();
  // The file is now in the store, so no frames are needed between the call and the task.
  EXPECT_TRUE(machine.PreEnterState(KOV_CLIENT::CUS_Zk2_Rank));
  corekit::RunTaskPass();
  EXPECT_EQ(events, std::vector<std::string>{"waiting task"});
}

TEST_F(PreEnterTest, AFailedDownloadRunsNothingMore) {
  // Set before PreEnterState, so that the download it starts already meets the failure.
  VFS::SetTaskOutcome("ui/wait.dds", VFS::TaskOutcome::kFail);
  Machine machine(KOV_CLIENT::CUS_Null);
  StateWnd waiting("waiting", events, "waiting_wnd");
  Bind(waiting);
  machine.RegisterState(KOV_CLIENT::CUS_Zk2_Rank, &waiting);
  corekit::LogCapture capture;
  machine.PreEnterState(KOV_CLIENT::CUS_Zk2_Rank);
  corekit::RunTaskPass();
  Frames(3);
  EXPECT_TRUE(capture.Contains("pre enter state with status:2"));
  // The failure is logged and the state's task is dropped, so the state itself is told nothing.
  EXPECT_TRUE(events.empty());
}

TEST_F(PreEnterTest, AWindowWithoutResourcesOrAStateWithoutWindowStartsNoWait) {
  Machine machine(KOV_CLIENT::CUS_Null);
  StateWnd plain("plain", events);
  BareState bare(events);
  Bind(plain);
  machine.RegisterState(KOV_CLIENT::CUS_Zk2_Rank, &plain);
  machine.RegisterState(KOV_CLIENT::CUS_Zk2_Palace, &bare);
  // Having no window is not an error: the result depends on the registration alone.
  EXPECT_TRUE(machine.PreEnterState(KOV_CLIENT::CUS_Zk2_Palace));
  EXPECT_TRUE(machine.PreEnterState(KOV_CLIENT::CUS_Zk2_Rank));
  EXPECT_TRUE(events.empty());  // the window's own task runs in the next pass
  corekit::RunTaskPass();
  EXPECT_EQ(events, std::vector<std::string>{"plain task"});
}

}  // namespace
