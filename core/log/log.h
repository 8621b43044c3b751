#pragma once
// Log lines for the registry's logger. Whether a (category, level) is on is
// tested first, inline, against the module's copy of the logger's thresholds
// (kept current by the logger); only then are the values formatted, one after
// the other, into a line of at most 1022 characters and a newline, which is
// handed to the logger's Write. A longer line is cut; nothing is allocated.
#include <atomic>
#include <charconv>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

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

// Categories whose thresholds the module keeps; the others ask the logger.
constexpr int kMirroredCategories = 256;

template <class Indexes>
struct ThresholdTable;
template <std::size_t... I>
struct ThresholdTable<std::index_sequence<I...>> {
  // INT_MAX lets every line through to the first one, which asks for the
  // logger and has it fill the table.
  std::atomic<int> level[sizeof...(I)] = {((void)I, INT_MAX)...};
};
extern ThresholdTable<std::make_index_sequence<kMirroredCategories>> g_thresholds;

// False only when the category's threshold is known to turn the level off.
inline bool MayBeEnabled(int category, int level) {
  return static_cast<unsigned>(category) >= static_cast<unsigned>(kMirroredCategories) ||
         level <= g_thresholds.level[category].load(std::memory_order_relaxed);
}

// The registry's logger, kept once it has taken the threshold table; null
// while there is no registry.
ILogger* Logger();
bool Enabled(ILogger* logger, int category, int level);
void Write(ILogger* logger, int category, int level, int word1, int word2, const char* line);

// n characters of text into dst as g_SafeSprintf(dst, room, "%.*s", n, text)
// leaves them: the result is n, or -1 when room is 0 or the text was cut to
// room - 1 characters.
inline int CopyPiece(char* dst, int room, const char* text, std::size_t n) {
  if (room <= 0) return -1;
  if (n < static_cast<std::size_t>(room)) {
    std::memcpy(dst, text, n);
    dst[n] = '\0';
    return static_cast<int>(n);
  }
  std::memcpy(dst, text, static_cast<std::size_t>(room - 1));
  dst[room - 1] = '\0';
  return -1;
}
// The text of "%p": "(nil)" for null, else "0x" and the lowercase hex digits.
int PointerPiece(char* dst, int room, const void* pointer);
// The text of "%g" (a float is widened, as printf widens it).
int FloatPiece(char* dst, int room, double value);

// Texts are templates so that a character array picks the bounded form
// rather than decaying to a pointer.
template <class P>
requires(std::is_same_v<P, const char*> || std::is_same_v<P, char*>) int Piece(char* dst, int room, P text) {
  if (text == nullptr) return CopyPiece(dst, room, "(null)", 6);
  return CopyPiece(dst, room, text, std::strlen(text));
}
// A character array need not hold its terminator in its last byte.
template <std::size_t N>
int Piece(char* dst, int room, const char (&text)[N]) {
  return CopyPiece(dst, room, text, strnlen(text, N));
}
inline int Piece(char* dst, int room, const std::string& text) { return FormatStringPiece(text, dst, room); }
inline int Piece(char* dst, int room, const void* pointer) { return PointerPiece(dst, room, pointer); }
inline int Piece(char* dst, int room, double value) { return FloatPiece(dst, room, value); }
template <class T>
requires(std::is_integral_v<T> || std::is_enum_v<T>) int Piece(char* dst, int room, T value) {
  static_assert(!std::is_same_v<T, bool> && !std::is_same_v<T, char>, "log a bool or char as a number or text");
  if constexpr (std::is_enum_v<T>) {
    return Piece(dst, room, static_cast<std::underlying_type_t<T>>(value));
  } else {
    // What %d, %u, %lld and %llu print, without a format to read.
    char digits[24];
    using Wide = std::conditional_t<std::is_signed_v<T>, std::conditional_t<sizeof(T) <= 4, int, long long>,
                                    std::conditional_t<sizeof(T) <= 4, unsigned, unsigned long long>>;
    const char* end = std::to_chars(digits, digits + sizeof digits, static_cast<Wide>(value)).ptr;
    return CopyPiece(dst, room, digits, static_cast<std::size_t>(end - digits));
  }
}

// The line of an enabled (category, level): its buffer is taken only here.
template <class... V>
[[gnu::noinline]] int WriteLine(const char* separator, int category, int level, int word1, int word2,
                                const V&... values) {
  ILogger* logger = Logger();
  if (!Enabled(logger, category, level)) return 0;
  char line[1024];
  int pos = 0;
  const std::size_t separator_length = std::strlen(separator);
  const auto advance = [&pos](int written) { pos = written < 0 ? 1022 : pos + written; };
  ((advance(Piece(line + pos, 1023 - pos, values)),
    advance(CopyPiece(line + pos, 1023 - pos, separator, separator_length))),
   ...);
  const int formatted = pos;
  pos -= static_cast<int>(separator_length);
  if (pos < 0) pos = 0;
  line[pos] = '\n';
  line[pos + 1] = '\0';
  Write(logger, category, level, word1, word2, line);
  return formatted;
}

}  // namespace log_detail

// The line builder: values in order, the separator after each; the one after
// the last value is dropped. Returns the characters formatted, or 0 (and no
// Write) when the category and level are not enabled.
template <class... V>
inline int log_pieces(const char* separator, int category, int level, int word1, int word2, const V&... values) {
  if (!log_detail::MayBeEnabled(category, level)) return 0;
  return log_detail::WriteLine(separator, category, level, word1, word2, values...);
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
// The text alone at info level, for the deferred dialog destruction and the
// download priorities.
inline int LogString700(const char* t) { return g_LogInfo1(t); }
// The text and the value in decimal at error level.
inline int log_text_value(const char* t, int value) { return g_Log<LogCat::SystemLog, LogLevel::error>(t, value); }
inline int g_LogInfo8(const char* t1, const std::string& s1, const char* t2, int i1, const char* t3,
                      const std::string& s2, const char* t4, int i2) {
  return g_Log<LogCat::SystemLog, LogLevel::info>(t1, s1, t2, i1, t3, s2, t4, i2);
}
