#pragma once
// The faces a camera follows its target through. The stage implements both:
// it finds the target positions (follow lights use them too) and gives the
// camera the source when one of its camera clips starts.
#include <string>

#include "engine/kov_types.h"
#include "scene/camera_types.h"

namespace KOV_CLIENT {

// A point that moves with the scene, configured by named parameters.
class ITargetPosition {
 public:
  virtual ~ITargetPosition() = default;
  // Every implementation ignores the argument.
  virtual void Refresh(void* unused) = 0;
  // A later value of a name replaces the earlier one.
  virtual void SetParam(const char* name, const std::string& value) = 0;
  virtual KOVVec3 GetPosition() = 0;
};

class CameraTargetSource {
 public:
  virtual ~CameraTargetSource() = default;
  // The target of that type among the ids the word names; null when there is
  // none. The target stays the source's.
  virtual ITargetPosition* FindTarget(TargetType type, const int* targets) = 0;
  // In the units of the camera's sample times (thousandths of a millisecond).
  virtual int GetSampleInterval() = 0;
};

}  // namespace KOV_CLIENT
