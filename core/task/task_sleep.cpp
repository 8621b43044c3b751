#include "core/task/task_sleep.h"

#include "core/assert.h"
#include "core/registry/rumo_registry_access.h"

void g_TaskSleep(TaskToken& token, std::uint32_t milliseconds) {
  ITask* curr_task = g_GetRumoRegistry()->GetTaskScheduler()->GetCurrentTask();
  KOV_ASSERT(curr_task);
  if (curr_task != nullptr) curr_task->Sleep(token, milliseconds);
}
