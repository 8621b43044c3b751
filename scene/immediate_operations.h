#pragma once
// Operations that need nothing loaded: the links of a child entity to its
// owner once the child has its engine object, the end marker of a batch,
// and the sync kinds that apply an action or a piece whose file is present.
// MakeQueuedOperation turns a sync kind the entity cannot take yet into its
// loading kind.
#include <string>

#include "scene/operation.h"
#include "scene/operation_pool.h"
#include "scene/operation_records.h"

namespace KOV_CLIENT {

// Waits (state 1) for the child's engine object, then is ready; dies when
// the child reports a resource error. Its entry in the owner's
// pending-operation map goes with its Cancel, on every way out.
class EntityOperation : public Operation {
 public:
  EntityOperation(C3DEntity* owner, C3DEntity* child);
  void Cancel() override;
  void Poll() override;
  C3DEntity* GetOwner() const { return m_owner; }
  C3DEntity* GetChild() const { return m_child; }

 protected:
  C3DEntity* m_owner;
  C3DEntity* m_child;
};

// An effect following its model.
class SetEffectOperation : public EntityOperation {
 public:
  SetEffectOperation(C3DEntity* owner, C3DEntity* child);
  void Apply(C3DEntity* entity) override;
};

// An entity on a bone: the filed attachment of (bone key, id).
class AttachOperation : public EntityOperation {
 public:
  AttachOperation(C3DEntity* owner, C3DEntity* child, int boneKey, int attachmentId);
  void Apply(C3DEntity* entity) override;

 private:
  int m_boneKey;
  int m_attachmentId;
};

// The end of a batch (C3DEntity::CommitOperations).
class ShowOperation : public Operation {
 public:
  explicit ShowOperation(bool completesLoad);
  bool CompletesLoad() const { return m_completesLoad; }

 private:
  bool m_completesLoad;
};

class ActionSyncOperation : public Operation {
 public:
  ActionSyncOperation(const ActionRecord& record, bool loadThroughModel);
  void Apply(C3DEntity* entity) override;
  const ActionRecord& GetRecord() const { return m_record; }
  bool LoadsThroughModel() const { return m_loadThroughModel; }

 protected:
  ActionRecord m_record;
  bool m_loadThroughModel;
};

class NextActionSyncOperation : public ActionSyncOperation {
 public:
  NextActionSyncOperation(const ActionRecord& record, bool loadThroughModel);
  void Apply(C3DEntity* entity) override;
};

// An empty resource name takes the piece off.
class BodypartSyncOperation : public Operation, public PooledOperation<BodypartSyncOperation> {
 public:
  BodypartSyncOperation(const BodypartRecord& record, const std::string& resourceName);
  void Apply(C3DEntity* entity) override;
  const BodypartRecord& GetRecord() const { return m_record; }
  const std::string& GetResourceName() const { return m_resourceName; }

 private:
  BodypartRecord m_record;
  std::string m_resourceName;
};

class AdornmentSyncOperation : public Operation, public PooledOperation<AdornmentSyncOperation> {
 public:
  AdornmentSyncOperation(const AdornmentOperationRecord& record, const std::string& resourceName);
  void Apply(C3DEntity* entity) override;
  const AdornmentOperationRecord& GetRecord() const { return m_record; }
  const std::string& GetResourceName() const { return m_resourceName; }

 private:
  AdornmentOperationRecord m_record;
  std::string m_resourceName;
};

class CosmeticSyncOperation : public Operation {
 public:
  CosmeticSyncOperation(const CosmeticRecord& record, const std::string& resourceName);
  void Apply(C3DEntity* entity) override;
  const CosmeticRecord& GetRecord() const { return m_record; }
  const std::string& GetResourceName() const { return m_resourceName; }

 private:
  CosmeticRecord m_record;
  std::string m_resourceName;
};

}  // namespace KOV_CLIENT
