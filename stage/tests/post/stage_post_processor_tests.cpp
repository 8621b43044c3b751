// The post-processor over the engine scene of a stage's object manager in
// the headless engine: the preset files and parameters it hands the engine,
// read from the engine's journal.
#include "stage/post/stage_post_processor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "corekit/stand_in.h"
#include "engine/stand_in.h"
#include "scene/scene_entity.h"
#include "scene/tests/operation_test_support.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/player/stage_animation_player.h"
#include "stage/tests/clip/test_stage.h"

namespace KOV_CLIENT {
namespace {

using Lines = std::vector<std::string>;
using Names = std::set<std::string>;
using Table = PostProcessParams;

// Ends with a slash because preset names are appended directly. The check of refused names also
// uses its length to skip the folder's own separators.
constexpr const char* kFolder = "../data/product/postprocess/";

// Re-declares lutTexture as public so that a test can set the texture path directly, and inherits
// the constructors so that it is built from a stage like its base.
class LutPlayer final : public StageAnimationPlayer {
 public:
  using StageAnimationPlayer::lutTexture;
  using StageAnimationPlayer::StageAnimationPlayer;
};

class PostProcessorTest : public scene_test::OperationTest {
 protected:
  // Each step needs the one before: the manager takes the renderer from the base fixture, the
  // stage wraps the manager, and the processor works on the stage. The scene id can be read only
  // after Init, since a manager that was never initialised has no scene entity.
  void SetUp() override {
    OperationTest::SetUp();
    objects = std::make_unique<DynEffectObjectManager>();
    ASSERT_TRUE(objects->Init(renderer(), nullptr, 0, false));
    stage = std::make_unique<clip_test::TestStage>(objects.get());
    post = std::make_unique<StagePostProcessor>(stage.get());
    sceneId = headless_engine::StateOf(objects->GetScene()->GetEngineScene())->id;
  }
  // Releases in reverse order of creation and before the base fixture goes. Left to the member
  // destructors, these objects would outlive the base's TearDown.
  void TearDown() override {
    post.reset();
    stage.reset();
    objects.reset();
    OperationTest::TearDown();
  }
  // The scene's post-process calls since the last look, without the scene.
  Lines Calls() {
    // Keeps the entries that start with this scene's id and mention PostProcess, and cuts the id
    // and the dot off, so that "<id>.RefreshPostProcess(100)" becomes "RefreshPostProcess(100)".
    // Notes about missing presets are left out, because the tests that compare calls do not put
    // the preset files in the store.
    Lines calls;
    for (const std::string& entry : engine.journal().Entries())
      if (entry.rfind(sceneId + ".", 0) == 0 && entry.find("PostProcess") != std::string::npos &&
          entry.find("PostProcessMissing") == std::string::npos)
        calls.push_back(entry.substr(sceneId.size() + 1));
    // This drops the filtered-out entries as well, so a test that needs the same calls twice has
    // to keep the returned list.
    engine.journal().Clear();
    return calls;
  }
  const headless_engine::SceneState& Scene() {
    return *headless_engine::StateOf(objects->GetScene()->GetEngineScene());
  }
  // The variant requestPreset files under.
  Names Requested(bool skipUber, const char* file) {
    // Requests accumulate in a set, so it is emptied first; an empty answer then means that this
    // request filed nothing.
    post->clearRequests();
    post->requestPreset(skipUber, file);
    return post->Requested();
  }
  static std::string Add(const std::string& name) { return "AddPostProcess(" + std::string(kFolder) + name + ")"; }
  static std::string Remove(const std::string& name) {
    return "RemovePostProcess(" + std::string(kFolder) + name + ")";
  }

