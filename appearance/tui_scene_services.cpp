// The scene's table operations whose own services come later (camera and
// mouse, visibility locks, picking, seats, scene scripts, the pet head):
// their least forms, which the lifecycle and the windows that own scenes
// can call already.
#include "actor/ui_avatar_actor.h"
#include "actor/ui_pet_actor.h"
#include "appearance/tui_scene.h"
#include "scene/actor_manager.h"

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

// Without locks a request applies at once.
void TUIScene::SetAvatarVisible(const char* name, bool visible) { ApplyAvatarVisible(name, visible); }
void TUIScene::SetAllAvatarsVisible(bool visible) {
  if (m_pAvatarMgr == nullptr) return;
  for (Actor* actor : std::vector<Actor*>(m_pAvatarMgr->GetActiveActors()))
    SetAvatarVisible(actor->GetName().c_str(), visible);
}
void TUIScene::ApplyAvatarVisible(const char* name, bool visible) {
  Actor* actor = FindAvatarActor(name);
  if (actor == nullptr) return;
  actor->SetVisible(visible);
  if (auto* avatar = dynamic_cast<TUIAvatarActorEx*>(actor)) avatar->refreshEntity();
}
void TUIScene::SetPetVisible(const char* name, bool visible) { ApplyPetVisible(name, visible); }
void TUIScene::SetAllPetsVisible(bool visible) {
  if (m_pPetMgr == nullptr) return;
  for (Actor* actor : std::vector<Actor*>(m_pPetMgr->GetActiveActors()))
    SetPetVisible(actor->GetName().c_str(), visible);
}
void TUIScene::ApplyPetVisible(const char* name, bool visible) {
  Actor* actor = FindPetActor(name);
  if (actor == nullptr) return;
  actor->SetVisible(visible);
  if (auto* pet = dynamic_cast<TUIPetActorEx*>(actor)) pet->refreshEntity();
}

void TUIScene::UpdateVisibleLockers() {}
void TUIScene::ClearPendingAvatars() {
  for (auto& [name, record] : m_pendingAvatars) {
    if (record.owner != nullptr) record.owner->ReleaseHandle(record.handle);
    record.handle = nullptr;
  }
  m_pendingAvatars.clear();
}

void AvatarShowHideCycle::Update() {}

}  // namespace KOV_CLIENT
