#pragma once
// The running scheduler task: its id, suspending it and resuming a task by id.
#include <cstdint>

#include "corekit/task_scheduler.h"

// The running task's id; 0 outside every task.
std::uint32_t g_GetCurrentTaskId();
// Suspends the running task on token until g_ResumeTask names it. Outside a
// task it records the assertion "curr_task" and returns at once.
void g_SuspendCurrentTask(TaskToken& token);
// Has the sleeping or suspended task of that id run again.
void g_ResumeTask(std::uint32_t task_id);
// The same for the task of token, held by its caller, without a look-up by
// id; the task must not have ended.
void g_ResumeTask(const TaskToken& token);
