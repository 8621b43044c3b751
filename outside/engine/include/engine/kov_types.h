#pragma once
// The 3D engine's value types. Their layout is the contract between the
// engine and its callers: plain floats, component i the i-th float in memory.
// The module computes the transforms of KOVMat4 itself (core/math/); the
// engine side relies on the layouts only.

#include <cstdint>

struct KOVVec3 {
  float x = 0, y = 0, z = 0;
};

// As a quaternion: x, y, z, then w, the scalar part.
struct KOVVec4 {
  float x = 0, y = 0, z = 0, w = 0;
};

// Row-major: element (row r, column c) at m[3r + c].
struct KOVMat3 {
  float m[9] = {};
};

// Row-major: element (r, c) at m[4r + c]. A transform keeps its translation
// in column 3 (m[3], m[7], m[11]) and its last row is 0, 0, 0, 1.
struct KOVMat4 {
  float m[16] = {};

  // Inverts in place and answers true. A matrix whose determinant is below
  // 1e-14 in magnitude, or not finite, is left unchanged and false answered.
  bool Inverse();

  // Splits a transform without shear: scale = the lengths of columns 0..2,
  // rotation = the quaternion of the upper 3x3 with its columns divided by
  // those lengths, translation = column 3. A column of length 0 gives scale 0
  // and takes a direction completing the others, so the rotation stays a
  // finite unit quaternion and Compose rebuilds the matrix.
  void Decompose(KOVVec3& scale, KOVVec4& rotation, KOVVec3& translation) const;

  // The transform that scales, then rotates, then translates: Decompose's
  // parts give back the matrix, and positive scales come back from it.
  static KOVMat4 Compose(const KOVVec3& scale, const KOVVec4& rotation, const KOVVec3& translation);
  // Compose with scale 1.
  static KOVMat4 FromRotationTranslation(const KOVVec4& rotation, const KOVVec3& translation);

  // The parts of Decompose.
  KOVVec3 GetTranslation() const;
  KOVVec4 GetRotation() const;
  void GetRotationTranslation(KOVVec4& rotation, KOVVec3& translation) const;
};

struct KOVColor {
  KOVColor() = default;
  KOVColor(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}

  void Set(float red, float green, float blue, float alpha) {
    r = red;
    g = green;
    b = blue;
    a = alpha;
  }
  // Every channel, alpha included, times factor.
  KOVColor operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }

  float r = 0, g = 0, b = 0, a = 0;
};

namespace ZARO {

// How a wimble light draws its beam.
enum EKOVBEAMTYPE : std::int32_t {
  E_KOV_BEAM_VOL = 0,
  E_KOV_BEAM_BOARD = 1,
  E_KOV_BEAM_POST = 2,
  E_KOV_BEAM_EX = 3,
};

// What a pre-pass light lights; LIGHTAFFECTPARAM_END ends the list.
enum LightAffectParam : std::int32_t {
  AFFECT_ALL = 0,
  AFFECT_SCENE_ONLY = 1,
  AFFECT_ACTOR_ONLY = 2,
  LIGHTAFFECTPARAM_END = 3,
};

}  // namespace ZARO

static_assert(sizeof(KOVVec3) == 12 && sizeof(KOVVec4) == 16 && sizeof(KOVMat3) == 36 && sizeof(KOVMat4) == 64 &&
              sizeof(KOVColor) == 16);
