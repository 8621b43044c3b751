// The player's operations over the static object and every actor of the
// stage's object manager at once: the frame, the colour parameters, the
// notify pass and the show switch. Each walks the manager's actors by index,
// so that an actor added meanwhile is reached and none is read twice.
#include <strings.h>

#include <cstdint>
#include <list>

#include "scene/actor_manager.h"
#include "scene/animation_control.h"
#include "scene/entity_factory.h"
#include "scene/entity_kinds.h"
#include "scene/prepass_light_entity.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/player/stage_animation_player.h"
#include "stage/stage_interface.h"

namespace KOV_CLIENT {
namespace {

bool IsShownWithModels(const DynamicEffectObject& object) {
  const char* type = object.GetDefinedType();
  return strcasecmp(type, "zk2_model") == 0 || strcasecmp(type, "zk2_effect") == 0;
}

template <class Visit>
void ForEachActor(ActorManager* objects, Visit visit) {
  if (objects == nullptr) return;
  const std::vector<Actor*>& actors = objects->GetActiveActors();
  for (std::size_t i = 0; i < actors.size(); ++i) visit(actors[i]);
}

}  // namespace

DynEffectObjectManager* StageAnimationPlayer::ObjectManager() const {
  return stage != nullptr ? stage->getDynEffectObjectManager() : nullptr;
}

ActorAnimationClip* StageAnimationPlayer::StaticObjectClip() const {
  ActorAnimationControl* control = staticObject != nullptr ? staticObject->GetAnimationControl() : nullptr;
  return control != nullptr ? control->GetClip(kStagePropertyClip) : nullptr;
}

void StageAnimationPlayer::UpdateObjects(int elapsedMs) {
  const auto ms = static_cast<float>(elapsedMs);
  if (staticObject != nullptr) staticObject->Update(ms);
  ForEachActor(ObjectManager(), [ms](Actor* actor) { actor->Update(ms); });
}

void StageAnimationPlayer::ForwardStaticObjectFrame(const float* values, int count) {
  if (staticObject != nullptr) staticObject->SetColorParams(values, count);
}

void StageAnimationPlayer::ForwardDynamicObjectsFrame(const float* values, int count) {
  ForEachActor(ObjectManager(), [&](Actor* actor) {
    if (dynamic_cast<DynamicEffectObject*>(actor) != nullptr) actor->SetColorParams(values, count);
  });
}

void StageAnimationPlayer::RenderObjects() {
  DynEffectObjectManager* objects = ObjectManager();
  CGraphicsResMng* resMng = objects != nullptr ? objects->GetGraphicsResMng() : nullptr;
  // The entities' notify hook takes the render system's address whole.
  const auto value = reinterpret_cast<std::intptr_t>(resMng != nullptr ? resMng->GetRenderSystem() : nullptr);
  if (staticObject != nullptr) staticObject->NotifyEntities(value);
  ForEachActor(objects, [value](Actor* actor) { actor->NotifyEntities(value); });
}

void StageAnimationPlayer::ShowSceneObjects(bool shown) {
  objectsVisible = shown;
  DynEffectObjectManager* objects = ObjectManager();
  if (objects != nullptr)
    for (const auto& [light, active] : *objects->GetLightMarks())
      if (light->GetAffectParam() == 1) light->SetShown(shown);
  // The static object's lights keep their state: only those of affect 1
  // follow the switch, through their marks above.
  if (staticObject != nullptr) {
    std::list<CMediaEndEntity*> entities;
    staticObject->CollectEntities(&entities);
    for (CMediaEndEntity* entity : entities)
      if (!entity->IsKindOf(entity_kind::kPrePassLight)) entity->SetShown(shown);
  }
  ForEachActor(objects, [shown](Actor* actor) {
    if (auto* object = dynamic_cast<DynamicEffectObject*>(actor); object != nullptr && IsShownWithModels(*object))
      object->SetShown(shown);
  });
}

}  // namespace KOV_CLIENT
