/*
 * Keeps the entities of a scene and passes scene settings, camera and draw calls on to the
 * engine's scene and renderer. The entity list and the lightmap list are separate: an actor's 3D
 * entities join both, while single entities can be put in either. A new lightmap name copies the
 * lightmap list into a queue, which UpdateRelight works off in batches over repeated calls.
 * BeginFrame saves the renderer's view and projection and EndFrame restores them, so the two have
 * to be called as a pair. The level variant also releases its engine object when it is destroyed,
 * unless that was detached before.
 */
#include "scene/scene_entity.h"

#include <algorithm>
#include <list>

#include "engine/renderer.h"
#include "scene/actor.h"
#include "scene/camera_entity.h"
#include "scene/entity3d.h"
#include "scene/entity_factory.h"
#include "scene/entity_kinds.h"
#include "scene/model_entity.h"
#include "scene/render_system.h"

namespace KOV_CLIENT {
namespace {

ZARO::IRenderer* RendererOf(CGraphicsResMng* manager) {
  CRenderSystem* system = manager != nullptr ? manager->GetRenderSystem() : nullptr;
  return system != nullptr ? system->GetRenderer() : nullptr;
}

template <class List>
void EraseFirst(List& list, C3DEntity* entity) {
  auto it = std::find(list.begin(), list.end(), entity);
  if (it != list.end()) list.erase(it);
}

// The 3D entities of an actor and its children, in the actor's order.
std::vector<C3DEntity*> EntitiesOf(Actor* actor) {
  // Collected into a vector of its own, so that callers can attach or detach entities while they
  // walk it. The kind test is what permits the static_cast.
  std::list<CMediaEndEntity*> all;
  actor->CollectEntities(&all);
  std::vector<C3DEntity*> out;
  for (CMediaEndEntity* e : all)
    if (e != nullptr && e->IsKindOf(entity_kind::k3D)) out.push_back(static_cast<C3DEntity*>(e));
  return out;
}

}  // namespace

ListSlot& SceneListSlot(C3DEntity& entity) { return entity.m_sceneSlot; }

CSceneEntity::CSceneEntity(CGraphicsResMng* resMng, ZARO::IScene* scene, int lodLevel)
    : m_resMng(resMng), m_engineScene(scene), m_lodLevel(lodLevel) {}

// Only forgets the engine scene; releasing it is left to CLevelEntity, whose destructor runs
// before this one.
CSceneEntity::~CSceneEntity() { m_engineScene = nullptr; }

// The colour is kept even when there is no engine scene to pass it to; null changes nothing.
void CSceneEntity::SetAmbientColor(const KOVColor* colour) {
  if (colour == nullptr) return;
  m_ambientColor = *colour;
  if (m_engineScene != nullptr) m_engineScene->SetAmbientColor(colour);
}

void CSceneEntity::SetAmbientActorColor(const KOVColor* colour) {
  if (colour == nullptr) return;
  m_ambientActorColor = *colour;
  if (m_engineScene != nullptr) m_engineScene->SetAmbientActorColor(colour);
}

void CSceneEntity::SetShadowScope(const float* value) {
  if (value == nullptr) return;
  m_shadowScope = *value;
  if (m_engineScene != nullptr) m_engineScene->SetShadowScope(value);
}

// Answers the camera it replaces and releases neither, so their lifetime stays with the caller.
CCameraEntity* CSceneEntity::SetCamera(CCameraEntity* camera) {
  CCameraEntity* previous = m_camera;
  m_camera = camera;
  return previous;
}

// Without an engine scene the commands answer 0, which a caller cannot tell from a 0 the engine
// gave.
int CSceneEntity::SceneCommandA(int a, int b) { return m_engineScene != nullptr ? m_engineScene->CommandA(a, b) : 0; }
int CSceneEntity::SceneCommandB(int a, float b) { return m_engineScene != nullptr ? m_engineScene->CommandB(a, b) : 0; }
int CSceneEntity::SceneCommandC(const char* text) {
  return m_engineScene != nullptr ? m_engineScene->CommandC(text) : 0;
}

void CSceneEntity::DrawScene(CRenderSystem* /*renderSystem*/) {
  ZARO::IRenderer* renderer = RendererOf(m_resMng);
  if (renderer == nullptr) return;
  renderer->SetScene(m_engineScene);
  renderer->DrawScene();
}

void CSceneEntity::FinishLoading() {
  if (m_engineScene != nullptr) m_engineScene->FinishLoading();
}

void CSceneEntity::SetLodLevel(int level) {
  for (C3DEntity* e : m_entities) e->SetLodLevel(level);
  m_lodLevel = level;
}

// Returned by value: later additions and removals do not show in a vector already handed out.
std::vector<C3DEntity*> CSceneEntity::GetEntities() const { return m_entities.Items(); }

void CSceneEntity::AddEntity(C3DEntity* entity) {
  if (entity == nullptr) return;
  entity->AttachToScene(this);
  m_entities.push_back(entity);
}

void CSceneEntity::RemoveEntity(C3DEntity* entity) {
  if (entity == nullptr) return;
  entity->DetachFromScene(this);
  m_entities.erase(entity);
}

void CSceneEntity::AddActorEntities(Actor* actor) {
  if (actor == nullptr) return;
  for (C3DEntity* e : EntitiesOf(actor)) {
    AddEntity(e);
    m_lightmapEntities.push_back(e);
  }
}

void CSceneEntity::RemoveActorEntities(Actor* actor) {
  if (actor == nullptr) return;
  for (C3DEntity* e : EntitiesOf(actor)) {
    RemoveEntity(e);
    std::erase(m_lightmapEntities, e);
    EraseFirst(m_relightQueue, e);
  }
}

// The entity joins the queue only while a relight pass is running; an empty queue means no pass,
// and queueing it would start one.
void CSceneEntity::AddLightmapEntity(C3DEntity* entity) {
  if (entity == nullptr) return;
  m_lightmapEntities.push_back(entity);
  if (!m_relightQueue.empty()) m_relightQueue.push_back(entity);
}

// Takes one occurrence out of each list, the counterpart of a single AddLightmapEntity.
void CSceneEntity::RemoveLightmapEntity(C3DEntity* entity) {
  if (entity == nullptr) return;
  EraseFirst(m_lightmapEntities, entity);
  EraseFirst(m_relightQueue, entity);
}

// Touches the relight queue alone: the entity stays in m_entities and m_lightmapEntities.
void CSceneEntity::RemoveActorEntity(C3DEntity* entity) {
  if (entity == nullptr || m_relightQueue.empty()) return;
  EraseFirst(m_relightQueue, entity);
}

void CSceneEntity::SetLightmapName(const char* name) {
  const std::string text = name != nullptr ? name : "";
  // At level 0 the name is not stored either, so the same name still counts as new once the level
  // has changed.
  if (m_lodLevel == 0 || text == m_lightmapName) return;
  m_lightmapName = text;
  // A twentieth of the list per update: 100 entities give batches of 5 and 20 updates, 105 give 5
  // and 21, and 15 give 0, which UpdateRelight treats as one at a time.
  m_relightBatchSize = static_cast<int>(m_lightmapEntities.size() / 20);
  // Replaces what was left of an earlier pass, so a name changed midway starts again with every
  // lightmap entity.
  m_relightQueue.assign(m_lightmapEntities.begin(), m_lightmapEntities.end());
}

void CSceneEntity::UpdateRelight() {
  int taken = 0;
  while (!m_relightQueue.empty()) {
    C3DEntity* e = m_relightQueue.front();
    // Taken off before it is worked on. An entity that is not a model is dropped without
    // relighting but still counts towards the batch.
    m_relightQueue.pop_front();
    if (e->IsKindOf(entity_kind::kModel)) {
      auto* model = static_cast<CModelEntity*>(e);
      model->SetReplaceResource(m_lightmapName.c_str());
      model->LoadLightMaps();
      model->ApplyLightMaps();
    }
    // The count is compared after each entry: a batch of 0 takes one.
    if (++taken >= m_relightBatchSize) break;
  }
}

void CSceneEntity::BeginFrame() {
  ZARO::IRenderer* renderer = RendererOf(m_resMng);
  if (renderer == nullptr) return;
  // Saved before the camera is looked at, so that EndFrame has something to restore even in a
  // frame without one.
  renderer->SaveView();
  renderer->SaveProjection();
  if (m_camera == nullptr) return;
  KOVVec3 eye, direction;
  m_camera->GetPosition(eye);
  m_camera->GetDirection(direction);
  const KOVVec3 up = m_camera->GetUp();
  float fov, ratio, z_near, z_far;
  m_camera->GetPerspective(fov, ratio, z_near, z_far);
  // The look-at call wants a point, not a direction: eye (0, 10, 0) looking along (0, 0, 1) gives
  // the target (0, 10, 1000).
  const KOVVec3 target{eye.x + direction.x * 1000.0f, eye.y + direction.y * 1000.0f, eye.z + direction.z * 1000.0f};
  renderer->SetPerspective(fov, ratio, z_near, z_far, 0);
  renderer->SetLookAt(eye, target, up);
  renderer->UpdateCamera();
  if (m_engineScene == nullptr) return;
  // The engine scene gets the same camera values as the renderer, so that both work from one view.
  m_engineScene->SetPerspective(fov, ratio, z_near, z_far, 0);
  m_engineScene->SetLookAt(eye, target, up);
  m_engineScene->UpdateCamera();
}

void CSceneEntity::EndFrame() {
  ZARO::IRenderer* renderer = RendererOf(m_resMng);
  if (renderer == nullptr) return;
  // Restored in the reverse of the order in which BeginFrame saved them.
  renderer->RestoreProjection();
  renderer->RestoreView();
}

CLevelEntity::CLevelEntity(CGraphicsResMng* resMng, ZARO::IScene* scene, int lodLevel)
    : CSceneEntity(resMng, scene, lodLevel), m_levelObject(scene) {}

CLevelEntity::~CLevelEntity() {
  if (m_levelObject != nullptr) m_levelObject->Release();
}

// Clears both pointers, so that the destructor no longer calls Release and the scene calls above
// find no engine scene.
void CLevelEntity::DetachEngineScene() {
  m_engineScene = nullptr;
  m_levelObject = nullptr;
}

}  // namespace KOV_CLIENT
