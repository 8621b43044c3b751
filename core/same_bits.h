#pragma once
// Whether two values of a plain type hold the same bytes: the keys of the
// kept transforms, where the same bits give the same result (and -0.0 or a
// NaN, which would give other results, stay apart).
#include <cstring>
#include <type_traits>

namespace KOV_CLIENT {

template <class T>
bool SameBits(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  return std::memcmp(&a, &b, sizeof(T)) == 0;  // NOLINT(bugprone-suspicious-memory-comparison): the bits are the key
}

}  // namespace KOV_CLIENT
