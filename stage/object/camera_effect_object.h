#pragma once
// CameraEffectObject: the stage camera, a dynamic effect object holding a
// camera entity, which it reads whole for a frame and whose post-process
// operations it passes on. Without a camera entity (the stage always gives
// it one) the state reads as zeros and the parameters as none.
#include <map>
#include <string>

#include "engine/kov_types.h"
#include "stage/object/dynamic_effect_object.h"

namespace KOV_CLIENT {

class CCameraEntity;

// The 19 floats of a camera for one frame, in this order.
struct CameraState {
  KOVVec3 eye;        // the effective position
  KOVVec3 direction;  // look-at target minus position
  KOVVec3 up;
  KOVVec3 lookAt;  // the effective look-at point
  float fov;       // degrees, adapted when the camera changes it itself
  float aspect;
  float nearPlane;
  float farPlane;
  float focalPlane;
  float dofRange;
  float confusion;
};
static_assert(sizeof(CameraState) == 19 * sizeof(float));

class CameraEffectObject : public DynamicEffectObject {
 public:
  using PostProcessParams = std::map<std::string, std::map<std::string, KOVVec4>>;

  using DynamicEffectObject::DynamicEffectObject;
  ~CameraEffectObject() override;

  virtual void GetCameraState(CameraState* out);
  virtual const PostProcessParams& GetPostProcessParams();
  virtual void DisablePostProcess(const char* effect);
  // The first camera among the entities; null without one.
  virtual CCameraEntity* GetCameraEntity();
};

}  // namespace KOV_CLIENT
