// The scene camera over the shipped default UI stage: the drag values and
// their limits, the orbit, the window's viewport, the field of view for the
// window's aspect, and the camera lookups with their log lines.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "corekit/stand_in.h"
#include "engine/scene.h"
#include "scene/camera_entity.h"
#include "stage/object/camera_effect_object.h"
#include "ui_scene/tests/scene_test_support.h"

namespace {

using KOV_CLIENT::CCameraEntity;
using KOV_CLIENT::TUIScene;

class SceneCamera : public scene_test::InitialisedShippedScene {
 protected:
  void SetUp() override {
    scene_test::InitialisedShippedScene::SetUp();
    camera = scene->GetCameraEntity(nullptr);
    ASSERT_NE(camera, nullptr);
    camera->LookAt({0, -4, 2}, {0, 0, 1}, {0, 0, 1});
    camera->SetPerspective(45, 0, 0.5f, 100);
    Place(0, 0, 400, 300);
  }

  void Place(int x, int y, int width, int height) { scene_test::PlaceWindow(*scene, x, y, width, height); }
  const headless_engine::SceneState& View() { return *headless_engine::StateOf(scene->GetEngineView()); }
  // The engine view's viewport calls of one camera update.
  std::vector<std::string> ViewportsOfAnUpdate() {
    journal().Clear();
    scene->UpdateCamera();
    std::vector<std::string> out;
    for (const std::string& e : journal().Entries())
      if (e.find(".SetViewport(") != std::string::npos) out.push_back(e.substr(e.find('.') + 1));
    return out;
  }

