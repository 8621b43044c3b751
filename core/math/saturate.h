#pragma once
// A float's whole part as a 32-bit int where a cast would be undefined: out
// of range saturates, NaN is 0. The per-frame counters of effects and face
// actions step by frame times that nothing bounds.
#include <cmath>
#include <cstdint>
#include <limits>

inline std::int32_t TruncateToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}
