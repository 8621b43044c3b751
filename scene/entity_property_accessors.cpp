/*
 * Turns named property values into entity calls. Most functions forward one value, while the
 * action functions work on channel 0: they play or queue a name, then commit the queued operations
 * so that they take effect as one step. Timed forms do the work of their plain form, and those for
 * effect play and actions pass the key's time through one shared helper that decides whether it
 * counts. The light-glare functions keep nothing.
 */
#include "scene/entity_property_accessors.h"

#include <strings.h>

#include "core/math/angles.h"
#include "scene/effect_entity.h"
#include "scene/entity3d.h"
#include "scene/model_entity.h"
#include "scene/skeleton_model_entity.h"

namespace KOV_CLIENT {
namespace {

// A null name equals nothing, not even an empty one, so a caller goes on to play the action;
// strcasecmp itself must not be given null.
bool EqualNoCase(const char* a, const std::string& b) { return a != nullptr && strcasecmp(a, b.c_str()) == 0; }

// The small negative limit lets a time that rounding pushed just under zero through: -0.000005 is
// set as it is, while -1 leaves the entity's pending time untouched.
void SetPendingTimeFrom(CMediaEndEntity* entity, float time) {
  if (time >= kPendingTimeTolerance) entity->SetPendingTime(time);
}

}  // namespace

void ApplyEffectPlay(CEffectEntity* effect, bool play) {
  if (play) {
    effect->Play();
  } else {
    effect->Stop();
  }
}

void ApplyEffectPlayTimed(CEffectEntity* effect, bool play, float time) {
  if (!play) {
    // A stop returns before the time is looked at, since only a started effect has a position to
    // catch up with.
    effect->Stop();
    return;
  }
  effect->Play();
  SetPendingTimeFrom(effect, time);
}

void ApplyEffectCastShadow(CEffectEntity* effect, bool on) { effect->SetCastShadow(on); }

void ApplyEffectCastShadowTimed(CEffectEntity* effect, bool on, float /*time*/) { effect->SetCastShadow(on); }

void ApplyTransitionTimeToNext(CSkeletonModelEntity* model, float seconds) {
  model->SetTransitionTimeToNext(0, seconds);
}

void ApplyTransitionTimeFromCurrent(CSkeletonModelEntity* model, float seconds) {
  model->SetTransitionTimeFromCurrent(0, seconds);
}

void ApplyZRotationDegrees(C3DEntity* entity, float degrees) {
  // The whole rotation is replaced, so x and y turns are reset to 0; 90 degrees arrives as about
  // (0, 0, 1.5708).
  entity->SetRotation({0, 0, degrees * kRadiansPerDegree});
}

std::vector<std::string> SplitActionList(const std::string& text) {
  std::vector<std::string> names;
  if (text.empty()) return names;
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type end = text.find(';', start);
    names.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return names;
    // After a trailing ";" start equals the text's size, where find gives npos and substr still
    // gives "". For "a;" that is start 2, which adds the empty last name; start can't pass the
    // size, so substr doesn't throw.
    start = end + 1;
  }
}

void ApplyActionList(CSkeletonModelEntity* model, const std::string& text) {
  const std::vector<std::string> names = SplitActionList(text);
  if (names.empty()) return;
  // With "run" already stored, "run;idle" does not restart "run" and only queues "idle".
  if (!EqualNoCase(model->GetActionName(0), names[0])) {
    model->PlayAction(0, names[0].c_str(), true, true);
    model->CommitOperations(true);
  }
  // A single name leaves the queue call out, so nothing is put in as the next action here.
  if (names.size() < 2) return;
  model->PlayNextAction(0, names[1].c_str(), true, true);
  model->CommitOperations(true);
}

void ApplyActionListTimed(CSkeletonModelEntity* model, const std::string& text, float time) {
  ApplyActionList(model, text);
  // The time is set whether or not the list started an action, unlike in ApplyActionTimed.
  SetPendingTimeFrom(model, time);
}

void ApplyActionLoop(CSkeletonModelEntity* model, bool loop) {
  // Copied first: playing replaces the stored name the pointer shows.
  const std::string name = model->GetActionName(0);
  // The same name goes in as current and as next action so that both carry the new loop setting.
  model->PlayAction(0, name.c_str(), loop, true);
  model->PlayNextAction(0, name.c_str(), loop, true);
  model->CommitOperations(true);
}

void ApplyAction(CSkeletonModelEntity* model, const std::string& name) {
  model->PlayAction(0, name.c_str(), model->GetActionLoop(0), true);
  model->CommitOperations(true);
}

void ApplyActionTimed(CSkeletonModelEntity* model, const std::string& name, float time) {
  // Returning here also skips the pending time, so a repeated key does not shift an action that is
  // already running. The name comes from the channel, not from the stored action that
  // ApplyActionList compares.
  if (EqualNoCase(model->GetCurrentActionName(0), name)) return;
  model->PlayAction(0, name.c_str(), model->GetActionLoop(0), true);
  SetPendingTimeFrom(model, time);
  model->CommitOperations(true);
}

void ApplyShaderVector(CModelEntity* model, ZARO::INewShader* shader, const std::string& variable,
                       const KOVVec4& value) {
  model->SetShaderVector(shader, variable, value.x, value.y, value.z, value.w);
}

void ApplyModelShadow(CModelEntity* model, bool on) { model->EnableShadow(on); }

void ApplyLightGlareValue(CPrePassLightEntity*, float) {}

void ApplyLightGlareFlag(CPrePassLightEntity*, bool) {}

void ApplyLightGlareText(CPrePassLightEntity*, const std::string&) {}

void ApplyLightGlareColor(CPrePassLightEntity*, const KOVColor&) {}

KOVColor GetLightGlareColor(const CPrePassLightEntity*) { return {0, 0, 0, 1}; }

}  // namespace KOV_CLIENT
