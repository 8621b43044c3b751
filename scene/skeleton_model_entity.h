#pragma once
// CSkeletonModelEntity: the model entity over an engine skeleton model. So
// far its kind.
#include "scene/model_entity.h"

namespace KOV_CLIENT {

class CSkeletonModelEntity : public CModelEntity {
 public:
  CSkeletonModelEntity(CGraphicsResMng* resMng, const std::string& name, const std::string& resourceName, int lodLevel,
                       bool checkForUpdates)
      : CModelEntity(resMng, name, resourceName, lodLevel, checkForUpdates) {}

  int GetKind() const override;
  bool IsKindOf(int kind) const override;
};

// An avatar: a skeleton model over the engine's human avatar model.
class AvatarEntity : public CSkeletonModelEntity {
 public:
  AvatarEntity(CGraphicsResMng* resMng, const std::string& name, bool male, int lodLevel)
      : CSkeletonModelEntity(resMng, name, "", lodLevel, true), m_male(male) {}

  int GetKind() const override;
  bool IsKindOf(int kind) const override;
  bool IsMale() const { return m_male; }

 private:
  bool m_male;
};

// A pet: a skeleton model over the engine's avatar skeleton model.
class CAvatarSkeletonModelEntity : public CSkeletonModelEntity {
 public:
  CAvatarSkeletonModelEntity(CGraphicsResMng* resMng, const std::string& name, bool male, int lodLevel)
      : CSkeletonModelEntity(resMng, name, "", lodLevel, true), m_male(male) {}

  int GetKind() const override;
  bool IsKindOf(int kind) const override;
  bool IsMale() const { return m_male; }

 private:
  bool m_male;
};

}  // namespace KOV_CLIENT
