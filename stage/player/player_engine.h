#pragma once
// What the player's steps reach of a stage's engine side: its object
// manager, the manager's scene and engine scene, and the renderer behind
// its render system. Each is null when the stage has not got that far.
#include "scene/actor_manager.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "scene/scene_entity.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/stage_interface.h"

namespace KOV_CLIENT {

inline ActorManager* ObjectManagerOf(IStage* stage) {
  return stage != nullptr ? stage->getDynEffectObjectManager() : nullptr;
}

inline CSceneEntity* SceneOf(IStage* stage) {
  ActorManager* manager = ObjectManagerOf(stage);
  return manager != nullptr ? manager->GetScene() : nullptr;
}

inline ZARO::IScene* EngineSceneOf(IStage* stage) {
  CSceneEntity* scene = SceneOf(stage);
  return scene != nullptr ? scene->GetEngineScene() : nullptr;
}

inline ZARO::IRenderer* RendererOf(IStage* stage) {
  ActorManager* manager = ObjectManagerOf(stage);
  CGraphicsResMng* resources = manager != nullptr ? manager->GetGraphicsResMng() : nullptr;
  CRenderSystem* renderSystem = resources != nullptr ? resources->GetRenderSystem() : nullptr;
  return renderSystem != nullptr ? renderSystem->GetRenderer() : nullptr;
}

}  // namespace KOV_CLIENT
