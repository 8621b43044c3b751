#pragma once
// CAvatarSkeletonModelEntity: a pet, a skeleton model entity over the
// engine's avatar skeleton model. So far what the operations reach: the pet
// model and its pending body-part (2) and adornment (4) slots.
#include "scene/skeleton_model_entity.h"

namespace KOV_CLIENT {

class CAvatarSkeletonModelEntity : public CSkeletonModelEntity {
 public:
  // The renderer makes the pet model at once.
  CAvatarSkeletonModelEntity(CGraphicsResMng* resMng, const std::string& name, bool male, int lodLevel);

  int GetKind() const override;
  bool IsKindOf(int kind) const override;
  void SetEngineObject(ZARO::IMoveObject* object) override;
  void ClearOperations() override;
  void SetPendingOperation(int kind, int index, Operation* operation) override;
  Operation* GetPendingOperation(int kind, int index) const override;

  bool IsMale() const { return m_male; }
  ZARO::IAvatarSkeletonModel* GetPetModel() const { return m_petModel; }

 private:
  bool m_male;
  ZARO::IAvatarSkeletonModel* m_petModel = nullptr;
  Operation* m_pendingAdornments[4] = {};
  Operation* m_pendingBodyParts[2] = {};
};

}  // namespace KOV_CLIENT
