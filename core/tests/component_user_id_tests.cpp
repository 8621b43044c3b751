/*
 * Checks component ids and remote call keys: zone lookup, name packing, equality and order, text
 * and the stream form. A test environment writes both zone settings before the first test body,
 * because the lookup keeps the values it read first; the default id test depends on that too.
 * Named and StreamForm supply ids and bytes to the stream tests, which pin a form of twelve bytes:
 * kind, zone, then value, each with its low byte first.
 */
#include "core/component_user_id.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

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
// The initializer registers the environment before main starts running tests. GoogleTest takes
// ownership of the object, so nothing here deletes it.
const testing::Environment* const kZones = testing::AddGlobalTestEnvironment(new ZoneSettings);

TEST(ComponentUserID, ZoneOfAKindIsReadOnce) {
  // Kinds 151, 155 and 160 take global_zone_id; 150 and 161, just outside them, take zone_idx.
  const struct { std::uint16_t kind, zone; } cases[] = {{151, 7}, {160, 7}, {155, 7}, {150, 3}, {161, 3}, {1, 3}};
  for (const auto& c : cases) EXPECT_EQ(ComponentUserID::GetZoneId(c.kind), c.zone) << c.kind;
  // The setting stays 99 for the rest of the process, so tests that expect zone 3 rely on the
  // value already kept.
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
  // Q is 0x51 and lands in the top byte; five letters leave the low three bytes zero. The
  // ten-letter name is cut after G, and the lowest byte stays zero even then.
  const struct {
    const char* name;
    std::uint64_t value;
  } cases[] = {
      {"QUEUE", 0x5155455545000000ull}, {"ABCDEFGHIJ", 0x4142434445464700ull}, {"", 0}, {"A", 0x4100000000000000ull}};
  for (const auto& c : cases) {
    // Starting from -1 sets every bit, so any bit SetName failed to clear would show.
    ComponentUserID id(51, 9, -1);
    id.SetName(c.name);
    EXPECT_EQ(static_cast<std::uint64_t>(id.value), c.value) << c.name;
    EXPECT_EQ(id.kind, 51);
    EXPECT_EQ(id.zone, 9);
  }
}

TEST(ComponentUserID, EqualityComparesAllThreeWordsAndOrderIsValueThenFirstWord) {
  // All but e share the value 5, so their order is decided by the first word: 0x00000001 for a,
  // 0x00000002 for c and 0x00010001 for d.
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

TEST(ComponentUserID, RemoteCallKeysOrderByValueFirstAndCompareBothParts) {
  // -1 comes before 0 whatever the words hold.
  for (const std::uint16_t kind : {0, 1, 0x7FFF, 0xFFFF})
    for (const std::uint16_t zone : {0, 0x8000, 0xFFFF}) {
      // Compared as unsigned, -1 would be the largest value and sort last.
      EXPECT_TRUE(RemoteCallKey(kind, zone, -1) < RemoteCallKey(0, 0, 0)) << kind << " " << zone;
      EXPECT_FALSE(RemoteCallKey(0, 0, 0) < RemoteCallKey(kind, zone, -1)) << kind << " " << zone;
    }
  // Keys that differ only in their word are not equal.
  EXPECT_TRUE(RemoteCallKey(51, 1, 9) != RemoteCallKey(51, 2, 9));
  EXPECT_FALSE(RemoteCallKey(51, 1, 9) == RemoteCallKey(52, 1, 9));
  EXPECT_TRUE(RemoteCallKey(51, 1, 9) == RemoteCallKey(51, 1, 9));
}

ComponentUserID Named(const char* name) {
  ComponentUserID id(51, 0, 0);
  id.SetName(name);
  return id;
}

std::vector<std::uint8_t> StreamForm(const ComponentUserID& id) {
  CDynamicStreamBuf buffer(16);
  COStream out(buffer);
  out << id;
  return {buffer.Data(), buffer.Data() + buffer.Size()};
}

TEST(ComponentUserID, StreamFormIsTheFirstWordThenTheValueAndReadsBack) {
  const struct {
    ComponentUserID id;
    std::vector<std::uint8_t> bytes;
    const char* text;
  } cases[] = {
      {{1, 3, 1001}, {0x01, 0x00, 0x03, 0x00, 0xE9, 0x03, 0, 0, 0, 0, 0, 0}, "1001"},
      {{1, 0, -5}, {0x01, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "-5"},
      {{2, 0x1234, 0x0102030405060708}, {0x02, 0x00, 0x34, 0x12, 8, 7, 6, 5, 4, 3, 2, 1}, "72623859790382856"},
      // A numeric id prints its number even when it is 0.
      {{2, 0, 0}, {0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "0"},
      {{51, 7, 0}, {0x33, 0x00, 0x07, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}, "ANY"},
      {{0xFFFF, 3, 0}, {0xFF, 0xFF, 0x03, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}, "ANY"},
      // The packed name lies with its first character in the highest byte.
      {Named("QUEUE"), {0x33, 0, 0, 0, 0x00, 0x00, 0x00, 0x45, 0x55, 0x45, 0x55, 0x51}, "QUEUE"},
      {Named("LOBBYSERVER"), {0x33, 0, 0, 0, 0x00, 0x45, 0x53, 0x59, 0x42, 0x42, 0x4F, 0x4C}, "LOBBYSE"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StreamForm(c.id), c.bytes) << c.text;
    EXPECT_EQ(g_UserIDToString(c.id), c.text);
    CBorrowedStreamBuf wire(c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size()));
    CIStream in(wire);
    // Differs from every row in kind, so a read that did nothing would fail.
    ComponentUserID back(0, 0, 0);
    in >> back;
    EXPECT_TRUE(back == c.id) << c.text;
    EXPECT_EQ(in.Position(), 12u);
  }
}

TEST(ComponentUserID, ShortStreamThrowsAndLeavesTheIdAlone) {
  const std::uint8_t bytes[11] = {0x01, 0, 0, 0, 9};
  // The cuts fall before the first word, inside it, right after it and one byte before the end. At
  // 4 the first word is complete, yet it must not reach the id until the value has been read as
  // well.
  for (std::uint32_t n : {0u, 3u, 4u, 11u}) {
    CBorrowedStreamBuf wire(bytes, n);
    CIStream in(wire);
    ComponentUserID id(51, 2, 77);
    EXPECT_THROW(in >> id, stream_error) << n;
    EXPECT_TRUE(id == ComponentUserID(51, 2, 77)) << n;
  }
}

}  // namespace
