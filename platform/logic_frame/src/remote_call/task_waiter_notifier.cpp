/*
 * Keeps a task in the running set of each table it works on and takes it out when the task
 * finishes. The notifier is attached by the first Track and deletes itself in OnTaskFinish.
 */
#include "module_base/task_waiter_notifier.h"

bool task_waiter_notifier::Track(ITask& task, IRemoteCallTable& table) {
  ITaskFinishNotifier* attached = task.GetFinishNotifier();
  auto* notifier = dynamic_cast<task_waiter_notifier*>(attached);
  if (notifier == nullptr) {
    // Another kind of finish notifier is not replaced; the table then stays unchanged.
    if (attached != nullptr) return false;
    notifier = new task_waiter_notifier;
    task.SetFinishNotifier(notifier);
  }
  notifier->tables_.insert(&table);
  table.AddRunningTask(task.GetId());
  return true;
}

void task_waiter_notifier::Untrack(ITask& task, IRemoteCallTable& table) {
  auto* notifier = dynamic_cast<task_waiter_notifier*>(task.GetFinishNotifier());
  if (notifier == nullptr) return;
  notifier->tables_.erase(&table);
  table.RemoveRunningTask(task.GetId());
}

void task_waiter_notifier::OnTaskFinish(ITaskScheduler*, ITask* task, std::uint32_t) {
  // Tables still tracked here must be alive when the task finishes.
  for (IRemoteCallTable* table : tables_) table->RemoveRunningTask(task->GetId());
  tables_.clear();
  delete this;
}
