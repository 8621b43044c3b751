// The UI pet and its controller: what the pet adds to the pet actor, the
// idle action the controller keeps playing, and the picks by head box and
// click boxes.
#include "actor/ui_pet_actor.h"

#include <memory>
#include <string>

#include "actor/ui_pet_controller.h"
#include "engine/renderer.h"
#include "pet_test_support.h"
#include "scene/avatar_skeleton_model_entity.h"
#include "scene/eye_blink_control.h"
#include "scene/interact_obb.h"

namespace actor_test {
namespace {

using namespace KOV_CLIENT;

// A cube of edge 1 at (x, y, z).
CInteract_OBB* Cube(float x, float y, float z) {
  auto* box = new CInteract_OBB();
  box->SetExtents(1, 1, 1);
  const float world[16] = {1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z, 0, 0, 0, 1};
  box->SetWorldMatrix(world);
  return box;
}

class UIPetTest : public PetTest {
 protected:
  TUIPetActorEx* MakeUI(const char* name = "pet") { return Make<TUIPetActorEx>(name); }
  // The view's centre pixel looks along +z from (0, 0, -10).
  void LookDownZ() { renderer()->SetLookAt(KOVVec3{0, 0, -10}, KOVVec3{0, 0, 0}, KOVVec3{0, 1, 0}); }
};

TEST_F(UIPetTest, ThePetIsShownWithItsControllerAndEmptyBoxes) {
  TUIPetActorEx* pet = MakeUI();
  ASSERT_NE(pet->getController(), nullptr);
  EXPECT_EQ(pet->getController()->getPet(), pet);
  EXPECT_EQ(pet->getController()->idleAction, "");
  EXPECT_EQ(pet->getOwner(), owner.get());
  EXPECT_TRUE(pet->getClickBoxes().empty());
  EXPECT_EQ(pet->getPickResult(), "");
  EXPECT_FALSE(pet->isHeadBoxHit());
  EXPECT_TRUE(pet->isHeadBoxEnabled());
  EXPECT_TRUE(pet->IsVisible());
  float x = 1, y = 1, z = 1;
  pet->getHeadBox().GetExtents(&x, &y, &z);
  EXPECT_EQ((std::vector<float>{x, y, z}), (std::vector<float>{0, 0, 0}));
  auto* blink = dynamic_cast<EyeBlinkControl*>(pet->FindControl("eye_blink_control"));
  ASSERT_NE(blink, nullptr);
  EXPECT_STREQ(blink->EyeBlinkControl::getActionName(), "pet_blink");
}

TEST_F(UIPetTest, AnIdleNameSetBeforeTheFirstFrameLoopsWithTheStartBlendThenNone) {
  TUIPetActorEx* pet = MakeUI();
  TUIPetControllerEx* controller = pet->getController();
  controller->idleAction = "pet_dress_stand_01";
  pet->Update(16);  // the controller first: the pet plays nothing yet
  EXPECT_EQ(controller->getCurrentAction(), "pet_dress_stand_01");
  EXPECT_TRUE(controller->isCurrentLooped());
  EXPECT_EQ(pet->getCurrentAction(0)->name, "pet_dress_stand_01");
  EXPECT_TRUE(pet->getCurrentAction(0)->loop);
  EXPECT_FLOAT_EQ(pet->getBlendTimeA(0), 0.3f);
  FramesUntil(pet, [&] { return pet->getActionLength(0) > 0; });
  ASSERT_FLOAT_EQ(pet->getActionLength(0), 2.0f);
  // Within the loop the blend time stays as it is; the frame that reaches
  // the length drops it.
  pet->setBlendTimeA(0, 0.7f);
  pet->getEntity()->SetActionTime(1.0f);
  Frame(pet, 50);
  EXPECT_FLOAT_EQ(pet->getBlendTimeA(0), 0.7f);
  pet->getEntity()->SetActionTime(1.99f);
  Frame(pet, 50);
  EXPECT_FLOAT_EQ(pet->getBlendTimeA(0), 0.0f);
  EXPECT_EQ(controller->getCurrentAction(), "pet_dress_stand_01");  // the same action goes on
}

TEST_F(UIPetTest, AnIdleNameSetAfterTheFirstFrameDoesNotStartByItself) {
  TUIPetActorEx* pet = MakeUI();
  TUIPetControllerEx* controller = pet->getController();
  pet->Update(16);  // an empty idle name: the empty action, looped
  EXPECT_EQ(controller->getCurrentAction(), "");
  EXPECT_TRUE(controller->isCurrentLooped());
  EXPECT_TRUE(pet->getCurrentAction(0)->loop);
  controller->idleAction = "pet_dress_stand_01";
  for (int i = 0; i < 10; ++i) Frame(pet, 500);
  EXPECT_EQ(controller->getCurrentAction(), "");
  EXPECT_EQ(pet->getCurrentAction(0)->name, "");
  // The scene's way: an action started on purpose, then back to the idle.
  controller->playAction("pet_blink", false);
  EXPECT_EQ(pet->getCurrentAction(0)->name, "pet_blink");
  FramesUntil(
      pet, [&] { return controller->getCurrentAction() == "pet_dress_stand_01"; }, 40);
  EXPECT_EQ(controller->getCurrentAction(), "pet_dress_stand_01");
  EXPECT_TRUE(controller->isCurrentLooped());
  EXPECT_EQ(controller->getElapsed(), 0.0f);
}

TEST_F(UIPetTest, ClickBoxPicksNameTheLastBoxHitInNameOrder) {
  TUIPetActorEx* pet = MakeUI();
  LookDownZ();
  float distance = 42.0f;
  // Without boxes: "" and the distance untouched.
  EXPECT_STREQ(pet->pickObbPart(400, 300, 600, &distance, nullptr), "");
  EXPECT_EQ(distance, 42.0f);

  struct Case {
    const char* what;
    std::vector<std::pair<std::string, KOVVec3>> boxes;
    const char* picked;
    float distance;
  };
  const Case cases[] = {
      // Both hit: the later name wins over the nearer box.
      {"a near, b far", {{"a", {0, 0, 0}}, {"b", {0, 0, 5}}}, "b", 14.5f * 14.5f},
      // The last box missed: its reset stays in the out distance.
      {"a hit, z missed", {{"a", {0, 0, 0}}, {"z", {50, 0, 0}}}, "a", kNoClickBoxDistance},
      {"only a miss", {{"z", {50, 0, 0}}}, "", kNoClickBoxDistance},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TUIPetActorEx* picked = MakeUI(c.what);
    for (const auto& [name, at] : c.boxes) picked->addClickBox(name, Cube(at.x, at.y, at.z));
    distance = 42.0f;
    EXPECT_STREQ(picked->pickObbPart(400, 300, 600, &distance, nullptr), c.picked);
    EXPECT_EQ(picked->getPickResult(), c.picked);
    EXPECT_FLOAT_EQ(distance, c.distance);
  }
}

TEST_F(UIPetTest, AClickBoxTestTurnsThePointIntoThePixelOfTheView) {
  TUIPetActorEx* pet = MakeUI();
  LookDownZ();
  std::unique_ptr<CInteract_OBB> cube(Cube(0, 0, 0));
  float distance = 42.0f;
  EXPECT_TRUE(pet->intersectClickBox(*cube, 400, 300, 600, &distance, nullptr));
  EXPECT_FLOAT_EQ(distance, 9.5f * 9.5f);
  // Within a view rectangle (left 100, top 50, height 600) the centre pixel
  // is (500, 350) on the screen.
  const float view[3] = {100, 50, 600};
  distance = 42.0f;
  EXPECT_TRUE(pet->intersectClickBox(*cube, 500, 350, 600, &distance, view));
  EXPECT_FLOAT_EQ(distance, 9.5f * 9.5f);
  distance = 42.0f;
  EXPECT_FALSE(pet->intersectClickBox(*cube, 400, 300, 600, &distance, view));
  EXPECT_EQ(distance, 42.0f);
}

TEST_F(UIPetTest, TheHeadBoxSitsAtTheHeadBoneAndWithoutSizeIsMissed) {
  TUIPetActorEx* pet = MakeUI();
  Settle(pet);
  LookDownZ();
  const KOVMat4* head = pet->getHeadBoneMatrix();
  ASSERT_NE(head, nullptr);
  float distance = 42.0f;
  pet->setHeadBoxHit(true);
  EXPECT_FALSE(pet->intersectObb(400, 300, 600, &distance, nullptr));
  EXPECT_FALSE(pet->isHeadBoxHit());
  EXPECT_EQ(distance, 42.0f);
  const float* centre = pet->getHeadBox().GetCentre();
  EXPECT_FLOAT_EQ(centre[0], head->m[3] + 0.2f);
  EXPECT_FLOAT_EQ(centre[1], head->m[7]);
  EXPECT_FLOAT_EQ(centre[2], head->m[11] + 0.8f);
}

}  // namespace
}  // namespace actor_test
