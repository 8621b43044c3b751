// Framing for a UI camera animation: while a stage camera that a clip moves
// takes over, the scene draws through a fixed projection and viewport placed
// so that the avatar stays where the animation camera shows it.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/math/saturate.h"
#include "engine/objects.h"
#include "engine/renderer.h"
#include "scene/actor.h"
#include "scene/actor_manager.h"
#include "scene/camera_entity.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "stage/stage.h"
#include "ui_scene/loop_scene.h"
#include "ui_scene/tui_scene.h"

namespace KOV_CLIENT {

namespace {

constexpr double kPi = 3.14159265358979323846;

bool Given(const char* text) { return text != nullptr && *text != '\0'; }

// A pixel value as the viewport holds it: whole, inside 16 bits, NaN as 0.
std::uint16_t ToPixel(double value) {
  return static_cast<std::uint16_t>(std::clamp<std::int32_t>(TruncateToInt32(value), 0, 0xFFFF));
}

// The vertical field of view whose half-angle tangent is ratio times fov's.
float WidenedFov(float fov, double ratio) {
  return static_cast<float>(2.0 * std::atan(std::tan(fov / 2.0 * kPi / 180.0) * ratio) * 180.0 / kPi);
}

struct Projection {
  float fov, aspect, nearPlane, farPlane;
};

// What a framing run works with; any of them missing ends the run.
struct FramingCameras {
  CCameraEntity* animation = nullptr;  // the named stage camera
  CCameraEntity* scene = nullptr;      // the scene's own camera
  ZARO::IRenderer* renderer = nullptr;
  ZARO::ICamera* engine = nullptr;  // the stage's engine camera
};

bool FindFramingCameras(TUIScene& scene, const char* name, FramingCameras& out) {
  out.animation = scene.GetCameraEntity(name);
  if (out.animation == nullptr) return false;
  Stage* stage = scene.m_stage != nullptr ? scene.m_stage->GetStage() : nullptr;
  out.engine = stage != nullptr ? stage->GetEngineCamera() : nullptr;
  if (out.engine == nullptr) return false;
  CGraphicsResMng* graphics = scene.m_pAvatarMgr != nullptr ? scene.m_pAvatarMgr->GetGraphicsResMng() : nullptr;
  CRenderSystem* system = graphics != nullptr ? graphics->GetRenderSystem() : nullptr;
  out.renderer = system != nullptr ? system->GetRenderer() : nullptr;
  if (out.renderer == nullptr) return false;
  out.scene = scene.GetCameraEntity(nullptr);
  return out.scene != nullptr;
}

// Both cameras take the projection and the placement.
void PlaceCameras(const FramingCameras& cameras, const Projection& p, const KOVVec3& eye, const KOVVec3& target,
                  const KOVVec3& up) {
  cameras.renderer->SetPerspective(p.fov, p.aspect, p.nearPlane, p.farPlane, 0);
  cameras.renderer->SetLookAt(eye, target, up);
  cameras.renderer->UpdateCamera();
  cameras.engine->SetPerspective(p.fov, p.aspect, p.nearPlane, p.farPlane, false);
  cameras.engine->LookAt(eye, target, up);
  cameras.engine->Commit();
}

// m (p, 1) over its w: as it is for w 1, nothing (false) for w 0.
bool TransformDivided(const KOVMat4& m, const float p[3], float out[3]) {
  const float w = m.m[12] * p[0] + m.m[13] * p[1] + m.m[14] * p[2] + m.m[15];
  if (w == 0.0f) return false;
  for (int r = 0; r < 3; ++r) {
    out[r] = m.m[4 * r] * p[0] + m.m[4 * r + 1] * p[1] + m.m[4 * r + 2] * p[2] + m.m[4 * r + 3];
    if (w != 1.0f) out[r] /= w;
  }
  return true;
}

// The point through the engine camera's view and projection: its normalised
// x and y, (0, 0) when the projection's w is 0.
void ProjectPoint(ZARO::ICamera* camera, const KOVVec3& point, float& nx, float& ny) {
  const float p[3] = {point.x, point.y, point.z};
  float q[3] = {0.0f, 0.0f, 0.0f}, r[3] = {0.0f, 0.0f, 0.0f};
  TransformDivided(*camera->GetViewMatrix(), p, q);
  TransformDivided(*camera->GetProjectionMatrix(), q, r);
  nx = r[0];
  ny = r[1];
}

KOVVec3 Plus(const KOVVec3& a, const KOVVec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

}  // namespace

void TUIScene::FitFixedViewport(std::int32_t& dw, std::int32_t& dh) {
  UIRect rect;
  if (IUIWnd* native = GetNativeWnd()) native->CopyRect(&rect);
  dw = rect.right - rect.left;
  dh = rect.top - rect.bottom;
  const float windowAspect = static_cast<float>(dw + 1) / static_cast<float>(dh + 1);
  float w = 0.0f, h = 0.0f;
  if (windowAspect > m_fixedAspect) {
    w = static_cast<float>(dh) * m_fixedAspect;
    h = static_cast<float>(dh);
  } else {
    w = static_cast<float>(dw);
    h = static_cast<float>(dw) / m_fixedAspect;
  }
  m_fixedViewport[0] = 0;
  m_fixedViewport[1] = 0;
  m_fixedViewport[2] = ToPixel(std::min(w, static_cast<float>(dw)));
  m_fixedViewport[3] = ToPixel(std::min(h, static_cast<float>(dh)));
}

bool TUIScene::ViewRectangle(ZARO::IRenderer* renderer, std::uint16_t out[4]) const {
  if (m_useWindowViewport) return WindowViewport(out);
  renderer->GetViewport(out);
  return true;
}

void TUIScene::PlaceActorOnSeat(bool framing, float fov, float aspect, Actor* actor, const char* cameraName) {
  m_fixedProjection = framing;
  m_fixedFov = fov;
  m_fixedAspect = aspect;
  if (FindAvatarActor("chair") != nullptr)
    FrameChairCamera(cameraName);
  else
    FrameActorCamera(actor, cameraName);
}

void TUIScene::FrameChairCamera(const char* cameraName) {
  if (FindAvatarActor("chair") == nullptr) return;
  std::int32_t dw = 0, dh = 0;
  FitFixedViewport(dw, dh);
  FramingCameras cameras;
  if (!Given(cameraName) || !FindFramingCameras(*this, cameraName, cameras)) return;
  std::uint16_t view[4] = {0, 0, 0, 0};
  if (!ViewRectangle(cameras.renderer, view)) return;
  const float oldAspect = static_cast<float>(m_fixedViewport[2]) / static_cast<float>(m_fixedViewport[3]);
  std::copy(view, view + 4, m_fixedViewport);
  // A view without height has no aspect to take.
  if (view[3] == 0) return;
  const float newAspect = static_cast<float>(view[2]) / static_cast<float>(view[3]);
  if (newAspect > oldAspect) m_fixedFov = WidenedFov(m_fixedFov, newAspect / m_fixedAspect);
  m_fixedAspect = newAspect;
}

void TUIScene::FrameActorCamera(Actor* actor, const char* cameraName) {
  std::int32_t dw = 0, dh = 0;
  FitFixedViewport(dw, dh);
  FramingCameras cameras;
  if (actor == nullptr || !Given(cameraName) || !FindFramingCameras(*this, cameraName, cameras)) return;
  KOVVec3 position;
  actor->GetPosition(&position);
  std::uint16_t view[4] = {0, 0, 0, 0};
  if (!ViewRectangle(cameras.renderer, view)) return;
  const std::int32_t vx = view[0], vy = view[1], vw = view[2], vh = view[3];

  // Where the animation camera shows the actor, in the view.
  Projection animation{};
  cameras.animation->GetPerspective(animation.fov, animation.aspect, animation.nearPlane, animation.farPlane);
  if (!m_keepCameraProjection) {
    animation.aspect = static_cast<float>(static_cast<double>(dw + 1) / static_cast<double>(dh + 1));
    animation.fov = WidenedFov(animation.fov, animation.aspect * 0.75);
  }
  KOVVec3 eye, target;
  cameras.animation->GetPosition(eye);
  cameras.animation->GetLookAt(target);
  PlaceCameras(cameras, animation, eye, target, cameras.animation->GetUp());
  float nx = 0.0f, ny = 0.0f;
  ProjectPoint(cameras.engine, position, nx, ny);
  const std::int32_t s1x = TruncateToInt32((nx + 1.0) * vw * 0.5 + vx);
  const std::int32_t s1y = TruncateToInt32((ny + 1.0) * vh * 0.5 + vy);

  // Where the scene camera shows it inside the fitted box.
  Projection own{m_fixedFov, m_fixedAspect, 0.0f, 0.0f};
  float unusedFov = 0.0f, unusedAspect = 0.0f;
  cameras.scene->GetPerspective(unusedFov, unusedAspect, own.nearPlane, own.farPlane);
  cameras.scene->GetPosition(eye);
  cameras.scene->GetLookAt(target);
  PlaceCameras(cameras, own, Plus(eye, m_eyeOffset), Plus(target, m_targetOffset), cameras.scene->GetUp());
  ProjectPoint(cameras.engine, position, nx, ny);
  const std::int32_t w = m_fixedViewport[2], h = m_fixedViewport[3];
  const double s2x = (nx + 1.0) * w * 0.5, s2y = (ny + 1.0) * h * 0.5;

  // The box moved so that the actor lands on the first point, kept inside
  // the view, then widened about its centre by the nearer side's room.
  std::int32_t x = ToPixel(static_cast<double>(s1x) - TruncateToInt32(s2x));
  std::int32_t y = ToPixel(static_cast<double>(s1y) - TruncateToInt32(s2y));
  if (x < vx) x = vx;
  if (x + w > vx + vw) x = vw - w + vx;
  if (y < vy) y = vy;
  if (y + h > vy + vh) y = vh - h + vy;
  const std::int32_t left = x - vx;
  const std::int32_t right = x + w >= vx + vw ? 0 : vx + vw - (x + w);
  // A box wider than the view has no room on either side.
  const std::int32_t room = std::max(std::min(left, right), 0);
  m_fixedViewport[0] = ToPixel(x - room);
  m_fixedViewport[1] = ToPixel(y);
  m_fixedViewport[2] = ToPixel(w + 2 * room);
  if (h == 0) return;
  const float newAspect = static_cast<float>(m_fixedViewport[2]) / static_cast<float>(h);
  m_fixedFov = WidenedFov(m_fixedFov, newAspect / m_fixedAspect);
  m_fixedAspect = newAspect;
}

}  // namespace KOV_CLIENT
