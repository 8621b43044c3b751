/*
 * Places chairs, and the actors sitting on them, from a parent actor's world matrix. Each follow
 * call works from the parent's matrix as it stands, so the parent has to be moved first. The two
 * follow methods of the skeletal chair share one placement routine, and only followParentAndSeat
 * goes on to move the sitters.
 */
#include "actor/chair_actor.h"

#include "core/math/mat4.h"

namespace KOV_CLIENT {

const char* chair_seat_bone_name(int seat) {
  static const char* const kSeatBones[] = {"Bone02", "Bone03", "Bone04", "Bone05", "Bone06", "Bone07"};
  return seat >= 0 && seat < 6 ? kSeatBones[seat] : nullptr;
}

CTUIDmlActor::CTUIDmlActor(ActorManager* owner, const char* name)
    : Actor(owner, name), m_localMatrix(identity_mat4()) {}

CTUIDmlActor::~CTUIDmlActor() = default;

int CTUIDmlActor::followParent() {
  if (m_parent == nullptr) return 0;
  const KOVMat4 world = Mat4Multiply(*m_parent->GetWorldMatrix(), m_localMatrix);
  UpdateTransform(&world);
  return 0;
}

CTUIChairChrActor::CTUIChairChrActor(ActorManager* owner, const char* name)
    : CChrActor(owner, name), m_firstLocal(identity_mat4()), m_secondLocal(identity_mat4()) {}

CTUIChairChrActor::~CTUIChairChrActor() = default;

void CTUIChairChrActor::setSeat(int seat, Actor* sitter) {
  if (sitter == nullptr) {
    m_seats.erase(seat);
  } else {
    m_seats[seat] = sitter;
  }
}

void CTUIChairChrActor::setLocalMatrices(const KOVMat4& first, const KOVMat4& second) {
  m_firstLocal = first;
  m_secondLocal = second;
}

bool CTUIChairChrActor::place(bool followRise) {
  if (m_parent == nullptr) return false;
  const KOVMat4& parentWorld = *m_parent->GetWorldMatrix();
  KOVVec4 rotation;
  KOVVec3 translation;
  parentWorld.GetRotationTranslation(rotation, translation);
  // A parent that went from Y 2 to Y 5 lifts the own position by 3. The remembered Y starts at 0,
  // so a first placement with followRise adds the parent's whole Y.
  if (followRise) m_ownPosition.y += translation.y - m_lastParentY;
  m_lastParentY = translation.y;
  const KOVMat4 base = m_seatBoneMode ? KOVMat4::FromRotationTranslation(rotation, m_ownPosition) : parentWorld;
  const KOVMat4 world = Mat4Multiply(Mat4Multiply(base, m_firstLocal), m_secondLocal);
  UpdateTransform(&world);
  if (isScaled()) SetScale(&m_scale);
  return true;
}

void CTUIChairChrActor::followParent() { place(true); }

void CTUIChairChrActor::followParentAndSeat() {
  // The chair is placed before any bone is read, since the sitters must follow its new position.
  if (!place(false) || !m_seatBoneMode) return;
  for (const auto& [seat, sitter] : m_seats) {
    const char* bone = chair_seat_bone_name(seat);
    const KOVMat4* boneMatrix = bone != nullptr ? getBoneMatrix(bone) : nullptr;
    if (boneMatrix == nullptr || sitter == nullptr) continue;
    KOVMat4 pose = *boneMatrix;
    // Rebuilding the pose from rotation and translation keeps the chair's scale from passing to
    // the sitter.
    if (isScaled()) {
      KOVVec4 rotation;
      KOVVec3 translation;
      boneMatrix->GetRotationTranslation(rotation, translation);
      pose = KOVMat4::FromRotationTranslation(rotation, translation);
    }
    sitter->UpdateTransform(&pose);
  }
}

}  // namespace KOV_CLIENT
