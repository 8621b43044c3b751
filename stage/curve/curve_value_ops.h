#pragma once
// The arithmetic of each curve value type: Line and Bezier values, exact
// equality and the handle shift of a changed node. Private to stage/curve.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/kov_types.h"
#include "stage/curve/kov_vec3_2.h"

namespace KOV_CLIENT::curve_detail {

// Values made of floats alone, computed float by float in memory order.
template <class T>
inline constexpr bool kIsFloats =
    std::is_same_v<T, KOVVec3> || std::is_same_v<T, KOVVec3_2> || std::is_same_v<T, KOVVec4> ||
    std::is_same_v<T, KOVMat4> || std::is_same_v<T, KOVMat3> || std::is_same_v<T, KOVColor>;

template <class T>
using Floats = std::array<float, sizeof(T) / sizeof(float)>;

template <class T>
Floats<T> ToFloats(const T& value) {
  return std::bit_cast<Floats<T>>(value);
}
template <class T>
T FromFloats(const Floats<T>& floats) {
  return std::bit_cast<T>(floats);
}

// Truncation toward zero that saturates at int's range; NaN gives 0.
inline int TruncateToInt(float x) {
  if (!(x == x)) return 0;
  if (x >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (x <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(x);
}

inline int SaturateToInt(std::int64_t x) {
  if (x > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (x < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(x);
}

inline float LineFloat(float a, float b, float t) { return a + (b - a) * t; }

inline float BezierFloat(float p0, float p1, float p2, float p3, float t) {
  const float c = 3 * (p1 - p0);
  const float b = 3 * (p2 - p1) - c;
  const float a = p3 - p0 - c - b;
  return ((a * t + b) * t + c) * t + p0;
}

// The value at t between a and b.
template <class T>
T LineValue(const T& a, const T& b, float t) {
  if constexpr (std::is_same_v<T, float>) {
    return LineFloat(a, b, t);
  } else if constexpr (kIsFloats<T>) {
    Floats<T> x = ToFloats(a);
    const Floats<T> y = ToFloats(b);
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = LineFloat(x[i], y[i], t);
    return FromFloats<T>(x);
  } else if constexpr (std::is_same_v<T, int>) {
    return TruncateToInt(LineFloat(static_cast<float>(a), static_cast<float>(b), t));
  } else if constexpr (std::is_same_v<T, bool>) {
    return LineFloat(a ? 1.0f : 0.0f, b ? 1.0f : 0.0f, t) != 0;
  } else if constexpr (std::is_enum_v<T>) {
    return b;
  } else {
    static_assert(std::is_same_v<T, std::string>);
    return b + a;
  }
}

// The cubic Bezier through p0..p3 at t.
template <class T>
T BezierValue(const T& p0, const T& p1, const T& p2, const T& p3, float t) {
  if constexpr (std::is_same_v<T, float>) {
    return BezierFloat(p0, p1, p2, p3, t);
  } else if constexpr (kIsFloats<T>) {
    Floats<T> x0 = ToFloats(p0);
    const Floats<T> x1 = ToFloats(p1), x2 = ToFloats(p2), x3 = ToFloats(p3);
    for (std::size_t i = 0; i < x0.size(); ++i) x0[i] = BezierFloat(x0[i], x1[i], x2[i], x3[i], t);
    return FromFloats<T>(x0);
  } else if constexpr (std::is_same_v<T, int>) {
    // The coefficients are exact in 64 bits whatever the values.
    const std::int64_t c = 3 * (std::int64_t{p1} - p0);
    const std::int64_t b = 3 * (std::int64_t{p2} - p1) - c;
    const std::int64_t a = std::int64_t{p3} - p0 - c - b;
    const float value =
        ((static_cast<float>(a) * t + static_cast<float>(b)) * t + static_cast<float>(c)) * t + static_cast<float>(p0);
    return TruncateToInt(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    const int c = 3 * (int{p1} - int{p0}) != 0;
    const int b = 3 * (int{p2} - int{p1}) - c != 0;
    const int a = int{p3} - int{p0} - c - b != 0;
    const float value =
        ((static_cast<float>(a) * t + static_cast<float>(b)) * t + static_cast<float>(c)) * t + static_cast<float>(p0);
    return value != 0;
  } else if constexpr (std::is_enum_v<T>) {
    return p0;
  } else {
    static_assert(std::is_same_v<T, std::string>);
    std::string joined;
    joined.reserve(p0.size() + p3.size() + p2.size() + p1.size());
    joined.append(p0).append(p3).append(p2).append(p1);
    return joined;
  }
}

// LineValue and BezierValue written into out, which a text reuses: a warm
// text curve evaluated into the same string allocates nothing.
template <class T>
void AssignLineValue(T& out, const T& a, const T& b, float t) {
  if constexpr (std::is_same_v<T, std::string>) {
    out.assign(b).append(a);
  } else {
    out = LineValue(a, b, t);
  }
}
template <class T>
void AssignBezierValue(T& out, const T& p0, const T& p1, const T& p2, const T& p3, float t) {
  if constexpr (std::is_same_v<T, std::string>) {
    out.assign(p0).append(p3).append(p2).append(p1);
  } else {
    out = BezierValue(p0, p1, p2, p3, t);
  }
}

template <class T>
bool ValuesEqual(const T& a, const T& b) {
  if constexpr (kIsFloats<T>) {
    return ToFloats(a) == ToFloats(b);
  } else {
    return a == b;
  }
}

// A handle of a node whose value went from before to after.
template <class T>
void ShiftHandle(T& handle, const T& before, const T& after) {
  if constexpr (std::is_same_v<T, float>) {
    handle = handle + (after - before);
  } else if constexpr (kIsFloats<T>) {
    Floats<T> h = ToFloats(handle);
    const Floats<T> b = ToFloats(before), a = ToFloats(after);
    for (std::size_t i = 0; i < h.size(); ++i) h[i] = h[i] + (a[i] - b[i]);
    handle = FromFloats<T>(h);
  } else if constexpr (std::is_same_v<T, int>) {
    handle = SaturateToInt(std::int64_t{handle} + (std::int64_t{after} - before));
  } else if constexpr (std::is_same_v<T, bool>) {
    if (after != before) handle = true;
  }
}

}  // namespace KOV_CLIENT::curve_detail
