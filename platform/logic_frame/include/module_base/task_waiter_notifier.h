#pragma once
// Keeps a task counted in the running set of every remote-call table it
// served a call of, until the task ends.
#include <set>

#include "corekit/task_scheduler.h"
#include "module_base/remote_call.h"

class task_waiter_notifier final : public ITaskFinishNotifier {
 public:
  // Counts task in table's running set and makes sure the task's finish
  // notifier takes it out again: the task's task_waiter_notifier, attached
  // now when it has none. false, counting nothing, when the task carries a
  // notifier of another kind.
  static bool Track(ITask& task, IRemoteCallTable& table);
  // Takes task out of table's running set, and table out of the task's
  // task_waiter_notifier; a task without one is left alone.
  static void Untrack(ITask& task, IRemoteCallTable& table);

  // Takes the finished task out of the running set of every table entered,
  // then deletes the notifier.
  void OnTaskFinish(ITaskScheduler* scheduler, ITask* task, std::uint32_t result) override;

 private:
  task_waiter_notifier() = default;
  ~task_waiter_notifier() = default;

  std::set<IRemoteCallTable*> tables_;
};
