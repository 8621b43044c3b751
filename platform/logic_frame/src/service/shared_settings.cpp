#include "module_base/shared_settings.h"

#include "core/registry/rumo_registry_access.h"

void g_SetSharedIntSetting(const char* name, std::int64_t value) {
  IRumoRegistry* registry = g_GetRumoRegistry();
  if (registry != nullptr) registry->GetSettings()->SetNamedInt64(name, value);
}

bool g_IsCreateRoleState() { return g_GetSharedIntSetting("CREATE_ROLE") == 1; }
