// The stage samples the project ships (resources/stage/), read as a stage
// reads them: every defined type can be made, the sample clips bind the
// objects they name, and the level script lists its items; and the preset
// files (resources/data/product/postprocess/) the post-processor asks for.
#include <gtest/gtest.h>

#include "engine/stand_in.h"
#include "scene/effect_entity.h"
#include "scene/scene_entity.h"
#include "stage/clip/stage_animation_clip.h"
#include "stage/defined/defined_item_collection.h"
#include "stage/defined/defined_object_factory.h"
#include "stage/object/follow_light_object.h"
#include "stage/player/stage_animation_player.h"
#include "stage/post/stage_post_processor.h"
#include "stage/script/animation_script.h"
#include "stage/stage.h"
#include "stage/tests/clip/clip_stage_support.h"
#include "xml/xml_document_cache.h"

namespace KOV_CLIENT::clip_test {
namespace {

constexpr const char* kDefinedObjects = "../resources/stage/defined_object.xml";

using SampleStageTest = ClipStageTest;

// Follows the shipped data from end to end: the file fills a collection, the factory makes objects
// from it, and the clips and the script are then read against those objects.
TEST_F(SampleStageTest, EveryShippedTypeIsMadeAndTheSampleClipsBindTheirObjects) {
  ASSERT_TRUE(OpenXmlPreferBinary(kDefinedObjects));
  CDefinedItemCollection collection;
  ASSERT_TRUE(collection.load(kDefinedObjects, true));
  DefinedObjectFactory shipped(stage.get());
  // The factory is given a pointer to the local collection, which is declared first and so
  // outlives it.
  shipped.setCollection(&collection);
  // Keeps the loop below from passing on a file that loads but defines next to nothing.
  EXPECT_GE(collection.items().size(), 10u);
  for (const auto& [type, item] : collection.items()) {
    // An object from create belongs to the caller until it is added somewhere. The probes are
    // never added, so the unique_ptr frees them; the placed objects below go to the manager
    // instead.
    const std::unique_ptr<DynamicEffectObject> object(shipped.create("probe", type.c_str()));
    EXPECT_NE(object, nullptr) << type;
  }

  // The sample stage's objects, as the stage would add them.
  const std::pair<const char*, const char*> placed[] = {
      {"front_light", "zk2_light_point"}, {"rig", "zk2_light_rig"}, {"stage_camera", "zk2_Camera"}};
  // The objects are added before the clips load, because a clip binds the objects it names by id
  // and these must be there to be found.
  for (const auto& [id, type] : placed) {
    DynamicEffectObject* object = shipped.create(id, type);
    ASSERT_NE(object, nullptr) << id;
    ASSERT_TRUE(objects->AddActor(object));
  }
  EXPECT_NE(dynamic_cast<CameraEffectObject*>(objects->FindActor("stage_camera")), nullptr);

  ASSERT_TRUE(clips->LoadClip("../resources/stage/sample/wave.xml"));
  ASSERT_TRUE(clips->LoadClip("../resources/stage/sample/camera.xml"));
  StageAnimationClip* wave = clips->GetClip("wave");
  StageAnimationClip* camera = clips->GetClip("camera");
  ASSERT_NE(wave, nullptr);
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(wave->GetObjects().size(), 2u);
  EXPECT_EQ(camera->GetType(), StageAnimationClip::kCamera);
  EXPECT_STREQ(clips->GetCameraClipPath("camera"), "../resources/stage/sample/camera.xml");
  auto* rig = dynamic_cast<DynamicEffectObject*>(objects->FindActor("rig"));
  ASSERT_NE(rig, nullptr);
  ActorAnimationClip* entry = EntryOf(rig, "wave");
  ASSERT_NE(entry, nullptr);
  // The modifier is asked for by its whole record, entity name and property key included, so this
  // shows that the value from the clip file arrived under exactly that record.
  EXPECT_NE(entry->GetModifier({"/head", "spot", "Light_intensity", "", false}), nullptr);

  AnimationScript script;
  ASSERT_TRUE(script.load("../resources/stage/sample/level.xml"));
  ASSERT_EQ(script.items().size(), 3u);
  EXPECT_EQ(script.items()[2]->name, "camera");
  EXPECT_EQ(script.items()[2]->type, 1);
  EXPECT_TRUE(script.items()[0]->is_loop);
}

// A stage of its own over the process's engine, as a UI scene makes one.
using SampleStageLoadTest = scene_test::SceneTest;

TEST_F(SampleStageLoadTest, TheSampleStageLoadsWholeAsAUISceneLoadsIt) {
  Stage stage;
  // Started with the flag: the scene objects load directly.
  ASSERT_TRUE(stage.initialize2(renderer(), 0, 1, true, nullptr));
  // Set before the stage file is read, because the lists decide which effects a load leaves shown:
  // below, "sparks" is visible and "smoke" is hidden.
  stage.setRenderStrategy(false, "sample_stage");
  EXPECT_TRUE(stage.isInDynamicList("sparks"));
  EXPECT_TRUE(stage.isInStaticList("pillar_glow"));
  StageAnimationPlayer* player = stage.player();
  ASSERT_TRUE(player->LoadSceneObjectsNow("../resources/stage/sample/scene_objects.xml", 0, nullptr));
  ASSERT_TRUE(stage.loadStage("../resources/stage/sample_stage.xml", 0, nullptr));
  ASSERT_TRUE(stage.loadLevelScript("../resources/stage/sample/level.xml", 0));
  ASSERT_TRUE(player->LoadStageSettings("../resources/stage/sample/settings.xml", 0));

  // Level 1: the objects of the groups 0 and 2 are parked.
  DynEffectObjectManager* objects = stage.getDynEffectObjectManager();
  for (const char* id : {"front_light", "rig", "stage_camera", "sparks", "smoke", "back_lod1"})
    EXPECT_NE(objects->FindActor(id), nullptr) << id;
  // A parked object is not found among the active actors but is still found through its group, so
  // both lookups are needed to tell parked from absent.
  for (const char* id : {"back_lod2", "zk2_system_config"}) {
    EXPECT_EQ(objects->FindActor(id), nullptr) << id;
    EXPECT_NE(objects->FindGroupActor(id), nullptr) << id;
  }
  auto* front = dynamic_cast<DynamicEffectObject*>(objects->FindActor("front_light"));
  ASSERT_NE(front, nullptr);
  ASSERT_EQ(front->GetLinkedObjects().size(), 1u);
  EXPECT_TRUE(objects->FindActor("sparks")->IsVisible());
  EXPECT_FALSE(objects->FindActor("smoke")->IsVisible());
  EXPECT_FALSE(stage.isOutdoor());
  // The brightness is -1 until a stage file gives one, so 0.2 shows that the lighting attributes
  // were read.
  EXPECT_FLOAT_EQ(stage.minBrightness(), 0.2f);
  StageAnimationClipMng* clips = player->GetClipManager();
  ASSERT_NE(clips->GetClip("wave"), nullptr);
  EXPECT_STREQ(stage.getStageEffectFile("camera"), "../resources/stage/sample/camera.xml");

  // The script plays a few frames and the scene draws.
  player->SetScriptPlaying(true);
  // Five updates of 40 ms are 200 ms of play, enough for the played time to leave zero.
  for (int frame = 0; frame < 5; ++frame) {
    player->Update(40);
    player->RenderScene();
  }
  EXPECT_GT(player->GetPlayedTime(), 0.0f);
  // The switch has to work on a stage that has already played and drawn: "back_lod2" becomes
  // active and "back_lod1" is parked.
  EXPECT_TRUE(stage.setLodLevel(2));
  EXPECT_NE(objects->FindActor("back_lod2"), nullptr);
  EXPECT_EQ(objects->FindActor("back_lod1"), nullptr);
}

TEST_F(SampleStageLoadTest, TheRoleCreationStageAimsItsSpotAndPlaysItsSparkleOverItsGlow) {
  Stage stage;
  ASSERT_TRUE(stage.initialize2(renderer(), 0, 1, true, nullptr));
  ASSERT_TRUE(stage.loadStage("../resources/stage/createrole_ui_stage/client/createrole_ui_stage.xml", 0, nullptr));
  ASSERT_TRUE(stage.loadLevelScript("../resources/stage/createrole_ui_stage/client/ui_stage_script.xml", 0));
  DynEffectObjectManager* objects = stage.getDynEffectObjectManager();
  auto* spot = dynamic_cast<FollowLightDynamicEffectObject*>(objects->FindActor("role_spot"));
  auto* sparkle = dynamic_cast<DynamicEffectObject*>(objects->FindActor("sparkle"));
  ASSERT_NE(spot, nullptr);
  ASSERT_NE(sparkle, nullptr);
  auto* effect = dynamic_cast<CEffectEntity*>(sparkle->FindEntity("effect"));
  ASSERT_NE(effect, nullptr);
  // The glow's bar is 80 frames of 30 ms: at its 40th the sparkle plays at
  // its brightest, past its 70th it has stopped.
  StageAnimationPlayer* player = stage.player();
  player->SetScriptPlaying(true);
  // 30 updates of 40 ms are 1200 ms, which is 40 frames of 30 ms.
  for (int frame = 0; frame < 30; ++frame) player->Update(40);
  // The spelling is the one that MakeTargetPosition accepts, which is why a target position exists
  // below.
  EXPECT_EQ(spot->GetFollowType(), "SingeTarget");
  EXPECT_NE(spot->GetTargetPosition(), nullptr);
  EXPECT_NE(effect->GetEffectFlags() & 0x100u, 0u);
  EXPECT_NEAR(effect->GetTransparence(), 1.0f, 0.05f);
  // 25 more updates bring the time to 2200 ms, a little past frame 73 and still inside the bar of
  // 2400 ms.
  for (int frame = 0; frame < 25; ++frame) player->Update(40);
  EXPECT_EQ(effect->GetEffectFlags() & 0x100u, 0u);
  // The script loops the glow: the next bar plays the sparkle again.
  for (int frame = 0; frame < 15; ++frame) player->Update(40);
  EXPECT_NE(effect->GetEffectFlags() & 0x100u, 0u);
  EXPECT_LT(effect->GetTransparence(), 0.9f);
}

TEST_F(SampleStageTest, EveryPresetThePostProcessorAsksForIsShipped) {
  StagePostProcessor post(stage.get());
  // The engine's state is looked up once and read again after each apply, so it shows what the
  // latest call left.
  const headless_engine::SceneState* scene = headless_engine::StateOf(objects->GetScene()->GetEngineScene());
  ASSERT_NE(scene, nullptr);
  const PostProcessParams table = {{"hq_uber", {}}, {"fxaa", {}}};
  int applied = 0;
  // Three levels, three qualities and two modes give 18 combinations, all applied on the same
  // post-processor.
  for (int level = 0; level < 3; ++level)
    for (int quality = 0; quality < 3; ++quality)
      for (int mode = 0; mode < 2; ++mode) {
        post.setLodLevel(level);
        post.setUberQuality(quality);
        post.setAntiAliasingMode(mode);
        post.apply(table, nullptr, false);
        applied += static_cast<int>(scene->post_process_files.size());
        // The message takes the first absent file from the set. It is evaluated only when the
        // check fails, and then the set is not empty.
        EXPECT_TRUE(scene->post_process_missing.empty())
            << level << "/" << quality << "/" << mode << ": " << *scene->post_process_missing.begin();
      }
  // More than 36 files over 18 combinations means more than two each on average. Without this the
  // test would also pass if no preset were asked for at all.
  EXPECT_GT(applied, 18 * 2);
}

}  // namespace
}  // namespace KOV_CLIENT::clip_test
