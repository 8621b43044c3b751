#include "core/text/str_to_number.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

const char* SkipSpace(const char* p, const char* end) {
  while (p != end && IsSpace(*p)) ++p;
  return p;
}

enum class Read { kNone, kNumber, kPastRange };

// A digit's value; above 9 for anything else (isdigit in the "C" locale,
// which the process never changes, without its call).
unsigned DigitOf(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - unsigned{'0'}; }
bool IsDigit(char c) { return DigitOf(c) <= 9; }

// Plain decimals ("12.500000") with no exponent whose digits (at most 19)
// make an integer that T holds exactly (2^53 for double, 2^24 for float),
// over a power of ten T holds exactly (1e22, 1e10): that quotient is one
// correctly rounded division in T, the value from_chars gives. False for
// anything else, which from_chars reads.
template <class T>
[[gnu::always_inline]] inline bool PlainDecimal(const char* p, const char* end, T& magnitude, const char*& stop) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr bool kDouble = std::is_same_v<T, double>;
  constexpr std::uint64_t kMaxDigits = std::uint64_t{1} << (kDouble ? 53 : 24);
  constexpr std::ptrdiff_t kMaxFraction = kDouble ? 22 : 10;
  // Digits past the nineteenth may wrap the integer; such a text is refused
  // below all the same.
  std::uint64_t digits = 0;
  const auto take = [&] {
    const char* from = p;
    while (p != end) {
      const unsigned digit = DigitOf(*p);
      if (digit > 9) break;
      digits = digits * 10 + digit;
      ++p;
    }
    return p - from;
  };
  std::ptrdiff_t count = take(), fraction = 0;
  if (p != end && *p == '.') {
    ++p;
    fraction = take();
    count += fraction;
  }
  if (count == 0 || count > 19 || (p != end && (*p == 'e' || *p == 'E')) || digits > kMaxDigits ||
      fraction > kMaxFraction)
    return false;
  magnitude = static_cast<T>(digits) / static_cast<T>(kPowers[fraction]);
  stop = p;
  return true;
}

// The plain decimal at [p, end), perhaps after a sign, as ReadNumber reads
// it; false, value untouched, for any other text, which ReadNumber reads.
template <class T>
[[gnu::always_inline]] inline bool SignedPlainDecimal(const char* p, const char* end, T& value, const char*& stop) {
  const bool negative = p != end && *p == '-';
  const char* digits = p != end && (*p == '+' || *p == '-') ? p + 1 : p;
  T magnitude{};
  if (!PlainDecimal(digits, end, magnitude, stop)) return false;
  value = negative ? -magnitude : magnitude;
  return true;
}

// Reads the number at [p, end): its value (clamped past the range) and where
// it ends.
template <class T>
[[gnu::noinline]] Read ReadNumber(const char* p, const char* end, T& value, const char*& stop) {
  const bool negative = p != end && *p == '-';
  const char* digits = p != end && (*p == '+' || *p == '-') ? p + 1 : p;
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars would also take "inf" and "nan".
    if (digits == end || !(IsDigit(*digits) || *digits == '.')) return Read::kNone;
    T magnitude{};
    if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>) {
      if (PlainDecimal(digits, end, magnitude, stop)) {
        value = negative ? -magnitude : magnitude;
        return Read::kNumber;
      }
    }
    const auto [at, error] = std::from_chars(digits, end, magnitude, std::chars_format::general);
    if (error == std::errc::invalid_argument) return Read::kNone;
    stop = at;
    if (error == std::errc::result_out_of_range) {
      // Too large, or too small: a wider reading tells which; past even
      // that, an exponent below zero is what makes a number small.
      long double wide = 0;
      bool small = false;
      if (std::from_chars(digits, at, wide, std::chars_format::general).ec == std::errc()) {
        small = wide < 1;
      } else {
        const char* e = std::find_if(digits, at, [](char c) { return c == 'e' || c == 'E'; });
        small = e != at && e + 1 != at && e[1] == '-';
      }
      if (small) {
        value = negative ? -T{0} : T{0};
        return Read::kNumber;
      }
      value = negative ? std::numeric_limits<T>::lowest() : std::numeric_limits<T>::max();
      return Read::kPastRange;
    }
    value = negative ? -magnitude : magnitude;
    return Read::kNumber;
  } else if constexpr (std::is_signed_v<T>) {
    // from_chars takes the '-' itself, and no '+'.
    const char* from = negative ? p : digits;
    if (digits == end || !IsDigit(*digits)) return Read::kNone;
    const auto [at, error] = std::from_chars(from, end, value);
    stop = at;
    if (error == std::errc::result_out_of_range) {
      value = negative ? std::numeric_limits<T>::lowest() : std::numeric_limits<T>::max();
      return Read::kPastRange;
    }
    return Read::kNumber;
  } else {
    if (digits == end || !IsDigit(*digits)) return Read::kNone;
    T magnitude{};
    const auto [at, error] = std::from_chars(digits, end, magnitude);
    stop = at;
    if (error == std::errc::result_out_of_range) {
      value = std::numeric_limits<T>::max();
      return Read::kPastRange;
    }
    value = negative ? static_cast<T>(T{0} - magnitude) : magnitude;
    return Read::kNumber;
  }
}

