/*
 * Tests RemoteCallTable on its own, without a centre or a pipe. The first tests follow Register
 * and Dispatch: table kind, mode and login state decide whether a slot runs, and a dropped call
 * shows only in the log. The later ones follow tasks that compete for one table, where SuspendTask
 * takes it or queues and ResumeTask hands it on. Started tasks run only inside RunTaskPass, up to
 * their next suspension, so each test alternates between starting or resuming tasks and running a
 * pass.
 */
#include "platform/logic_frame/src/remote_call/remote_call_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module_base/task.h"
#include "module_base/task_waiter_notifier.h"
#include "platform/logic_frame/tests/framework_test_support.h"

namespace {

// Counts its calls and releases; throws when told to.
class CountingSlot final : public IRemoteCallSlot {
 public:
  explicit CountingSlot(bool throws = false) : throws_(throws) {}
  void Invoke(const ComponentUserID&, CIStream& arguments, std::uint32_t) override {
    ++invoked;
    if (throws_) {
      // Reads an int from a stream the tests leave empty, which raises the unserialize exception
      // that Dispatch has to catch and log.
      std::int32_t missing = 0;
      arguments >> missing;
    }
  }
  const char* GetName() override { return "Add"; }
  // Only counts, because the slots live on the test's stack and one slot may be kept by several
  // tables at once.
  void Release() override { ++released; }
  int invoked = 0;
  int released = 0;

 private:
  bool throws_;
};

// One table of each kind, let go through Release, which in turn releases the slots the table kept.
struct Tables {
  IRemoteCallTable* user = new RemoteCallTable(rmi::kUserTable);
  IRemoteCallTable* own = new RemoteCallTable(rmi::kOwnTable);
  IRemoteCallTable* open = new RemoteCallTable(rmi::kOpenTable);
  ~Tables() {
    user->Release();
    own->Release();
    open->Release();
  }
};

TEST(RemoteCallTable, KindsAndTheSidesTheyAccept) {
  Tables t;
  EXPECT_TRUE(t.user->IsUserTable() && t.user->AcceptsUserSide() && !t.user->AcceptsOwnSide());
  EXPECT_TRUE(t.own->IsOwnTable() && t.own->AcceptsOwnSide() && !t.own->AcceptsUserSide());
  EXPECT_TRUE(t.open->IsOpen() && t.open->AcceptsUserSide() && t.open->AcceptsOwnSide());
}

// Mode 0 enters a slot in a user table and a signal in an own table, mode 1 the reverse, mode 2 a
// slot in all three kinds, and mode 3 nothing. An open table takes a slot in mode 2 only and no
// signal in these modes.
TEST(RemoteCallTable, RegisterEntersSlotsOrSignalsByModeAndTableKind) {
  CountingSlot slots[4];  // outlive the tables, which release what they kept
  Tables t;
  const struct {
    std::int32_t mode;
    bool user_slot, user_signal, own_slot, own_signal, open_slot;
  } cases[] = {
      {0, true, false, false, true, false},
      {1, false, true, true, false, false},
      {2, true, false, true, false, true},
      {3, false, false, false, false, false},
  };
  // The tables are shared by all cases and an id keeps its first entry, so each mode gets a fresh
  // id: 101 for mode 0 up to 104 for mode 3.
  std::uint32_t sig = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    CountingSlot& slot = slots[c.mode];
    ++sig;
    for (IRemoteCallTable* table : {t.user, t.own, t.open}) table->Register(sig, &slot, c.mode);
    CDynamicStreamBuf none(8);
    CIStream in(none);
    // Dispatch reports nothing back, so a call counts as served when the slot's counter moved. The
    // difference is needed because the three tables share one slot.
    const auto served = [&](IRemoteCallTable* table) {
      const int before = slot.invoked;
      table->Dispatch(ComponentUserID(1, 0, 1), sig, in, 1);
      return slot.invoked > before;
    };
    corekit::LogCapture quiet;
    EXPECT_EQ(served(t.user), c.user_slot);
    EXPECT_EQ(served(t.own), c.own_slot);
    EXPECT_EQ(served(t.open), c.open_slot);
    EXPECT_EQ(t.user->HasSignal(sig), c.user_signal);
    EXPECT_EQ(t.own->HasSignal(sig), c.own_signal);
    EXPECT_FALSE(t.open->HasSignal(sig));
  }
}

