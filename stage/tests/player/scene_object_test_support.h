#pragma once
// A stage animation player reading scene objects over the stand-ins: a
// packed store and a download server of the test's own, the headless engine
// (scene/tests/operation_test_support.h), a stage of the tests' own
// (clip/test_stage.h) with its object manager, and the stage's download
// manager replaced by a recording one whose downloads the tests finish.
// Scene-object files are written into the store.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "scene/animation_control.h"
#include "scene/entity3d.h"
#include "scene/model_entity.h"
#include "scene/scene_entity.h"
#include "scene/tests/operation_test_support.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/player/ansi_text.h"
#include "stage/player/scene_object_steps.h"
#include "stage/player/stage_animation_player.h"
#include "stage/scene_load_progress.h"
#include "stage/stage_download_requests.h"
#include "stage/tests/clip/test_stage.h"
#include "stage/tests/player/recording_downloads.h"
#include "vfs/vfs.h"
#include "xml/xml_document_cache.h"

namespace KOV_CLIENT::scene_object_test {

// Resources of the store: a model, a character over its skeleton, an
// effect of 2 s and a light-map texture.
inline constexpr const char* kModelFile = "art/model.dml";
inline constexpr const char* kOtherModelFile = "art/other.dml";
inline constexpr const char* kNpcFile = "art/npc.chr";
inline constexpr const char* kEffectFile = "art/effect.spe";
inline constexpr const char* kLightMapFile = "art/model_lm.dds";

// The player with what a test gives it in place of a loader, and its
// passes within reach.
class ScenePlayer final : public StageAnimationPlayer {
 public:
  using StageAnimationPlayer::RunResourcePass;
  using StageAnimationPlayer::RunSecondPass;
  using StageAnimationPlayer::StageAnimationPlayer;
  // The player owns it from now on.
  void SetStaticObject(DynamicEffectObject* object) { staticObject = object; }

  // The queues as the queued reader fills them.
  enum Queue { kResourcePending, kLoadPending, kLod1Pending, kLod2Pending };
  void Enqueue(Queue queue, C3DEntity* entity) {
    StageAnimationPlayer::EntityQueue* lists[4] = {&resourcePending, &loadPending, &lod1Pending, &lod2Pending};
    lists[queue]->push_back(entity);
  }
  void NameReplacement(C3DEntity* entity, const std::string& resource) { replacementNames[entity] = resource; }
  // What the queued loader leaves when it ends.
  void StartResourcePass(int queuedLoadMode = 1) {
    loadMode = queuedLoadMode;
    resourcePassOn = true;
  }

  // The loading state as the loaders and passes would leave it.
  struct LoadingState {
    int loadMode = 1;
    bool firstDone = false, secondDone = false, firstFailed = false, secondFailed = false;
    // resourcePending, loadPending, lod1Pending, lod2Pending, replacements, lod2Loading
    int queued[6] = {0, 0, 0, 0, 0, 0};
  };
  // Queues filled with stand-ins that are never read.
  void SetLoadingState(const LoadingState& state) {
    loadMode = state.loadMode;
    firstStageDone = state.firstDone;
    secondStageDone = state.secondDone;
    firstStageFailed = state.firstFailed;
    secondStageFailed = state.secondFailed;
    StageAnimationPlayer::EntityQueue* lists[6] = {&resourcePending, &loadPending, &lod1Pending,
                                                   &lod2Pending,     nullptr,      &lod2Loading};
    for (int i = 0; i < 6; ++i)
      for (int n = 0; n < state.queued[i]; ++n) {
        C3DEntity* standIn = reinterpret_cast<C3DEntity*>(&m_standIns[static_cast<std::size_t>(i * 16 + n)]);
        if (lists[i] != nullptr) {
          lists[i]->push_back(standIn);
        } else {
          replacements.emplace(standIn, nullptr);
        }
      }
  }

