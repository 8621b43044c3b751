#pragma once
// The values the property modifiers hand their appliers.
#include <type_traits>

#include "engine/kov_types.h"

namespace KOV_CLIENT {

// A value of a property that starts something (an action, an effect) with
// the clip time elapsed since the key that produced it began: never below
// 0, and -1.0 when the key is the one of the previous update.
template <class V>
struct TimeRelatedValueT {
  V value{};
  float time = 0;
};

// Where a modifier starts: zero, false, empty, zero vectors and matrices,
// and an opaque black colour.
template <class T>
T PropertyDefaultValue() {
  if constexpr (std::is_same_v<T, KOVColor>) {
    return KOVColor(0, 0, 0, 1);
  } else {
    return T{};
  }
}

}  // namespace KOV_CLIENT
