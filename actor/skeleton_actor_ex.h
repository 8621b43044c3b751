#pragma once
// CSkeletonActorEx: the actor of everything in a scene that has a skeleton
// (avatars, pets, chairs). It reaches the engine only through its one
// skeleton-model entity. So far what the action-period code reads of it;
// the skeleton actor's own operations join with their issue.
#include "scene/actor.h"

namespace KOV_CLIENT {

class CSkeletonModelEntity;

class CSkeletonActorEx : public Actor {
 public:
  CSkeletonActorEx(ActorManager* owner, const char* name);
  ~CSkeletonActorEx() override;

  // Null until a subclass (or its caller) gives the actor its entity.
  CSkeletonModelEntity* getEntity() const { return m_entity; }
  // Attaches the entity, which the actor then releases with its others.
  // False (the entity stays the caller's) once the actor has one, or when
  // another entity of its name is attached.
  bool setEntity(CSkeletonModelEntity* entity);

 protected:
  CSkeletonModelEntity* m_entity = nullptr;
};

}  // namespace KOV_CLIENT