// Most texts are a few plain digits, perhaps after a minus: up to nine of
// them are read here at once, as the general reading would read them; false,
// out untouched, for anything else.
template <class T>
bool ShortDecimal(const char* p, const char* end, T& out) {
  const bool negative = p != end && *p == '-';
  if (negative) ++p;
  if (p == end || end - p > 9) return false;
  std::uint32_t value = 0;
  for (; p != end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (digit > 9) return false;
    value = value * 10 + digit;
  }
  out = negative ? static_cast<T>(-static_cast<T>(value)) : static_cast<T>(value);
  return true;
}

// The whole-text form over [text, end).
template <class T>
bool WholeNumber(const char* text, const char* end, T& out) {
  if constexpr (std::is_integral_v<T> && std::is_signed_v<T> && sizeof(T) >= 4) {
    if (ShortDecimal(text, end, out)) return true;
  }
  const char* p = SkipSpace(text, end);
  if (p == end) return false;
  const char* stop = p;
  const Read read = ReadNumber(p, end, out, stop);
  if (read == Read::kNone) {
    out = T{0};
    return false;
  }
  return read == Read::kNumber && SkipSpace(stop, end) == end;
}

}  // namespace

template <class T>
bool g_StrToNumber(const char* text, T& out) {
  if (text == nullptr) return false;
  return WholeNumber(text, text + std::strlen(text), out);
}

template <class T>
bool ParseText(const std::string& text, T* out) {
  return WholeNumber(text.data(), text.data() + text.size(), *out);
}

template <class T>
bool g_ParseLeadingNumber(const char* text, T& out, const char** end) {
  if (text == nullptr) return false;
  return g_ParseLeadingNumberIn(text, text + std::strlen(text), out, end);
}

template <class T>
bool g_ParseLeadingNumberIn(const char* text, const char* text_end, T& out, const char** end) {
  const char* p = SkipSpace(text, text_end);
  T value{};
  const char* stop = p;
  // The files' numbers are mostly plain decimals: read here, with no call.
  bool read = false;
  if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
    read = SignedPlainDecimal(p, text_end, value, stop);
  if (!read && ReadNumber(p, text_end, value, stop) == Read::kNone) return false;
  out = value;
  if (end != nullptr) *end = stop;
  return true;
}

template <class T>
T g_LeadingNumberOrZero(const char* text) {
  T value{0};
  return g_ParseLeadingNumber(text, value) ? value : T{0};
}

// NOLINTBEGIN(bugprone-macro-parentheses): T is a type
#define KOV_NUMBER_FORMS(T)                                                         \
  template bool g_StrToNumber(const char*, T&);                                     \
  template bool g_ParseLeadingNumber(const char*, T&, const char**);                \
  template bool g_ParseLeadingNumberIn(const char*, const char*, T&, const char**); \
  template T g_LeadingNumberOrZero<T>(const char*);
KOV_NUMBER_FORMS(short)
KOV_NUMBER_FORMS(unsigned short)
KOV_NUMBER_FORMS(int)
KOV_NUMBER_FORMS(unsigned)
KOV_NUMBER_FORMS(long)
KOV_NUMBER_FORMS(unsigned long)
KOV_NUMBER_FORMS(long long)
KOV_NUMBER_FORMS(unsigned long long)
KOV_NUMBER_FORMS(float)
KOV_NUMBER_FORMS(double)
#undef KOV_NUMBER_FORMS
// NOLINTEND(bugprone-macro-parentheses)

template bool ParseText(const std::string&, int*);
template bool ParseText(const std::string&, unsigned*);
template bool ParseText(const std::string&, long long*);
template bool ParseText(const std::string&, float*);

bool g_StrToInt(const char* text, int& out) { return g_StrToNumber(text, out); }
bool g_StrToInt64(const char* text, long long& out) { return g_StrToNumber(text, out); }
bool g_StrToFloat(const char* text, float& out) { return g_StrToNumber(text, out); }
