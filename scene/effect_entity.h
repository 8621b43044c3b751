#pragma once
// CEffectEntity: the entity over one engine effect. So far what the load
// operation reaches: its cache of engine effects by resource name, whose
// entries wait (null) while their load runs.
#include <map>

#include "scene/entity3d.h"

namespace KOV_CLIENT {

class CEffectEntity : public C3DEntity {
 public:
  CEffectEntity(CGraphicsResMng* resMng, const std::string& name, const std::string& resourceName, int lodLevel,
                bool checkForUpdates);
  // Releases the cached effects.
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

 private:
  std::map<std::string, ZARO::IMoveObject*> m_cache;
};

}  // namespace KOV_CLIENT
