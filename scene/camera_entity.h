#pragma once
// CCameraEntity: the entity over one engine camera. It keeps what a stage or
// a UI scene animates on a camera (position and rotation through C3DEntity,
// the look-at target, the up vector, the perspective with a field of view
// adapted to the viewport, depth of field, named post-process parameters)
// and a smoothed offset that follows a target (scene/camera_target.h,
// scene/camera_position_control.h). Its users read the effective eye and
// look-at point, the position and target shifted by that offset.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/objects.h"
#include "scene/camera_types.h"
#include "scene/entity3d.h"
#include "scene/post_process_params.h"

namespace ZARO {
class IRenderer;
}

namespace KOV_CLIENT {

class CameraPositionControl;
class CameraTargetSource;
class ITargetPosition;

class CCameraEntity : public C3DEntity {
 public:
  using PostProcessParams = KOV_CLIENT::PostProcessParams;

  // Ready at once over the camera, with the renderer of the manager's render
  // system; gives the engine the default perspective and fills the
  // effective eye and look-at point.
  CCameraEntity(CGraphicsResMng* resMng, const std::string& name, ZARO::ICamera* camera);
  ~CCameraEntity() override;

  int GetKind() const override;
  bool IsKindOf(int kind) const override;
  // Only the scene is kept: the engine camera never joins an engine scene.
  void AttachToScene(CSceneEntity* scene) override;
  void DetachFromScene(CSceneEntity* scene) override;
  // In place of the base update (no operations, no engine advance, no media
  // clock): the offset from the target, without its vertical part, gives
  // the effective eye and look-at point.
  void OnUpdate(float elapsedMs) override;

  // Stores the position only: the engine camera stays where it is.
  void SetPosition(const KOVVec3& position) override;
  // Turns the entity; the target keeps its distance along the turned +y.
  void SetRotation(const KOVVec3& angles) override;

  // The look-at target less the position.
  virtual void GetDirection(KOVVec3& out) const;
  virtual const KOVVec3& GetUp() const { return m_up; }
  virtual void SetUp(const KOVVec3& up) { m_up = up; }
  // Eye, target and up stored as given, the rotation turning +y towards the
  // target and +z towards up; an eye on the target looks along -z.
  virtual void LookAt(const KOVVec3& eye, const KOVVec3& target, const KOVVec3& up);
  virtual void SetLookAt(const KOVVec3& target) { m_lookAt = target; }
  // The engine camera turns about the axis; the angle (radians) is added to
  // the Euler angle of that axis.
  virtual void RotateY(float angle);
  virtual void RotateZ(float angle);
  virtual void RotateX(float angle);
  virtual void RotateAxis(const KOVVec3& axis, float degrees);
  // The engine camera moves; position and target follow, by +d on x and z
  // and by -d on y.
  virtual void MoveZ(float d);
  virtual void MoveX(float d);
  virtual void MoveY(float d);
  // The engine camera's, unchanged; null without one.
  virtual const KOVMat4* GetViewMatrix() const;
  // On the renderer with this camera made current for the call.
  virtual void SetViewMatrix(const KOVMat4* matrix);
  virtual const KOVMat4* GetProjectionMatrix() const;
  virtual void SetProjectionMatrix(const KOVMat4* matrix);
  // Stores fov and planes, the viewport's aspect (ratio is not used) and
  // the fov adapted to it from the 4:3 reference; nothing while the
  // viewport has no height. The engine is not told.
  virtual void SetPerspective(float fov, float ratio, float nearPlane, float farPlane);
  virtual void GetPerspective(float& fov, float& ratio, float& nearPlane, float& farPlane) const;
  // As GetPerspective, with the adapted fov while auto change is on.
  virtual void GetEffectivePerspective(float& fov, float& ratio, float& nearPlane, float& farPlane) const;
  // Tells the renderer, this camera made current for the call; stores nothing.
  virtual void ApplyPerspective(float fov, float ratio, float nearPlane, float farPlane);
  virtual void SetFovAutoChange(bool on) { m_fovAutoChange = on; }
  virtual bool GetFovAutoChange() const { return m_fovAutoChange; }
  virtual float GetFocalPlane() const { return m_focalPlane; }
  virtual void SetFocalPlane(float plane) { m_focalPlane = plane; }
  virtual float GetDofRange() const { return m_dofRange; }
  virtual void SetDofRange(float range) { m_dofRange = range; }
  virtual float GetConfusion() const { return m_confusion; }
  virtual void SetConfusion(float confusion) { m_confusion = confusion; }
  virtual void GetLookAt(KOVVec3& out) const { out = m_lookAt; }
  // False, storing nothing, for a disabled effect.
  virtual bool SetPostProcessParam(const char* effect, const char* param, const KOVVec4& value);
  virtual const PostProcessParams& GetPostProcessParams() const { return m_postProcess; }
  // The effect's parameters are dropped and it takes no new ones until enabled.
  virtual void DisablePostProcess(const char* effect);
  // Enabling takes new parameters again; the dropped ones stay dropped.
  virtual void EnablePostProcess(const char* effect, bool enable);
  // Not owned; its sample interval becomes the calculator's. Refreshes the target.
  virtual void SetTargetSource(CameraTargetSource* source);
  // As of the last OnUpdate.
  virtual void GetEffectivePosition(KOVVec3& out) const { out = m_effectivePosition; }
  virtual void GetEffectiveLookAt(KOVVec3& out) const { out = m_effectiveLookAt; }
  virtual void ClearSamples();
  virtual void SetMaxSamples(int count);
  virtual void SetSampleInterval(int interval);

