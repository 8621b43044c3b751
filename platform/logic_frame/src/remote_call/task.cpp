/*
 * Writes an error line when called outside a running task, and returns normally either way.
 */
#include "module_base/task.h"

#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"

void g_CheckCurrentTask() {
  if (g_GetRumoRegistry()->GetTaskScheduler()->GetCurrentTask() == nullptr) g_LogError1("Current Task not found!!!");
}
