#include "xml/xml_escape.h"

#include <cstdio>
#include <cstring>

void XmlEscapeText(const char* text, std::string& out) {
  if (text == nullptr) return;
  const std::size_t length = std::strlen(text);
  for (std::size_t i = 0; i < length; ++i) {
    const char c = text[i];
    // A hexadecimal reference is copied up to its ';' (or, unclosed, up to
    // the last byte), which then goes through the rules below.
    if (c == '&' && text[i + 1] == '#' && text[i + 2] == 'x') {
      const char* semicolon = std::strchr(text + i, ';');
      const std::size_t stop = semicolon != nullptr ? static_cast<std::size_t>(semicolon - text) : length - 1;
      out.append(text + i, stop - i);
      i = stop;
    }
    const char d = text[i];
    bool named = false;
    for (const XmlEntity& entity : kXmlEntities) {
      if (d == entity.character) {
        out.append(entity.text, entity.length);
        named = true;
        break;
      }
    }
    if (named) continue;
    if (static_cast<unsigned char>(d) < 32) {
      char reference[8];
      std::snprintf(reference, sizeof reference, "&#x%02X;", static_cast<unsigned char>(d));
      out += reference;
    } else {
      out += d;
    }
  }
}
