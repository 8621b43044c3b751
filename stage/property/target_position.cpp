/*
 * Turns a follow light's textual parameters into a point in space. Parameters land in a
 * case-sensitive map of the base class, while the single-target class also acts on two of them at
 * once, resolving an actor to its name and manager. Every position request then starts again from
 * that name and walks from actor to skeleton entity to bone. A step that finds nothing yields the
 * origin.
 */
#include "stage/property/target_position.h"

#include <strings.h>

#include "engine/skeleton.h"
#include "scene/actor.h"
#include "scene/actor_manager.h"
#include "scene/entity3d.h"

namespace KOV_CLIENT {
namespace {

constexpr const char* kFollowedBone = "Bip01";

// Null when the engine object is missing or has no skeleton model; entity itself must not be null.
ZARO::ISkeletonModel* SkeletonModelOf(C3DEntity* entity) {
  return dynamic_cast<ZARO::ISkeletonModel*>(entity->GetEngineObject());
}

}  // namespace

void BaseTargetPosition::SetParam(const char* name, const std::string& value) {
  m_params[name != nullptr ? name : ""] = value;
}

const std::string* BaseTargetPosition::FindParam(const std::string& name) const {
  const auto entry = m_params.find(name);
  return entry != m_params.end() ? &entry->second : nullptr;
}

// The target is resolved here, so the actor must already be in the manager; an unknown name clears
// the target. For the bone switch "TRUE" turns it on, and "1" turns it off.
void CSingleTargetPostion::SetParam(const char* name, const std::string& value) {
  BaseTargetPosition::SetParam(name, value);
  if (name == nullptr) return;
  if (strcasecmp(name, "target") == 0) {
    SetTarget(m_manager != nullptr ? m_manager->FindActorByName(value.c_str()) : nullptr);
  } else if (strcasecmp(name, "follow_bone") == 0) {
    m_followBone = strcasecmp(value.c_str(), "true") == 0;
  }
}

void CSingleTargetPostion::SetTarget(Actor* actor) {
  m_hasTarget = actor != nullptr;
  m_targetName = actor != nullptr ? actor->GetName() : std::string();
  // An actor of another manager (a scene's avatar under a stage's light) is
  // looked for where it lives.
  m_targetManager = actor != nullptr ? actor->GetActorManager() : nullptr;
}

C3DEntity* CSingleTargetPostion::FindTargetEntity() const {
  if (!m_hasTarget || m_targetManager == nullptr) return nullptr;
  Actor* actor = m_targetManager->FindActorByName(m_targetName.c_str());
  if (actor == nullptr) return nullptr;
  const unsigned count = actor->GetEntityCount();
  // The first entity with a skeleton model wins, so entity order decides for an actor with
  // several.
  for (unsigned i = 0; i < count; ++i) {
    auto* entity = dynamic_cast<C3DEntity*>(actor->GetEntityAt(i));
    if (entity != nullptr && SkeletonModelOf(entity) != nullptr) return entity;
  }
  return nullptr;
}

KOVVec3 CSingleTargetPostion::GetPosition() {
  C3DEntity* entity = FindTargetEntity();
  if (entity == nullptr) return KOVVec3{0, 0, 0};
  KOVVec3 position{0, 0, 0};
  entity->GetPosition(position);
  if (!m_followBone) return position;
  ZARO::ISkeleton* skeleton = SkeletonModelOf(entity)->GetSkeleton();
  if (skeleton == nullptr) return KOVVec3{0, 0, 0};
  ZARO::IBone* bone = skeleton->FindBone(kFollowedBone);
  if (bone == nullptr) return KOVVec3{0, 0, 0};
  const KOVMat4* matrix = SkeletonModelOf(entity)->GetBoneMatrix(bone->GetIndex());
  return matrix != nullptr ? matrix->GetTranslation() : KOVVec3{0, 0, 0};
}

std::unique_ptr<ITargetPosition> MakeTargetPosition(const std::string& followType, ActorManager* manager) {
  if (strcasecmp(followType.c_str(), "SingeTarget") != 0) return nullptr;
  return std::make_unique<CSingleTargetPostion>(manager);
}

}  // namespace KOV_CLIENT
