#include "scene/camera_entity.h"

#include "scene/entity_kinds.h"

namespace KOV_CLIENT {

int CCameraEntity::GetKind() const { return entity_kind::kCamera; }

bool CCameraEntity::IsKindOf(int kind) const { return kind == entity_kind::kCamera || C3DEntity::IsKindOf(kind); }

void CCameraEntity::GetDirection(KOVVec3& out) const {
  out = {m_lookAt.x - m_position.x, m_lookAt.y - m_position.y, m_lookAt.z - m_position.z};
}

void CCameraEntity::SetPerspective(float fov, float ratio, float nearPlane, float farPlane) {
  m_fov = fov;
  m_ratio = ratio;
  m_nearPlane = nearPlane;
  m_farPlane = farPlane;
}

void CCameraEntity::GetPerspective(float& fov, float& ratio, float& nearPlane, float& farPlane) const {
  fov = m_fov;
  ratio = m_ratio;
  nearPlane = m_nearPlane;
  farPlane = m_farPlane;
}

}  // namespace KOV_CLIENT
