/*
 * Keeps entities ready under their resource name, so that a request can often be met without
 * making one. The preload methods fill m_free, HandOut moves an entity from there to m_inUse, and
 * ReturnEntity moves it back. On a miss the factory makes the entity and the pool does not record
 * it, so its return ends in the factory too. The three kinds share one key space, which is why
 * HandOut checks the kind before it casts. Effects preloaded in mode 1 also leave their key in
 * m_pendingKeys for IsPreloadDone to poll. The action calls pass through to the render system and,
 * without one, do nothing or answer true.
 */
#include "platform/client_frame/avatar/entity_cache_pool/entity_cache_pool.h"

#include <algorithm>

#include "core/assert.h"
#include "core/log/log.h"
#include "scene/effect_entity.h"
#include "scene/entity3d.h"
#include "scene/entity_factory.h"
#include "scene/entity_kinds.h"
#include "scene/model_entity.h"
#include "scene/render_system.h"
#include "scene/skeleton_model_entity.h"

namespace KOV_CLIENT {
namespace {

// A factory that made nothing leaves a null among the preloaded ones.
bool IsLoaded(const C3DEntity* entity) { return entity == nullptr || entity->IsLoaded(); }

// The primary template has no body, so HandOut for a type without a specialization below does not
// build.
template <class Entity>
constexpr int KindOf();
template <>
constexpr int KindOf<CModelEntity>() {
  return entity_kind::kModel;
}
template <>
constexpr int KindOf<CEffectEntity>() {
  return entity_kind::kEffect;
}
template <>
constexpr int KindOf<CSkeletonModelEntity>() {
  return entity_kind::kSkeletonModel;
}

}  // namespace

// The render system is looked up once, here. It stays null without a factory or graphics manager,
// and the action methods test for that.
CEntityCachePool::CEntityCachePool(CEntityFactory* factory)
    : m_factory(factory),
      m_renderSystem(factory != nullptr && factory->GetGraphicsResMng() != nullptr
                         ? factory->GetGraphicsResMng()->GetRenderSystem()
                         : nullptr) {}

CEntityCachePool::~CEntityCachePool() {
  // A key stays in m_inUse with an empty list after its last entity came back, so the list is
  // tested and not the key.
  for (const auto& [key, entities] : m_inUse)
    if (!entities.empty()) g_LogInfo1("pool destruct before entity all release");
  ReleaseFreeEntities();
}

// The assertion's text is the expression: the parameter's name is the one logged.
void CEntityCachePool::Keep(Entities& where, const std::string& key, C3DEntity* pEntity) {
  KOV_ASSERT(pEntity);
  where[key].push_back(pEntity);
}

void CEntityCachePool::ReturnEntity(CMediaEndEntity* entity) {
  if (entity == nullptr) return;
  for (auto& [key, entities] : m_inUse) {
    const auto it = std::find(entities.begin(), entities.end(), entity);
    if (it == entities.end()) continue;
    // The list's own pointer already has the type m_free stores, so the argument needs no cast.
    C3DEntity* const handedOut = *it;
    entities.erase(it);
    m_free[key].push_back(handedOut);
    return;
  }
  // Not in use here, as after a miss in HandOut: the factory takes it back.
  if (m_factory != nullptr) m_factory->ReleaseEntity(entity);
}

// Valid just for a pool made with new; no member may be touched afterwards.
void CEntityCachePool::Release() { delete this; }

void CEntityCachePool::ReleaseFreeEntities() {
  Entities free;
  // The lists leave m_free before the first release, so the pool already counts as empty while the
  // factory runs and can be filled again later.
  free.swap(m_free);
  if (m_factory == nullptr) return;
  for (auto& [key, entities] : free)
    for (C3DEntity* entity : entities) m_factory->ReleaseEntity(entity);
}

bool CEntityCachePool::PreloadModels(const std::string& resource, int lodLevel, int count) {
  if (m_factory == nullptr) return true;
  for (int i = 0; i < count; ++i)
    m_free[resource].push_back(m_factory->CreateModelEntity(resource, resource, lodLevel, true, 0));
  return true;
}

bool CEntityCachePool::PreloadEffects(const std::string& resource, int lodLevel, int count) {
  if (resource.empty()) return false;
  if (m_factory == nullptr) return true;
  for (int i = 0; i < count; ++i)
    m_free[resource].push_back(m_factory->CreateEffectEntity(resource, resource, lodLevel, m_preloadMode == 0, 0));
  // Mode 1 alone is tracked, with one entry for the call whatever the count.
  if (m_preloadMode == 1) m_pendingKeys.push_back(resource);
  return true;
}

bool CEntityCachePool::PreloadSkeletonModels(const std::string& resource, int lodLevel, int count) {
  if (m_factory == nullptr) return true;
  for (int i = 0; i < count; ++i)
    m_free[resource].push_back(
        m_factory->CreateSkeletonModelEntity(resource, resource, lodLevel, true, 0, 1, nullptr, 0));
  return true;
}

template <class Entity, class Make, class Prepare>
Entity* CEntityCachePool::HandOut(const std::string& key, Make make, Prepare prepare) {
  const auto free = m_free.find(key);
  if (free == m_free.end() || free->second.empty()) return m_factory != nullptr ? make() : nullptr;
  C3DEntity* entity = free->second.front();
  // The wrong kind asked under this key: it stays free for the right one.
  if (entity == nullptr || !entity->IsKindOf(KindOf<Entity>())) return nullptr;
  // Recorded as in use before it leaves the free list. Entities leave at the front and return at
  // the back: with A and B free, A goes out first and, once returned, waits behind B.
  Keep(m_inUse, key, entity);
  free->second.erase(free->second.begin());
  // The kind test above makes this cast valid. prepare runs for a reused entity but not for a new
  // one, which make() already gave its level.
  auto* handed = static_cast<Entity*>(entity);
  prepare(handed);
  return handed;
}

CModelEntity* CEntityCachePool::GetModelEntity(std::string key, int lodLevel, bool sync) {
  return HandOut<CModelEntity>(
      key, [&] { return m_factory->CreateModelEntity(key, key, lodLevel, sync, 0); },
      [&](CModelEntity* model) { model->SetLodLevel(lodLevel); });
}

CEffectEntity* CEntityCachePool::GetEffectEntity(std::string key, int lodLevel, bool sync) {
  return HandOut<CEffectEntity>(
      key, [&] { return m_factory->CreateEffectEntity(key, key, lodLevel, sync, 0); },
      [](CEffectEntity* effect) { effect->Replay(); });
}

CSkeletonModelEntity* CEntityCachePool::GetSkeletonModelEntity(std::string key, int lodLevel, bool sync) {
  return HandOut<CSkeletonModelEntity>(
      key, [&] { return m_factory->CreateSkeletonModelEntity(key, key, lodLevel, sync, 0, 1, nullptr, 0); },
      [&](CSkeletonModelEntity* skeleton) { skeleton->SetLodLevel(lodLevel); });
}

// Going back to mode 0 forgets the pending keys, so IsPreloadDone then answers true even while an
// effect is still loading.
void CEntityCachePool::SetPreloadMode(int mode) {
  m_preloadMode = mode;
  if (mode == 0) m_pendingKeys.clear();
}

// Adds to *notLoaded without resetting it, so the caller sets the start value. With two unloaded
// effects under one pending key, one free and one handed out, the count rises by 2 and the key
// stays pending.
bool CEntityCachePool::IsPreloadDone(int* notLoaded) {
  if (m_pendingKeys.empty()) return true;
  bool done = true;
  std::vector<std::string> waiting;
  for (const std::string& key : m_pendingKeys) {
    bool complete = true;
    for (const Entities* where : {&m_free, &m_inUse}) {
      const auto it = where->find(key);
      if (it == where->end()) continue;
      for (const C3DEntity* entity : it->second)
        if (!IsLoaded(entity)) {
          complete = false;
          if (notLoaded != nullptr) ++*notLoaded;
        }
    }
    if (!complete) {
      waiting.push_back(key);
      done = false;
    }
  }
  m_pendingKeys.swap(waiting);
  return done;
}

// Entities in use are stepped as well, since one may be handed out before it has finished loading.
void CEntityCachePool::Update() {
  for (Entities* where : {&m_free, &m_inUse})
    for (auto& [key, entities] : *where)
      for (C3DEntity* entity : entities)
        if (!IsLoaded(entity)) entity->Update(0);
  UpdateActionLoads();
}

void CEntityCachePool::LoadAction(const char* name, int kind, bool male, bool sync) {
  if (m_renderSystem != nullptr) m_renderSystem->LoadAction(name, kind, male, sync);
}

// Without a render system nothing can be loading, so the answer is true and a waiting caller goes
// on.
bool CEntityCachePool::IsActionSettled(const char* name, int kind, bool male) {
  return m_renderSystem == nullptr || m_renderSystem->IsActionSettled(name, kind, male);
}

void CEntityCachePool::CancelActionLoad(const char* name, int kind, bool male) {
  if (m_renderSystem != nullptr) m_renderSystem->CancelActionLoad(name, kind, male);
}

bool CEntityCachePool::ClearActionLoads() { return m_renderSystem == nullptr || m_renderSystem->ClearActionLoads(); }

void CEntityCachePool::UpdateActionLoads() {
  if (m_renderSystem != nullptr) m_renderSystem->UpdateActionLoads();
}

void CEntityCachePool::UnloadAction(const char* name, int kind, bool male) {
  if (m_renderSystem != nullptr) m_renderSystem->UnloadAction(name, kind, male);
}

void CEntityCachePool::ReleaseActions() {
  if (m_renderSystem != nullptr) m_renderSystem->ReleaseActions();
}

void CEntityCachePool::SetActionFlag(const char* name, int kind, bool male, bool flag) {
  if (m_renderSystem != nullptr) m_renderSystem->SetActionFlag(name, kind, male, flag);
}

}  // namespace KOV_CLIENT
