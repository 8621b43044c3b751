// The scene controller's pairs: found under either order of names, placed
// about their centre from the transforms they started with, turned, moved
// along the camera's line of sight, reset and placed again; the pick boxes
// and the scene camera they use; the chairs their re-placing ends with.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actor/chair_actor.h"
#include "actor/chr_actor.h"
#include "actor/common_pet_actor.h"
#include "actor/human_actor_ex.h"
#include "actor/seat_pose.h"
#include "core/math/mat4.h"
#include "core/math/quaternion.h"
#include "corekit/stand_in.h"
#include "scene/actor_manager.h"
#include "scene/camera_entity.h"
#include "scene/entity_factory.h"
#include "scene/skeleton_model_entity.h"
#include "ui_scene/loop_scene.h"
#include "ui_scene/tests/scene_test_support.h"
#include "ui_scene/tui_scene_ctrl.h"

namespace KOV_CLIENT {
namespace {

using scene_test::At;
using scene_test::TurnOf;

void ExpectNear(const KOVVec3& got, const KOVVec3& want, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

class OnlyNamed final : public IPairFilter {
 public:
  explicit OnlyNamed(std::string name) : m_name(std::move(name)) {}
  bool Accepts(const char* actorName) override { return m_name == actorName; }

 private:
  std::string m_name;
};

class SceneCtrlTest : public scene_test::SceneFixture {
 protected:
  void SetUp() override {
    scene_test::SceneFixture::SetUp();
    // A skeleton whose root bone stands 1 above the actor's origin.
    InStore("npc.skl", "skeleton 1\nbone Bip01 - 0 1 0 0 0 0 1\naction idle idle.ani\n");
    InStore("npc.chr", "model 1\nbox -1 0 -1 1 2 1\nmesh skin.mat Skin\nskeleton npc.skl\n");
    InStore("idle.ani", "action 1\nlength 10\nframes 300\n");
    scene = std::make_unique<TUISceneCtrl>();
    ASSERT_EQ(scene->CreateChild(parent), 0);
    scene->LoadStage(true);
    ASSERT_TRUE(scene->InitScene());
  }
  void TearDown() override {
    scene.reset();
    scene_test::SceneFixture::TearDown();
  }

  template <class T>
  T* WithSkeleton(T* actor, KOVVec3 at) {
    auto* entity =
        new CSkeletonModelEntity(scene->GetAvatarManager()->GetGraphicsResMng(), "body", "npc.chr", 0, false);
    entity->BeginLoad(true, 0, 1, nullptr, 0);
    EXPECT_TRUE(actor->setEntity(entity)) << actor->GetName();
    if (actor->getEntity() != entity) delete entity;
    actor->SetPosition(&at);
    return actor;
  }
  CHumanActorEx* Human(const char* name, KOVVec3 at, bool skeleton = true) {
    auto* human = new CHumanActorEx(scene->GetAvatarManager(), name);
    EXPECT_TRUE(scene->GetAvatarManager()->AddActor(human));
    if (!skeleton) return human;
    return WithSkeleton(human, at);
  }
  // A pet whose body has no skeleton yet.
  CCommonPetActorEx* Pet(const char* name) {
    auto* pet = new CCommonPetActorEx(scene->GetPetManager(), name, false, nullptr, nullptr);
    EXPECT_TRUE(scene->GetPetManager()->AddActor(pet));
    return pet;
  }
  // The stage's camera actor of the scene's camera name, its eye at eye.
  void StageCamera(KOVVec3 eye) {
    ActorManager* stage = scene->GetStage()->GetActorManager();
    ASSERT_NE(stage, nullptr);
    auto* actor = new Actor(stage, scene->m_cameraName.c_str());
    ASSERT_TRUE(stage->AddActor(actor));
    CCameraEntity* camera = stage->GetGraphicsResMng()->GetEntityFactory()->CreateCameraEntity("camera");
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(actor->AttachEntity(camera));
    camera->SetPosition(eye);
  }
  // Two avatars 2 apart on x: the pair's centre is (2, 1), where their root bones meet.
  void TwoAvatars() {
    a = Human("a", {1, 0, 0});
    b = Human("b", {3, 0, 0});
    scene->SetAvatarPair("a", "b");
  }

  std::unique_ptr<TUISceneCtrl> scene;
  CHumanActorEx* a = nullptr;
  CHumanActorEx* b = nullptr;
};

TEST_F(SceneCtrlTest, APairIsFoundUnderEitherOrderAndItsBasesTakeTheActorsScale) {
  TwoAvatars();
  PairPlacement* pair = scene->FindOrAddPair("y", "x");
  EXPECT_EQ(scene->FindOrAddPair("x", "y"), pair);
  EXPECT_EQ(scene->GetPairs().size(), 1u);
  EXPECT_FALSE(pair->offsetsReady);
  EXPECT_EQ(pair->name1, "y");
  PairPlacement* ab = scene->FindOrAddPair("a", "b");
  EXPECT_NE(ab, pair);
  EXPECT_EQ(scene->GetPairs().size(), 2u);

  // Found again with both actors present: a base of another scale takes the actor's.
  ab->base1 = KOVMat4::Compose({1, 1, 1}, {0, 0, 0, 1}, {5, 6, 7});
  const KOVVec3 big{2, 2, 2};
  a->SetScale(&big);
  EXPECT_EQ(scene->FindOrAddPair("a", "b"), &scene->m_pairs[1]);
  KOVVec3 scale, translation;
  KOVVec4 rotation;
  scene->m_pairs[1].base1.Decompose(scale, rotation, translation);
  ExpectNear(scale, big);
  ExpectNear(translation, {5, 6, 7});
  ExpectNear(scene->m_pairs[1].base2.GetTranslation(), {0, 0, 0});  // identity kept: b's scale is its own

  // A base once kept is looked at again when the actor's scale or the base changes.
  scene->FindOrAddPair("a", "b");
  const KOVVec3 one{1, 1, 1};
  a->SetScale(&one);
  scene->FindOrAddPair("a", "b");
  scene->m_pairs[1].base1.Decompose(scale, rotation, translation);
  ExpectNear(scale, one);
  scene->m_pairs[1].base1 = KOVMat4::Compose({3, 3, 3}, {0, 0, 0, 1}, {5, 6, 7});
  scene->FindOrAddPair("a", "b");
  scene->m_pairs[1].base1.Decompose(scale, rotation, translation);
  ExpectNear(scale, one);
  ExpectNear(translation, {5, 6, 7});
}

TEST_F(SceneCtrlTest, APairTurnsAboutItsCentreAndRemembersItsBasesFromTheSecondPlacement) {
  TwoAvatars();
  scene->SetPickKind("a", 1);
  scene->SetPickBoxTable(1, {0.5f, 0.5f, 1}, {0, 0, 0.8f});

  scene->RotatePair("a", "b", true, 90);
  const PairPlacement& pair = scene->GetPairs().at(0);
  EXPECT_TRUE(pair.offsetsReady);
  ExpectNear(pair.centreOffset1.GetTranslation(), {-2, -1, 0});
  EXPECT_TRUE(scene->GetRestoreTransforms().empty());
  ExpectNear(pair.base1.GetTranslation(), {1, 0, 0});
  // Relative to (2, 1) a is at (-1, -1) and turns to (-1, 1), b from (1, -1) to (-1, -1).
  ExpectNear(At(a), {1, 2, 0});
  ExpectNear(At(b), {1, 0, 0});
  EXPECT_NEAR(TurnOf(a), 90.0f, 0.01f);

  // a's pick box of kind 1 stands at its new place; b, without a kind, has a box of size 0.
  const KOVVec3 down{0, 0, -1};
  KOVVec3 hit;
  const KOVVec3 overNew{1, 2, 5}, overOld{1, 0, 5};
  EXPECT_TRUE(a->IntersectPickBox(&overNew, &down, &hit));
  EXPECT_FALSE(a->IntersectPickBox(&overOld, &down, &hit));
  ASSERT_NE(b->GetPickBox(), nullptr);

  scene->RotatePair("b", "a", true, 90);
  ASSERT_EQ(scene->GetRestoreTransforms().size(), 2u);
  ExpectNear(scene->GetRestoreTransforms().at("a").GetTranslation(), {1, 0, 0});
  ExpectNear(scene->GetRestoreTransforms().at("b").GetTranslation(), {3, 0, 0});
  ExpectNear(At(a), {3, 2, 0});
  ExpectNear(At(b), {1, 2, 0});
}

TEST_F(SceneCtrlTest, AZeroTurnKeepsTheRotationAndPlacesThePairAgain) {
  TwoAvatars();
  scene->RotatePair("a", "b", true, 30);
  const KOVMat4 rotation = scene->GetPairs()[0].rotation;
  const KOVVec3 placed = At(a);
  const KOVVec3 elsewhere{9, 9, 9};
  a->SetPosition(&elsewhere);
  scene->RotatePair("a", "b", true, 0);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(scene->GetPairs()[0].rotation.m[i], rotation.m[i], 1e-6f) << i;
  ExpectNear(At(a), placed);
}

TEST_F(SceneCtrlTest, TheSecondOfAPairThatIsACharacterTakesItsPlaceAsItsSeatPose) {
  a = Human("a", {1, 0, 0});
  auto* seat = new CChrActor(scene->GetAvatarManager(), "seat");
  ASSERT_TRUE(scene->GetAvatarManager()->AddActor(seat));
  WithSkeleton(seat, {3, 0, 0});
  SeatPose pose;
  SeatPoseHolder holder{&pose};
  seat->setPoseHolder(&holder);
  scene->RotatePair("a", "seat", true, 180);
  EXPECT_NEAR(pose.x, 1.0f, 1e-4f);
  EXPECT_NEAR(pose.y, 2.0f, 1e-4f);
  EXPECT_EQ(pose.z, 0.0f);
  EXPECT_EQ(pose.w, 0.0f);
  EXPECT_TRUE(scene->GetPairs()[0].offsetsReady);
  // A character that is not a human: its reference is the origin through its root bone, (3, 1).
  ExpectNear(scene->GetPairs()[0].centreOffset1.GetTranslation(), {-2, -1, 0});
}

TEST_F(SceneCtrlTest, OffsetsStopTheirPairForAMissingRootBoneOrTheWrongClass) {
  a = Human("a", {1, 0, 0});
  Human("bare", {3, 0, 0}, false);
  Pet("cat");
  Pet("dog");
  scene->RotatePair("a", "bare", true, 90);
  scene->RotatePair("a", "nobody", true, 90);
  ASSERT_EQ(scene->GetPairs().size(), 2u);
  EXPECT_FALSE(scene->GetPairs()[0].offsetsReady);
  ExpectNear(At(a), {1, 0, 0});  // given its base, not turned
  KOVMat4 out1, out2;
  EXPECT_FALSE(scene->ComputeAvatarPairOffsets("a", "bare", out1, out2));
  EXPECT_FALSE(scene->ComputePetPairOffsets("cat", "a", out1, out2));
  EXPECT_EQ(out1.m[0], 1.0f);  // identity on failure
  scene->RotatePair("cat", "dog", false, 90);
  ASSERT_EQ(scene->GetPairs().size(), 4u);
  EXPECT_FALSE(scene->GetPairs()[3].offsetsReady);
}

TEST_F(SceneCtrlTest, ADepthMoveIsClampedInTheSceneOrderAndFollowsTheCameraLine) {
  TwoAvatars();
  StageCamera({0, -10, 0});
  const struct {
    float zoomMax, zoomMin, delta, y;
  } cases[] = {
      {-2.0f, -15.0f, -5.0f, -2.0f},  // the default limits: always the maximum
      {-2.0f, -15.0f, 100.0f, -2.0f},
      {-15.0f, -2.0f, -5.0f, -5.0f},  // crossed: a y between the two stays
      {-15.0f, -2.0f, 4.0f, -2.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delta);
    scene->ClearPairs();
    const KOVVec3 start{1, 0, 0};
    a->SetPosition(&start);
    scene->m_zoomMax = c.zoomMax;
    scene->m_zoomMin = c.zoomMin;
    scene->MovePairInDepth("a", "b", true, c.delta);
    // The anchor starts at the origin, 10 in front of the eye: it moves along y alone.
    ExpectNear(scene->GetPairs()[0].anchor, {0, c.y, 0});
    ExpectNear(At(a), {1, c.y, 0});
  }
}

TEST_F(SceneCtrlTest, WithoutACameraTheLineIsLoggedAndThePairStillPlaced) {
  TwoAvatars();
  scene->RotatePair("a", "b", true, 90);
  corekit::LogCapture log;
  scene->MovePairInDepth("a", "b", true, -5);
  const std::vector<corekit::LoggedLine> lines = log.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, 300);
  EXPECT_EQ(lines[0].text, "找不到名为：hallcamera_female 的相机!!\n");
  ExpectNear(scene->GetPairs()[0].anchor, {0, 0, 0});
  EXPECT_EQ(scene->GetRestoreTransforms().size(), 2u);  // placed: the second placement

  log.Clear();
  scene->m_useNamedCamera = false;
  EXPECT_EQ(scene->GetSceneCamera(), nullptr);
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"找不到场景脚本的默认相机！"});
}

