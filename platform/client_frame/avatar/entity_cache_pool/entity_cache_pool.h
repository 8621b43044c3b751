#pragma once
// The entity cache pool the game instance creates over the entity factory
// and hands to the host's engine (host/entity_cache_pool.h states the
// contract). Entities are pooled by their resource name exactly as given:
// each is free (kept by the pool), in use (handed out and remembered) or
// outside the pool (made on a miss). The action half forwards to the render
// system's action bookkeeping.
#include <map>
#include <string>
#include <vector>

#include "host/entity_cache_pool.h"

namespace KOV_CLIENT {

class C3DEntity;
class CEntityFactory;
class CRenderSystem;

class CEntityCachePool final : public I_Entity_Cache_Pool {
 public:
  // factory may be null (no render device): the pool then makes nothing
  // and its action operations do nothing.
  explicit CEntityCachePool(CEntityFactory* factory);
  // Logs "pool destruct before entity all release" once for every key
  // still in use (those entities stay the users'), then releases the free ones.
  ~CEntityCachePool() override;
  CEntityCachePool(const CEntityCachePool&) = delete;
  CEntityCachePool& operator=(const CEntityCachePool&) = delete;

  void ReturnEntity(CMediaEndEntity* entity) override;
  void Release() override;
  void ReleaseFreeEntities() override;
  bool PreloadModels(const std::string& resource, int lodLevel, int count) override;
  bool PreloadEffects(const std::string& resource, int lodLevel, int count) override;
  bool PreloadSkeletonModels(const std::string& resource, int lodLevel, int count) override;
  // A model or skeleton model handed out takes the level; an effect replays.
  CModelEntity* GetModelEntity(std::string key, int lodLevel, bool sync) override;
  CEffectEntity* GetEffectEntity(std::string key, int lodLevel, bool sync) override;
  CSkeletonModelEntity* GetSkeletonModelEntity(std::string key, int lodLevel, bool sync) override;
  void SetPreloadMode(int mode) override;
  bool IsPreloadDone(int* notLoaded) override;
  // Only entities not loaded yet are touched (updated by 0 ms).
  void Update() override;
  void LoadAction(const char* name, int kind, bool male, bool sync) override;
  bool IsActionSettled(const char* name, int kind, bool male) override;
  void CancelActionLoad(const char* name, int kind, bool male) override;
  bool ClearActionLoads() override;
  void UpdateActionLoads() override;
  void UnloadAction(const char* name, int kind, bool male) override;
  void ReleaseActions() override;
  void SetActionFlag(const char* name, int kind, bool male, bool flag) override;

  CEntityFactory* GetFactory() const { return m_factory; }
  int GetPreloadMode() const { return m_preloadMode; }
  // Every entity the pool keeps is one it made, so each is a 3D entity (or
  // null, where the factory made none): the frame's loaded check reads its
  // lists with no question of kind.
  using Entities = std::map<std::string, std::vector<C3DEntity*>>;
  const Entities& GetInUseEntities() const { return m_inUse; }
  const Entities& GetFreeEntities() const { return m_free; }
  const std::vector<std::string>& GetPendingPreloadKeys() const { return m_pendingKeys; }

 private:
  // The first free entity of key when it is an Entity (moved to in use and
  // prepared), else null (left free); a new one from make() when key has
  // none free.
  template <class Entity, class Make, class Prepare>
  Entity* HandOut(const std::string& key, Make make, Prepare prepare);
  void Keep(Entities& where, const std::string& key, C3DEntity* pEntity);

  CEntityFactory* m_factory;
  CRenderSystem* m_renderSystem;
  Entities m_inUse;
  Entities m_free;
  int m_preloadMode = 0;
  std::vector<std::string> m_pendingKeys;
};

}  // namespace KOV_CLIENT
