#pragma once
// The entity cache pool the module hands the host's engine (the engine
// object's frame object): models, effects and skeleton models made ahead of
// time under a key and handed out, and the actions of humans and pets
// loaded ahead of time. The host and the modules it loads call it; the
// order of the operations and their argument types are fixed. The engine
// steps it (Update) every frame, after the game instance's Tick.
#include <string>

namespace KOV_CLIENT {

class CEffectEntity;
class CMediaEndEntity;
class CModelEntity;
class CSkeletonModelEntity;

class I_Entity_Cache_Pool {
 public:
  // An entity handed out goes back to the free ones of its key; any other
  // (made on a miss, or never the pool's) is released. Null is ignored.
  virtual void ReturnEntity(CMediaEndEntity* entity) = 0;
  // Deletes the pool.
  virtual void Release() = 0;
  // Releases every free entity.
  virtual void ReleaseFreeEntities() = 0;
  // count entities of resource made ahead and kept free under it; true
  // (effects: false for an empty name, which makes none).
  virtual bool PreloadModels(const std::string& resource, int lodLevel, int count) = 0;
  virtual bool PreloadEffects(const std::string& resource, int lodLevel, int count) = 0;
  virtual bool PreloadSkeletonModels(const std::string& resource, int lodLevel, int count) = 0;
  // The first free entity of key, when it is of the class asked for (else
  // null, and it stays free); without one a new entity that the pool does
  // not keep.
  virtual CModelEntity* GetModelEntity(std::string key, int lodLevel, bool sync) = 0;
  virtual CEffectEntity* GetEffectEntity(std::string key, int lodLevel, bool sync) = 0;
  virtual CSkeletonModelEntity* GetSkeletonModelEntity(std::string key, int lodLevel, bool sync) = 0;
  // 1: effects preload in the background and their keys are waited for; 0
  // (the default): at once, and nothing is waited for.
  virtual void SetPreloadMode(int mode) = 0;
  // Whether every key waited for is loaded; *notLoaded counts the entities
  // still loading. A complete key is no longer waited for.
  virtual bool IsPreloadDone(int* notLoaded) = 0;
  // Steps the entities still loading, then the action loads.
  virtual void Update() = 0;
  // Actions of a human (kind 0) or a pet (kind 1) of a sex, by name.
  virtual void LoadAction(const char* name, int kind, bool male, bool sync) = 0;
  // No load of the action is pending.
  virtual bool IsActionSettled(const char* name, int kind, bool male) = 0;
  virtual void CancelActionLoad(const char* name, int kind, bool male) = 0;
  // Keeps only the loads flagged false; true.
  virtual bool ClearActionLoads() = 0;
  virtual void UpdateActionLoads() = 0;
  virtual void UnloadAction(const char* name, int kind, bool male) = 0;
  virtual void ReleaseActions() = 0;
  virtual void SetActionFlag(const char* name, int kind, bool male, bool flag) = 0;
  virtual ~I_Entity_Cache_Pool() = default;
};

}  // namespace KOV_CLIENT
