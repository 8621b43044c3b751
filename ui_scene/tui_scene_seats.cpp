// Fixed seats and chairs: the avatar and the pet placed at positions, their
// starting transforms saved the first time; the fixed-seat initial state and
// the resets; the actor "chair" of the avatar manager placing itself, then
// the actors listed as its sitters taking its world matrix.
#include <string>
#include <utility>

#include "actor/chair_actor.h"
#include "actor/ui_avatar_actor.h"
#include "core/log/log.h"
#include "core/math/mat4.h"
#include "ui_scene/tui_scene.h"

namespace KOV_CLIENT {
namespace {

// The click box of an avatar placed outside fixed-seat mode: its half
// extents, and its centre's offset above the given position (z is up).
constexpr KOVVec3 kAvatarClickBoxSize{0.5f, 0.5f, 1.6f};
constexpr KOVVec3 kAvatarClickBoxOffset{0.0f, 0.0f, 0.8f};
// The turn that an avatar reset ends with, in degrees.
constexpr float kResetTurnDegrees = -5.0f;

bool SameTranslation(const KOVVec3& a, const KOVVec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

void TUIScene::SaveAvatarOriginOnce(Actor* avatar) {
  if (!m_saveAvatarOrigin) return;
  m_avatarOriginMatrix = *avatar->GetWorldMatrix();
  m_saveAvatarOrigin = false;
}

void TUIScene::ResetActorMatrix(const char* name, const KOVVec3& position) {
  if (!m_placementEnabled) return;
  if (m_fixSeatMode) m_avatarMatrix = KOVMat4::FromRotationTranslation({0, 0, 0, 1}, position);
  Actor* avatar = FindAvatarActor(name);
  if (avatar == nullptr) return;
  SaveAvatarOriginOnce(avatar);
  if (m_fixSeatMode) {
    if (dynamic_cast<TUIAvatarActorEx*>(avatar) != nullptr) ApplyActorScale(m_avatarMatrix, avatar);
    avatar->UpdateTransform(&m_avatarMatrix);
    m_avatarPos = position;
    return;
  }
  avatar->SetPosition(&position);
  m_avatarPos = position;
  avatar->SetupPickBox(&position, &kAvatarClickBoxSize, &kAvatarClickBoxOffset);
}

void TUIScene::SetPetPosition(const char* name, const KOVVec3& position) {
  Actor* pet = FindPetActor(name);
  if (pet == nullptr) return;
  if (m_savePetOrigin) {
    m_petOriginMatrix = *pet->GetWorldMatrix();
    m_savePetOrigin = false;
  }
  pet->SetPosition(&position);
  m_petPos = position;
}

void TUIScene::setFixSeatInitialState(const char* avatarName, const char* petName, float turn, float dz, float dy,
                                      float dxAvatar, float dx) {
  Actor* avatar = FindAvatarActor(avatarName);
  if (avatar == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::info>("TUIScene::setFixSeatInitialState pActor == NULL");
    return;
  }
  if (dynamic_cast<TUIAvatarActorEx*>(avatar) != nullptr) ApplyActorScale(m_avatarOriginMatrix, avatar);
  if (m_placementEnabled) {
    avatar->UpdateTransform(&m_avatarOriginMatrix);
    m_avatarMatrix = m_avatarOriginMatrix;
  } else {
    // Placement off: only a moved avatar goes back, keeping where it is now.
    KOVVec3 scale, originScale, at, originAt;
    KOVVec4 rotation, originRotation;
    m_avatarMatrix.Decompose(scale, rotation, at);
    m_avatarOriginMatrix.Decompose(originScale, originRotation, originAt);
    if (!SameTranslation(at, originAt)) {
      m_avatarMatrix = KOVMat4::Compose(originScale, originRotation, at);
      avatar->UpdateTransform(&m_avatarMatrix);
    }
  }
  avatar->Update(0.0f);

  Actor* pet = FindPetActor(petName);
  if (pet == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::info>("TUIScene::setFixSeatInitialState petActor == NULL");
    return;
  }
  pet->UpdateTransform(&m_petOriginMatrix);
  pet->SetPosition(&m_petPos);
  pet->Update(0.0f);

  KOVVec3 p, q;
  avatar->GetPosition(&p);
  ResetActorMatrix(avatarName, {p.x + dx + dxAvatar, p.y + dy, p.z + dz});
  pet->GetPosition(&q);
  SetPetPosition(petName, {q.x + dx, q.y + dy, q.z + dz});
  m_fixSeatSideOffset = dx;
  UpdateActorPlacement(avatarName, turn);
  TurnPet(petName, turn);
}

void TUIScene::ResetAvatarTransform(const char* name) {
  m_dragAngles[0] = m_dragAngles[1] = m_dragAngles[2] = 0.0f;
  Actor* avatar = FindAvatarActor(name);
  if (avatar == nullptr) return;
  KOVMat4 placed = identity_mat4();
  if (m_fixSeatMode) {
    m_avatarMatrix = identity_mat4();
    if (dynamic_cast<TUIAvatarActorEx*>(avatar) != nullptr) ApplyActorScale(placed, avatar);
  }
  avatar->UpdateTransform(&placed);
  UpdateActorPlacement(name, kResetTurnDegrees);
}

void TUIScene::ResetPetTransform(const char* name) {
  m_dragAngles[0] = m_dragAngles[1] = m_dragAngles[2] = 0.0f;
  Actor* pet = FindPetActor(name);
  if (pet == nullptr) return;
  const KOVMat4 identity = identity_mat4();
  pet->UpdateTransform(&identity);
}

void TUIScene::AddChairSitter(std::string name) { m_chairSitters.push_back(std::move(name)); }

void TUIScene::PlaceOnChair(const char* name) { SeatChairSitters(name, false); }

void TUIScene::PlaceOnChairSeatBones(const char* name) { SeatChairSitters(name, true); }

void TUIScene::SeatChairSitters(const char* name, bool seatBones) {
  // The name only gates the call.
  if (name == nullptr || FindAvatarActor(name) == nullptr) return;
  Actor* chair = FindAvatarActor("chair");
  if (auto* dml = dynamic_cast<CTUIDmlActor*>(chair)) {
    (void)dml->followParent();
  } else if (auto* chr = dynamic_cast<CTUIChairChrActor*>(chair)) {
    if (seatBones)
      chr->followParentAndSeat();
    else
      chr->followParent();
  } else {
    return;
  }
  const KOVMat4 world = *chair->GetCombinedMatrix();
  for (const std::string& sitter : m_chairSitters)
    if (Actor* actor = FindAvatarActor(sitter.c_str())) actor->UpdateTransform(&world);
}

}  // namespace KOV_CLIENT
