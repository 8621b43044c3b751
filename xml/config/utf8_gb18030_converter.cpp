#include "xml/config/utf8_gb18030_converter.h"

#include "core/text/text_convert.h"
#include "os/codepage.h"

Utf8Gb18030Converter::Utf8Gb18030Converter(const char* text, bool utf8_to_gb18030)
    : utf8_to_gb18030_(utf8_to_gb18030), gb18030_(const_cast<char*>(text)), utf8_(const_cast<char*>(text)) {
  if (text == nullptr) return;
  const MultiByteToWide wide(text, utf8_to_gb18030);
  const unsigned target = utf8_to_gb18030 ? os::kCodePageGb18030 : os::kCodePageUtf8;
  const int size = os::WideCharToMultiByte(target, wide, -1, nullptr, 0);
  char* converted = new char[size > 0 ? size : 1]();
  if (size > 0) os::WideCharToMultiByte(target, wide, -1, converted, size);
  (utf8_to_gb18030 ? gb18030_ : utf8_) = converted;
}

Utf8Gb18030Converter::~Utf8Gb18030Converter() { delete[](utf8_to_gb18030_ ? gb18030_ : utf8_); }