 private:
  std::array<std::max_align_t, 96> m_standIns{};
};

class CountingProgress final : public ISceneLoadProgress {
 public:
  void Notify() override { ++notified; }
  int notified = 0;
};

// <Actor Type=... Guid=...><Property>properties</Property>rest</Actor>
inline std::string Object(const std::string& type, const std::string& properties, const std::string& rest = "",
                          const std::string& guid = "g") {
  return "<Actor Type=\"" + type + "\" Guid=\"" + guid + "\"><Property>" + properties + "</Property>" + rest +
         "</Actor>";
}
inline std::string Prop(const std::string& name, const std::string& text) {
  return "<" + name + ">" + text + "</" + name + ">";
}
inline std::string Layer(const std::string& type, const std::string& body) {
  return "<Layer Type=\"" + type + "\" Name=\"n\">" + body + "</Layer>";
}
inline std::string Model(const std::string& name, const std::string& resource = kModelFile,
                         const std::string& more = "") {
  return Object("ModelActor", Prop("Name", name) + Prop("ResName", resource) + more);
}

class SceneObjectTest : public scene_test::OperationTest {
 protected:
  void SetUp() override {
    OperationTest::SetUp();
    InStore(kModelFile, "model 1\nbox -1 0 -1 1 2 1\n");
    InStore(kOtherModelFile, "model 1\nbox -2 0 -2 2 4 2\n");
    InStore("art/npc.skl", "skeleton 1\nbone Bip01 - 0 1 0 0 0 0 1\naction idle art/idle.ani\n");
    InStore("art/idle.ani", "action 1\nlength 4\nframes 120\n");
    InStore(kNpcFile, "model 1\nbox -1 0 -1 1 2 1\nskeleton art/npc.skl\n");
    InStore(kEffectFile, "effect 1\nbox -1 -1 -1 1 1 1\nlength 2\n");
    InStore(kLightMapFile, "texture 1\nsize 4 4\n");
    // The object manager's default model, which a stage that loads at once
    // shows until a resource replaces it.
    InStore("art/stage/common_object/zk2_zhui_a.dml", "model 1\nbox -1 0 -1 1 2 1\n");
  }
  void TearDown() override {
    player.reset();
    stage.reset();
    objects.reset();
    ReleaseCachedXmlDocuments();
    OperationTest::TearDown();
  }

  // The stage initialised as it initialises itself: its object manager
  // with placeholders in direct mode, the player told the mode, the level
  // and the download manager.
  void MakePlayer(bool immediate, int lodLevel = 0) {
    player.reset();
    stage.reset();
    downloads = RecordingDownloads();
    objects = std::make_unique<DynEffectObjectManager>();
    ASSERT_TRUE(objects->Init(engine.renderer(), nullptr, lodLevel, immediate));
    stage = std::make_unique<clip_test::TestStage>(objects.get());
    stage->lodLevel = lodLevel;
    player = std::make_unique<ScenePlayer>(stage.get());
    player->immediateLoad = immediate;
    player->lodLevel = lodLevel;
    player->SetDownloadRequests(&downloads);
  }
  // A scene-object file of the store: the top "Actor" around body.
  std::string Scene(const std::string& body, const std::string& name = "stage/scene.xml") {
    InStore(name, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Actor>" + body + "</Actor>");
    return "../resources/" + name;
  }
  // A file only the download server has: the store must fetch it first.
  void OnlyOnServer(const std::string& name) { OnServer(name, "model 1\nbox -1 0 -1 1 2 1\n"); }

  // One frame as the stage's scene runs it: the player, then an engine pass.
  void Frame(float ms = 16.0f) {
    player->Update(ms);
    engine.Pass();
  }
  // Frames until done answers true, at most limit; whether it did.
  bool FramesUntil(const std::function<bool()>& done, int limit = 20) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  // A static object of the player's own holding one entity of each type,
  // named as its type is.
  DynamicEffectObject* GiveStaticObject(std::initializer_list<const char*> types) {
    auto* object = new DynamicEffectObject(objects.get(), StageAnimationPlayer::kStaticObjectName,
                                           StageAnimationPlayer::kStaticObjectName);
    for (const char* type : types) EXPECT_TRUE(object->AttachEntity(objects->CreateEntityByType(type, type, 0)));
    player->SetStaticObject(object);
    return object;
  }
  DynamicEffectObject* StaticObject() { return player->GetStaticObject(); }
  ActorAnimationClip* StaticClip() { return StaticObject()->GetAnimationControl()->GetClip(kStagePropertyClip); }
  // The property through the static object's clip, as the readers bind it.
  bool Bind(const char* entity, const char* key, const char* value) {
    return AddPropertyValue(objects->GetPropertyModifierFactory(), StaticObject(), StaticClip(), entity, key, value);
  }
  // A model of the static object, in the scene, as a reader makes it: with
  // its resource bound when one is named.
  CModelEntity* AddModel(const char* name, const char* resource = nullptr) {
    if (StaticObject() == nullptr) GiveStaticObject({});
    auto* model = static_cast<CModelEntity*>(static_cast<C3DEntity*>(objects->CreateEntityByType("model", name, 0)));
    EXPECT_TRUE(StaticObject()->AttachEntity(model));
    objects->GetScene()->AddEntity(model);
    if (resource != nullptr) {
      EXPECT_TRUE(Bind(name, "Resource", resource));
    }
    return model;
  }
  C3DEntity* Entity(const char* name) {
    DynamicEffectObject* object = StaticObject();
    CMediaEndEntity* entity = object != nullptr ? object->FindEntity(name) : nullptr;
    return entity != nullptr && entity->IsKindOf(6) ? static_cast<C3DEntity*>(entity) : nullptr;
  }
  CSceneEntity* SceneOf() { return objects->GetScene(); }

  RecordingDownloads downloads;
  std::unique_ptr<DynEffectObjectManager> objects;
  std::unique_ptr<clip_test::TestStage> stage;
  std::unique_ptr<ScenePlayer> player;
};

}  // namespace KOV_CLIENT::scene_object_test
