/*
 * Checks that WriteFixedSix writes a float with six decimals exactly as std::to_chars does in
 * fixed form. Written and General each turn one value into a string, and both tests compare the
 * strings, so a NaN, which is unequal to itself, can be compared too. The first test takes chosen
 * values, the second samples bit patterns.
 */
#include "core/text/fixed_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// The returned end sets the length, so no terminator is needed. The longest finite text fits: a
// sign, 39 digits, a point and six decimals are 47 characters.
std::string Written(float value) {
  char text[64];
  return std::string(text, WriteFixedSix(text, text + sizeof text, value));
}

// Widening to double is exact, so the digits are the float's own.
std::string General(float value) {
  char text[64];
  return std::string(
      text, std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::fixed, 6).ptr);
}

// Ties (1/128 is 7812.5 millionths), values that round to zero either
// side, the smallest floats, the bounds of the short way and what lies past
// it: each as the general conversion writes it.
TEST(FixedSixTest, WritesWhatTheGeneralConversionWrites) {
  const float values[] = {0.0f,
                          -0.0f,
                          1.0f,
                          0.5f,
                          1.0f / 128,
                          3.0f / 128,
                          -5.0f / 128,
                          0.0000004f,
                          -0.0000004f,
                          0.0000005f,
                          0.0000015f,
                          1e-45f,
                          -1e-38f,
                          0.784314f,
                          128.0f / 255,
                          123456.789f,
                          999999.94f,
                          8388607.5f,
                          16777216.0f,
                          999999995904.0f,
                          1e12f,
                          -3.4e38f,
                          1e30f,
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  for (const float value : values) EXPECT_EQ(Written(value), General(value)) << value;
  EXPECT_EQ(Written(std::numeric_limits<float>::quiet_NaN()), General(std::numeric_limits<float>::quiet_NaN()));
}

// Floats spread over every exponent, both signs.
TEST(FixedSixTest, WritesWhatTheGeneralConversionWritesAcrossTheRange) {
  // One exponent spans 2^23 (8388608) patterns, so a step of 40009 lands in each about 209 times.
  for (std::uint32_t bits = 0; bits < 0xff800000u; bits += 40009u) {
    for (const std::uint32_t sign : {0u, 0x80000000u}) {
      const float value = std::bit_cast<float>(bits | sign);
      ASSERT_EQ(Written(value), General(value)) << bits;
    }
  }
}

}  // namespace
