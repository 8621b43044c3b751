// Follow lights: the follow type and target parameters, and the turn that
// makes the light's +y point at its target.
#include "stage/object/follow_light_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "scene/prepass_light_entity.h"
#include "scene/skeleton_model_entity.h"
#include "stage/property/target_position.h"
#include "stage/tests/object/object_test_support.h"

namespace KOV_CLIENT::object_test {
namespace {

class FollowLightTest : public ObjectTest {
 protected:
  // The base set-up has to run first because it creates the manager that the light's constructor
  // takes. Once added, the light is reached through a plain pointer and must not be deleted here.
  void SetUp() override {
    ObjectTest::SetUp();
    light = new FollowLightDynamicEffectObject(actors.get(), "follow", "zk2_Follow");
    ASSERT_TRUE(actors->AddActor(light));
  }
  // An actor added to the manager: an effect, then an npc at `at`.
  Actor* AddDancer(const char* name, const KOVVec3& at) {
    // The effect goes in ahead of the npc, so whoever looks for the position to follow cannot just
    // take the first entity. The actor itself is never moved; an expected {1, 2, 3} can come from
    // the npc alone.
    auto* dancer = new Actor(actors.get(), name);
    dancer->AttachEntity(actors->CreateEntityByType("effect", "glow", 0));
    auto* npc = dynamic_cast<CSkeletonModelEntity*>(actors->CreateEntityByType("npc", "body", 0));
    npc->SetPosition(at);
    dancer->AttachEntity(npc);
    EXPECT_TRUE(actors->AddActor(dancer));
    return dancer;
  }
  // A light entity after an effect, the actor standing at `at`.
  CPrePassLightEntity* GiveLight(const KOVVec3& at) {
    // The flare comes first here as well, which makes GetLightEntity look past an entity that is
    // not a light.
    light->AttachEntity(actors->CreateEntityByType("effect", "flare", 0));
    auto* lamp = dynamic_cast<CPrePassLightEntity*>(actors->CreateEntityByType("wimble_prepass_light", "lamp", 0));
    EXPECT_TRUE(light->AttachEntity(lamp));
    light->SetPosition(&at);
    return lamp;
  }
  void Follow(const char* target) {
    // The type must precede the target: a target info that arrives while there is no target
    // position is dropped.
    light->SetFollowType("SingeTarget");
    light->SetTargetInfo("target", target);
  }
  static void ExpectNear(const KOVVec3& got, const KOVVec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-5);
    EXPECT_NEAR(got.y, want.y, 1e-5);
    EXPECT_NEAR(got.z, want.z, 1e-5);
  }

