// The scene-object file's two loaders around their readers, and the player's
// operations over the static object and every dynamic effect object.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scene/actor_control.h"
#include "scene/entity_factory.h"
#include "scene/prepass_light_entity.h"
#include "scene/render_system.h"
#include "scene/scene_entity.h"
#include "stage/tests/player/scene_object_test_support.h"

namespace KOV_CLIENT::scene_object_test {
namespace {

std::vector<std::string> EntityNames(Actor* actor) {
  std::vector<std::string> names;
  for (unsigned i = 0; actor != nullptr && i < actor->GetEntityCount(); ++i)
    names.emplace_back(actor->GetEntityAt(i)->GetName());
  return names;
}

bool InScene(CSceneEntity* scene, const C3DEntity* entity) {
  for (const C3DEntity* e : scene->GetEntities())
    if (e == entity) return true;
  return false;
}

class DirectLoadTest : public SceneObjectTest {
 protected:
  void SetUp() override {
    SceneObjectTest::SetUp();
    MakePlayer(true);
  }
};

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
  EXPECT_EQ(FindCachedXmlDocument(path.c_str(), false), nullptr);
}

TEST_F(DirectLoadTest, EndsWithTheStagesOwnLevelSwitch) {
  stage->lodLevel = 2;
  int switched = -1;
  stage->onSetLodLevel = [&](int level) {
    switched = level;
    // The objects are in the scene by then.
    EXPECT_TRUE(InScene(SceneOf(), Entity("top")));
  };
  ASSERT_TRUE(player->LoadSceneObjectsNow(Scene(Model("top")).c_str(), 0, nullptr));
  EXPECT_EQ(switched, 2);
}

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
  EXPECT_EQ(EntityNames(StaticObject()), (std::vector<std::string>{"fine", "broken"}));
  EXPECT_TRUE(SceneOf()->GetEntities().empty());
  EXPECT_FALSE(player->SceneObjectsLoaded());
  EXPECT_EQ(FindCachedXmlDocument(path.c_str(), false), nullptr);
}

TEST_F(DirectLoadTest, RefusesAFileWithoutATopActorKeepingItsStaticObject) {
  InStore("stage/bare.xml", "<Layer Type=\"STATIC\"/>");
  EXPECT_FALSE(player->LoadSceneObjectsNow("..\\resources\\stage\\bare.xml", 0, nullptr));
  ASSERT_NE(StaticObject(), nullptr);
  EXPECT_EQ(StaticObject()->GetEntityCount(), 0u);
}

}  // namespace
}  // namespace KOV_CLIENT::scene_object_test
