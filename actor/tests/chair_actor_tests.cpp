// The chairs and the character: a chair's placement under its parent, the
// sitters on the seat bones of the shipped sample chair, the pick of a
// character by a ray through a screen point, and its seat pose.
#include "actor/chair_actor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "actor/action_period_listener_factory.h"
#include "actor/human_actor_ex.h"
#include "actor/seat_pose.h"
#include "core/math/mat4.h"
#include "engine/action_period_events.h"
#include "engine/stand_in.h"
#include "scene/actor_manager.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "scene/skeleton_model_entity.h"

namespace {

using namespace KOV_CLIENT;

constexpr const char* kChair = "../resources/art/role/chair/sample_chair/sample_chair.chr";
constexpr float kQuarterTurn = 0.70710678f;  // sin 45 degrees: a quarter turn's quaternion part

KOVMat4 At(float x, float y, float z, KOVVec4 rotation = {0, 0, 0, 1}) {
  return KOVMat4::FromRotationTranslation(rotation, {x, y, z});
}

KOVVec3 TranslationOf(const KOVMat4& m) { return {m.m[3], m.m[7], m.m[11]}; }

void ExpectNear(const KOVVec3& actual, const KOVVec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

void ExpectMatrixNear(const KOVMat4& actual, const KOVMat4& expected) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected.m[i], 1e-5f) << i;
}

float ColumnLength(const KOVMat4& m, int column) {
  return std::sqrt(m.m[column] * m.m[column] + m.m[4 + column] * m.m[4 + column] + m.m[8 + column] * m.m[8 + column]);
}

// The process's entity factory drawing with the test's engine over the
// shipped samples, an 800 x 600 view from the origin along +z.
class ChairTest : public testing::Test {
 protected:
  void SetUp() override {
    factory = CEntityFactory::Instance(engine.renderer());
    resMng = factory->GetGraphicsResMng();
    resMng->GetRenderSystem()->SetRenderer(engine.renderer());
    engine.SetViewport(800, 600);
    owner = std::make_unique<ActorManager>(resMng, nullptr);
    parent = std::make_unique<Actor>(owner.get(), "dancer");
    chair = std::make_unique<CTUIChairChrActor>(owner.get(), "chair");
    auto* entity = new CSkeletonModelEntity(resMng, "chair_body", kChair, 0, false);
    entity->BeginLoad(true, 0, 1, nullptr, 0);
    ASSERT_TRUE(chair->setEntity(entity));
    ASSERT_TRUE(chair->isEntityLoaded());
    for (int seat : {-1, 0, 1, 5, 6}) {
      sitters[seat] = std::make_unique<Actor>(owner.get(), "sitter");
      chair->setSeat(seat, sitters[seat].get());
    }
  }
  void TearDown() override {
    chair.reset();
    sitters.clear();
    parent.reset();
    owner.reset();
    resMng->GetRenderSystem()->SetRenderer(nullptr);
    SetEngineReleaseInterface(nullptr);
  }
  void SetParentAt(const KOVMat4& world) { parent->UpdateTransform(&world); }
  const KOVMat4& SitterWorld(int seat) { return *sitters[seat]->GetWorldMatrix(); }

  headless_engine::Engine engine;
  CEntityFactory* factory = nullptr;
  CGraphicsResMng* resMng = nullptr;
  std::unique_ptr<ActorManager> owner;
  std::unique_ptr<Actor> parent;
  std::unique_ptr<CTUIChairChrActor> chair;
  std::map<int, std::unique_ptr<Actor>> sitters;
};

TEST(ChairSeatBoneTest, SixSeatsHaveBonesAndNoOtherSeatHasOne) {
  const char* const bones[] = {"Bone02", "Bone03", "Bone04", "Bone05", "Bone06", "Bone07"};
  for (int seat = 0; seat < 6; ++seat) EXPECT_STREQ(chair_seat_bone_name(seat), bones[seat]) << seat;
  for (int seat : {-1, 6, 100}) EXPECT_EQ(chair_seat_bone_name(seat), nullptr) << seat;
}