  CCameraEntity* camera = nullptr;
};

TEST_F(SceneCamera, TheWheelAndTheRightDragMoveTheDragValuesWithinTheirLimits) {
  scene->m_mouseDragEnabled = true;
  // 120 x 0.01 x 0.02 = 0.024, lowered to the zoom maximum -2; then -0.024.
  scene->OnMouseWheel(120);
  EXPECT_FLOAT_EQ(scene->m_dragAngles[1], -2.0f);
  scene->OnMouseWheel(-120);
  EXPECT_FLOAT_EQ(scene->m_dragAngles[1], -2.024f);
  EXPECT_FALSE(scene->m_inWheel);

  // 10 pixels down: -0.1 on the height, raised to its minimum 2.
  TUIScene fresh;
  fresh.m_mouseDragEnabled = true;
  fresh.OnButtonDown(1, 50, 50);
  fresh.OnMouseDrag(1, 50, 60);
  EXPECT_FLOAT_EQ(fresh.m_dragAngles[1], -2.0f);
  EXPECT_FLOAT_EQ(fresh.m_dragAngles[2], 2.0f);
  EXPECT_EQ(fresh.m_lastMouseY, 60);
  // The sentinel point is no position; disabled drags and wheels change nothing.
  fresh.OnMouseDrag(1, -5000, -5000);
  EXPECT_EQ(fresh.m_lastMouseY, 60);
  fresh.m_rightDragEnabled = false;
  fresh.OnMouseDrag(1, 50, 500);
  fresh.m_rightDragEnabled = true;
  fresh.m_mouseDragEnabled = false;
  fresh.OnMouseDrag(1, 50, 500);
  fresh.OnMouseWheel(-1200);
  EXPECT_FLOAT_EQ(fresh.m_dragAngles[1], -2.0f);
  EXPECT_FLOAT_EQ(fresh.m_dragAngles[2], 2.0f);
}

TEST_F(SceneCamera, ApplyMouseDragClampsOnlyWhenAskedAndLocksKeepTheirValue) {
  struct Case {
    const char* what;
    bool lockZoom, lockHeight, control, clamp;
    float turn, zoom, height;
    const char* expected;
  } cases[] = {
      {"no clamp leaves values outside the limits", false, false, true, false, 1, 5, 10, "1.000000 5.000000 10.000000"},
      {"the clamp takes both to their limits", false, false, true, true, 1, -20, 10, "1.000000 -15.000000 5.000000"},
      {"a locked value is clamped all the same", true, true, true, true, 7, -20, 10, "7.000000 -2.000000 2.000000"},
      {"without camera control nothing moves", false, false, false, true, 1, 1, 1, "0.000000 0.000000 0.000000"},
  };
  for (const Case& c : cases) {
    TUIScene s;
    s.m_lockZoom = c.lockZoom;
    s.m_lockHeight = c.lockHeight;
    s.m_cameraControl = c.control;
    s.ApplyMouseDrag(c.turn, c.zoom, c.height, c.clamp);
    EXPECT_EQ(std::to_string(s.m_dragAngles[0]) + " " + std::to_string(s.m_dragAngles[1]) + " " +
                  std::to_string(s.m_dragAngles[2]),
              c.expected)
        << c.what;
  }
}

TEST_F(SceneCamera, AHorizontalRightDragInTheSecondModeOrbitsTheCameraAboutItsTarget) {
  scene->m_mouseDragEnabled = true;
  scene->m_rightDragMode = 1;
  scene->OnButtonDown(1, 0, 0);
  scene->OnMouseDrag(1, 141, 0);
  // Speed 10 of 20 over 141 of 141.37167 pixels: about 0.4987 radians.
  const float a = 0.5f * 141.0f / 141.37167f;
  EXPECT_NEAR(a, 0.4987f, 1e-4f);
  KOVVec3 eye;
  camera->GetPosition(eye);
  EXPECT_NEAR(eye.x, -4.0f * std::sin(a), 1e-5f);
  EXPECT_NEAR(eye.y, -4.0f * std::cos(a), 1e-5f);
  EXPECT_NEAR(eye.z, 2.0f, 1e-6f);
  // A speed of 0 is taken as 1, and kept.
  scene->m_orbitSpeed = 0;
  scene->OnMouseDrag(1, 150, 0);
  EXPECT_EQ(scene->m_orbitSpeed, 1);
  // A vertical drag in this mode orbits nothing.
  camera->GetPosition(eye);
  scene->OnMouseDrag(1, 150, 90);
  KOVVec3 after;
  camera->GetPosition(after);
  EXPECT_EQ(after.x, eye.x);
  EXPECT_EQ(after.y, eye.y);
}

TEST_F(SceneCamera, TheWindowViewportIsMovedInsideTheViewAndStartsAtZero) {
  // The host view is 1024 x 768.
  Place(800, 600, 400, 300);
  EXPECT_EQ(ViewportsOfAnUpdate(),
            (std::vector<std::string>{"SetViewport(625,469,399,299)", "SetViewport(0,0,1024,768)"}));
  Place(-50, -20, 400, 300);
  EXPECT_EQ(ViewportsOfAnUpdate(), (std::vector<std::string>{"SetViewport(0,0,399,299)", "SetViewport(0,0,1024,768)"}));
  // Wider than the view: it starts at the view's left edge, never wrapped.
  Place(10, 10, 1500, 300);
  EXPECT_EQ(ViewportsOfAnUpdate()[0], "SetViewport(0,10,1499,299)");
  scene->m_useWindowViewport = false;
  EXPECT_TRUE(ViewportsOfAnUpdate().empty());
}

TEST_F(SceneCamera, TheFieldOfViewFollowsTheWindowsAspect) {
  Place(0, 0, 160, 90);
  scene->UpdateCamera();
  // 2 atan(tan 22.5 x (16/9) / (4/3)).
  EXPECT_NEAR(View().camera.fov, 57.82f, 0.01f);
  EXPECT_NEAR(View().camera.ratio, 160.0f / 90.0f, 1e-5f);
  // A reference aspect of the window's own leaves the stage camera's.
  scene->m_referenceAspect = 16.0f / 9.0f;
  scene->UpdateCamera();
  EXPECT_NEAR(View().camera.fov, 45.0f, 1e-4f);
  // A kept ratio is the first one's, whatever the camera's fov becomes.
  scene->m_referenceAspect = 0;
  scene->m_keepFovRatio = true;
  scene->UpdateCamera();
  camera->SetPerspective(30, 0, 0.5f, 100);
  scene->UpdateCamera();
  EXPECT_NEAR(View().camera.fov, 30.0f * 57.82f / 45.0f, 0.01f);
  EXPECT_FALSE(scene->m_fovRatioPending);
  // A fixed projection holds only without a kept ratio or reference aspect.
  scene->m_fixedProjection = true;
  scene->UpdateCamera();
  EXPECT_NEAR(View().camera.fov, 30.0f * 57.82f / 45.0f, 0.01f);
  scene->m_keepFovRatio = false;
  scene->UpdateCamera();
  EXPECT_EQ(View().camera.fov, 45.0f);
  EXPECT_FLOAT_EQ(View().camera.ratio, 1.3333333f);
}

TEST_F(SceneCamera, ThePlacementMovesTheEyeAndTargetByZoomAndHeightAndReachesTheStageCamera) {
  scene->m_dragAngles[1] = -2.0f;  // toward the origin along (0, 1, -0.5) normalised: x, y only
  scene->m_dragAngles[2] = 3.0f;
  scene->m_eyeOffset = {0.5f, 0, 0};
  scene->UpdateCamera();
  const float dy = 4.0f / std::sqrt(20.0f);
  EXPECT_NEAR(View().camera.eye.x, 0.5f, 1e-6f);
  EXPECT_NEAR(View().camera.eye.y, -4.0f - 2.0f * dy, 1e-5f);
  EXPECT_NEAR(View().camera.eye.z, 5.0f, 1e-6f);
  EXPECT_NEAR(View().camera.target.y, -2.0f * dy, 1e-5f);
  EXPECT_NEAR(View().camera.target.z, 4.0f, 1e-6f);
  // The linked camera and the stage's engine camera saw the same look-at.
  ZARO::ICamera* linked = scene->GetEngineView()->GetCamera();
  EXPECT_EQ(headless_engine::CameraOf(linked)->eye.z, 5.0f);
  EXPECT_GE(headless_engine::CameraOf(scene->GetStage()->GetStage()->GetEngineCamera())->updates, 1);
}

TEST_F(SceneCamera, GetCameraEntityFindsTheNamedOrTheScriptCameraAndLogsEachFailure) {
  // Named cameras off: the script camera, here the other one played alone.
  scene->StartStage(false);
  scene->PlayStageObject("hallcamera_male", true);
  ASSERT_NE(scene->GetStage()->GetScriptCameraActor(), nullptr);
  CCameraEntity* played = scene->GetStage()->GetScriptCameraActor()->GetCameraEntity();
  ASSERT_NE(played, camera);
  scene->m_useNamedCamera = false;
  EXPECT_EQ(scene->GetCameraEntity(nullptr), played);
  EXPECT_EQ(scene->GetCameraEntity(""), played);
  scene->m_useNamedCamera = true;
  EXPECT_EQ(scene->GetCameraEntity("hallcamera_female"), camera);

  const std::string prefix = "TUIScene::GetCameraEntity [UICameraAnimationActionListner] ";
  corekit::LogCapture log;
  EXPECT_EQ(scene->GetCameraEntity("nocam"), nullptr);
  EXPECT_TRUE(log.Contains(prefix + "cannot get the cam actor: nocam")) << ::testing::PrintToString(log.Texts());
  EXPECT_EQ(scene->GetCameraEntity("key_light"), nullptr);
  EXPECT_TRUE(log.Contains(prefix + "cannot cast to CCameraEntity from the cam actor: key_light"));
  TUIScene bare;
  EXPECT_EQ(bare.GetCameraEntity(nullptr), nullptr);
  EXPECT_TRUE(log.Contains(prefix + "m_stage is null!"));
  bare.m_stage = new KOV_CLIENT::LoopScene();  // never loaded: no actor manager
  EXPECT_EQ(bare.GetCameraEntity(nullptr), nullptr);
  EXPECT_TRUE(log.Contains(prefix + "cannot get ActorManager!"));
  EXPECT_EQ(log.Texts().size(), 4u);
}

TEST_F(SceneCamera, AMissingCameraActorOrEntityEndsTheUpdateWithOneLine) {
  corekit::LogCapture log;
  journal().Clear();
  scene->m_cameraName = "nocam";
  scene->UpdateCamera();
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"找不到名为：nocam 的相机!!"}));
  scene->m_cameraName = "key_light";
  scene->UpdateCamera();
  ASSERT_EQ(log.Texts().size(), 2u);
  EXPECT_EQ(log.Texts()[1], "[TUIScene] the camera actor key_light has no camera entity");
  EXPECT_TRUE(journal().With(View().id + ".SetPerspective").empty());
  EXPECT_EQ(scene->OrbitCamera(1.0f).x, 0.0f);
}

}  // namespace
