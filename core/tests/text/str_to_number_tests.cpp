#include "core/text/str_to_number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

TEST(StrToNumber, WholeTextIsOneNumber) {
  struct Case {
    const char* text;
    bool whole;
    int value;  // what out holds afterwards; out starts at -7
  };
  const Case cases[] = {
      {"42", true, 42},
      {" 42\t\n", true, 42},
      {"-3", true, -3},
      {"+5", true, 5},
      {"42abc", false, 42},
      {"4 2", false, 4},
      {"abc", false, 0},
      {"", false, -7},
      {"   ", false, -7},
      {nullptr, false, -7},
      {"2147483648", false, INT_MAX},
      {"0x10", false, 0},
      // Around the plain digits read at once: up to nine, after a minus.
      {"999999999", true, 999999999},
      {"-999999999", true, -999999999},
      {"2147483647", true, INT_MAX},
      {"-2147483648", true, INT_MIN},
      {"-0", true, 0},
      {"007", true, 7},
      {"12a", false, 12},
      {"-", false, 0},
      {"--1", false, 0},
  };
  for (const Case& c : cases) {
    int out = -7;
    EXPECT_EQ(g_StrToInt(c.text, out), c.whole) << (c.text != nullptr ? c.text : "(null)");
    EXPECT_EQ(out, c.value) << (c.text != nullptr ? c.text : "(null)");
  }
}

TEST(StrToNumber, WiderAndFloatingTypes) {
  long long wide = 0;
  EXPECT_TRUE(g_StrToInt64(" 9000000000 ", wide));
  EXPECT_EQ(wide, 9000000000LL);
  float real = 0;
  EXPECT_TRUE(g_StrToFloat("1e3", real));
  EXPECT_EQ(real, 1000.0f);
  EXPECT_FALSE(g_StrToFloat("2.5f", real));
  EXPECT_EQ(real, 2.5f);
  unsigned short small = 0;
  EXPECT_TRUE(g_StrToNumber(" 65535", small));
  EXPECT_EQ(small, 65535);
}

TEST(StrToNumber, PastTheRangeAndNoNumbers) {
  float real = 1;
  EXPECT_FALSE(g_StrToFloat("1e39", real));
  EXPECT_EQ(real, FLT_MAX);
  EXPECT_FALSE(g_StrToFloat("-1e39", real));
  EXPECT_EQ(real, -FLT_MAX);
  // Too small for a float: the nearest float, as the stream reads it.
  EXPECT_TRUE(g_StrToFloat("1e-60", real));
  EXPECT_EQ(real, 0.0f);
  EXPECT_TRUE(g_StrToFloat(("0." + std::string(60, '0') + "1").c_str(), real));
  EXPECT_EQ(real, 0.0f);
  EXPECT_FALSE(g_StrToFloat(("1" + std::string(60, '0')).c_str(), real));
  EXPECT_EQ(real, FLT_MAX);
  for (const char* text : {"inf", "nan", "-infinity", ".", "-", "+"}) {
    real = 1;
    EXPECT_FALSE(g_StrToFloat(text, real)) << text;
    EXPECT_EQ(real, 0.0f) << text;
  }
  long long wide = 0;
  EXPECT_FALSE(g_StrToInt64("-9223372036854775809", wide));
  EXPECT_EQ(wide, LLONG_MIN);
  // An unsigned type takes a '-' as the stream does.
  unsigned small = 0;
  EXPECT_TRUE(g_StrToNumber("-1", small));
  EXPECT_EQ(small, UINT_MAX);
}

