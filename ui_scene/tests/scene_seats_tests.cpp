// The scene's fixed seats: the avatar and the pet placed at positions with
// their starting transforms saved once, the fixed-seat initial state, the
// avatar's and the pet's resets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actor/ui_avatar_actor.h"
#include "actor/ui_pet_actor.h"
#include "core/math/quaternion.h"
#include "corekit/stand_in.h"
#include "ui_scene/tests/scene_test_support.h"
#include "ui_scene/tui_scene.h"

namespace KOV_CLIENT {
namespace {

using scene_test::At;
using scene_test::ExpectAt;
using scene_test::TurnOf;

// Builds its scene itself from the plain fixture, with one avatar at {1, 0, 0}; the expected
// positions below are counted from there and from the cat's {0, 1, 0}.
class SceneSeatsTest : public scene_test::SceneFixture {
 protected:
  void SetUp() override {
    scene_test::SceneFixture::SetUp();
    scene = std::make_unique<TUIScene>();
    // The scene needs its parent before the stage is loaded, and the stage before InitScene;
    // avatars are added after that.
    ASSERT_EQ(scene->CreateChild(parent), 0);
    scene->LoadStage(true);
    ASSERT_TRUE(scene->InitScene());
    girl = scene->AddAvatarActor("girl", false, {1, 0, 0});
    ASSERT_NE(girl, nullptr);
  }
  void TearDown() override {
    // The scene goes before the base's TearDown, because it was created under the parent that the
    // base set up. girl is not valid after this.
    scene.reset();
    scene_test::SceneFixture::TearDown();
  }
  TUIPetActorEx* Cat() {
    TUIPetActorEx* cat = scene->AddPetActor("cat", false, {0, 1, 0});
    // EXPECT rather than ASSERT, which returns without a value and so cannot stand in a function
    // that returns a pointer.
    EXPECT_NE(cat, nullptr);
    return cat;
  }

  std::unique_ptr<TUIScene> scene;
  // Owned by the scene.
  TUIAvatarActorEx* girl = nullptr;
};

TEST_F(SceneSeatsTest, PlacingTheAvatarSavesItsOriginOnceAndNothingHappensWhilePlacementIsOff) {
  scene->m_placementEnabled = false;
  scene->ResetActorMatrix("girl", {5, 5, 5});
  ExpectAt(girl, {1, 0, 0});
  EXPECT_EQ(scene->m_avatarPos.x, 1.0f);
  // Still set: a placement refused by the switch must not use up the one chance to save the
  // origin.
  EXPECT_TRUE(scene->m_saveAvatarOrigin);

  scene->m_placementEnabled = true;
  scene->ResetActorMatrix("girl", {2, 0, 0});
  ExpectAt(girl, {2, 0, 0});
  EXPECT_EQ(scene->m_avatarPos.x, 2.0f);
  EXPECT_FALSE(scene->m_saveAvatarOrigin);
  // m[3] and m[7] are the x and y of the position. The saved x is 1, where she stood before the
  // first placement, not the 2 she was moved to, and the later moves to 3 and 4 leave it alone.
  EXPECT_EQ(scene->m_avatarOriginMatrix.m[3], 1.0f);
  scene->ResetActorMatrix("girl", {3, 0, 0});
  EXPECT_EQ(scene->m_avatarOriginMatrix.m[3], 1.0f);

  scene->m_fixSeatMode = true;
  scene->ResetActorMatrix("girl", {4, 1, 0});
  // In fixed-seat mode the seat matrix takes the new position along with the actor.
  EXPECT_EQ(scene->m_avatarMatrix.m[3], 4.0f);
  EXPECT_EQ(scene->m_avatarMatrix.m[7], 1.0f);
  ExpectAt(girl, {4, 1, 0});
  EXPECT_EQ(scene->m_avatarOriginMatrix.m[3], 1.0f);
}

TEST_F(SceneSeatsTest, OutsideFixedSeatModeTheClickBoxFollowsTheAvatar) {
  scene->ResetActorMatrix("girl", {3, 0, 0});
  const KOVVec3 down{0, -1, 0};
  KOVVec3 hit;
  // Both rays start at y 5 and run along -y, one over the new x and one over the old. The miss at
  // the old x shows that the box moved and was not left behind or stretched.
  const KOVVec3 overNew{3, 5, 0.8f}, overOld{1, 5, 0.8f};
  EXPECT_TRUE(girl->IntersectPickBox(&overNew, &down, &hit));
  EXPECT_FALSE(girl->IntersectPickBox(&overOld, &down, &hit));
}

TEST_F(SceneSeatsTest, TheInitialStateStopsAfterTheAvatarWithoutItsPet) {
  corekit::LogCapture log;
  scene->setFixSeatInitialState("nobody", "cat", 0, 0, 0, 0, 0);
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"TUIScene::setFixSeatInitialState pActor == NULL"});

