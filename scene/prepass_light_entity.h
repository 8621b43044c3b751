#pragma once
// CPrePassLightEntity: the base of the pre-pass light entities. So far its
// kind and whether it shines (visible and active, until the light's own
// switches arrive).
#include "scene/entity3d.h"

namespace KOV_CLIENT {

class CPrePassLightEntity : public C3DEntity {
 public:
  CPrePassLightEntity(CGraphicsResMng* resMng, const std::string& name, ZARO::IMoveObject* light)
      : C3DEntity(resMng, name, light) {}

  int GetKind() const override;
  bool IsKindOf(int kind) const override;
  bool IsEffectiveVisible() const { return IsVisible() && IsActive(); }
};

}  // namespace KOV_CLIENT
