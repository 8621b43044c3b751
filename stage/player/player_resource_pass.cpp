// The resource passes of the queued scene objects: the first stage gives
// every entity its resource once downloaded and waits until the engine has
// loaded it; the second applies the mode-1 and mode-2 resources and swaps
// the replaced models; and the loading progress by load mode (0 waits for
// the first stage only, 1 for both). Every walk goes by index, so that an
// entry added while it walks is walked too, and closes the gaps the entries
// it moved or dropped left, keeping the order; the queues keep their room,
// so that a frame in which nothing arrives allocates nothing.
#include <cstddef>
#include <string>

#include "scene/actor_manager.h"
#include "scene/animation_control.h"
#include "scene/entity3d.h"
#include "scene/entity_kinds.h"
#include "scene/model_entity.h"
#include "scene/property_modifier.h"
#include "scene/scene_entity.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/player/scene_object_steps.h"
#include "stage/player/stage_animation_player.h"
#include "stage/stage_download_requests.h"

namespace KOV_CLIENT {
namespace {

constexpr const char* kResourceKey = "Resource";

CModelEntity* AsModel(C3DEntity* entity) {
  return entity != nullptr && entity->IsKindOf(entity_kind::kModel) ? static_cast<CModelEntity*>(entity) : nullptr;
}

void ApplyLodIfModel(C3DEntity* entity) {
  if (CModelEntity* model = AsModel(entity)) model->ApplyLodLevel();
}

// Walks queue in order; leaves(entity) answers whether the entry goes (moved
// to another queue or done with).
template <class Leaves>
void WalkQueue(StageAnimationPlayer::EntityQueue& queue, Leaves leaves) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < queue.size(); ++i) {
    C3DEntity* entity = queue[i];
    if (!leaves(entity)) queue[kept++] = entity;
  }
  queue.resize(kept);
}

}  // namespace

bool StageAnimationPlayer::TakeFinishedDownload(C3DEntity* entity, int category, bool modelOnly) {
  // The table first: most queued entities have nothing in it, and asking
  // for their kind would read every one of them.
  if (entity == nullptr || downloadRequests == nullptr ||
      !downloadRequests->getResult(entity, category, &finishedDownload)) {
    return false;
  }
  if (modelOnly && AsModel(entity) == nullptr) return false;
  downloadRequests->removeResult(entity, category);
  return true;
}

bool StageAnimationPlayer::BindResource(C3DEntity* entity, const char* resourceName) {
  DynEffectObjectManager* objects = ObjectManager();
  return AddPropertyValue(objects != nullptr ? objects->GetPropertyModifierFactory() : nullptr, staticObject,
                          StaticObjectClip(), entity->GetName(), kResourceKey, resourceName);
}

void StageAnimationPlayer::RunResourcePass() {
  WalkQueue(resourcePending, [this](C3DEntity* entity) {
    if (!TakeFinishedDownload(entity, 0)) return false;
    BindResource(entity, finishedDownload.resourceName.c_str());  // a failure still waits for IsLoaded
    loadPending.push_back(entity);
    return true;
  });
  WalkQueue(loadPending, [this](C3DEntity* entity) {
    if (entity == nullptr || !entity->IsLoaded()) return false;
    ApplyLodIfModel(entity);
    loadedEntities.push_back(entity);
    return true;
  });
  if (resourcePending.empty() && loadPending.empty()) {
    firstStageDone = true;
    resourcePassOn = false;
    secondPassOn = true;
  }
}

void StageAnimationPlayer::RunSecondPass() {
  ProcessMode1Downloads();
  DynEffectObjectManager* objects = ObjectManager();
  CSceneEntity* scene = objects != nullptr ? objects->GetScene() : nullptr;
  for (auto it = replacements.begin(); it != replacements.end();) {
    const auto [fresh, old] = *it;
    if (!fresh->IsLoaded()) {
      ++it;
      continue;
    }
    if (scene != nullptr) scene->RemoveEntity(old);
    staticObject->DetachEntity(old);
    if (scene != nullptr) scene->RemoveLightmapEntity(old);
    if (objects != nullptr) objects->DestroyEntity(old);
    ApplyLodIfModel(fresh);
    fresh->SetShown(true);
    it = replacements.erase(it);
  }
  ProcessMode2Downloads();
  WalkQueue(lod2Loading, [](C3DEntity* entity) {
    if (entity == nullptr || !entity->IsLoaded()) return false;
    ApplyLodIfModel(entity);
    return true;
  });
  if (lod1Pending.empty() && replacements.empty() && lod2Pending.empty() && lod2Loading.empty()) {
    secondStageDone = true;
    secondPassOn = false;
  }
}

