#include "scene/avatar_skeleton_model_entity.h"

#include <algorithm>

#include "engine/renderer.h"
#include "scene/entity_factory.h"
#include "scene/entity_kinds.h"
#include "scene/render_system.h"

namespace KOV_CLIENT {

CAvatarSkeletonModelEntity::CAvatarSkeletonModelEntity(CGraphicsResMng* resMng, const std::string& name, bool male,
                                                       int lodLevel)
    : CSkeletonModelEntity(resMng, name, "", lodLevel, true), m_male(male) {
  CRenderSystem* system = resMng != nullptr ? resMng->GetRenderSystem() : nullptr;
  ZARO::IRenderer* renderer = system != nullptr ? system->GetRenderer() : nullptr;
  if (renderer == nullptr) return;
  SetEngineObject(renderer->CreateAvatarSkeletonModel({lodLevel, lodLevel}, name.c_str(), male, 0));
  RefreshEngineObject();
}

int CAvatarSkeletonModelEntity::GetKind() const { return entity_kind::kAvatarSkeletonModel; }
bool CAvatarSkeletonModelEntity::IsKindOf(int kind) const {
  return kind == entity_kind::kAvatarSkeletonModel || CSkeletonModelEntity::IsKindOf(kind);
}

void CAvatarSkeletonModelEntity::SetEngineObject(ZARO::IMoveObject* object) {
  CSkeletonModelEntity::SetEngineObject(object);
  m_petModel = dynamic_cast<ZARO::IAvatarSkeletonModel*>(object);
}

void CAvatarSkeletonModelEntity::ClearOperations() {
  CSkeletonModelEntity::ClearOperations();
  std::fill(std::begin(m_pendingAdornments), std::end(m_pendingAdornments), nullptr);
  std::fill(std::begin(m_pendingBodyParts), std::end(m_pendingBodyParts), nullptr);
}

void CAvatarSkeletonModelEntity::SetPendingOperation(int kind, int index, Operation* operation) {
  CSkeletonModelEntity::SetPendingOperation(kind, index, operation);
  if (kind == 4 && index >= 0 && index < 2) m_pendingBodyParts[index] = operation;
  if (kind == 5 && index >= 0 && index < 4) m_pendingAdornments[index] = operation;
}

Operation* CAvatarSkeletonModelEntity::GetPendingOperation(int kind, int index) const {
  if (kind == 4) return index >= 0 && index < 2 ? m_pendingBodyParts[index] : nullptr;
  if (kind == 5) return index >= 0 && index < 4 ? m_pendingAdornments[index] : nullptr;
  return CSkeletonModelEntity::GetPendingOperation(kind, index);
}

}  // namespace KOV_CLIENT
