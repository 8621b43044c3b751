// The loop scene over the shipped sample stage and a stage of the tests'
// own: the order of its loads and where they stop, the camera clips held
// back until their camera is picked, the modes it starts, and what it
// answers without a stage.
#include "ui_scene/loop_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "host/headless_host.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "stage/clip/stage_animation_clip.h"
#include "stage/defined/defined_item_collection.h"
#include "stage/object/camera_effect_object.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/player/stage_animation_player.h"
#include "stage/script/animation_script.h"
#include "vfs/file_fixture.h"
#include "xml/xml_document_cache.h"

namespace KOV_CLIENT {
namespace {

// Paths given to the scene start at ../resources/, while InStore and OffStore name the same files
// from below it: InStore("stage/deferred.xml") writes what LoadDeferred reads as
// ../resources/stage/deferred.xml.
constexpr const char* kSampleStage = "../resources/stage/sample_stage.xml";
constexpr const char* kSampleObjects = "../resources/stage/sample/scene_objects.xml";
constexpr const char* kSampleScript = "../resources/stage/sample/level.xml";
constexpr const char* kSampleSettings = "../resources/stage/sample/settings.xml";
constexpr const char* kMissing = "../resources/stage/missing.xml";

// A stage whose effect list names its camera object: that clip waits for
// the camera to be picked, the wave loads with the stage.
constexpr const char* kDeferredStage =
    "<Stage><SubEntitys>"
    "<DynamicEffectObject id=\"stage_camera\" defined_type=\"zk2_Camera\"/>"
    "<DynamicEffectObject id=\"front_light\" defined_type=\"zk2_light_point\"/>"
    "<DynamicEffectObject id=\"rig\" defined_type=\"zk2_light_rig\"/>"
    "</SubEntitys><StageEffectList>"
    "<StageEffect id=\"wave\" FilePath=\"sample/wave.xml\"/>"
    "<StageEffect id=\"stage_camera\" FilePath=\"deferred/stage_camera.xml\"/>"
    "</StageEffectList></Stage>";
// The clip shares its id with the camera object of kDeferredStage, and that shared id is what
// holds the clip back: the load control refuses an id once an object of the camera type was loaded
// under it.
constexpr const char* kCameraClip =
    "<StageEffect id=\"stage_camera\" len=\"160\" type=\"camera\">"
    "<DynamicEffectObject id=\"stage_camera\"/></StageEffect>";

// The shipped store copied into the test's own, over the headless host's
// window manager, whose renderer the process's entities draw with.
class LoopSceneTest : public FileFixture {
 protected:
  void SetUp() override {
    // Read before the fixture's SetUp, which moves the store root; read afterwards, the copy would
    // have one directory as both source and destination.
    const std::filesystem::path shipped = VFS::StoreRoot();
    FileFixture::SetUp();
    std::filesystem::copy(shipped, VFS::StoreRoot(), std::filesystem::copy_options::recursive);
    InStore("stage/deferred.xml", kDeferredStage);
    InStore("stage/deferred/stage_camera.xml", kCameraClip);
    // The collection is shared by the whole process, so definitions left by an earlier test would
    // otherwise be used in place of this store's.
    SharedDefinedItemCollection()->clear();
    host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    ASSERT_NE(ui, nullptr);
    renderSystem = CEntityFactory::Instance(HostRendererOf(ui))->GetGraphicsResMng()->GetRenderSystem();
    // TearDown leaves the shared render system without a renderer, so each test has to hand it its
    // own again.
    renderSystem->SetRenderer(HostRendererOf(ui));
    scene = std::make_unique<LoopScene>();
  }
  // The scene goes first, while the renderer and the caches it may use still exist. The renderer
  // is detached because host, a member, dies only after TearDown, and the shared render system
  // would keep a dangling pointer.
  void TearDown() override {
    scene.reset();
    ReleaseCachedXmlDocuments();
    SharedDefinedItemCollection()->clear();
    SetEngineReleaseInterface(nullptr);
    renderSystem->Shutdown();
    renderSystem->SetRenderer(nullptr);
    FileFixture::TearDown();
  }

