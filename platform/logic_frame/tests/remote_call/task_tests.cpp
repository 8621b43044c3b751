/*
 * Checks that g_CheckCurrentTask logs an error outside a task and stays silent inside one.
 */
#include "module_base/task.h"

#include <gtest/gtest.h>

#include "platform/logic_frame/tests/framework_test_support.h"

namespace {

using TaskFunctions = test_support::TaskTest;

TEST_F(TaskFunctions, TheCheckLogsOnlyOutsideATask) {
  corekit::LogCapture capture;
  g_CheckCurrentTask();
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"Current Task not found!!!"}));
  EXPECT_EQ(capture.Lines()[0].level, 400);
  corekit::StartTask([&](TaskToken&) { g_CheckCurrentTask(); });
  // Drops the line logged above, so the pass is judged by its own output.
  capture.Clear();
  corekit::RunTaskPass();
  EXPECT_TRUE(capture.Lines().empty());
}

}  // namespace
