#pragma once
// The free accessors that the stage's named properties bind where a value
// must be adapted before it reaches an entity (the other properties bind the
// entities' own operations). Each takes the entity first, then the value;
// the timed forms also take the value's time in the clip, in milliseconds.
//
// Pending time: a timed accessor that starts something (an effect's play,
// an action) with a time of at least -0.00001 sets the entity's pending time
// to that time (CMediaEndEntity::SetPendingTime). The entity's next update
// then advances by the pending time in place of the frame's elapsed time
// and clears it, so an effect or action whose key began t ms earlier in the
// clip starts t ms in. A smaller time sets nothing; a time of 0 makes that
// update advance by 0.
#include <string>
#include <vector>

#include "engine/kov_types.h"

namespace ZARO {
class INewShader;
}

namespace KOV_CLIENT {

class C3DEntity;
class CEffectEntity;
class CModelEntity;
class CPrePassLightEntity;
class CSkeletonModelEntity;

// Times below this are no time at all.
inline constexpr float kPendingTimeTolerance = -0.00001f;

// "Play": true plays, false stops.
void ApplyEffectPlay(CEffectEntity* effect, bool play);
void ApplyEffectPlayTimed(CEffectEntity* effect, bool play, float time);
// "CastShadow"; the time is not used.
void ApplyEffectCastShadow(CEffectEntity* effect, bool on);
void ApplyEffectCastShadowTimed(CEffectEntity* effect, bool on, float time);

// "Transition_Time_To_Next", "Transition_Time_From_Current": channel 0, seconds.
void ApplyTransitionTimeToNext(CSkeletonModelEntity* model, float seconds);
void ApplyTransitionTimeFromCurrent(CSkeletonModelEntity* model, float seconds);

// "ZRotation": the rotation (0, 0, degrees in radians).
void ApplyZRotationDegrees(C3DEntity* entity, float degrees);

// The names of an action list: the pieces between the ";"s, empty ones
// kept ("a;" names "a" and ""); an empty text names nothing.
std::vector<std::string> SplitActionList(const std::string& text);
// "ActionList": the first name plays on channel 0 unless it is the stored
// action already (letter case aside), the second is queued after it, looping;
// further names are ignored.
void ApplyActionList(CSkeletonModelEntity* model, const std::string& text);
void ApplyActionListTimed(CSkeletonModelEntity* model, const std::string& text, float time);
// "ActionLoop": the current action again, and as the next one, with that loop.
void ApplyActionLoop(CSkeletonModelEntity* model, bool loop);
// "Action": the action on channel 0 with the stored loop. The timed form
// does nothing while the engine's channel already plays that action.
void ApplyAction(CSkeletonModelEntity* model, const std::string& name);
void ApplyActionTimed(CSkeletonModelEntity* model, const std::string& name, float time);

// "Shader_var" and "ENABLE_MODEL_SHADOW".
void ApplyShaderVector(CModelEntity* model, ZARO::INewShader* shader, const std::string& variable,
                       const KOVVec4& value);
void ApplyModelShadow(CModelEntity* model, bool on);

// The light-glare properties ("Light_Glare_..."): their values are taken
// and dropped, and the glare colour reads back as (0, 0, 0, 1).
void ApplyLightGlareValue(CPrePassLightEntity* light, float value);
void ApplyLightGlareFlag(CPrePassLightEntity* light, bool value);
void ApplyLightGlareText(CPrePassLightEntity* light, const std::string& value);
void ApplyLightGlareColor(CPrePassLightEntity* light, const KOVColor& value);
KOVColor GetLightGlareColor(const CPrePassLightEntity* light);

}  // namespace KOV_CLIENT
