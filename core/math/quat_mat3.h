#pragma once
// The rotation matrix and quaternion conversions inline, for the transforms
// of core/math whose every call ends in one (private to core/math, whose
// sources build without contracted products).
#include "core/math/fast_inv_sqrt.h"
#include "engine/kov_types.h"

namespace math_detail {

inline KOVMat3 QuatToMat3(const KOVVec4& q) {
  const float x2 = q.x + q.x, y2 = q.y + q.y, z2 = q.z + q.z;
  return {{1 - (q.y * y2 + q.z * z2), q.x * y2 - q.w * z2, q.x * z2 + q.w * y2, q.x * y2 + q.w * z2,
           1 - (q.x * x2 + q.z * z2), q.y * z2 - q.w * x2, q.x * z2 - q.w * y2, q.y * z2 + q.w * x2,
           1 - (q.x * x2 + q.y * y2)}};
}

inline KOVVec4 QuatFromMat3(const KOVMat3& matrix) {
  const float* m = matrix.m;
  const float trace = m[0] + m[4] + m[8];
  if (trace > 0) {
    const float u = trace + 1;
    const float s = FastInvSqrt(u) * 0.5f;
    return {(m[7] - m[5]) * s, (m[2] - m[6]) * s, (m[3] - m[1]) * s, s * u};
  }
  int i = m[4] > m[0] ? 1 : 0;
  if (m[8] > m[4 * i]) i = 2;
  constexpr int kNext[3] = {1, 2, 0};
  const int j = kNext[i], k = kNext[j];
  const float u = m[4 * i] - (m[4 * k] + m[4 * j]) + 1;
  const float s = FastInvSqrt(u) * 0.5f;
  float q[3];
  q[i] = s * u;
  q[j] = (m[3 * i + j] + m[3 * j + i]) * s;
  q[k] = (m[3 * i + k] + m[3 * k + i]) * s;
  return {q[0], q[1], q[2], (m[3 * k + j] - m[3 * j + k]) * s};
}

}  // namespace math_detail