  FollowLightDynamicEffectObject* light = nullptr;  // the manager's
};

TEST_F(FollowLightTest, TheFollowTypeKeepsItsTargetAcrossLetterCaseOnly) {
  light->SetTargetInfo("follow_bone", "true");  // before any type: ignored
  EXPECT_EQ(light->GetTargetPosition(), nullptr);
  light->SetFollowType("SingeTarget");
  ITargetPosition* made = light->GetTargetPosition();
  ASSERT_NE(dynamic_cast<CSingleTargetPostion*>(made), nullptr);
  light->SetTargetInfo("follow_bone", "true");
  // The same type in other letter case must not build a new target position. The pointer stays
  // equal, the bone flag set just before survives, and the stored name keeps its first spelling.
  light->SetFollowType("SINGETARGET");
  EXPECT_EQ(light->GetTargetPosition(), made);
  EXPECT_TRUE(static_cast<CSingleTargetPostion*>(made)->IsFollowingBone());
  EXPECT_EQ(light->GetFollowType(), "SingeTarget");

  // Near misses of the accepted spelling count as no type: they drop the target position and clear
  // the stored name. The valid type is set again in each round, because otherwise the later rounds
  // would start without a target position and prove nothing.
  for (const char* other : {"SingeTargat", "SingleTarget", "", "None"}) {
    light->SetFollowType("SingeTarget");
    ASSERT_NE(light->GetTargetPosition(), nullptr);
    light->SetFollowType(other);
    EXPECT_EQ(light->GetTargetPosition(), nullptr) << other;
    EXPECT_EQ(light->GetFollowType(), "") << other;
  }
  // The target position is already gone at this point, so this shows that a null type is accepted
  // and creates nothing.
  light->SetFollowType(nullptr);
  EXPECT_EQ(light->GetTargetPosition(), nullptr);
}

TEST_F(FollowLightTest, TheTargetIsSetByNameInAnyCaseOrDirectly) {
  Actor* dancer = AddDancer("dancer", KOVVec3{1, 2, 3});
  light->SetTargetActor(dancer);  // no target position yet: nothing
  light->SetFollowType("singetarget");
  light->SetTargetInfo("TaRgEt", "dancer");
  ExpectNear(light->GetTargetPosition()->GetPosition(), KOVVec3{1, 2, 3});
  // Clearing the actor keeps the target position, which then reports the origin. That is why a new
  // actor can be set afterwards without naming the type again.
  light->SetTargetActor(nullptr);
  ExpectNear(light->GetTargetPosition()->GetPosition(), KOVVec3{0, 0, 0});
  light->SetTargetActor(dancer);
  ExpectNear(light->GetTargetPosition()->GetPosition(), KOVVec3{1, 2, 3});
}

TEST_F(FollowLightTest, TheLightIsTurnedSoThatItsUpAxisPointsAtTheTarget) {
  AddDancer("dancer", KOVVec3{1, 2, 3});
  CPrePassLightEntity* lamp = GiveLight(KOVVec3{1, 2, 8});  // +z of the target
  EXPECT_EQ(light->GetLightEntity(), lamp);
  Follow("dancer");
  light->Update(16);
  // The light stands at z = 8 and the target at z = 3, so the direction is (0, 0, -5), or (0, 0,
  // -1) at unit length. The y axis is read from elements 1, 5 and 9, which lie four apart.
  const KOVMat4 world = *lamp->GetWorldMatrix();
  ExpectNear(KOVVec3{world.m[1], world.m[5], world.m[9]}, KOVVec3{0, 0, -1});  // local +y, in the world
  // The turn happens in place and must leave the position alone.
  ExpectNear(world.GetTranslation(), KOVVec3{1, 2, 8});

  // Nothing moves: the turn is the identity and the transform stays.
  const KOVMat4 before = *light->GetWorldMatrix();
  light->Update(16);
  const KOVMat4 after = *light->GetWorldMatrix();
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(after.m[i], before.m[i], 1e-5) << i;
}

TEST_F(FollowLightTest, WithoutATargetPositionALightOrADirectionNothingTurns) {
  const KOVMat4 resting = *light->GetWorldMatrix();
  auto unchanged = [&](const char* what) {
    const KOVMat4 now = *light->GetWorldMatrix();
    for (int i = 0; i < 16; ++i) {
      // A direction of length zero turns into NaN when it is normalised, so that is checked before
      // the values. The assertion leaves the lambda only; the test itself goes on.
      ASSERT_FALSE(std::isnan(now.m[i])) << what;
      EXPECT_NEAR(now.m[i], resting.m[i], 1e-6) << what << " " << i;
    }
  };
  Follow("nobody");  // aims at the origin, where the light stands
  light->Update(16);
  unchanged("no light");
  // Now there is a light, but it stands at the origin like its target, which leaves no direction
  // to turn to.
  GiveLight(KOVVec3{0, 0, 0});
  light->Update(16);
  unchanged("on its target");
  // Dropping the type first means the actor set next has nowhere to go, so the update finds a
  // light but no target position.
  light->SetFollowType("none");
  light->SetTargetActor(AddDancer("dancer", KOVVec3{1, 2, 3}));
  light->Update(16);
  unchanged("no target position");
}

}  // namespace
}  // namespace KOV_CLIENT::object_test
