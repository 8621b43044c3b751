#include "core/math/fast_inv_sqrt.h"

#include <bit>

namespace {

// std::sqrt is not constexpr; Newton's iteration from v converges for v >= 1.
constexpr double ConstSqrt(double v) {
  double r = v;
  for (int i = 0; i < 32; ++i) r = 0.5 * (r + v / r);
  return r;
}

// Entries 256..511 serve an odd exponent field, inputs [1 + m/256, 1 + (m+1)/256)
// times an even power of two; entries 0..255 an even field, twice that
// interval. The estimate 2/sqrt(centre) lies in [1, 2), so it is a mantissa.
constexpr std::array<std::uint32_t, 512> BuildTable() {
  std::array<std::uint32_t, 512> table{};
  for (int i = 0; i < 512; ++i) {
    const double centre = (1.0 + ((i & 255) + 0.5) / 256.0) * (i >= 256 ? 1.0 : 2.0);
    const int bits = static_cast<int>((2.0 / ConstSqrt(centre) - 1.0) * 256.0 + 0.5);
    table[i] = static_cast<std::uint32_t>(bits > 255 ? 255 : bits) << 15;
  }
  return table;
}

}  // namespace

constexpr std::array<std::uint32_t, 512> kFastInvSqrtTable = BuildTable();

float FastInvSqrt(float x) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
  const std::uint32_t exponent = bits >> 23 & 0xFF;
  // Halving the exponent: odd unbiased exponents borrow one into the mantissa,
  // which is why the table has a half for each exponent parity.
  const std::uint32_t estimate = (380 - exponent) >> 1 << 23 | kFastInvSqrtTable[bits >> 15 & 0x1FF];
  const double h = x * 0.5f;
  double y = std::bit_cast<float>(estimate);
  y = (1.5 - y * y * h) * y;
  y = (1.5 - y * y * h) * y;
  return static_cast<float>(y);
}
