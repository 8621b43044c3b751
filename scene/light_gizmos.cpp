// The render system's light gizmos, by kind of light.
#include <cmath>

#include "core/math/angles.h"
#include "core/math/quaternion.h"
#include "scene/entity_kinds.h"
#include "scene/render_system.h"
#include "scene/wimble_light_entity.h"

namespace KOV_CLIENT {
namespace {

// Half of a quarter turn in radians (pi/4), since a quaternion holds the sine and cosine of half
// its angle.
constexpr float kQuarterTurnHalfAngle = 0.7853981852531433f;
constexpr float kDirectionLineLength = 200.0f;
const KOVColor kWhite{1, 1, 1, 1};
const KOVColor kBlue{0, 0, 1, 1};
const KOVColor kCyan{0, 1, 1, 1};

}  // namespace

void CRenderSystem::DrawGizmos(CPrePassLightEntity* light) {
  if (light == nullptr || !light->IsDrawBeamLine()) return;
  const KOVMat4 world = *light->GetWorldMatrix();
  KOVVec3 scale, position;
  KOVVec4 rotation;
  world.Decompose(scale, rotation, position);

  // The first matching kind draws. Only the direction light must also be active; the others need
  // just the beam line flag.
  if (light->IsKindOf(entity_kind::kWimbleLight)) {
    auto* spot = static_cast<CWimblePrePassLightEntity*>(light);
    // The light's angles are in degrees: an outer angle of 90 is passed as about 1.571. The outer
    // angle goes with the far range, the inner one with the near range.
    DrawCone(position, kWhite, m_renderer, world, spot->GetOuterAngle() * kRadiansPerDegree, spot->GetFarRange());
    DrawCone(position, kBlue, m_renderer, world, spot->GetInnerAngle() * kRadiansPerDegree, spot->GetNearRange());
  } else if (light->IsKindOf(entity_kind::kPointLight)) {
    const float s = std::sin(kQuarterTurnHalfAngle), c = std::cos(kQuarterTurnHalfAngle);
    // One circle takes the light's own rotation, the others a fixed 90 degree turn about X or Y: s
    // and c are both about 0.7071, scalar part last. Two radii make six circles.
    const KOVVec4 turns[3] = {rotation, {s, 0, 0, c}, {0, s, 0, c}};
    for (const float radius : {light->GetFarRange(), light->GetNearRange()})
      for (const KOVVec4& turn : turns) DrawCircle(position, turn, radius, kCyan, m_renderer);
  } else if (light->IsActive() && light->IsKindOf(entity_kind::kDirectionLight)) {
    // The light points along its local -Y axis.
    const KOVVec3 v = QuatRotate(rotation, {0, -1, 0});
    KOVVec3 line[2] = {position, {}};
    PointAlongDirection(line[1], position, v, kDirectionLineLength);
    DrawLines(line, 1, kWhite, m_renderer);
  }
}

}  // namespace KOV_CLIENT
