// Clip mode and object mode: starts and their refusals, stops, resets, the
// passes with the speed, the camera clip and the whole-bar restarts.
#include "scene/animation_control.h"
#include "scene/camera_entity.h"
#include "stage/object/camera_effect_object.h"
#include "stage/object/dyn_eff_obj_control.h"
#include "stage/tests/player/playing_test_support.h"

namespace KOV_CLIENT::player_test {
namespace {

using ClipSet = std::set<StageAnimationClip*>;

class PlayerModesTest : public PlayingTest {
 protected:
  // Four objects with clips of their own; the cases below build stage clips over them. "shared"
  // serves as the target that two clips compete for.
  void SetUp() override {
    PlayingTest::SetUp();
    for (const char* name : {"a_obj", "b_obj", "c_obj", "shared"}) AddTimed(name);
  }
};

// The mode is a set of bits: 1 for the script, 2 for clip mode, 4 for object mode. A refused start
// clears bit 2 but leaves the set of playing clips as it was. The next start sees the bit off,
// stops the leftovers and only then begins its own clip.
TEST_F(PlayerModesTest, ARefusedClipClearsTheModeAndTheNextStartStopsWhatPlayed) {
  StageAnimationClip* a = AddClip("a", {"a_obj"});
  StageAnimationClip* b = AddClip("b", {"shared"});
  StageAnimationClip* c = AddClip("c", {"c_obj"});
  AddClip("s", {"shared", "b_obj"});
  AddItem("s", 0, 8);
  player->SetScriptPlaying(true);
  ASSERT_EQ(player->mode, 1u);
  player->SetStageClipPlaying("a", true);
  EXPECT_EQ(player->mode, 3u);
  // Clip "s" holds "shared" for the script, so "b" is refused and the mode falls from 3 to 1. "a"
  // is neither stopped nor removed.
  player->SetStageClipPlaying("b", true);  // its target is the script's
  EXPECT_EQ(player->mode, 1u);
  EXPECT_EQ(player->playingClips, ClipSet{a});
  EXPECT_FALSE(b->IsPlaying());
  player->Update(100);
  EXPECT_EQ(a->GetElapsed(), 0.0f);  // in the set, no longer advanced
  // Bit 2 is off here, so "a" is stopped and taken out before "c" goes in.
  player->SetStageClipPlaying("c", true);
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_EQ(player->playingClips, ClipSet{c});
  EXPECT_EQ(player->mode, 3u);
  // An id that names no clip is a refusal as well; the next start, with the
  // mode off, stops what played first, also when it is refused in turn.
  player->SetStageClipPlaying("unknown", true);
  EXPECT_EQ(player->mode, 1u);
  EXPECT_EQ(player->playingClips, ClipSet{c});
  // The order shows here: the reset runs before the id is looked at, so "c" is stopped although
  // nothing can start in its place.
  player->SetStageClipPlaying(nullptr, true);
  EXPECT_EQ(player->mode, 1u);
  EXPECT_TRUE(player->playingClips.empty());
  EXPECT_FALSE(c->IsPlaying());
  // The object of a playing clip is refused in object mode.
  player->SetStageClipPlaying("c", true);
  // Clip "c" owns the object, so bit 4 is not set and the mode stays 3 instead of becoming 7.
  player->SetObjectPlaying(Object("c_obj"), true);
  EXPECT_EQ(player->mode, 3u);
}

TEST_F(PlayerModesTest, StoppingAClipThatDoesNotPlayChangesNothing) {
  StageAnimationClip* a = AddClip("a", {"a_obj"});
  StageAnimationClip* b = AddClip("b", {"b_obj"});
  AddClip("c", {"c_obj"});
  player->SetStageClipPlaying("a", true);
  player->SetStageClipPlaying("b", true);
  // The cast is needed because the list takes one element type, and a bare nullptr would not agree
  // with the string literals.
  for (const char* id : {"c", "unknown", static_cast<const char*>(nullptr)}) {
    player->SetStageClipPlaying(id, false);
    EXPECT_EQ(player->playingClips, (ClipSet{a, b}));
    EXPECT_EQ(player->mode, 2u);
  }
  player->SetStageClipPlaying("a", false);
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_EQ(player->playingClips, ClipSet{b});
  player->SetStageClipPlaying("b", false);  // the last: the mode goes
  EXPECT_EQ(player->mode, 0u);
  EXPECT_FALSE(b->IsPlaying());
  player->SetStageClipPlaying("b", false);  // nothing plays: the reset again, harmless
  EXPECT_EQ(player->mode, 0u);
}

TEST_F(PlayerModesTest, ObjectModeRestsItsObjectsAndStartingOneTwiceEndsTheMode) {
  auto* camera = AddTimed<CameraEffectObject>("cam", "zk2_Camera", {"camera"});
  DynamicEffectObject* a = Object("a_obj");
  DynEffObjControl* control = a->GetMainControl();
  ActorAnimationClip* resting = control->GetClip(kDefaultPropertyClip);
  ASSERT_NE(resting, nullptr);
  // Sets the resting clip going first; otherwise the check that the start leaves it stopped would
  // prove nothing.
  control->SetClipFrame(true, 0, resting);
  player->SetObjectPlaying(a, true);
  EXPECT_EQ(player->mode, 4u);
  EXPECT_FALSE(control->IsPlaying(resting));  // frame 0, then stopped
  player->SetObjectPlaying(camera, true);
  EXPECT_EQ(player->GetCameraObject(), camera);
  EXPECT_EQ(player->playingObjects.size(), 2u);

  // The object is already in the set, so this start is refused and bit 4 goes. Both objects stay
  // listed until the next start clears them.
  player->SetObjectPlaying(a, true);
  EXPECT_EQ(player->mode, 0u);
  EXPECT_EQ(player->playingObjects.size(), 2u);  // stays, no longer advanced
  // Set by hand so that the reset's clearing of the flag can be seen.
  a->SetUpdated(true);
  player->SetObjectPlaying(Object("b_obj"), true);  // the next start resets first
  EXPECT_EQ(player->playingObjects, std::set<DynamicEffectObject*>{Object("b_obj")});
  EXPECT_FALSE(a->IsUpdated());

  player->SetObjectPlaying(Object("c_obj"), false);  // not in the set
  // Unlike a null id in clip mode, a null object leaves the running mode alone.
  player->SetObjectPlaying(nullptr, true);
  EXPECT_EQ(player->mode, 4u);
  // Taking out the last object ends the mode, from 4 to 0.
  player->SetObjectPlaying(Object("b_obj"), false);
  EXPECT_EQ(player->mode, 0u);
  EXPECT_TRUE(player->playingObjects.empty());
  EXPECT_EQ(player->cameraObject, camera);  // kept
}

TEST_F(PlayerModesTest, ApplyCameraHandsThePlayedCameraToTheRenderer) {
  auto* camera = AddTimed<CameraEffectObject>("cam", "zk2_Camera", {"camera"});
  CCameraEntity* entity = camera->GetCameraEntity();
  ASSERT_NE(entity, nullptr);
  entity->LookAt({1, 2, 3}, {1, 5, 3}, {0, 0, 1});
  entity->SetPerspective(60, 1, 0.5f, 500);
  // Without this update the camera has not yet worked out the eye and look-at point that
  // ApplyCamera reads.
  camera->Update(0);  // the effective eye and look-at point
  const headless_engine::CameraState& view = engine.DefaultCamera();

  // The far plane of 3000 is the renderer's own; the camera's 500 must not show before the camera
  // plays.
  player->ApplyCamera();  // no camera plays: the renderer's view stays
  EXPECT_EQ(view.eye.y, 0.0f);
  EXPECT_EQ(view.z_far, 3000.0f);

  player->SetObjectPlaying(camera, true);
  player->ApplyCamera();
  EXPECT_EQ((std::vector<float>{view.eye.x, view.eye.y, view.eye.z, view.target.x, view.target.y, view.target.z,
                                view.up.x, view.up.y, view.up.z}),
            (std::vector<float>{1, 2, 3, 1, 5, 3, 0, 0, 1}));
  EXPECT_EQ(view.z_near, 0.5f);
  EXPECT_EQ(view.z_far, 500.0f);
}

// One update of 16 ms at speed 2 gives 32 ms. The factor reaches "a_obj" once, through its clip,
// and "b_obj" directly in object mode; applied twice it would give 64.
TEST_F(PlayerModesTest, TheSpeedScalesEveryPlayingClipAndObject) {
  StageAnimationClip* a = AddClip("a", {"a_obj"});
  player->SetStageClipPlaying("a", true);
  player->SetObjectPlaying(Object("b_obj"), true);
  player->SetSpeed(2.0f);
  player->Update(16);
  EXPECT_EQ(a->GetElapsed(), 32.0f);
  EXPECT_EQ(ElapsedOf("a_obj"), 32.0f);  // through its clip
  EXPECT_EQ(ElapsedOf("b_obj"), 32.0f);
  EXPECT_TRUE(Object("b_obj")->IsUpdated());
  EXPECT_EQ(ElapsedOf("c_obj"), 0.0f);  // no mode plays it
}

TEST_F(PlayerModesTest, ACameraClipAimsItsCamerasAndIsFoundFromTheNextPass) {
  auto* camera = AddTimed<CameraEffectObject>("cam", "zk2_Camera", {"camera"});
  AddClip("a", {"a_obj"});
  CountingTargetSource source;
  player->cameraParam = &source;
  AddClip("shot", {"cam"}, 160, 80, StageAnimationClip::kCamera);
  player->SetStageClipPlaying("shot", true);
  // The aim is asked for at the start already, while the camera object is not found until the pass
  // of the next update.
  EXPECT_GT(source.asked, 0);
  EXPECT_EQ(player->GetCameraObject(), nullptr);
  player->Update(16);
  EXPECT_EQ(player->GetCameraObject(), camera);
  // A reset while it plays forgets it.
  player->SetStageClipPlaying("a", true);
  player->ResetClipMode();
  EXPECT_EQ(player->cameraClip, nullptr);
}

// By the expected times a frame lasts 30 ms: 320 frames give 9600 ms. The 7200 ms of the second
// clip are 240 frames, so its 300 frames are cut down to whole bars and the last 60 are not
// played.
TEST_F(PlayerModesTest, WithLoopAClipRestartsAfterItsWholeBars) {
  struct Case {
    const char* id;
    int length;
    float restartMs;
  };
  for (const Case& c : {Case{"four", 320, 9600}, Case{"three", 300, 7200}}) {
    SCOPED_TRACE(c.id);
    StageAnimationClip* clip = AddClip(c.id, {"a_obj"}, c.length);
    player->SetStageClipPlaying(c.id, true);
    player->SetLoop(true);
    float restartedAt = 0;
    // At 100 ms a step the limit of 200 allows 20000 ms, well past both restarts, so a clip that
    // never restarts ends the loop with 0 and fails the check.
    for (int frame = 0; frame < 200 && restartedAt == 0; ++frame) {
      const float before = clip->GetElapsed();
      player->Update(100);
      // An elapsed time that drops marks the restart. The time it would have reached, the last
      // value plus this step, is the one compared.
      if (clip->GetElapsed() < before) restartedAt = before + 100;
    }
    EXPECT_EQ(restartedAt, c.restartMs);
    EXPECT_TRUE(clip->IsPlaying());
    // Both cases play "a_obj", so the first clip must let go of it before the second can start.
    player->SetStageClipPlaying(c.id, false);
  }
  // Without loop the clip plays past its end.
  StageAnimationClip* once = AddClip("once", {"b_obj"}, 80);
  player->SetLoop(false);
  player->SetStageClipPlaying("once", true);
  // Thirty steps make 3000 ms, beyond the 2400 ms that 80 frames last, and the clip keeps
  // counting.
  for (int frame = 0; frame < 30; ++frame) player->Update(100);
  EXPECT_EQ(once->GetElapsed(), 3000.0f);
}

// With no frames per bar there is no whole-bar length to restart at. After 1000 updates of 16 ms
// the elapsed time is the full 16000, so looping has not wrapped it once.
TEST_F(PlayerModesTest, AClipWithoutFramesPerBarLoopsWithoutEverRestarting) {
  auto* clip = new NoBarsClip(Clips());
  clip->SetName("flat");
  clip->SetLength(160);
  clip->AddObject(Object("a_obj"));
  ASSERT_TRUE(Clips()->AddClip(clip));
  player->SetStageClipPlaying("flat", true);
  player->SetLoop(true);
  for (int frame = 0; frame < 1000; ++frame) player->Update(16);
  EXPECT_EQ(clip->GetElapsed(), 16000.0f);
  EXPECT_TRUE(clip->IsPlaying());
}

}  // namespace
}  // namespace KOV_CLIENT::player_test
