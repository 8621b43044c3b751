// A level-of-detail switch as the stage runs it: the static object's lights
// by their names, its models' light maps, and the stage clips moving from
// the objects of the old level's group to those of the new one.
#include "engine/light_stand_in.h"
#include "scene/animation_control.h"
#include "scene/model_entity.h"
#include "scene/prepass_light_entity.h"
#include "stage/object/dyn_eff_obj_control.h"
#include "stage/tests/player/playing_test_support.h"

namespace KOV_CLIENT::player_test {
namespace {

class PlayerLodTest : public PlayingTest {
 protected:
  template <class T>
  T* AddStatic(const char* type, const char* name) {
    if (player->staticObject == nullptr)
      player->staticObject = new DynamicEffectObject(objects.get(), "__static_object", "");
    auto* entity = dynamic_cast<T*>(objects->CreateEntityByType(type, name, 0));
    EXPECT_NE(entity, nullptr) << name;
    player->staticObject->AttachEntity(entity);
    return entity;
  }
  static const headless_engine::LightState& Engine(CPrePassLightEntity* light) {
    return *headless_engine::LightStateOf(light->GetEngineLight());
  }
  // The stage's level switch, in its order.
  void SwitchLevel(int level) {
    for (int group = 0; group <= 2; ++group) objects->DeactivateLodGroup(group);
    objects->ActivateLodGroup(level);
    player->ApplyLodToStaticObject(level);
    for (int group = 0; group <= 2; ++group) player->UnbindGroupClips(group);
    player->BindGroupClips(level);
    stage->lodLevel = level;
  }
};

TEST_F(PlayerLodTest, LightsNamedForALevelShineThereAloneAndKeepTheirOwnLevel) {
  EXPECT_TRUE(player->ApplyLodToStaticObject(1));  // nothing read yet
  auto* named = AddStatic<CPrePassLightEntity>("wimble_prepass_light", "Spot_LOD1");
  auto* twice = AddStatic<CPrePassLightEntity>("point_prepass_light", "a_lod1_b_lod1");
  auto* second = AddStatic<CPrePassLightEntity>("point_prepass_light", "x_lod2");
  named->SetShadowWanted(true);
  struct Case {
    int level;
    bool named, twice, second;  // real light on
  };
  for (const Case& c : {Case{1, true, false, false}, Case{0, false, true, false}, Case{2, false, false, true}}) {
    SCOPED_TRACE(c.level);
    EXPECT_TRUE(player->ApplyLodToStaticObject(c.level));
    EXPECT_EQ(Engine(named).real_light, c.named);
    EXPECT_EQ(Engine(named).shadow, c.named);  // its shadow follows, wanted as it is
    EXPECT_EQ(Engine(twice).real_light, c.twice);
    EXPECT_EQ(Engine(second).real_light, c.second);
    EXPECT_EQ(named->GetLodLevel(), 0);
    EXPECT_EQ(twice->GetLodLevel(), c.level);  // the suffix occurs earlier: like any light
  }
  // Past level 2 a named light takes the level like every entity.
  player->ApplyLodToStaticObject(3);
  EXPECT_EQ(second->GetLodLevel(), 3);
  EXPECT_EQ(named->GetLodLevel(), 3);
}

TEST_F(PlayerLodTest, OnlyPlainModelsTakeTheLightMapStep) {
  auto* model = AddStatic<CModelEntity>("model", "plain");
  auto* skeleton = AddStatic<CModelEntity>("npc", "dancer");
  ASSERT_NE(skeleton, nullptr);
  ASSERT_NE(skeleton->GetKind(), model->GetKind());
  for (CModelEntity* each : {model, skeleton}) each->SetReceiveFakeLightSpot(true);
  player->ApplyLodToStaticObject(1);
  EXPECT_TRUE(model->IsFakeLightSpotApplied());
  EXPECT_FALSE(skeleton->IsFakeLightSpotApplied());
  EXPECT_EQ(skeleton->GetLodLevel(), 1);
  player->ApplyLodToStaticObject(0);
  EXPECT_FALSE(model->IsFakeLightSpotApplied());
}

TEST_F(PlayerLodTest, ALevelSwitchMovesTheClipsToTheNewLevelsObjects) {
  stage->lodLevel = 1;
  DynamicEffectObject* tree = AddTimed("tree_lod1");
  DynamicEffectObject* bush = AddTimed("bush_lod2");
  DynamicEffectObject* resting = AddTimed("rest_lod2");
  ASSERT_TRUE(ReadIntoResting(resting, kDefaultPropertyClip, "3"));
  // As a clip file binds them at level 1: the level-2 object holds its
  // entry without being a target.
  StageAnimationClip* wave = AddClip("wave", {"tree_lod1", "bush_lod2"});
  wave->RemoveObject(bush, false);
  ASSERT_EQ(wave->GetObjects(), std::vector<DynamicEffectObject*>{tree});
  player->SetStageClipPlaying("wave", true);
  ActorAnimationClip* bushEntry = bush->GetMainControl()->GetClip("wave");
  ASSERT_NE(bushEntry, nullptr);
  EXPECT_FALSE(bush->GetMainControl()->IsPlaying(bushEntry));

  // The active group's entries are cleared by the switch: its objects are
  // still found and bound.
  SwitchLevel(2);
  EXPECT_EQ(wave->GetObjects(), std::vector<DynamicEffectObject*>{bush});
  EXPECT_TRUE(bush->GetMainControl()->IsPlaying(bushEntry));  // restarted: the clip plays
  EXPECT_FALSE(tree->GetMainControl()->IsPlaying(tree->GetMainControl()->GetClip("wave")));
  EXPECT_NE(tree->GetMainControl()->GetClip("wave"), nullptr);  // unbound, the entry kept
  // An object with its resting clips alone only binds its resting values.
  EXPECT_EQ(resting->GetMainControl()->GetBaseModifiers().size(), 1u);

  SwitchLevel(1);
  EXPECT_EQ(wave->GetObjects(), std::vector<DynamicEffectObject*>{tree});
  EXPECT_TRUE(tree->GetMainControl()->IsPlaying(tree->GetMainControl()->GetClip("wave")));

  // A clip that does not play binds without a restart.
  player->SetStageClipPlaying("wave", false);
  SwitchLevel(2);
  EXPECT_EQ(wave->GetObjects(), std::vector<DynamicEffectObject*>{bush});
  EXPECT_FALSE(bush->GetMainControl()->IsPlaying(bushEntry));
}

}  // namespace
}  // namespace KOV_CLIENT::player_test
