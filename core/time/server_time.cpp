/*
 * Builds one clock on the first call and reads it at the current tick.
 */
#include "core/time/server_time.h"

#include "core/registry/rumo_registry_access.h"
#include "os/tick.h"

std::int64_t g_GetServerTime() {
  static const ServerClock clock(*g_GetRumoRegistry()->GetClock(), os::GetTickCount64());
  return clock.Seconds(os::GetTickCount64());
}
