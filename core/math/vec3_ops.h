#pragma once
// Vector steps shared by the transforms (private to core/math).
#include <cmath>

#include "core/math/fast_inv_sqrt.h"
#include "engine/kov_types.h"

namespace math_detail {

inline float Dot(const KOVVec3& a, const KOVVec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline KOVVec3 Cross(const KOVVec3& a, const KOVVec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline KOVVec3 Scaled(const KOVVec3& v, float k) { return {v.x * k, v.y * k, v.z * k}; }

inline KOVVec3 Normalised(const KOVVec3& v) { return Scaled(v, FastInvSqrt(Dot(v, v))); }

// A unit axis orthogonal to f, which must not be zero. The branch is chosen
// on f as given, its length included; only a vector too short for that
// (every component below 0.01) is normalised first, so that the last branch
// never divides by a vanishing component.
inline KOVVec3 OrthogonalAxis(KOVVec3 f) {
  if (std::fabs(f.x) < 0.01 && std::fabs(f.y) < 0.01 && std::fabs(f.z) < 0.01) f = Normalised(f);
  float t;
  KOVVec3 axis;
  if (std::fabs(f.x) >= 0.01) {
    t = (f.z + f.y) / f.x;
    axis = {t, -1, -1};
  } else if (std::fabs(f.y) >= 0.01) {
    t = (f.x + f.z) / f.y;
    axis = {-1, t, -1};
  } else {
    t = (f.y + f.x) / f.z;
    axis = {-1, -1, t};
  }
  return Scaled(axis, FastInvSqrt(t * t + 2.0f));
}

}  // namespace math_detail
