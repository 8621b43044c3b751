// The player's part of a level-of-detail switch: the static object's lights
// and models take the level, the stage clips leave the objects of every
// group and bind those of the new level's group.
#include <strings.h>

#include <list>

#include "engine/objects.h"
#include "scene/actor_manager.h"
#include "scene/animation_control.h"
#include "scene/entity3d.h"
#include "scene/entity_kinds.h"
#include "scene/model_entity.h"
#include "scene/prepass_light_entity.h"
#include "stage/clip/stage_animation_clip.h"
#include "stage/clip/stage_animation_clip_mng.h"
#include "stage/object/dyn_eff_obj_control.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/player/player_engine.h"
#include "stage/player/stage_animation_player.h"
#include "stage/script/script_item.h"

namespace KOV_CLIENT {
namespace {

void SwitchLight(CPrePassLightEntity* light, bool on) {
  ZARO::IPrePassLight* engineLight = light->GetEngineLight();
  if (engineLight != nullptr) engineLight->SetRealLight(on);
  // Off: no shadow whatever the light wants; on: the light's own wish again.
  light->EnableLightShadow(on);
}

bool IsRestingClip(const char* name) {
  return strcasecmp(name, kDefaultPropertyClip) == 0 || strcasecmp(name, kStagePropertyClip) == 0;
}

}  // namespace

bool StageAnimationPlayer::ApplyLodToStaticObject(int level) {
  if (staticObject == nullptr) return true;
  std::list<CMediaEndEntity*> entities;
  staticObject->CollectEntities(&entities);
  for (CMediaEndEntity* entity : entities) {
    auto* entity3d = dynamic_cast<C3DEntity*>(entity);
    if (entity3d == nullptr) continue;
    if (auto* light =
            entity3d->IsKindOf(entity_kind::kPrePassLight) ? dynamic_cast<CPrePassLightEntity*>(entity3d) : nullptr) {
      // A light named for one level shines at that level alone and keeps
      // its own level value.
      const int named = GetLodLevel(light->GetName());
      const bool forLevel = named == 1 || named == 2;
      if (forLevel && level >= 0 && level <= 2) {
        SwitchLight(light, named == level);
        continue;
      }
    }
    entity3d->SetLodLevel(level);
    if (entity3d->GetKind() != entity_kind::kModel) continue;
    auto* model = dynamic_cast<CModelEntity*>(entity3d);
    if (model == nullptr) continue;
    if (level == 0) {
      model->RemoveLightMaps();
      model->ApplyFakeLightSpot(false);
    } else if (level == 1 || level == 2) {
      model->ApplyLightMaps();
      model->ApplyFakeLightSpot(model->GetReceiveFakeLightSpot());
    }
  }
  return true;
}

template <class Step>
void StageAnimationPlayer::ForEachGroupClipControl(int group, Step step) {
  ActorManager* manager = ObjectManagerOf(stage);
  if (manager == nullptr) return;
  manager->BeginIterateGroup(group);
  while (const char* name = manager->NextGroupActorName(group)) {
    // The group being activated has cleared its entries: its members are
    // the active actors of their names.
    auto* object = dynamic_cast<DynamicEffectObject*>(manager->FindGroupActor(name));
    if (object == nullptr) continue;
    object->BeginControls();
    while (IActorControl* control = object->NextControl())
      if (auto* clipControl = dynamic_cast<DynEffObjControl*>(control)) step(object, clipControl);
  }
}

void StageAnimationPlayer::UnbindGroupClips(int group) {
  ForEachGroupClipControl(group, [this](DynamicEffectObject* object, DynEffObjControl* control) {
    control->BeginClips();
    while (const char* name = control->NextClipName()) {
      if (IsRestingClip(name)) continue;
      if (StageAnimationClip* clip = clipManager->GetClip(name)) clip->RemoveObject(object, false);
    }
  });
}

bool StageAnimationPlayer::IsClipInPlay(StageAnimationClip* clip, const char* name) const {
  if (playingClips.count(clip) != 0) return true;
  for (const ScriptItem* item : activeScriptItems)
    if (strcasecmp(item->name.c_str(), name) == 0) return true;
  return false;
}

void StageAnimationPlayer::BindGroupClips(int level) {
  ForEachGroupClipControl(level, [this](DynamicEffectObject* object, DynEffObjControl* control) {
    control->BindBaseModifiers();
    control->BeginClips();
    while (const char* name = control->NextClipName()) {
      if (IsRestingClip(name)) continue;
      StageAnimationClip* clip = clipManager->GetClip(name);
      if (clip == nullptr) continue;
      if (IsClipInPlay(clip, name)) {
        control->PlayClip(false, 0, name);
        control->PlayClip(true, 0, name);
      }
      clip->AddObject(object);
    }
  });
}

}  // namespace KOV_CLIENT