TEST_F(SceneCtrlTest, APickBoxComesFromItsKindsRowOnly) {
  for (int entry = 0; entry < 3; ++entry)
    scene->SetPickBoxTable(entry, {float(entry + 1), 0, 0}, {0, 0, float(entry + 10)});
  scene->SetPickKind("k0", 0);
  scene->SetPickKind("k1", 1);
  scene->SetPickKind("k2", 2);
  scene->SetPickKind("k3", 3);
  const struct {
    const char* name;
    float size, offset;
  } cases[] = {{"k0", 1, 10}, {"k1", 2, 11}, {"k3", 3, 12}, {"k2", -1, -1}, {"none", -1, -1}};
  for (const auto& c : cases) {
    KOVVec3 size{-1, -1, -1}, offset{-1, -1, -1};
    scene->GetPickBox(c.name, size, offset);
    EXPECT_EQ(size.x, c.size) << c.name;
    EXPECT_EQ(offset.z, c.offset) << c.name;
  }
}

TEST_F(SceneCtrlTest, AResetPutsEveryActorBackAndMakesThePairsAgain) {
  TwoAvatars();
  StageCamera({0, -10, 0});
  CHumanActorEx* single = Human("single", {7, 0, 0});
  scene->SetSingleActors("single", "");
  scene->RotatePair("a", "b", true, 90);
  scene->RotatePair("a", "b", true, 90);  // remembers a at (1, 0, 0), b at (3, 0, 0)
  const KOVVec3 moved{5, 5, 5};
  single->SetPosition(&moved);
  scene->m_restoreTransforms["single"] = KOVMat4::Compose({1, 1, 1}, {0, 0, 0, 1}, {7, 0, 0});
  scene->m_depthValue = 3;
  scene->m_avatarMatrix.m[3] = 4;

  scene->ResetPairPlacement();
  EXPECT_EQ(scene->m_depthValue, 0.0f);
  EXPECT_EQ(scene->m_avatarMatrix.m[3], 0.0f);
  ExpectNear(At(single), {7, 0, 0});
  // The pet pair of no names is cached too, without actors to place.
  ASSERT_EQ(scene->GetPairs().size(), 2u);
  EXPECT_EQ(scene->GetPairs()[1].name1, "");
  // The pair made again from the restored transforms, moved to the default depth.
  ExpectNear(scene->GetPairs()[0].base1.GetTranslation(), {1, 0, 0});
  ExpectNear(At(a), {1, -2, 0});
  ExpectNear(At(b), {3, -2, 0});
  EXPECT_NEAR(TurnOf(a), 0.0f, 0.01f);
}

