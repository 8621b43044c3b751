#pragma once
// Values of the engine's KOVMat4 that every subsystem shares. The matrix's
// transforms are its members (engine/kov_types.h), computed in mat4.cpp.
#include "engine/kov_types.h"

// The 4x4 identity, built once on first use; callers copy it.
const KOVMat4& identity_mat4();

// a x b, row by column: the transform that applies b first, then a.
KOVMat4 Mat4Multiply(const KOVMat4& a, const KOVMat4& b);

// The transpose of r in the upper 3x3, the rest the identity's: the turn
// the scene's stored transforms make of a rotation matrix.
KOVMat4 Mat4FromTransposed3(const KOVMat3& r);
