/*
 * Writes CREATE_ROLE several times and checks that the role creation state follows each write and
 * holds for 1 alone, not for other non-zero values such as 2 or -1.
 */
#include "module_base/shared_settings.h"

#include <gtest/gtest.h>

#include "core/registry/rumo_registry_access.h"

namespace {

TEST(SharedSettings, RoleCreationStateIsCreateRoleEqualToOneReadAfresh) {
  const struct {
    std::int64_t value;
    bool role_creation;
  } cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
  for (const auto& c : cases) {
    g_SetSharedIntSetting("CREATE_ROLE", c.value);
    EXPECT_EQ(g_GetSharedIntSetting("CREATE_ROLE"), c.value);
    EXPECT_EQ(g_IsCreateRoleState(), c.role_creation) << c.value;
  }
}

}  // namespace
