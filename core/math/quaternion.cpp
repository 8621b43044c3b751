/*
 * Converts rotations between quaternions, matrices and Euler angles, and builds or applies
 * quaternions; the Euler extraction goes through the matrix and reads its angles from the
 * elements.
 */
#include "core/math/quaternion.h"

#include <algorithm>
#include <cmath>

#include "core/math/angles.h"
#include "core/math/fast_inv_sqrt.h"
#include "core/math/quat_mat3.h"
#include "core/math/vec3_ops.h"

using math_detail::Cross;
using math_detail::Dot;
using math_detail::Normalised;

KOVMat3 QuatToMat3(const KOVVec4& q) { return math_detail::QuatToMat3(q); }

KOVVec4 QuatFromMat3(const KOVMat3& m) { return math_detail::QuatFromMat3(m); }

KOVVec3 QuatToEulerDegrees(const KOVVec4& q) {
  const KOVMat3 r = QuatToMat3(q);
  const float* m = r.m;
  // Rounding can take m[2] just past 1 or -1, where asin gives NaN.
  const double a = -std::asin(std::clamp(static_cast<double>(m[2]), -1.0, 1.0));
  KOVVec3 e;
  e.x = static_cast<float>(a * kDegreesPerRadian);
  // m[0], m[1], m[5] and m[8] all carry the factor cos(a); near 0 they vanish and atan2 would
  // return rounding noise, so the other branch reads m[3] and m[4].
  if (std::cos(a) > 0.0009765625) {
    e.y = std::atan2(m[1], m[0]) * kDegreesPerRadian;
    e.z = std::atan2(m[5], m[8]) * kDegreesPerRadian;
  } else {
    e.y = std::atan2(m[3], m[4]) * -kDegreesPerRadian;
    e.z = 0;
  }
  return e;
}

KOVVec4 EulerDegreesToQuat(const KOVVec3& e) {
  const float h0 = e.x * kRadiansPerDegree * 0.5f, h1 = e.y * kRadiansPerDegree * 0.5f,
              h2 = e.z * kRadiansPerDegree * 0.5f;
  const float s0 = std::sin(h0), c0 = std::cos(h0);
  const float s1 = std::sin(h1), c1 = std::cos(h1);
  const float s2 = std::sin(h2), c2 = std::cos(h2);
  return {c2 * s0 * s1 - s2 * c0 * c1, -c2 * s0 * c1 - s2 * c0 * s1, s2 * s0 * c1 - c2 * c0 * s1,
          c2 * c0 * c1 + s2 * s0 * s1};
}

KOVVec4 QuatFromTwoVectors(const KOVVec3& from, const KOVVec3& to) {
  const KOVVec3 a = Normalised(from), b = Normalised(to);
  const float d = Dot(a, b);
  if (d >= 1) return {0, 0, 0, 1};
  if (d <= -0.999) {
    // A half turn; the angle is the float nearest pi/2, hence w is not 0.
    constexpr float kHalfTurn = 1.5707963705062866f;
    const KOVVec3 axis = math_detail::OrthogonalAxis(from);
    const float sine = std::sin(kHalfTurn);
    return {axis.x * sine, axis.y * sine, axis.z * sine, std::cos(kHalfTurn)};
  }
  const KOVVec3 c = Cross(a, b);
  const float v = 2 * (1 + d);
  // s is sqrt(2 + 2d), twice the cosine of the half angle, and c has the sine of the full angle as
  // its length, so c / s has the half angle's sine. At 90 degrees d = 0, s is about 1.414 and w
  // about 0.707.
  const float s = v * FastInvSqrt(v);
  return {c.x / s, c.y / s, c.z / s, s / 2};
}

// Both added terms multiply two components of q, so q and -q turn v alike.
KOVVec3 QuatRotate(const KOVVec4& q, const KOVVec3& v) {
  const KOVVec3 u{q.x, q.y, q.z};
  const KOVVec3 uv = Cross(u, v);
  const KOVVec3 uuv = Cross(u, uv);
  return {v.x + 2 * (q.w * uv.x + uuv.x), v.y + 2 * (q.w * uv.y + uuv.y), v.z + 2 * (q.w * uv.z + uuv.z)};
}
