// The scene's framing for a UI camera animation over the shipped default UI
// stage: the fit into the window, the chair's whole view, the actor's box
// placed under the animation camera, and the render pass on the result.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/renderer.h"
#include "engine/scene.h"
#include "scene/actor.h"
#include "scene/camera_entity.h"
#include "stage/stage.h"
#include "ui_scene/tests/scene_test_support.h"

namespace {

using KOV_CLIENT::Actor;
using KOV_CLIENT::CCameraEntity;
using Viewport = std::array<std::uint16_t, 4>;

// The closing call's aspect: the single-precision value just below 4/3.
constexpr float kClosingAspect = 1.3333333f;

class SceneFraming : public scene_test::InitialisedShippedScene {
 protected:
  void SetUp() override {
    scene_test::InitialisedShippedScene::SetUp();
    // The window's view rectangle is (100, 50, 399, 299).
    scene_test::PlaceWindow(*scene, 100, 50, 400, 300);
    own = scene->GetCameraEntity(nullptr);
    animation = scene->GetCameraEntity("hallcamera_male");
    ASSERT_NE(own, nullptr);
    ASSERT_NE(animation, nullptr);
    ASSERT_NE(own, animation);
    own->LookAt({0, -4, 1}, {0, 0, 1}, {0, 0, 1});
    own->SetPerspective(45, 0, 0.5f, 100);
    animation->LookAt({0, -4, 1}, {0, 0, 1}, {0, 0, 1});
    animation->SetPerspective(45, 0, 0.5f, 100);
    const KOVVec3 at{0, 0, 1};
    girl.SetPosition(&at);
    Mark();
  }

  // A viewport no framing run makes, so that any change shows.
  void Mark() {
    const Viewport marked{1, 2, 3, 4};
    std::copy(marked.begin(), marked.end(), scene->m_fixedViewport);
  }
  Viewport Fixed() const {
    Viewport out{};
    std::copy(scene->m_fixedViewport, scene->m_fixedViewport + 4, out.begin());
    return out;
  }
  ZARO::ICamera* EngineCamera() { return scene->GetStage()->GetStage()->GetEngineCamera(); }
  void AddChair() { ASSERT_TRUE(scene->GetAvatarManager()->AddActor(new Actor(scene->GetAvatarManager(), "chair"))); }

