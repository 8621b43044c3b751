#pragma once
// TUIPetActorEx: the pet as a UI scene makes it. Its controller keeps it
// playing its idle action (updated before the pet's own frame); it is shown
// and highlighted from the start and blinks with "pet_blink".
//
// Picks beside the actor's own pick box: a head box at bone "Bip01 Head"
// and named click boxes. A screen point becomes the camera's pixel as the
// avatar's pick makes it (actor/pick_ray.h), and the ray's direction is
// normalised before the box test. A hit answers the squared distance from
// the ray's origin to the hit point; a miss leaves the out distance alone.
// The head box is never given a size, so it answers only rays through its
// centre; nothing in the game adds click boxes.
#include <map>
#include <memory>
#include <string>

#include "actor/common_pet_actor.h"
#include "scene/interact_obb.h"

namespace KOV_CLIENT {

class TUIPetControllerEx;

// What pickObbPart sets the out distance to before each box.
inline constexpr float kNoClickBoxDistance = 9999999.0f;

class TUIPetActorEx : public CCommonPetActorEx {
 public:
  // owner is the scene's pet manager; hostUI and level as the pet's.
  TUIPetActorEx(ActorManager* owner, const char* name, bool female, HostUI* hostUI, CLevelEntity* level);
  // The click boxes, the controller, then the pet.
  ~TUIPetActorEx() override;

  // The controller's update, then the pet's frame.
  void Update(float elapsedMs) override;

  // view: left, top, height, or null. The head box rebuilt at the head
  // bone first; the hit is kept (isHeadBoxHit).
  bool intersectObb(int x, int y, int viewHeight, float* outDistance, const float* view);
  bool intersectClickBox(const CInteract_OBB& box, int x, int y, int viewHeight, float* outDistance, const float* view);
  // The name of the last click box, in name order, that the ray hits; ""
  // when none does. The out distance holds the last box's test.
  const char* pickObbPart(int x, int y, int viewHeight, float* outDistance, const float* view);
  // At "Bip01 Head" plus (0.2, 0.0, 0.8), turned like the camera, its
  // extents kept; nothing without the bone.
  void updateHeadBox();
  // Takes box, replacing (and deleting) one of that name.
  void addClickBox(const std::string& name, CInteract_OBB* box);

  ActorManager* getOwner() const { return m_owner; }
  const CInteract_OBB& getHeadBox() const { return m_headBox; }
  const std::map<std::string, std::unique_ptr<CInteract_OBB>>& getClickBoxes() const { return m_clickBoxes; }
  const std::string& getPickResult() const { return m_pickResult; }
  bool isHeadBoxHit() const { return m_headBoxHit; }
  void setHeadBoxHit(bool hit) { m_headBoxHit = hit; }
  // The scene tests the head box only while it is enabled.
  bool isHeadBoxEnabled() const { return m_headBoxEnabled; }
  void setHeadBoxEnabled(bool enabled) { m_headBoxEnabled = enabled; }
  TUIPetControllerEx* getController() const { return m_controller.get(); }

 private:
  // ray: origin, then the normalised direction.
  void makeRay(int x, int y, int viewHeight, const float* view, float ray[6]) const;
  static bool testBox(const CInteract_OBB& box, const float ray[6], float* outDistance);

  ActorManager* m_owner;  // not owned
  CInteract_OBB m_headBox;
  std::map<std::string, std::unique_ptr<CInteract_OBB>> m_clickBoxes;
  std::string m_pickResult;
  bool m_headBoxHit = false;
  bool m_headBoxEnabled = true;
  std::unique_ptr<TUIPetControllerEx> m_controller;
  // The head bone and the camera the head box was last built for.
  KOVMat4 m_headBoxBone;
  KOVMat4 m_headBoxView;
  bool m_headBoxBuilt = false;
};

}  // namespace KOV_CLIENT
