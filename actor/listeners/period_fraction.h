#pragma once
// How far an action time has run through a period, for the listeners that
// move something along one: 0 at begin, 1 at end, beyond 1 after it. A
// period of one millisecond (begin = end) has no length to divide by: it is
// 0 up to its begin and 1 after it. The differences are taken in 64 bits,
// so that no pair of times overflows.
#include <cstdint>

namespace KOV_CLIENT {

inline float PeriodFraction(std::int32_t t, std::int32_t begin, std::int32_t end) {
  if (end == begin) return t <= begin ? 0.0f : 1.0f;
  return static_cast<float>(std::int64_t{t} - begin) / static_cast<float>(std::int64_t{end} - begin);
}

}  // namespace KOV_CLIENT
