#include "core/container/text_hash.h"

#include <gtest/gtest.h>

#include <string>

namespace KOV_CLIENT {
namespace {

// Exact names hash apart wherever they differ, at their ends as in their
// middles past 16 bytes, where many names of one pattern would otherwise
// share a slot; equal ones alike, case counting.
TEST(NameHashTest, NamesDifferingAnywhereHashApart) {
  const NameHash hash;
  const struct {
    const char* a;
    const char* b;
  } apart[] = {
      {"", "a"},
      {"object_1", "object_2"},
      {"object_12", "object_13"},
      {"object_1234567890", "object_1234567891"},
      {"light_0001_of_the_stage", "light_0002_of_the_stage"},  // the middle only
      {"Lamp", "lamp"},
  };
  for (const auto& c : apart) EXPECT_NE(hash(c.a), hash(c.b)) << c.a << " / " << c.b;
  EXPECT_EQ(hash(std::string("object_12")), hash("object_12"));
  EXPECT_EQ(hash(std::string(40, 'x')), hash(std::string(40, 'x')));
}

// Names equal with ASCII case folded hash alike and compare equal, whatever
// their length (the hash reads short and long names differently); names
// that differ otherwise compare unequal, even where the hash cannot tell.
TEST(FoldedTextHashTest, CaseVariantsAreOneNameAndNothingElseIs) {
  const FoldedTextHash hash;
  const FoldedTextEqual equal;
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"", "", true},
      {"Fov", "fOV", true},
      {"Far_Plan", "FAR_PLAN", true},  // one word
      {"Far_Plan", "Far_Plam", false},
      {"Light_Intensity2", "light_intensity2", true},  // two words
      {"Light_Intensity2", "Light_Intensity3", false},
      {"Light_Intensity", "LIGHT_intensity", true},
      {"Light_Specular_Intensity", "light_specular_intensity", true},
      {"Fov", "Fox", false},
      {"Light_Intensity", "Light_Intensit", false},
      {"Light_Color", "Light\177Color", false},  // bit 5 apart, not letters
      {"A[", "a{", false},
      {"Light_Shaft_Intensity", "Light_Glow__Intensity", false},  // the middle only
  };
  for (const auto& c : cases) {
    EXPECT_EQ(equal(c.a, c.b), c.same) << c.a << " / " << c.b;
    if (c.same) {
      EXPECT_EQ(hash(c.a), hash(c.b)) << c.a;
    }
  }
  EXPECT_NE(hash("Light_Intensity"), hash("Light_Intensit"));
}

// Every length up to past the longest read in loads, each byte changed in
// turn: only the same bytes of the same length are equal. The texts sit
// inside longer buffers, so that a load past either end would be read.
TEST(SameTextTest, EqualOnlyForTheSameBytesWhateverTheLength) {
  const std::string text = "Light_Specular_Intensity_and_more";
  for (std::size_t n = 0; n <= 20; ++n) {
    std::string copy = "#" + text.substr(0, n) + "#";
    const std::string_view a(text.data(), n), b(copy.data() + 1, n);
    EXPECT_TRUE(SameText(a, b)) << n;
    if (n > 0) {
      EXPECT_FALSE(SameText(a, b.substr(0, n - 1))) << n;
    }
    for (std::size_t at = 0; at < n; ++at) {
      copy[1 + at] ^= 0x20;
      EXPECT_FALSE(SameText(a, std::string_view(copy.data() + 1, n))) << n << " at " << at;
      copy[1 + at] ^= 0x20;
    }
  }
}

// The sign of std::string_view::compare for pairs that differ in the first
// word, in a later one, in the bytes past the last whole word, only in
// length, and in bytes above 0x7f.
TEST(CompareTextTest, OrdersAsTheStandardCompare) {
  const std::string_view texts[] = {"",
                                    "a",
                                    "b",
                                    "clip0",
                                    "clip1",
                                    "clip10",
                                    "Light_S",
                                    "Light_Sh",
                                    "Light_Shaft_Depth",
                                    "Light_Shaft_Intensity",
                                    "Light_intensity",
                                    "object_1234567890a",
                                    "object_1234567890b",
                                    "object_12345678901",
                                    "__default_property_clip",
                                    "__stage_property_clip",
                                    "\xe9t\xe9",
                                    "et\xe9",
                                    "Light_Sh\xff",
                                    "Light_S\xff"
                                    "a"};
  const auto sign = [](int c) { return (c > 0) - (c < 0); };
  for (std::string_view a : texts)
    for (std::string_view b : texts) EXPECT_EQ(CompareText(a, b), sign(a.compare(b))) << a << " / " << b;
}

}  // namespace
}  // namespace KOV_CLIENT
