/*
 * Drives the stage animation player through a fixture whose player records the name of each pass
 * it runs, so a test can compare which passes ran and in what order. A test sets the mode mask,
 * the speed, the playing lists or a document, calls one operation, then reads the recorded steps,
 * the mode or the state kept by the headless engine. Steps accumulate until they are cleared, so a
 * test that compares them more than once clears them in between. ModeConflictTest builds a small
 * fixed stage on the same fixture to check when a script, a clip or an object may not play
 * together.
 */
#include "stage/player/stage_animation_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scene/effect_entity.h"
#include "scene/scene_entity.h"
#include "stage/defined/defined_item_collection.h"
#include "stage/object/camera_effect_object.h"
#include "stage/script/animation_script.h"
#include "stage/tests/player/player_test_support.h"
#include "xml/xml_document_factory.h"

namespace KOV_CLIENT::player_test {
namespace {

// Returns a reference into the live headless state, so a read after an operation shows what that
// operation did. The manager must already have its scene, as each pointer on the way is
// dereferenced.
const headless_engine::SceneState& EngineScene(DynEffectObjectManager* objects) {
  return *headless_engine::StateOf(objects->GetScene()->GetEngineScene());
}

TEST_F(PlayerTest, ConstructionLeavesAFreeRunningPlayerWithTheDefaultScript) {
  EXPECT_NE(SharedDefinedItemCollection(), nullptr);
  // Mode 0 has no mode bit set; this is the free-running state from which the other tests start.
  EXPECT_EQ(player->GetMode(), 0u);
  EXPECT_EQ(player->GetSpeed(), 1.0);
  EXPECT_EQ(player->lodLevel, 0);
  EXPECT_TRUE(player->immediateLoad);
  EXPECT_EQ(player->cameraParam, nullptr);
  EXPECT_EQ(player->GetUserValue(), 0u);
  EXPECT_NE(player->GetClipManager(), nullptr);
  EXPECT_EQ(player->GetClipManager()->GetStage(), stage.get());
  ASSERT_NE(player->GetAnimationScript(), nullptr);
  EXPECT_EQ(player->GetStaticObject(), nullptr);
  EXPECT_FALSE(player->LensFlare().valid);
  EXPECT_EQ(player->LensFlare().maxRange, 10000);
  player->SetUserValue(77);
  EXPECT_EQ(player->GetUserValue(), 77u);
}

TEST_F(PlayerTest, FreeRunningAdvancesTheObjectsByTheScaledTruncatedStep) {
  struct Case {
    float speed;
    float elapsed;
    const char* step;
  };
  // The step is elapsed time times speed, narrowed to float and then cut to a whole number: 1.5 x
  // 16 gives 24. In the last case 0.05 x 10 is 0.5, which becomes 0, and the objects' pass still
  // runs with that 0 instead of being skipped.
  const Case cases[] = {
      {1.5f, 16.0f, "objects 24"},
      {0.7f, 10.0f, "objects 7"},  // 6.99999988 in double, 7 once narrowed to float
      {0.05f, 10.0f, "objects 0"},
  };
  for (const Case& c : cases) {
    player->steps.clear();
    player->SetSpeed(c.speed);
    player->Update(c.elapsed);
    EXPECT_EQ(player->steps, Steps{c.step}) << c.speed << " x " << c.elapsed;
  }
}

TEST_F(PlayerTest, AnyModeRunsItsPassesInOrderThenTheStaticObjectUnscaledThenTheResourcePasses) {
  // Both timed objects write into this one list, so an advance of the free actor would show up
  // beside that of the static object.
  Steps advanced;
  player->SetStaticObject(new TimedObject(objects.get(), StageAnimationPlayer::kStaticObjectName, &advanced));
  objects->AddActor(new TimedObject(objects.get(), "free", &advanced));
  // At speed 2 a scaled step would be 32, so the 16 expected below shows that the static object
  // gets the plain frame time.
  player->SetSpeed(2.0f);
  player->SetMode(StageAnimationPlayer::kScriptMode | StageAnimationPlayer::kClipMode |
                  StageAnimationPlayer::kObjectMode);
  // One request brings the resource pass once: the updates in the loop below ask for nothing more
  // and no longer show it.
  player->WantResourcePass();
  player->Update(16.0f);
  EXPECT_EQ(player->steps, (Steps{"object pass", "clip pass", "script pass", "resource pass", "second pass"}));
  // The static object at the frame time, no actor of the manager.
  EXPECT_EQ(advanced, Steps{"__static_object 16.000000"});

  struct Case {
    std::uint32_t mode;
    Steps passes;
  };
  const Case cases[] = {
      {StageAnimationPlayer::kScriptMode, {"script pass"}},
      {StageAnimationPlayer::kClipMode, {"clip pass"}},
      {StageAnimationPlayer::kObjectMode | StageAnimationPlayer::kScriptMode, {"object pass", "script pass"}},
  };
  for (const Case& c : cases) {
    player->steps.clear();
    advanced.clear();
    // SetMode replaces the whole mask, so no bit of the previous case carries over.
    player->SetMode(c.mode);
    player->Update(10.0f);
    // The second pass stays wanted until it switches itself off.
    Steps expected = c.passes;
    expected.push_back("second pass");
    EXPECT_EQ(player->steps, expected) << c.mode;
    // The speed is still 2 here, so 10 and not 20 confirms the unscaled time for each mode.
    EXPECT_EQ(advanced, Steps{"__static_object 10.000000"}) << c.mode;
  }
}

TEST_F(PlayerTest, WithoutAStaticObjectTheModesStillRunAndFreeRunningSkipsNothing) {
  player->SetMode(StageAnimationPlayer::kClipMode);
  player->Update(16.0f);
  EXPECT_EQ(player->steps, Steps{"clip pass"});
  player->steps.clear();
  player->SetMode(0);
  player->WantResourcePass();
  player->Update(16.0f);
  // Free running puts a single step of the objects in place of the mode passes, 16 at speed 1, and
  // the requested resource passes follow it just as they do in a mode.
  EXPECT_EQ(player->steps, (Steps{"objects 16", "resource pass", "second pass"}));
}

// The stage: x, y and z; clips a (x), b (y), c (x and z); the script names
// a and a missing clip.
class ModeConflictTest : public PlayerTest {
 protected:
  void SetUp() override {
    // The base fixture comes first because the objects, clips and script items below are added to
    // the stage and player it creates.
    PlayerTest::SetUp();
    x = AddObject("x");
    y = AddObject("y");
    z = AddObject("z");
    a = AddClip("a", {x});
    b = AddClip("b", {y});
    c = AddClip("c", {x, z});
    // A script item may name a clip the stage does not have. The conflict checks pass over it and
    // still find the item for a.
    player->GetAnimationScript()->addItem(0, "missing", 0, 2);
    player->GetAnimationScript()->addItem(0, "a", 0, 4);
  }
  DynamicEffectObject *x = nullptr, *y = nullptr, *z = nullptr;
  StageAnimationClip *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(ModeConflictTest, AScriptIsRefusedWhileAPlayingClipSharesATarget) {
  player->SetMode(StageAnimationPlayer::kClipMode);
  // The script does not name c, but c moves x, which the script's clip a moves too. One shared
  // target is enough for a refusal.
  player->PlayingClips() = {c};
  player->SetSpeed(2.0f);
  player->SetScriptPlaying(true);
  EXPECT_EQ(player->GetMode(), StageAnimationPlayer::kClipMode);
  EXPECT_EQ(player->GetSpeed(), 2.0);
  // The reset happens even when the start is refused; only the mode, the speed and the start step
  // depend on the outcome of the check.
  EXPECT_EQ(player->steps, Steps{"reset script"});

  // Disjoint: the script's speed, then its start.
  player->steps.clear();
  player->PlayingClips() = {b};
  player->SetScriptPlaying(true);
  EXPECT_EQ(player->GetMode(), StageAnimationPlayer::kClipMode | StageAnimationPlayer::kScriptMode);
  // The refused start kept the speed of 2; the accepted one replaces it with 1.
  EXPECT_EQ(player->GetSpeed(), 1.0);
  EXPECT_EQ(player->steps, (Steps{"reset script", "start script with its static clip"}));
}

TEST_F(ModeConflictTest, AScriptIsRefusedWhileAnObjectItMovesPlays) {
  player->SetMode(StageAnimationPlayer::kObjectMode);
  // x is a target of a, which the script names, so the mode must stay as it was.
  player->PlayingObjects() = {x};
  player->SetScriptPlaying(true);
  EXPECT_EQ(player->GetMode(), StageAnimationPlayer::kObjectMode);
  player->PlayingObjects() = {z};  // c moves z, but the script does not name c
  player->SetScriptPlaying(true);
  EXPECT_EQ(player->GetMode(), StageAnimationPlayer::kObjectMode | StageAnimationPlayer::kScriptMode);
}

TEST_F(ModeConflictTest, TheSixChecks) {
  // The mode stays 0 in this test: the checks go by the playing lists and the script's items, not
  // by the mode bits.
  player->PlayingClips() = {b};
  player->PlayingObjects() = {y};
  EXPECT_FALSE(player->ScriptConflictsWithClips());
  EXPECT_FALSE(player->ScriptConflictsWithObjects());
  player->PlayingClips() = {a};  // the script's own clip
  EXPECT_TRUE(player->ScriptConflictsWithClips());
  player->PlayingObjects() = {x};
  EXPECT_TRUE(player->ScriptConflictsWithObjects());

  // A clip against the playing objects and against the script.
  player->PlayingObjects() = {z};
  EXPECT_TRUE(player->ClipConflictsWithObjects("c"));
  EXPECT_FALSE(player->ClipConflictsWithObjects("a"));
  // A name without a clip has no targets, so it conflicts with nothing.
  EXPECT_FALSE(player->ClipConflictsWithObjects("nothing"));
  EXPECT_TRUE(player->ClipConflictsWithScript("a"));  // named by an item
  EXPECT_TRUE(player->ClipConflictsWithScript("c"));  // shares x with a
  EXPECT_FALSE(player->ClipConflictsWithScript("b"));
  // A script item does carry this name, yet the answer is false: without a clip behind it, a
  // matching name is no conflict.
  EXPECT_FALSE(player->ClipConflictsWithScript("missing"));

  // An object against the script and against the playing clips.
  EXPECT_TRUE(player->ObjectConflictsWithScript(x));
  EXPECT_FALSE(player->ObjectConflictsWithScript(z));
  // A null object is accepted and answers no conflict.
  EXPECT_FALSE(player->ObjectConflictsWithScript(nullptr));
  player->PlayingClips() = {c};
  EXPECT_TRUE(player->ObjectConflictsWithClips(z));
  EXPECT_FALSE(player->ObjectConflictsWithClips(y));
}

TEST_F(PlayerTest, StoppingTheScriptClearsTheFlareReplaysEveryEffectAndLeavesTheOtherModes) {
  InStore("fx.spe", "effect 1\nlength 2.5\n");
  DynamicEffectObject* holder = AddObject("holder");
  CEffectEntity* effect = LoadedEffect("fx", "fx.spe");
  ASSERT_NE(effect, nullptr);
  holder->AttachEntity(effect);
  const std::string restart = headless_engine::StateOf(effect->GetEngineObject())->name + ".Restart";
  // The journal is counted, not cleared, so each check compares with an earlier count. A stop has
  // to add at least one restart; how many it adds is left open.
  const auto restarts = [&] { return engine.journal().With(restart).size(); };
  const std::size_t before = restarts();

  // An invalid flare is not handed over.
  player->SetMode(StageAnimationPlayer::kScriptMode | StageAnimationPlayer::kClipMode);
  player->SetScriptPlaying(false);
  EXPECT_EQ(engine.LensFlare().calls, 0);
  EXPECT_EQ(player->GetMode(), StageAnimationPlayer::kClipMode);
  EXPECT_EQ(player->steps, Steps{"reset script"});
  const std::size_t once = restarts();
  EXPECT_GT(once, before);

  // A valid one, without its sprites.
  const XmlDocumentHandle document(XmlDocumentFactory::Create(kXmlKindText));
  document->Parse(R"(<Halo><LensPara LensFlareNums="1"><LensFlareElement LensFlareSize="2" LensFlareDis="3"
      LensFlareType="t"/><LensEnvElement MaxRange="500"/></LensPara></Halo>)");
  ASSERT_TRUE(player->LensFlare().ReadHalo(document->RootElement()));
  // The script bit is already clear at this point. A second stop still hands over the flare and
  // restarts the effects, so that work does not depend on a script having been playing.
  player->SetScriptPlaying(false);
  EXPECT_EQ(engine.LensFlare().calls, 1);
  EXPECT_TRUE(engine.LensFlare().given);
  EXPECT_EQ(engine.LensFlare().settings.maxRange, 500);
  // The document above holds one flare element, so the count of 0 comes from the stop and not from
  // an empty flare.
  EXPECT_EQ(engine.LensFlare().count, 0);
  EXPECT_TRUE(engine.LensFlare().sprites.empty());
  EXPECT_GT(restarts(), once);
}

TEST_F(PlayerTest, TheCameraObjectInObjectModeAloneElseFromTheCameraClip) {
  auto* camera = new CameraEffectObject(objects.get(), "camera", "zk2_Camera");
  ASSERT_TRUE(objects->AddActor(camera));
  DynamicEffectObject* light = AddObject("light");
  // The light stands before the camera, so the search has to pass over a target that is no camera.
  StageAnimationClip* clip = AddClip("shot", {light, camera}, StageAnimationClip::kCamera);
  player->SetCameraClip(clip);

  player->SetMode(StageAnimationPlayer::kObjectMode);
  EXPECT_EQ(player->GetCameraObject(), nullptr);  // the played camera object, which is none
  player->SetCameraObject(camera);
  EXPECT_EQ(player->GetCameraObject(), camera);
  // With the played camera object cleared, a camera returned below can only come from the clip.
  player->SetCameraObject(nullptr);
  player->SetMode(StageAnimationPlayer::kObjectMode | StageAnimationPlayer::kClipMode);
  EXPECT_EQ(player->GetCameraObject(), camera);
  player->SetMode(0);
  EXPECT_EQ(player->GetCameraObject(), camera);
  // The camera kind alone is not enough: this clip moves only the light, so there is no camera to
  // return.
  player->SetCameraClip(AddClip("lights", {light}, StageAnimationClip::kCamera));
  EXPECT_EQ(player->GetCameraObject(), nullptr);
  player->SetCameraClip(nullptr);
  EXPECT_EQ(player->GetCameraObject(), nullptr);
}

TEST_F(PlayerTest, WriteFirstClipWritesTheFirstClipByNameAndIsTrueWithoutOne) {
  const XmlDocumentHandle document(XmlDocumentFactory::Create(kXmlKindText));
  RuXmlNode* parent = document->AppendChildElement("Effects");
  EXPECT_TRUE(player->WriteFirstClip(parent, 0));
  EXPECT_EQ(parent->FirstChild(), nullptr);

  // Added in reverse order, so that alpha being written shows the choice goes by name and not by
  // insertion.
  AddClip("zeta", {});
  AddClip("alpha", {});
  EXPECT_TRUE(player->WriteFirstClip(parent, 1));
  RuXmlElement* written = parent->FirstChildElement("StageEffect");
  ASSERT_NE(written, nullptr);
  EXPECT_STREQ(written->Attribute("id"), "alpha");
  EXPECT_EQ(written->NextSiblingElement(), nullptr);
}

TEST_F(PlayerTest, LoadStageClipsAppliesTheShadowScopeOnlyOnceTheSettingsAreIn) {
  const std::string file = DiskPath("stage.xml");
  // The file does not exist yet. The failed load must leave the loaded flag unset.
  EXPECT_FALSE(player->LoadStageClips(file.c_str(), 0, nullptr));
  EXPECT_FALSE(player->ClipsLoaded());

  OnDisk("stage.xml", "<Stage/>");
  EXPECT_TRUE(player->LoadStageClips(file.c_str(), 0, nullptr));
  EXPECT_TRUE(player->ClipsLoaded());
  EXPECT_EQ(EngineScene(objects.get()).shadow_scope, 0.0f);
  // The load leaves no document cached under the file's name.
  EXPECT_EQ(FindCachedXmlDocument(file.c_str(), false), nullptr);

  player->SetSettingsLoaded();
  EXPECT_TRUE(player->LoadStageClips(file.c_str(), 0, nullptr));
  EXPECT_EQ(EngineScene(objects.get()).shadow_scope, 100.0f);
}

TEST_F(PlayerTest, SaveStageClipsWritesEachClipBesideTheStageAndRefusesANameThatIsNoFileName) {
  AddClip("wave", {});
  const std::string file = DiskPath("stage.xml");
  EXPECT_TRUE(player->SaveStageClips(file.c_str(), 0, 0));
  EXPECT_TRUE(std::filesystem::exists(DiskPath("wave.xml")));
  EXPECT_NE(Read(file).find(R"(FilePath="wave.xml")"), std::string::npos);

  // Both files go first, so that finding either one in the loop would mean a refused save had
  // written something.
  std::filesystem::remove(file);
  std::filesystem::remove(DiskPath("wave.xml"));
  for (const char* name : {"..", "sub/wave", "c:wave"}) {
    StageAnimationClip* bad = AddClip(name, {});
    EXPECT_FALSE(player->SaveStageClips(file.c_str(), 0, 0)) << name;
    EXPECT_FALSE(std::filesystem::exists(file)) << name;
    // The clip wave is still present and has a usable name, but one bad name stops the whole save
    // before any file is written.
    EXPECT_FALSE(std::filesystem::exists(DiskPath("wave.xml"))) << name;
    // Removed before it is destroyed, so that the next name is judged beside wave alone.
    player->GetClipManager()->RemoveClip(bad);
    player->GetClipManager()->DestroyClip(bad);
  }
}

TEST_F(PlayerTest, RenderSceneDrawsTheObjectManagersSceneWithTheShadowScope) {
  const long draws = engine.Counts().draws;
  player->RenderScene();
  // No settings were marked as loaded here: RenderScene applies the scope by itself, whereas
  // LoadStageClips waits for them.
  EXPECT_EQ(EngineScene(objects.get()).shadow_scope, 100.0f);
  EXPECT_EQ(engine.Counts().draws, draws + 1);
  EXPECT_EQ(engine.LastDraw().scene, EngineScene(objects.get()).id);
}

TEST_F(PlayerTest, DestructionTouchesNoSceneWithoutAStaticObjectAndTakesTheStaticObjectOutOfIt) {
  // Zeroed after the fixture has built the player, so that only questions asked by the destructor
  // count.
  stage->managerAsked = 0;
  player.reset();
  EXPECT_EQ(stage->managerAsked, 0);

  player = std::make_unique<WatchedPlayer>(stage.get());
  auto* held = new DynamicEffectObject(objects.get(), StageAnimationPlayer::kStaticObjectName, "");
  InStore("fx.spe", "effect 1\nlength 2.5\n");
  CEffectEntity* effect = LoadedEffect("fx", "fx.spe");
  ASSERT_NE(effect, nullptr);
  held->AttachEntity(effect);
  // The entities go straight into the scene and the object is not made an actor of the manager, so
  // taking them out again falls to the player that holds it.
  objects->GetScene()->AddActorEntities(held);
  player->SetStaticObject(held);
  const std::size_t inScene = EngineScene(objects.get()).objects.size();
  // This also keeps inScene - 1 below from wrapping round, as the count is unsigned.
  ASSERT_GT(inScene, 0u);
  player.reset();
  EXPECT_EQ(EngineScene(objects.get()).objects.size(), inScene - 1);
}

}  // namespace
}  // namespace KOV_CLIENT::player_test
