#include "xml/xml_escape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(XmlEscape, Table) {
  const struct {
    const char* text;
    const char* escaped;
  } cases[] = {
      {"a<b", "a&lt;b"},
      {"&<>\"'", "&amp;&lt;&gt;&quot;&apos;"},
      {"tab\there", "tab&#x09;here"},
      {"line\nfeed", "line&#x0A;feed"},
      // A hexadecimal reference passes; a decimal one has its '&' escaped.
      {"&#x41;", "&#x41;"},
      {"&#65;", "&amp;#65;"},
      {"x&#x41;<", "x&#x41;&lt;"},
      // Unclosed: copied up to the last byte, which is escaped on its own.
      {"&#x4<", "&#x4&lt;"},
      {"&#x", "&#x"},
      {"\xE4\xB8\xAD\x7F", "\xE4\xB8\xAD\x7F"},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string out = "kept:";
    XmlEscapeText(c.text, out);
    EXPECT_EQ(out, std::string("kept:") + c.escaped) << c.text;
  }
  std::string out;
  XmlEscapeText(nullptr, out);
  EXPECT_EQ(out, "");
}

}  // namespace
