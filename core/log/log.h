#pragma once
// Log lines for the registry's logger. The logger is asked first whether a
// (category, level) is on; only then are the values formatted, one after the
// other, into a line of at most 1022 characters and a newline, which is handed
// to the logger's Write. A longer line is cut; nothing is allocated.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "corekit/logger.h"

// Formats into buffer with truncation to size - 1 characters and a zero.
// Returns the characters written, or -1 when size is 0, the text was cut or
// formatting failed.
int g_SafeSprintf(char* buffer, std::size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

// The piece formatters of the signed 64-bit and std::string values; the
// result is that of g_SafeSprintf.
int FormatInt64(long long value, char* dst, int room);
int FormatStringPiece(const std::string& value, char* dst, int room);

// The category's number: exact, case-sensitive names; any other name gives 0.
int g_ParseLogCategory(const char* name);
// The level's number: names compared ignoring case; any other text is read
// as a decimal number (0 when it does not begin with one).
int g_ParseLogLevel(const char* name);

namespace log_detail {

// The registry's logger, or null when there is no registry.
ILogger* Logger();
bool Enabled(ILogger* logger, int category, int level);
void Write(ILogger* logger, int category, int level, int word1, int word2, const char* line);

// Texts are templates so that a character array picks the bounded form
// rather than decaying to a pointer.
template <class P>
  requires(std::is_same_v<P, const char*> || std::is_same_v<P, char*>)
int Piece(char* dst, int room, P text) {
  return g_SafeSprintf(dst, static_cast<std::size_t>(room), "%s", text != nullptr ? text : "(null)");
}
// A character array need not hold its terminator in its last byte.
template <std::size_t N>
int Piece(char* dst, int room, const char (&text)[N]) {
  return g_SafeSprintf(dst, static_cast<std::size_t>(room), "%.*s", static_cast<int>(strnlen(text, N)), text);
}
inline int Piece(char* dst, int room, const std::string& text) { return FormatStringPiece(text, dst, room); }
inline int Piece(char* dst, int room, const void* pointer) {
  return g_SafeSprintf(dst, static_cast<std::size_t>(room), "%p", pointer);
}
template <class T>
  requires(std::is_integral_v<T> || std::is_enum_v<T>)
int Piece(char* dst, int room, T value) {
  static_assert(!std::is_same_v<T, bool> && !std::is_same_v<T, char>, "log a bool or char as a number or text");
  const auto size = static_cast<std::size_t>(room);
  if constexpr (std::is_enum_v<T>) {
    return Piece(dst, room, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_signed_v<T> && sizeof(T) <= 4) {
    return g_SafeSprintf(dst, size, "%d", static_cast<int>(value));
  } else if constexpr (std::is_unsigned_v<T> && sizeof(T) <= 4) {
    return g_SafeSprintf(dst, size, "%u", static_cast<unsigned>(value));
  } else if constexpr (std::is_signed_v<T>) {
    return FormatInt64(static_cast<long long>(value), dst, room);
  } else {
    return g_SafeSprintf(dst, size, "%llu", static_cast<unsigned long long>(value));
  }
}

}  // namespace log_detail

// The line builder: values in order, the separator after each; the one after
// the last value is dropped. Returns the characters formatted, or 0 (and no
// Write) when the category and level are not enabled.
template <class... V>
int log_pieces(const char* separator, int category, int level, int word1, int word2, const V&... values) {
  ILogger* logger = log_detail::Logger();
  if (!log_detail::Enabled(logger, category, level)) return 0;
  char line[1024];
  int pos = 0;
  const auto advance = [&pos](int written) { pos = written < 0 ? 1022 : pos + written; };
  ((advance(log_detail::Piece(line + pos, 1023 - pos, values)),
    advance(g_SafeSprintf(line + pos, static_cast<std::size_t>(1023 - pos), "%s", separator))),
   ...);
  const int formatted = pos;
  pos -= static_cast<int>(std::strlen(separator));
  if (pos < 0) pos = 0;
  line[pos] = '\n';
  line[pos + 1] = '\0';
  log_detail::Write(logger, category, level, word1, word2, line);
  return formatted;
}

// One fixed category and level, no separator: the shape of every convenience call.
template <int Category, int Level, class... V>
int g_Log(const V&... values) {
  return log_pieces("", Category, Level, 0, 0, values...);
}

inline int g_LogError1(const char* t) { return g_Log<LogCat::SystemLog, LogLevel::error>(t); }
inline int g_LogError4(const char* t1, long long l, const char* t2, unsigned u) {
  return g_Log<LogCat::SystemLog, LogLevel::error>(t1, l, t2, u);
}
inline int g_LogError5(const char* t1, unsigned u, const char* t2, int i, const char* t3) {
  return g_Log<LogCat::SystemLog, LogLevel::error>(t1, u, t2, i, t3);
}
inline int g_LogWarning1(const char* t) { return g_Log<LogCat::SystemLog, LogLevel::warning>(t); }
inline int g_LogNotice2(const char* t, const void* p) { return g_Log<LogCat::SystemLog, LogLevel::notice>(t, p); }
inline int g_LogInfo1(const char* t) { return g_Log<LogCat::SystemLog, LogLevel::info>(t); }
inline int g_LogInfo2a(const char* t, long long l) { return g_Log<LogCat::SystemLog, LogLevel::info>(t, l); }
inline int g_LogInfo2c(const char* t, unsigned u) { return g_Log<LogCat::SystemLog, LogLevel::info>(t, u); }
inline int g_LogInfo2f(const char* t1, const char* t2) { return g_Log<LogCat::SystemLog, LogLevel::info>(t1, t2); }
inline int g_LogInfo3b(const char* t1, int i, const char* t2) {
  return g_Log<LogCat::SystemLog, LogLevel::info>(t1, i, t2);
}
inline int g_LogInfo8(const char* t1, const std::string& s1, const char* t2, int i1, const char* t3,
                      const std::string& s2, const char* t4, int i2) {
  return g_Log<LogCat::SystemLog, LogLevel::info>(t1, s1, t2, i1, t3, s2, t4, i2);
}
