#include "core/task/task.h"

#include <atomic>

#include "core/assert.h"
#include "core/registry/rumo_registry_access.h"

namespace {

// The registry's scheduler, kept once found: every switch asks for it.
ITaskScheduler* Scheduler() {
  static std::atomic<ITaskScheduler*> kept{nullptr};
  ITaskScheduler* scheduler = kept.load(std::memory_order_acquire);
  if (scheduler == nullptr) {
    scheduler = g_GetRumoRegistry()->GetTaskScheduler();
    kept.store(scheduler, std::memory_order_release);
  }
  return scheduler;
}

}  // namespace

std::uint32_t g_GetCurrentTaskId() {
  ITask* task = Scheduler()->GetCurrentTask();
  return task != nullptr ? task->GetId() : 0;
}

void g_SuspendCurrentTask(TaskToken& token) {
  ITask* curr_task = Scheduler()->GetCurrentTask();
  KOV_ASSERT(curr_task);
  if (curr_task != nullptr) curr_task->Suspend(token);
}

void g_ResumeTask(std::uint32_t task_id) { Scheduler()->ResumeTask(task_id); }

void g_ResumeTask(const TaskToken& token) {
  if (ITask* task = token.Task(); task != nullptr) task->Resume();
}
