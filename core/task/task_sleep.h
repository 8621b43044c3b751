#pragma once
// The sleep of the running scheduler task.
#include <cstdint>

#include "corekit/task_scheduler.h"

// Lets the running task sleep on token for milliseconds (0: until the next
// scheduler pass) or until it is resumed; other tasks and frames run
// meanwhile. Outside a task it records the assertion "curr_task" and returns
// at once.
void g_TaskSleep(TaskToken& token, std::uint32_t milliseconds);
