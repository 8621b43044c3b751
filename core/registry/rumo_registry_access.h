#pragma once
// Access to the shared service registry of the process.
#include <cstdint>

#include "corekit/rumo_registry.h"

struct ComponentUserID;

// Loads the module "<module_name>.dll" (the name cut to fit a 1024-byte
// buffer) and returns its export export_name, also stored in *out_proc when
// out_proc is given; null when the export is missing. When the module cannot
// be loaded, prints "Cannot Load Library <file>, error code=<n>" as a console
// line (os::PrintConsoleLine) and returns null. The module is never released.
void* g_LoadLibraryProc(void** out_proc, const char* module_name, const char* export_name);

// The registry, loaded from corekit on first use and cached. While it cannot
// be obtained, prints the console line "GetRumoRegistry() error" and returns null; nothing is
// cached then, so the next call tries again.
IRumoRegistry* g_GetRumoRegistry();

// The named number of the registry's settings (0 when unset).
std::int64_t g_GetSharedIntSetting(const char* name);

// The own user id of the application last activated with the registry.
// Must not be called before an application is active.
const ComponentUserID& g_GetSelfUserID();