TEST(LeadingNumber, TheNumberThatBeginsTheTextClampedElseZero) {
  struct Case {
    const char* text;
    bool found;
    int value;  // g_LeadingNumberOrZero; out starts at -7 and keeps it when nothing is found
  };
  const Case cases[] = {
      {"42", true, 42},
      {"  -7px", true, -7},
      {"+5;", true, 5},
      {"12 34", true, 12},
      {"0x10", true, 0},
      {"abc", false, 0},
      {"", false, 0},
      {" \t", false, 0},
      {nullptr, false, 0},
      {"- 3", false, 0},
      {"99999999999", true, INT_MAX},
      {"-99999999999", true, INT_MIN},
  };
  for (const Case& c : cases) {
    const char* shown = c.text != nullptr ? c.text : "(null)";
    int out = -7;
    EXPECT_EQ(g_ParseLeadingNumber(c.text, out), c.found) << shown;
    EXPECT_EQ(out, c.found ? c.value : -7) << shown;
    EXPECT_EQ(g_LeadingNumberOrZero<int>(c.text), c.value) << shown;
  }
  EXPECT_EQ(g_LeadingNumberOrZero<double>("2.5em"), 2.5);
  EXPECT_EQ(g_LeadingNumberOrZero<double>(".5"), 0.5);
  EXPECT_EQ(g_LeadingNumberOrZero<float>("1e39"), FLT_MAX);
  EXPECT_EQ(g_LeadingNumberOrZero<double>("inf"), 0.0);
  EXPECT_EQ(g_LeadingNumberOrZero<long long>("10001,"), 10001);
  EXPECT_EQ(g_LeadingNumberOrZero<unsigned short>("70000"), 65535);
  // end walks a list of numbers; it moves only past a number that was found.
  const char* text = " 12+3 -4x";
  const char* at = text;
  std::vector<int> numbers;
  for (int n = 0; g_ParseLeadingNumber(at, n, &at);) numbers.push_back(n);
  EXPECT_EQ(numbers, (std::vector<int>{12, 3, -4}));
  EXPECT_STREQ(at, "x");
}

// Each text's value (its sign too) and end as the C library's reader of T
// gives them.
template <class T, std::size_t N, class Read>
void ExpectReadAsTheCLibraryReads(const char* const (&texts)[N], Read read) {
  for (const char* text : texts) {
    char* expectedEnd = nullptr;
    const T expected = read(text, &expectedEnd);
    T value = -1;
    const char* end = nullptr;
    ASSERT_TRUE(g_ParseLeadingNumber(text, value, &end)) << text;
    EXPECT_EQ(value, expected) << text;
    EXPECT_EQ(std::signbit(value), std::signbit(expected)) << text;
    EXPECT_EQ(end, expectedEnd) << text;
  }
}

// Plain decimals take a short way: every value and end, on either side of
// its bounds (19 digits, 2^53, an exponent after the digits), is strtod's.
TEST(LeadingNumber, DecimalsReadAsStrtodReadsThem) {
  const char* texts[] = {"12.500000",
                         "0.1",
                         "0.3",
                         "-0.0",
                         "1.",
                         ".5",
                         "7",
                         "-2.25x",
                         "+0.5",
                         "1.5e3",
                         "2.5em",
                         "0.1234567890123456789",     // 19 digits after the point
                         "1234567890.1234567890",     // 20 digits
                         "9007199254740992",          // 2^53
                         "9007199254740993",          // 2^53 + 1
                         "900719925474099.3",         // below 2^53 as digits
                         "1.7976931348623157",        // more than 2^53 as digits
                         "0.0000000000000000000001",  // 22 places
                         "3.14159265358979",
                         "  42.125 ",
                         "100000000000000000000.5"};
  ExpectReadAsTheCLibraryReads<double>(texts, [](const char* text, char** end) { return std::strtod(text, end); });
}

// Floats take the same short way within their own bounds (2^24 as digits,
// ten places): every value and end on either side of them is strtof's.
TEST(LeadingNumber, FloatDecimalsReadAsStrtofReadsThem) {
  const char* texts[] = {"12.500000",
                         "0.1",
                         "0.784314",
                         "-0.0",
                         "1.",
                         ".5",
                         "255",
                         "-2.25x",
                         "+0.5",
                         "1.5e3",
                         "16777216",
                         "16777217",
                         "1677721.7",
                         "16777.219",
                         "0.00000001",
                         "0.1234567891",
                         "0.12345678901",
                         "3.4028235e38",
                         "  42.125 ",
                         "0.3333333",
                         "1e-50",
                         "123456789012345678901"};
  ExpectReadAsTheCLibraryReads<float>(texts, [](const char* text, char** end) { return std::strtof(text, end); });
}

}  // namespace
