// The transforms of the engine's KOVMat4 that the module computes itself.
#include "core/math/mat4.h"

#include <cmath>
#include <cstring>

#include "core/math/fast_inv_sqrt.h"
#include "core/math/float4.h"
#include "core/math/quat_mat3.h"
#include "core/math/vec3_ops.h"
#include "core/same_bits.h"
#include "engine/kov_types.h"

using math_detail::Cross;

namespace {

// The cofactor of each element (r, c), stored transposed at adj[4c + r].
void Adjugate(const float* m, float* adj) {
  adj[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  adj[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
           m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  adj[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  adj[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
            m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  adj[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
           m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  adj[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  adj[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  adj[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  adj[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] + m[13] * m[2] * m[7] -
           m[13] * m[3] * m[6];
  adj[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  adj[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  adj[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  adj[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] - m[9] * m[2] * m[7] +
           m[9] * m[3] * m[6];
  adj[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] + m[8] * m[2] * m[7] -
           m[8] * m[3] * m[6];
  adj[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] - m[8] * m[1] * m[7] +
            m[8] * m[3] * m[5];
  adj[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] -
            m[8] * m[2] * m[5];
}

// Columns of length 0 carry no direction. Each one is given the direction
// that makes the three a right-handed orthonormal frame with the others, so
// the rotation stays finite (0/0 would make all of it NaN) and scaling the
// column by its 0 gives back the column.
void CompleteFrame(KOVVec3 (&column)[3], const float (&scale)[3]) {
  int zero = 0, kept = 0;
  for (int c = 0; c < 3; ++c) {
    if (scale[c] == 0)
      ++zero;
    else
      kept = c;
  }
  if (zero == 3) {
    column[0] = {1, 0, 0};
    column[1] = {0, 1, 0};
    column[2] = {0, 0, 1};
  } else if (zero == 2) {
    KOVVec3& next = column[(kept + 1) % 3];
    next = math_detail::OrthogonalAxis(column[kept]);
    column[(kept + 2) % 3] = Cross(column[kept], next);
  } else if (zero == 1) {
    for (int c = 0; c < 3; ++c) {
      if (scale[c] == 0) column[c] = Cross(column[(c + 1) % 3], column[(c + 2) % 3]);
    }
  }
}

// In place; false, m untouched, without an inverse.
bool InvertAny(float* m) {
  float adj[16];
  Adjugate(m, adj);
  const float det = m[0] * adj[0] + m[1] * adj[4] + m[2] * adj[8] + m[3] * adj[12];
  // A non-finite determinant (an element that is NaN or too large) has no
  // inverse to report either.
  if (!std::isfinite(det) || std::fabs(det) < 1e-14) return false;
  const double inverse = 1.0 / det;
  for (int i = 0; i < 16; ++i) m[i] = static_cast<float>(adj[i] * inverse);
  return true;
}

void DecomposeAny(const float* m, KOVVec3& scale, KOVVec4& rotation, KOVVec3& translation) {
  float s[3];
  for (int c = 0; c < 3; ++c) {
    const float v = m[c] * m[c] + m[4 + c] * m[4 + c] + m[8 + c] * m[8 + c];
    s[c] = v * FastInvSqrt(v);
  }
  KOVMat3 r;
  if (s[0] != 0 && s[1] != 0 && s[2] != 0) {
    // The usual case: a row divided by the three scales at once gives the
    // quotients one division each would.
    const Float4 by{s[0], s[1], s[2], 1};
    for (int row = 0; row < 3; ++row) {
      Float4 v;
      std::memcpy(&v, m + 4 * row, sizeof v);
      v /= by;
      r.m[3 * row] = v[0];
      r.m[3 * row + 1] = v[1];
      r.m[3 * row + 2] = v[2];
    }
  } else {
    KOVVec3 column[3];
    for (int c = 0; c < 3; ++c) {
      if (s[c] != 0) column[c] = {m[c] / s[c], m[4 + c] / s[c], m[8 + c] / s[c]};
    }
    CompleteFrame(column, s);
    for (int c = 0; c < 3; ++c) {
      r.m[c] = column[c].x;
      r.m[3 + c] = column[c].y;
      r.m[6 + c] = column[c].z;
    }
  }
  scale = {s[0], s[1], s[2]};
  rotation = math_detail::QuatFromMat3(r);
  translation = {m[3], m[7], m[11]};
}

// A stage load places hundreds of new objects, each matrix still the
// identity, and takes every one apart or inverts it on the way: the
// identity's answers are worked out once by the same steps and copied.
bool IsIdentity(const KOVMat4& matrix) { return KOV_CLIENT::SameBits(matrix, identity_mat4()); }

struct IdentityParts {
  KOVVec3 scale, translation;
  KOVVec4 rotation;
  KOVMat4 inverse;
};

const IdentityParts& OfIdentity() {
  static const IdentityParts parts = [] {
    IdentityParts p;
    p.inverse = identity_mat4();
    DecomposeAny(p.inverse.m, p.scale, p.rotation, p.translation);
    static_cast<void>(InvertAny(p.inverse.m));  // the identity always has one
    return p;
  }();
  return parts;
}

}  // namespace

bool KOVMat4::Inverse() {
  if (IsIdentity(*this)) {
    *this = OfIdentity().inverse;
    return true;
  }
  return InvertAny(m);
}

void KOVMat4::Decompose(KOVVec3& scale, KOVVec4& rotation, KOVVec3& translation) const {
  if (IsIdentity(*this)) {
    const IdentityParts& parts = OfIdentity();
    scale = parts.scale;
    rotation = parts.rotation;
    translation = parts.translation;
    return;
  }
  DecomposeAny(m, scale, rotation, translation);
}

KOVMat4 KOVMat4::Compose(const KOVVec3& scale, const KOVVec4& rotation, const KOVVec3& translation) {
  const KOVMat3 r = math_detail::QuatToMat3(rotation);
  const float s[3] = {scale.x, scale.y, scale.z};
  KOVMat4 out;
  for (int row = 0; row < 3; ++row) {
    for (int c = 0; c < 3; ++c) out.m[4 * row + c] = r.m[3 * row + c] * s[c];
  }
  out.m[3] = translation.x;
  out.m[7] = translation.y;
  out.m[11] = translation.z;
  out.m[15] = 1;
  return out;
}

KOVMat4 KOVMat4::FromRotationTranslation(const KOVVec4& rotation, const KOVVec3& translation) {
  return Compose({1, 1, 1}, rotation, translation);
}

// Decompose's translation is column 3 as it stands.
KOVVec3 KOVMat4::GetTranslation() const { return {m[3], m[7], m[11]}; }

KOVVec4 KOVMat4::GetRotation() const {
  KOVVec3 scale, translation;
  KOVVec4 rotation;
  Decompose(scale, rotation, translation);
  return rotation;
}

void KOVMat4::GetRotationTranslation(KOVVec4& rotation, KOVVec3& translation) const {
  KOVVec3 scale;
  Decompose(scale, rotation, translation);
}

const KOVMat4& identity_mat4() {
  static const KOVMat4 identity = [] {
    KOVMat4 m;
    m.m[0] = m.m[5] = m.m[10] = m.m[15] = 1;
    return m;
  }();
  return identity;
}

KOVMat4 Mat4FromTransposed3(const KOVMat3& r) {
  KOVMat4 out = identity_mat4();
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) out.m[4 * row + column] = r.m[3 * column + row];
  return out;
}

KOVMat4 Mat4Multiply(const KOVMat4& a, const KOVMat4& b) {
  Float4 row[4];
  std::memcpy(row, b.m, sizeof row);
  KOVMat4 product;
  for (int r = 0; r < 4; ++r) {
    // Each lane adds its four products to 0 in order, as one element at a
    // time would.
    const float* x = a.m + 4 * r;
    const Float4 sum = Float4{} + x[0] * row[0] + x[1] * row[1] + x[2] * row[2] + x[3] * row[3];
    std::memcpy(product.m + 4 * r, &sum, sizeof sum);
  }
  return product;
}
