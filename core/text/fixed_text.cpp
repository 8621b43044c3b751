#include "core/text/fixed_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

char* WriteFixedSix(char* out, char* end, float value) {
  // Past 10^12 the scaled value would not fit the word below; those, and
  // the infinities and NaN, take the general conversion.
  if (!std::isfinite(value) || std::fabs(value) >= 1e12f)
    return std::to_chars(out, end, static_cast<double>(value), std::chars_format::fixed, 6).ptr;
  // |value| = m * 2^(e - 24) with m an integer below 2^24, so value * 10^6
  // is exactly m * 15625 * 2^(e - 18): an integer shifted, rounded half to
  // even where the shift drops bits, as printf rounds an exact value. m and
  // e come from the bits: a normal value's stored fraction with its leading
  // one, a subnormal's as it is.
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const int biased = static_cast<int>((bits >> 23) & 0xffu);
  const std::uint32_t stored = bits & 0x7fffffu;
  const std::uint64_t m = biased != 0 ? (stored | 0x800000u) : stored;
  const int e = biased != 0 ? biased - 126 : -125;
  const std::uint64_t n = m * 15625;  // below 2^38
  const int shift = e - 18;
  std::uint64_t scaled = 0;
  if (shift >= 0) {
    scaled = n << shift;  // below 10^18
  } else if (-shift < 63) {
    const int k = -shift;
    const std::uint64_t kept = n >> k, dropped = n & ((std::uint64_t{1} << k) - 1), half = std::uint64_t{1} << (k - 1);
    scaled = kept + ((dropped > half || (dropped == half && (kept & 1) != 0)) ? 1 : 0);
  }
  if (std::signbit(value)) *out++ = '-';
  out = std::to_chars(out, end, scaled / 1000000).ptr;
  *out++ = '.';
  std::uint64_t decimals = scaled % 1000000;
  for (int i = 5; i >= 0; --i) {
    out[i] = static_cast<char>('0' + decimals % 10);
    decimals /= 10;
  }
  return out + 6;
}
