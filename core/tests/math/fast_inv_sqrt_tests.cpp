#include "core/math/fast_inv_sqrt.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

double RelativeError(float x) {
  const double exact = 1 / std::sqrt(static_cast<double>(x));
  return std::fabs(FastInvSqrt(x) - exact) / exact;
}

TEST(FastInvSqrt, WorkedValues) {
  EXPECT_EQ(FastInvSqrt(4), 0.5f);
  EXPECT_EQ(FastInvSqrt(1), 1.0f);
  EXPECT_LE(RelativeError(4), 1e-7);
  // Zero gives a large finite value, so that a length v * FastInvSqrt(v) is 0.
  const float at_zero = FastInvSqrt(0);
  EXPECT_TRUE(std::isfinite(at_zero));
  EXPECT_NEAR(at_zero, 2.9345e19, 1e16);
  EXPECT_EQ(0.0f * at_zero, 0.0f);
}

TEST(FastInvSqrt, WithinRelative1e7OverEveryExponentAndTableEntry) {
  // Every exponent of the normal range, both parities, each of the 512 table
  // intervals at its start, middle and end.
  double worst = 0;
  for (std::uint32_t exponent = 1; exponent < 255; ++exponent) {
    for (std::uint32_t mantissa = 0; mantissa < 1u << 23; mantissa += 1u << 14) {
      for (std::uint32_t offset : {0u, 1u << 13, (1u << 14) - 1}) {
        const float x = std::bit_cast<float>(exponent << 23 | (mantissa + offset));
        worst = std::max(worst, RelativeError(x));
      }
    }
  }
  EXPECT_LE(worst, 1e-7);
}

TEST(FastInvSqrt, TableHoldsTheRoundedReciprocalRootAtEachIntervalCentre) {
  const struct { int index, bits; } given[] = {{0, 106}, {255, 0}, {256, 255}, {511, 106}};
  for (const auto& g : given)
    EXPECT_EQ(kFastInvSqrtTable[g.index], static_cast<std::uint32_t>(g.bits) << 15) << g.index;
  for (int i = 0; i < 512; ++i) {
    const double centre = (1 + ((i % 256) + 0.5) / 256) * (i < 256 ? 2 : 1);
    const long bits = std::min(255L, std::lround((2 / std::sqrt(centre) - 1) * 256));
    EXPECT_EQ(kFastInvSqrtTable[i], static_cast<std::uint32_t>(bits) << 15) << i;
  }
}

}  // namespace
