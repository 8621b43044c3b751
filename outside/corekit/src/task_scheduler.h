#pragma once
#include <cstdint>
#include <vector>

#include "corekit/task_scheduler.h"
#include "id_table.h"

namespace corekit {

// Tasks on their own guarded stacks, switched by stack_switch.h's own
// primitives. Everything runs on one thread: a pass runs on the caller's
// stack and switches into one queued task at a time, which switches back when
// it waits or ends. Tasks never switch to one another directly, so no task
// code ever runs nested inside another task's frames.
// Hidden: nothing outside the library calls it but through its face, so its
// own calls go straight to their targets and may be inlined.
class [[gnu::visibility("hidden")]] Scheduler final : public ITaskScheduler {
 public:
  static constexpr std::size_t kStackSize = 1 << 20;

  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  std::uint32_t StartTask(IFuncClosure * closure) override;
  bool ResumeTask(std::uint32_t id) override;
  ITask* GetCurrentTask() override;

  // Queues the sleepers whose time has come on the registry's clock (those
  // that were asleep when the pass began, earliest first), then runs queued
  // tasks until none is left. Returns the number of task runs; 0 without
  // effect when called from inside a pass.
  int RunPass();
  // RunPass, inline in the stand-in's RunTaskPass.
  [[gnu::always_inline]] inline int Pass();
  int LiveTaskCount() const { return static_cast<int>(tasks_.Size()); }

 private:
  class Task;
  void WakeDueSleepers();
  void Enqueue(Task * task);
  Task* PopQueued();
  bool Resume(Task * task);
  void Run(Task * task);
  void Sleeping(Task * task);
  void Awake(Task * task);
  // The pass from its first task on, on the caller's stack; it leaves
  // through corekit_pass_leave.
  [[noreturn]] static void Body(void* scheduler);

  IdTable<Task> tasks_;  // owned
  std::uint32_t next_id_ = 1;
  std::uint64_t next_sleep_ = 0;
  Task* current_ = nullptr;
  bool in_pass_ = false;
  void* pass_exit_ = nullptr;  // where the running pass leaves to
  Task* queue_head_ = nullptr;
  Task* queue_tail_ = nullptr;
  std::vector<Task*> sleepers_;
  std::vector<Task*> due_;
};

// The process's scheduler; it lives as long as the process.
inline Scheduler& TheScheduler() {
  static Scheduler* scheduler = new Scheduler;
  return *scheduler;
}

}  // namespace corekit
