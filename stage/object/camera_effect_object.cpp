/*
 * Reads the stage camera through the object's first camera entity, which GetCameraEntity looks up
 * again on each call, so no pointer to it is kept here. That lookup restarts the object's own
 * entity cursor: calling these methods inside a BeginEntities/NextEntity loop over the same object
 * would disturb the loop.
 */
#include "stage/object/camera_effect_object.h"

#include "scene/camera_entity.h"
#include "scene/entity_kinds.h"

namespace KOV_CLIENT {

CameraEffectObject::~CameraEffectObject() = default;

void CameraEffectObject::GetCameraState(CameraState* out) {
  if (out == nullptr) return;
  *out = CameraState{};
  CCameraEntity* camera = GetCameraEntity();
  if (camera == nullptr) return;
  camera->GetEffectivePosition(out->eye);
  camera->GetDirection(out->direction);
  out->up = camera->GetUp();
  camera->GetEffectiveLookAt(out->lookAt);
  camera->GetEffectivePerspective(out->fov, out->aspect, out->nearPlane, out->farPlane);
  out->focalPlane = camera->GetFocalPlane();
  out->dofRange = camera->GetDofRange();
  out->confusion = camera->GetConfusion();
}

const CameraEffectObject::PostProcessParams& CameraEffectObject::GetPostProcessParams() {
  // A reference is returned, so the empty map must outlive the call; being static, it is shared by
  // all objects without a camera.
  static const PostProcessParams none;
  CCameraEntity* camera = GetCameraEntity();
  return camera != nullptr ? camera->GetPostProcessParams() : none;
}

void CameraEffectObject::DisablePostProcess(const char* effect) {
  if (CCameraEntity* camera = GetCameraEntity()) camera->DisablePostProcess(effect);
}

CCameraEntity* CameraEffectObject::GetCameraEntity() {
  BeginEntities();
  while (CMediaEndEntity* entity = NextEntity()) {
    if (entity->IsKindOf(entity_kind::kCamera)) return dynamic_cast<CCameraEntity*>(entity);
  }
  return nullptr;
}

}  // namespace KOV_CLIENT
