// The object manager's light marks seen from the player: every light on or
// off by its mark, the scene switch, and the gizmos of the lights the
// current play mode animates.
#include "engine/scene.h"
#include "scene/actor_manager.h"
#include "scene/entity_kinds.h"
#include "scene/prepass_light_entity.h"
#include "scene/scene_entity.h"
#include "stage/clip/stage_animation_clip.h"
#include "stage/clip/stage_animation_clip_mng.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/player/player_engine.h"
#include "stage/player/stage_animation_player.h"
#include "stage/script/animation_script.h"

namespace KOV_CLIENT {

// Copies each stored mark to its light and leaves the marks themselves unchanged, so calling it
// again gives the same result.
void StageAnimationPlayer::RebuildLightTables() {
  ActorManager* manager = ObjectManagerOf(stage);
  if (manager == nullptr) return;
  for (const auto& [light, marked] : *manager->GetLightMarks()) light->SetLightOn(marked);
}

// Draws the active, visible lights of an object and then of its child actors, to any depth. The
// walk uses cursors started on the object itself, so code called inside the loops must not restart
// them on the same object.
void StageAnimationPlayer::DrawObjectLightVolumes(Actor* object) {
  ActorManager* manager = ObjectManagerOf(stage);
  if (object == nullptr || manager == nullptr) return;
  object->BeginEntities();
  while (CMediaEndEntity* entity = object->NextEntity()) {
    if (!entity->IsKindOf(entity_kind::kPrePassLight)) continue;
    auto* light = dynamic_cast<CPrePassLightEntity*>(entity);
    if (light != nullptr && light->IsActive() && light->IsVisible()) manager->DrawGizmos(light);
  }
  object->BeginChildActors();
  while (Actor* child = object->NextChildActor()) DrawObjectLightVolumes(child);
}

void StageAnimationPlayer::DrawClipLightVolumes(StageAnimationClip* clip) {
  if (clip == nullptr) return;
  clip->BeginObjects();
  while (DynamicEffectObject* target = clip->NextObject()) DrawObjectLightVolumes(target);
}

// The level of detail decides first: 1 and 2 draw that level's group and nothing else, 0 draws the
// static object and whatever the mode bits select, and any other level draws nothing.
void StageAnimationPlayer::DrawLightVolumes() {
  ActorManager* manager = ObjectManagerOf(stage);
  if (manager == nullptr) return;
  // A manager was found, so stage cannot be null here: ObjectManagerOf gives null for a null
  // stage.
  const int level = stage->getLodLevel();
  if (level == 1 || level == 2) {
    // The group's members only, active or parked; the modes are not asked.
    manager->BeginIterateGroup(level);
    while (const char* name = manager->NextGroupActorName(level))
      if (auto* object = dynamic_cast<DynamicEffectObject*>(manager->FindGroupActor(name)))
        DrawObjectLightVolumes(object);
    return;
  }
  if (level != 0) return;
  // Each mode draws what it plays: an object that two of them reach is
  // drawn twice.
  if (staticObject != nullptr) DrawObjectLightVolumes(staticObject);
  // The modes are bits and are tested one by one, so with script and clip mode both set both
  // blocks run.
  if ((mode & kScriptMode) != 0) {
    currentScript->reset();
    while (ScriptItem* item = currentScript->next(nullptr)) {
      // An item may name a clip the manager does not have, and one whose clip is not playing draws
      // nothing.
      StageAnimationClip* clip = clipManager->GetClip(item->name.c_str());
      if (clip != nullptr && clip->IsPlaying()) DrawClipLightVolumes(clip);
    }
  }
  if ((mode & kClipMode) != 0)
    for (StageAnimationClip* clip : playingClips) DrawClipLightVolumes(clip);
  if ((mode & kObjectMode) != 0)
    for (DynamicEffectObject* object : playingObjects) DrawObjectLightVolumes(object);
  // With no mode set there is no playing set to go by, so every dynamic effect object among the
  // manager's actors is drawn.
  if (mode == 0) {
    manager->BeginActors();
    while (Actor* actor = manager->NextActor())
      if (auto* object = dynamic_cast<DynamicEffectObject*>(actor)) DrawObjectLightVolumes(object);
  }
}

// The two directions are not mirror images: off clears the light marks, while on hands the scene's
// two ambient colours to the engine scene and does not bring the marks back.
void StageAnimationPlayer::ApplySceneSwitch(bool on) {
  ActorManager* manager = ObjectManagerOf(stage);
  if (manager == nullptr) return;
  if (!on) {
    manager->ClearLightMarks();
    return;
  }
  CSceneEntity* scene = manager->GetScene();
  ZARO::IScene* engineScene = scene != nullptr ? scene->GetEngineScene() : nullptr;
  if (engineScene == nullptr) return;
  engineScene->SetAmbientColor(scene->GetAmbientColor());
  engineScene->SetAmbientActorColor(scene->GetAmbientActorColor());
}

}  // namespace KOV_CLIENT
