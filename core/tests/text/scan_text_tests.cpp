/*
 * Checks how ScanFloats and ScanInts read text by a format, returning the number of fields stored
 * and leaving the other outputs alone. The outputs start as 9 or 7, so a slot that was not written
 * shows. Scanning ends at the first misfit, at the end of the text or when the room given is full.
 */
#include "core/text/scan_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ScanText, ReadsFieldsAsSscanfDoesAndKeepsTheRestAtAMisfit) {
  struct Case {
    const char* text;
    const char* format;
    int stored;
    // May list fewer than four; only the listed ones are compared.
    std::vector<float> values;  // after the scan, from 9s
  };
  const Case cases[] = {
      {"255 128 0 255", "%f %f %f %f", 4, {255, 128, 0, 255}},
      {"  1\t2\n3", "%f %f %f %f", 3, {1, 2, 3, 9}},
      {"(1.5,-2,3e2)", "(%f,%f,%f)", 3, {1.5f, -2, 300}},
      {"( 1, 2)", "(%f, %f)", 2, {1, 2, 9, 9}},  // a conversion skips white space
      {"(1 ,2)", "(%f,%f)", 1, {1, 9, 9, 9}},    // a literal does not
      {"1,2,3", "(%f,%f,%f)", 0, {9, 9, 9, 9}},
      {"x 1", "%f %f", 0, {9, 9, 9, 9}},
      {"1 2 3 4 5", "%f %f", 2, {1, 2, 9, 9}},
      {"1e999 nan", "%f %f", 1, {3.40282347e38f, 9, 9, 9}},  // clamped; nan is no number
      {"", "%f", 0, {9, 9, 9, 9}},
  };
  for (const Case& c : cases) {
    std::vector<float> out(4, 9.0f);
    EXPECT_EQ(ScanFloats(c.text, c.format, out.data(), 4), c.stored) << c.text;
    for (std::size_t i = 0; i < c.values.size(); ++i) EXPECT_FLOAT_EQ(out[i], c.values[i]) << c.text << " " << i;
  }
  float one = 9;
  EXPECT_EQ(ScanFloats(nullptr, "%f", &one, 1), 0);
  EXPECT_EQ(ScanFloats("1 2", "%f %f", &one, 1), 1);  // no more than the room given
  EXPECT_EQ(one, 1.0f);
}

TEST(ScanText, IntegersStopAtTheirFraction) {
  int out[4] = {7, 7, 7, 7};
  EXPECT_EQ(ScanInts("255 128 0", "%d %d %d %d", out, 4), 3);
  EXPECT_EQ(out[2], 0);
  EXPECT_EQ(out[3], 7);
  // The first %d takes the 1 and stops at the point, which the second cannot read, so 2 is not
  // reached.
  EXPECT_EQ(ScanInts("1.5 2", "%d %d", out, 2), 1);
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(ScanInts("99999999999", "%d", out, 1), 1);
  EXPECT_EQ(out[0], 2147483647);
}

}  // namespace
