// Clip mode (single stage effect clips by id) and object mode (single
// dynamic effect objects on their resting clips): their loads, starts and
// stops, resets and per-frame passes.
#include "scene/animation_control.h"
#include "scene/camera_entity.h"
#include "stage/clip/stage_animation_clip.h"
#include "stage/clip/stage_animation_clip_mng.h"
#include "stage/object/camera_effect_object.h"
#include "stage/object/dyn_eff_obj_control.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/player/stage_animation_player.h"

namespace KOV_CLIENT {

// A failed load returns before any state changes, so clipsLoaded keeps its earlier value.
bool StageAnimationPlayer::LoadStagePropertyClips(const char* stageFile) {
  if (!clipManager->LoadStagePropertyClips(stageFile)) return false;
  // The shadow scope is applied here only when the settings are already in.
  if (settingsLoaded) ApplyShadowScope();
  clipsLoaded = true;
  return true;
}

// Registers the file's clips as deferred; LoadStageEffect then loads one of them by id.
bool StageAnimationPlayer::LoadStageEffectList(const char* stageFile, int /*argument*/) {
  return clipManager->RegisterDeferredClips(stageFile);
}

bool StageAnimationPlayer::LoadStageEffect(const char* clipId, int /*argument*/) {
  return clipManager->LoadDeferredClip(clipId);
}

// Starting and stopping both put the clip at frame 0; a missing object, control or clip makes this
// a no-op.
void StageAnimationPlayer::PlayStaticStageClip(bool play) {
  ActorAnimationControl* control = staticObject != nullptr ? staticObject->GetAnimationControl() : nullptr;
  if (control == nullptr) return;
  if (ActorAnimationClip* clip = control->GetClip(kStagePropertyClip)) control->SetClipFrame(play, 0, clip);
}

// Accepts null, so callers can pass the result of a failed dynamic_cast straight in.
void StageAnimationPlayer::AimCameraTargets(CameraEffectObject* camera) {
  CCameraEntity* entity = camera != nullptr ? camera->GetCameraEntity() : nullptr;
  if (entity == nullptr) return;
  entity->SetTargetSource(cameraParam);
  entity->ClearSamples();
}

void StageAnimationPlayer::SetStageClipPlaying(const char* clipId, bool on) {
  if (!on) {
    StageAnimationClip* clip = clipId != nullptr ? clipManager->GetClip(clipId) : nullptr;
    // Only a clip this mode had in its set is stopped; an id that is merely known may belong to
    // the running script, which must keep it.
    if (clip != nullptr && playingClips.erase(clip) != 0) clip->Play(false, 0.0f);
    if (playingClips.empty()) {
      mode &= ~kClipMode;
      ResetClipMode();
    }
    return;
  }
  if ((mode & kClipMode) == 0) {
    // Reset comes before the flag is set, so clips left over from a refused start are stopped and
    // the mode begins with an empty set. Later clips join those already running.
    ResetClipMode();
    mode |= kClipMode;
  }
  // A refusal leaves the clips that played in the set, no longer advanced
  // until the next start resets the mode.
  StageAnimationClip* clip = clipId != nullptr ? clipManager->GetClip(clipId) : nullptr;
  // The null test comes first, so the conflict checks only see an id that resolved to a clip, and
  // each is asked only while its mode runs.
  if (clip == nullptr || ((mode & kScriptMode) != 0 && ClipConflictsWithScript(clipId)) ||
      ((mode & kObjectMode) != 0 && ClipConflictsWithObjects(clipId))) {
    mode &= ~kClipMode;
    return;
  }
  ApplySceneLook();
  PlayStaticStageClip(true);
  clip->Play(true, 0.0f);
  playingClips.insert(clip);
  if (clip->GetType() != StageAnimationClip::kCamera) return;
  clip->BeginObjects();
  while (DynamicEffectObject* target = clip->NextObject()) AimCameraTargets(dynamic_cast<CameraEffectObject*>(target));
}

void StageAnimationPlayer::SetObjectPlaying(DynamicEffectObject* object, bool on) {
  if (object == nullptr) return;
  if (!on) {
    if (playingObjects.erase(object) != 0 && playingObjects.empty()) {
      mode &= ~kObjectMode;
      ResetObjectMode();
    }
    return;
  }
  if ((mode & kObjectMode) == 0) {
    ResetObjectMode();
    mode |= kObjectMode;
  }
  if (playingObjects.count(object) != 0 || ((mode & kScriptMode) != 0 && ObjectConflictsWithScript(object)) ||
      ((mode & kClipMode) != 0 && ObjectConflictsWithClips(object))) {
    mode &= ~kObjectMode;
    return;
  }
  // Remembered only once the start can no longer be refused.
  if (auto* camera = dynamic_cast<CameraEffectObject*>(object)) cameraObject = camera;
  // Frame 0 of both resting clips, neither left playing: the object's own
  // clips move it from its resting look.
  DynEffObjControl* control = object->GetMainControl();
  for (const char* resting : {kDefaultPropertyClip, kStagePropertyClip}) {
    ActorAnimationClip* clip = control->GetClip(resting);
    control->SetClipFrame(true, 0, clip);
    control->SetClipFrame(false, 0, clip);
  }
  playingObjects.insert(object);
}

// Leaves the mode flag to the caller. Each round takes the first clip, and the erase at the end is
// what lets the loop finish.
void StageAnimationPlayer::ResetClipMode() {
  while (!playingClips.empty()) {
    StageAnimationClip* clip = *playingClips.begin();
    // Dropped so that cameraClip does not keep naming a stopped clip.
    if (clip == cameraClip) cameraClip = nullptr;
    clip->Play(false, 0.0f);
    clip->BeginObjects();
    while (DynamicEffectObject* target = clip->NextObject()) {
      target->GetMainControl()->ClearBindings();
      // The script pass skips an object carrying this mark for one frame; left set, it would cost
      // the object a script step.
      target->SetUpdated(false);
    }
    playingClips.erase(playingClips.begin());
  }
}

void StageAnimationPlayer::ResetObjectMode() {
  for (DynamicEffectObject* object : playingObjects) {
    object->GetMainControl()->ClearBindings();
    object->SetUpdated(false);
  }
  playingObjects.clear();
}

void StageAnimationPlayer::RunClipPass(float elapsedMs) {
  // Playback speed scales the frame time: 16 ms at speed 0.5 advances the clips by 8 ms.
  const auto step = static_cast<float>(static_cast<double>(elapsedMs) * speed);
  for (StageAnimationClip* clip : playingClips) {
    clip->Update(step);
    // With several camera clips playing, the last one walked becomes cameraClip.
    if (clip->GetType() == StageAnimationClip::kCamera) cameraClip = clip;
    // A clip without a positive frames-per-bar has no whole bars to end:
    // it is never restarted.
    const int perBar = clip->GetFramesPerBar();
    if (!loop || perBar <= 0) continue;
    // Integer division drops a partial bar: 250 frames at 100 per bar give 2, so the restart comes
    // after two bars' time and the last 50 frames do not extend it.
    const int wholeBars = clip->GetLength() / perBar;
    if (clip->GetElapsed() >= static_cast<float>(wholeBars) * StageAnimationClip::kClipTimePerBar) {
      clip->Play(false, step);
      // No update follows the restart, so time past the end is not carried over, unlike a repeat
      // inside a script item.
      clip->Play(true, 0.0f);
    }
  }
}

void StageAnimationPlayer::RunObjectPass(float elapsedMs) {
  const auto step = static_cast<float>(static_cast<double>(elapsedMs) * speed);
  for (DynamicEffectObject* object : playingObjects) {
    object->Update(step);
    // Tells the script pass that this object has already moved; it then clears the mark instead of
    // stepping the object again.
    object->SetUpdated(true);
  }
}

}  // namespace KOV_CLIENT
