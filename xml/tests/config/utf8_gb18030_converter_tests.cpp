/*
 * Checks that the converter turns text either way between UTF-8 and GB18030, and how it treats
 * null and invalid input.
 */
#include "xml/config/utf8_gb18030_converter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The same words in both encodings: this file's narrow literals are GB18030.
const std::string kGb18030 = "世界 名字";
const std::string kUtf8 = reinterpret_cast<const char*>(u8"世界 名字");

TEST(Utf8Gb18030Converter, BothDirections) {
  // If both literals had the same bytes, a converter that does nothing would pass.
  ASSERT_NE(kGb18030, kUtf8);
  {
    const Utf8Gb18030Converter converter(kUtf8.c_str(), true);
    EXPECT_EQ(converter.gb18030(), kGb18030);
    // Two pointers are compared here, not contents.
    EXPECT_EQ(converter.utf8(), kUtf8.c_str());  // the given text itself
  }
  {
    const Utf8Gb18030Converter converter(kGb18030.c_str(), false);
    EXPECT_EQ(converter.utf8(), kUtf8);
    EXPECT_EQ(converter.gb18030(), kGb18030.c_str());
  }
  const Utf8Gb18030Converter empty("", true);
  EXPECT_STREQ(empty.gb18030(), "");
}

TEST(Utf8Gb18030Converter, NullTextGivesNullTexts) {
  const Utf8Gb18030Converter converter(nullptr, true);
  EXPECT_EQ(converter.gb18030(), nullptr);
  EXPECT_EQ(converter.utf8(), nullptr);
}

TEST(Utf8Gb18030Converter, InvalidBytesAreReplacedNotDropped) {
  // The literal is split because "\xFFb" would be read as one hex escape.
  const Utf8Gb18030Converter converter(
      "a\xFF"
      "b",
      true);
  const std::string text = converter.gb18030();
  // More than two characters means something stands in for the bad byte.
  ASSERT_GT(text.size(), 2u);
  EXPECT_EQ(text.front(), 'a');
  EXPECT_EQ(text.back(), 'b');
}

}  // namespace
