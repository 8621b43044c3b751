#pragma once
// The chairs of a UI scene: an actor named "chair" that hangs on a parent
// actor and carries sitters. CTUIDmlActor has no skeleton and simply
// follows its parent; CTUIChairChrActor has one, follows its parent's
// movement along Y, and in seat-bone mode keeps its own position, takes
// only the parent's rotation and places each sitter on its seat's bone.
// Matrices: a × b applies b first (core/math/mat4.h). Whoever makes a chair
// fills its parent, seats, mode, local matrices, position and scale.
#include <map>

#include "actor/chr_actor.h"
#include "scene/actor.h"

namespace KOV_CLIENT {

// The bone of a seat: "Bone02" to "Bone07" for seats 0 to 5, null for any other.
const char* chair_seat_bone_name(int seat);

class CTUIDmlActor : public Actor {
 public:
  CTUIDmlActor(ActorManager* owner, const char* name);
  ~CTUIDmlActor() override;

  // World = the parent's world matrix × the local matrix; nothing without
  // a parent. Returns 0.
  int followParent();

  void setChairParent(Actor* parent) { m_parent = parent; }
  void setLocalMatrix(const KOVMat4& matrix) { m_localMatrix = matrix; }

 private:
  Actor* m_parent = nullptr;  // not owned
  KOVMat4 m_localMatrix;
};

class CTUIChairChrActor : public CChrActor {
 public:
  // Identity local matrices, scale (1, 1, 1), outside seat-bone mode.
  CTUIChairChrActor(ActorManager* owner, const char* name);
  ~CTUIChairChrActor() override;

  // World = base × first local × second local, the base being the parent's
  // world matrix, or in seat-bone mode the parent's rotation at the own
  // position, which first rises by the parent's rise in Y since the last
  // placement. A scale other than (1, 1, 1) is then set on the chair.
  // Nothing without a parent.
  void followParent();
  // The same without the rise (the parent's Y is only remembered); then, in
  // seat-bone mode, every sitter in ascending seat order takes its seat
  // bone's matrix (without its scale when the chair is scaled). Seats
  // without a bone name or a bone are skipped.
  void followParentAndSeat();

  void setChairParent(Actor* parent) { m_parent = parent; }
  // Null empties the seat; the sitters stay their owners'.
  void setSeat(int seat, Actor* sitter);
  void setSeatBoneMode(bool on) { m_seatBoneMode = on; }
  void setLocalMatrices(const KOVMat4& first, const KOVMat4& second);
  const KOVVec3& getOwnPosition() const { return m_ownPosition; }
  void setOwnPosition(const KOVVec3& position) { m_ownPosition = position; }
  float getLastParentY() const { return m_lastParentY; }
  void setChairScale(const KOVVec3& scale) { m_scale = scale; }

 private:
  // Steps 1 to 6 of both placements; false without a parent.
  bool place(bool followRise);
  bool isScaled() const { return m_scale.x != 1.0f || m_scale.y != 1.0f || m_scale.z != 1.0f; }

  Actor* m_parent = nullptr;  // not owned
  std::map<int, Actor*> m_seats;
  bool m_seatBoneMode = false;
  KOVMat4 m_firstLocal;
  KOVMat4 m_secondLocal;
  KOVVec3 m_ownPosition{0, 0, 0};
  float m_lastParentY = 0;
  KOVVec3 m_scale{1, 1, 1};
};

}  // namespace KOV_CLIENT