  std::unique_ptr<DynEffectObjectManager> objects;
  std::unique_ptr<clip_test::TestStage> stage;
  std::unique_ptr<StagePostProcessor> post;
  std::string sceneId;
};

TEST_F(PostProcessorTest, RequestsChooseTheVariantOfTheSettingsAndLevel) {
  struct Case {
    int quality, antiAliasing, level;
    bool skipUber;
    const char* file;
    Names requested;
  };
  // At level 0 quality 1 files hq_uber_1.xml, 2 files hq_uber_2.xml and 9 the plain name. At level
  // 1 qualities 0 and 1 both give hq_uber_2.xml, and at level 2 nothing is filed. For fxaa.xml the
  // anti-aliasing mode decides: 0 gives smaa.xml, 1 and 5 give fxaa.xml, 2 gives nothing. Names
  // match in any case and are filed in lower case.
  const Case cases[] = {
      {1, 0, 0, false, "hq_uber.xml", {"hq_uber_1.xml"}},
      {1, 0, 1, false, "hq_uber.xml", {"hq_uber_2.xml"}},
      {1, 0, 2, false, "hq_uber.xml", {}},
      {2, 0, 0, false, "HQ_Uber.XML", {"hq_uber_2.xml"}},
      {0, 0, 1, false, "hq_uber.xml", {"hq_uber_2.xml"}},
      {9, 0, 0, false, "hq_uber.xml", {"hq_uber.xml"}},
      {1, 0, 0, true, "hq_uber.xml", {}},
      {0, 0, 0, false, "fxaa.xml", {"smaa.xml"}},
      {0, 1, 0, false, "FXAA.xml", {"fxaa.xml"}},
      {0, 2, 0, false, "fxaa.xml", {}},
      {0, 5, 2, true, "fxaa.xml", {"fxaa.xml"}},
      // Names the tables of the engine's own may carry pass as they are.
      {0, 0, 2, true, "Bloom_Extra.xml", {"bloom_extra.xml"}},
      {0, 0, 0, false, "hq_uber_1.xml", {"hq_uber_1.xml"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.file << " q" << c.quality << " aa" << c.antiAliasing << " lod" << c.level
                                    << (c.skipUber ? " skip" : ""));
    // One processor serves all the cases and keeps its settings, so each case sets all three.
    post->setUberQuality(c.quality);
    post->setAntiAliasingMode(c.antiAliasing);
    post->setLodLevel(c.level);
    EXPECT_EQ(Requested(c.skipUber, c.file), c.requested);
  }
  // Only the base name counts as the uber preset, in any case. A name that already carries a
  // variant suffix is an ordinary one, which is why it is filed unchanged above.
  EXPECT_TRUE(post->isNotUber("hq_uber_1.xml"));
  EXPECT_FALSE(post->isNotUber("Hq_Uber.xml"));
}

TEST_F(PostProcessorTest, ApplyCommitsOnlyTheDifferencesAndHandsOverTheParameters) {
  {
    // An empty table leaves the defaults.
    post->apply({}, nullptr, false);
    EXPECT_EQ(Calls(), (Lines{Add("glow.xml"), Add("glowingoutline.xml"), "RefreshPostProcess(100)"}));
    EXPECT_EQ(post->Applied(), (Names{"glow.xml", "glowingoutline.xml"}));
    // Applying uses up the requests; what is in effect is then known only from Applied.
    EXPECT_TRUE(post->Requested().empty());
  }
  // Keys are preset names without the extension. With anti-aliasing mode 0 the fxaa entry ends up
  // as smaa.xml, and the 16 in the expected calls is the size in bytes of four floats.
  const Table table = {{"hq_uber", {{"Exposure", {1.5f, 0, 0, 1}}, {"Bias", {2, 3, 4, 5}}}},
                       {"fxaa", {}},
                       {"dof", {{"DOF_Range", {7, 0, 0, 0}}}}};
  {
    post->apply(table, nullptr, false);
    // Added in name order, then the parameters of each effect in name order.
    EXPECT_EQ(Calls(), (Lines{Add("dof.xml"), Add("hq_uber.xml"), Add("smaa.xml"),
                              "SetPostProcessParam(DOF_Range,16,7,0,0,0)", "SetPostProcessParam(Bias,16,2,3,4,5)",
                              "SetPostProcessParam(Exposure,16,1.5,0,0,1)", "RefreshPostProcess(100)"}));
    // The engine lists presets in the order they were added, so the two defaults from the first
    // apply stay in front.
    EXPECT_EQ(Scene().post_process_files,
              (Lines{std::string(kFolder) + "glow.xml", std::string(kFolder) + "glowingoutline.xml",
                     std::string(kFolder) + "dof.xml", std::string(kFolder) + "hq_uber.xml",
                     std::string(kFolder) + "smaa.xml"}));
  }
  {
    // The same table again adds and removes nothing.
    post->apply(table, nullptr, false);
    const Lines calls = Calls();
    for (const std::string& call : calls)
      EXPECT_TRUE(call.rfind("SetPostProcessParam", 0) == 0 || call.rfind("Refresh", 0) == 0) << call;
    // Three parameters and one refresh: parameters are sent again on each apply, even when no
    // preset changes.
    EXPECT_EQ(calls.size(), 4u);
  }
  {
    // A new quality takes the applied uber preset out at once; the next
    // apply brings the new variant and drops what the table no longer names.
    post->setUberQuality(1);
    EXPECT_EQ(Calls(), Lines{Remove("hq_uber.xml")});
    // Setting the value already in force does nothing.
    post->setUberQuality(1);
    EXPECT_TRUE(Calls().empty());
    post->apply({{"hq_uber", {}}}, nullptr, false);
    // Additions are committed before removals. The two glow presets stay although the table does
    // not name them, because each apply asks for them as defaults.
    EXPECT_EQ(Calls(), (Lines{Add("hq_uber_1.xml"), Remove("dof.xml"), Remove("smaa.xml"), "RefreshPostProcess(100)"}));
    post->setAntiAliasingMode(1);  // no fxaa preset applied: nothing to drop
    EXPECT_TRUE(Calls().empty());
  }
  {
    // Skipping the uber preset skips its parameters too.
    post->apply(table, nullptr, true);
    const Lines calls = Calls();
    // The anti-aliasing mode is now 1, so the fxaa entry gives fxaa.xml. The uber preset counts as
    // no longer requested and is removed.
    EXPECT_EQ(calls, (Lines{Add("dof.xml"), Add("fxaa.xml"), Remove("hq_uber_1.xml"),
                            "SetPostProcessParam(DOF_Range,16,7,0,0,0)", "RefreshPostProcess(100)"}));
  }
  {
    // A level change commits nothing: every preset goes at once.
    post->setLodLevel(2);
    // A null name removes every preset of the scene in one call.
    EXPECT_EQ(Calls(), Lines{"RemovePostProcess(null)"});
    EXPECT_TRUE(Scene().post_process_files.empty());
    post->setLodLevel(1);
    // Nothing is applied any more, so another change of level has nothing to remove.
    EXPECT_TRUE(Calls().empty());
    post->setLodLevel(2);
    post->apply({}, nullptr, false);
    // The level change also emptied the applied set, so both defaults count as new. At level 2
    // glow is replaced by glow_lod2.xml, while glowingoutline keeps its name.
    EXPECT_EQ(Calls(), (Lines{Add("glow_lod2.xml"), Add("glowingoutline.xml"), "RefreshPostProcess(100)"}));
  }
}

TEST_F(PostProcessorTest, TheDepthOfFieldOverrideAndTheLookUpTexture) {
  const Table table = {{"dof", {{"dof_inner", {1, 2, 3, 4}}, {"DOF_Range", {5, 6, 7, 8}}, {"Focus", {9, 0, 0, 0}}}}};
  EXPECT_TRUE(post->setDepthOfFieldOverride(true));
  LutPlayer player(stage.get());
  player.lutTexture = "..\\data\\universal\\asset\\RGBTable16x1.png";
  post->apply(table, &player, false);
  Lines params;
  for (const std::string& call : Calls())
    if (call.rfind("SetPostProcessParam", 0) == 0) params.push_back(call);
  // The override sends dof_inner and DOF_Range as one float of 2000, 4 bytes, and leaves Focus
  // alone. Names sort by character code, capitals first, and the texture follows after the table's
  // parameters; its 40 is the length of the path.
  EXPECT_EQ(params, (Lines{"SetPostProcessParam(DOF_Range,4,2000)", "SetPostProcessParam(Focus,16,9,0,0,0)",
                           "SetPostProcessParam(dof_inner,4,2000)",
                           "SetPostProcessParam(LUT_Texturer,40,..\\data\\universal\\asset\\RGBTable16x1.png)"}));
  // The texture's text reaches the engine without its terminating 0.
  EXPECT_EQ(Scene().post_process_params.at("LUT_Texturer"), player.lutTexture);

  EXPECT_FALSE(post->setDepthOfFieldOverride(false));
  // With an empty path no texture parameter is sent at all. The table's own values come back
  // below, so the override never altered the table.
  player.lutTexture.clear();
  post->apply(table, &player, false);
  params.clear();
  for (const std::string& call : Calls())
    if (call.rfind("SetPostProcessParam", 0) == 0) params.push_back(call);
  EXPECT_EQ(params, (Lines{"SetPostProcessParam(DOF_Range,16,5,6,7,8)", "SetPostProcessParam(Focus,16,9,0,0,0)",
                           "SetPostProcessParam(dof_inner,16,1,2,3,4)"}));
}

TEST_F(PostProcessorTest, ANameThatIsNoPlainFileNameNeverReachesTheEngine) {
  // Has to exist before the first request, as the refusals are counted from the captured log.
  corekit::LogCapture capture;
  const Table table = {{"../../../etc/passwd", {}},
                       {"sub/glow", {}},
                       {"sub\\glow", {}},
                       {"c:glow", {}},
                       {"..", {}},
                       {"", {}},
                       {"vignette", {}}};
  post->requestPreset(false, "../x.xml");
  post->apply(table, nullptr, false);
  for (const std::string& file : Scene().post_process_files) {
    ASSERT_EQ(file.rfind(kFolder, 0), 0u) << file;
    // The search starts behind the folder prefix, whose own slashes would otherwise match.
    EXPECT_EQ(file.find_first_of("/\\:", std::strlen(kFolder)), std::string::npos) << file;
  }
  EXPECT_EQ(post->Applied(), (Names{"glow.xml", "glowingoutline.xml", "vignette.xml"}));
  int refused = 0;
  for (const std::string& line : capture.Texts()) refused += line.find("no plain file name") != std::string::npos;
  // One refusal for the direct request and six for the table, where only vignette passes.
  EXPECT_EQ(refused, 7);
}

TEST_F(PostProcessorTest, PresetsTheStoreLacksAreJournalledAsMissing) {
  // The store path has no leading "../", yet it answers for the path under kFolder: glow.xml is
  // not among the missing presets below.
  InStore("data/product/postprocess/glow.xml", "<PostProcess/>");
  post->apply({}, nullptr, false);
  EXPECT_EQ(Scene().post_process_missing, (Names{std::string(kFolder) + "glowingoutline.xml"}));
}

TEST_F(PostProcessorTest, WithoutAnEngineSceneTheSetsStillFollow) {
  DynEffectObjectManager bare;  // never initialised: no scene entity
  clip_test::TestStage bareStage(&bare);
  StagePostProcessor detached(&bareStage);
  detached.apply({{"fxaa", {{"A", {1, 2, 3, 4}}}}}, nullptr, false);
  // The processor keeps its own record of what is applied, so the same defaults and variants
  // appear as with a scene.
  EXPECT_EQ(detached.Applied(), (Names{"glow.xml", "glowingoutline.xml", "smaa.xml"}));
  detached.setLodLevel(1);
  EXPECT_TRUE(detached.Applied().empty());
  // Calls looks at the fixture's scene, which a processor on another stage must leave alone.
  EXPECT_TRUE(Calls().empty());
}

}  // namespace
}  // namespace KOV_CLIENT
