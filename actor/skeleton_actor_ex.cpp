#include "actor/skeleton_actor_ex.h"

#include "scene/skeleton_model_entity.h"

namespace KOV_CLIENT {

CSkeletonActorEx::CSkeletonActorEx(ActorManager* owner, const char* name) : Actor(owner, name) {}

CSkeletonActorEx::~CSkeletonActorEx() = default;

bool CSkeletonActorEx::setEntity(CSkeletonModelEntity* entity) {
  if (m_entity != nullptr || entity == nullptr || FindEntity(entity->GetName()) != nullptr) return false;
  if (!AttachEntity(entity)) return false;
  m_entity = entity;
  return true;
}

}  // namespace KOV_CLIENT
