#pragma once
// The free steps of the scene-object readers, shared by the queued reader
// (StageAnimationPlayer::ReadStaticObject) and the direct one.
#include "engine/kov_types.h"

class RuXmlNode;

namespace KOV_CLIENT {

class Actor;
class ActorAnimationClip;
class C3DEntity;
class PropertyModifierFactory;

// The property key of entityName within target as a constant modifier of
// clip: the value text (when given) reaches the entity at once. False when no
// modifier can be made or the clip refuses it (the modifier goes, the value
// applied stays).
bool AddPropertyValue(PropertyModifierFactory* factory, Actor* target, ActorAnimationClip* clip, const char* entityName,
                      const char* key, const char* valueText);

// A character (kind 1) or effect (kind 2) advanced to a random point of its
// animation, drawn from os::Rand15 between "随机动画偏移最小值" and the
// animation's length (seconds); none for a negative minimum, an empty or
// endless (999998) animation, or a range under 0.00001.
void ApplyRandomAnimationOffset(RuXmlNode* property, C3DEntity* entity, int kind);

// Angles in radians about x, y and z; a unit quaternion (x, y, z, w).
KOVVec4 QuaternionFromEuler(float x, float y, float z);

}  // namespace KOV_CLIENT
