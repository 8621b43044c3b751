#pragma once
// Conversions between rotation quaternions, Euler angles and rotation
// matrices. Quaternions are KOVVec4 (x, y, z, w) taken as unit quaternions:
// nothing here normalises them. Arithmetic is single precision (only the
// Euler angles' arcsine is double), and stored angles and transforms rely on
// these exact results.
#include "engine/kov_types.h"

// The rotation matrix of q.
KOVMat3 QuatToMat3(const KOVVec4& q);

// The quaternion of a rotation matrix: from the trace when it is positive,
// else from the largest diagonal element (ties keep the lower index).
KOVVec4 QuatFromMat3(const KOVMat3& m);

// Euler angles in degrees (e0, e1, e2), in the order EulerDegreesToQuat takes
// them and its inverse for e0 in (-90, 90). A turn by t about Y alone gives
// (-t, 0, 0), about Z alone (0, -t, 0), about X alone (0, 0, -t). Within
// about 0.06 degrees of e0 = +-90 the other two turns are one: all of it goes
// to e1 and e2 is 0.
KOVVec3 QuatToEulerDegrees(const KOVVec4& q);

// The quaternion of Euler angles in degrees (0.017453292 radians a degree).
KOVVec4 EulerDegreesToQuat(const KOVVec3& e);

// The shortest rotation that turns the direction of from into that of to
// (neither needs to be unit length). Equal directions give exactly
// (0, 0, 0, 1). Opposite directions (cosine at most -0.999) give a half turn
// about an axis orthogonal to from, whose w is about -4.4e-8 rather than 0.
KOVVec4 QuatFromTwoVectors(const KOVVec3& from, const KOVVec3& to);

// v turned by q: v + 2w (u x v) + 2 u x (u x v), with u = (q.x, q.y, q.z).
KOVVec3 QuatRotate(const KOVVec4& q, const KOVVec3& v);
