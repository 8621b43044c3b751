#pragma once
// The reciprocal square root that the transforms and their callers use for
// lengths (x * FastInvSqrt(x)) and normalisation.
#include <array>
#include <bit>
#include <cstdint>

// The estimate's mantissas. Index: the lowest exponent bit of x, then its 8
// leading mantissa bits. Each entry holds the 8 leading mantissa bits of the
// reciprocal square root at the centre of its input interval, in bits 15..22.
extern const std::array<std::uint32_t, 512> kFastInvSqrtTable;

// About 1/sqrt(x) for positive normal x, within a relative 1e-7: a table
// estimate refined by two Newton steps in double precision. FastInvSqrt(0)
// is finite (about 2.9e19), so x * FastInvSqrt(x) is 0 there. Negative,
// subnormal and infinite x give meaningless results. Inline: every
// decomposition and normalisation of a placement calls it.
inline float FastInvSqrt(float x) {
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
