/*
 * Tests whether a screen point hits an actor's model by casting a ray through it, and hands a
 * target to the actor's pose object. The renderer is reached through the actor manager, its
 * resource manager and the render system; a missing link counts as no hit.
 */
#include "actor/chr_actor.h"

#include "actor/seat_pose.h"
#include "engine/objects.h"
#include "engine/renderer.h"
#include "scene/actor_manager.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "scene/skeleton_model_entity.h"

namespace KOV_CLIENT {

namespace {

constexpr float kNoHitDistance = 100000000.0f;
constexpr int kMaxRayHits = 10;

ZARO::IRenderer* RendererOf(ActorManager* manager) {
  CGraphicsResMng* resources = manager != nullptr ? manager->GetGraphicsResMng() : nullptr;
  CRenderSystem* system = resources != nullptr ? resources->GetRenderSystem() : nullptr;
  return system != nullptr ? system->GetRenderer() : nullptr;
}

}  // namespace

CChrActor::CChrActor(ActorManager* owner, const char* name) : CSkeletonActorEx(owner, name) {}

CChrActor::~CChrActor() = default;

bool CChrActor::hitTest(int viewHeight, const ActorScreenPoint* point, float* outDistanceSquared,
                        const float* viewRect) {
  // Written before the early returns, so a miss leaves a huge distance rather than a stale one.
  if (outDistanceSquared != nullptr) *outDistanceSquared = kNoHitDistance;
  if (point == nullptr || m_entity == nullptr) return false;
  ZARO::IRenderer* renderer = RendererOf(GetActorManager());
  if (renderer == nullptr) return false;
  // The renderer counts pixels up from the bottom edge of the view.
  int x = point->x, y = viewHeight - point->y;
  if (viewRect != nullptr) {
    x = static_cast<int>(static_cast<float>(point->x) - viewRect[0]);
    // With height 600, viewRect starting 100, 50, 400 and point (150, 200), x is 50 and y is 600 -
    // 150 - 200 = 250.
    y = viewHeight - static_cast<int>(static_cast<float>(viewHeight) - viewRect[1] - viewRect[2]) - point->y;
  }
  KOVVec3 origin, direction;
  renderer->ScreenPointToRay(x, y, &origin, &direction);
  ZARO::RayHit hits[kMaxRayHits];
  const int count = m_entity->RayHitTest(&origin, &direction, hits);
  // The count is checked against the array size too, so a larger count cannot read past it.
  for (int i = 0; i < count && i < kMaxRayHits; ++i) {
    const float dx = hits[i].point[0] - origin.x, dy = hits[i].point[1] - origin.y, dz = hits[i].point[2] - origin.z;
    const float squared = dx * dx + dy * dy + dz * dz;
    // Distances stay squared: an offset of (3, 4, 0) gives 25.
    if (outDistanceSquared != nullptr && squared < *outDistanceSquared) *outDistanceSquared = squared;
  }
  return count > 0;
}

// The parameters take w before z but Set takes z first: (1, 2, 3, 4) becomes Set(1, 2, 4, 3).
// Without a pose the call does nothing.
void CChrActor::setPoseTarget(float x, float y, float w, float z) {
  if (m_poseHolder != nullptr && m_poseHolder->pose != nullptr) m_poseHolder->pose->Set(x, y, z, w);
}

}  // namespace KOV_CLIENT