  const KOVVec3 moved{7, 7, 0};
  // Moved past the scene, so the origin must come from where she was added, not from where she is
  // now.
  girl->SetPosition(&moved);
  log.Clear();
  scene->setFixSeatInitialState("girl", "nocat", 90, 1, 1, 1, 1);
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"TUIScene::setFixSeatInitialState petActor == NULL"});
  ExpectAt(girl, {1, 0, 0});  // back at its origin, neither offset nor turned
  EXPECT_NEAR(TurnOf(girl), 0.0f, 0.01f);
  EXPECT_EQ(scene->m_avatarMatrix.m[3], 1.0f);
  EXPECT_EQ(scene->m_fixSeatSideOffset, 0.0f);
}

TEST_F(SceneSeatsTest, TheInitialStateOffsetsBothByTheSharedSideAndTheAvatarByItsOwnToo) {
  TUIPetActorEx* cat = Cat();
  // The side offset 1 is shared and 2 is the avatar's own: her x is 1 + 2 + 1 = 4, the cat's 0 + 1
  // = 1. The 0.25 is added to y and the 0.5 to z for both.
  scene->setFixSeatInitialState("girl", "cat", 0, 0.5f, 0.25f, 2, 1);
  ExpectAt(girl, {4, 0.25f, 0.5f});
  ExpectAt(cat, {1, 1.25f, 0.5f});
  EXPECT_EQ(scene->m_fixSeatSideOffset, 1.0f);
}

TEST_F(SceneSeatsTest, UnderTheTurnLockTheInitialStateOffsetsButTurnsNeither) {
  TUIPetActorEx* cat = Cat();
  scene->LockActorZRotate = true;
  corekit::LogCapture log;
  scene->setFixSeatInitialState("girl", "cat", 90, 0, 0, 0, 1);
  ExpectAt(girl, {2, 0, 0});
  ExpectAt(cat, {1, 1, 0});
  EXPECT_NEAR(TurnOf(girl), 0.0f, 0.01f);
  EXPECT_NEAR(TurnOf(cat), 0.0f, 0.01f);
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"[FIXSEAT]绕Z轴旋转LockActorZRotate, name = girl"});

  scene->LockActorZRotate = false;
  // Each call starts again from the origins, so with no offsets and the lock off what remains is
  // the turn of 90.
  scene->setFixSeatInitialState("girl", "cat", 90, 0, 0, 0, 0);
  EXPECT_NEAR(TurnOf(girl), 90.0f, 0.01f);
  EXPECT_NEAR(TurnOf(cat), 90.0f, 0.01f);
}

TEST_F(SceneSeatsTest, ResetsClearTheDragAnglesAndGiveBackTheIdentityTheAvatarThenTurning) {
  TUIPetActorEx* cat = Cat();
  scene->ResetActorMatrix("girl", {3, 0, 0});
  scene->m_dragAngles[1] = 2;
  scene->ResetAvatarTransform("girl");
  // The reset goes to zero, neither to her saved origin at x 1 nor to the last placement at x 3.
  ExpectAt(girl, {0, 0, 0});
  EXPECT_NEAR(TurnOf(girl), -5.0f, 0.01f);
  EXPECT_EQ(scene->m_dragAngles[1], 0.0f);

  scene->m_dragAngles[0] = 3;
  scene->ResetPetTransform("cat");
  ExpectAt(cat, {0, 0, 0});
  EXPECT_EQ(scene->m_dragAngles[0], 0.0f);

  // In fixed-seat mode the avatar keeps its scale and the seat matrix starts over.
  scene->m_fixSeatMode = true;
  const KOVVec3 big{2, 2, 2};
  girl->SetScale(&big);
  // A value the reset has to wipe out: the matrix must come back with x 0 while the actor's scale
  // of 2 survives.
  scene->m_avatarMatrix.m[3] = 9;
  scene->ResetAvatarTransform("girl");
  KOVVec3 scale;
  girl->GetScale(&scale);
  EXPECT_NEAR(scale.x, 2.0f, 1e-5f);
  EXPECT_NEAR(scene->m_avatarMatrix.m[3], 0.0f, 1e-5f);
}

}  // namespace
}  // namespace KOV_CLIENT
