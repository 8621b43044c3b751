#pragma once
// CSkeletonModelEntity: the model entity over an engine skeleton model. So
// far what the operations reach: the engine skeleton model, the pending
// action and next-action slots of the four channels, the channel-0 action
// clock, the download flags and the filed bone attachments.
#include <map>
#include <vector>

#include "engine/skeleton.h"
#include "scene/model_entity.h"

namespace KOV_CLIENT {

class Operation;

class CSkeletonModelEntity : public CModelEntity {
 public:
  CSkeletonModelEntity(CGraphicsResMng* resMng, const std::string& name, const std::string& resourceName, int lodLevel,
                       bool checkForUpdates);

  int GetKind() const override;
  bool IsKindOf(int kind) const override;
  // The model and the skeleton model are the same object.
  void SetEngineObject(ZARO::IMoveObject* object) override;
  // Then the pending slots are empty.
  void ClearOperations() override;
  // The base update, then the action clock moves on.
  void OnUpdate(float elapsedMs) override;

  // Null here; an avatar answers its engine avatar model.
  virtual ZARO::IAvatarModel* GetAvatarModel() const { return nullptr; }
  // Forgets the operation of a slot: kind 1 the action of a channel, 2 its
  // next action (channels 0 to 3); the dressed entities add their kinds.
  virtual void ClearPendingOperation(int kind, int index);
  // Files an operation in a slot; a slot that does not exist stores nothing.
  virtual void SetPendingOperation(int kind, int index, Operation* operation);
  virtual Operation* GetPendingOperation(int kind, int index) const;

  ZARO::ISkeletonModel* GetSkeletonModel() const { return m_skeletonModel; }
  // Seconds: channel 0 the action clock, another channel its engine time
  // (0 without a skeleton model).
  float GetActionTime(int channel) const;
  // The filed record of that bone key and id, or null.
  ZARO::AttachRecord* FindAttachment(int boneKey, int id);

  bool GetActionDownloaded() const { return m_actionDownloaded; }
  void SetActionDownloaded(bool ok) { m_actionDownloaded = ok; }
  bool GetBodyPartDownloaded() const { return m_bodyPartDownloaded; }
  void SetBodyPartDownloaded(bool ok) { m_bodyPartDownloaded = ok; }
  bool GetAdornmentDownloaded() const { return m_adornmentDownloaded; }
  void SetAdornmentDownloaded(bool ok) { m_adornmentDownloaded = ok; }

 protected:
  ZARO::ISkeletonModel* m_skeletonModel = nullptr;
  std::map<int, std::vector<ZARO::AttachRecord>> m_boneAttachments;
  Operation* m_pendingActions[4] = {nullptr, nullptr, nullptr, nullptr};
  Operation* m_pendingNextActions[4] = {nullptr, nullptr, nullptr, nullptr};
  float m_actionClock = 0;  // ms
  bool m_actionDownloaded = true;
  bool m_bodyPartDownloaded = true;
  bool m_adornmentDownloaded = true;
};

}  // namespace KOV_CLIENT
