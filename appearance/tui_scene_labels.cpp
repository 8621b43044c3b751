// The label pass the host calls after the render pass: every actor's head
// labels and sprites built for the scene camera's axes.
#include "actor/ui_avatar_actor.h"
#include "actor/ui_pet_actor.h"
#include "appearance/loop_scene.h"
#include "appearance/tui_scene.h"
#include "scene/actor_manager.h"
#include "scene/camera_entity.h"

namespace KOV_CLIENT {

void TUIScene::UpdateActorLabels() {
  CCameraEntity* camera = CameraEntityOf(FindCameraActor(true));
  if (camera == nullptr) return;
  const KOVVec3 up = camera->GetUp();
  KOVVec3 direction;
  camera->GetDirection(direction);
  HostUI* host = GetHostUI();
  ZARO::IRenderer* renderer = HostRendererOf(host);
  if (m_pAvatarMgr != nullptr)
    for (Actor* actor : m_pAvatarMgr->GetActiveActors())
      if (auto* avatar = dynamic_cast<TUIAvatarActorEx*>(actor)) avatar->drawHeadOverlay(up, direction, host, renderer);
}

}  // namespace KOV_CLIENT
