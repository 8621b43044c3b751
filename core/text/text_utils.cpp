/*
 * Copies and formats into bounded buffers; both formatters pass their fixed size to one shared
 * helper, which turns an error or a cut result into -1.
 */
#include "core/text/text_utils.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

char* g_SafeStrCopy(char* destination, std::size_t destination_size, const char* source, std::size_t count) {
  if (destination == nullptr || destination_size == 0) return destination;
  std::size_t n = source != nullptr ? strnlen(source, count) : 0;
  // Keeps one byte for the terminator: ten characters into a size of 8 become seven, with the 0 at
  // index 7.
  if (n > destination_size - 1) n = destination_size - 1;
  if (n > 0) std::memcpy(destination, source, n);
  destination[n] = '\0';
  return destination;
}

namespace {

int FormatInto(char* destination, std::size_t size, const char* format, va_list args) {
  const int n = std::vsnprintf(destination, size, format, args);
  if (n < 0) return -1;
  // vsnprintf answers the full text's length, so 16 characters for a 16-byte buffer give -1,
  // though the first 15 are written.
  return static_cast<std::size_t>(n) >= size ? -1 : n;
}

}  // namespace

int g_FormatMid(char* destination, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = FormatInto(destination, 32, format, args);
  va_end(args);
  return n;
}

int g_FormatShort(char* destination, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = FormatInto(destination, 16, format, args);
  va_end(args);
  return n;
}

std::string g_IntToString(int value) { return std::to_string(value); }