// Slots and signals are kept in separate containers, and each refuses a second entry for an id.
// The refusal is recorded as an assertion, matched here by its source text, and the test goes on
// afterwards.
TEST(RemoteCallTable, ASigIdKeepsItsFirstSlotOrSignal) {
  CountingSlot first, second;
  IRemoteCallTable* table = new RemoteCallTable(rmi::kOwnTable);
  table->Register(7, &first, 2);
  std::string printed = test_support::PrintedBy([&] { table->Register(7, &second, 2); });
  EXPECT_TRUE(test_support::RecordsAssertion(printed, "m_slotmap.insert(std::make_pair(SigID, slot)).second"));
  // Mode 0 on an own table stores only the id as a signal, not the slot, which is why first is
  // released once at the end and not twice.
  table->Register(8, &first, 0);
  printed = test_support::PrintedBy([&] { table->Register(8, &second, 0); });
  EXPECT_TRUE(test_support::RecordsAssertion(printed, "m_signals.insert(SigID).second"));
  CDynamicStreamBuf none(8);
  CIStream in(none);
  table->Dispatch(ComponentUserID(1, 0, 1), 7, in, 1);
  EXPECT_EQ(first.invoked, 1);
  EXPECT_EQ(second.invoked, 0);
  table->Release();
  // The table released the slot it kept, and only that one.
  EXPECT_EQ(first.released, 1);
  EXPECT_EQ(second.released, 0);
}

TEST(RemoteCallTable, DroppedCallsLogWhy) {
  CountingSlot fine, throwing(/*throws=*/true);
  IRemoteCallTable* table = new RemoteCallTable(rmi::kUserTable);
  table->Register(1, &fine, 2);
  table->Register(2, &throwing, 2);
  const ComponentUserID caller(1, 0, 1001);
  CDynamicStreamBuf none(8);
  const auto dispatch = [&](std::uint32_t sig) {
    // A new stream and a new capture for each call, so neither the read position nor the log lines
    // of one dispatch reach the next.
    CIStream in(none);
    corekit::LogCapture capture;
    table->Dispatch(caller, sig, in, 3);
    return capture.Texts();
  };
  EXPECT_EQ(dispatch(9), (std::vector<std::string>{"Remote Call No.3 SigID: 9 from 1001 can not find slot"}));
  const auto thrown = dispatch(2);
  ASSERT_FALSE(thrown.empty());
  // Just the last line is compared, so anything logged earlier during the failed read does not
  // matter.
  EXPECT_EQ(thrown.back(), "Remote Call No.3 Add from 1001 unserialize exception. Request dropped.");
  table->SetState(rmi::kLoggedOut);
  // Id 1 has a slot, yet it is not invoked: on a user table the logged-out state alone drops the
  // call.
  EXPECT_EQ(dispatch(1), (std::vector<std::string>{"Rmi Call while user is logout.1001"}));
  EXPECT_EQ(fine.invoked, 0);
  table->SetState(rmi::kLoggedIn);
  EXPECT_TRUE(dispatch(1).empty());
  EXPECT_EQ(fine.invoked, 1);
  table->Release();
  // A logged-out own table still serves.
  IRemoteCallTable* own = new RemoteCallTable(rmi::kOwnTable);
  own->Register(1, &fine, 2);
  own->SetState(rmi::kLoggedOut);
  CIStream in(none);
  own->Dispatch(caller, 1, in, 4);
  EXPECT_EQ(fine.invoked, 2);
  own->Release();
}

// Tasks competing for one user table. The order of turns is the order in which SuspendTask
// returned, not the order in which the tasks were started.
class TableTasks : public test_support::TaskTest {
 protected:
  // The table is released before the base class tears down, so each test must first let its tasks
  // run to their end.
  void TearDown() override {
    table->Release();
    TaskTest::TearDown();
  }
  // A task that waits for the table, records its turn and lets go.
  std::uint32_t Caller(const std::string& name, std::int32_t required_state = rmi::kRegistered) {
    return corekit::StartTask([this, name, required_state](TaskToken& token) {
      const bool admitted = table->SuspendTask(token, required_state);
      turns.push_back(name + (admitted ? "" : " refused"));
      // A refused task does not hold the table and must not let go of it; SuspendTask has already
      // passed it on.
      if (!admitted) return;
      // Holding the table across a wait of its own, as a call does.
      g_SuspendCurrentTask(token);
      table->ResumeTask();
    });
  }
  // Lets the current holder go on and finish.
  void Finish(std::uint32_t task) {
    // The holder wakes, calls ResumeTask and ends. The same pass also runs the next waiter up to
    // its own suspension, so that one can be finished in turn.
    g_ResumeTask(task);
    corekit::RunTaskPass();
  }

  IRemoteCallTable* table = new RemoteCallTable(rmi::kUserTable);
  std::vector<std::string> turns;
};

TEST_F(TableTasks, AFreeTableIsTakenAtOnceWithoutALogLine) {
  corekit::LogCapture capture;
  const std::uint32_t a = Caller("A");
  corekit::RunTaskPass();
  EXPECT_EQ(turns, (std::vector<std::string>{"A"}));
  // The occupant is the holder's task id, and 0 stands for a free table.
  EXPECT_EQ(table->GetOccupant(), a);
  EXPECT_TRUE(capture.Lines().empty());
  Finish(a);
  EXPECT_EQ(table->GetOccupant(), 0u);
}