void StageAnimationPlayer::ProcessMode1Downloads() {
  DynEffectObjectManager* objects = ObjectManager();
  PropertyModifierFactory* factory = objects != nullptr ? objects->GetPropertyModifierFactory() : nullptr;
  WalkQueue(lod1Pending, [&](C3DEntity* model) {
    if (!TakeFinishedDownload(model, 1, true)) return false;
    // Copied: the replacement walks the clip and may ask for downloads.
    const std::string resource = finishedDownload.resourceName;
    ReplaceModel(model, resource.c_str(), factory, StaticObjectClip());
    return true;
  });
}

void StageAnimationPlayer::ProcessMode2Downloads() {
  WalkQueue(lod2Pending, [this](C3DEntity* model) {
    if (!TakeFinishedDownload(model, 2, true)) return false;
    BindResource(model, finishedDownload.resourceName.c_str());
    lod2Loading.push_back(model);
    return true;
  });
  for (auto it = replacementNames.begin(); it != replacementNames.end();) {
    C3DEntity* model = AsModel(it->first);
    if (model == nullptr) {
      ++it;
      continue;
    }
    BindResource(model, it->second.c_str());
    lod2Loading.push_back(model);
    it = replacementNames.erase(it);
  }
}

bool StageAnimationPlayer::ReplaceModel(C3DEntity* old, const char* resourceName, PropertyModifierFactory* factory,
                                        ActorAnimationClip* clip) {
  DynEffectObjectManager* objects = ObjectManager();
  CModelEntity* from = AsModel(old);
  if (from == nullptr || objects == nullptr || staticObject == nullptr) return false;
  const std::string name = old->GetName();
  old->SetName(name + "_delete");
  CMediaEndEntity* made = objects->CreateEntityByType("model", name.c_str(), lodLevel);
  CModelEntity* fresh = made != nullptr ? AsModel(static_cast<C3DEntity*>(made)) : nullptr;
  if (fresh == nullptr) {
    // Nothing replaces it: the old model keeps the name its properties use.
    if (made != nullptr) objects->DestroyEntity(made);
    old->SetName(name);
    return false;
  }
  fresh->SetAuxName(old->GetAuxName().c_str());
  fresh->SetApplyLightmap(true);
  staticObject->AttachEntity(fresh);
  if (CSceneEntity* scene = objects->GetScene()) {
    scene->AddLightmapEntity(fresh);
    scene->AddEntity(fresh);
  }
  if (clip != nullptr) {
    const StageClipRecord record{"", name, kResourceKey, "", false};
    if (IPropertyModifier* previous = clip->RemoveModifier(record)) {
      staticObject->GetMainControl()->ForgetModifiers({previous});
      ReleasePropertyModifier(factory, previous);
    }
  }
  if (!AddPropertyValue(factory, staticObject, clip, name.c_str(), kResourceKey, resourceName)) return false;
  CopyModelSettings(from, fresh);
  fresh->SetShown(false);
  replacements.emplace(fresh, old);
  return true;
}

bool StageAnimationPlayer::CopyModelSettings(CModelEntity* from, CModelEntity* to) {
  to->EnableShadow(from->IsShadowEnabled());
  to->SetVisible(from->IsVisible());
  to->SetDetailObjectType(from->GetDetailObjectType());
  to->SetReceiveFakeLightSpot(from->GetReceiveFakeLightSpot());
  to->ApplyFakeLightSpot(from->IsFakeLightSpotApplied());
  to->SetLayer(from->GetRenderLayer());
  to->SetLocation(*from->GetLocation());
  to->CopyLightMapSets(*from);
  to->SetReplaceResource(from->GetReplaceResource().c_str());
  if (from->AreLightMapsLoaded()) to->LoadLightMaps();
  if (from->AreLightMapsApplied()) to->ApplyLightMaps();
  return true;
}

int StageAnimationPlayer::GetLoadingProgress(int* count) {
  const auto add = [count](std::size_t n) {
    if (count != nullptr) *count += static_cast<int>(n);
  };
  if (immediateLoad) return -1;
  if (loadMode == 0) {
    if (!firstStageFailed && firstStageDone) return 0;
    add(loadPending.size() + resourcePending.size());
    return firstStageFailed ? -1 : 1;
  }
  if (loadMode == 1) {
    const bool failed = firstStageFailed || secondStageFailed;
    if (!failed && firstStageDone && secondStageDone) return 0;
    add(lod2Loading.size() + lod2Pending.size() + replacements.size() + lod1Pending.size() + loadPending.size() +
        resourcePending.size());
    return failed ? -1 : 1;
  }
  return 1;
}

}  // namespace KOV_CLIENT
