// The UI camera listener over a scene window of the shipped default stage
// (two hall cameras with their clips): steps applied from the period search
// and switched at their bounds, the avatar moved and turned, a chair reset in
// its place, the scene's input locked, and all of it put back when the time
// leaves the steps, restarts, or the control goes. The scene records its
// camera selections and clips.
#include "ui_scene/ui_camera_animation_listener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "actor/action_period_control.h"
#include "actor/action_period_listener_factory.h"
#include "actor/ui_avatar_actor.h"
#include "core/math/mat4.h"
#include "core/math/quaternion.h"
#include "scene/actor_manager.h"
#include "scene/camera_entity.h"
#include "ui_scene/tests/scene_test_support.h"
#include "ui_scene/tui_scene_ctrl.h"

namespace KOV_CLIENT {
namespace {

using Lines = std::vector<std::string>;
using Listener = CActionHumanUICameraAnimationControlListener;
using Step = ActionControlHumanUICameraAnimationDataItem;

constexpr const char* kAction = "dance";
// The shipped stage's cameras; the scene starts on the female one.
constexpr const char* kMale = "hallcamera_male";
constexpr const char* kFemale = "hallcamera_female";

template <class Scene>
class Recorded final : public Scene {
 public:
  void SetCameraName(const char* name) override {
    calls.push_back(std::string("SetCameraName(") + name + ")");
    Scene::SetCameraName(name);
  }
  void PlayCameraClip(const char* clip, bool keepPlaying) override {
    calls.push_back(std::string("PlayCameraClip(") + clip + "," + (keepPlaying ? "1" : "0") + ")");
    Scene::PlayCameraClip(clip, keepPlaying);
  }
  Lines calls;
};

Step MakeStep(std::int32_t begin, std::int32_t end, std::string camera = kMale) {
  Step step;
  step.beginTime = begin;
  step.endTime = end;
  step.cameraName = std::move(camera);
  return step;
}

using scene_test::At;
using scene_test::ExpectAt;
using scene_test::TurnOf;

void ExpectVec(const KOVVec3& got, const KOVVec3& want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// One frame as the action-period control drives a listener.
void Frame(IActionPeriodListener& listener, std::int32_t t, const std::string& action = kAction) {
  if (listener.needHandle(action, t)) {
    listener.doHandle();
  } else if (listener.needUndoHandle(action, t)) {
    listener.undoHandle();
  }
  listener.setCurAction(action, t);
}

class UICameraListenerTest : public scene_test::ShippedSceneFixture {
 protected:
  void SetUp() override {
    scene_test::ShippedSceneFixture::SetUp();
    Listener::SharedAvatarMatrix() = identity_mat4();
    Listener::ApplyCounter() = 0;
    const UIPoint parentAt{100, 50};
    parent->GetNativeWnd()->MoveTo(&parentAt);
  }
  void TearDown() override {
    listener.reset();
    scene.reset();
    scene_test::ShippedSceneFixture::TearDown();
  }

  // The scene (of class S) at (40, 30) in its parent, 400 by 300, with the
  // avatar "girl" at (1, 0, 0).
  template <class S = TUIScene>
  Recorded<S>* MakeScene() {
    auto made = std::make_unique<Recorded<S>>();
    Recorded<S>* raw = made.get();
    EXPECT_EQ(raw->CreateChild(parent), 0);
    raw->LoadStage(true);
    EXPECT_TRUE(raw->InitScene());
    scene_test::PlaceWindow(*raw, 40, 30, 400, 300);
    girl = raw->AddAvatarActor("girl", false, {1, 0, 0});
    EXPECT_NE(girl, nullptr);
    scene = std::move(made);
    calls = &raw->calls;
    return raw;
  }
  ActionControlHumanUICameraAnimationData Data(std::vector<Step> steps) const {
    ActionControlHumanUICameraAnimationData data;
    data.kind = action_period_kind::kUICameraAnimation;
    data.actionName = kAction;
    data.scene = scene.get();
    data.items = std::move(steps);
    return data;
  }
  Listener& Make(std::vector<Step> steps) {
    ActionControlHumanUICameraAnimationData data = Data(std::move(steps));
    listener = std::make_unique<Listener>(&data);
    listener->setActor(girl);
    return *listener;
  }
  Actor* AddChair(const char* name, const KOVVec3& at) {
    auto* chair = new Actor(scene->GetAvatarManager(), name);
    EXPECT_TRUE(scene->GetAvatarManager()->AddActor(chair));
    chair->SetPosition(&at);
    return chair;
  }
  // The three switches the listener locks, as text.
  std::string Switches() const {
    return std::string(scene->LockActorZRotate ? "1" : "0") + (scene->m_cameraControl ? "1" : "0") +
           (scene->m_mouseDragEnabled ? "1" : "0");
  }
  std::unique_ptr<TUIScene> scene;
  std::unique_ptr<Listener> listener;
  TUIAvatarActorEx* girl = nullptr;
  Lines* calls = nullptr;
};

TEST_F(UICameraListenerTest, ItIsKindTenFromTheFactoryAndStaysStillWithoutWhatItNeeds) {
  MakeScene();
  ActionControlHumanUICameraAnimationData data = Data({MakeStep(0, 1000)});
  CActionPeriodEventListenerFactory factory(girl);
  std::unique_ptr<IActionPeriodListener> made(factory.createListener(&data));
  ASSERT_NE(dynamic_cast<Listener*>(made.get()), nullptr);
  EXPECT_EQ(made->getKind(), action_period_kind::kUICameraAnimation);
  EXPECT_EQ(dynamic_cast<Listener&>(*made).data().items.size(), 1u);

  // Data of another class gives no steps; no scene, no actor or an
  // invisible avatar apply nothing.
  ActionControlHumanCutData other;
  other.actionName = kAction;
  Listener foreign(&other);
  foreign.setActor(girl);
  EXPECT_FALSE(foreign.needHandle(kAction, 10));

  data.scene = nullptr;
  Listener sceneless(&data);
  sceneless.setActor(girl);
  EXPECT_FALSE(sceneless.needHandle(kAction, 10));

  Listener& unbound = Make({MakeStep(0, 1000)});
  unbound.setActor(nullptr);
  EXPECT_FALSE(unbound.needHandle(kAction, 10));
  girl->SetVisible(false);
  unbound.setActor(girl);
  EXPECT_FALSE(unbound.needHandle(kAction, 10));
  EXPECT_FALSE(unbound.needHandle("other", 10));
  EXPECT_EQ(unbound.currentItem(), -1);
  EXPECT_TRUE(calls->empty());
}

TEST_F(UICameraListenerTest, StepsSwitchAtTheirBoundsKeepingTheCameraAndOffsetsBetweenThem) {
  MakeScene();
  Step first = MakeStep(0, 1000);
  first.cameraOffset = {0, 0, 1};
  first.followActor = false;
  // A camera the stage lacks: the offsets keep the first step's.
  Step second = MakeStep(1001, 2000, "closeup");
  Listener& l = Make({first, second});

  Frame(l, 1000);
  EXPECT_TRUE(l.isHandled());
  EXPECT_EQ(*calls, (Lines{"SetCameraName(hallcamera_male)", "PlayCameraClip(hallcamera_male,1)"}));
  ExpectVec(scene->m_eyeOffset, {0, 0, 1});
  calls->clear();

  Frame(l, 1001);
  EXPECT_EQ(l.currentItem(), 1);
  EXPECT_TRUE(l.isHandled());
  EXPECT_EQ(*calls,
            (Lines{"PlayCameraClip(hallcamera_male,0)", "SetCameraName(closeup)", "PlayCameraClip(closeup,1)"}));
  ExpectVec(scene->m_eyeOffset, {0, 0, 1});
  ExpectVec(scene->m_targetOffset, {0, 0, 1});
  calls->clear();

  // Leaving both: the scene's own camera comes back, not the first step's.
  Frame(l, 2001);
  EXPECT_FALSE(l.isHandled());
  EXPECT_EQ(l.currentItem(), -1);
  EXPECT_EQ(*calls, (Lines{"SetCameraName(hallcamera_female)", "PlayCameraClip(closeup,0)"}));
  EXPECT_EQ(scene->m_cameraName, kFemale);
  ExpectVec(scene->m_eyeOffset, {0, 0, 0});

  // Overlapping steps: the lower index wins while both hold.
  Listener& overlapping = Make({MakeStep(0, 1000), MakeStep(500, 1500, kFemale)});
  Frame(overlapping, 700);
  EXPECT_EQ(overlapping.currentItem(), 0);
  Frame(overlapping, 1200);
  EXPECT_EQ(overlapping.currentItem(), 1);
}

TEST_F(UICameraListenerTest, AStepWithoutACameraMovesTheAvatarAndLeavesTheCameraAlone) {
  MakeScene();
  Step step = MakeStep(0, 1000, "");
  step.actorOffset = {0.5f, 0.25f, 0};
  step.cameraOffset = {0, 1, 0};
  Listener& l = Make({step});
  Frame(l, 10);
  ExpectAt(girl, {1.5f, 0.25f, 0});
  EXPECT_TRUE(calls->empty());
  // The scene's camera is there: the camera offset alone, no follow.
  ExpectVec(scene->m_eyeOffset, {0, 1, 0});
  EXPECT_EQ(scene->m_cameraName, kFemale);

  Frame(l, 1001);
  ExpectAt(girl, {1, 0, 0});
  EXPECT_EQ(*calls, (Lines{"PlayCameraClip(,0)"}));
  EXPECT_EQ(scene->m_cameraName, kFemale);
}

TEST_F(UICameraListenerTest, ANamedStepResetsTheAvatarAndPointsTheCameraAtIt) {
  MakeScene();
  // In fixed-seat mode the avatar's resets keep its scale.
  scene->m_fixSeatMode = true;
  scene->m_mouseDragEnabled = true;
  scene->m_dragAngles[0] = 0.5f;
  CCameraEntity* camera = scene->GetCameraEntity(kMale);
  ASSERT_NE(camera, nullptr);
  KOVVec3 lookAt;
  camera->GetLookAt(lookAt);
  const KOVVec3 big{2, 2, 2};
  girl->SetScale(&big);
  Step step = MakeStep(0, 1000);
  step.cameraOffset = {0, 0, 0.5f};
  step.actorOffset = {0, 0.25f, 0};
  Listener& l = Make({step});
  Frame(l, 0);
  // Reset to the origin, then offset; the camera's look-at point moved over
  // the reset avatar at the look-at's own height.
  ExpectAt(girl, {0, 0.25f, 0});
  ExpectVec(scene->m_eyeOffset, {-lookAt.x, -lookAt.y, 0.5f});
  ExpectVec(scene->m_targetOffset, scene->m_eyeOffset);
  KOVVec3 scale;
  girl->GetScale(&scale);
  ExpectVec(scale, {1, 1, 1});
  // The reset's own turn was refused under the lock.
  EXPECT_NEAR(TurnOf(girl), 0.0f, 0.01f);
  EXPECT_EQ(scene->m_dragAngles[0], 0.0f);
  EXPECT_EQ(Switches(), "100");

  Frame(l, 1001);
  girl->GetScale(&scale);
  ExpectVec(scale, {2, 2, 2});
  ExpectAt(girl, {1, 0, 0});
  EXPECT_EQ(scene->m_dragAngles[0], 0.5f);
  EXPECT_EQ(Switches(), "011");
}

TEST_F(UICameraListenerTest, ASideShiftFromTheThresholdUpTurnsTheAvatarAndBelowItDoesNot) {
  MakeScene();
  struct Case {
    float shift;
    bool turns;
  } cases[] = {
      {1e-6f, true},
      {-1e-6f, true},
      {9e-7f, false},
      {0.0f, false},
      // NaN is not below the threshold either.
      {std::numeric_limits<float>::quiet_NaN(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shift);
    scene->UpdateActorPlacement("girl", 90);
    ASSERT_NEAR(TurnOf(girl), 90.0f, 0.01f);
    Step step = MakeStep(0, 1000, "");
    step.sideShift = c.shift;
    Listener& l = Make({step});
    Frame(l, 0);
    // The turn path stores the inverse of the avatar's turn.
    EXPECT_NEAR(TurnOf(girl), c.turns ? -90.0f : 90.0f, 0.01f);
    Frame(l, 1001);
    const KOVMat4 identity = identity_mat4();
    girl->UpdateTransform(&identity);
    const KOVVec3 home{1, 0, 0};
    girl->SetPosition(&home);
  }
}

TEST_F(UICameraListenerTest, ABackwardTimeRevertsAndAppliesAgainAndTheStepStillEnds) {
  MakeScene();
  scene->m_mouseDragEnabled = true;
  Listener& l = Make({MakeStep(0, 1000)});
  Frame(l, 500);
  ASSERT_TRUE(l.isHandled());
  calls->clear();

  Frame(l, 100);
  EXPECT_EQ(*calls, (Lines{"SetCameraName(hallcamera_female)", "PlayCameraClip(hallcamera_male,0)",
                           "SetCameraName(hallcamera_male)", "PlayCameraClip(hallcamera_male,1)"}));
  EXPECT_TRUE(l.isHandled());
  EXPECT_EQ(Switches(), "100");
  calls->clear();

  // The re-applied step is reverted when the time leaves it.
  Frame(l, 1500);
  EXPECT_EQ(*calls, (Lines{"SetCameraName(hallcamera_female)", "PlayCameraClip(hallcamera_male,0)"}));
  EXPECT_EQ(Switches(), "011");
  EXPECT_TRUE(scene->m_placementEnabled);
  EXPECT_EQ(l.currentItem(), -1);
}

TEST_F(UICameraListenerTest, PlacementIsOffWhileAStepHoldsAndTheWindowKeepsItsScreenPlace) {
  MakeScene();
  Step step = MakeStep(0, 1000);
  step.resetScale = false;
  Listener& l = Make({step});
  Frame(l, 0);
  EXPECT_FALSE(scene->m_placementEnabled);
  scene->ResetActorMatrix("girl", {9, 9, 9});
  ExpectAt(girl, {1, 0, 0});
  // Parent (100, 50) plus the scene's (40, 30).
  EXPECT_EQ(l.data().savedWindowX, 140);
  EXPECT_EQ(l.data().savedWindowY, 80);
  EXPECT_EQ(scene->GetNativeWnd()->GetPosition()->x, 40);

  // The parent moved meanwhile: the window goes back to its screen place.
  const UIPoint parentAt{20, 10};
  parent->GetNativeWnd()->MoveTo(&parentAt);
  Frame(l, 1001);
  EXPECT_TRUE(scene->m_placementEnabled);
  UIPoint screen;
  scene->GetNativeWnd()->CopyPosition(&screen);
  EXPECT_EQ(screen.x, 140);
  EXPECT_EQ(screen.y, 80);
}

TEST_F(UICameraListenerTest, AStepFramesTheSceneUnlessToldNotToAndItsRevertGivesTheSceneProjectionBack) {
  MakeScene();
  // The framing reads the scene's camera before the step; one the stage
  // lacks ends it after the fit, whose box is exact.
  scene->m_cameraName = "nocam";
  auto fixed = [&] {
    const std::uint16_t* v = scene->m_fixedViewport;
    return std::to_string(scene->m_fixedProjection) + " " + std::to_string(scene->m_fixedFov) + " " +
           std::to_string(scene->m_fixedAspect) + " " + std::to_string(v[0]) + "," + std::to_string(v[1]) + "," +
           std::to_string(v[2]) + "," + std::to_string(v[3]);
  };
  Step framed = MakeStep(0, 1000);
  Step skipped = MakeStep(2000, 3000);
  skipped.skipFraming = true;
  Step unnamed = MakeStep(4000, 5000, "");
  Listener& l = Make({framed, skipped, unnamed});

  Frame(l, 0);
  // A 400 by 300 window fits 239 by 299 pixels of aspect 0.8.
  EXPECT_EQ(fixed(), "1 54.431999 0.800000 0,0,239,299");
  EXPECT_EQ(scene->m_fixedFov, 54.432f);
  EXPECT_EQ(scene->m_fixedAspect, 0.8f);
  Frame(l, 1500);
  EXPECT_EQ(fixed(), "0 45.000000 1.333333 0,0,398,299");
  EXPECT_EQ(scene->m_fixedAspect, 1.3333332538604736f);

  scene->m_fixedViewport[2] = 7;
  Frame(l, 2000);
  EXPECT_EQ(fixed(), "0 45.000000 1.333333 0,0,7,299");
  Frame(l, 4000);
  EXPECT_EQ(fixed(), "0 45.000000 1.333333 0,0,398,299");

  // With a chair a named step always frames, skipping or not.
  Frame(l, 6000);
  AddChair("chair", {0, 0, 0});
  Frame(l, 2500);
  EXPECT_TRUE(scene->m_fixedProjection);
  Frame(l, 3500);
  EXPECT_FALSE(scene->m_fixedProjection);
}

TEST_F(UICameraListenerTest, WithAChairTheChairIsResetAndRestoredAndTheInputAlwaysLocked) {
  MakeScene();
  Actor* chair = AddChair("chair", {2, 3, 0});
  scene->UpdateActorPlacement("chair", 30);
  const KOVMat4 chairBefore = *chair->GetWorldMatrix();
  scene->m_mouseDragEnabled = true;
  scene->m_dragAngles[0] = 0.5f;
  scene->m_dragAngles[1] = -3.0f;
  Step step = MakeStep(0, 1000);
  step.lockSceneInput = false;  // not consulted with a chair
  step.actorOffset = {5, 0, 0};
  step.cameraOffset = {0, 0, 2};
  Listener& l = Make({step});

  Frame(l, 0);
  ExpectAt(girl, {1, 0, 0});
  ExpectAt(chair, {0, 0, 0});
  EXPECT_NEAR(TurnOf(chair), 0.0f, 0.01f);
  EXPECT_EQ(Switches(), "100");
  EXPECT_EQ(scene->m_dragAngles[0], 0.0f);
  ExpectVec(scene->m_eyeOffset, {0, 0, 2});

  Frame(l, 1001);
  ExpectAt(girl, {1, 0, 0});
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(chair->GetWorldMatrix()->m[i], chairBefore.m[i], 1e-5f) << i;
  EXPECT_EQ(Switches(), "011");
  EXPECT_EQ(scene->m_dragAngles[0], 0.5f);
  EXPECT_EQ(scene->m_dragAngles[1], -3.0f);
  EXPECT_EQ(scene->m_cameraName, kFemale);
}

TEST_F(UICameraListenerTest, AChairOnlyLikeTheNameLeavesTheAvatarToBeRestored) {
  MakeScene();
  Actor* other = AddChair("chair_1", {2, 3, 0});
  ASSERT_EQ(scene->FindChairActor(), other);
  Step step = MakeStep(0, 1000, "");
  step.actorOffset = {0.5f, 0, 0};
  Listener& l = Make({step});
  Frame(l, 0);
  ExpectAt(girl, {1.5f, 0, 0});
  Frame(l, 1001);
  ExpectAt(girl, {1, 0, 0});
  ExpectAt(other, {2, 3, 0});
}

TEST_F(UICameraListenerTest, AScenesDestructionSwitchesTheListenerOffForGood) {
  MakeScene();
  Listener& l = Make({MakeStep(0, 1000), MakeStep(2000, 3000, kFemale)});
  Frame(l, 0);
  calls->clear();
  scene->m_destroying = true;
  Frame(l, 1500);
  EXPECT_TRUE(l.busy());
  scene->m_destroying = false;
  for (std::int32_t t : {2500, 100, 4000}) Frame(l, t);
  l.onPlayStateChanged(false);
  l.onActionChange(kAction, "other");
  EXPECT_TRUE(calls->empty());
  EXPECT_EQ(scene->m_cameraName, kMale);
  EXPECT_EQ(Switches(), "100");
  EXPECT_FALSE(scene->m_placementEnabled);
}

TEST_F(UICameraListenerTest, TheControlsEndRevertsTheSceneButLeavesTheAvatar) {
  MakeScene();
  Step step = MakeStep(0, 1000);
  step.actorOffset = {0.5f, 0, 0};
  ActionControlHumanUICameraAnimationData data = Data({step});
  auto* periods = new CActionPeriodControl(girl, "ui_camera_control");
  ASSERT_TRUE(girl->AddControl(periods));
  auto* owned = new Listener(&data);
  owned->setActor(girl);
  periods->addListener(owned);
  Frame(*owned, 0);
  ASSERT_TRUE(owned->isHandled());
  // Reset to the origin, then offset.
  ExpectAt(girl, {0.5f, 0, 0});
  calls->clear();

  ASSERT_TRUE(girl->RemoveControl(periods));
  delete periods;
  EXPECT_EQ(*calls, (Lines{"SetCameraName(hallcamera_female)", "PlayCameraClip(hallcamera_male,0)"}));
  EXPECT_EQ(Switches(), "010");
  EXPECT_TRUE(scene->m_placementEnabled);
  ExpectVec(scene->m_eyeOffset, {0, 0, 0});
  ExpectAt(girl, {0.5f, 0, 0});
}

TEST_F(UICameraListenerTest, InAControllerSceneTurningStepsShareTheProcessWideMatrixAndCounter) {
  auto* ctrl = MakeScene<TUISceneCtrl>();
  Step step = MakeStep(0, 1000, "");
  step.sideShift = 0.5f;

  // A depth that is not 0 (NaN included) starts from the shared matrix.
  struct Case {
    float depth;
    float x;
  } cases[] = {{0.0f, 1.25f}, {1.0f, 5.25f}, {std::numeric_limits<float>::quiet_NaN(), 5.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    ctrl->m_depthValue = c.depth;
    Listener::SharedAvatarMatrix() = KOVMat4::FromRotationTranslation({0, 0, 0, 1}, {5, 0, 0});
    const KOVVec3 home{1, 0, 0};
    girl->SetPosition(&home);
    Listener& l = Make({step});
    Frame(l, 0);
    ExpectAt(girl, {c.x, 0, 0});
    l.onActionChange(kAction, "other");
  }
  // Every second turning step in such a scene counts back to 0.
  EXPECT_EQ(Listener::ApplyCounter(), 1);

  // The final revert turns back with depth 0 and leaves the matrix it made.
  ctrl->m_depthValue = 0.0f;
  ctrl->UpdateActorPlacement("girl", 90);
  step.lockSceneInput = false;
  Listener& l = Make({step});
  Frame(l, 0);
  EXPECT_EQ(Listener::ApplyCounter(), 0);
  EXPECT_NEAR(TurnOf(girl), -90.0f, 0.01f);
  Frame(l, 1001);
  EXPECT_NEAR(TurnOf(girl), 90.0f, 0.01f);
  for (int i = 0; i < 16; ++i)
    EXPECT_NEAR(Listener::SharedAvatarMatrix().m[i], girl->GetWorldMatrix()->m[i], 1e-5f) << i;
}

}  // namespace
}  // namespace KOV_CLIENT
