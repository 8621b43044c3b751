#pragma once
// Sums and extents of window coordinates, worked in 64 bits and clamped to
// the host's rectangle range (32-bit fields), so that extreme layout values
// neither overflow nor wrap round to the other end.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace tui_rect {

inline std::int32_t Clamped(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}
inline std::int32_t Sum(std::int32_t a, std::int32_t b) { return Clamped(std::int64_t{a} + b); }
// The size from low to high, both included.
inline std::int32_t Extent(std::int32_t low, std::int32_t high) { return Clamped(std::int64_t{high} - low + 1); }

}  // namespace tui_rect
