/*
 * Checks the finish notifier that Track attaches to a task, through which the tables the task
 * served drop it from their running sets when it ends. The first Track creates the notifier and
 * later ones add tables to it; a task that already carries a foreign notifier is refused.
 */
#include "module_base/task_waiter_notifier.h"

#include <gtest/gtest.h>

#include "module_base/task.h"
#include "platform/logic_frame/src/remote_call/remote_call_table.h"
#include "platform/logic_frame/tests/framework_test_support.h"

namespace {

class TaskWaiterNotifier : public test_support::TaskTest {
 protected:
  void TearDown() override {
    first->Release();
    second->Release();
    TaskTest::TearDown();
  }
  IRemoteCallTable* first = new RemoteCallTable(rmi::kUserTable);
  IRemoteCallTable* second = new RemoteCallTable(rmi::kUserTable);
};

TEST_F(TaskWaiterNotifier, ATaskThatServedTwoTablesLeavesBothRunningSetsWhenItEnds) {
  const std::uint32_t task = corekit::StartTask([&](TaskToken& token) {
    EXPECT_TRUE(task_waiter_notifier::Track(*token.Task(), *first));
    ITaskFinishNotifier* notifier = token.Task()->GetFinishNotifier();
    EXPECT_TRUE(task_waiter_notifier::Track(*token.Task(), *second));
    // Tracking the same table again succeeds but counts once: the running count of first is 1
    // below.
    EXPECT_TRUE(task_waiter_notifier::Track(*token.Task(), *first));
    // One notifier per task, whatever it served.
    EXPECT_EQ(token.Task()->GetFinishNotifier(), notifier);
    g_SuspendCurrentTask(token);
  });
  corekit::StartTask([&](TaskToken& token) { task_waiter_notifier::Track(*token.Task(), *first); });
  corekit::RunTaskPass();
  EXPECT_EQ(first->GetRunningCount(), 1u);  // the other task has ended already
  EXPECT_EQ(second->GetRunningCount(), 1u);
  g_ResumeTask(task);
  corekit::RunTaskPass();
  // The notifier deleted itself: the leak checker would say otherwise.
  EXPECT_EQ(first->GetRunningCount(), 0u);
  EXPECT_EQ(second->GetRunningCount(), 0u);
}

// A notifier Track does not know as its own. It lives on the test's stack, so it counts its calls
// and does not delete itself.
class OtherNotifier final : public ITaskFinishNotifier {
 public:
  void OnTaskFinish(ITaskScheduler*, ITask*, std::uint32_t) override { ++finished; }
  int finished = 0;
};

TEST_F(TaskWaiterNotifier, ATaskWithAnotherKindOfNotifierIsNotTracked) {
  OtherNotifier other;
  corekit::StartTask([&](TaskToken& token) {
    token.Task()->SetFinishNotifier(&other);
    EXPECT_FALSE(task_waiter_notifier::Track(*token.Task(), *first));
    EXPECT_EQ(first->GetRunningCount(), 0u);
  });
  corekit::RunTaskPass();
  // The refused Track left the foreign notifier in place, and it is still told when the task ends.
  EXPECT_EQ(other.finished, 1);
}

}  // namespace