TEST_F(SceneCtrlTest, PairsArePlacedAgainOnlyWhileTheInputTheFilterAndTheSwitchesAllow) {
  TwoAvatars();
  scene->RotatePair("a", "b", true, 90);
  OnlyNamed filter("a");
  const struct {
    bool drag, wheel, filtered, pairs, replace, placed;
  } cases[] = {
      {false, true, false, true, true, false}, {true, false, false, true, true, false},
      {true, true, true, true, true, false},   {true, true, false, false, true, false},
      {true, true, false, true, false, false}, {true, true, false, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.drag << c.wheel << c.filtered << c.pairs << c.replace);
    scene->m_mouseDragEnabled = c.drag;
    scene->SetWheelEnabled(c.wheel);
    scene->SetPairFilter(c.filtered ? &filter : nullptr);
    scene->m_hover.name = "b";
    scene->SetPairsEnabled(c.pairs);
    scene->SetReplaceEnabled(c.replace);
    scene->m_depthValue = 0;
    scene->ReplacePairs();
    // Placed again: the cache starts over from where the actors stand, unturned.
    EXPECT_EQ(scene->GetPairs()[0].rotation.m[1] == 0.0f, c.placed);
  }
}

class ChairsTest : public SceneCtrlTest {
 protected:
  // A chair of class T that follows the sitter "a".
  template <class T>
  T* Chair() {
    auto* chair = new T(scene->GetAvatarManager(), "chair");
    EXPECT_TRUE(scene->GetAvatarManager()->AddActor(chair));
    chair->setChairParent(a);
    return chair;
  }
};

