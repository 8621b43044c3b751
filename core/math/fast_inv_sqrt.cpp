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
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): never negative; the table holds these exact values
    const int bits = static_cast<int>((2.0 / ConstSqrt(centre) - 1.0) * 256.0 + 0.5);
    table[i] = static_cast<std::uint32_t>(bits > 255 ? 255 : bits) << 15;
  }
  return table;
}

}  // namespace

constexpr std::array<std::uint32_t, 512> kFastInvSqrtTable = BuildTable();
