#pragma once
// The reciprocal square root that the transforms and their callers use for
// lengths (x * FastInvSqrt(x)) and normalisation.
#include <array>
#include <cstdint>

// About 1/sqrt(x) for positive normal x, within a relative 1e-7: a table
// estimate refined by two Newton steps in double precision. FastInvSqrt(0)
// is finite (about 2.9e19), so x * FastInvSqrt(x) is 0 there. Negative,
// subnormal and infinite x give meaningless results.
float FastInvSqrt(float x);

// The estimate's mantissas. Index: the lowest exponent bit of x, then its 8
// leading mantissa bits. Each entry holds the 8 leading mantissa bits of the
// reciprocal square root at the centre of its input interval, in bits 15..22.
extern const std::array<std::uint32_t, 512> kFastInvSqrtTable;
