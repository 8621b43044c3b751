#include "stage/object/follow_light_object.h"

#include <strings.h>

#include "core/math/mat4.h"
#include "core/math/quaternion.h"
#include "scene/entity_kinds.h"
#include "scene/prepass_light_entity.h"
#include "stage/property/target_position.h"

namespace KOV_CLIENT {
namespace {

// Below this squared distance the light stands on its target: the turn
// towards it has no direction (a zero vector gives no unit quaternion).
constexpr float kOnTargetDistanceSquared = 1e-12f;

}  // namespace

FollowLightDynamicEffectObject::~FollowLightDynamicEffectObject() = default;

void FollowLightDynamicEffectObject::Update(float elapsedMs) {
  DynamicEffectObject::Update(elapsedMs);
  UpdateFollow();
}

void FollowLightDynamicEffectObject::SetFollowType(const char* type) {
  const char* given = type != nullptr ? type : "";
  if (strcasecmp(given, m_followType.c_str()) == 0) return;
  m_targetPosition.reset();
  m_followType.clear();
  m_targetPosition = MakeTargetPosition(given, GetActorManager());
  if (m_targetPosition != nullptr) m_followType = given;
}

void FollowLightDynamicEffectObject::SetTargetInfo(const char* key, const char* value) {
  if (m_targetPosition != nullptr) m_targetPosition->SetParam(key, value != nullptr ? value : "");
}

void FollowLightDynamicEffectObject::SetTargetActor(Actor* actor) {
  if (auto* single = dynamic_cast<CSingleTargetPostion*>(m_targetPosition.get())) single->SetTarget(actor);
}

CPrePassLightEntity* FollowLightDynamicEffectObject::GetLightEntity() {
  BeginEntities();
  while (CMediaEndEntity* entity = NextEntity()) {
    if (entity->IsKindOf(entity_kind::kPrePassLight)) return dynamic_cast<CPrePassLightEntity*>(entity);
  }
  return nullptr;
}

void FollowLightDynamicEffectObject::UpdateFollow() {
  if (m_targetPosition == nullptr) return;
  CPrePassLightEntity* light = GetLightEntity();
  if (light == nullptr) return;
  const KOVMat4 world = *light->GetWorldMatrix();
  KOVVec3 scale{}, at{};
  KOVVec4 rotation{};
  world.Decompose(scale, rotation, at);
  const KOVVec3 target = m_targetPosition->GetPosition();
  const KOVVec3 away{at.x - target.x, at.y - target.y, at.z - target.z};
  if (away.x * away.x + away.y * away.y + away.z * away.z < kOnTargetDistanceSquared) return;
  // The light's -y turned onto the way from the target to the light: its +y
  // then points from the light at the target.
  const KOVVec4 aim = QuatFromTwoVectors(KOVVec3{0, -1, 0}, away);
  const KOVMat4 wanted = KOVMat4::Compose(scale, aim, at);
  KOVMat4 world_inverse = world;
  world_inverse.Inverse();
  const KOVMat4 turn = Mat4Multiply(wanted, world_inverse);
  const KOVMat4 moved = Mat4Multiply(turn, *GetWorldMatrix());
  UpdateTransform(&moved);
}

}  // namespace KOV_CLIENT
