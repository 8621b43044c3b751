// The six checks that keep the modes apart. The objects of a clip are its
// targets; the objects of the script are the targets of the clips its items
// name. The script's items are read without its play cursor, which the
// script pass owns.
#include <algorithm>
#include <vector>

#include "stage/clip/stage_animation_clip.h"
#include "stage/clip/stage_animation_clip_mng.h"
#include "stage/player/stage_animation_player.h"
#include "stage/script/animation_script.h"

namespace KOV_CLIENT {

namespace {

bool Targets(StageAnimationClip* clip, const DynamicEffectObject* object) {
  const auto& targets = clip->GetObjects();
  return std::find(targets.begin(), targets.end(), object) != targets.end();
}

bool SharesTarget(StageAnimationClip* a, StageAnimationClip* b) {
  for (DynamicEffectObject* target : a->GetObjects()) {
    if (Targets(b, target)) return true;
  }
  return false;
}

// The clips the script's items name, in item order (a clip named twice
// appears twice).
std::vector<StageAnimationClip*> ScriptClips(AnimationScript* script, StageAnimationClipMng* clips) {
  std::vector<StageAnimationClip*> named;
  if (script == nullptr) return named;
  for (const auto& item : script->items()) {
    if (StageAnimationClip* clip = clips->GetClip(item->name.c_str())) named.push_back(clip);
  }
  return named;
}

}  // namespace

bool StageAnimationPlayer::ScriptConflictsWithClips() {
  for (StageAnimationClip* clip : ScriptClips(currentScript, clipManager)) {
    if (playingClips.count(clip) != 0) return true;
    for (StageAnimationClip* playing : playingClips) {
      if (SharesTarget(clip, playing)) return true;
    }
  }
  return false;
}

bool StageAnimationPlayer::ScriptConflictsWithObjects() {
  for (StageAnimationClip* clip : ScriptClips(currentScript, clipManager)) {
    for (DynamicEffectObject* target : clip->GetObjects()) {
      if (playingObjects.count(target) != 0) return true;
    }
  }
  return false;
}

bool StageAnimationPlayer::ClipConflictsWithObjects(const char* clipId) {
  StageAnimationClip* clip = clipId != nullptr ? clipManager->GetClip(clipId) : nullptr;
  if (clip == nullptr) return false;
  for (DynamicEffectObject* target : clip->GetObjects()) {
    if (playingObjects.count(target) != 0) return true;
  }
  return false;
}

bool StageAnimationPlayer::ClipConflictsWithScript(const char* clipId) {
  StageAnimationClip* clip = clipId != nullptr ? clipManager->GetClip(clipId) : nullptr;
  if (clip == nullptr) return false;
  for (StageAnimationClip* scripted : ScriptClips(currentScript, clipManager)) {
    if (scripted == clip || SharesTarget(clip, scripted)) return true;
  }
  return false;
}

bool StageAnimationPlayer::ObjectConflictsWithScript(DynamicEffectObject* object) {
  if (object == nullptr) return false;
  for (StageAnimationClip* clip : ScriptClips(currentScript, clipManager)) {
    if (Targets(clip, object)) return true;
  }
  return false;
}

bool StageAnimationPlayer::ObjectConflictsWithClips(DynamicEffectObject* object) {
  for (StageAnimationClip* clip : playingClips) {
    if (Targets(clip, object)) return true;
  }
  return false;
}

}  // namespace KOV_CLIENT
