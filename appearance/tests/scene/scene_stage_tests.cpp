// The scene window over the shipped default UI stage: the stage holder it
// loads and replaces, the camera it selects, the stage started and stopped
// with the window, and an end that leaves nothing alive in the engine.
#include <gtest/gtest.h>

#include <string>

#include "appearance/loop_scene.h"
#include "appearance/tests/scene/scene_test_support.h"
#include "scene/actor_manager.h"
#include "scene/scene_entity.h"
#include "stage/clip/stage_animation_clip_mng.h"
#include "stage/player/stage_animation_player.h"

namespace {

using KOV_CLIENT::TUIScene;

class SceneStage : public scene_test::ShippedSceneFixture {
 protected:
  // Whether the stage's clip manager holds the clip of that name (a camera's
  // clip loads only once its camera is selected).
  static bool HasClip(TUIScene& scene, const char* name) {
    KOV_CLIENT::StageAnimationPlayer* player = scene.GetStage()->GetAnimationPlayer();
    return player != nullptr && player->GetClipManager()->GetClip(name) != nullptr;
  }
};

TEST_F(SceneStage, LoadStageReplacesTheHolderAndTheNewStageStartsWithTheNamedCamera) {
  TUIScene scene;
  ASSERT_EQ(scene.CreateChild(parent), 0);
  ASSERT_TRUE(scene.LoadStage(true));
  ASSERT_NE(scene.GetStage(), nullptr);
  EXPECT_TRUE(scene.GetStage()->IsStarted());
  EXPECT_NE(scene.GetStage()->FindStageObject("hallcamera_female"), nullptr);
  EXPECT_TRUE(HasClip(scene, "hallcamera_female"));
  EXPECT_FALSE(HasClip(scene, "hallcamera_male"));
  EXPECT_TRUE(HasClip(scene, "pulse"));
  const int scenes = engine().LiveScenes();

  scene.m_cameraName = "hallcamera_male";
  ASSERT_TRUE(scene.LoadStage(false));
  EXPECT_FALSE(scene.m_stageLoadFlag);
  EXPECT_TRUE(scene.GetStage()->IsStarted());
  EXPECT_TRUE(HasClip(scene, "hallcamera_male"));
  EXPECT_FALSE(HasClip(scene, "hallcamera_female"));
  // The first stage went with its holder.
  EXPECT_EQ(engine().LiveScenes(), scenes);
}

TEST_F(SceneStage, TheActorManagersStandInTheStagesEngineScene) {
  TUIScene scene;
  ASSERT_EQ(scene.CreateChild(parent), 0);
  ASSERT_TRUE(scene.LoadStage(true));
  ASSERT_TRUE(scene.InitScene());
  ZARO::IScene* stageScene = scene.GetStage()->GetActorManager()->GetScene()->GetEngineScene();
  ASSERT_NE(stageScene, nullptr);
  EXPECT_EQ(scene.GetAvatarManager()->GetScene()->GetEngineScene(), stageScene);
  EXPECT_EQ(scene.GetPetManager()->GetScene()->GetEngineScene(), stageScene);
  // A scene step gives that scene's overlay camera the host view.
  scene.StepScene(16, 1);
  const headless_engine::SceneState* state = headless_engine::StateOf(stageScene);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->overlay_sets, 1);
  EXPECT_EQ(state->overlay_view.m[0], 1.0f);
  EXPECT_EQ(state->overlay_view.m[15], 1.0f);
}

TEST_F(SceneStage, ShowWindowStopsAndRestartsTheStageOfAnInitialisedScene) {
  TUIScene scene;
  ASSERT_EQ(scene.CreateChild(parent), 0);
  ASSERT_TRUE(scene.LoadStage(true));
  // Before InitScene the window leaves the stage alone.
  scene.ShowWindow(false);
  EXPECT_TRUE(scene.GetStage()->IsStarted());
  ASSERT_TRUE(scene.InitScene());
  scene.ShowWindow(false);
  EXPECT_FALSE(scene.GetStage()->IsStarted());
  EXPECT_FALSE(Native(scene)->visible());
  scene.ShowWindow(true);
  EXPECT_TRUE(scene.GetStage()->IsStarted());
}

TEST_F(SceneStage, TheEndLeavesNoEngineObjectSceneOrRegistration) {
  const int objects = engine().LiveObjects();
  const int scenes = engine().LiveScenes();
  {
    TUIScene scene;
    ASSERT_EQ(scene.CreateChild(parent), 0);
    ASSERT_TRUE(scene.LoadStage(true));
    ASSERT_TRUE(scene.InitScene());
    for (int i = 0; i < 5; ++i) scene.StepScene(16, 1);
    EXPECT_GT(engine().LiveObjects(), objects);
  }
  EXPECT_EQ(engine().LiveObjects(), objects);
  EXPECT_EQ(engine().LiveScenes(), scenes);
  EXPECT_TRUE(control->RegisteredWindows().empty());
  EXPECT_EQ(control->CustomTextDepth(), 0);
}

}  // namespace
