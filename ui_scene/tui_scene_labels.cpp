// The label pass the host calls after the render pass: every actor's head
// labels and sprites built for the scene camera's axes.
#include "actor/ui_avatar_actor.h"
#include "actor/ui_pet_actor.h"
#include "platform/client_frame/avatar/textmng/text_mng.h"
#include "scene/actor_manager.h"
#include "scene/camera_entity.h"
#include "ui_scene/loop_scene.h"
#include "ui_scene/tui_scene.h"

namespace KOV_CLIENT {

// The scene camera is looked up again on each call, and without one no labels are built. Its up
// vector and direction are read once and shared by every actor below.
void TUIScene::UpdateActorLabels() {
  CCameraEntity* camera = CameraEntityOf(FindCameraActor(true));
  if (camera == nullptr) return;
  const KOVVec3 up = camera->GetUp();
  KOVVec3 direction;
  camera->GetDirection(direction);
  HostUI* host = GetHostUI();
  ZARO::IRenderer* renderer = HostRendererOf(host);
  // An actor without a text manager is skipped. The camera axes are handed over before the text
  // and sprite batches are built.
  const auto build = [&](DancerTextMng* texts) {
    if (texts == nullptr) return;
    texts->setCameraAxes(up, direction);
    texts->buildTextBatches(0.5f, host, renderer, 0);
    texts->buildSpriteBatches(renderer);
  };
  // Avatars also draw a head overlay, even when they have no text manager; pets below get only the
  // batches.
  if (m_pAvatarMgr != nullptr)
    for (Actor* actor : m_pAvatarMgr->GetActiveActors())
      if (auto* avatar = dynamic_cast<TUIAvatarActorEx*>(actor)) {
        build(avatar->getDancerTexts());
        avatar->drawHeadOverlay(up, direction, host, renderer);
      }
  if (m_pPetMgr != nullptr)
    for (Actor* actor : m_pPetMgr->GetActiveActors())
      if (auto* pet = dynamic_cast<TUIPetActorEx*>(actor)) build(pet->getDancerTexts());
}

}  // namespace KOV_CLIENT