  // The defaults load the whole sample, so a test names only the argument it changes.
  bool LoadSample(const char* stage = kSampleStage, const char* objects = kSampleObjects,
                  const char* script = kSampleScript, const char* settings = kSampleSettings) {
    return scene->Load(ui, stage, objects, script, settings, 0, true);
  }
  // The empty names skip the objects, script and settings, so the answer rests on the stage alone.
  bool LoadDeferred() { return scene->Load(ui, "../resources/stage/deferred.xml", "", "", "", 0, true); }
  // Null until a Load has set up a stage, as the last test shows; Clips() dereferences it and may
  // only be called after one.
  StageAnimationPlayer* Player() { return scene->GetAnimationPlayer(); }
  StageAnimationClipMng* Clips() { return Player()->GetClipManager(); }

  headless_host::Host host;
  HostUI* ui = nullptr;
  CRenderSystem* renderSystem = nullptr;
  std::unique_ptr<LoopScene> scene;
};

// Each row breaks one step with a missing file and looks for the trace every step leaves. With
// "script" broken, the objects and the stage are there, but the settings are not, although their
// file is fine: Load stopped before them.
TEST_F(LoopSceneTest, LoadsObjectsThenStageThenScriptThenSettingsAndStopsAtTheFirstFailure) {
  struct Case {
    const char* broken;  // the step given a missing file
    // ok is Load's answer. The others say which steps left a trace, not which succeeded: stage is
    // true in the "stage" row because its load was attempted.
    bool ok, objects, stage, script, settings;
  } cases[] = {
      {"none", true, true, true, true, true},       {"objects", false, false, false, false, false},
      {"stage", false, true, true, false, false},   {"script", false, true, true, false, false},
      {"settings", false, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.broken);
    const std::string broken = c.broken;
    // A new scene for each row, so that nothing the previous row loaded counts as this row's
    // trace.
    scene = std::make_unique<LoopScene>();
    EXPECT_EQ(
        LoadSample(broken == "stage" ? kMissing : kSampleStage, broken == "objects" ? kMissing : kSampleObjects,
                   broken == "script" ? kMissing : kSampleScript, broken == "settings" ? kMissing : kSampleSettings),
        c.ok);
    EXPECT_EQ(Player()->SceneObjectsLoaded(), c.objects);
    EXPECT_EQ(scene->GetStage()->loadState() == 0, c.stage);  // tried
    // The "default" script exists in every row, even when its file was not read, so only its items
    // tell whether the step ran.
    EXPECT_EQ(!Player()->FindAnimationScript("default")->items().empty(), c.script);
    EXPECT_EQ(!Player()->GetLutTexture().empty(), c.settings);
    // The hooks are undone whatever failed.
    EXPECT_EQ(scene->GetStage()->loadCallback(), nullptr);
    EXPECT_EQ(Clips()->GetLoadStrategy(), nullptr);
    EXPECT_TRUE(scene->GetLoadControl().cameraNames().empty());
    // The next row then parses its files again instead of finding the documents of this one in the
    // cache.
    ReleaseCachedXmlDocuments();
  }
}

// An empty name and a null one both mean that a step is left out, which is no failure: Load still
// answers true.
TEST_F(LoopSceneTest, EmptyNamesSkipTheirStepsAndAFailedStartSkipsEveryStep) {
  EXPECT_TRUE(scene->Load(ui, kSampleStage, "", nullptr, "", 0, true));
  EXPECT_FALSE(Player()->SceneObjectsLoaded());
  EXPECT_NE(scene->GetActorManager()->FindActor("stage_camera"), nullptr);
  EXPECT_TRUE(Player()->FindAnimationScript("default")->items().empty());

  // Without its defined objects the stage does not start: nothing is read.
  OffStore("stage/defined_object.xml");
  OffStore("stage/defined_object.xm6");
  // The first Load has already filled the shared collection; without this clear the second scene
  // could start from it though the files are gone.
  SharedDefinedItemCollection()->clear();
  scene = std::make_unique<LoopScene>();
  EXPECT_FALSE(LoadSample());
  EXPECT_FALSE(Player()->SceneObjectsLoaded());
  // -1 means the stage was never tried, against the 0 that a tried load leaves even when its file
  // is missing.
  EXPECT_EQ(scene->GetStage()->loadState(), -1);
}

// Type and id are the same text in both loops, so asking by id afterwards shows how each type was
// judged. "zk2_Cameras" must load at once: the whole type has to match, not its beginning.
TEST_F(LoopSceneTest, TheLoadControlDefersOnlyTheClipsOfCameraObjectsOfAnyLetterCase) {
  StageEffectLoadControl control;
  for (const char* type : {"zk2_Camera", "ZK2_CAMERA", "zk2_camera"}) control.OnObjectLoaded(type, type);
  for (const char* type : {"zk2_Cameras", "zk2_model", ""}) control.OnObjectLoaded(type, type);
  control.OnObjectLoaded(nullptr, "none");
  for (const char* id : {"zk2_Camera", "ZK2_CAMERA", "zk2_camera"}) EXPECT_FALSE(control.LoadNow(id)) << id;
  for (const char* id : {"zk2_Cameras", "zk2_model", "", "none"}) EXPECT_TRUE(control.LoadNow(id)) << id;
}

TEST_F(LoopSceneTest, ACameraObjectsClipLoadsOnlyWhenThatCameraIsSelected) {
  ASSERT_TRUE(LoadDeferred());
  EXPECT_NE(Clips()->GetClip("wave"), nullptr);
  EXPECT_EQ(Clips()->GetClip("stage_camera"), nullptr);

  scene->SelectCamera("wave");  // no clip waits under that name
  // Still only the wave, so an unknown name neither loads a clip nor adds an empty one.
  EXPECT_EQ(Clips()->GetClipCount(), 1u);
  scene->SelectCamera("stage_camera");
  StageAnimationClip* camera = Clips()->GetClip("stage_camera");
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->GetType(), StageAnimationClip::kCamera);
  // The stage's list gives the path relative to the stage's own directory; the answer is the full
  // path, deferred/stage_camera.xml joined to ../resources/stage/.
  EXPECT_STREQ(scene->GetStage()->getStageEffectFile("stage_camera"), "../resources/stage/deferred/stage_camera.xml");

