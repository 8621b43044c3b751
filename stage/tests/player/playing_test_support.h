#pragma once
// A player that plays for real over a stage of the tests' own
// (stage/tests/clip/test_stage.h) and its object manager on the headless
// engine, its state open to the tests; objects whose advances are summed,
// clips made in code and files written to the test's own folder
// (clip_stage_support.h). player_test_support.h watches the player's steps
// instead.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "scene/actor_control.h"
#include "scene/camera_target.h"
#include "stage/clip/stage_animation_clip.h"
#include "stage/clip/stage_animation_clip_mng.h"
#include "stage/player/stage_animation_player.h"
#include "stage/script/animation_script.h"
#include "stage/tests/clip/clip_stage_support.h"

namespace KOV_CLIENT::player_test {

// A file's bytes; empty when it cannot be read.
inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The player with its state open to the tests.
class OpenPlayer : public StageAnimationPlayer {
 public:
  using StageAnimationPlayer::activeScriptItems;
  using StageAnimationPlayer::ambientConfig;
  using StageAnimationPlayer::cameraClip;
  using StageAnimationPlayer::cameraObject;
  using StageAnimationPlayer::clipsLoaded;
  using StageAnimationPlayer::currentScript;
  using StageAnimationPlayer::framesPerBar;
  using StageAnimationPlayer::lensFlare;
  using StageAnimationPlayer::loop;
  using StageAnimationPlayer::lutTexture;
  using StageAnimationPlayer::mode;
  using StageAnimationPlayer::playingClips;
  using StageAnimationPlayer::playingObjects;
  using StageAnimationPlayer::RunClipPass;
  using StageAnimationPlayer::RunObjectPass;
  using StageAnimationPlayer::RunScriptPass;
  using StageAnimationPlayer::segmentTime;
  using StageAnimationPlayer::settingsLoaded;
  using StageAnimationPlayer::shadowScope;
  using StageAnimationPlayer::speedSegments;
  using StageAnimationPlayer::StageAnimationPlayer;
  using StageAnimationPlayer::staticObject;
  using StageAnimationPlayer::transConfig;
};

// Sums the time its actor was advanced by.
class ElapsedControl final : public IActorControl {
 public:
  void setActor(Actor* actor) override { actor_ = actor; }
  Actor* getActor() override { return actor_; }
  void update(float elapsedMs) override {
    elapsed += elapsedMs;
    ++updates;
  }
  const char* getName() override { return "elapsed"; }
  void setName(const std::string&) override {}
  bool isExclusive() override { return false; }
  float elapsed = 0;
  int updates = 0;

 private:
  Actor* actor_ = nullptr;
};

// Counts the camera entities that took it as their target source.
class CountingTargetSource final : public CameraTargetSource {
 public:
  ITargetPosition* FindTarget(TargetType, const int*) override { return nullptr; }
  int GetSampleInterval() override {
    ++asked;
    return 33;
  }
  int asked = 0;
};

class PlayingTest : public clip_test::ClipStageTest {
 protected:
  void SetUp() override {
    ClipStageTest::SetUp();
    player = std::make_unique<OpenPlayer>(stage.get());
  }
  void TearDown() override {
    player.reset();
    ClipStageTest::TearDown();
  }

  StageAnimationClipMng* Clips() { return player->GetClipManager(); }
  // An object of the manager (T its class) with one light, whose advances
  // its control sums.
  template <class T = DynamicEffectObject>
  T* AddTimed(const char* name, const char* definedType = "zk2_light",
              std::initializer_list<const char*> entities = {clip_test::kLight}) {
    T* object = Add<T>(name, definedType, entities);
    auto* control = new ElapsedControl();
    object->AddControl(control);
    timers[name] = control;
    return object;
  }
  float ElapsedOf(const char* name) { return timers.at(name)->elapsed; }
  DynamicEffectObject* Object(const char* name) { return dynamic_cast<DynamicEffectObject*>(objects->FindActor(name)); }
  // A clip of the player's manager over the named objects.
  StageAnimationClip* AddClip(const char* id, const std::vector<const char*>& targets, int length = 160,
                              int framesPerBar = 80, int type = StageAnimationClip::kCommon) {
    StageAnimationClip* clip = Clips()->CreateClip(type, id);
    clip->SetLength(length);
    clip->SetFramesPerBar(framesPerBar);
    for (const char* target : targets) clip->AddObject(Object(target));
    EXPECT_TRUE(Clips()->AddClip(clip)) << id;
    return clip;
  }
  // One item of the current script.
  ScriptItem* AddItem(const char* id, float begin, float end, int type = 0, bool looping = false) {
    ScriptItem* item = player->currentScript->addItem(type, id, begin, end);
    item->is_loop = looping;
    return item;
  }
  // Frames of the given length until the played time reaches ms.
  void PlayUntil(float ms, float frame = 100) {
    while (player->GetPlayedTime() + frame <= ms + 0.01f) player->Update(frame);
  }

  std::unique_ptr<OpenPlayer> player;
  std::map<std::string, ElapsedControl*> timers;
};

// A clip whose file gave it no positive frames per bar.
class NoBarsClip final : public StageAnimationClip {
 public:
  using StageAnimationClip::StageAnimationClip;
  int GetFramesPerBar() override { return 0; }
};

}  // namespace KOV_CLIENT::player_test
