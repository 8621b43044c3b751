#include "scene/avatar_entity.h"

#include <algorithm>

#include "engine/renderer.h"
#include "scene/entity_factory.h"
#include "scene/entity_kinds.h"
#include "scene/render_system.h"

namespace KOV_CLIENT {

AvatarEntity::AvatarEntity(CGraphicsResMng* resMng, const std::string& name, bool male, int lodLevel)
    : CSkeletonModelEntity(resMng, name, "", lodLevel, true), m_male(male) {
  CRenderSystem* system = resMng != nullptr ? resMng->GetRenderSystem() : nullptr;
  ZARO::IRenderer* renderer = system != nullptr ? system->GetRenderer() : nullptr;
  if (renderer == nullptr) return;
  SetEngineObject(renderer->CreateAvatarModel({lodLevel, lodLevel}, name.c_str(), male, 0));
  RefreshEngineObject();
}

int AvatarEntity::GetKind() const { return entity_kind::kAvatar; }
bool AvatarEntity::IsKindOf(int kind) const {
  return kind == entity_kind::kAvatar || CSkeletonModelEntity::IsKindOf(kind);
}

void AvatarEntity::SetEngineObject(ZARO::IMoveObject* object) {
  CSkeletonModelEntity::SetEngineObject(object);
  m_avatarModel = dynamic_cast<ZARO::IAvatarModel*>(object);
}

void AvatarEntity::ClearOperations() {
  CSkeletonModelEntity::ClearOperations();
  std::fill(std::begin(m_pendingCosmetics), std::end(m_pendingCosmetics), nullptr);
  std::fill(std::begin(m_pendingAdornments), std::end(m_pendingAdornments), nullptr);
  std::fill(std::begin(m_pendingBodyParts), std::end(m_pendingBodyParts), nullptr);
  for (auto& [position, op] : m_extraPendingBodyParts) op = nullptr;
}

void AvatarEntity::SetPendingOperation(int kind, int index, Operation* operation) {
  CSkeletonModelEntity::SetPendingOperation(kind, index, operation);
  if (kind == 4) {
    if (index >= 0 && index < 12) m_pendingBodyParts[index] = operation;
    if (index == 55 || index == 56) {
      // Clearing an absent entry adds none.
      if (operation != nullptr || m_extraPendingBodyParts.count(index) != 0) m_extraPendingBodyParts[index] = operation;
    }
  } else if (kind == 5 && index >= 0 && index < 14) {
    m_pendingAdornments[index] = operation;
  } else if (kind == 9 && index >= 0 && index < 4) {
    m_pendingCosmetics[index] = operation;
  }
}

Operation* AvatarEntity::GetPendingOperation(int kind, int index) const {
  if (kind == 4) {
    if (index >= 0 && index < 12) return m_pendingBodyParts[index];
    const auto it = m_extraPendingBodyParts.find(index);
    return it != m_extraPendingBodyParts.end() ? it->second : nullptr;
  }
  if (kind == 5) return index >= 0 && index < 14 ? m_pendingAdornments[index] : nullptr;
  if (kind == 9) return index >= 0 && index < 4 ? m_pendingCosmetics[index] : nullptr;
  return CSkeletonModelEntity::GetPendingOperation(kind, index);
}

void AvatarEntity::ApplyLoadedBodyPart(ZARO::ITask* task, int /*position*/) {
  if (m_avatarModel != nullptr) m_avatarModel->ApplyBodyPartTask(task);
  CommitOperations(true);
}

// The per-position colours and shader values the avatar remembers arrive
// with its dressing; until then there is nothing to send again.
void AvatarEntity::ReapplyPartParameters(int /*position*/) {}

void AvatarEntity::SetAdornmentHidden(int index, bool hidden) {
  if (m_avatarModel != nullptr) m_avatarModel->SetAdornmentHidden(index, hidden);
  const auto it = std::find(m_hiddenAdornments.begin(), m_hiddenAdornments.end(), index);
  if (hidden && it == m_hiddenAdornments.end()) m_hiddenAdornments.push_back(index);
  if (!hidden && it != m_hiddenAdornments.end()) m_hiddenAdornments.erase(it);
}

ZARO::IMoveObject* AvatarEntity::GetAdornmentObject(int index) const {
  return m_avatarModel != nullptr ? m_avatarModel->GetAdornmentObject(index) : nullptr;
}

void AvatarEntity::ReapplyAdornmentPlacement(int index, const AdornmentOffset& offset) {
  if (std::find(m_hiddenAdornments.begin(), m_hiddenAdornments.end(), index) != m_hiddenAdornments.end())
    SetAdornmentHidden(index, true);
  if (!offset.valid) return;
  if (ZARO::IMoveObject* object = GetAdornmentObject(index)) {
    const float* v = offset.values;
    ApplyAdornmentOffset(object, v[0], v[1], v[2], v[3], v[4], v[5]);
  }
}

void ApplyAdornmentOffset(ZARO::IMoveObject* object, float a, float b, float c, float d, float e, float f) {
  if (object == nullptr) return;
  KOVMat4 m;
  m.m[0] = m.m[5] = m.m[10] = m.m[15] = 1;
  m.m[3] = c;
  m.m[7] = -b;
  m.m[11] = a;
  object->SetLocationMatrix(&m);
  object->SetAngles(d, e, f);
}

}  // namespace KOV_CLIENT
