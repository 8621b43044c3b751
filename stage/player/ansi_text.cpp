/*
 * Converts text between the system's code page and UTF-8 through wide characters, one flag
 * choosing both ends; a null result of the last step becomes an empty string.
 */
#include "stage/player/ansi_text.h"

#include "core/text/text_convert.h"

namespace KOV_CLIENT {

namespace {

std::string Convert(const char* text, bool fromUtf8) {
  if (text == nullptr) return {};
  const MultiByteToWide wide(text, fromUtf8);
  const WideToMultiByte narrow(wide, !fromUtf8);
  return narrow.multibyte() != nullptr ? std::string(narrow.multibyte()) : std::string();
}

}  // namespace

std::string AnsiToUtf8(const char* text) { return Convert(text, false); }
std::string Utf8ToAnsi(const char* text) { return Convert(text, true); }

}  // namespace KOV_CLIENT
