// Target positions: the follow type, the "target" and "follow_bone"
// parameters, the skeleton model followed, a target of another manager
// and a target released since.
#include "stage/property/target_position.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "scene/actor.h"
#include "scene/actor_manager.h"
#include "scene/skeleton_model_entity.h"
#include "stage/tests/property/property_test_support.h"
#include "vfs/file_fixture.h"

namespace KOV_CLIENT::property_test {
namespace {

// Tests place actors with AddDancer and then ask a target object for its position. A position of
// (0, 0, 0) is the answer wherever nothing can be followed, so the npc stands at (1, 2, 3) to keep
// the two results apart.
class TargetPositionTest : public PropertyTest {
 protected:
  // An actor added to the manager: an effect first, then an npc at (1, 2, 3).
  Actor* AddDancer(const char* name) {
    // The manager holds the dancer once it is added. A test that wants it gone calls RemoveActor
    // first and then deletes it itself.
    auto* dancer = new Actor(actors.get(), name);
    // The effect is attached before the npc on purpose: a lookup that took the first entity of
    // whatever kind would find "glow", not "body".
    dancer->AttachEntity(actors->CreateEntityByType("effect", "glow", 0));
    auto* npc = dynamic_cast<CSkeletonModelEntity*>(actors->CreateEntityByType("npc", "body", 0));
    const KOVVec3 at{1, 2, 3};
    npc->SetPosition(at);
    dancer->AttachEntity(npc);
    EXPECT_TRUE(actors->AddActor(dancer));
    return dancer;
  }
  // Compares exactly, without tolerance, which suits the small whole numbers and unchanged copies
  // compared here.
  static bool Same(const KOVVec3& a, const KOVVec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

// Letter case does not matter, but the spelling does: "singetarget" makes a target, while
// "SingleTarget" with its extra letter gives null, as does an empty type.
TEST_F(TargetPositionTest, OnlyTheSingleTargetTypeMakesOne) {
  EXPECT_NE(dynamic_cast<CSingleTargetPostion*>(MakeTargetPosition("SINGETARGET", actors.get()).get()), nullptr);
  EXPECT_NE(MakeTargetPosition("singetarget", actors.get()), nullptr);
  EXPECT_EQ(MakeTargetPosition("SingleTarget", actors.get()), nullptr);
  EXPECT_EQ(MakeTargetPosition("", actors.get()), nullptr);
}

TEST_F(TargetPositionTest, TheBaseKeepsTheLastValueAndAnswersTheOrigin) {
  BaseTargetPosition base;
  base.SetParam("target", "a");
  base.SetParam("target", "b");
  // Refresh is handed null here and must cope with it; the parameters set before it are still
  // there afterwards.
  base.Refresh(nullptr);
  ASSERT_NE(base.FindParam("target"), nullptr);
  EXPECT_EQ(*base.FindParam("target"), "b");
  EXPECT_TRUE(Same(base.GetPosition(), KOVVec3{0, 0, 0}));
}

TEST_F(TargetPositionTest, FollowsTheFirstSkeletonModelOfTheNamedActor) {
  AddDancer("dancer");
  CSingleTargetPostion target(actors.get());
  EXPECT_TRUE(Same(target.GetPosition(), KOVVec3{0, 0, 0}));  // no target yet
  // The key is upper case here and lower case below, and both reach the same parameter.
  target.SetParam("TARGET", "dancer");
  ASSERT_NE(target.FindTargetEntity(), nullptr);
  EXPECT_EQ(std::string(target.FindTargetEntity()->GetName()), "body");
  EXPECT_TRUE(Same(target.GetPosition(), KOVVec3{1, 2, 3}));
  // A name that finds no actor drops the former target instead of keeping it, so the answer goes
  // from (1, 2, 3) back to the origin.
  target.SetParam("target", "nobody");
  EXPECT_TRUE(Same(target.GetPosition(), KOVVec3{0, 0, 0}));
  target.SetTarget(nullptr);
  EXPECT_EQ(target.FindTargetEntity(), nullptr);
}

TEST_F(TargetPositionTest, AnActorOfAnotherManagerIsLookedForInItsOwn) {
  Actor* dancer = AddDancer("dancer");
  ActorManager stage;
  ASSERT_TRUE(stage.Init(renderer(), nullptr, 0, true));
  CSingleTargetPostion target(&stage);
  // The name is looked up in the manager given to the constructor, and "dancer" was added to the
  // other one. Handing over the actor itself, as below, does without that lookup.
  target.SetParam("target", "dancer");  // not the stage's
  EXPECT_EQ(target.FindTargetEntity(), nullptr);
  target.SetTarget(dancer);
  EXPECT_TRUE(Same(target.GetPosition(), KOVVec3{1, 2, 3}));
  // The removal happens in the dancer's own manager, not in the one the target was built with, and
  // the target must still notice that the actor is gone.
  ASSERT_TRUE(actors->RemoveActor(dancer));
  delete dancer;
  EXPECT_TRUE(Same(target.GetPosition(), KOVVec3{0, 0, 0}));
}

TEST_F(TargetPositionTest, FollowBoneIsOnOnlyForTrue) {
  CSingleTargetPostion target(actors.get());
  const struct {
    const char* value;
    bool on;
  } cases[] = {{"TRUE", true}, {"yes", false}, {"true", true}, {"1", false}};
  // The cases alternate, so each "off" follows an "on": "yes" after "TRUE" has to switch the flag
  // off, not merely leave it alone.
  for (const auto& c : cases) {
    target.SetParam("Follow_Bone", c.value);
    EXPECT_EQ(target.IsFollowingBone(), c.on) << c.value;
  }
}

TEST_F(TargetPositionTest, AReleasedTargetAnswersTheOrigin) {
  Actor* dancer = AddDancer("dancer");
  CSingleTargetPostion target(actors.get());
  target.SetParam("target", "dancer");
  // Checked before the release, so that the origin at the end comes from the release and not from
  // a name that was never found.
  ASSERT_TRUE(Same(target.GetPosition(), KOVVec3{1, 2, 3}));
  ASSERT_TRUE(actors->RemoveActor(dancer));
  delete dancer;
  // ASan would report a read of the deleted entity.
  EXPECT_TRUE(Same(target.GetPosition(), KOVVec3{0, 0, 0}));
}

TEST_F(TargetPositionTest, BoneFollowingAnswersTheBonesPosition) {
  AddDancer("dancer");
  CSingleTargetPostion target(actors.get());
  target.SetParam("target", "dancer");
  target.SetParam("follow_bone", "true");
  auto* body = dynamic_cast<CSkeletonModelEntity*>(target.FindTargetEntity());
  ASSERT_NE(body, nullptr);
  ZARO::ISkeletonModel* skeleton = body->GetSkeletonModel();
  ASSERT_NE(skeleton, nullptr);
  ZARO::IBone* bone = skeleton->GetSkeleton()->FindBone("Bip01");
  ASSERT_NE(bone, nullptr);
  const KOVVec3 atBone = skeleton->GetBoneMatrix(bone->GetIndex())->GetTranslation();
  // Guards the next check: were the bone at the npc's own position, that check would pass without
  // bone following.
  EXPECT_FALSE(Same(atBone, KOVVec3{1, 2, 3}));
  EXPECT_TRUE(Same(target.GetPosition(), atBone));
}

// A store of the test's own, whose skeleton has no "Bip01".
class BonelessTargetTest : public FileFixture {
 protected:
  void SetUp() override {
    FileFixture::SetUp();
    // The hook goes in after the base fixture is up and is released before the base is torn down.
    hook.Use(engine);
    InStore("rig.skl", "skeleton 1\nbone Root - 0 1 0 0 0 0 1\n");
    InStore("rig.chr", "model 1\nbox -1 0 -1 1 2 1\nmesh skin.mat Skin\nskeleton rig.skl\n");
  }
  void TearDown() override {
    hook.Release();
    FileFixture::TearDown();
  }
  headless_engine::Engine engine;
  scene_test::EngineHook hook;
};

TEST_F(BonelessTargetTest, BoneFollowingWithoutTheBoneAnswersTheOrigin) {
  // The body is a local declared before the manager, so the manager is destroyed first. It has to
  // be detached at the end, before the dancer goes down with the manager.
  CSkeletonModelEntity body(hook.manager, "body", "rig.chr", 0, false);
  body.BeginLoad(true, 0, 1, nullptr, 0);
  ASSERT_NE(body.GetSkeletonModel(), nullptr);
  ASSERT_EQ(body.GetSkeletonModel()->GetSkeleton()->FindBone("Bip01"), nullptr);
  body.SetPosition(KOVVec3{1, 2, 3});
  ActorManager actors(hook.manager, nullptr);
  auto* dancer = new Actor(&actors, "dancer");  // the manager's
  ASSERT_TRUE(dancer->AttachEntity(&body));
  ASSERT_TRUE(actors.AddActor(dancer));
  CSingleTargetPostion target(&actors);
  target.SetParam("target", "dancer");
  // Without the flag the same target gives the npc's position, so the origin below is due to the
  // bone and not to a lost target.
  EXPECT_EQ(target.GetPosition().x, 1);
  target.SetParam("follow_bone", "true");
  const KOVVec3 at = target.GetPosition();
  EXPECT_TRUE(at.x == 0 && at.y == 0 && at.z == 0);
  dancer->DetachEntity(&body);
}

}  // namespace
}  // namespace KOV_CLIENT::property_test
