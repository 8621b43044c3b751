// The scene's free-standing effects, kept by name in the avatar manager's
// scene and stepped with the stage.
#include "scene/actor_manager.h"
#include "scene/effect_entity.h"
#include "scene/entity_factory.h"
#include "scene/scene_entity.h"
#include "ui_scene/loop_scene.h"
#include "ui_scene/tui_scene.h"

namespace KOV_CLIENT {

namespace {

// Null when the manager, its graphics resources or the factory is missing, so callers test one
// pointer.
CEntityFactory* FactoryOf(ActorManager* manager) {
  CGraphicsResMng* graphics = manager != nullptr ? manager->GetGraphicsResMng() : nullptr;
  return graphics != nullptr ? graphics->GetEntityFactory() : nullptr;
}

}  // namespace

C3DEntity* TUIScene::FindSceneEffect(const char* name) {
  if (name == nullptr) return nullptr;
  const auto found = m_sceneEffects.find(name);
  return found != m_sceneEffects.end() ? found->second : nullptr;
}

void TUIScene::PlaySceneEffect(const char* file, const char* name, float x, float y, float z, float sx, float sy,
                               float sz, bool layerFlag) {
  if (name == nullptr) return;
  // An effect already known by this name is moved and replayed; file is used only to make a new
  // one.
  auto* effect = dynamic_cast<CEffectEntity*>(FindSceneEffect(name));
  const bool made = effect == nullptr;
  if (made) {
    CEntityFactory* factory = FactoryOf(m_pAvatarMgr);
    if (factory == nullptr || file == nullptr) return;
    effect = factory->CreateEffectEntity(file, name, HostEffectLevelOf(GetHostUI()), true, 0);
  }
  if (effect == nullptr) return;
  effect->SetLayerFlag(layerFlag);
  effect->SetPosition(KOVVec3{x, y, z});
  effect->SetRotation(KOVVec3{0.0f, 0.0f, 0.0f});
  effect->SetVec3Param(sx, sy, sz);
  effect->SetVisible(true);
  effect->Replay();
  effect->Play();
  // A reused effect is already in the map, so only a new one is registered. A new one came from
  // the factory reached through m_pAvatarMgr, so the manager is not null below.
  if (!made) return;
  if (CSceneEntity* scene = m_pAvatarMgr->GetScene()) scene->AddEntity(effect);
  m_sceneEffects[name] = effect;
}

void TUIScene::ReleaseSceneEffect(C3DEntity* effect) {
  if (effect == nullptr) return;
  // A released entity left in the map would be stepped after it is gone.
  std::erase_if(m_sceneEffects, [effect](const auto& entry) { return entry.second == effect; });
  // The entity leaves the scene before the factory releases it, so the scene does not keep a
  // released pointer.
  if (CSceneEntity* scene = m_pAvatarMgr != nullptr ? m_pAvatarMgr->GetScene() : nullptr) scene->RemoveEntity(effect);
  if (CEntityFactory* factory = FactoryOf(m_pAvatarMgr)) factory->ReleaseEntity(effect);
}

// Each release erases at least the first entry, so the loop ends, and taking begin() afresh avoids
// iterators that the erase invalidates. This relies on the map holding no null, which
// PlaySceneEffect ensures by returning early.
void TUIScene::ClearSceneEffects() {
  while (!m_sceneEffects.empty()) ReleaseSceneEffect(m_sceneEffects.begin()->second);
}

}  // namespace KOV_CLIENT
