#pragma once
// CEffectEntity: the entity over one engine effect. So far what the load
// operation and the model entities reach: its cache of engine effects by
// resource name, whose entries wait (null) while their load runs, and the
// model entity it is shown on as a child.
#include <map>

#include "scene/entity3d.h"

namespace KOV_CLIENT {

class CModelEntity;

class CEffectEntity : public C3DEntity {
 public:
  CEffectEntity(CGraphicsResMng* resMng, const std::string& name, const std::string& resourceName, int lodLevel,
                bool checkForUpdates);
  // Leaves its parent model; releases the cached effects.
  ~CEffectEntity() override;

  int GetKind() const override;
  bool IsKindOf(int kind) const override;

  // An entry waiting for its effect.
  void AddPendingCachedEffect(const std::string& name) { m_cache.emplace(name, nullptr); }
  // Files object under name when that entry waits and object is an effect;
  // false (nothing changes) otherwise.
  bool AddCachedEffect(const std::string& name, ZARO::IMoveObject* object);
  // The cached effect, null while pending or absent.
  ZARO::IMoveObject* FindCachedEffect(const std::string& name) const;
  bool IsCachePending(const std::string& name) const;

  // Set and cleared by CModelEntity::AttachChild and DetachChild; not owned.
  CModelEntity* GetParentModel() const { return m_parentModel; }
  void SetParentModel(CModelEntity* model) { m_parentModel = model; }

 private:
  std::map<std::string, ZARO::IMoveObject*> m_cache;
  CModelEntity* m_parentModel = nullptr;
};

}  // namespace KOV_CLIENT
