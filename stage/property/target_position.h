#pragma once
// The points follow lights turn towards: the origin, or one actor's
// skeleton model (its position, or its "Bip01" bone's).
#include <map>
#include <memory>
#include <string>

#include "scene/camera_target.h"

namespace KOV_CLIENT {

class Actor;
class ActorManager;
class C3DEntity;

class BaseTargetPosition : public ITargetPosition {
 public:
  void Refresh(void*) override {}
  void SetParam(const char* name, const std::string& value) override;
  // The origin.
  KOVVec3 GetPosition() override { return KOVVec3{0, 0, 0}; }

  // Null for a name never set.
  const std::string* FindParam(const std::string& name) const;

 private:
  std::map<std::string, std::string> m_params;
};

// Parameters, names in any letter case: "target", the actor's name in the
// manager; "follow_bone", "true" (any letter case) to follow the bone.
//
// The target is held by its actor's name and looked up on every
// GetPosition in the manager that held it (the light's own, or the one of
// an actor given to SetTarget), so that an actor released since answers
// the origin instead of being read; that manager must outlive the light or
// its next target. Following the bone of a skeleton without one answers the
// origin, as a target without a skeleton does.
class CSingleTargetPostion : public BaseTargetPosition {
 public:
  // manager (not owned) may be null: no target is then ever found.
  explicit CSingleTargetPostion(ActorManager* manager) : m_manager(manager) {}

  void SetParam(const char* name, const std::string& value) override;
  KOVVec3 GetPosition() override;
  // Null clears the target.
  virtual void SetTarget(Actor* actor);

  bool IsFollowingBone() const { return m_followBone; }
  // The target's skeleton-model entity now; null without one.
  C3DEntity* FindTargetEntity() const;

 private:
  std::string m_targetName;
  bool m_hasTarget = false;
  ActorManager* m_manager;
  ActorManager* m_targetManager = nullptr;  // the target's own, not owned
  bool m_followBone = false;
};

// The target position of a follow type: "SingeTarget" (any letter case)
// makes a single-target one over manager; any other type none.
std::unique_ptr<ITargetPosition> MakeTargetPosition(const std::string& followType, ActorManager* manager);

}  // namespace KOV_CLIENT