TEST_F(ChairsTest, AChairPlacesItselfThenItsListedSittersTakeItsMatrix) {
  a = Human("a", {4, 0, 0});
  CHumanActorEx* sitter = Human("sitter", {0, 0, 0});
  Chair<CTUIDmlActor>();
  scene->AddChairSitter("nobody");
  scene->AddChairSitter("sitter");
  scene->PlaceOnChair("unknown");
  ExpectNear(At(sitter), {0, 0, 0});
  scene->PlaceOnChair("a");
  ExpectNear(At(sitter), {4, 0, 0});
}

TEST_F(ChairsTest, BothVariantsSeatOnACharacterChairAndOtherChairsAreIgnored) {
  a = Human("a", {4, 0, 0});
  CHumanActorEx* sitter = Human("sitter", {0, 0, 0});
  scene->AddChairSitter("sitter");
  auto* plain = new CChrActor(scene->GetAvatarManager(), "chair");
  ASSERT_TRUE(scene->GetAvatarManager()->AddActor(plain));
  scene->PlaceOnChair("a");
  ExpectNear(At(sitter), {0, 0, 0});
  scene->RemoveChair();
  EXPECT_EQ(scene->FindAvatarActor("sitter"), nullptr);  // removed with its chair

  sitter = Human("sitter", {0, 0, 0});
  scene->AddChairSitter("sitter");
  Chair<CTUIChairChrActor>();
  scene->PlaceOnChairSeatBones("a");
  ExpectNear(At(sitter), {4, 0, 0});
  const KOVVec3 origin{0, 0, 0};
  sitter->SetPosition(&origin);
  scene->PlaceOnChair("a");
  ExpectNear(At(sitter), {4, 0, 0});
}

TEST_F(ChairsTest, ALeftDragReseatsTheChairsSittersUnlessTheyDoNotFollow) {
  a = Human("a", {4, 0, 0});
  CHumanActorEx* sitter = Human("sitter", {0, 0, 0});
  scene->AddChairSitter("sitter");
  Chair<CTUIChairChrActor>();
  scene->m_mouseDragEnabled = true;
  scene->m_dragAvatarName = "a";
  scene->m_noChairFollow = true;
  scene->OnMouseDrag(0, 10, 0);
  ExpectNear(At(sitter), {0, 0, 0});
  scene->m_noChairFollow = false;
  scene->OnMouseDrag(0, 20, 0);
  ExpectNear(At(sitter), {4, 0, 0});
}

}  // namespace
}  // namespace KOV_CLIENT
