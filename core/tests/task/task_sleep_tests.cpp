/*
 * Runs two sleeps in one task on a manual clock and records the tick at which each ends. Time
 * moves only when the test advances it, and a sleeper goes on only in a pass after that.
 */
#include "core/task/task_sleep.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corekit/stand_in.h"
#include "os/console_stand_in.h"
#include "os/tick.h"

namespace {

TEST(TaskSleep, TheTaskGoesOnOnceTheTimeHasPassedOnTheRegistrysClock) {
  os::UseManualClock(500);
  std::vector<std::uint32_t> woke;
  corekit::StartTask([&](TaskToken& token) {
    g_TaskSleep(token, 10);
    woke.push_back(os::GetTickCount());
    g_TaskSleep(token, 100);
    woke.push_back(os::GetTickCount());
  });
  corekit::RunTaskPass();
  // At 509 the first sleep, due at 510, must still hold. The second counts from the wake-up, so it
  // ends at 510 + 100 = 610.
  os::AdvanceManualClock(9);
  corekit::RunTaskPass();
  EXPECT_TRUE(woke.empty());
  os::AdvanceManualClock(1);
  corekit::RunTaskPass();
  os::AdvanceManualClock(100);
  corekit::RunTaskPass();
  EXPECT_EQ(woke, (std::vector<std::uint32_t>{510, 610}));
  EXPECT_EQ(corekit::LiveTaskCount(), 0);
  os::UseRealClock();
}

TEST(TaskSleep, OutsideATaskItRecordsTheAssertionAndReturnsAtOnce) {
  TaskToken none(nullptr);
  os::ClearConsoleLines();
  g_TaskSleep(none, 10);
  EXPECT_THAT(os::LastConsoleLines(), testing::Contains(testing::HasSubstr("expression: curr_task")));
}

}  // namespace
