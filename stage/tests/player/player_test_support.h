#pragma once
// A stage animation player over a stage of the tests' own (test_stage.h) and
// an object manager of the headless engine, with the VFS stand-in's store
// and download server (FileFixture) and the graphic log captured. Watched
// records the steps that Update and SetScriptPlaying take and lets a test
// set the state those steps would have left.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scene/effect_entity.h"
#include "scene/tests/operation_test_support.h"
#include "stage/clip/stage_animation_clip.h"
#include "stage/clip/stage_animation_clip_mng.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/player/stage_animation_player.h"
#include "stage/tests/clip/test_stage.h"
#include "xml/xml_document_cache.h"

namespace KOV_CLIENT::player_test {

using Steps = std::vector<std::string>;

class WatchedPlayer final : public StageAnimationPlayer {
 public:
  using StageAnimationPlayer::StageAnimationPlayer;

  void UpdateObjects(int elapsedMs) override { steps.push_back("objects " + std::to_string(elapsedMs)); }
  void RunObjectPass(float) override { steps.push_back("object pass"); }
  void RunClipPass(float) override { steps.push_back("clip pass"); }
  void RunScriptPass(float) override { steps.push_back("script pass"); }
  void ResetScriptMode() override { steps.push_back("reset script"); }
  void StartScript(bool playStaticClip) override {
    steps.push_back(playStaticClip ? "start script with its static clip" : "start script");
  }
  // The resource pass hands over to the second pass at once.
  void RunResourcePass() override {
    steps.push_back("resource pass");
    resourcePassOn = false;
    secondPassOn = true;
  }
  void RunSecondPass() override { steps.push_back("second pass"); }

  void SetMode(std::uint32_t bits) { mode = bits; }
  void WantResourcePass() { resourcePassOn = true; }
  void SetSettingsLoaded() { settingsLoaded = true; }
  void SetCameraObject(CameraEffectObject* camera) { cameraObject = camera; }
  void SetCameraClip(StageAnimationClip* clip) { cameraClip = clip; }
  void SetStaticObject(DynamicEffectObject* object) { staticObject = object; }
  LensFlareSettings& LensFlare() { return lensFlare; }
  std::set<StageAnimationClip*>& PlayingClips() { return playingClips; }
  std::set<DynamicEffectObject*>& PlayingObjects() { return playingObjects; }
  bool ClipsLoaded() const { return clipsLoaded; }

  Steps steps;
};

// An object that records the frame times it is advanced by.
class TimedObject final : public DynamicEffectObject {
 public:
  TimedObject(ActorManager* owner, const char* name, Steps* log)
      : DynamicEffectObject(owner, name, "zk2_light"), m_log(log) {}
  void Update(float elapsedMs) override {
    m_log->push_back(std::string(GetName()) + " " + std::to_string(elapsedMs));
    DynamicEffectObject::Update(elapsedMs);
  }

 private:
  Steps* m_log;
};

class PlayerTest : public scene_test::OperationTest {
 protected:
  void SetUp() override {
    OperationTest::SetUp();
    objects = std::make_unique<DynEffectObjectManager>();
    // As a stage that loads its scene objects queued: no placeholders.
    ASSERT_TRUE(objects->Init(renderer(), nullptr, 0, false));
    stage = std::make_unique<clip_test::TestStage>(objects.get());
    player = std::make_unique<WatchedPlayer>(stage.get());
  }
  void TearDown() override {
    player.reset();
    ReleaseCachedXmlDocuments();
    stage.reset();
    objects.reset();
    OperationTest::TearDown();
  }

  // A dynamic effect object of the manager.
  DynamicEffectObject* AddObject(const char* name) {
    auto* object = new DynamicEffectObject(objects.get(), name, "zk2_light");
    EXPECT_TRUE(objects->AddActor(object)) << name;
    return object;
  }
  // An effect of the manager whose engine effect has loaded from file.
  CEffectEntity* LoadedEffect(const char* name, const char* file) {
    auto* effect = dynamic_cast<CEffectEntity*>(objects->CreateEntityByType("effect", name, 0));
    EXPECT_NE(effect, nullptr);
    if (effect == nullptr) return nullptr;
    effect->SetResource(file);
    // Frames that take no time: the load completes, the animation stays put.
    for (int i = 0; i < 10 && effect->GetEngineEffect() == nullptr; ++i) {
      VFS::Update(0, 0);
      engine.Pass();
      effect->Update(0);
    }
    EXPECT_NE(effect->GetEngineEffect(), nullptr) << file;
    return effect;
  }
  // A clip of the player's manager over targets.
  StageAnimationClip* AddClip(const char* name, std::initializer_list<DynamicEffectObject*> targets,
                              int type = StageAnimationClip::kCommon) {
    StageAnimationClipMng* clips = player->GetClipManager();
    StageAnimationClip* clip = clips->CreateClip(type, name);
    for (DynamicEffectObject* target : targets) clip->AddObject(target);
    EXPECT_TRUE(clips->AddClip(clip)) << name;
    return clip;
  }

  std::unique_ptr<DynEffectObjectManager> objects;
  std::unique_ptr<clip_test::TestStage> stage;
  std::unique_ptr<WatchedPlayer> player;
};

}  // namespace KOV_CLIENT::player_test
