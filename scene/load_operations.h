#pragma once
// The operations that fetch a resource (when the entity found it must be
// downloaded) and then load it in an engine task: models and effects (applied
// as soon as ready), actions, body parts, adornments and cosmetics (applied
// at the end of their batch). Each starts in its constructor. Every way out
// of an action or piece kind clears its slot on the entity.
#include <string>

#include "scene/operation.h"
#include "scene/operation_pool.h"
#include "scene/operation_records.h"

namespace KOV_CLIENT {

class ModelOperation : public TaskOperation {
 public:
  ModelOperation(bool needsDownload, int queueIndex, C3DEntity* owner, const std::string& resourceName, int lodLevel,
                 bool loadFlag);
  void Start() override;
  void Apply(C3DEntity* entity) override;

 private:
  int m_lodLevel;
  bool m_loadFlag;
};

class EffectOperation : public TaskOperation {
 public:
  EffectOperation(bool needsDownload, int queueIndex, C3DEntity* owner, const std::string& resourceName, int lodLevel);
  void Start() override;
  void Apply(C3DEntity* entity) override;
  void handle_error() override;
  void handle_down_error() override;
  // The effect entity switched its resource meanwhile: the loaded effect
  // only goes into its cache.
  void SetCancelled(bool cancelled) { m_cancelled = cancelled; }

 private:
  int m_lodLevel;
  bool m_cancelled = false;
};

class ActionOperation : public TaskOperation {
 public:
  ActionOperation(bool needsDownload, int queueIndex, const ActionRecord& record, const std::string& resourceName,
                  bool loadThroughModel);
  void Start() override;
  void Apply(C3DEntity* entity) override;
  void handle_error() override;
  void handle_down_error() override;
  void SetDownloadResult(bool ok) override;
  const ActionRecord& GetRecord() const { return m_record; }
  bool LoadsThroughModel() const { return m_loadThroughModel; }

 protected:
  // For NextActionOperation, which starts and reports its download as this.
  struct Next {};
  ActionOperation(Next, bool needsDownload, int queueIndex, const ActionRecord& record, const std::string& resourceName,
                  bool loadThroughModel);

  ActionRecord m_record;
  bool m_loadThroughModel;
};

class NextActionOperation : public ActionOperation {
 public:
  NextActionOperation(bool needsDownload, int queueIndex, const ActionRecord& record, const std::string& resourceName,
                      bool loadThroughModel);
  void Apply(C3DEntity* entity) override;
  void handle_error() override;
  void handle_down_error() override;
};

class LoadActionOperation : public TaskOperation {
 public:
  LoadActionOperation(bool needsDownload, int queueIndex, const ActionRecord& record, const std::string& resourceName);
  void Start() override;
  // Only gives the engine task back.
  void Apply(C3DEntity* entity) override;
  const ActionRecord& GetRecord() const { return m_record; }

 private:
  ActionRecord m_record;
};

class BodypartOperation : public TaskOperation, public PooledOperation<BodypartOperation> {
 public:
  BodypartOperation(bool needsDownload, int queueIndex, const BodypartRecord& record, const std::string& resourceName);
  void Start() override;
  void Apply(C3DEntity* entity) override;
  void handle_error() override;
  void handle_down_error() override;
  void SetDownloadResult(bool ok) override;
  const BodypartRecord& GetRecord() const { return m_record; }

 private:
  void ClearSlot();
  BodypartRecord m_record;
};

class AdornmentOperation : public TaskOperation, public PooledOperation<AdornmentOperation> {
 public:
  AdornmentOperation(bool needsDownload, int queueIndex, const AdornmentOperationRecord& record,
                     const std::string& resourceName);
  void Start() override;
  void Apply(C3DEntity* entity) override;
  void handle_error() override;
  void handle_down_error() override;
  void SetDownloadResult(bool ok) override;
  const AdornmentOperationRecord& GetRecord() const { return m_record; }

 private:
  void ClearSlot();
  AdornmentOperationRecord m_record;
};

class CosmeticOperation : public TaskOperation {
 public:
  CosmeticOperation(bool needsDownload, int queueIndex, const CosmeticRecord& record, const std::string& resourceName);
  void Start() override;
  void Apply(C3DEntity* entity) override;
  void handle_error() override;
  void handle_down_error() override;
  void SetDownloadResult(bool ok) override;
  const CosmeticRecord& GetRecord() const { return m_record; }

 private:
  void ClearSlot();
  CosmeticRecord m_record;
};

}  // namespace KOV_CLIENT
