// The stage settings as the engine receives them, the defaults every load
// starts from, the texts that do not read, the shadow scope waiting for the
// clips, the scene look and the defined object types read once.
#include <cfloat>

#include "scene/scene_entity.h"
#include "stage/defined/defined_item_collection.h"
#include "stage/tests/player/playing_test_support.h"

namespace KOV_CLIENT::player_test {
namespace {

using Lines = std::vector<std::string>;

// The settings are read from SetConfig under the root, so every fragment the tests write has to be
// wrapped this way.
std::string Settings(const std::string& config) { return "<Stage><SetConfig>" + config + "</SetConfig></Stage>"; }
// A null enable leaves the EnableFog element out, which differs from one that says false. The
// param text goes in as raw attributes, so an empty one gives a Param element with none.
std::string Fog(const char* name, const char* enable, const char* param) {
  return std::string("<") + name + ">" +
         (enable != nullptr ? std::string("<EnableFog>") + enable + "</EnableFog>" : "") + "<Param " + param + "/></" +
         name + ">";
}
// The one element a settings file cannot do without; tests of other settings put it in front so
// that the load gets as far as reading them.
constexpr const char* kTrans = "<Trans_config>1 2 3 4</Trans_config>";

class PlayerSettingsTest : public PlayingTest {
 protected:
  bool Load(const std::string& config) {
    // The temporary path string lives until the end of the whole call, so its c_str() stays valid
    // while the file is read.
    return player->LoadStageSettings(Write("settings.xml", Settings(config)).c_str(), 0);
  }
  const headless_engine::SceneState& EngineScene() {
    return *headless_engine::StateOf(objects->GetScene()->GetEngineScene());
  }
  const headless_engine::RendererSettings& Renderer() { return engine.Settings(); }
  // Turns the floats into short texts so that values such as 0.1f compare without rounding
  // trouble. Six characters are kept, sign and point included, and the rest is cut off: 50 becomes
  // "50.000" and -5 becomes "-5.000".
  static Lines Values(const headless_engine::FogState& fog) {
    Lines values;
    for (float v : {fog.r, fog.g, fog.b, fog.density, fog.start, fog.height, fog.range})
      values.push_back(std::to_string(v).substr(0, 6));
    return values;
  }
};

TEST_F(PlayerSettingsTest, AFileWithOnlyTheTransConfigurationSendsTheDefaults) {
  // Neither the default nor a value in the file, so finding 120 after the load proves that a
  // missing element leaves the field alone.
  player->framesPerBar = 120;
  ASSERT_TRUE(Load(kTrans));
  EXPECT_TRUE(player->settingsLoaded);
  EXPECT_EQ(std::vector<float>(player->transConfig, player->transConfig + 4), (std::vector<float>{1, 2, 3, 4}));
  EXPECT_EQ(player->lutTexture, "..\\data\\universal\\asset\\RGBTable16x1.png");
  EXPECT_EQ(player->framesPerBar, 120);  // no element: kept
  EXPECT_EQ(EngineScene().small_feature, 0);
  EXPECT_EQ(Journal("scene1.SetSmallFeature"), Lines{"scene1.SetSmallFeature(0)"});
  // The order counts as well: the distance fog's switch is sent before the height fog's.
  EXPECT_EQ(Renderer().console_commands, (Lines{"SetEngineConfig useFog false", "SetEngineConfig useHeightFog false"}));
  EXPECT_EQ(Journal("renderer.SetFog"), Lines{"renderer.SetFog(1,1,1,0,0)"});
  EXPECT_EQ(Journal("renderer.SetHeightFog"), Lines{"renderer.SetHeightFog(1,1,1,0,0,0,0)"});
}

TEST_F(PlayerSettingsTest, TheSampleSettingsReachThePlayerAndTheEngineInBothForms) {
  // The .xml name opens the shipped binary twin first; the text form is read
  // from a copy of its own.
  for (const std::string& path : {std::string("../resources/stage/sample/settings.xml"),
                                  Write("text.xml", ReadText("../resources/stage/sample/settings.xml"))}) {
    SCOPED_TRACE(path);
    // Without this the second pass would also find the first pass's commands in the journal, and
    // the exact comparison below would fail.
    engine.journal().Clear();
    ASSERT_TRUE(player->LoadStageSettings(path.c_str(), 0));
    EXPECT_EQ(std::vector<float>(player->ambientConfig, player->ambientConfig + 4),
              (std::vector<float>{0.35f, 0.35f, 0.4f, 1.0f}));
    EXPECT_EQ(player->shadowScope, 150.0f);
    EXPECT_EQ(player->transConfig[1], 0.25f);
    EXPECT_EQ(player->lutTexture, "..\\resources\\art\\stage\\sample_stage\\RGBTable16x1.png");
    EXPECT_TRUE(player->lensFlare.valid);
    EXPECT_EQ(player->lensFlare.count, 2);
    EXPECT_EQ(player->framesPerBar, 96);
    EXPECT_EQ(EngineScene().small_feature, 2);
    EXPECT_EQ(Journal("renderer.RunConsoleCommand"),
              (Lines{"renderer.RunConsoleCommand(SetEngineConfig useFog true)",
                     "renderer.RunConsoleCommand(SetEngineConfig useHeightFog true)"}));
    EXPECT_EQ(Values(Renderer().fog), (Lines{"0.6000", "0.7000", "0.9000", "0.0020", "50.000", "0.0000", "0.0000"}));
    EXPECT_EQ(Values(Renderer().height_fog),
              (Lines{"0.8000", "0.8000", "1.0000", "0.0100", "10.000", "-5.000", "30.000"}));
  }
}

TEST_F(PlayerSettingsTest, TextsThatDoNotReadKeepOrResetAsEachStepSays) {
  struct Case {
    const char* name;
    std::string config;
    Lines heightFog;  // what SetHeightFog received
  };
  // What the height fog receives when nothing usable was read: white, with every other value zero.
  const Lines white = {"1.0000", "1.0000", "1.0000", "0.0000", "0.0000", "0.0000", "0.0000"};
  const Case cases[] = {
      // The distance fog's values serve the height fog, whose switch stays off.
      {"fog without height fog",
       std::string(kTrans) + Fog("Fog", "true", R"(color="0.5 0.5 0.5" density="0.1" start="7" height="2" range="3")"),
       {"0.5000", "0.5000", "0.5000", "0.1000", "7.0000", "2.0000", "3.0000"}},
      // Colour, density and start only together.
      {"param without start", std::string(kTrans) + Fog("HeightFog", "true", R"(color="0.5 0.5 0.5" density="0.1")"),
       white},
  };
  // The cases share one player. The second expects white although the first left grey behind, so
  // each load starts from the defaults and not from the previous file.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.journal().Clear();
    ASSERT_TRUE(Load(c.config));
    EXPECT_EQ(Values(Renderer().height_fog), c.heightFog);
  }
  // Clearing the journal leaves this list alone, and each load appends two commands: entries 0 and
  // 1 come from the first case, 2 and 3 from the second.
  EXPECT_EQ(Renderer().console_commands[0], "SetEngineConfig useFog true");
  EXPECT_EQ(Renderer().console_commands[1], "SetEngineConfig useHeightFog false");
  EXPECT_EQ(Renderer().console_commands[3], "SetEngineConfig useHeightFog true");

