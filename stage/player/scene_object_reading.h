#pragma once
// The free steps of the scene-object readers, shared by the queued reader
// (StageAnimationPlayer::ReadStaticObject) and the direct one.
#include "engine/kov_types.h"
#include "stage/player/scene_object_steps.h"

class RuXmlNode;

namespace KOV_CLIENT {

class C3DEntity;

// A character (kind 1) or effect (kind 2) advanced to a random point of its
// animation, drawn from os::Rand15 between "随机动画偏移最小值" and the
// animation's length (seconds); none for a negative minimum, an empty or
// endless (999998) animation, or a range under 0.00001.
void ApplyRandomAnimationOffset(RuXmlNode* property, C3DEntity* entity, int kind);

// Angles in radians about x, y and z; a unit quaternion (x, y, z, w).
KOVVec4 QuaternionFromEuler(float x, float y, float z);

}  // namespace KOV_CLIENT
