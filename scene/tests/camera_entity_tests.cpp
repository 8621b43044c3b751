// Cameras: defaults and perspective, the current camera around the renderer's
// calls, turns and moves, post-process parameters, and the smoothed offset
// that follows a target.
#include "scene/camera_entity.h"

#include <bit>
#include <cmath>
#include <memory>

#include "scene/camera_position_control.h"
#include "scene/camera_target.h"
#include "scene/scene_entity.h"
#include "scene_test_support.h"

namespace scene_test {
namespace {

using KOV_CLIENT::CAverageOffsetCalculator;
using KOV_CLIENT::CCameraEntity;

// Checks camera entities against a headless engine. The entity keeps its own eye, look-at point
// and perspective, and the engine camera is a separate object that some calls reach and others
// leave alone, so tests read both sides. The effective values add a smoothing offset to the stored
// ones: a source finds a target, Update reads its position, and a calculator turns the samples
// into the offset. Two fakes play source and target and record how they are used. Vectors are
// compared by component, with a tolerance of 0 where the stored value must come back exactly.
void ExpectNear(const KOVVec3& v, const KOVVec3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(v.x, expected.x, tolerance);
  EXPECT_NEAR(v.y, expected.y, tolerance);
  EXPECT_NEAR(v.z, expected.z, tolerance);
}

// The entity's local axis as its location matrix turns it (column 0 x, 1 y, 2 z).
KOVVec3 Axis(const CCameraEntity& camera, int column) {
  // The matrix is stored row by row, so a column is read in steps of four: the y axis is elements
  // 1, 5 and 9. Elements 3, 7 and 11 hold the translation.
  const KOVMat4& m = *camera.GetLocation();
  return {m.m[column], m.m[4 + column], m.m[8 + column]};
}

// Counts its reads, so that a test can tell an update that read the target from one that took a
// sample.
struct FakeTarget : KOV_CLIENT::ITargetPosition {
  void Refresh(void*) override {}
  void SetParam(const char*, const std::string&) override {}
  KOVVec3 GetPosition() override {
    ++reads;
    return position;
  }
  KOVVec3 position{0, 0, 0};
  int reads = 0;
};

// Answers each search with whatever target the test has set, null included, and notes what was
// asked for. It does not own the target.
struct FakeSource : KOV_CLIENT::CameraTargetSource {
  KOV_CLIENT::ITargetPosition* FindTarget(KOV_CLIENT::TargetType type, const int* targets) override {
    ++finds;
    last_type = type;
    // -2 marks a null pointer and stays distinct from -1, which is the camera's default for its
    // targets.
    last_targets = targets != nullptr ? *targets : -2;
    return target;
  }
  int GetSampleInterval() override { return interval; }
  KOV_CLIENT::ITargetPosition* target = nullptr;
  int interval = 50;
  int finds = 0;
  KOV_CLIENT::TargetType last_type = KOV_CLIENT::TargetType_ALL_TARGET;
  int last_targets = 0;
};

class CameraTest : public SceneTest {
 protected:
  std::unique_ptr<CCameraEntity> NewCamera() {
    // A second call overwrites engine_camera, so EngineCamera then means the newest camera. Tests
    // with two cameras read the first one through its entity.
    engine_camera = renderer()->CreateCamera();
    return std::make_unique<CCameraEntity>(manager, "cam", engine_camera);
  }
  const headless_engine::CameraState& EngineCamera() { return *headless_engine::CameraOf(engine_camera); }

