// The kinds of the entity classes whose bodies grow with their own files.
#include "scene/entity_kinds.h"

#include "scene/effect_entity.h"
#include "scene/skeleton_model_entity.h"

namespace KOV_CLIENT {

int CModelEntity::GetKind() const { return entity_kind::kModel; }
bool CModelEntity::IsKindOf(int kind) const { return kind == entity_kind::kModel || C3DEntity::IsKindOf(kind); }

int CSkeletonModelEntity::GetKind() const { return entity_kind::kSkeletonModel; }
bool CSkeletonModelEntity::IsKindOf(int kind) const {
  return kind == entity_kind::kSkeletonModel || CModelEntity::IsKindOf(kind);
}

int AvatarEntity::GetKind() const { return entity_kind::kAvatar; }
bool AvatarEntity::IsKindOf(int kind) const {
  return kind == entity_kind::kAvatar || CSkeletonModelEntity::IsKindOf(kind);
}

int CAvatarSkeletonModelEntity::GetKind() const { return entity_kind::kAvatarSkeletonModel; }
bool CAvatarSkeletonModelEntity::IsKindOf(int kind) const {
  return kind == entity_kind::kAvatarSkeletonModel || CSkeletonModelEntity::IsKindOf(kind);
}

int CEffectEntity::GetKind() const { return entity_kind::kEffect; }
bool CEffectEntity::IsKindOf(int kind) const { return kind == entity_kind::kEffect || C3DEntity::IsKindOf(kind); }

int CPrePassLightEntity::GetKind() const { return entity_kind::kPrePassLight; }
bool CPrePassLightEntity::IsKindOf(int kind) const {
  return kind == entity_kind::kPrePassLight || C3DEntity::IsKindOf(kind);
}

}  // namespace KOV_CLIENT
