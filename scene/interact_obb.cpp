#include "scene/interact_obb.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/math/fast_inv_sqrt.h"
#include "core/math/float4.h"
#include "core/math/mat4.h"
#include "engine/renderer.h"

namespace KOV_CLIENT {
namespace {

constexpr float kMargin = 0.01f;
constexpr float kFarthest = 100000.0f;

float Dot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// a x b over plain arrays; out may be either of them.
void Multiply(const float* a, const float* b, float* out) {
  KOVMat4 left, right;
  std::memcpy(left.m, a, sizeof left.m);
  std::memcpy(right.m, b, sizeof right.m);
  const KOVMat4 product = Mat4Multiply(left, right);
  std::memcpy(out, product.m, sizeof product.m);
}

}  // namespace

CInteract_OBB::CInteract_OBB() {
  const KOVMat4& identity = identity_mat4();
  for (int i = 0; i < 16; ++i) m_world[i] = m_local[i] = identity.m[i];
}

void CInteract_OBB::SetWorldMatrix(const float* w) {
  Multiply(w, m_local, m_world);
  Rebuild();
}

void CInteract_OBB::SetLocalMatrix(const float* l) { std::memcpy(m_local, l, sizeof m_local); }

void CInteract_OBB::SetExtents(float x, float y, float z) {
  m_sizes[0] = x;
  m_sizes[1] = y;
  m_sizes[2] = z;
  const float r2 = 0.25f * (x * x + y * y + z * z);
  m_radius = r2 * FastInvSqrt(r2);
}

void CInteract_OBB::GetExtents(float* x, float* y, float* z) const {
  *x = m_sizes[0];
  *y = m_sizes[1];
  *z = m_sizes[2];
}

void CInteract_OBB::Rebuild() {
  const float* m = m_world;
  m_centre[0] = m[3];
  m_centre[1] = m[7];
  m_centre[2] = m[11];
  const float x[3] = {m[0], m[4], m[8]}, y[3] = {m[1], m[5], m[9]}, z[3] = {m[2], m[6], m[10]};
  for (int i = 0; i < 3; ++i) {
    m_axes[0][i] = y[i];
    m_axes[1][i] = x[i];
    m_axes[2][i] = z[i];
  }
  m_axisScale = 0;
  for (int a = 0; a < 3; ++a) {
    m_axisLengths2[a] = Dot(m_axes[a], m_axes[a]);
    m_axisScale = std::max(m_axisScale, std::sqrt(m_axisLengths2[a]));
  }
  const float sx = m_sizes[0], sy = m_sizes[1], sz = m_sizes[2];
  float k0[3];
  for (int i = 0; i < 3; ++i) k0[i] = m_centre[i] - (sx * x[i] + sy * y[i] + sz * z[i]) / 2;
  // Corner bits: 4 adds X, 2 adds Y, 1 adds Z (0 when a bit is clear, as
  // the corners were always summed).
  const Float4 base{k0[0], k0[1], k0[2], 0}, none{};
  const Float4 ex = sx * Float4{x[0], x[1], x[2], 0}, ey = sy * Float4{y[0], y[1], y[2], 0},
               ez = sz * Float4{z[0], z[1], z[2], 0};
  const auto corner = [&](int c, const Float4& withX, const Float4& withY, const Float4& withZ) {
    const Float4 sum = base + withX + withY + withZ;
    std::memcpy(m_corners[c], &sum, sizeof m_corners[c]);
  };
  corner(0, none, none, none);
  corner(1, none, none, ez);
  corner(2, none, ey, none);
  corner(3, none, ey, ez);
  corner(4, ex, none, none);
  corner(5, ex, none, ez);
  corner(6, ex, ey, none);
  corner(7, ex, ey, ez);
  const float* k7 = m_corners[7];
  auto plane = [this](int index, const float* n, float sign, float d) {
    for (int i = 0; i < 3; ++i) m_planes[index][i] = sign * n[i];
    m_planes[index][3] = d;
  };
  plane(0, z, 1, -Dot(z, k7));
  plane(1, z, -1, Dot(z, k0));
  plane(2, x, -1, Dot(x, k0));
  plane(3, x, 1, -Dot(x, k7));
  plane(4, y, 1, -Dot(y, k7));
  plane(5, y, -1, Dot(y, k0));
}

// The axes carry the matrix's scale: a projection on an axis of length L
// is L times the distance along it, so both sides of each test are measured
// in it (for unit axes this is the plain test).
bool CInteract_OBB::ContainsPoint(const float* p) const {
  const float v[3] = {p[0] - m_centre[0], p[1] - m_centre[1], p[2] - m_centre[2]};
  auto within = [&](int axis, float size) {
    const float length2 = m_axisLengths2[axis];
    const float limit = length2 == 1 ? 0.5f * size + kMargin : 0.5f * size * length2 + kMargin * std::sqrt(length2);
    return std::fabs(Dot(v, m_axes[axis])) < limit;
  };
  return within(2, m_sizes[2]) && within(1, m_sizes[0]) && within(0, m_sizes[1]);
}

int CInteract_OBB::IntersectRay(const float* ray, float* outPoint, float* outDistance) const {
  const float* o = ray;
  const float* u = ray + 3;
  float nearest = kFarthest;
  bool hit = false;
  const float v[3] = {m_centre[0] - o[0], m_centre[1] - o[1], m_centre[2] - o[2]};
  const float along = Dot(v, u);
  const float radius = m_radius * m_axisScale;  // the sphere of the box as scaled
  // The sphere first: most rays of a pick miss most boxes.
  if (radius * radius <= Dot(v, v) - along * along) return 2;
  const bool inside = ContainsPoint(o);
  for (const float* plane : m_planes) {
    const float den = Dot(u, plane);
    if (!((inside && den > 0) || (!inside && den < 0))) continue;
    const float t = -(Dot(o, plane) + plane[3]) / den;
    const float p[3] = {o[0] + t * u[0], o[1] + t * u[1], o[2] + t * u[2]};
    if (t > 0 && ContainsPoint(p)) {
      hit = true;
      if (t < nearest) nearest = t;
    }
  }
  if (!hit) return 2;
  for (int i = 0; i < 3; ++i) outPoint[i] = o[i] + nearest * u[i];
  *outDistance = nearest;
  return inside ? 0 : 1;
}

void CInteract_OBB::Build(ZARO::IRenderer* renderer, const float* offset, const KOVMat4& m) {
  if (renderer == nullptr) return;
  SetLocalMatrix(identity_mat4().m);
  KOVMat4 view = *renderer->GetViewMatrix();
  view.Inverse();  // left as it was when it cannot be inverted
  view.m[3] = view.m[7] = view.m[11] = 0;
  view.m[12] = view.m[13] = view.m[14] = 0;
  view.m[15] = 1;
  KOVMat4 t = identity_mat4();
  t.m[3] = m.m[3] + offset[0];
  t.m[7] = m.m[7] + offset[1];
  t.m[11] = m.m[11] + offset[2];
  float world[16];
  Multiply(t.m, view.m, world);
  SetWorldMatrix(world);
}

}  // namespace KOV_CLIENT
