// The scene-object file's two loaders around their readers, and the player's
// operations over the static object and every dynamic effect object.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/light_stand_in.h"
#include "scene/actor_control.h"
#include "scene/entity_factory.h"
#include "scene/prepass_light_entity.h"
#include "scene/property_modifier.h"
#include "scene/render_system.h"
#include "scene/scene_entity.h"
#include "stage/tests/player/scene_object_test_support.h"

namespace KOV_CLIENT::scene_object_test {
namespace {

// A null actor gives an empty list, so a player without a static object can be compared like one
// with an empty object.
std::vector<std::string> EntityNames(Actor* actor) {
  std::vector<std::string> names;
  for (unsigned i = 0; actor != nullptr && i < actor->GetEntityCount(); ++i)
    names.emplace_back(actor->GetEntityAt(i)->GetName());
  return names;
}

// Compares addresses, not names: a replacement entity with the same name does not count as the old
// one.
bool InScene(CSceneEntity* scene, const C3DEntity* entity) {
  for (const C3DEntity* e : scene->GetEntities())
    if (e == entity) return true;
  return false;
}

class DirectLoadTest : public SceneObjectTest {
 protected:
  // True builds the player for immediate loading, the mode in which LoadSceneObjectsNow accepts a
  // file.
  void SetUp() override {
    SceneObjectTest::SetUp();
    MakePlayer(true);
  }
};

// Reading goes level by level. The top objects "top" and "top2" come first although a layer stands
// between them, then the static layer's own "outer1" and "outer2", and last "inner" from the layer
// nested between those two. The layer type matches in either case. A dynamic or untyped layer is
// skipped with its content, so even the static layer under the dynamic one is not read.
TEST_F(DirectLoadTest, ReadsStaticLayersOnlyTheirOwnObjectsBeforeTheirNestedLayers) {
  const std::string path =
      Scene(Model("top") + Layer("static", Model("outer1") + Layer("STATIC", Model("inner")) + Model("outer2")) +
            Layer("DYNAMIC", Model("dynamic") + Layer("STATIC", Model("underDynamic"))) + "<Layer Name=\"untyped\">" +
            Model("untyped") + "</Layer>" + Model("top2"));
  CountingProgress progress;
  ASSERT_TRUE(player->LoadSceneObjectsNow(path.c_str(), 0, &progress));
  EXPECT_EQ(EntityNames(StaticObject()), (std::vector<std::string>{"top", "top2", "outer1", "outer2", "inner"}));
  for (const char* name : {"top", "top2", "outer1", "outer2", "inner"}) EXPECT_TRUE(InScene(SceneOf(), Entity(name)));
  // Each object tells the progress once and once for each of its two properties.
  EXPECT_EQ(progress.notified, 5 * 3);
  EXPECT_TRUE(player->SceneObjectsLoaded());
  // The parsed document is gone from the cache once the load ends; the failing loads below check
  // the same.
  EXPECT_EQ(FindCachedXmlDocument(path.c_str(), false), nullptr);
}

TEST_F(DirectLoadTest, EndsWithTheStagesOwnLevelSwitch) {
  stage->lodLevel = 2;
  // Starts at a value that is no level, so a switch that never came would show as -1.
  int switched = -1;
  stage->onSetLodLevel = [&](int level) {
    switched = level;
    // The objects are in the scene by then.
    EXPECT_TRUE(InScene(SceneOf(), Entity("top")));
  };
  ASSERT_TRUE(player->LoadSceneObjectsNow(Scene(Model("top")).c_str(), 0, nullptr));
  EXPECT_EQ(switched, 2);
}

// The refusal does not depend on the path: the second file is a different one and could be read.
// The static object keeps its address, its entity and the entity's place in the scene.
TEST_F(DirectLoadTest, ASecondDirectLoadIsRefusedAndKeepsTheFirstObjects) {
  ASSERT_TRUE(player->LoadSceneObjectsNow(Scene(Model("first")).c_str(), 0, nullptr));
  DynamicEffectObject* first = StaticObject();
  C3DEntity* entity = Entity("first");
  EXPECT_FALSE(player->LoadSceneObjectsNow(Scene(Model("second"), "stage/other.xml").c_str(), 0, nullptr));
  EXPECT_EQ(StaticObject(), first);
  EXPECT_EQ(EntityNames(first), std::vector<std::string>{"first"});
  EXPECT_TRUE(InScene(SceneOf(), entity));
}

TEST_F(DirectLoadTest, AFailingObjectStopsTheFileAndLeavesItsEntitiesOutOfTheScene) {
  // The second "ResName" binds a record the clip holds already.
  const std::string twice =
      Object("ModelActor", Prop("Name", "broken") + Prop("ResName", kModelFile) + Prop("ResName", kOtherModelFile));
  const std::string path = Scene(Model("fine") + twice + Model("never"));
  EXPECT_FALSE(player->LoadSceneObjectsNow(path.c_str(), 0, nullptr));
  // "broken" is attached before its properties are read, so it is on the static object although it
  // failed. "never" is not reached. Even "fine" stays out of the scene, because entities go in
  // only after the whole file succeeded.
  EXPECT_EQ(EntityNames(StaticObject()), (std::vector<std::string>{"fine", "broken"}));
  EXPECT_TRUE(SceneOf()->GetEntities().empty());
  EXPECT_FALSE(player->SceneObjectsLoaded());
  EXPECT_EQ(FindCachedXmlDocument(path.c_str(), false), nullptr);
}

TEST_F(DirectLoadTest, RefusesAFileWithoutATopActorKeepingItsStaticObject) {
  InStore("stage/bare.xml", "<Layer Type=\"STATIC\"/>");
  EXPECT_FALSE(player->LoadSceneObjectsNow("..\\resources\\stage\\bare.xml", 0, nullptr));
  // The static object is made before the content is accepted, so a refused file still leaves one
  // behind, with no entities.
  ASSERT_NE(StaticObject(), nullptr);
  EXPECT_EQ(StaticObject()->GetEntityCount(), 0u);
}

class WatchingProgress final : public ISceneLoadProgress {
 public:
  // The callback must be set before a loader gets this object, since calling an empty
  // std::function throws.
  void Notify() override { watch(); }
  std::function<void()> watch;
};

class QueuedLoadTest : public SceneObjectTest {
 protected:
  // False builds the player for queued loading, where LoadSceneObjects is the loader and resources
  // arrive through passes over later frames.
  void SetUp() override {
    SceneObjectTest::SetUp();
    MakePlayer(false);
  }
  // The resource of every download asked for arrives in the store and is
  // filed as finished.
  void FinishEveryDownload() {
    // The file goes into the store before the download is reported finished, so a pass that takes
    // the finished entry finds something to load. Category and name are handed back as they were
    // asked for, which leads the entry to the right queue.
    for (const PendingDownload& asked : downloads.requests) {
      InStore(asked.resourceName, "model 1\nbox -2 0 -2 2 4 2\n");
      downloads.Finish(asked.entity, asked.category, asked.resourceName);
    }
  }
};

TEST_F(QueuedLoadTest, ReadsObjectsThenLayersAndAddsThemToTheSceneOnlyOnceAllAreRead) {
  const std::string path = Scene(Layer("static", Model("inner") + Layer("DYNAMIC", Model("hidden"))) + Model("top") +
                                 Layer("dynamic", Model("skipped")));
  // (entities read, entities in the scene) at every notification.
  std::vector<std::pair<unsigned, std::size_t>> seen;
  WatchingProgress progress;
  // Samples both counts at the moment of the call. The gap between them shows that reading and
  // adding to the scene are separate steps.
  progress.watch = [&] { seen.emplace_back(StaticObject()->GetEntityCount(), SceneOf()->GetEntities().size()); };
  ASSERT_TRUE(player->LoadSceneObjects(path.c_str(), 0, 0, &progress));
  // Before the file, after each of its three elements, and at the end.
  EXPECT_EQ(seen, (std::vector<std::pair<unsigned, std::size_t>>{{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 2}}));
  EXPECT_EQ(EntityNames(StaticObject()), (std::vector<std::string>{"top", "inner"}));
  EXPECT_TRUE(player->SceneObjectsLoaded());
  EXPECT_TRUE(player->ResourcePassOn());
  EXPECT_EQ(player->LoadMode(), 0);
  EXPECT_EQ(FindCachedXmlDocument(path.c_str(), false), nullptr);
}

// The first call uses up the one read, whether it succeeded or not. A later call returns true
// without touching the file, the progress or the load mode: the mode stays 1 although the second
// call passes 0. So true from a later call does not mean that objects are loaded; after a failed
// first read SceneObjectsLoaded stays false.
TEST_F(QueuedLoadTest, ReadsTheFileOnceWhetherTheFirstReadFailedOrNot) {
  for (const bool firstFails : {true, false}) {
    SCOPED_TRACE(firstFails);
    MakePlayer(false);
    const std::string first = firstFails ? "../resources/stage/none.xml" : Scene(Model("first"));
    EXPECT_EQ(player->LoadSceneObjects(first.c_str(), 0, 1, nullptr), !firstFails);
    DynamicEffectObject* object = StaticObject();
    ASSERT_NE(object, nullptr);
    // Kept from before the second call, because the pass is on after a good first read and the
    // check is that the second call leaves it alone.
    const bool passOn = player->ResourcePassOn();

    CountingProgress progress;
    EXPECT_TRUE(player->LoadSceneObjects(Scene(Model("second"), "stage/second.xml").c_str(), 0, 0, &progress));
    EXPECT_EQ(progress.notified, 0);
    EXPECT_EQ(StaticObject(), object);
    EXPECT_EQ(EntityNames(object), firstFails ? std::vector<std::string>{} : std::vector<std::string>{"first"});
    EXPECT_EQ(player->LoadMode(), 1);
    EXPECT_EQ(player->SceneObjectsLoaded(), !firstFails);
    EXPECT_EQ(player->ResourcePassOn(), passOn);
  }
}

TEST_F(QueuedLoadTest, EachLoaderRefusesTheOtherMode) {
  const std::string path = Scene(Model("top"));
  for (const bool immediate : {true, false}) {
    SCOPED_TRACE(immediate);
    MakePlayer(immediate);
    // A refusal makes no static object and does not use up the one read, so the right loader can
    // still run on the same player afterwards.
    EXPECT_FALSE(immediate ? player->LoadSceneObjects(path.c_str(), 0, 1, nullptr)
                           : player->LoadSceneObjectsNow(path.c_str(), 0, nullptr));
    EXPECT_EQ(StaticObject(), nullptr);
    // The loader of the mode still reads the file.
    EXPECT_TRUE(immediate ? player->LoadSceneObjectsNow(path.c_str(), 0, nullptr)
                          : player->LoadSceneObjects(path.c_str(), 0, 1, nullptr));
    EXPECT_NE(Entity("top"), nullptr);
  }
}

// A modifier the clip holds already, so that a reader cannot bind its own.
class HeldModifier final : public IPropertyModifier {
 public:
  void Apply(bool, int) override {}
  void Update(float) override {}
  int GetPropertyType() override { return 9999; }
  void SetFrameLength(float) override {}
};

// The queued reader is made to fail from outside: a modifier is planted under the record that
// "broken" would bind as its resource. Reading stops there, so neither "never" nor the layer after
// the objects is reached, and no resource pass starts.
TEST_F(QueuedLoadTest, AFailingObjectStopsTheFileAndLeavesItsEntitiesOutOfTheScene) {
  const StageClipRecord held{"", "broken", "Resource", "", false};
  WatchingProgress progress;
  // The static object exists from the first notification on.
  progress.watch = [&] {
    // Notify comes more than once, so the modifier is created only while the record is free. The
    // first call plants it, before any object is read.
    if (StaticClip()->GetModifier(held) == nullptr) {
      ASSERT_TRUE(StaticClip()->AddModifier(held, new HeldModifier));
    }
  };
  const std::string path = Scene(Model("fine") + Model("broken") + Model("never") + Layer("STATIC", Model("nor")));
  EXPECT_FALSE(player->LoadSceneObjects(path.c_str(), 0, 1, &progress));
  EXPECT_EQ(EntityNames(StaticObject()), (std::vector<std::string>{"fine", "broken"}));
  EXPECT_TRUE(SceneOf()->GetEntities().empty());
  EXPECT_FALSE(player->SceneObjectsLoaded());
  EXPECT_FALSE(player->ResourcePassOn());
  EXPECT_EQ(FindCachedXmlDocument(path.c_str(), false), nullptr);
  // RemoveModifier hands the pointer back and the delete here ends its life.
  delete StaticClip()->RemoveModifier(held);
}

// The player is built at level 2, so a light named for level 1 must have its real light off right
// after reading, without a later level switch.
TEST_F(QueuedLoadTest, TheObjectsReadTakeThePlayersLevel) {
  MakePlayer(false, 2);
  const std::string light =
      Object("LightActor", Prop(Utf8Text(u8"类型"), "point") + Prop(Utf8Text(u8"名称"), "x_lod1"));
  ASSERT_TRUE(player->LoadSceneObjects(Scene(light + Model("top")).c_str(), 0, 1, nullptr));
  auto* lamp = dynamic_cast<CPrePassLightEntity*>(Entity("x_lod1"));
  ASSERT_NE(lamp, nullptr);
  EXPECT_FALSE(headless_engine::LightStateOf(lamp->GetEngineLight())->real_light);
  // The manager's stand-in spot lights of level 2 are in the scene.
  EXPECT_TRUE(objects->AreLod2LightsInScene());
}

// Five models cover the ways through the queues. "near" and "present" have their files already,
// "far", "swap" and "late" must be downloaded. "swap" shows its replacement file until its own
// arrives; "late" sits in a layer and belongs to the second stage.
TEST_F(QueuedLoadTest, EveryQueuedResourceIsReachedThroughThePasses) {
  OnlyOnServer("art/far.dml");
  OnlyOnServer("art/own.dml");
  OnlyOnServer("art/late.dml");
  const auto mode = [](const char* value) { return Prop(Utf8Text(u8"加载属性"), value); };
  const std::string path =
      Scene(Model("near") + Model("far", "art/far.dml") +
            Model("swap", "art/own.dml", mode("1") + Prop("ReplaceResName", kOtherModelFile)) +
            Layer("STATIC", Model("late", "art/late.dml", mode("2")) + Model("present", kOtherModelFile, mode("2"))));
  ASSERT_TRUE(player->LoadSceneObjects(path.c_str(), 0, 1, nullptr));
  // Remembered to prove at the end that "swap" is a different entity, not the same one with a new
  // resource.
  C3DEntity* replaced = Entity("swap");
  // No download has finished, so further frames cannot complete the load and the progress has to
  // stay at 1.
  for (int i = 0; i < 3; ++i) Frame();
  int count = 0;
  EXPECT_EQ(player->GetLoadingProgress(&count), 1);
  EXPECT_GT(count, 0);
  // Mode 0, 1 and 2, each in its own category.
  ASSERT_EQ(downloads.requests.size(), 3u);

  FinishEveryDownload();
  // The load was started in mode 1, so the progress reaches 0 only when both stages are through.
  // The count may be null when just the state is wanted.
  ASSERT_TRUE(FramesUntil([&] { return player->GetLoadingProgress(nullptr) == 0; }));
  EXPECT_FALSE(player->ResourcePassOn());
  const std::pair<const char*, const char*> resources[] = {{"near", kModelFile},
                                                           {"far", "art/far.dml"},
                                                           {"swap", "art/own.dml"},
                                                           {"late", "art/late.dml"},
                                                           {"present", kOtherModelFile}};
  for (const auto& [name, resource] : resources) {
    SCOPED_TRACE(name);
    // Looked up by name again, since the entity behind "swap" has changed by now.
    auto* model = dynamic_cast<CModelEntity*>(Entity(name));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetResourceName(), resource);
    EXPECT_TRUE(model->IsLoaded());
    EXPECT_TRUE(InScene(SceneOf(), model));
  }
  EXPECT_NE(Entity("swap"), replaced);
  // The old model carried this name while it waited to be removed.
  EXPECT_EQ(Entity("swap_delete"), nullptr);
}

}  // namespace
}  // namespace KOV_CLIENT::scene_object_test