  // The target is looked up only here: none without a source or while the
  // smooth type is none. The samples restart either way.
  void RefreshTarget();
  void SetTargets(const int& id);
  void SetTargetType(TargetType type);
  void SetSmoothType(SmoothType type);

  SmoothType GetSmoothType() const { return m_smoothType; }
  TargetType GetTargetType() const { return m_targetType; }
  int GetTargets() const { return m_targets; }
  ITargetPosition* GetCurrentTarget() const { return m_currentTarget; }
  CameraPositionControl* GetPositionControl() const { return m_positionControl.get(); }
  ZARO::ICamera* GetEngineCamera() const { return m_camera; }

 private:
  // previous := the current camera; this one current; the call; previous again.
  template <class Call>
  void OnCurrentCamera(Call call);
  // The engine camera turns about the unit axis; the angle is added to that
  // Euler angle unchanged and the rotation set again.
  void TurnEulerAngle(const KOVVec3& axis, float KOVVec3::*angleOf, float angle);

  float m_focalPlane = 0.0f;
  float m_dofRange = 1999.0f;
  float m_confusion = 0.0f;
  KOVVec3 m_up{0, 0, 1};  // the world is z-up; the camera looks along its +y
  ZARO::IRenderer* m_renderer;
  ZARO::ICamera* m_camera;
  KOVVec3 m_lookAt;
  PostProcessParams m_postProcess;
  std::set<std::string> m_disabledPostProcess;
  CameraTargetSource* m_targetSource = nullptr;
  ITargetPosition* m_currentTarget = nullptr;
  std::unique_ptr<CameraPositionControl> m_positionControl;
  KOVVec3 m_effectivePosition{0, 0, 0};
  KOVVec3 m_effectiveLookAt{0, 0, 0};
  SmoothType m_smoothType = SmoothType_NONE;
  TargetType m_targetType = TargetType_ALL_TARGET;
  std::int32_t m_targets = -1;
  float m_fov;
  float m_ratio;
  float m_nearPlane;
  float m_farPlane;
  float m_adaptedFov;
  bool m_fovAutoChange = true;
};

}  // namespace KOV_CLIENT
