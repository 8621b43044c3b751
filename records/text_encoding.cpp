/*
 * Converts non-empty UTF-8 text to GB18030 through Utf8Gb18030Converter and returns the result.
 */
#include "records/text_encoding.h"

#include "xml/config/utf8_gb18030_converter.h"

std::string ConvertTextEncoding(const std::string& text) {
  if (text.empty()) return {};
  const Utf8Gb18030Converter converter(text.c_str(), true);
  return converter.gb18030();
}
