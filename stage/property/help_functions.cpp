/*
 * Turns the values of placement properties into transforms for entities and actors, and passes
 * shader variables on to a model. A value that holds a whole placement is composed into a new
 * matrix. One that holds a part of it first has the current matrix decomposed, so that the parts
 * it doesn't give go back in unchanged. The result is set as one matrix in either case.
 */
#include "stage/property/help_functions.h"

#include <algorithm>
#include <cmath>

#include "core/math/angles.h"
#include "core/math/fast_inv_sqrt.h"
#include "core/math/quaternion.h"
#include "scene/actor.h"
#include "scene/entity3d.h"
#include "scene/model_entity.h"

namespace KOV_CLIENT {
namespace {

KOVMat4 LocationFromMat3(const KOVMat3& value) {
  // Row 1 starts with the z angle: v[4] goes to x, v[5] to y and v[3] to z, so a row of (1.5708,
  // 0, 0) is a turn of about 90 degrees around z.
  const float* v = value.m;
  const KOVVec3 position{v[0], v[1], v[2]};
  const KOVVec4 rotation =
      EulerDegreesToQuat({v[4] * kDegreesPerRadian, v[5] * kDegreesPerRadian, v[3] * kDegreesPerRadian});
  const KOVVec3 scale{v[6], v[7], v[8]};
  return KOVMat4::Compose(scale, rotation, position);
}

// The rotation that turns the unit direction n into (0, -1, 0), with its
// first Euler angle dropped and conjugated; false when n has no turning
// axis (straight up or down).
bool PathRotation(const KOVVec3& n, KOVVec4& rotation) {
  // This is the squared length of n's horizontal part. The negated test also turns away NaN, which
  // a plain "<= 0" would let through.
  const float axis_squared = n.z * n.z + n.x * n.x;
  if (!(axis_squared > 0)) return false;
  const float k = FastInvSqrt(axis_squared);
  // n is unit only as far as FastInvSqrt goes: keep acos in its domain.
  const float h = std::acos(std::clamp(-n.y, -1.0f, 1.0f)) / 2;
  const float s = std::sin(h);
  // For n = (1, 0, 0), k is 1 and h is 45 degrees, so turn is about (0, 0, -0.707, 0.707): -90
  // degrees around z, which takes n to (0, -1, 0).
  const KOVVec4 turn{n.z * k * s, 0, -n.x * k * s, std::cos(h)};
  KOVVec3 euler = QuatToEulerDegrees(turn);
  euler.x = 0;
  const KOVVec4 q = EulerDegreesToQuat(euler);
  rotation = {-q.x, -q.y, -q.z, q.w};
  return true;
}

}  // namespace

void SetEntityLocationFromMat3(C3DEntity* entity, const KOVMat3& value) {
  entity->SetLocation(LocationFromMat3(value));
}

void SetActorLocationFromMat3(Actor* actor, const KOVMat3& value) {
  const KOVMat4 location = LocationFromMat3(value);
  actor->UpdateTransform(&location);
}

void SetLocationPosition(C3DEntity* entity, const KOVVec3& position) {
  const KOVMat4 location = *entity->GetLocation();
  KOVVec3 scale, translation;
  KOVVec4 rotation;
  location.Decompose(scale, rotation, translation);
  entity->SetLocation(KOVMat4::Compose(scale, rotation, position));
}

void SetActorPathPosition(Actor* actor, const KOVVec3_2& value) {
  const KOVMat4 location = *actor->GetWorldMatrix();
  KOVVec3 scale, translation;
  KOVVec4 rotation;
  location.Decompose(scale, rotation, translation);
  const KOVVec3& d = value.second;
  const float q2 = d.x * d.x + d.y * d.y + d.z * d.z;
  const float inv = FastInvSqrt(q2);
  // q2 * inv is about the direction's length. For a zero direction it is not above 0, even if it
  // comes out as NaN, so the decomposed rotation stays. PathRotation writes rotation only when it
  // succeeds, which is why its result can be ignored.
  if (q2 * inv > 0.0f) PathRotation({d.x * inv, d.y * inv, d.z * inv}, rotation);
  const KOVMat4 placed = KOVMat4::Compose(scale, rotation, value.first);
  actor->UpdateTransform(&placed);
}

void SetModelShaderInt(CModelEntity* model, ZARO::INewShader* shader, const std::string& variable, int value) {
  model->SetShaderInt(shader, variable, value);
}

void SetModelShaderFloat(CModelEntity* model, ZARO::INewShader* shader, const std::string& variable, float value) {
  model->SetShaderFloat(shader, variable, value);
}

void SetModelShaderString(CModelEntity* model, ZARO::INewShader* shader, const std::string& variable,
                          const std::string& value) {
  model->SetShaderString(shader, variable, value);
}

void SetModelShaderMat4(CModelEntity* model, ZARO::INewShader* shader, const std::string& variable,
                        const KOVMat4& value) {
  model->SetShaderMatrix(shader, variable, value);
}

void SetModelShaderVec4(CModelEntity* model, ZARO::INewShader* shader, const std::string& variable,
                        const KOVVec4& value) {
  model->SetShaderVector(shader, variable, value.x, value.y, value.z, value.w);
}

}  // namespace KOV_CLIENT
