/*
 * Covers the current task's id and the suspending and resuming of a task, by id or through its
 * token. Resuming does not run the task on the spot in these tests' flow: a scheduler pass follows
 * before the result is checked.
 */
#include "core/task/task.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "corekit/stand_in.h"
#include "os/console_stand_in.h"
#include "os/tick.h"

namespace {

TEST(Task, TheCurrentTaskIsKnownOnlyInsideOne) {
  EXPECT_EQ(g_GetCurrentTaskId(), 0u);
  std::uint32_t inside = 0;
  const std::uint32_t id = corekit::StartTask([&](TaskToken&) { inside = g_GetCurrentTaskId(); });
  corekit::RunTaskPass();
  EXPECT_EQ(inside, id);
  EXPECT_EQ(g_GetCurrentTaskId(), 0u);
}

TEST(Task, ASuspendedTaskGoesOnOnlyWhenResumedById) {
  os::UseManualClock(100000);
  int step = 0;
  const std::uint32_t id = corekit::StartTask([&](TaskToken& token) {
    step = 1;
    g_SuspendCurrentTask(token);
    step = 2;
  });
  corekit::RunTaskPass();
  // Time alone must not wake a suspended task, however far the clock moves, so step stays 1.
  os::AdvanceManualClock(100000);
  corekit::RunTaskPass();
  EXPECT_EQ(step, 1);
  g_ResumeTask(id);
  corekit::RunTaskPass();
  EXPECT_EQ(step, 2);
  EXPECT_EQ(corekit::LiveTaskCount(), 0);
  os::UseRealClock();
}

TEST(Task, ASuspendedTaskGoesOnWhenResumedThroughItsToken) {
  int step = 0;
  const TaskToken* held = nullptr;
  corekit::StartTask([&](TaskToken& token) {
    // Points to the token the task was given, so it is used only while the task is suspended and
    // not after it has ended.
    held = &token;
    step = 1;
    g_SuspendCurrentTask(token);
    step = 2;
  });
  corekit::RunTaskPass();
  // A second pass without a resume shows that the task does not go on by itself.
  corekit::RunTaskPass();
  EXPECT_EQ(step, 1);
  g_ResumeTask(*held);
  corekit::RunTaskPass();
  EXPECT_EQ(step, 2);
  g_ResumeTask(TaskToken(nullptr));  // no task: nothing happens
  EXPECT_EQ(corekit::LiveTaskCount(), 0);
}

TEST(Task, SuspendingOutsideATaskRecordsTheAssertionAndReturns) {
  TaskToken none(nullptr);
  os::ClearConsoleLines();
  g_SuspendCurrentTask(none);
  EXPECT_THAT(os::LastConsoleLines(), testing::Contains(testing::HasSubstr("expression: curr_task")));
}

}  // namespace
