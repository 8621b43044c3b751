// The render pass the host calls to draw the scene window: the window's
// viewport, the camera placed for the frame, picking under the pointer, the
// actors with their follow effects, their overlays farthest first, the pet
// head's screen position and the 2D overlay camera.
#include <algorithm>
#include <cmath>
#include <vector>

#include "actor/ui_avatar_actor.h"
#include "actor/ui_pet_actor.h"
#include "core/math/mat4.h"
#include "engine/scene.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "platform/client_frame/avatar/textmng/text_mng.h"
#include "scene/actor_manager.h"
#include "scene/camera_entity.h"
#include "scene/effect_entity.h"
#include "scene/entity_factory.h"
#include "stage/stage.h"
#include "ui_scene/loop_scene.h"
#include "ui_scene/tui_scene.h"

namespace KOV_CLIENT {

namespace {

// Half an overlay's depth extent: the 2D overlay camera's near and far.
constexpr float kOverlayDepth = 4096.0f;

CRenderSystem* RenderSystemOf(ActorManager* manager) {
  CGraphicsResMng* graphics = manager != nullptr ? manager->GetGraphicsResMng() : nullptr;
  return graphics != nullptr ? graphics->GetRenderSystem() : nullptr;
}

// An actor with its depth along the view, for the overlays' order.
template <class A>
struct Ranked {
  A* actor;
  float depth;
};

// The actors of kind A in manager order with the depth of their root bone
// along the unit view vector from eye, farthest first; an actor without a
// root bone has nothing to draw an overlay at and is left out.
template <class A>
const std::vector<Ranked<A>>& FarthestFirst(ActorManager* manager, const KOVVec3& eye, const KOVVec3& view) {
  // Kept from frame to frame, so that a pass allocates only when the actors grow.
  static thread_local std::vector<Ranked<A>> ranked;
  ranked.clear();
  if (manager == nullptr) return ranked;
  for (Actor* actor : manager->GetActiveActors()) {
    auto* kind = dynamic_cast<A*>(actor);
    const KOVMat4* root = kind != nullptr ? kind->getRootBoneMatrix() : nullptr;
    if (root == nullptr) continue;
    const float depth = (root->m[3] - eye.x) * view.x + (root->m[7] - eye.y) * view.y + (root->m[11] - eye.z) * view.z;
    // Put in after every actor as far or farther: equal depths keep the
    // manager's order, and no sort buffer is taken from the heap.
    const auto at = std::upper_bound(ranked.begin(), ranked.end(), depth,
                                     [](float d, const Ranked<A>& other) { return d > other.depth; });
    ranked.insert(at, {kind, depth});
  }
  return ranked;
}

// A dancer's labels and overlays, at its own head anchor.
void DrawLabels(DancerTextMng* texts, HostUI* host, ZARO::IRenderer* renderer) {
  if (texts == nullptr) return;
  texts->drawTextItems(0.5f, host, renderer, 0, false, 0.0f, 0.0f, 0.0f);
  texts->drawOverlays(renderer, false, 0.0f, 0.0f, 0.0f);
}

KOVVec3 Unit(const KOVVec3& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return length > 0.0f ? KOVVec3{v.x / length, v.y / length, v.z / length} : v;
}

}  // namespace

void TUIScene::RenderPass() {
  Actor* cameraActor = FindCameraActor(false);
  ZARO::IScene* view = GetEngineView();
  HostUI* host = GetHostUI();
  if (cameraActor == nullptr || view == nullptr || host == nullptr) return;
  // Checked before the pass begins, so that no pass is left half made.
  CCameraEntity* camera = CameraEntityOf(cameraActor);
  if (camera == nullptr) return;

  std::uint16_t saved[4] = {0, 0, 0, 0};
  view->GetViewport(saved);
  std::uint16_t viewport[4] = {0, 0, 0, 0};
  const bool windowViewport = m_useWindowViewport && WindowViewport(viewport);
  view->PassCallA();
  view->PassCallB();
  Stage* stage = m_stage != nullptr ? m_stage->GetStage() : nullptr;
  if (stage != nullptr) stage->SetDrawCamera(camera, m_useWindowViewport);
  if (windowViewport) {
    view->SetViewport(viewport);
    view->EnterViewportGuard();
  }
  view->PassSetupA(2);
  view->PassSetupB();

  const CameraPlacement placement = PlaceCamera(camera, true);
  if (placement.fixed) view->SetViewport(m_fixedViewport);
  ApplyCameraPlacement(view, placement);

  const std::uint16_t* pickArea = placement.fixed ? m_fixedViewport : (windowViewport ? viewport : nullptr);
  float pickRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  if (pickArea != nullptr) std::copy(pickArea, pickArea + 4, pickRect);
  KOVVec3 eye = placement.eye;
  PickAt(&eye, pickArea != nullptr ? pickRect : nullptr);
  HoverStageObject(0, pickArea != nullptr ? pickRect : nullptr);
  m_mousePoints.clear();

  CRenderSystem* renderScene = RenderSystemOf(m_pAvatarMgr);
  CameraRecord frame;
  GetCameraFrame(frame.position, frame.direction, frame.up);
  if (m_stage != nullptr) m_stage->SwitchSceneOn();
  if (m_pAvatarMgr != nullptr)
    for (Actor* actor : m_pAvatarMgr->GetActiveActors()) {
      actor->Render(renderScene, false);
      auto* avatar = dynamic_cast<TUIAvatarActorEx*>(actor);
      DancerEffectsMng* effects = avatar != nullptr ? avatar->getDancerEffects() : nullptr;
      if (effects == nullptr) continue;
      effects->updateFollowEffects(frame);
      effects->noOperation(renderScene);
    }
  if (m_pPetMgr != nullptr)
    for (Actor* actor : m_pPetMgr->GetActiveActors()) {
      actor->Render(renderScene, false);
      auto* pet = dynamic_cast<TUIPetActorEx*>(actor);
      if (DancerEffectsMng* effects = pet != nullptr ? pet->getDancerEffects() : nullptr)
        effects->updateFollowEffects(frame);
    }
  if (m_stage != nullptr) m_stage->ApplyCamera();

  KOVVec3 direction;
  camera->GetDirection(direction);
  const KOVVec3 along = Unit(direction);
  // The labels draw through the host's renderer, whose batch the label pass filled.
  ZARO::IRenderer* renderer = HostRendererOf(host);
  for (const auto& [avatar, depth] : FarthestFirst<TUIAvatarActorEx>(m_pAvatarMgr, placement.eye, along)) {
    if (m_overlayViewportOn) view->SetViewport(m_overlayViewport);
    DrawLabels(avatar->getDancerTexts(), host, renderer);
    avatar->drawOverlay(renderScene, view, placement.fov);
    if (m_overlayViewportOn) view->SetViewport(windowViewport ? viewport : saved);
  }
  for (const auto& [pet, depth] : FarthestFirst<TUIPetActorEx>(m_pPetMgr, placement.eye, along))
    DrawLabels(pet->getDancerTexts(), host, renderer);

  UpdatePetHeadPosition();
  if (m_stage != nullptr) m_stage->SwitchSceneOff();
  if (windowViewport) view->LeaveViewportGuard();

  KOVMat4 projection;
  view->BuildOrtho(0.0f, static_cast<float>(host->GetViewWidth()), 0.0f, static_cast<float>(host->GetViewHeight()),
                   -kOverlayDepth, kOverlayDepth, &projection);
  view->SetProjectionMatrix(&projection);
  view->SetViewMatrix(&identity_mat4());

  view->PassCallA();
  view->PassCallB();
  view->PassSetupA(2);
  view->PassSetupB();
  if (windowViewport) view->SetViewport(saved);
}

}  // namespace KOV_CLIENT
