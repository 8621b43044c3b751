#pragma once
// The effect entity and the pre-pass light entity base. So far their kinds.
#include "scene/entity3d.h"

namespace KOV_CLIENT {

class CEffectEntity : public C3DEntity {
 public:
  CEffectEntity(CGraphicsResMng* resMng, const std::string& name, const std::string& resourceName, int lodLevel,
                bool checkForUpdates)
      : C3DEntity(resMng, name, resourceName, lodLevel, checkForUpdates) {
    m_renderLayer = 4;
  }

  int GetKind() const override;
  bool IsKindOf(int kind) const override;
};

class CPrePassLightEntity : public C3DEntity {
 public:
  CPrePassLightEntity(CGraphicsResMng* resMng, const std::string& name, ZARO::IMoveObject* light)
      : C3DEntity(resMng, name, light) {}

  int GetKind() const override;
  bool IsKindOf(int kind) const override;
};

}  // namespace KOV_CLIENT
