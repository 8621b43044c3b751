#pragma once
// Named settings of the shared registry that the client publishes and tests.
#include <cstdint>

// Sets the registry's named number (e.g. "UserID").
void g_SetSharedIntSetting(const char* name, std::int64_t value);

// Whether this process is the role-creation client: the named setting
// "CREATE_ROLE" is 1. Read afresh at each call.
bool g_IsCreateRoleState();
