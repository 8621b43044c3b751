#pragma once
// A pair of the engine's three-float vectors: as a path value the first is
// the point and the second the direction. Six floats in memory order, the
// first vector's, then the second's.
#include "engine/kov_types.h"

namespace KOV_CLIENT {

struct KOVVec3_2 {
  KOVVec3 first;
  KOVVec3 second;
};

// Copies all six floats of from into to.

// True only when every one of the six floats compares equal (no tolerance).
inline bool Vec3Equal(const KOVVec3_2& a, const KOVVec3_2& b) {
  return a.first.x == b.first.x && a.first.y == b.first.y && a.first.z == b.first.z && a.second.x == b.second.x &&
         a.second.y == b.second.y && a.second.z == b.second.z;
}

// Float by float over all six.
inline KOVVec3_2 operator+(const KOVVec3_2& a, const KOVVec3_2& b) {
  return {{a.first.x + b.first.x, a.first.y + b.first.y, a.first.z + b.first.z},
          {a.second.x + b.second.x, a.second.y + b.second.y, a.second.z + b.second.z}};
}
inline KOVVec3_2 operator-(const KOVVec3_2& a, const KOVVec3_2& b) {
  return {{a.first.x - b.first.x, a.first.y - b.first.y, a.first.z - b.first.z},
          {a.second.x - b.second.x, a.second.y - b.second.y, a.second.z - b.second.z}};
}
inline KOVVec3_2 operator*(const KOVVec3_2& a, float k) {
  return {{a.first.x * k, a.first.y * k, a.first.z * k}, {a.second.x * k, a.second.y * k, a.second.z * k}};
}
inline bool operator==(const KOVVec3_2& a, const KOVVec3_2& b) { return Vec3Equal(a, b); }

static_assert(sizeof(KOVVec3_2) == 24);

}  // namespace KOV_CLIENT
