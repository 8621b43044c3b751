// The kinds of the entity classes whose bodies are still small.
#include "scene/entity_kinds.h"

#include "scene/prepass_light_entity.h"

namespace KOV_CLIENT {

int CPrePassLightEntity::GetKind() const { return entity_kind::kPrePassLight; }
bool CPrePassLightEntity::IsKindOf(int kind) const {
  return kind == entity_kind::kPrePassLight || C3DEntity::IsKindOf(kind);
}

}  // namespace KOV_CLIENT
