// The scene's actors: adding them, their actions and effects, seat actions,
// turning and tilting, the chair, and the controller signals passed on.
// Minimal bodies until the actor operations are built here.
#include "appearance/tui_scene.h"
#include "scene/actor_manager.h"

namespace KOV_CLIENT {

TUIAvatarActorEx* TUIScene::AddAvatarActor(const char*, bool, const KOVVec3&) { return nullptr; }
TUIPetActorEx* TUIScene::AddPetActor(const char*, bool, const KOVVec3&) { return nullptr; }

Actor* TUIScene::FindAvatarActor(const char* name) {
  return m_pAvatarMgr != nullptr && name != nullptr ? m_pAvatarMgr->FindActor(name) : nullptr;
}

Actor* TUIScene::FindChairActor() { return nullptr; }

void TUIScene::PlayAvatarAction(const char*, const char*, bool, bool) {}
void TUIScene::SetAvatarIdleAction(const char*, const char*) {}
void TUIScene::SetPetIdleAction(const char*, const char*) {}
void TUIScene::AddAvatarEffects(const char*, const std::vector<std::string>&) {}

void TUIScene::PlaySeatAction(const char*, const char*, std::int32_t, const std::vector<std::string>&) {}
void TUIScene::SetNextSeatAction(const char*, const char*, std::int32_t, const std::vector<std::string>&) {}
void TUIScene::StartSeatAction(const std::string&, std::int32_t, const std::string&) {}

void TUIScene::UpdateActorPlacement(const char*, float) {}
void TUIScene::TurnPet(const char*, float) {}
void TUIScene::TiltAvatar(const char*, float) {}
void TUIScene::TiltPet(const char*, float) {}
void TUIScene::ReanchorAvatar(TUIAvatarActorEx*) {}
void TUIScene::TurnActor(Actor*, float) {}
void TUIScene::TiltActor(Actor*, float) {}
void TUIScene::ApplyActorScale(KOVMat4&, Actor*) {}

void TUIScene::RemoveChair() {}

void TUIScene::OnAvatarIdle(const char*) {}
void TUIScene::OnAvatarAction(const char*, const char*, const char*) {}

}  // namespace KOV_CLIENT
