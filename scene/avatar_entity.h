#pragma once
// AvatarEntity: a skeleton model entity over the engine's human avatar
// model, dressed through operations. So far what the operations reach: the
// avatar model, the pending body-part, adornment and cosmetic slots, the
// loaded body part handed to the model, and the hidden adornments.
#include <map>
#include <vector>

#include "scene/operation_records.h"
#include "scene/skeleton_model_entity.h"

namespace KOV_CLIENT {

class AvatarEntity : public CSkeletonModelEntity {
 public:
  // The renderer makes the avatar model at once.
  AvatarEntity(CGraphicsResMng* resMng, const std::string& name, bool male, int lodLevel);

  int GetKind() const override;
  bool IsKindOf(int kind) const override;
  void SetEngineObject(ZARO::IMoveObject* object) override;
  void ClearOperations() override;
  ZARO::IAvatarModel* GetAvatarModel() const override { return m_avatarModel; }
  // Kinds 4 (body parts 0 to 11, 55 and 56), 5 (adornments 0 to 13) and 9
  // (cosmetics 0 to 3) besides the actions.
  void SetPendingOperation(int kind, int index, Operation* operation) override;
  Operation* GetPendingOperation(int kind, int index) const override;

  bool IsMale() const { return m_male; }
  // A body-part task that has loaded goes to the avatar model; then the batch is committed.
  void ApplyLoadedBodyPart(ZARO::ITask* task, int position);
  // What is remembered for the position goes to the newly set part.
  void ReapplyPartParameters(int position);
  // The model's, and the list of hidden adornments the operations consult.
  void SetAdornmentHidden(int index, bool hidden);
  const std::vector<int>& GetHiddenAdornments() const { return m_hiddenAdornments; }
  ZARO::IMoveObject* GetAdornmentObject(int index) const;
  // After an adornment was set: hidden again when listed, and placed by a valid offset.
  void ReapplyAdornmentPlacement(int index, const AdornmentOffset& offset);

 private:
  bool m_male;
  ZARO::IAvatarModel* m_avatarModel = nullptr;
  Operation* m_pendingCosmetics[4] = {};
  Operation* m_pendingAdornments[14] = {};
  Operation* m_pendingBodyParts[12] = {};
  std::vector<int> m_hiddenAdornments;
  std::map<int, Operation*> m_extraPendingBodyParts;  // positions 55 and 56
};

// Places an adornment's object by the six values of its offset: a
// translation by (c, -b, a), and the angles d, e, f.
void ApplyAdornmentOffset(ZARO::IMoveObject* object, float a, float b, float c, float d, float e, float f);

}  // namespace KOV_CLIENT