  CCameraEntity* own = nullptr;
  CCameraEntity* animation = nullptr;
  Actor girl{nullptr, "girl"};
};

TEST_F(SceneFraming, TheFitIsTheLargestBoxOfTheAspectInsideTheWindowAtTheOrigin) {
  struct Case {
    bool framing;
    float fov, aspect;
    Viewport fitted;
  };
  // 400 x 300: dw 399, dh 299; the closing aspect is narrower than the
  // window's 400 / 300, so the box takes the height.
  const Case cases[] = {
      {true, 54.432f, 0.8f, {0, 0, 239, 299}},
      {true, 30.0f, 2.0f, {0, 0, 399, 199}},
      {false, 45.0f, kClosingAspect, {0, 0, 398, 299}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aspect);
    Mark();
    scene->m_fixedProjection = !c.framing;
    // No actor, no camera: the fit alone.
    scene->PlaceActorOnSeat(c.framing, c.fov, c.aspect, nullptr, nullptr);
    EXPECT_EQ(scene->m_fixedProjection, c.framing);
    EXPECT_EQ(scene->m_fixedFov, c.fov);
    EXPECT_EQ(scene->m_fixedAspect, c.aspect);
    EXPECT_EQ(Fixed(), c.fitted);
  }
}

TEST_F(SceneFraming, EachMissingPieceEndsTheActorsFramingAfterTheFit) {
  struct Case {
    const char* what;
    Actor* actor;
    const char* camera;
  };
  const Case cases[] = {
      {"no actor", nullptr, "hallcamera_male"},
      {"no name", &girl, nullptr},
      {"an empty name", &girl, ""},
      {"no camera of the name", &girl, "nocam"},
      {"a stage object that is no camera", &girl, "key_light"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mark();
    scene->PlaceActorOnSeat(true, 54.432f, 0.8f, c.actor, c.camera);
    EXPECT_EQ(Fixed(), (Viewport{0, 0, 239, 299}));
    EXPECT_EQ(scene->m_fixedFov, 54.432f);
    EXPECT_EQ(scene->m_fixedAspect, 0.8f);
  }
  // Without the scene's own camera.
  scene->m_cameraName = "nocam";
  Mark();
  scene->FrameActorCamera(&girl, "hallcamera_male");
  EXPECT_EQ(Fixed(), (Viewport{0, 0, 239, 299}));
  EXPECT_EQ(scene->m_fixedAspect, 0.8f);
}

TEST_F(SceneFraming, TheActorsBoxLandsWhereTheAnimationCameraShowsItInsideTheView) {
  struct Case {
    const char* what;
    KOVVec3 animationTarget;
    Viewport box;
    float fov, aspect;
  };
  // The scene camera shows the girl in the middle of the fitted 239 x 299
  // box; the animation camera in the middle of the view, left of it or
  // right of it. A 45 degree camera 4 away shows a point 3 to the side of
  // its target beyond the edge of a 4:3 view.
  const Case cases[] = {
      // Centred with 80 pixels on either side: widened to the whole width.
      {"centred", {0, 0, 1}, {100, 50, 399, 299}, 81.2496f, 399.0f / 299.0f},
      // Left of the view: the box starts at the view's left edge, unwidened.
      {"left", {-3, 0, 1}, {100, 50, 239, 299}, 54.3930f, 239.0f / 299.0f},
      // Right of it: the box ends at the view's right edge, unwidened.
      {"right", {3, 0, 1}, {260, 50, 239, 299}, 54.3930f, 239.0f / 299.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    animation->LookAt({0, -4, 1}, c.animationTarget, {0, 0, 1});
    Mark();
    scene->PlaceActorOnSeat(true, 54.432f, 0.8f, &girl, "hallcamera_male");
    EXPECT_EQ(Fixed(), c.box);
    EXPECT_NEAR(scene->m_fixedFov, c.fov, 1e-3f);
    EXPECT_FLOAT_EQ(scene->m_fixedAspect, c.aspect);
    EXPECT_TRUE(scene->m_fixedProjection);
  }
}

TEST_F(SceneFraming, TheAnimationCamerasOwnProjectionPlacesTheBoxOnlyWhenKept) {
  struct Case {
    bool keep;
    Viewport box;
  };
  // The animation camera, 60 degrees over the engine's 2:1 viewport, looks
  // at (1, 0, 1): the girl sits a quarter of the distance to the side of
  // its axis. Kept, she shows at 0.25 x tan(60) / 2 (x 342 in the view);
  // adapted to the 400 x 300 window (4:3, so 60 degrees again) at 0.25 x
  // tan(60) x 3/4 (x 364). The scene camera shows her at the fitted box's
  // middle (119): the box starts 119 left of her and widens by the room on
  // its right.
  engine().SetViewport(800, 400);
  const Case cases[] = {
      {true, {186, 50, 313, 299}},
      {false, {230, 50, 269, 299}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keep);
    animation->LookAt({0, -4, 1}, {1, 0, 1}, {0, 0, 1});
    animation->SetPerspective(60, 0, 0.5f, 100);
    scene->m_keepCameraProjection = c.keep;
    Mark();
    scene->PlaceActorOnSeat(true, 54.432f, 0.8f, &girl, "hallcamera_male");
    EXPECT_EQ(Fixed(), c.box);
    EXPECT_FLOAT_EQ(scene->m_fixedAspect, c.box[2] / 299.0f);
    // The adapted projection is the framing's own: the camera keeps its.
    float fov = 0, aspect = 0, nearPlane = 0, farPlane = 0;
    animation->GetPerspective(fov, aspect, nearPlane, farPlane);
    EXPECT_EQ(fov, 60.0f);
    EXPECT_EQ(aspect, 2.0f);
  }
}

TEST_F(SceneFraming, TheCamerasKeepTheScenesPlacementAndTheProjectionBeforeTheWidening) {
  scene->m_eyeOffset = {0.5f, 0, 0};
  scene->m_targetOffset = {0.5f, 0, 0.25f};
  scene->PlaceActorOnSeat(true, 54.432f, 0.8f, &girl, "hallcamera_male");
  const headless_engine::CameraState* engine = headless_engine::CameraOf(EngineCamera());
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(engine->eye.x, 0.5f);
  EXPECT_EQ(engine->target.z, 1.25f);
  EXPECT_EQ(engine->fov, 54.432f);
  EXPECT_EQ(engine->ratio, 0.8f);
  EXPECT_EQ(engine->z_near, 0.5f);
  EXPECT_EQ(engine->z_far, 100.0f);
  // The renderer's camera saw the same view and projection.
  ZARO::IRenderer* renderer = KOV_CLIENT::HostRendererOf(ui);
  for (int i = 0; i < 16; ++i) {
    EXPECT_FLOAT_EQ(renderer->GetViewMatrix()->m[i], EngineCamera()->GetViewMatrix()->m[i]) << i;
    EXPECT_FLOAT_EQ(renderer->GetProjectionMatrix()->m[i], EngineCamera()->GetProjectionMatrix()->m[i]) << i;
  }
}

TEST_F(SceneFraming, AChairTakesTheWholeViewAndWidensTheFieldOfViewOnlyForAWiderView) {
  AddChair();
  // The engine's 800 x 600 viewport as the view, after a fit of 239 x 299.
  scene->m_useWindowViewport = false;
  engine().SetViewport(800, 600);
  scene->PlaceActorOnSeat(true, 54.432f, 0.8f, &girl, "hallcamera_male");
  EXPECT_EQ(Fixed(), (Viewport{0, 0, 800, 600}));
  EXPECT_NEAR(scene->m_fixedFov, 81.2023f, 1e-3f);
  EXPECT_FLOAT_EQ(scene->m_fixedAspect, 800.0f / 600.0f);

  // A view narrower than the fitted box takes its aspect, not its fov.
  engine().SetViewport(100, 600);
  scene->PlaceActorOnSeat(true, 54.432f, 0.8f, nullptr, "hallcamera_male");
  EXPECT_EQ(Fixed(), (Viewport{0, 0, 100, 600}));
  EXPECT_EQ(scene->m_fixedFov, 54.432f);
  EXPECT_FLOAT_EQ(scene->m_fixedAspect, 100.0f / 600.0f);

  // No name: the fit alone; the window's own rectangle as the view.
  scene->PlaceActorOnSeat(true, 54.432f, 0.8f, nullptr, nullptr);
  EXPECT_EQ(Fixed(), (Viewport{0, 0, 239, 299}));
  scene->m_useWindowViewport = true;
  scene->FrameChairCamera("hallcamera_male");
  EXPECT_EQ(Fixed(), (Viewport{100, 50, 399, 299}));

  // Without the chair the chair's framing does nothing at all.
  scene->RemoveChair();
  Mark();
  scene->FrameChairCamera("hallcamera_male");
  EXPECT_EQ(Fixed(), (Viewport{1, 2, 3, 4}));
}

TEST_F(SceneFraming, TheRenderPassDrawsThroughTheFixedProjectionWhileItIsSet) {
  const std::string view = headless_engine::StateOf(scene->GetEngineView())->id + ".";
  const auto pass = [&] {
    journal().Clear();
    scene->RenderPass();
    std::vector<std::string> out;
    for (const std::string& e : journal().Entries())
      if (e.rfind(view + "SetViewport(", 0) == 0 || e.rfind(view + "SetPerspective(", 0) == 0)
        out.push_back(e.substr(view.size()));
    return out;
  };
  scene->PlaceActorOnSeat(true, 54.432f, 0.8f, &girl, "hallcamera_male");
  std::vector<std::string> calls = pass();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "SetViewport(100,50,399,299)"), calls.end());
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                          [](const std::string& c) { return c.rfind("SetPerspective(81.2496,1.33445,", 0) == 0; }),
            2)
      << ::testing::PrintToString(calls);

  // The closing call: the window's viewport and the computed projection.
  scene->PlaceActorOnSeat(false, 45.0f, kClosingAspect, nullptr, nullptr);
  calls = pass();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "SetViewport(100,50,399,299)"), 1)
      << ::testing::PrintToString(calls);
  for (const std::string& c : calls) EXPECT_EQ(c.find("81.2496"), std::string::npos) << c;
}

}  // namespace