  // A path makes a camera object named after its file, from that clip file.
  InStore("stage/deferred/close_up.camera.xml",
          "<StageEffect id=\"close_up\" len=\"80\" type=\"camera\"><DynamicEffectObject id=\"close_up\"/>"
          "</StageEffect>");
  scene->SelectCamera("..\\resources\\stage\\deferred\\close_up.camera.xml");
  // The object is found with forward slashes and without the ".camera" part: close_up.camera.xml
  // becomes close_up.xml. The clip goes by the bare close_up.
  EXPECT_NE(dynamic_cast<CameraEffectObject*>(scene->FindStageObject("../resources/stage/deferred/close_up.xml")),
            nullptr);
  EXPECT_NE(Clips()->GetClip("close_up"), nullptr);
}

// The seconds are divided by 2.4 to give the item's end: 4.8 becomes 2.0 and 1.2 becomes 0.5. A
// path is cut down to its file's stem, so both calls name the same camera.
TEST_F(LoopSceneTest, SelectCameraForAddsACameraItemOverTheGivenSeconds) {
  ASSERT_TRUE(LoadDeferred());
  scene->SelectCameraFor("stage_camera", 4.8f);
  scene->SelectCameraFor("../resources/stage/deferred/stage_camera.xml", 1.2f);
  const auto& items = Player()->GetAnimationScript()->items();
  ASSERT_EQ(items.size(), 2u);
  for (const auto& item : items) {
    EXPECT_EQ(item->name, "stage_camera");
    EXPECT_EQ(item->type, 1);
    EXPECT_EQ(item->begin, 0.0f);
  }
  EXPECT_FLOAT_EQ(items[0]->end, 2.0f);
  EXPECT_FLOAT_EQ(items[1]->end, 0.5f);
  // Adding the item also loaded the clip that was held back, with no SelectCamera call before it.
  EXPECT_NE(Clips()->GetClip("stage_camera"), nullptr);
}

TEST_F(LoopSceneTest, StartAndTheStageOperationsDriveThePlayersModes) {
  ASSERT_TRUE(LoadSample());
  StageAnimationPlayer* player = Player();
  // Starting plays the script in a loop, and stopping returns the mode to 0, in which nothing
  // plays.
  scene->Start(true);
  EXPECT_TRUE(scene->IsStarted());
  EXPECT_EQ(player->GetMode(), StageAnimationPlayer::kScriptMode);
  EXPECT_TRUE(player->IsLooping());
  scene->Update(40);
  EXPECT_FLOAT_EQ(player->GetPlayedTime(), 40.0f);
  scene->Start(false);
  EXPECT_FALSE(scene->IsStarted());
  EXPECT_EQ(player->GetMode(), 0u);

  scene->PlayStageClip("wave", true, false);
  EXPECT_EQ(player->GetMode(), StageAnimationPlayer::kClipMode);
  EXPECT_FALSE(player->IsLooping());
  // The last flag reaches the player even when the clip is told not to play.
  scene->PlayStageClip("wave", false, true);
  EXPECT_TRUE(player->IsLooping());

  // Playing an object counts as starting the scene and makes that object the script camera;
  // stopping it clears both the started flag and the mode.
  scene->PlayStageObject("stage_camera", true);
  EXPECT_TRUE(scene->IsStarted());
  EXPECT_EQ(player->GetMode(), StageAnimationPlayer::kObjectMode);
  EXPECT_EQ(scene->GetScriptCameraActor(), scene->FindStageObject("stage_camera"));
  scene->PlayStageObject("nobody", true);  // no such object: nothing more plays
  EXPECT_EQ(player->GetMode(), StageAnimationPlayer::kObjectMode);
  scene->PlayStageObject("stage_camera", false);
  EXPECT_FALSE(scene->IsStarted());
  EXPECT_EQ(player->GetMode(), 0u);

  EXPECT_EQ(scene->GetActorManager(), scene->GetStage()->getDynEffectObjectManager());
  EXPECT_TRUE(scene->IsObjectStateZero("front_light"));
  // An unknown object answers false, so false alone does not prove that the object exists in
  // another state.
  EXPECT_FALSE(scene->IsObjectStateZero("nobody"));
}

TEST_F(LoopSceneTest, IsClipPlayingResetsTheCursorAndPlayClipFromStartRewinds) {
  ASSERT_TRUE(LoadSample());
  StageAnimationClipMng* clips = Clips();
  clips->BeginClips();
  while (clips->NextClip() != nullptr) {
  }
  // The question moves the clip manager's own cursor back to the start. Asked inside a BeginClips
  // and NextClip walk, it would begin that walk again.
  EXPECT_FALSE(scene->IsClipPlaying("wave"));
  EXPECT_STREQ(clips->NextClip()->GetName(), "camera");  // back on the first clip by name
  scene->PlayStageClip("wave", true, false);
  EXPECT_TRUE(scene->IsClipPlaying("wave"));
  EXPECT_FALSE(scene->IsClipPlaying("nobody"));
  EXPECT_FALSE(scene->IsClipPlaying(nullptr));

  StageAnimationClip* camera = clips->GetClip("camera");
  scene->PlayClipFromStart("../resources/stage/sample/camera.xml", true);
  EXPECT_TRUE(camera->IsPlaying());
  // Moves the clip off 0, so that the elapsed time checked below can only come from the rewind.
  camera->Update(500);
  // The flag decides whether the clip plays on; the rewind happens with false too.
  scene->PlayClipFromStart("camera", false);
  EXPECT_FALSE(camera->IsPlaying());
  EXPECT_EQ(camera->GetElapsed(), 0.0f);
}

// No Load comes before these calls, so each operation has to cope with a missing stage, player and
// actor manager by itself.
TEST_F(LoopSceneTest, WithoutAStageEveryOperationDoesNothing) {
  scene->Start(true);
  EXPECT_TRUE(scene->IsStarted());  // remembered for the window all the same
  scene->Update(16);
  scene->PlayStageObject("stage_camera", true);
  scene->PlayStageClip("wave", true, true);
  scene->ApplyCamera();
  scene->SwitchSceneOn();
  scene->SwitchSceneOff();
  scene->SelectCamera("stage_camera");
  scene->SelectCameraFor("stage_camera", 2.4f);
  scene->PlayClipFromStart("wave", true);
  EXPECT_EQ(scene->GetAnimationPlayer(), nullptr);
  EXPECT_EQ(scene->GetActorManager(), nullptr);
  EXPECT_EQ(scene->GetScriptCameraActor(), nullptr);
  EXPECT_EQ(scene->FindStageObject("stage_camera"), nullptr);
  EXPECT_FALSE(scene->IsClipPlaying("wave"));
  EXPECT_FALSE(scene->IsObjectStateZero("stage_camera"));

  ASSERT_TRUE(LoadSample());
  // With a stage loaded the lookup gets further than above, and a null name must still find
  // nothing.
  EXPECT_EQ(scene->FindStageObject(nullptr), nullptr);
}

}  // namespace
}  // namespace KOV_CLIENT
