#pragma once
// CChrActor: a character over a skeleton that the UI scene picks by its
// model (a ray through the screen point against the model's meshes) and
// whose seat pose the UI camera animation sets. Other modules of the client
// make it and hand it to a scene's avatar manager.
#include <cstdint>

#include "actor/skeleton_actor_ex.h"

namespace KOV_CLIENT {

struct SeatPoseHolder;

// A point in window pixels, y counting down from the top.
struct ActorScreenPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

class CChrActor : public CSkeletonActorEx {
 public:
  CChrActor(ActorManager* owner, const char* name);
  ~CChrActor() override;

  // The pick ray through the point (the view, when given, is its left, top
  // and height in window pixels) from the renderer of the actor's manager,
  // against the entity's model. The smallest squared distance from the ray's
  // origin to a hit point goes to outDistanceSquared, 100000000.0 when
  // nothing is hit; true for a hit.
  bool hitTest(int viewHeight, const ActorScreenPoint* point, float* outDistanceSquared, const float* viewRect);
  // With a holder and its pose record: SeatPose::Set (x, y, z, w). The
  // pair placement passes (x, y, 0, z).
  void setPoseTarget(float x, float y, float w, float z);

  // The caller's (not owned); null leaves setPoseTarget without effect.
  void setPoseHolder(SeatPoseHolder* holder) { m_poseHolder = holder; }

 private:
  SeatPoseHolder* m_poseHolder = nullptr;
};

}  // namespace KOV_CLIENT
