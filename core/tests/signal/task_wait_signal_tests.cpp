/*
 * Drives a task that blocks in the constructor of TaskWaitSignal until a signal arrives or the
 * time runs out. A pass of the scheduler runs the task up to its wait, the test then moves the
 * manual clock or emits, and a further pass lets the task go on. Results come out through locals
 * captured by reference, so these must outlive the task.
 */
#include "core/signal/task_wait_signal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "corekit/stand_in.h"
#include "os/console_stand_in.h"
#include "os/tick.h"

namespace {

constexpr int kRegistered = 0xFF0001;
constexpr std::uint32_t kStart = 5000;

class TaskWaitSignalTest : public testing::Test {
 protected:
  void SetUp() override { os::UseManualClock(kStart); }
  // A task left over would still refer to the finished test's locals, so each test must have ended
  // its tasks by now.
  void TearDown() override {
    EXPECT_EQ(corekit::LiveTaskCount(), 0);
    os::UseRealClock();
  }

  SignalDispatcher dispatcher_;
};

TEST_F(TaskWaitSignalTest, SignalBeforeTheTimeOutResumesTheTaskWithItsArguments) {
  bool waiting = true;
  int value = 0;
  std::uint32_t kept = 0;
  std::uint32_t woke_at = 0;
  corekit::StartTask([&](TaskToken& token) {
    TaskWaitSignal<kRegistered> wait(token, dispatcher_, 30000);
    woke_at = os::GetTickCount();
    waiting = wait.Waiting();
    kept = wait.Value();
    CIStream in(wait.Arguments());
    in >> value;
  });
  // This pass only reaches the wait; emitting before it would find nothing connected.
  corekit::RunTaskPass();
  EXPECT_EQ(corekit::LiveTaskCount(), 1);
  os::AdvanceManualClock(7);
  dispatcher_.Emit(kRegistered, 42);
  corekit::RunTaskPass();
  EXPECT_FALSE(waiting);
  EXPECT_EQ(value, 42);
  EXPECT_EQ(kept, 42u);
  EXPECT_EQ(woke_at, kStart + 7);
}

TEST_F(TaskWaitSignalTest, TimeOutEndsTheWaitStillWaitingAndDisconnects) {
  // Both locals start with the opposite of what is expected, so the checks also prove that the
  // task got past its wait.
  bool waiting = false;
  std::uint32_t kept = 1;
  corekit::StartTask([&](TaskToken& token) {
    TaskWaitSignal<kRegistered> wait(token, dispatcher_, 30000);
    waiting = wait.Waiting();
    kept = wait.Value();
  });
  corekit::RunTaskPass();
  // One tick short of 30000, so the task must still be alive after the next pass.
  os::AdvanceManualClock(29999);
  corekit::RunTaskPass();
  EXPECT_EQ(corekit::LiveTaskCount(), 1);
  os::AdvanceManualClock(1);
  corekit::RunTaskPass();
  EXPECT_TRUE(waiting);
  EXPECT_EQ(kept, 0u);
  // The wait is gone from the dispatcher: a late signal reaches nobody.
  dispatcher_.Emit(kRegistered, 1);
}

TEST_F(TaskWaitSignalTest, ALateSignalDoesNotCutShortALaterSleep) {
  std::uint32_t woke_at = 0;
  corekit::StartTask([&](TaskToken& token) {
    TaskWaitSignal<kRegistered> wait(token, dispatcher_, 10);
    // The wait is still in scope during this sleep, which is what lets a late signal be mistaken
    // for a wake-up. The wait ends at 5010 and the sleep at 6010.
    token.Task()->Sleep(token, 1000);
    woke_at = os::GetTickCount();
  });
  corekit::RunTaskPass();
  os::AdvanceManualClock(10);
  corekit::RunTaskPass();  // timed out; now in the second sleep
  dispatcher_.Emit(kRegistered, 1);
  corekit::RunTaskPass();
  EXPECT_EQ(woke_at, 0u);
  os::AdvanceManualClock(1000);
  corekit::RunTaskPass();
  EXPECT_EQ(woke_at, kStart + 1010);
}

TEST_F(TaskWaitSignalTest, ADispatcherThatEndsFirstIsNotTouchedAgain) {
  auto dispatcher = std::make_unique<SignalDispatcher>();
  bool waiting = false;
  corekit::StartTask([&](TaskToken& token) {
    TaskWaitSignal<kRegistered> wait(token, *dispatcher, 100);
    waiting = wait.Waiting();
  });
  corekit::RunTaskPass();
  // Destroyed while the task is still waiting on it; the wait's own end comes later, in the pass
  // after the clock moves.
  dispatcher.reset();
  os::AdvanceManualClock(100);
  corekit::RunTaskPass();
  // The time ran out and the wait ended without the dispatcher (ASan sees
  // any touch of the freed one).
  EXPECT_TRUE(waiting);
  EXPECT_EQ(corekit::LiveTaskCount(), 0);
}

TEST_F(TaskWaitSignalTest, OutsideATaskRecordsTheAssertionAndKeepsWaiting) {
  TaskToken no_task(nullptr);
  // Cleared first so that the line found below can only come from this wait.
  os::ClearConsoleLines();
  TaskWaitSignal<kRegistered> wait(no_task, dispatcher_, 100);
  EXPECT_THAT(os::LastConsoleLines(), testing::Contains(testing::HasSubstr("expression: curr_task")));
  EXPECT_TRUE(wait.Waiting());
}

}  // namespace
