#include "scene/actor_manager.h"

#include "scene/entity3d.h"
#include "scene/entity_factory.h"
#include "scene/entity_kinds.h"
#include "scene/prepass_light_entity.h"
#include "scene/property_modifier.h"
#include "scene/scene_entity.h"

namespace KOV_CLIENT {

ActorManager::ActorManager(CGraphicsResMng* resMng, CSceneEntity* scene)
    : m_scene(scene), m_resMng(resMng), m_factory(ActorManager::CreatePropertyModifierFactory()) {}

ActorManager::~ActorManager() { delete m_factory; }

void ActorManager::DestroyEntity(CMediaEndEntity* entity) {
  if (entity == nullptr) return;
  if (entity->IsKindOf(entity_kind::kPrePassLight)) m_lightMarks.erase(static_cast<CPrePassLightEntity*>(entity));
  if (entity->IsKindOf(entity_kind::k3D) && entity->GetScene() != nullptr && m_scene != nullptr)
    m_scene->RemoveEntity(static_cast<C3DEntity*>(entity));
  CEntityFactory* factory = m_resMng != nullptr ? m_resMng->GetEntityFactory() : nullptr;
  if (factory != nullptr) {
    factory->ReleaseEntity(entity);
  } else {
    delete entity;
  }
}

void ActorManager::MarkLightActive(CPrePassLightEntity* light) { m_lightMarks[light] = true; }

void ActorManager::ClearLightMarks() {
  for (auto& [light, mark] : m_lightMarks) mark = false;
}

PropertyModifierFactory* ActorManager::CreatePropertyModifierFactory() {
  PropertyModifierFactoryMaker maker = GetPropertyModifierFactoryMaker();
  return maker != nullptr ? maker() : nullptr;
}

}  // namespace KOV_CLIENT
