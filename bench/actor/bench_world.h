#pragma once
// The world of the actor benchmarks: the process's graphics resources
// drawing with one headless engine of their own (its journal off, since it
// would count its own texts) and an actor manager over them; the manager
// goes first, then the renderer and the engine's release hook.
#include <memory>

#include "engine/stand_in.h"
#include "scene/actor_manager.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "scene/skeleton_model_entity.h"

namespace bench_actor {

struct World {
  World() {
    engine.journal().SetEnabled(false);
    manager = KOV_CLIENT::CEntityFactory::Instance(engine.renderer())->GetGraphicsResMng();
    manager->GetRenderSystem()->SetRenderer(engine.renderer());
    owner = std::make_unique<KOV_CLIENT::ActorManager>(manager, nullptr);
  }
  ~World() {
    owner.reset();
    manager->GetRenderSystem()->SetRenderer(nullptr);
    KOV_CLIENT::SetEngineReleaseInterface(nullptr);
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  // A skeleton model entity of that resource, loading.
  KOV_CLIENT::CSkeletonModelEntity* Loaded(const char* name, const char* resource) {
    auto* entity = new KOV_CLIENT::CSkeletonModelEntity(manager, name, resource, 0, false);
    entity->BeginLoad(true, 0, 1, nullptr, 0);
    return entity;
  }

  headless_engine::Engine engine;
  KOV_CLIENT::CGraphicsResMng* manager = nullptr;
  std::unique_ptr<KOV_CLIENT::ActorManager> owner;
};

}  // namespace bench_actor
