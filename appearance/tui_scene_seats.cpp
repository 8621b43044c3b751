// Chairs: the actor "chair" of the avatar manager places itself, then the
// actors listed as its sitters take its world matrix.
#include <string>
#include <utility>

#include "actor/chair_actor.h"
#include "appearance/tui_scene.h"

namespace KOV_CLIENT {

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
