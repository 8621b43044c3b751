#include "module_base/task.h"

#include <gtest/gtest.h>

#include "platform/logic_frame/tests/framework_test_support.h"

namespace {

using TaskFunctions = test_support::TaskTest;

TEST_F(TaskFunctions, TheCurrentTaskIsKnownOnlyInsideOne) {
  EXPECT_EQ(g_GetCurrentTaskId(), 0u);
  corekit::LogCapture capture;
  g_CheckCurrentTask();
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"Current Task not found!!!"}));
  EXPECT_EQ(capture.Lines()[0].level, 400);
  std::uint32_t inside = 0;
  const std::uint32_t id = corekit::StartTask([&](TaskToken&) {
    inside = g_GetCurrentTaskId();
    g_CheckCurrentTask();
  });
  capture.Clear();
  corekit::RunTaskPass();
  EXPECT_EQ(inside, id);
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(TaskFunctions, ASuspendedTaskGoesOnOnlyWhenResumedById) {
  int step = 0;
  const std::uint32_t id = corekit::StartTask([&](TaskToken& token) {
    step = 1;
    g_SuspendCurrentTask(token);
    step = 2;
  });
  corekit::RunTaskPass();
  os::AdvanceManualClock(100000);
  corekit::RunTaskPass();
  EXPECT_EQ(step, 1);
  g_ResumeTask(id);
  corekit::RunTaskPass();
  EXPECT_EQ(step, 2);
}

TEST_F(TaskFunctions, SuspendingOutsideATaskRecordsTheAssertionAndReturns) {
  TaskToken none(nullptr);
  const std::string printed = test_support::PrintedBy([&] { g_SuspendCurrentTask(none); });
  EXPECT_TRUE(test_support::RecordsAssertion(printed, "curr_task"));
}

}  // namespace
