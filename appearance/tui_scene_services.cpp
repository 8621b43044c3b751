// The scene's table operations whose own services come later (camera and
// mouse, seats, scene scripts, the pet head):
// their least forms, which the lifecycle and the windows that own scenes
// can call already.
#include "appearance/tui_scene.h"

namespace KOV_CLIENT {

void TUIScene::setFixSeatInitialState(const char*, const char*, float, float, float, float, float) {}
void TUIScene::ApplyMouseDrag(float, float, float, bool) {}
void TUIScene::SetCameraNameEx(const char* name, float) { SetCameraName(name); }
void TUIScene::UpdateCamera() {}
void TUIScene::PlayCameraClip(const char*, bool) {}
void TUIScene::ResetActorMatrix(const char*, const KOVVec3&) {}
bool TUIScene::GetPetScreenPos(const char*, std::int32_t*, std::int32_t*, bool) { return false; }
void TUIScene::SetOverlayViewport(bool on) { m_overlayViewportOn = on; }
bool TUIScene::LoadStageScript(const char*, const char*, std::int32_t) { return false; }
void TUIScene::UseStageScript(const char*) {}
AnimationScript* TUIScene::GetStageScript(const char*) { return nullptr; }
AnimationScript* TUIScene::GetCurrentStageScript() { return nullptr; }

}  // namespace KOV_CLIENT
