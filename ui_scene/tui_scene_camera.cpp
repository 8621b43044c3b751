// The scene's camera: the three drag values, the stage camera they move,
// its placement for the engine view and the stage's engine camera, and the
// camera lookups the listeners and the framing code use.
#include <cmath>

#include "core/log/log.h"
#include "core/math/angles.h"
#include "engine/objects.h"
#include "engine/scene.h"
#include "scene/actor.h"
#include "scene/actor_manager.h"
#include "scene/camera_entity.h"
#include "scene/entity_kinds.h"
#include "scene/scene_entity.h"
#include "stage/object/camera_effect_object.h"
#include "stage/stage.h"
#include "ui_scene/loop_scene.h"
#include "ui_scene/tui_scene.h"

namespace KOV_CLIENT {

namespace {

// The aspect the stage cameras' fields of view are made for.
constexpr float kReferenceAspect = 4.0f / 3.0f;
constexpr const char* kCameraEntityName = "camera";
constexpr const char* kGetCameraEntity = "TUIScene::GetCameraEntity [UICameraAnimationActionListner] ";

KOVVec3 Plus(const KOVVec3& a, const KOVVec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

bool Given(const char* text) { return text != nullptr && *text != '\0'; }

}  // namespace

// Adds one drag step to the turn, zoom and height values, in that order. A lock stops its own
// value from growing, yet with clamp set a locked value is still brought into its limits. The turn
// has no limits.
void TUIScene::ApplyMouseDrag(float turn, float zoom, float height, bool clamp) {
  if (!m_cameraControl) return;
  m_dragAngles[0] += turn;
  if (!m_lockZoom) m_dragAngles[1] += zoom;
  if (!m_lockHeight) m_dragAngles[2] += height;
  if (!clamp) return;
  // The order matters when a limit pair is inverted: the last clamp wins.
  if (m_dragAngles[1] > m_zoomMax) m_dragAngles[1] = m_zoomMax;
  // With a maximum of 1 and a minimum of 2, a zoom of 1.5 becomes 1 and then 2. Height is clamped
  // the other way round, so there the maximum would win.
  if (m_dragAngles[1] < m_zoomMin) m_dragAngles[1] = m_zoomMin;
  if (m_dragAngles[2] < m_heightMin) m_dragAngles[2] = m_heightMin;
  if (m_dragAngles[2] > m_heightMax) m_dragAngles[2] = m_heightMax;
}

// The view is reached through the avatar manager's scene. Without a manager or a scene it is null,
// and UpdateCamera then does nothing.
ZARO::IScene* TUIScene::GetEngineView() const {
  CSceneEntity* scene = m_pAvatarMgr != nullptr ? m_pAvatarMgr->GetScene() : nullptr;
  return scene != nullptr ? scene->GetEngineScene() : nullptr;
}

// Finds either the camera named in m_cameraName or the stage script's default, with no fallback
// from one to the other. Pass false for logged when a missing camera is an expected outcome.
Actor* TUIScene::FindCameraActor(bool logged) {
  Actor* actor = nullptr;
  if (m_stage != nullptr)
    actor = m_useNamedCamera ? m_stage->FindStageObject(m_cameraName.c_str()) : m_stage->GetScriptCameraActor();
  if (actor != nullptr || !logged) return actor;
  if (m_useNamedCamera)
    g_Log<LogCat::SystemLog, LogLevel::critical>("找不到名为：", m_cameraName.c_str(), " 的相机!!");
  else
    g_Log<LogCat::SystemLog, LogLevel::critical>("找不到场景脚本的默认相机！");
  return nullptr;
}

CCameraEntity* TUIScene::CameraEntityOf(Actor* cameraActor) {
  // The entity must pass both the kind check and the cast to be used. A null actor comes back as
  // null without a message from here.
  CMediaEndEntity* entity = cameraActor != nullptr ? cameraActor->FindEntity(kCameraEntityName) : nullptr;
  if (entity != nullptr && entity->IsKindOf(entity_kind::kCamera))
    if (auto* camera = dynamic_cast<CCameraEntity*>(entity)) return camera;
  // Nothing can be placed without it: say so rather than draw from nowhere.
  if (cameraActor != nullptr)
    g_Log<LogCat::SystemLog, LogLevel::error>("[TUIScene] the camera actor ", cameraActor->GetName().c_str(),
                                              " has no camera entity");
  return nullptr;
}

// Looks up a camera for callers that need to know which step failed: each missing link, from the
// stage to the final cast, logs its own message and gives null.
CCameraEntity* TUIScene::GetCameraEntity(const char* name) {
  if (m_stage == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::error>(kGetCameraEntity, "m_stage is null!");
    return nullptr;
  }
  if (m_stage->GetActorManager() == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::error>(kGetCameraEntity, "cannot get ActorManager!");
    return nullptr;
  }
  // Null and empty names differ. Null takes the scene's own choice, which is m_cameraName when
  // named cameras are in use; an empty string asks for the stage script's camera even then.
  const char* used = name != nullptr ? name : (m_useNamedCamera ? m_cameraName.c_str() : "");
  const bool named = Given(used);
  Actor* actor = named ? m_stage->FindStageObject(used) : m_stage->GetScriptCameraActor();
  if (actor == nullptr) {
    if (named)
      g_Log<LogCat::SystemLog, LogLevel::error>(kGetCameraEntity, "cannot get the cam actor: ", used);
    else
      g_Log<LogCat::SystemLog, LogLevel::error>(kGetCameraEntity, "cannot get the cam actor of m_stage!");
    return nullptr;
  }
  CMediaEndEntity* entity = actor->FindEntity(kCameraEntityName);
  auto* camera =
      entity != nullptr && entity->IsKindOf(entity_kind::kCamera) ? dynamic_cast<CCameraEntity*>(entity) : nullptr;
  if (camera == nullptr) {
    if (named)
      g_Log<LogCat::SystemLog, LogLevel::error>(kGetCameraEntity,
                                                "cannot cast to CCameraEntity from the cam actor: ", used);
    else
      g_Log<LogCat::SystemLog, LogLevel::error>(kGetCameraEntity,
                                                "cannot cast to CCameraEntity from the cam of m_stage!");
  }
  return camera;
}

void TUIScene::GetCameraFrame(KOVVec3& eye, KOVVec3& view, KOVVec3& up) {
  // Cleared first, so a caller gets zero vectors when there is no stage, camera or entity. This
  // reads the script camera even when the scene uses a named one.
  eye = view = up = KOVVec3{0.0f, 0.0f, 0.0f};
  CameraEffectObject* camera = m_stage != nullptr ? m_stage->GetScriptCameraActor() : nullptr;
  CCameraEntity* entity = camera != nullptr ? camera->GetCameraEntity() : nullptr;
  if (entity == nullptr) return;
  entity->GetPosition(eye);
  entity->GetDirection(view);
  up = entity->GetUp();
}

// Moves the camera around its look-at point about the vertical axis and returns the new position.
// The angle is in radians, and a failure returns the zero vector.
KOVVec3 TUIScene::OrbitCamera(float angle) {
  if (m_stage == nullptr || m_stage->GetActorManager() == nullptr) return {0.0f, 0.0f, 0.0f};
  CCameraEntity* camera = CameraEntityOf(FindCameraActor(true));
  if (camera == nullptr) return {0.0f, 0.0f, 0.0f};
  KOVVec3 view, centre;
  camera->GetDirection(view);
  camera->GetLookAt(centre);
  const float c = std::cos(angle), s = std::sin(angle);
  // The view direction is turned by minus the angle in the XY plane and subtracted from the
  // centre; its z is unchanged. With the centre at the origin and a view of (1, 0, 0), angle 0
  // puts the eye at (-1, 0, 0) and a quarter turn at (0, 1, 0).
  const KOVVec3 eye{centre.x - (c * view.x + s * view.y), centre.y - (c * view.y - s * view.x), centre.z - view.z};
  camera->SetPosition(eye);
  return eye;
}

// Gives the native window's place in the view as x, y, width and height. On false the output isn't
// written, so callers must test the result.
bool TUIScene::WindowViewport(std::uint16_t out[4]) const {
  IUIWnd* native = GetNativeWnd();
  HostUI* host = GetHostUI();
  if (native == nullptr || host == nullptr) return false;
  UIRect rect;
  native->CopyRect(&rect);
  UIPoint origin;
  native->CopyPosition(&origin);
  const std::int32_t width = rect.right - rect.left, height = rect.top - rect.bottom;
  std::int32_t x = origin.x < 0 ? 0 : origin.x;
  std::int32_t y = origin.y < 0 ? 0 : origin.y;
  // A window reaching past the right edge is pulled back: with x = 700, a width of 400 and a view
  // 800 wide, x becomes 400. The next line does the same for the height.
  if (x + width + 1 > host->GetViewWidth()) x = host->GetViewWidth() - width;
  if (y + height + 1 > host->GetViewHeight()) y = host->GetViewHeight() - height;
  // A window wider than the view would start left of it.
  const std::int32_t values[4] = {x, y, width, height};
  // A width of 900 in a view of 800 makes x -100, which would turn into 65436 in 16 bits, so
  // negative values become 0.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint16_t>(values[i] < 0 ? 0 : values[i]);
  return true;
}

// Works out eye, target, up and projection without moving the camera entity, so the drag values
// are added afresh to its stored position on each call. The one state it changes is the recorded
// field-of-view ratio.
TUIScene::CameraPlacement TUIScene::PlaceCamera(CCameraEntity* camera, bool renderPass) {
  CameraPlacement p;
  const float zoom = m_dragAngles[1], height = m_dragAngles[2];
  camera->GetPosition(p.eye);
  // Zoom runs along the horizontal line toward the world's origin.
  const float length = std::sqrt(p.eye.x * p.eye.x + p.eye.y * p.eye.y + p.eye.z * p.eye.z);
  // The length includes z, so a raised eye moves less across the ground: from (3, 0, 4) the length
  // is 5, dx is -0.6, and a zoom of 1 brings x to 2.4. An eye at the origin has no direction and
  // is not moved by zoom.
  const float dx = length > 0.0f ? -p.eye.x / length : 0.0f, dy = length > 0.0f ? -p.eye.y / length : 0.0f;
  p.eye.x += zoom * dx;
  p.eye.y += zoom * dy;
  p.eye.z += height;
  p.up = camera->GetUp();
  camera->GetLookAt(p.target);
  // The target gets the same shift as the eye, which keeps the viewing direction through zoom and
  // height changes.
  p.target.x += zoom * dx;
  p.target.y += zoom * dy;
  p.target.z += height;

  if (renderPass && m_keepCameraProjection) {
    camera->GetEffectivePerspective(p.fov, p.aspect, p.nearPlane, p.farPlane);
  } else {
    float fov0 = 0.0f, ratio = 0.0f;
    camera->GetPerspective(fov0, ratio, p.nearPlane, p.farPlane);
    const float reference = m_referenceAspect > 0.0f ? m_referenceAspect : kReferenceAspect;
    UIRect rect;
    if (IUIWnd* native = GetNativeWnd()) native->CopyRect(&rect);
    // The edges are inclusive, hence the 1 added to each side. A height of zero falls back to the
    // reference aspect instead of dividing by it.
    const float rectHeight = static_cast<float>(rect.top - rect.bottom + 1);
    p.aspect = rectHeight != 0.0f ? static_cast<float>(rect.right - rect.left + 1) / rectHeight : reference;
    // Scales the tangent of the half angle by the window's aspect over the reference. A camera at
    // 90 degrees made for 4:3 gets about 106.3 in a 16:9 window, and stays at 90 in a 4:3 one.
    p.fov = 2.0f * std::atan(std::tan(fov0 * kRadiansPerDegree / 2.0f) * p.aspect / reference) * kDegreesPerRadian;
    if (m_keepFovRatio) {
      // The ratio is recorded once and then reused, so later window shapes change the aspect but
      // not the field of view. If 90 became 106.3, the ratio is about 1.18, and a camera at 60
      // then gets about 70.8. A zero angle records 1 to avoid the division.
      if (m_fovRatioPending) {
        m_fovRatio = fov0 != 0.0f ? p.fov / fov0 : 1.0f;
        m_fovRatioPending = false;
      }
      p.fov = m_fovRatio * fov0;
    }
  }
  // The offsets come after the zoom, so they don't affect its direction. Being separate for eye
  // and target, they can change the viewing direction.
  p.eye = Plus(p.eye, m_eyeOffset);
  p.target = Plus(p.target, m_targetOffset);
  // The fixed projection gives way to a kept ratio or a set reference aspect. It replaces the
  // field of view and aspect alone; the near and far planes remain the camera's.
  if (m_fixedProjection && !m_keepFovRatio && !(m_referenceAspect > 0.0f)) {
    p.fov = m_fixedFov;
    p.aspect = m_fixedAspect;
    p.fixed = true;
  }
  return p;
}

// Gives the same placement to the engine view, its linked camera if there is one, and the stage's
// engine camera, so that they agree. The view must not be null. A missing stage camera ends the
// work after the view is already updated.
void TUIScene::ApplyCameraPlacement(ZARO::IScene* view, const CameraPlacement& p) {
  view->SetPerspective(p.fov, p.aspect, p.nearPlane, p.farPlane, 1);
  if (ZARO::ICamera* linked = view->GetCamera()) linked->LookAt(p.eye, p.target, p.up);
  view->SetPerspective(p.fov, p.aspect, p.nearPlane, p.farPlane, 0);
  view->SetLookAt(p.eye, p.target, p.up);
  view->UpdateCamera();
  Stage* stage = m_stage != nullptr ? m_stage->GetStage() : nullptr;
  ZARO::ICamera* stageCamera = stage != nullptr ? stage->GetEngineCamera() : nullptr;
  if (stageCamera == nullptr) return;
  stageCamera->SetPerspective(p.fov, p.aspect, p.nearPlane, p.farPlane, true);
  stageCamera->SetPerspective(p.fov, p.aspect, p.nearPlane, p.farPlane, false);
  stageCamera->LookAt(p.eye, p.target, p.up);
  stageCamera->Commit();
}

// Places the camera for the current drag values. If the view, the camera actor or its entity is
// missing, it returns before the view is touched.
void TUIScene::UpdateCamera() {
  ZARO::IScene* view = GetEngineView();
  if (view == nullptr) return;
  Actor* cameraActor = FindCameraActor(true);
  if (cameraActor == nullptr) return;
  CCameraEntity* camera = CameraEntityOf(cameraActor);
  if (camera == nullptr) return;
  std::uint16_t saved[4] = {0, 0, 0, 0};
  // Saved before the window's viewport is set, because the view must get its own one back after
  // the placement has been applied.
  view->GetViewport(saved);
  std::uint16_t viewport[4] = {0, 0, 0, 0};
  const bool windowViewport = m_useWindowViewport && WindowViewport(viewport);
  if (windowViewport) view->SetViewport(viewport);
  ApplyCameraPlacement(view, PlaceCamera(camera, false));
  if (windowViewport) view->SetViewport(saved);
}

// Computes the overlay rectangle when switched on. If that fails the flag drops back to false, so
// a true flag set here comes with a filled rectangle. Switching off leaves the old numbers in
// place.
void TUIScene::SetOverlayViewport(bool on) {
  m_overlayViewportOn = on;
  if (!on) return;
  std::uint16_t window[4] = {0, 0, 0, 0};
  HostUI* host = GetHostUI();
  // The zero check protects the division by the view's height below. WindowViewport succeeds only
  // with a native window, which is why the window is used without a further test.
  if (host == nullptr || host->GetViewHeight() == 0 || !WindowViewport(window)) {
    m_overlayViewportOn = false;
    return;
  }
  UIRect rect;
  GetNativeWnd()->CopyRect(&rect);
  // As wide as the render target's aspect makes the window's height,
  // centred on the window.
  const float width = static_cast<float>(host->GetViewWidth()) / static_cast<float>(host->GetViewHeight()) *
                      static_cast<float>(rect.top - rect.bottom + 1);
  // For a 1600 by 900 target and a window 400 by 300 pixels at x = 600, the width is 533.3 and x
  // is 200 + 600 - 266.7, cut to 533.
  const auto x = static_cast<std::int32_t>(static_cast<float>(rect.right - rect.left + 1) * 0.5f +
                                           static_cast<float>(window[0]) - width * 0.5f);
  // Left of the target it would wrap in 16 bits: it starts at the edge.
  m_overlayViewport[0] = static_cast<std::uint16_t>(x < 0 ? 0 : x);
  m_overlayViewport[1] = window[1];
  // Stored as one less than the pixel count, matching the inclusive edges: the example gives 532
  // by 299.
  m_overlayViewport[2] = static_cast<std::uint16_t>(static_cast<std::int32_t>(width) - 1);
  m_overlayViewport[3] = static_cast<std::uint16_t>(rect.top - rect.bottom);
}

}  // namespace KOV_CLIENT
