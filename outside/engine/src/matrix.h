#pragma once
// The engine's own arithmetic on the value types (it links nothing of the
// module). Matrices are row-major with the translation in column 3, and map
// a point p to M (p, 1).
#include <cmath>

#include "engine/kov_types.h"

namespace headless_engine {

inline KOVMat4 Identity() {
  KOVMat4 m;
  m.m[0] = m.m[5] = m.m[10] = m.m[15] = 1;
  return m;
}

inline KOVMat4 Multiply(const KOVMat4& a, const KOVMat4& b) {
  KOVMat4 out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.m[4 * r + k] * b.m[4 * k + c];
      out.m[4 * r + c] = sum;
    }
  return out;
}

inline KOVVec3 TransformPoint(const KOVMat4& m, const KOVVec3& p) {
  return {m.m[0] * p.x + m.m[1] * p.y + m.m[2] * p.z + m.m[3], m.m[4] * p.x + m.m[5] * p.y + m.m[6] * p.z + m.m[7],
          m.m[8] * p.x + m.m[9] * p.y + m.m[10] * p.z + m.m[11]};
}

// The rotation of the unit quaternion q (x, y, z, w), then the translation t.
inline KOVMat4 FromRotationTranslation(const KOVVec4& q, const KOVVec3& t) {
  const float x2 = q.x + q.x, y2 = q.y + q.y, z2 = q.z + q.z;
  KOVMat4 m = Identity();
  m.m[0] = 1 - (q.y * y2 + q.z * z2);
  m.m[1] = q.x * y2 - q.w * z2;
  m.m[2] = q.x * z2 + q.w * y2;
  m.m[4] = q.x * y2 + q.w * z2;
  m.m[5] = 1 - (q.x * x2 + q.z * z2);
  m.m[6] = q.y * z2 - q.w * x2;
  m.m[8] = q.x * z2 - q.w * y2;
  m.m[9] = q.y * z2 + q.w * x2;
  m.m[10] = 1 - (q.x * x2 + q.y * y2);
  m.m[3] = t.x;
  m.m[7] = t.y;
  m.m[11] = t.z;
  return m;
}

inline KOVVec3 Add(const KOVVec3& a, const KOVVec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline KOVVec3 Sub(const KOVVec3& a, const KOVVec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline KOVVec3 Scale(const KOVVec3& v, float k) { return {v.x * k, v.y * k, v.z * k}; }
inline float Dot(const KOVVec3& a, const KOVVec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline KOVVec3 Cross(const KOVVec3& a, const KOVVec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// v over its length; v itself when it has none.
inline KOVVec3 Normalise(const KOVVec3& v) {
  const float length = std::sqrt(Dot(v, v));
  return length > 0 ? Scale(v, 1.0f / length) : v;
}

// v turned about the unit axis by angle radians (Rodrigues).
inline KOVVec3 RotateAbout(const KOVVec3& v, const KOVVec3& axis, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return Add(Add(Scale(v, c), Scale(Cross(axis, v), s)), Scale(axis, Dot(axis, v) * (1 - c)));
}

// The camera's axes, left-handed: forward towards the target, right = up x
// forward, up completing them. A degenerate look-at keeps the +z view.
struct CameraAxes {
  KOVVec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
};
inline CameraAxes AxesOf(const KOVVec3& eye, const KOVVec3& target, const KOVVec3& up) {
  CameraAxes axes;
  const KOVVec3 forward = Sub(target, eye);
  if (Dot(forward, forward) == 0) return axes;
  axes.forward = Normalise(forward);
  KOVVec3 right = Cross(up, axes.forward);
  if (Dot(right, right) == 0) right = Cross(KOVVec3{0, 1, 0}, axes.forward);
  if (Dot(right, right) == 0) right = Cross(KOVVec3{0, 0, -1}, axes.forward);
  axes.right = Normalise(right);
  axes.up = Cross(axes.forward, axes.right);
  return axes;
}

inline KOVMat4 ViewMatrix(const KOVVec3& eye, const KOVVec3& target, const KOVVec3& up) {
  const CameraAxes a = AxesOf(eye, target, up);
  KOVMat4 m = Identity();
  const KOVVec3 rows[3] = {a.right, a.up, a.forward};
  for (int r = 0; r < 3; ++r) {
    m.m[4 * r + 0] = rows[r].x;
    m.m[4 * r + 1] = rows[r].y;
    m.m[4 * r + 2] = rows[r].z;
    m.m[4 * r + 3] = -Dot(rows[r], eye);
  }
  return m;
}

inline constexpr float kRadiansPerDegree = 0.017453292f;

inline KOVMat4 PerspectiveMatrix(float fov_degrees, float ratio, float z_near, float z_far) {
  KOVMat4 m;
  const float y = 1.0f / std::tan(fov_degrees * kRadiansPerDegree * 0.5f);
  m.m[0] = ratio != 0 ? y / ratio : 0;
  m.m[5] = y;
  const float depth = z_far - z_near;
  m.m[10] = depth != 0 ? z_far / depth : 0;
  m.m[11] = depth != 0 ? -z_near * z_far / depth : 0;
  m.m[14] = 1;
  return m;
}

// The box [left, right] x [bottom, top] x [z_near, z_far] onto x and y in
// [-1, 1] and depth in [0, 1].
inline KOVMat4 OrthoMatrix(float left, float right, float bottom, float top, float z_near, float z_far) {
  KOVMat4 m;
  m.m[0] = 2.0f / (right - left);
  m.m[5] = 2.0f / (top - bottom);
  m.m[10] = 1.0f / (z_far - z_near);
  m.m[3] = (left + right) / (left - right);
  m.m[7] = (top + bottom) / (bottom - top);
  m.m[11] = z_near / (z_near - z_far);
  m.m[15] = 1.0f;
  return m;
}

}  // namespace headless_engine
