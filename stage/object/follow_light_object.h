#pragma once
// FollowLightDynamicEffectObject: a follow light, a dynamic effect object
// holding a pre-pass light that it turns after every update so that the
// light's local +y axis points at a target. The target comes from a target
// position (target_position.h) that the follow type makes and the target
// parameters set up; both arrive as the stage properties "Follow_Type" and
// "Target_Info" (follow_light_properties.h).
#include <memory>
#include <string>

#include "scene/camera_target.h"
#include "stage/object/dynamic_effect_object.h"

namespace KOV_CLIENT {

class CPrePassLightEntity;

class FollowLightDynamicEffectObject : public DynamicEffectObject {
 public:
  using DynamicEffectObject::DynamicEffectObject;
  ~FollowLightDynamicEffectObject() override;

  // The actor's update, then UpdateFollow.
  void Update(float elapsedMs) override;

  // The same type again, letter case aside, keeps the target position and
  // its parameters; any other drops them and makes the type's own
  // ("SingeTarget" alone has one: any other word leaves none, and the light
  // stops following). Null reads as "".
  virtual void SetFollowType(const char* type);
  // One parameter of the target position; nothing without one.
  virtual void SetTargetInfo(const char* key, const char* value);
  // The single target's actor; nothing for any other target position.
  virtual void SetTargetActor(Actor* actor);

  // The first pre-pass light among the entities; null without one.
  CPrePassLightEntity* GetLightEntity();
  // Turns the actor about the light so that the light aims at the target,
  // its place and scale kept. Nothing without a target position or a light,
  // nor while the light stands on the target, where no direction is given.
  void UpdateFollow();

  const std::string& GetFollowType() const { return m_followType; }
  ITargetPosition* GetTargetPosition() const { return m_targetPosition.get(); }

 private:
  std::unique_ptr<ITargetPosition> m_targetPosition;
  std::string m_followType;
};

}  // namespace KOV_CLIENT
