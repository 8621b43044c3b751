// The player's camera handed to the renderer, so that what the owning scene
// draws after the stage (its avatars' overlays) sees the stage's view.
#include "engine/renderer.h"
#include "stage/object/camera_effect_object.h"
#include "stage/player/player_engine.h"
#include "stage/player/stage_animation_player.h"

namespace KOV_CLIENT {

void StageAnimationPlayer::ApplyCamera() {
  CameraEffectObject* camera = GetCameraObject();
  ZARO::IRenderer* renderer = RendererOf(stage);
  if (camera == nullptr || camera->GetCameraEntity() == nullptr || renderer == nullptr) return;
  CameraState state;
  camera->GetCameraState(&state);
  renderer->SetLookAt(state.eye, state.lookAt, state.up);
  renderer->SetPerspective(state.fov, state.aspect, state.nearPlane, state.farPlane, 0);
}

}  // namespace KOV_CLIENT
