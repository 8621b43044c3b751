#pragma once
// The framework's calls on the registry's task scheduler.
#include "core/task/task.h"

// Logs "Current Task not found!!!" (SystemLog, error) outside every task.
void g_CheckCurrentTask();
