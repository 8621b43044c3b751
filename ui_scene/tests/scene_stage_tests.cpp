// The scene window over the shipped default UI stage: the stage holder it
// loads and replaces, the camera it selects, the stage started and stopped
// with the window, and an end that leaves nothing alive in the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "actor/action_period_data.h"
#include "actor/listeners/change_effect_listener.h"
#include "actor/listeners/ui_effect_listener.h"
#include "actor/ui_avatar_actor.h"
#include "engine/light_stand_in.h"
#include "host/ui_scene.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_effect_res.h"
#include "scene/actor.h"
#include "scene/actor_manager.h"
#include "scene/prepass_light_entity.h"
#include "scene/scene_entity.h"
#include "stage/clip/stage_animation_clip_mng.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/player/stage_animation_player.h"
#include "ui_scene/loop_scene.h"
#include "ui_scene/tests/scene_test_support.h"
#include "vfs/download.h"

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

TEST_F(SceneStage, HidingUndoesEveryAvatarsActionPeriodsThatStopAndTheNextShownStepAppliesThemAgain) {
  // Each avatar shows a UI effect over its whole looping idle; the first also
  // has a period that only toggles, which a stop leaves alone. The windows
  // outlive the scene, whose avatars' listeners still hold them.
  KOV_CLIENT::TUIEffectRes effects[2];
  TUIScene scene;
  ASSERT_EQ(scene.CreateChild(parent), 0);
  ASSERT_TRUE(scene.LoadStage(true));
  ASSERT_TRUE(scene.InitScene());
  KOV_CLIENT::TUIAvatarActorEx* avatars[2] = {};
  const char* names[2] = {"first", "second"};
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(effects[i].CreateChild(parent), 0);
    effects[i].ShowWindow(false);
    avatars[i] = scene.AddAvatarActor(names[i], false, KOVVec3{static_cast<float>(i), 0, 0});
    ASSERT_NE(avatars[i], nullptr);
    scene.PlayAvatarAction(names[i], "idle", false, true);
    KOV_CLIENT::ActionPeriodUIEffectData data("../data/ui/star.spe", {0, 1000000}, &effects[i]);
    data.actionName = "idle";
    avatars[i]->addActionPeriodListener(new KOV_CLIENT::CActionPeriodUIEffectLis(&data));
  }
  KOV_CLIENT::ActionControlHumanChangeEffectPeriodEventBaseData toggle;
  toggle.kind = KOV_CLIENT::action_period_kind::kChangeEffect;
  toggle.actionName = "idle";
  toggle.skipEffect = true;
  toggle.items = {{0, 1000000, {}, {}, {}, {}}};
  avatars[0]->addActionPeriodListener(new KOV_CLIENT::CActionHumanChangeEffectActionControlListener(&toggle));
  const auto handled = [&](int i, std::int32_t kind) { return avatars[i]->isActionPeriodHandled(kind); };
  using KOV_CLIENT::action_period_kind::kChangeEffect;
  using KOV_CLIENT::action_period_kind::kUIEffect;

  for (int step = 0; step < 3; ++step) scene.StepScene(16, 1);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(handled(i, kUIEffect)) << names[i];
    EXPECT_TRUE(Native(effects[i])->visible()) << names[i];
  }
  ASSERT_TRUE(handled(0, kChangeEffect));

  scene.ShowWindow(false);
  EXPECT_FALSE(scene.GetStage()->IsStarted());
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(handled(i, kUIEffect)) << names[i];
    EXPECT_FALSE(Native(effects[i])->visible()) << names[i];
  }
  EXPECT_TRUE(handled(0, kChangeEffect)) << "a period without a stop of its own is left";

  scene.ShowWindow(true);
  EXPECT_TRUE(scene.GetStage()->IsStarted());
  scene.StepScene(16, 1);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(handled(i, kUIEffect)) << names[i];
    EXPECT_TRUE(Native(effects[i])->visible()) << names[i];
  }
}

