/*
 * Runs real scheduler tasks that record themselves with the process-wide manager, suspend, and end
 * when the test resumes them. Start and Finish wrap the two halves, and between them the tests
 * compare the window's task count with the keys held in the host's UI lock. The finish reaches the
 * manager only through the notifier that each task sets on itself.
 */
#include "clientcommonutil/dialog_destruct/task_ui_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/registry/rumo_registry_access.h"
#include "core/task/task.h"
#include "corekit/stand_in.h"
#include "host/headless_host.h"
#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"

namespace {

using KOV_CLIENT::Task_ui_manager;

class TaskManagerTest : public kit_test::KitTest {
 protected:
  TaskManagerTest() : manager(*Task_ui_manager::GetInstance()), lock(*ui->GetUILock()) {
    window.CreateTopLevel(ui);
    other.CreateTopLevel(ui);
  }
  // Ends the tasks a test left waiting, for instance after a failed check, so that the lasting
  // manager keeps no records of this fixture's windows. Both windows are still alive in this body,
  // which the release of a lock needs to reach the host.
  ~TaskManagerTest() override {
    for (std::uint32_t id : started) corekit::StartTask([id](TaskToken&) { g_ResumeTask(id); });
    // The resumes run in tasks of their own and the resumed tasks then need a turn to end, hence
    // several passes, with a limit so that a stuck task cannot hang the run.
    for (int i = 0; i < 4 && corekit::LiveTaskCount() > 0; ++i) corekit::RunTaskPass();
  }
  // A task recorded for window under lock that waits until Finish; its id.
  std::uint32_t Start(const char* lock_name, KOV_CLIENT::TUIWnd* on = nullptr) {
    std::uint32_t id = 0;
    KOV_CLIENT::TUIWnd* target = on != nullptr ? on : &window;
    corekit::StartTask([this, lock_name, target, &id](TaskToken& token) {
      id = g_GetCurrentTaskId();
      manager.OnTaskStarted(static_cast<std::int32_t>(id), target, lock_name);
      g_GetRumoRegistry()->GetTaskScheduler()->GetCurrentTask()->SetFinishNotifier(manager.GetFinishNotifier());
      g_SuspendCurrentTask(token);
    });
    corekit::RunTaskPass();
    started.insert(id);
    return id;
  }
  void Finish(std::uint32_t id) {
    // Taken off the list first, so the destructor does not resume an ended task.
    started.erase(id);
    g_ResumeTask(id);
    corekit::RunTaskPass();
  }

  Task_ui_manager& manager;
  KOV_CLIENT::UILock& lock;
  kit_test::PlainWnd window, other;
  std::set<std::uint32_t> started;
};

TEST_F(TaskManagerTest, ATaskHoldsItsLockFromStartToFinish) {
  EXPECT_EQ(manager.GetTaskCount(nullptr), 0u);
  EXPECT_EQ(manager.GetTaskCount(&window), 0u);
  const std::uint32_t a = Start("ui_key_a");
  const std::uint32_t b = Start("ui_key_b");
  EXPECT_EQ(manager.GetTaskCount(&window), 2u);
  EXPECT_EQ(lock.held_keys, (std::set<std::string>{"ui_key_a", "ui_key_b"}));
  Finish(a);
  EXPECT_EQ(manager.GetTaskCount(&window), 1u);
  EXPECT_EQ(lock.held_keys, (std::set<std::string>{"ui_key_b"}));
  Finish(b);
  EXPECT_EQ(manager.GetTaskCount(&window), 0u);
  EXPECT_FALSE(lock.locked);
}

TEST_F(TaskManagerTest, ATaskWithoutLockNameTakesAndReleasesNone) {
  // Entries from setting up the windows must not count in the checks below.
  journal().Clear();
  const std::uint32_t id = Start("");
  EXPECT_EQ(manager.GetTaskCount(&window), 1u);
  Finish(id);
  EXPECT_EQ(manager.GetTaskCount(&window), 0u);
  EXPECT_TRUE(Entries("wm.Set").empty());
  // Nor does a null lock name.
  Finish(Start(nullptr));
  EXPECT_TRUE(Entries("wm.Set").empty());
}

TEST_F(TaskManagerTest, AnUnrecordedFinishChangesNothing) {
  const std::uint32_t recorded = Start("ui_key_a");
  // This task sets the notifier without ever calling OnTaskStarted, so its finish arrives with an
  // id the manager does not know and must leave the other task's record and lock alone.
  corekit::StartTask([this](TaskToken&) {
    g_GetRumoRegistry()->GetTaskScheduler()->GetCurrentTask()->SetFinishNotifier(manager.GetFinishNotifier());
  });
  corekit::RunTaskPass();
  EXPECT_EQ(manager.GetTaskCount(&window), 1u);
  EXPECT_TRUE(lock.locked);
  Finish(recorded);
}

TEST_F(TaskManagerTest, DuplicateIdsChangeNoRecordAndLeaveNoLockBehind) {
  // The same id and lock name again: only the lock is taken again, and one
  // finish releases it.
  const std::uint32_t same = Start("ui_key_a");
  // Called from the test itself while the task is suspended: the manager goes by the id passed in,
  // not by the task that is running.
  manager.OnTaskStarted(static_cast<std::int32_t>(same), &window, "ui_key_a");
  EXPECT_EQ(manager.GetTaskCount(&window), 1u);
  Finish(same);
  EXPECT_FALSE(lock.locked);
  EXPECT_EQ(manager.GetTaskCount(&window), 0u);

  // Under another lock name it takes none: nothing would ever release it.
  const std::uint32_t renamed = Start("ui_key_a");
  manager.OnTaskStarted(static_cast<std::int32_t>(renamed), &window, "ui_key_b");
  EXPECT_EQ(lock.held_keys, (std::set<std::string>{"ui_key_a"}));
  Finish(renamed);
  EXPECT_FALSE(lock.locked);
  EXPECT_TRUE(lock.held_keys.empty());

  // On another window it is not recorded again either, so the first
  // window's record and lock go with the finish.
  const std::uint32_t moved = Start("ui_key_a");
  // The differing lock name ends the call before the new window is looked at, so other gets
  // neither a record nor a lock.
  manager.OnTaskStarted(static_cast<std::int32_t>(moved), &other, "ui_key_b");
  EXPECT_EQ(manager.GetTaskCount(&other), 0u);
  Finish(moved);
  EXPECT_EQ(manager.GetTaskCount(&window), 0u);
  EXPECT_TRUE(lock.held_keys.empty());
}

}  // namespace
