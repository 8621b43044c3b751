#pragma once
// The escaping both forms use when they write XML text.
#include <cstddef>
#include <string>

// The five named entities, in the order the parser tries them.
struct XmlEntity {
  const char* text;
  std::size_t length;
  char character;
};
inline constexpr XmlEntity kXmlEntities[] = {
    {"&amp;", 5, '&'}, {"&lt;", 4, '<'}, {"&gt;", 4, '>'}, {"&quot;", 6, '"'}, {"&apos;", 6, '\''}};

// Appends text to out with '&', '<', '>', '"' and '\'' as named entities and
// bytes below 32 as "&#xHH;". A hexadecimal reference already in the text
// ("&#x41;") passes unchanged; bytes of 128 and above are not altered.
void XmlEscapeText(const char* text, std::string& out);
