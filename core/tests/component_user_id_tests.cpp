#include "core/component_user_id.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/registry/rumo_registry_access.h"

namespace {

// The zones are read once per process, so they are set before any test runs.
class ZoneSettings : public testing::Environment {
 public:
  void SetUp() override {
    ISettings* s = g_GetRumoRegistry()->GetSettings();
    s->SetNamedInt64("global_zone_id", 7);
    s->SetNamedInt64("zone_idx", 3);
  }
};
const testing::Environment* const kZones = testing::AddGlobalTestEnvironment(new ZoneSettings);

TEST(ComponentUserID, ZoneOfAKindIsReadOnce) {
  const struct { std::uint16_t kind, zone; } cases[] = {{151, 7}, {160, 7}, {155, 7}, {150, 3}, {161, 3}, {1, 3}};
  for (const auto& c : cases) EXPECT_EQ(ComponentUserID::GetZoneId(c.kind), c.zone) << c.kind;
  g_GetRumoRegistry()->GetSettings()->SetNamedInt64("zone_idx", 99);
  EXPECT_EQ(ComponentUserID::GetZoneId(1), 3);
}

TEST(ComponentUserID, DefaultIdIsKindNoneInItsZone) {
  const ComponentUserID id;
  EXPECT_EQ(id.kind, 0xFFFF);
  EXPECT_EQ(id.zone, 3);
  EXPECT_EQ(id.value, 0);
  EXPECT_FALSE(id.IsNumeric());
  EXPECT_TRUE(ComponentUserID(1, 0, 5).IsNumeric());
  EXPECT_TRUE(ComponentUserID(2, 0, 5).IsNumeric());
  EXPECT_FALSE(ComponentUserID(51, 0, 5).IsNumeric());
}

TEST(ComponentUserID, SetNamePacksSevenCharactersFromTheTop) {
  const struct { const char* name; std::uint64_t value; } cases[] = {
      {"QUEUE", 0x5155455545000000ull}, {"ABCDEFGHIJ", 0x4142434445464700ull}, {"", 0}, {"A", 0x4100000000000000ull}};
  for (const auto& c : cases) {
    ComponentUserID id(51, 9, -1);
    id.SetName(c.name);
    EXPECT_EQ(static_cast<std::uint64_t>(id.value), c.value) << c.name;
    EXPECT_EQ(id.kind, 51);
    EXPECT_EQ(id.zone, 9);
  }
}

TEST(ComponentUserID, EqualityComparesAllThreeWordsAndOrderIsValueThenFirstWord) {
  const ComponentUserID a(1, 0, 5), b(1, 0, 5), c(2, 0, 5), d(1, 1, 5), e(1, 0, -5);
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a != c);
  EXPECT_TRUE(a != d);
  EXPECT_TRUE(e < a);  // the value is signed
  EXPECT_TRUE(a < c);
  EXPECT_FALSE(c < a);
  EXPECT_TRUE(a < d);
  // A first word with the top bit set is negative.
  EXPECT_TRUE(ComponentUserID(1, 0x8000, 5) < a);
  EXPECT_FALSE(a < b);
}

}  // namespace
