#pragma once
// CModelEntity: the entity over one engine model. So far its kind and what a
// scene's re-lighting calls: the light-map set to take, loaded and applied.
#include "scene/entity3d.h"

namespace KOV_CLIENT {

class CModelEntity : public C3DEntity {
 public:
  CModelEntity(CGraphicsResMng* resMng, const std::string& name, const std::string& resourceName, int lodLevel,
               bool checkForUpdates)
      : C3DEntity(resMng, name, resourceName, lodLevel, checkForUpdates) {}

  int GetKind() const override;
  bool IsKindOf(int kind) const override;

  // The name that selects the light-map set.
  void SetReplaceResource(const std::string& name) { m_replaceResource = name; }
  const std::string& GetReplaceResource() const { return m_replaceResource; }
  void LoadLightMaps() { ++m_lightMapLoads; }
  void ApplyLightMaps() { ++m_lightMapApplications; }
  int GetLightMapLoads() const { return m_lightMapLoads; }
  int GetLightMapApplications() const { return m_lightMapApplications; }

 private:
  std::string m_replaceResource;
  int m_lightMapLoads = 0;
  int m_lightMapApplications = 0;
};

}  // namespace KOV_CLIENT