  // "abc" stores the default, not what was there; the fields of a text
  // before the first that does not read are stored, as sscanf stores them;
  // an element without text counts as present and changes nothing; numbers
  // out of range are clamped.
  player->framesPerBar = 96;
  // Reading "5 6 x 8" stops at the x, so the first two fields become 5 and 6 while 3 and 4 remain
  // from the earlier loads.
  ASSERT_TRUE(
      Load("<Trans_config>5 6 x 8</Trans_config><FramesPerBar>abc</FramesPerBar>"
           "<ShadowScope>1e999</ShadowScope><smallFeature>99999999999</smallFeature>"));
  EXPECT_EQ(player->framesPerBar, 80);
  EXPECT_EQ(std::vector<float>(player->transConfig, player->transConfig + 4), (std::vector<float>{5, 6, 3, 4}));
  EXPECT_EQ(player->shadowScope, FLT_MAX);
  EXPECT_EQ(EngineScene().small_feature, 2147483647);
  // The empty element is enough for the file to be accepted, and "24 bars" reads as 24 because the
  // number comes first.
  ASSERT_TRUE(Load("<Trans_config/><FramesPerBar>24 bars</FramesPerBar>"));
  EXPECT_EQ(player->transConfig[0], 5.0f);
  EXPECT_EQ(player->framesPerBar, 24);
}

TEST_F(PlayerSettingsTest, WithoutTheTransConfigurationTheFileIsRefusedAfterItsFirstTwoValues) {
  EXPECT_FALSE(player->LoadStageSettings(nullptr, 0));
  EXPECT_FALSE(player->LoadStageSettings(Write("empty.xml", "").c_str(), 0));
  EXPECT_FALSE(player->LoadStageSettings(Write("no_config.xml", "<Stage/>").c_str(), 0));
  // The ambient colour and the shadow scope are stored before the missing element is noticed;
  // everything after it is skipped. The file's 40 therefore never replaces the default of 80
  // frames per bar, and nothing is sent to the engine.
  ASSERT_FALSE(
      Load("<AmbientActor_config>0.5 0.5 0.5 1</AmbientActor_config><ShadowScope>42</ShadowScope>"
           "<smallFeature>3</smallFeature><FramesPerBar>40</FramesPerBar>" +
           Fog("Fog", "true", "")));
  EXPECT_EQ(player->ambientConfig[0], 0.5f);
  EXPECT_EQ(player->shadowScope, 42.0f);
  EXPECT_EQ(player->framesPerBar, 80);
  EXPECT_FALSE(player->settingsLoaded);
  EXPECT_TRUE(player->lutTexture.empty());
  EXPECT_TRUE(Renderer().console_commands.empty());
  EXPECT_TRUE(Journal("scene1.SetSmallFeature").empty());
  EXPECT_EQ(EngineScene().shadow_scope, 0.0f);
}

TEST_F(PlayerSettingsTest, ALookUpTextureOutsideTheStoreIsRefusedAndTheDefaultStays) {
  for (const char* path : {"C:\\windows\\x.png", "../../outside.png", "/etc/passwd"}) {
    SCOPED_TRACE(path);
    // The load itself still succeeds, as a refused texture path costs only that one setting. A
    // leading parent step is not what decides: the sample settings' path begins with one and is
    // stored.
    ASSERT_TRUE(Load(std::string(kTrans) + "<LUT_Texturer_config>" + path + "</LUT_Texturer_config>"));
    EXPECT_EQ(player->lutTexture, "..\\data\\universal\\asset\\RGBTable16x1.png");
  }
  ASSERT_TRUE(Load(std::string(kTrans) + "<LUT_Texturer_config>art/lut.png</LUT_Texturer_config>"));
  EXPECT_EQ(player->lutTexture, "art/lut.png");
}

TEST_F(PlayerSettingsTest, TheShadowScopeReachesTheSceneOnceClipsAndSettingsAreBothIn) {
  const std::string stageFile = Write("stage.xml", "<Stage><SubEntitys/></Stage>");
  const std::string settings = std::string(kTrans) + "<ShadowScope>64</ShadowScope>";
  // Settings first: the clips apply it.
  ASSERT_TRUE(Load(settings));
  EXPECT_TRUE(Journal("scene1.SetShadowScope").empty());
  ASSERT_TRUE(player->LoadStagePropertyClips(stageFile.c_str()));
  EXPECT_EQ(Journal("scene1.SetShadowScope"), Lines{"scene1.SetShadowScope(64)"});
  EXPECT_TRUE(player->clipsLoaded);

  // Clips first: the settings apply it; a failed clip load changes nothing.
  auto second = std::make_unique<OpenPlayer>(stage.get());
  // The second player shares the stage and its scene, so the first player's call must leave the
  // journal before the empty check below can mean anything.
  engine.journal().Clear();
  EXPECT_FALSE(second->LoadStagePropertyClips(Write("broken.xml", "<NoStage/>").c_str()));
  EXPECT_FALSE(second->clipsLoaded);
  // The clips are in but this player has no settings yet, so there is no scope to send; the
  // settings load that follows sends it.
  ASSERT_TRUE(second->LoadStagePropertyClips(stageFile.c_str()));
  EXPECT_TRUE(Journal("scene1.SetShadowScope").empty());
  ASSERT_TRUE(second->LoadStageSettings(Write("settings.xml", Settings(settings)).c_str(), 0));
  EXPECT_EQ(Journal("scene1.SetShadowScope"), Lines{"scene1.SetShadowScope(64)"});
}

TEST_F(PlayerSettingsTest, TheSceneLookIsSentOnceTheSettingsAreIn) {
  player->ApplySceneLook();
  EXPECT_TRUE(Journal("scene1.SetTransConfig").empty());
  ASSERT_TRUE(Load(kTrans));
  player->ApplySceneLook();
  EXPECT_EQ(Journal("scene1.SetTransConfig"), Lines{"scene1.SetTransConfig(1,2,3,4)"});
  // Applying the look sends the trans configuration regardless, but the flare only when the
  // settings held a valid one, as the sample file's does.
  EXPECT_EQ(engine.LensFlare().calls, 0);  // no valid flare
  ASSERT_TRUE(player->LoadStageSettings("../resources/stage/sample/settings.xml", 0));
  player->ApplySceneLook();
  EXPECT_EQ(engine.LensFlare().calls, 1);
  EXPECT_EQ(engine.LensFlare().count, 2);
}

TEST_F(PlayerSettingsTest, TheDefinedObjectTypesAreReadOnceFromTheStagesFile) {
  // The collection is shared by the whole process, so another test that ran earlier may have
  // filled it already and the first read could not be observed.
  if (!scene_test::AloneInProcess()) GTEST_SKIP() << "the process's collection must start empty";
  stage->definedObjectFile = Write("defined.xml", ReadText("../resources/stage/defined_object.xml"));
  ASSERT_FALSE(SharedDefinedItemCollection()->isLoaded());
  // The path argument is not what gets read: the types come from the file the stage names.
  EXPECT_TRUE(player->LoadDefinedItems("ignored.xml", 0));
  const std::size_t types = SharedDefinedItemCollection()->items().size();
  EXPECT_GT(types, 0u);
  // Loaded: the file is not read again, wherever it points.
  stage->definedObjectFile = Write("defined.xml", "<broken");
  EXPECT_TRUE(player->LoadDefinedItems(nullptr, 0));
  EXPECT_EQ(SharedDefinedItemCollection()->items().size(), types);
}

}  // namespace
}  // namespace KOV_CLIENT::player_test
