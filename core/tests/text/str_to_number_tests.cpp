#include "xml/config/str_to_number.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(StrToNumber, WholeTextIsOneNumber) {
  struct Case {
    const char* text;
    bool whole;
    int value;  // what out holds afterwards; out starts at -7
  };
  const Case cases[] = {
      {"42", true, 42},          {" 42\t\n", true, 42},     {"-3", true, -3},
      {"+5", true, 5},           {"42abc", false, 42},      {"4 2", false, 4},
      {"abc", false, 0},         {"", false, -7},           {"   ", false, -7},
      {nullptr, false, -7},      {"2147483648", false, INT_MAX}, {"0x10", false, 0},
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

}  // namespace
