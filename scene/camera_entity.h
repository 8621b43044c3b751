#pragma once
// CCameraEntity: the entity over one engine camera. So far what a scene
// draws with: the look-at target, the up vector and the perspective.
#include "engine/objects.h"
#include "scene/entity3d.h"

namespace KOV_CLIENT {

class CCameraEntity : public C3DEntity {
 public:
  CCameraEntity(CGraphicsResMng* resMng, const std::string& name, ZARO::ICamera* camera)
      : C3DEntity(resMng, name, camera) {}

  int GetKind() const override;
  bool IsKindOf(int kind) const override;

  // The look-at target less the position.
  void GetDirection(KOVVec3& out) const;
  const KOVVec3& GetUp() const { return m_up; }
  void SetUp(const KOVVec3& up) { m_up = up; }
  void SetLookAt(const KOVVec3& target) { m_lookAt = target; }
  // Stores only; the engine is not called.
  void SetPerspective(float fov, float ratio, float nearPlane, float farPlane);
  void GetPerspective(float& fov, float& ratio, float& nearPlane, float& farPlane) const;

 private:
  KOVVec3 m_up{0, 0, 1};  // the world is z-up; the camera looks along its +y
  KOVVec3 m_lookAt{0, 1, 0};
  float m_fov = 45.0f;
  float m_ratio = 1.3333333f;
  float m_nearPlane = 1.0f;
  float m_farPlane = 3000.0f;
};

}  // namespace KOV_CLIENT