  ZARO::ICamera* engine_camera = nullptr;
};

TEST_F(CameraTest, ANewCameraHasTheDefaultsAndGaveTheEngineItsPerspective) {
  auto camera = NewCamera();
  KOVVec3 v;
  camera->GetPosition(v);
  ExpectNear(v, {0, 0, 0}, 0);
  camera->GetLookAt(v);
  ExpectNear(v, {0, 1, 0}, 0);
  ExpectNear(camera->GetUp(), {0, 0, 1}, 0);
  camera->GetEffectivePosition(v);
  ExpectNear(v, {0, 0, 0}, 0);
  camera->GetEffectiveLookAt(v);
  ExpectNear(v, {0, 1, 0}, 0);
  float fov, ratio, z_near, z_far;
  camera->GetPerspective(fov, ratio, z_near, z_far);
  EXPECT_EQ(fov, 45.0f);
  // Compared by bits because the value is one step below the float nearest to 4/3, which would be
  // 0x3FAAAAAB. An expected value written as 4.0f / 3 would fail.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(ratio), 0x3FAAAAAAu);
  EXPECT_EQ(z_near, 1.0f);
  EXPECT_EQ(z_far, 3000.0f);
  camera->GetEffectivePerspective(fov, ratio, z_near, z_far);
  EXPECT_EQ(fov, 45.0f);
  EXPECT_TRUE(camera->GetFovAutoChange());
  EXPECT_EQ(camera->GetFocalPlane(), 0.0f);
  EXPECT_EQ(camera->GetDofRange(), 1999.0f);
  EXPECT_EQ(camera->GetConfusion(), 0.0f);
  EXPECT_EQ(camera->GetSmoothType(), KOV_CLIENT::SmoothType_NONE);
  EXPECT_EQ(camera->GetTargetType(), KOV_CLIENT::TargetType_ALL_TARGET);
  EXPECT_EQ(camera->GetTargets(), -1);
  EXPECT_EQ(camera->GetState(), KOV_CLIENT::EntityState::kReady);
  // The engine camera took the perspective while it was current, and the
  // renderer's own camera is current again.
  EXPECT_EQ(Journal("renderer.SetCurrentCamera").size(), 2u);
  EXPECT_EQ(Journal("renderer.SetPerspective"), (Lines{"renderer.SetPerspective(45,1.33333,1,3000,0)"}));
  EXPECT_EQ(std::bit_cast<std::uint32_t>(EngineCamera().ratio), 0x3FAAAAAAu);
  EXPECT_EQ(renderer()->GetCurrentCamera(), nullptr);
  EXPECT_EQ(engine.DefaultCamera().fov, 45.0f);
}

TEST_F(CameraTest, SetPerspectiveTakesTheViewportsAspectAndAdaptsTheFieldOfView) {
  engine.SetViewport(1600, 900);
  auto camera = NewCamera();
  engine.journal().Clear();
  // The ratio argument 9 is ignored; the viewport's 1600 / 900 is stored in its place.
  camera->SetPerspective(60, 9, 1, 1000);
  EXPECT_TRUE(engine.journal().Entries().empty());  // stored only
  float fov, ratio, z_near, z_far;
  camera->GetPerspective(fov, ratio, z_near, z_far);
  EXPECT_EQ(fov, 60.0f);
  EXPECT_EQ(ratio, 1600.0f / 900.0f);
  EXPECT_EQ(z_near, 1.0f);
  EXPECT_EQ(z_far, 1000.0f);
  // Widens the angle by the aspect relative to 4:3. Half of 60 is 30 degrees, its tangent 0.577
  // times 16/9 times 0.75 is 0.770, and twice the arc tangent of that is 75.18. At 4:3 the factor
  // is 1 and the angle stays as it is.
  const double adapted = 2 * std::atan(std::tan(30 * 0.017453292) * (16.0 / 9.0) * 0.75) * 57.295776;
  camera->GetEffectivePerspective(fov, ratio, z_near, z_far);
  EXPECT_NEAR(fov, adapted, 1e-3);
  EXPECT_NEAR(fov, 75.18, 0.01);
  camera->SetFovAutoChange(false);
  camera->GetEffectivePerspective(fov, ratio, z_near, z_far);
  // The adaptation is worked out on reading, so with it switched off the stored 60 comes back
  // unchanged.
  EXPECT_EQ(fov, 60.0f);
  // A viewport without height leaves every value.
  engine.SetViewport(1600, 0);
  camera->SetPerspective(90, 1, 5, 50);
  camera->GetPerspective(fov, ratio, z_near, z_far);
  EXPECT_EQ(fov, 60.0f);
  EXPECT_EQ(z_far, 1000.0f);
}

TEST_F(CameraTest, TheRenderersCallsActOnThisCameraAndTheCurrentOneComesBack) {
  auto camera = NewCamera();
  ZARO::ICamera* other = renderer()->CreateCamera();
  renderer()->SetCurrentCamera(other);
  KOVMat4 view;
  view.m[0] = view.m[5] = view.m[10] = view.m[15] = 1;
  // A translation of 7 in an otherwise plain identity matrix serves as a marker to recognise it by
  // later.
  view.m[3] = 7;
  engine.journal().Clear();
  camera->SetViewMatrix(&view);
  camera->SetProjectionMatrix(&view);
  camera->ApplyPerspective(30, 2, 3, 4);
  // Three calls give three pairs: this camera is made current, the operation runs, and the other
  // camera is restored each time. Without the restore, later renderer calls would act on the wrong
  // camera.
  EXPECT_EQ(Journal("renderer.SetCurrentCamera"),
            (Lines{"renderer.SetCurrentCamera(camera1)", "renderer.SetCurrentCamera(camera2)",
                   "renderer.SetCurrentCamera(camera1)", "renderer.SetCurrentCamera(camera2)",
                   "renderer.SetCurrentCamera(camera1)", "renderer.SetCurrentCamera(camera2)"}));
  EXPECT_EQ(renderer()->GetCurrentCamera(), other);
  EXPECT_EQ(camera->GetViewMatrix()->m[3], 7.0f);
  // The given projection was the camera's until the perspective replaced it.
  EXPECT_EQ(EngineCamera().projection.m[3], 7.0f);
  EXPECT_FALSE(EngineCamera().projection_given);
  EXPECT_EQ(EngineCamera().fov, 30.0f);
  EXPECT_EQ(EngineCamera().ratio, 2.0f);
  // The other camera still has its 45 although it was current before and after the call with 30.
  EXPECT_EQ(headless_engine::CameraOf(other)->fov, 45.0f);
  float fov, ratio, z_near, z_far;
  camera->GetPerspective(fov, ratio, z_near, z_far);
  EXPECT_EQ(fov, 45.0f);  // ApplyPerspective stores nothing
  other->Release();
}

TEST_F(CameraTest, SetPositionLeavesTheEngineCameraAndSetRotationKeepsTheTargetsDistance) {
  auto camera = NewCamera();
  const long sets = State(engine_camera).location_sets;
  camera->SetPosition({1, 2, 3});
  EXPECT_EQ(State(engine_camera).location_sets, sets);
  // The entity's eye is at x = 1 while the engine camera is still at 0: the two differ until a
  // call that passes the location on.
  EXPECT_EQ(State(engine_camera).location.m[3], 0.0f);
  KOVVec3 v;
  camera->GetPosition(v);
  ExpectNear(v, {1, 2, 3}, 0);
  // The eye is at (1, 2, 3), so the distance is 7 - 2 = 5. The rotation below must keep it.
  camera->SetLookAt({1, 7, 3});  // 5 along +y
  camera->SetRotation({0.3f, -0.4f, 1.2f});
  EXPECT_GT(State(engine_camera).location_sets, sets);  // the rotation reaches the engine
  KOVVec3 direction;
  // The direction runs from the eye to the look-at point and is not normalised, so its length is
  // the distance to the target.
  camera->GetDirection(direction);
  EXPECT_NEAR(std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z), 5, 1e-4);
  const KOVVec3 y = Axis(*camera, 1);
  // After the turn the look-at point lies 5 units along the entity's y axis, which is its viewing
  // direction.
  ExpectNear(direction, {y.x * 5, y.y * 5, y.z * 5}, 1e-4f);
  camera->GetPosition(v);
  ExpectNear(v, {1, 2, 3}, 0);
}

TEST_F(CameraTest, LookAtTurnsYTowardsTheTargetAndFallsBackToTheZAxisOnTheEye) {
  auto camera = NewCamera();
  camera->LookAt({1, 2, 3}, {4, 6, 3}, {0, 0, 1});
  KOVVec3 v;
  camera->GetPosition(v);
  ExpectNear(v, {1, 2, 3}, 0);
  camera->GetLookAt(v);
  ExpectNear(v, {4, 6, 3}, 0);
  // From (1, 2, 3) to (4, 6, 3) is (3, 4, 0) with length 5, hence 0.6 and 0.8.
  ExpectNear(Axis(*camera, 1), {0.6f, 0.8f, 0});
  ExpectNear(Axis(*camera, 2), {0, 0, 1});
  // Eye on the target: as if the target lay one unit down the z axis.
  auto reference = NewCamera();
  // With eye and target in one place there is no direction to normalise. This camera is given the
  // fallback direction explicitly, and all three axes must agree with it.
  reference->LookAt({1, 2, 3}, {1, 2, 2}, {0, 1, 0});
  camera->LookAt({1, 2, 3}, {1, 2, 3}, {0, 1, 0});
  for (int column = 0; column < 3; ++column) ExpectNear(Axis(*camera, column), Axis(*reference, column));
  ExpectNear(Axis(*camera, 1), {0, 0, -1});
  camera->GetLookAt(v);
  // Only the orientation uses the fallback; the stored look-at point stays as given, on the eye.
  ExpectNear(v, {1, 2, 3}, 0);
  ExpectNear(camera->GetUp(), {0, 1, 0}, 0);
}

TEST_F(CameraTest, TurnsAndMovesReachTheEngineCameraAndTheEntityMirrorsThem) {
  auto camera = NewCamera();
  camera->SetPosition({1, 2, 3});
  camera->SetLookAt({1, 4, 3});
  engine.journal().Clear();
  camera->MoveX(1);
  camera->MoveY(2);
  camera->MoveZ(3);
  KOVVec3 v;
  camera->GetPosition(v);
  // Eye and look-at point move together: x is 1 + 1, y is 2 - 2 and z is 3 + 3. The look-at
  // point's y goes from 4 to 2 in the same way, so the distance between them is kept.
  ExpectNear(v, {2, 0, 6}, 0);  // y goes the other way
  camera->GetLookAt(v);
  ExpectNear(v, {2, 2, 6}, 0);
  camera->RotateZ(0.5f);
  camera->RotateX(0.25f);
  camera->GetRotation(v);
  // Each turn is added to the angle of its own axis, whichever was made first.
  ExpectNear(v, {0.25f, 0, 0.5f}, 0);
  // A quarter turn about z from there, whatever the axis's length.
  auto turned = NewCamera();
  turned->SetLookAt({0, 3, 0});
  turned->RotateAxis({0, 0, 2}, 90);
  // The angle is in degrees, and a positive turn about z takes +y to -x. The look-at point follows
  // at its distance of 3.
  ExpectNear(Axis(*turned, 1), {-1, 0, 0});
  turned->GetLookAt(v);
  ExpectNear(v, {-3, 0, 0});
  // The engine gets the axis with its length of 2 as given, and the moves with their own signs; y
  // is reversed on the entity's side of the comparison above.
  EXPECT_EQ(Journal("camera"),
            (Lines{"camera1.MoveX(1)", "camera1.MoveY(2)", "camera1.MoveZ(3)", "camera1.Rotate(0,0,1,0.5)",
                   "camera1.Rotate(1,0,0,0.25)", "camera2.Rotate(0,0,2,90)"}));
}

TEST_F(CameraTest, TheUpdateOnlyMovesTheEffectiveEyeAndStaysOutOfEngineScenes) {
  auto camera = NewCamera();
  ZARO::IScene* engine_scene = renderer()->CreateScene("view");
  KOV_CLIENT::CSceneEntity scene(manager, engine_scene, 0);
  // The entity joins the scene entity and knows its scene, but its engine camera is not added to
  // the engine scene's objects.
  scene.AddEntity(camera.get());
  EXPECT_EQ(camera->GetScene(), &scene);
  EXPECT_TRUE(headless_engine::StateOf(engine_scene)->objects.empty());
  camera->Play();
  camera->Update(100);
  // Even while playing, an update advances neither the entity's time nor the engine camera.
  EXPECT_EQ(camera->GetTime(), 0.0f);
  EXPECT_EQ(State(engine_camera).updates, 0);
  scene.RemoveEntity(camera.get());
  EXPECT_EQ(camera->GetScene(), nullptr);
  engine_scene->Release();
}

TEST_F(CameraTest, PostProcessParametersOfADisabledEffectAreDroppedAndRefused) {
  auto camera = NewCamera();
  EXPECT_TRUE(camera->SetPostProcessParam("bloom", "gain", {1, 2, 3, 4}));
  EXPECT_TRUE(camera->SetPostProcessParam("bloom", "gain", {5, 6, 7, 8}));
  EXPECT_TRUE(camera->SetPostProcessParam("dof", "near", {1, 0, 0, 0}));
  // The second "gain" replaced the first, so w is 8 and not 4.
  EXPECT_EQ(camera->GetPostProcessParams().at("bloom").at("gain").w, 8.0f);
  camera->DisablePostProcess("bloom");
  // Disabling drops the stored values and also blocks new ones; the result tells the caller that
  // nothing was kept.
  EXPECT_FALSE(camera->SetPostProcessParam("bloom", "gain", {9, 9, 9, 9}));
  EXPECT_EQ(camera->GetPostProcessParams().count("bloom"), 0u);
  camera->EnablePostProcess("bloom", true);
  EXPECT_TRUE(camera->SetPostProcessParam("bloom", "blur", {2, 2, 2, 2}));
  EXPECT_EQ(camera->GetPostProcessParams().at("bloom").size(), 1u);  // "gain" stays gone
  // Enabling with false has the same effect as disabling: "dof" loses its values, and only "bloom"
  // is left in the map.
  camera->EnablePostProcess("dof", false);
  EXPECT_FALSE(camera->SetPostProcessParam("dof", "near", {1, 0, 0, 0}));
  EXPECT_EQ(camera->GetPostProcessParams().size(), 1u);
}

TEST(AverageOffsetCalculatorTest, SamplesOncePerIntervalAndCatchesUpAfterALongStep) {
  CAverageOffsetCalculator calculator;
  // The first sample is accepted whatever its time, then each acceptance moves the due time on by
  // one interval of 50, not to the present. After the long step to 320 the due time is still
  // behind, so the next three steps of 1 are accepted as well, until it reaches 350 and 324 is too
  // early.
  const struct {
    int time;
    bool accepted;
  } steps[] = {
      {30, true},  {30, false}, {30, true}, {30, false}, {30, true},  // elapsed 0, 30, 60, 90, 120
      {200, true},                                                    // elapsed 320, next 150
      {1, true},   {1, true},   {1, true},  {1, false},               // next 200, 250, 300; 324 - 300 < 50
  };
  int kept = 0;
  for (const auto& step : steps) {
    // The x value is the number of samples accepted so far. A refused sample that was stored by
    // mistake would repeat a number and change the mean.
    const KOVVec3 p{static_cast<float>(kept), 0, 0};
    EXPECT_EQ(calculator.AddSample(step.time, p), step.accepted) << "sample " << kept;
    kept += step.accepted ? 1 : 0;
  }
  EXPECT_EQ(calculator.GetSamples().size(), 7u);
  KOVVec3 offset;
  calculator.GetOffset(offset);
  // 21 / 7 = 3, the plain mean of the accepted samples.
  EXPECT_FLOAT_EQ(offset.x, (0 + 1 + 2 + 3 + 4 + 5 + 6) / 7.0f);
}

TEST(AverageOffsetCalculatorTest, OneSampleIsTheOffsetAndTheFiftyFirstDropsTheOldest) {
  CAverageOffsetCalculator calculator;
  KOVVec3 offset{9, 9, 9};
  calculator.GetOffset(offset);
  // Without samples the result is written as zero, so the caller's 9s do not remain.
  ExpectNear(offset, {0, 0, 0}, 0);
  calculator.AddSample(0, {4, 5, 6});
  calculator.GetOffset(offset);
  ExpectNear(offset, {4, 5, 6}, 0);
  calculator.ClearSamples();
  // Each step is exactly one interval, which is enough to be accepted. The limit is 50 samples, so
  // the 51st pushes out the one with x = 1.
  for (int i = 1; i <= 51; ++i) EXPECT_TRUE(calculator.AddSample(50, {static_cast<float>(i), 0, 0}));
  EXPECT_EQ(calculator.GetSamples().size(), 50u);
  EXPECT_EQ(calculator.GetSamples().front().x, 2.0f);
  calculator.GetOffset(offset);
  // The mean of 2 to 51 is 26.5; with the dropped sample it would be 26.
  EXPECT_FLOAT_EQ(offset.x, (2 + 51) / 2.0f);
}

TEST_F(CameraTest, AnAverageOffsetMovesEyeAndLookAtHorizontallyBySampleTimesInThousandths) {
  auto camera = NewCamera();
  FakeTarget target;
  FakeSource source;
  source.target = &target;
  camera->SetLookAt({0, 10, 2});
  camera->SetSmoothType(KOV_CLIENT::SmoothType_AVERAGE_SMOOTH);
  camera->SetTargetSource(&source);
  target.position = {5, 6, 7};
  camera->Update(0.03f);  // the first sample, whatever the time
  KOVVec3 v;
  camera->GetEffectivePosition(v);
  // The target's z of 7 is left out: the offset is (5, 6, 0). The look-at point gets the same
  // offset, from (0, 10, 2) to (5, 16, 2), so the viewing direction does not change.
  ExpectNear(v, {5, 6, 0}, 0);
  camera->GetEffectiveLookAt(v);
  ExpectNear(v, {5, 16, 2}, 0);
  // 0.03 ms is 30 of the interval's 50: no sample; 0.06 ms more is.
  target.position = {7, 6, 7};
  camera->Update(0.03f);
  camera->GetEffectivePosition(v);
  ExpectNear(v, {5, 6, 0}, 0);
  camera->Update(0.03f);
  camera->GetEffectivePosition(v);
  // Two updates of 30 make 60, past the interval of 50, so the second sample is taken: (5 + 7) / 2
  // = 6.
  ExpectNear(v, {6, 6, 0}, 0);
  // The target is read in every update, the one whose sample was refused included.
  EXPECT_EQ(target.reads, 3);
}

TEST_F(CameraTest, OnEnterSmoothingKeepsTheFirstPositionUntilARefresh) {
  auto camera = NewCamera();
  FakeTarget target;
  FakeSource source;
  source.target = &target;
  camera->SetTargetSource(&source);
  EXPECT_EQ(source.finds, 0);  // no smoothing: no target is looked up
  EXPECT_EQ(camera->GetCurrentTarget(), nullptr);
  camera->SetSmoothType(KOV_CLIENT::SmoothType_ON_ENTER);
  camera->SetTargetType(KOV_CLIENT::TargetType_SPECIFIED_TARGET);
  camera->SetTargets(12);
  // The last search carries both the type and the number, so a setter that changes one of them
  // keeps the other.
  EXPECT_EQ(source.last_type, KOV_CLIENT::TargetType_SPECIFIED_TARGET);
  EXPECT_EQ(source.last_targets, 12);
  EXPECT_EQ(camera->GetCurrentTarget(), &target);
  target.position = {1, 2, 3};
  camera->Update(16);
  target.position = {8, 8, 8};
  camera->Update(16);
  KOVVec3 v;
  camera->GetEffectivePosition(v);
  // The target has moved to (8, 8, 8), but this kind of smoothing holds the first sample it took.
  ExpectNear(v, {1, 2, 0}, 0);
  // Refreshing forgets the held sample, so the next update takes the target's position of that
  // moment.
  camera->RefreshTarget();
  camera->Update(16);
  camera->GetEffectivePosition(v);
  ExpectNear(v, {8, 8, 0}, 0);
  // A source that finds nothing leaves no target and no offset.
  source.target = nullptr;
  camera->RefreshTarget();
  camera->Update(16);
  camera->GetEffectivePosition(v);
  ExpectNear(v, {0, 0, 0}, 0);
}

TEST_F(CameraTest, ANewSmoothTypeResetsTheSourcesSampleInterval) {
  auto camera = NewCamera();
  FakeSource source;
  source.interval = 7;
  camera->SetTargetSource(&source);
  // A calculator exists even before a smoothing type is chosen, and it takes its interval from the
  // source when the source is set.
  EXPECT_EQ(camera->GetPositionControl()->GetCalculator()->GetSampleInterval(), 7);
  camera->SetMaxSamples(3);
  EXPECT_EQ(camera->GetPositionControl()->GetCalculator()->GetMaxSamples(), 3u);
  camera->SetSmoothType(KOV_CLIENT::SmoothType_ON_ENTER);
  // Fetched again because the new type brings a calculator of another class. A pointer from before
  // the change must not be used after it.
  const KOV_CLIENT::COffsetCalculator* calculator = camera->GetPositionControl()->GetCalculator();
  EXPECT_NE(dynamic_cast<const KOV_CLIENT::CFirstCuttingOffsetCalculator*>(calculator), nullptr);
  // The new calculator starts with its own defaults of 50 and 50. Neither the source's 7 nor the 3
  // set above carries over, so such settings have to be made after the type is chosen.
  EXPECT_EQ(calculator->GetSampleInterval(), 50);
  EXPECT_EQ(calculator->GetMaxSamples(), 50u);
  camera->SetSampleInterval(20);
  EXPECT_EQ(calculator->GetSampleInterval(), 20);
  camera->SetSmoothType(KOV_CLIENT::SmoothType_AVERAGE_SMOOTH);
  // Read through the control again, and not through the pointer above, since the type has changed
  // once more. The interval of 20 is gone with the old calculator.
  EXPECT_NE(dynamic_cast<const CAverageOffsetCalculator*>(camera->GetPositionControl()->GetCalculator()), nullptr);
  EXPECT_EQ(camera->GetPositionControl()->GetCalculator()->GetSampleInterval(), 50);
}

}  // namespace
}  // namespace scene_test