TEST_F(ChairTest, AChairWithoutParentStaysAndSeatsNobody) {
  chair->setSeatBoneMode(true);
  chair->setOwnPosition({1, 2, 3});
  chair->followParent();
  chair->followParentAndSeat();
  ExpectMatrixNear(*chair->GetWorldMatrix(), identity_mat4());
  for (const auto& [seat, sitter] : sitters) ExpectMatrixNear(*sitter->GetWorldMatrix(), identity_mat4());
  EXPECT_EQ(chair->getOwnPosition().y, 2.0f);

  CTUIDmlActor dml(owner.get(), "chair");
  EXPECT_EQ(dml.followParent(), 0);
  ExpectMatrixNear(*dml.GetWorldMatrix(), identity_mat4());
}

TEST_F(ChairTest, AChairWithoutSkeletonIsItsParentTimesItsLocalMatrix) {
  CTUIDmlActor dml(owner.get(), "chair");
  dml.setChairParent(parent.get());
  dml.setLocalMatrix(At(0, 0, 2));
  // The parent a quarter turn about y at (1, 0, 0): its z axis points along +x.
  SetParentAt(At(1, 0, 0, {0, kQuarterTurn, 0, kQuarterTurn}));
  EXPECT_EQ(dml.followParent(), 0);
  ExpectNear(TranslationOf(*dml.GetWorldMatrix()), {3, 0, 0});
}

TEST_F(ChairTest, OutsideSeatBoneModeTheChairTakesTheParentTimesBothLocalsAndMovesNoSitter) {
  chair->setChairParent(parent.get());
  chair->setLocalMatrices(At(0, 0, 2), At(1, 0, 0));
  SetParentAt(At(5, 1, 0, {0, kQuarterTurn, 0, kQuarterTurn}));
  chair->followParentAndSeat();
  // (1, 0, 0) first, then (0, 0, 2): (1, 0, 2) turned puts z on x and x on -z.
  ExpectNear(TranslationOf(*chair->GetWorldMatrix()), {7, 1, -1});
  EXPECT_EQ(chair->getLastParentY(), 1.0f);
  for (const auto& [seat, sitter] : sitters) ExpectMatrixNear(*sitter->GetWorldMatrix(), identity_mat4());
}

TEST_F(ChairTest, InSeatBoneModeSittersTakeTheirSeatBonesAndSeatsWithoutABoneStay) {
  chair->setChairParent(parent.get());
  chair->setSeatBoneMode(true);
  chair->setOwnPosition({0, 0, 5});
  SetParentAt(At(10, 1, 0, {0, kQuarterTurn, 0, kQuarterTurn}));
  chair->followParentAndSeat();
  // The parent's rotation at the chair's own position, which does not rise here.
  ExpectNear(TranslationOf(*chair->GetWorldMatrix()), {0, 0, 5});
  EXPECT_EQ(chair->getOwnPosition().y, 0.0f);
  // Bone02 stands at (-1.25, 0.45, 0) under the chair; turned, -x becomes +z.
  ExpectNear(TranslationOf(SitterWorld(0)), {0, 0.45f, 6.25f});
  for (int seat : {0, 1, 5}) ExpectMatrixNear(SitterWorld(seat), *chair->getBoneMatrix(chair_seat_bone_name(seat)));
  for (int seat : {-1, 6}) ExpectMatrixNear(SitterWorld(seat), identity_mat4());
}

TEST_F(ChairTest, AScaledChairPlacesItsSittersWithoutTheScale) {
  chair->setChairParent(parent.get());
  chair->setSeatBoneMode(true);
  SetParentAt(At(0, 0, 0));
  chair->setChairScale({2, 2, 2});
  chair->followParentAndSeat();
  KOVVec3 scale;
  chair->GetScale(&scale);
  ExpectNear(scale, {2, 2, 2});
  const KOVMat4& bone = *chair->getBoneMatrix("Bone03");
  EXPECT_NEAR(ColumnLength(bone, 0), 2.0f, 1e-5f);
  const KOVMat4& placed = SitterWorld(1);
  for (int column = 0; column < 3; ++column) EXPECT_NEAR(ColumnLength(placed, column), 1.0f, 1e-5f) << column;
  ExpectNear(TranslationOf(placed), TranslationOf(bone));
  ExpectNear(TranslationOf(placed), {-1.5f, 0.9f, 0});
  // The bone's quarter turn stays: the sitter's x axis points along -z.
  EXPECT_NEAR(placed.m[8], -1.0f, 1e-5f);
}