// The home page's hall: the default stage with the hall's settings and
// scene objects, at the host's level of detail (2).
TEST_F(SceneStage, TheHallsSettingsAndSceneObjectsLoadBesideTheStageAtTheHostsLevelOfDetail) {
  TUIScene scene;
  ASSERT_EQ(scene.CreateChild(parent), 0);
  KOV_CLIENT::SceneStageLook look;
  EXPECT_FALSE(scene.DescribeStage(&look));
  scene.SetSettingsFile("../resources/stage/zk2_ui_stage/client/settings.xml");
  scene.SetSceneFile("../resources/stage/zk2_ui_stage/client/scene_objects.xml");
  ASSERT_TRUE(scene.LoadStage(true));
  ASSERT_TRUE(scene.DescribeStage(&look));
  EXPECT_EQ(look.file, "../resources/stage/zk2_ui_stage/client/zk2_ui_stage.xml");
  EXPECT_EQ(look.lod, 2);
  EXPECT_NE(scene.GetStage()->FindStageObject("hall_rim_lod2"), nullptr);
  EXPECT_EQ(scene.GetStage()->FindStageObject("hall_rim_lod1"), nullptr);

  KOV_CLIENT::StageAnimationPlayer* player = scene.GetStage()->GetAnimationPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->GetLutTexture(), "..\\resources\\art\\stage\\zk2_ui_stage\\hall_lut.dds");
  // A stage that loads at once leaves out the dais while only the download
  // server has its model (a run may have fetched it into the store); the
  // other ten objects stand.
  const char* dais = "../resources/art/stage/zk2_ui_stage/hall_dais.dml";
  const bool fetched = !VFS::FileNeedToUpdate(dais);
  EXPECT_EQ(player->MissingResources(), fetched ? std::list<std::string>{} : std::list<std::string>{dais});
  EXPECT_EQ(look.scene_objects, fetched ? 11 : 10);
  KOV_CLIENT::DynamicEffectObject* hall = player->GetStaticObject();
  EXPECT_NE(hall->FindEntity("hall_pillar_left"), nullptr);
  EXPECT_NE(hall->FindEntity("hall_cone_right"), nullptr);  // from the static layer
  EXPECT_EQ(hall->FindEntity("hall_dais") != nullptr, fetched);
  // The spot named for level 2 shines as a real light, the one for level 1
  // does not; the others take the level, which makes no real light.
  const auto real = [&](const char* name) {
    auto* light = dynamic_cast<KOV_CLIENT::CPrePassLightEntity*>(hall->FindEntity(name));
    const headless_engine::LightState* state =
        light != nullptr ? headless_engine::LightStateOf(light->GetEngineLight()) : nullptr;
    EXPECT_NE(state, nullptr) << name;
    return state != nullptr && state->real_light;
  };
  EXPECT_TRUE(real("hall_spot_lod2"));
  EXPECT_FALSE(real("hall_spot_lod1"));
  EXPECT_FALSE(real("hall_footlight"));
  EXPECT_GE(look.lights, 5);
}

// The stage's common clip over two bars: the key light along its path and
// back with its colour eased on Bezier keys, the fill light's position from
// one curve a component.
TEST_F(SceneStage, TheCommonClipMovesTheHallsLightsAlongTheirCurves) {
  TUIScene scene;
  ASSERT_EQ(scene.CreateChild(parent), 0);
  ASSERT_TRUE(scene.LoadStage(true));
  KOV_CLIENT::Actor* key = scene.GetStage()->FindStageObject("key_light");
  KOV_CLIENT::Actor* fill = scene.GetStage()->FindStageObject("fill_light");
  ASSERT_NE(key, nullptr);
  ASSERT_NE(fill, nullptr);
  auto* point = dynamic_cast<KOV_CLIENT::CPrePassLightEntity*>(key->FindEntity("point"));
  ASSERT_NE(point, nullptr);
  const headless_engine::LightState* light = headless_engine::LightStateOf(point->GetEngineLight());
  ASSERT_NE(light, nullptr);
  float farthest = 0, lowest_blue = 1, fill_left = 0, fill_right = 0;
  for (int step = 0; step < 400; ++step) {
    scene.GetStage()->Update(16);
    const KOVVec3 at = scene_test::At(key);
    // On the path: from (0,-120,260) to (60,-100,280) and back.
    EXPECT_NEAR(at.y, -120 + at.x / 3, 0.01f);
    EXPECT_NEAR(at.z, 260 + at.x / 3, 0.01f);
    farthest = std::max(farthest, at.x);
    lowest_blue = std::min(lowest_blue, light->colour.b);
    EXPECT_FLOAT_EQ(light->colour.r, 1);
    EXPECT_LE(light->colour.b, light->colour.g);
    const KOVVec3 swayed = scene_test::At(fill);
    EXPECT_FLOAT_EQ(swayed.y, -200);
    EXPECT_FLOAT_EQ(swayed.z, 220);
    fill_left = std::min(fill_left, swayed.x);
    fill_right = std::max(fill_right, swayed.x);
  }
  EXPECT_GT(farthest, 50);
  EXPECT_LT(lowest_blue, 0.75f);
  EXPECT_LT(fill_left, -100);
  EXPECT_GT(fill_right, 100);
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