TEST_F(TableTasks, QueuedTasksGetTheTableInArrivalOrder) {
  const std::uint32_t a = Caller("A");
  corekit::RunTaskPass();
  corekit::LogCapture capture;
  const std::uint32_t b = Caller("B"), c = Caller("C"), d = Caller("D");
  corekit::RunTaskPass();
  // The holder is not counted among the waiting: A has the table, and B, C and D make three.
  EXPECT_EQ(table->GetWaitingCount(), 3u);
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"rmi task suspend: " + std::to_string(b),
                                                       "rmi task suspend: " + std::to_string(c),
                                                       "rmi task suspend: " + std::to_string(d)}));
  capture.Clear();
  Finish(a);
  EXPECT_EQ(table->GetOccupant(), b);
  // One release wakes one waiter; C and D stay suspended and log nothing yet.
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"rmi task resume: " + std::to_string(b)}));
  Finish(b);
  Finish(c);
  Finish(d);
  EXPECT_EQ(turns, (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(table->GetOccupant(), 0u);
}

TEST_F(TableTasks, LettingGoIsTheHoldersAlone) {
  const std::uint32_t a = Caller("A");
  corekit::RunTaskPass();
  const std::uint32_t b = Caller("B");
  corekit::RunTaskPass();
  // This task neither holds the table nor waits for it, so its ResumeTask must change nothing.
  // Otherwise B would be let in while A is still in the middle of its call.
  corekit::StartTask([this](TaskToken&) { table->ResumeTask(); });
  corekit::RunTaskPass();
  EXPECT_EQ(table->GetOccupant(), a);
  EXPECT_EQ(table->GetWaitingCount(), 1u);
  Finish(a);
  Finish(b);
}

TEST_F(TableTasks, ARefusedTaskHandsTheTableOn) {
  // B needs a logged-in user, C only a registered one; the table is registered.
  const std::uint32_t a = Caller("A");
  corekit::RunTaskPass();
  // B is queued although the state is already too low, since SuspendTask checks the state when the
  // task's turn comes. The refusal is therefore logged only after A lets go.
  Caller("B", rmi::kLoggedIn);
  const std::uint32_t c = Caller("C");
  corekit::RunTaskPass();
  corekit::LogCapture capture;
  Finish(a);
  // B woke, was refused and passed the table on to C instead of keeping it.
  EXPECT_TRUE(capture.Contains("rmi level error."));
  EXPECT_EQ(table->GetOccupant(), c);
  Finish(c);
  EXPECT_EQ(turns, (std::vector<std::string>{"A", "B refused", "C"}));
  // A refused last waiter leaves the table free.
  const std::uint32_t d = Caller("D");
  corekit::RunTaskPass();
  Caller("E", rmi::kLoggedIn);
  corekit::RunTaskPass();
  Finish(d);
  EXPECT_EQ(table->GetOccupant(), 0u);
  EXPECT_EQ(turns.back(), "E refused");
}

TEST_F(TableTasks, TheFloodGuardAdmitsFiveRunningCallsAndRefusesTheSixth) {
  std::vector<std::uint32_t> calls;
  std::vector<bool> admitted;
  for (int i = 0; i < 6; ++i) {
    calls.push_back(corekit::StartTask([&](TaskToken& token) {
      const bool ok = table->CheckFlood(rmi::kRegistered);
      admitted.push_back(ok);
      if (!ok) return;
      // Track enters the task in the running set that CheckFlood looks at. The tasks run one after
      // another in the pass, so the first five find 0 to 4 calls running and the sixth finds 5.
      task_waiter_notifier::Track(*token.Task(), *table);
      g_SuspendCurrentTask(token);
    }));
  }
  corekit::LogCapture capture;
  corekit::RunTaskPass();
  EXPECT_EQ(admitted, (std::vector<bool>{true, true, true, true, true, false}));
  EXPECT_EQ(table->GetRunningCount(), 5u);
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"too many rmi call from one client."}));
  // A table below the required state refuses before counting.
  table->SetState(rmi::kLoggedOut);
  EXPECT_FALSE(table->CheckFlood(rmi::kRegistered));
  EXPECT_TRUE(capture.Contains("rmi level error."));
  table->SetState(rmi::kRegistered);
  // Running calls that neither hold nor wait for the table are detached.
  EXPECT_EQ(table->CountDetached(), 5u);
  // The sixth task was refused and has already ended. The other five leave the running set through
  // their finish notifiers, with no call of their own to the table.
  for (int i = 0; i < 5; ++i) g_ResumeTask(calls[i]);
  corekit::RunTaskPass();
  EXPECT_EQ(table->GetRunningCount(), 0u);
}

}  // namespace
