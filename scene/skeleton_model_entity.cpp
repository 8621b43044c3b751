#include "scene/skeleton_model_entity.h"

#include "scene/entity_kinds.h"

namespace KOV_CLIENT {
namespace {

bool IsChannel(int index) { return index >= 0 && index < 4; }

}  // namespace

CSkeletonModelEntity::CSkeletonModelEntity(CGraphicsResMng* resMng, const std::string& name,
                                           const std::string& resourceName, int lodLevel, bool checkForUpdates)
    : CModelEntity(resMng, name, resourceName, lodLevel, checkForUpdates) {}

int CSkeletonModelEntity::GetKind() const { return entity_kind::kSkeletonModel; }
bool CSkeletonModelEntity::IsKindOf(int kind) const {
  return kind == entity_kind::kSkeletonModel || CModelEntity::IsKindOf(kind);
}

void CSkeletonModelEntity::SetEngineObject(ZARO::IMoveObject* object) {
  CModelEntity::SetEngineObject(object);
  m_skeletonModel = dynamic_cast<ZARO::ISkeletonModel*>(object);
}

void CSkeletonModelEntity::ClearOperations() {
  CModelEntity::ClearOperations();
  for (int i = 0; i < 4; ++i) m_pendingActions[i] = m_pendingNextActions[i] = nullptr;
}

void CSkeletonModelEntity::OnUpdate(float elapsedMs) {
  CModelEntity::OnUpdate(elapsedMs);
  m_actionClock += elapsedMs;
}

void CSkeletonModelEntity::ClearPendingOperation(int kind, int index) { SetPendingOperation(kind, index, nullptr); }

void CSkeletonModelEntity::SetPendingOperation(int kind, int index, Operation* operation) {
  if (!IsChannel(index)) return;
  if (kind == 1) m_pendingActions[index] = operation;
  if (kind == 2) m_pendingNextActions[index] = operation;
}

Operation* CSkeletonModelEntity::GetPendingOperation(int kind, int index) const {
  if (!IsChannel(index)) return nullptr;
  if (kind == 1) return m_pendingActions[index];
  if (kind == 2) return m_pendingNextActions[index];
  return nullptr;
}

float CSkeletonModelEntity::GetActionTime(int channel) const {
  if (channel == 0) return m_actionClock / 1000.0f;
  ZARO::IActionChannel* c = m_skeletonModel != nullptr ? m_skeletonModel->GetChannel(channel) : nullptr;
  return c != nullptr ? c->GetTime() : 0.0f;
}

ZARO::AttachRecord* CSkeletonModelEntity::FindAttachment(int boneKey, int id) {
  std::vector<ZARO::AttachRecord>& records = m_boneAttachments[boneKey];
  for (ZARO::AttachRecord& r : records)
    if (r.id == id) return &r;
  return nullptr;
}

}  // namespace KOV_CLIENT