TEST_F(ChairTest, FollowingTheParentRaisesTheOwnPositionByTheParentsRise) {
  chair->setChairParent(parent.get());
  chair->setSeatBoneMode(true);
  SetParentAt(At(0, 1.0f, 0));
  chair->followParent();  // from the last parent y of 0: up by 1
  EXPECT_FLOAT_EQ(chair->getOwnPosition().y, 1.0f);
  SetParentAt(At(0, 1.5f, 0));
  chair->followParent();
  EXPECT_FLOAT_EQ(chair->getOwnPosition().y, 1.5f);
  EXPECT_FLOAT_EQ(chair->GetWorldMatrix()->m[7], 1.5f);
  // Seating remembers the parent's y without rising.
  SetParentAt(At(0, 4.0f, 0));
  chair->followParentAndSeat();
  EXPECT_FLOAT_EQ(chair->getOwnPosition().y, 1.5f);
  EXPECT_FLOAT_EQ(chair->getLastParentY(), 4.0f);
}

TEST_F(ChairTest, APickRayMissesOrHitsTheModelAtItsSquaredDistance) {
  const ActorScreenPoint centre{400, 300};
  float distance = 0;
  // The bench's box spans z 3 to 3.8 in front of the camera only once placed there.
  KOVMat4 away = At(50, -0.5f, 3.4f);
  chair->UpdateTransform(&away);
  EXPECT_FALSE(chair->hitTest(600, &centre, &distance, nullptr));
  EXPECT_EQ(distance, 100000000.0f);

  KOVMat4 ahead = At(0, -0.5f, 3.4f);
  chair->UpdateTransform(&ahead);
  EXPECT_TRUE(chair->hitTest(600, &centre, &distance, nullptr));
  EXPECT_NEAR(distance, 9.0f, 1e-4f);
  // The same pixel inside a view at (100, 50) of height 600 in a 700-pixel window.
  const float view[3] = {100, 50, 600};
  const ActorScreenPoint inView{500, 350};
  distance = 0;
  EXPECT_TRUE(chair->hitTest(700, &inView, &distance, view));
  EXPECT_NEAR(distance, 9.0f, 1e-4f);
  // Off to the left edge of the view the ray passes the bench.
  const ActorScreenPoint left{100, 350};
  EXPECT_FALSE(chair->hitTest(700, &left, &distance, view));
  EXPECT_EQ(distance, 100000000.0f);

  CChrActor bare(owner.get(), "bare");
  EXPECT_FALSE(bare.hitTest(600, &centre, &distance, nullptr));
  EXPECT_EQ(distance, 100000000.0f);
}

TEST_F(ChairTest, ThePoseTargetReplacesThePendingBlockOnlyWithAPoseRecord) {
  chair->setPoseTarget(1, 2, 0, 3);  // no holder: nothing
  SeatPoseHolder holder;
  chair->setPoseHolder(&holder);
  chair->setPoseTarget(1, 2, 0, 3);  // no record: nothing

  SeatPose pose;
  pose.AdoptBlock(std::make_unique<SeatPoseBlock>());
  pose.flag = 1;
  holder.pose = &pose;
  chair->setPoseTarget(1, 2, 0.5f, 3);
  EXPECT_EQ(pose.GetBlock(), nullptr);  // freed once here, not again with the record (ASan)
  EXPECT_EQ(pose.x, 1.0f);
  EXPECT_EQ(pose.y, 2.0f);
  EXPECT_EQ(pose.z, 3.0f);
  EXPECT_EQ(pose.w, 0.5f);
  EXPECT_EQ(pose.flag, 0);
  chair->setPoseTarget(4, 5, 0, 6);
  EXPECT_EQ(pose.z, 6.0f);
}

TEST_F(ChairTest, TheCutDataKeepsASkeletonChairButNotAChairWithoutSkeleton) {
  ActorManager avatars(resMng, nullptr);
  auto* seat = new CTUIChairChrActor(&avatars, "chair");
  ASSERT_TRUE(avatars.AddActor(seat));
  CHumanActorEx dancer(&avatars, "dancer");
  ZARO::ActionPeriodHumanCutEventInfo cut({ZARO::ActionPeriodCutItem{}});
  EXPECT_EQ(CActionPeriodEventListenerFactory(&dancer).makeCutData("period3_sit", &cut, false)->chairActor, seat);

  ActorManager props(resMng, nullptr);
  ASSERT_TRUE(props.AddActor(new CTUIDmlActor(&props, "chair")));
  CHumanActorEx guest(&props, "guest");
  EXPECT_EQ(CActionPeriodEventListenerFactory(&guest).makeCutData("period3_sit", &cut, false)->chairActor, nullptr);
}

}  // namespace
