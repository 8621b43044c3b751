// The stage: its start, its loads and saves, its render strategy, its level
// switch, the loading poll and the deletion of objects that others point at.
#include "stage/stage.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "corekit/stand_in.h"
#include "host/host_ui.h"
#include "scene/entity3d.h"
#include "scene/entity_kinds.h"
#include "scene/scene_entity.h"
#include "scene/tests/operation_test_support.h"
#include "stage/clip/stage_animation_clip.h"
#include "stage/clip/stage_animation_clip_mng.h"
#include "stage/defined/defined_item_collection.h"
#include "stage/defined/defined_object_factory.h"
#include "stage/download/stage_download_manager.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/player/stage_animation_player.h"
#include "stage/post/stage_post_processor.h"
#include "stage/property/streamable_modifier.h"
#include "stage/scene_load_progress.h"
#include "stage/stage_xml.h"
#include "vfs/stand_in.h"
#include "xml/xml_document_cache.h"
#include "xml/xml_document_factory.h"

namespace KOV_CLIENT {
namespace {

using scene_test::Lines;

// Three types with one entity each. The tests look entities up by the names "effect", "model" and
// "point", which differ from the type names. The light's default intensity is 1, so other values
// seen in a test come from its stage file.
constexpr const char* kDefinedTypes =
    "<DefinedDynamicEffectObjectList>"
    "<DynamicEffectObject defined_type=\"zk2_effect\"><EntityList><SubEntity name=\"effect\" type=\"effect\">"
    "<PropertyInfo><Property key=\"Visible\" value=\"true\"/></PropertyInfo></SubEntity></EntityList>"
    "</DynamicEffectObject>"
    "<DynamicEffectObject defined_type=\"zk2_model\"><EntityList><SubEntity name=\"model\" type=\"model\"/>"
    "</EntityList></DynamicEffectObject>"
    "<DynamicEffectObject defined_type=\"zk2_light_point\"><EntityList>"
    "<SubEntity name=\"point\" type=\"point_prepass_light\"><PropertyInfo>"
    "<Property key=\"Light_intensity\" value=\"1\"/></PropertyInfo></SubEntity></EntityList>"
    "</DynamicEffectObject>"
    "</DefinedDynamicEffectObjectList>";

// One object element; inner holds its property part and links.
std::string Object(const char* id, const char* type, const std::string& inner = "") {
  return std::string("<DynamicEffectObject id=\"") + id + "\" defined_type=\"" + type + "\">" + inner +
         "</DynamicEffectObject>";
}
// The value is compared as text in some tests, so it is written with six decimals, the form in
// which a modifier gives it back.
std::string Intensity(const char* value) {
  return std::string(
             "<EntityList><SubEntity name=\"point\"><PropertyInfo><Property key=\"Light_intensity\" "
             "fixed_param=\"\" value=\"") +
         value + "\"/></PropertyInfo></SubEntity></EntityList>";
}
std::string Links(const std::string& objects) {
  return "<LinkDynamicEffectObjectList>" + objects + "</LinkDynamicEffectObjectList>";
}
// The attributes belong to the root element, where the lighting is read; rest follows the object
// list inside the same root.
std::string StageFile(const std::string& objects, const std::string& attributes = "", const std::string& rest = "") {
  return "<Stage " + attributes + "><SubEntitys>" + objects + "</SubEntitys>" + rest + "</Stage>";
}

// Serves as both listeners of a load: it counts the progress steps and keeps each reported object
// as "type id" in the order reported.
class Notifications final : public ISceneLoadProgress, public I_DynamicEffectObjectLoadCallback {
 public:
  void Notify() override { ++steps; }
  void OnObjectLoaded(const char* type, const char* id) override { loaded.push_back(std::string(type) + " " + id); }
  int steps = 0;
  Lines loaded;
};

// The host's engine-release interface: what the stage had done when it was
// registered, and its unregistration.
class Registrations final : public IEngineRelease {
 public:
  explicit Registrations(headless_engine::Engine* engine) : m_engine(engine) {}
  int GetEngineOwner() override { return 0; }
  void AddAvatar(AvatarEntity*) override {}
  void RemoveAvatar(AvatarEntity*) override {}
  void AddModel(CModelEntity*) override {}
  void RemoveModel(CModelEntity*) override {}
  void AddSkeletonModel(CSkeletonModelEntity*) override {}
  void RemoveSkeletonModel(CSkeletonModelEntity*) override {}
  void AddAvatarSkeletonModel(CAvatarSkeletonModelEntity*) override {}
  void RemoveAvatarSkeletonModel(CAvatarSkeletonModelEntity*) override {}
  void AddEffect(CEffectEntity*) override {}
  void RemoveEffect(CEffectEntity*) override {}
  void AddStage(IStage* stage) override {
    // The cast down is sound here because the stages these tests register are Stage objects.
    auto* added = static_cast<Stage*>(stage);
    StageAnimationPlayer* player = added->player();
    // The number of renderer.Prepare entries so far tells where the registration falls between the
    // calls that ready the renderer.
    calls.push_back("add: prepared " + std::to_string(m_engine->journal().With("renderer.Prepare").size()) +
                    ", downloads " + (added->downloads()->IsStarted() ? "started" : "off") + " and handed " +
                    (player->GetDownloadRequests() == added->downloads() ? "on" : "off") + ", player level " +
                    std::to_string(player->lodLevel) + ", defined types " +
                    (added->factory()->getCollection() != nullptr ? "in" : "not yet"));
  }
  void RemoveStage(IStage*) override { calls.push_back("remove"); }
  Lines calls;

 private:
  headless_engine::Engine* m_engine;
};

// Each test gets a fresh stage that is made but not started, so it can still change what the start
// reads. Files put in the store as "stage/x.xml" are loaded under "../resources/stage/x.xml".
class StageTest : public scene_test::OperationTest {
 protected:
  void SetUp() override {
    OperationTest::SetUp();
    // The collection is the process's: each test reads its own file.
    SharedDefinedItemCollection()->clear();
    InStore("stage/defined_object.xml", kDefinedTypes);
    stage = std::make_unique<Stage>();
  }
  void TearDown() override {
    // The stage goes first: its factory points at the shared collection, which is emptied
    // afterwards.
    stage.reset();
    ReleaseCachedXmlDocuments();
    SharedDefinedItemCollection()->clear();
    OperationTest::TearDown();
  }

  // Starts the stage with a user value of 7 and without a scene of the caller's, so the stage has
  // its own.
  bool Init(bool initialiseFlag = false, int level = 0) {
    return stage->initialize2(renderer(), 7, level, initialiseFlag, nullptr);
  }
  DynEffectObjectManager* Objects() { return stage->getDynEffectObjectManager(); }
  // Sees active objects only. An object parked with its level group gives null here, as does an
  // actor of another kind.
  DynamicEffectObject* Find(const char* name) { return dynamic_cast<DynamicEffectObject*>(Objects()->FindActor(name)); }
  Lines ActiveNames() {
    Lines names;
    for (Actor* actor : Objects()->GetActiveActors()) names.push_back(actor->GetName());
    // Sorted, so that expected lists do not depend on the order in which the manager holds its
    // actors.
    std::sort(names.begin(), names.end());
    return names;
  }
  // The object's stage values, "entity key=value" in record order.
  static Lines StageValues(DynamicEffectObject* object) {
    Lines values;
    // The values set by the stage file sit in a clip entry of their own on the object's main
    // control. An object without such values has no entry and gives an empty list.
    ActorAnimationClip* entry = object->GetMainControl()->GetClip(kStagePropertyClip);
    if (entry == nullptr) return values;
    for (const auto& [record, modifier] : entry->GetModifiers()) {
      auto* streamable = dynamic_cast<IPropertyModifierStreamable*>(modifier);
      const char* text = streamable != nullptr ? streamable->ToString() : nullptr;
      values.push_back(record.entityName + " " + record.key.str() + "=" + (text != nullptr ? text : "(none)"));
    }
    return values;
  }
  void RenderStrategy(const char* folder, const std::string& dynamic, const std::string& statics = "") {
    InStore(std::string("config/shared/interact/") + folder + "/render_strategy_config.xml",
            "<Config><HideSceneEffName><Dynamic>" + dynamic + "</Dynamic><Static>" + statics +
                "</Static></HideSceneEffName></Config>");
  }

  std::unique_ptr<Stage> stage;
};

// The values given to the start must arrive at each part that uses them: the level at the stage
// and the player, the user value at the player, and the defined types at the factory.
TEST_F(StageTest, InitialiseHandsThePlayerItsValuesAndLoadsTheDefinedTypes) {
  ASSERT_TRUE(Init(false, 1));
  StageAnimationPlayer* player = stage->player();
  EXPECT_FALSE(player->immediateLoad);
  EXPECT_EQ(player->lodLevel, 1);
  EXPECT_EQ(player->GetUserValue(), 7u);
  EXPECT_EQ(stage->getLodLevel(), 1);
  EXPECT_NE(Objects()->GetScene(), nullptr);
  EXPECT_EQ(stage->factory()->getCollection(), SharedDefinedItemCollection());
  // The factory's object belongs to the caller here, which is why a unique_ptr takes it.
  const std::unique_ptr<DynamicEffectObject> made(stage->createDefinedObject("probe", "zk2_model"));
  EXPECT_NE(made, nullptr);
  EXPECT_EQ(Objects()->FindActor("probe"), nullptr);  // made, not added
}

TEST_F(StageTest, AMissingDefinedObjectFileFailsInitialiseWithItsLine) {
  // Has to come before the start, since that is what reads the file.
  stage->setDefinedObjectFile("../resources/stage/none.xml");
  EXPECT_STREQ(stage->getDefinedObjectFile(), "../resources/stage/none.xml");
  corekit::LogCapture capture;
  EXPECT_FALSE(Init());
  EXPECT_TRUE(capture.Contains("[Stage::initialize2] load obj file failed:../resources/stage/none.xml"))
      << testing::PrintToString(capture.Texts());
  EXPECT_EQ(stage->factory()->getCollection(), nullptr);
}

// Covers one file with nested links, unknown types and a repeated id, then shows that a second
// load leaves the objects and the lighting alone.
TEST_F(StageTest, ALoadReadsObjectsWithTheirLinksAndStageValuesOnceForTheStagesLifetime) {
  ASSERT_TRUE(Init());
  InStore("stage/s.xml",
          StageFile(Object("lamp", "zk2_light_point",
                           Intensity("3.000000") +
                               Links(Object("arm", "zk2_light_point", Links(Object("hand", "zk2_model")))) +
                               Object("ghost", "zk2_nothing", Links(Object("orphan", "zk2_model")))) +
                        Object("ghost", "zk2_nothing", Links(Object("orphan", "zk2_model"))) +
                        Object("box", "zk2_model") + Object("box", "zk2_light_point"),
                    "OutDoor=\"1\" MinBrightNess=\"0.25\""));
  Notifications told;
  // The callback is taken off again right after the load because the stage lives until the
  // tear-down and this listener does not.
  stage->setLoadCallback(&told);
  ASSERT_TRUE(stage->loadStage("../resources/stage/s.xml", 0, &told));
  stage->setLoadCallback(nullptr);
  // Unknown types make nothing, their links neither; the second "box" is
  // refused (and freed: the run is leak-checked).
  EXPECT_EQ(ActiveNames(), (Lines{"box", "lamp"}));
  // Top-level objects are reported as they are made, before they are accepted, so the refused
  // second "box" is listed too. The linked "arm" and "hand" are not.
  EXPECT_EQ(told.loaded, (Lines{"zk2_light_point lamp", "zk2_model box", "zk2_light_point box"}));
  // For a repeated id the first element wins: the model stays and the light is dropped.
  EXPECT_STREQ(Find("box")->GetDefinedType(), "zk2_model");
  EXPECT_GE(told.steps, 4);  // one per element, the clip manager's too
  DynamicEffectObject* lamp = Find("lamp");
  ASSERT_EQ(lamp->GetLinkedObjects().size(), 1u);
  DynamicEffectObject* arm = lamp->GetLinkedObjects().front();
  EXPECT_EQ(arm->GetName(), "arm");
  ASSERT_EQ(arm->GetLinkedObjects().size(), 1u);
  EXPECT_EQ(arm->GetLinkedObjects().front()->GetName(), "hand");
  EXPECT_EQ(Objects()->FindActor("arm"), nullptr);  // linked objects are the object's
  EXPECT_EQ(StageValues(lamp), (Lines{"point Light_intensity=3.000000"}));
  EXPECT_TRUE(stage->isOutdoor());
  EXPECT_FLOAT_EQ(stage->minBrightness(), 0.25f);
  EXPECT_EQ(stage->loadState(), 0);

  // A stage loads once: a second load of either kind changes only the name.
  InStore("stage/t.xml", StageFile(Object("other", "zk2_model"), "OutDoor=\"0\""));
  EXPECT_FALSE(stage->loadStage("../resources/stage/t.xml", 0, nullptr));
  EXPECT_STREQ(stage->getStageName(), "../resources/stage/t.xml");
  EXPECT_FALSE(stage->loadStageProgressive("../resources/stage/s.xml", 0, nullptr));
  EXPECT_STREQ(stage->getStageName(), "../resources/stage/s.xml");
  EXPECT_EQ(ActiveNames(), (Lines{"box", "lamp"}));
  EXPECT_TRUE(stage->isOutdoor());
  EXPECT_EQ(stage->loadState(), 0);
}

TEST_F(StageTest, LightingComesFromTheStageFolderFileOfTheNamesLastPart) {
  ASSERT_TRUE(Init());
  InStore("a/b/c.xml", StageFile(Object("here", "zk2_model"), "OutDoor=\"1\" MinBrightNess=\"0.9\""));
  // Two files share the name "c.xml". The objects come from the one asked for, the lighting from
  // this one: its value of 2 is not outdoor, and as it gives no brightness the result is -1 and
  // not 0.9.
  InStore("stage/c.xml", StageFile("", "OutDoor=\"2\""));
  ASSERT_TRUE(stage->loadStage("../resources/a/b/c.xml", 0, nullptr));
  EXPECT_EQ(ActiveNames(), (Lines{"here"}));
  EXPECT_FALSE(stage->isOutdoor());  // 2 is no outdoor
  EXPECT_EQ(stage->minBrightness(), -1.0f);

  const struct {
    const char* attributes;
    bool outdoor;
    float brightness;
  } cases[] = {
      {"OutDoor=\"1\"", true, -1.0f}, {"OutDoor=\"2\" MinBrightNess=\"0.5\"", false, 0.5f}, {"", false, -1.0f}};
  // Each round also follows on the one before: outdoor has to fall back after the first case, and
  // the brightness of 0.5 from the second has to return to -1 in the third.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attributes);
    InStore("stage/l.xml", StageFile("", c.attributes));
    // The same path is rewritten in each round, so the document cached from the last one has to go
    // first.
    ReleaseCachedXmlDocuments();
    // Only the part after the last forward slash counts, here "l.xml", whatever lies before it.
    ASSERT_TRUE(stage->readStageLighting("x/y\\z/l.xml"));
    EXPECT_EQ(stage->isOutdoor(), c.outdoor);
    EXPECT_EQ(stage->minBrightness(), c.brightness);
  }
  EXPECT_FALSE(stage->readStageLighting("missing.xml"));
}

TEST_F(StageTest, ANameThatWouldLeaveTheStoreReadsNoLighting) {
  ASSERT_TRUE(Init());
  InStore("stage/s.xml", StageFile(Object("here", "zk2_model"), "OutDoor=\"1\""));
  corekit::LogCapture capture;
  // The objects come from the store's own name; the lighting name keeps
  // the backslashes and so climbs out of the stage folder.
  ASSERT_TRUE(stage->loadStage("..\\resources\\stage\\s.xml", 0, nullptr));
  EXPECT_EQ(ActiveNames(), (Lines{"here"}));
  EXPECT_FALSE(stage->isOutdoor());
  EXPECT_TRUE(
      capture.Contains("[Stage::readStageLighting] the store refuses ../resources/stage/..\\resources\\stage\\s.xml"))
      << testing::PrintToString(capture.Texts());
  // A second stage is needed because the first one has used up its single load.
  Stage progressive;
  ASSERT_TRUE(progressive.initialize2(renderer(), 0, 0, false, nullptr));
  EXPECT_FALSE(progressive.loadStageProgressive("..\\resources\\stage\\s.xml", 0, nullptr));
}

// Two questions are asked of the same list. Whether an object stays shown goes by the object's id,
// and whether an effect entity is tracked as pending goes by the entity's name. With "fx_a"
// listed, that object is shown but its entity is not tracked; with "effect" listed, both entities
// are tracked while both objects are hidden. Models are shown and tracked in either case.
TEST_F(StageTest, WithoutShowAllOnlyListedEffectsStayShownAndTracked) {
  const struct {
    const char* what;
    const char* dynamic;
    Lines tracked;
  } cases[] = {
      {"an empty Dynamic list", "", {"model"}},
      // The entity's own name is asked, not its object's.
      {"fx_a listed", "<i>fx_a</i>", {"model"}},
      {"the entity's name listed", "<i>effect</i>", {"effect", "effect", "model"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A stage loads once, so each case needs a new one. The shared collection is emptied as well,
    // so that each start fills it again.
    stage = std::make_unique<Stage>();
    SharedDefinedItemCollection()->clear();
    ASSERT_TRUE(Init());
    RenderStrategy("hide", c.dynamic);
    // The lists have to be in place before the load, which is when effects are hidden and entities
    // are tracked.
    stage->setRenderStrategy(false, "hide");
    InStore("stage/fx.xml",
            StageFile(Object("fx_a", "zk2_effect") + Object("fx_b", "zk2_effect") + Object("m", "zk2_model")));
    ASSERT_TRUE(stage->loadStageProgressive("../resources/stage/fx.xml", 0, nullptr));
    EXPECT_EQ(Find("fx_a")->IsVisible(), std::string(c.dynamic) == "<i>fx_a</i>");
    EXPECT_FALSE(Find("fx_b")->IsVisible());
    EXPECT_TRUE(Find("m")->IsVisible());
    Lines tracked;
    for (C3DEntity* entity : stage->pendingEntities()) tracked.push_back(entity->GetName());
    std::sort(tracked.begin(), tracked.end());
    EXPECT_EQ(tracked, c.tracked);
  }
}

TEST_F(StageTest, TheRenderStrategyFillsBothListsAndShowAllKeepsThem) {
  ASSERT_TRUE(Init());
  RenderStrategy("night", "<i>fx_a</i><i>fx_b</i>", "<i>pillar</i>");
  stage->setRenderStrategy(false, "night");
  EXPECT_FALSE(stage->isShowingAllEffects());
  EXPECT_EQ(stage->dynamicList(), (std::vector<std::string>{"fx_a", "fx_b"}));
  EXPECT_EQ(stage->staticList(), (std::vector<std::string>{"pillar"}));
  EXPECT_TRUE(stage->isInDynamicList("fx_b"));
  EXPECT_FALSE(stage->isInDynamicList("FX_B"));  // exact
  EXPECT_FALSE(stage->isInDynamicList("pillar"));
  EXPECT_TRUE(stage->isInStaticList("pillar"));
  EXPECT_FALSE(stage->isInStaticList(nullptr));

  // With all effects shown the folder does not matter, and the lists stay as they were for a later
  // switch back.
  stage->setRenderStrategy(true, "nowhere");
  EXPECT_TRUE(stage->isShowingAllEffects());
  EXPECT_TRUE(stage->isInDynamicList("fx_a"));
  stage->setRenderStrategy(false, "nowhere");  // a file that does not load changes no list
  EXPECT_TRUE(stage->isInStaticList("pillar"));

  InStore("config/shared/interact/night/render_strategy_config.xml", "<Config/>");
  // Lies one folder above the place where strategies are kept. If ".." were accepted as a folder
  // name, this file would be read and the dynamic list would become "outside".
  InStore("config/shared/render_strategy_config.xml",
          "<Config><HideSceneEffName><Dynamic><i>outside</i></Dynamic></HideSceneEffName></Config>");
  // Each of these is refused with a line in the log and leaves both lists alone: the empty name,
  // dot names, a path with either kind of slash, a drive and an absolute path.
  for (const char* folder : {"", ".", "..", "night/..", "a\\..", "c:", "/etc"}) {
    SCOPED_TRACE(folder);
    corekit::LogCapture capture;
    stage->setRenderStrategy(false, folder);
    EXPECT_EQ(stage->dynamicList(), (std::vector<std::string>{"fx_a", "fx_b"}));
    EXPECT_TRUE(capture.Contains(std::string("[Stage::setRenderStrategy] not a folder name: ") + folder));
  }
  // Null changes nothing either.
  stage->setRenderStrategy(false, nullptr);
  EXPECT_EQ(stage->staticList(), (std::vector<std::string>{"pillar"}));
  // The file loads this time but lacks the section, which counts as two empty lists. A file that
  // cannot be loaded, as above, keeps the old ones.
  stage->setRenderStrategy(false, "night");  // a file without the section empties both
  EXPECT_TRUE(stage->dynamicList().empty());
  EXPECT_FALSE(stage->isInStaticList("pillar"));
}

// A poll walks the pending entities and moves each settled one to the finished or the failed list.
// It answers 1 while something is pending and -1 once anything has failed, also in later polls.
TEST_F(StageTest, TheLoadingPollMovesSettledEntitiesAndAFailureHoldsForGood) {
  ASSERT_TRUE(Init());
  InStore("stage/p.xml",
          StageFile(Object("m1", "zk2_model") + Object("m2", "zk2_model") + Object("l", "zk2_light_point")));
  ASSERT_TRUE(stage->loadStageProgressive("../resources/stage/p.xml", 0, nullptr));
  ASSERT_EQ(stage->pendingEntities().size(), 2u);  // the models; the light is no model
  auto* first = dynamic_cast<C3DEntity*>(Find("m1")->FindEntity("model"));
  auto* second = dynamic_cast<C3DEntity*>(Find("m2")->FindEntity("model"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The second waits for its resource.
  second->SetResource(scene_test::kModel);
  // Loading is asked for but has not run yet, which keeps this model pending. The first model has
  // no resource set and counts as settled.
  second->Load(false, 0, 0);
  ASSERT_FALSE(second->IsLoaded());
  // One object's state answers in the poll's terms.
  EXPECT_EQ(stage->QueryObjectState("m1"), 0);
  EXPECT_EQ(stage->QueryObjectState("m2"), 1);
  EXPECT_EQ(stage->QueryObjectState("nobody"), -1);
  EXPECT_EQ(stage->QueryObjectState(nullptr), -1);
  int count = 0;
  EXPECT_EQ(stage->pollLoading(&count), 1);
  EXPECT_EQ(stage->finishedEntities(), (std::list<C3DEntity*>{first}));
  EXPECT_EQ(stage->pendingEntities(), (std::list<C3DEntity*>{second}));
  EXPECT_GE(count, 1);
  EXPECT_EQ(stage->pollLoading(nullptr), 1);

  // The download is marked as failed and the queued operations are dropped, so the next poll finds
  // the entity settled without success.
  second->SetDownloadSucceeded(false);
  second->ClearOperations();
  EXPECT_EQ(stage->pollLoading(nullptr), -1);
  EXPECT_EQ(stage->failedEntities(), (std::list<C3DEntity*>{second}));
  EXPECT_TRUE(stage->pendingEntities().empty());
  // Nothing is pending any more, but the entity on the failed list still decides the answer.
  EXPECT_EQ(stage->pollLoading(nullptr), -1);
  EXPECT_EQ(stage->QueryObjectState("m2"), -1);
  EXPECT_EQ(stage->QueryObjectState("m1"), 0);
}

TEST_F(StageTest, ALoadingPollOfAStageStartedWithTheFlagAnswersFailed) {
  ASSERT_TRUE(Init(true));
  InStore("stage/p.xml", StageFile(Object("m1", "zk2_model")));
  ASSERT_TRUE(stage->loadStageProgressive("../resources/stage/p.xml", 0, nullptr));
  // Given a value beforehand to show that the poll gives up before it writes the count.
  int count = 5;
  EXPECT_EQ(stage->pollLoading(&count), -1);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(stage->pendingEntities().size(), 1u);  // not even walked
}

// The ending of an id puts the object in a level group: at level 1 "lamp_lod1" is active and
// "lamp_lod2" is parked. "plain" has no such ending and stays active at both levels.
TEST_F(StageTest, AProgressiveLoadKeepsOnlyTheCurrentLevelsGroupActive) {
  ASSERT_TRUE(Init(false, 1));
  InStore("stage/g.xml", StageFile(Object("lamp_lod1", "zk2_model") + Object("lamp_lod2", "zk2_model") +
                                   Object("plain", "zk2_model")));
  ASSERT_TRUE(stage->loadStageProgressive("../resources/stage/g.xml", 0, nullptr));
  EXPECT_EQ(stage->loadState(), 1);
  EXPECT_EQ(ActiveNames(), (Lines{"lamp_lod1", "plain"}));
  Lines tracked;
  // The entities are all named "model", so they are told apart by the names of their actors. The
  // parked lamp's model is not among them.
  for (C3DEntity* entity : stage->pendingEntities()) tracked.push_back(entity->GetActor()->GetName());
  std::sort(tracked.begin(), tracked.end());
  EXPECT_EQ(tracked, (Lines{"lamp_lod1", "plain"}));

  // The level switch parks the old group and brings the new one in.
  EXPECT_TRUE(stage->setLodLevel(2));
  EXPECT_EQ(stage->getLodLevel(), 2);
  EXPECT_EQ(stage->player()->lodLevel, 2);
  EXPECT_EQ(Objects()->GetScene()->GetLodLevel(), 2);
  EXPECT_EQ(ActiveNames(), (Lines{"lamp_lod2", "plain"}));
  EXPECT_EQ(stage->QueryObjectState("lamp_lod1"), 0);  // parked objects are the stage's too
}

TEST_F(StageTest, ALevelSwitchParksTheOldGroupThenBindsTheNewOneAndRefreshesAnOwnScene) {
  ASSERT_TRUE(Init(false, 1));
  InStore("stage/g.xml", StageFile(Object("lamp_lod1", "zk2_light_point") + Object("lamp_lod2", "zk2_light_point")));
  ASSERT_TRUE(stage->loadStage("../resources/stage/g.xml", 0, nullptr));
  // Drops what the start and the load wrote, so the list below holds the switch alone.
  engine.journal().Clear();
  EXPECT_TRUE(stage->setLodLevel(2));
  // The lamps' lights are light4 and light5, the level's three stand-in
  // spot lights light1 to light3.
  EXPECT_EQ(engine.journal().Entries(),
            (Lines{"scene1.RemoveObject(light4)", "scene1.AddObject(light5,2)",
                   "light5.SetIntensity(1,-1)",  // the new group's resting values, bound again
                   "light1.SetRealLight(1)", "scene1.AddObject(light1,2)", "light2.SetRealLight(1)",
                   "scene1.AddObject(light2,2)", "light3.SetRealLight(1)", "scene1.AddObject(light3,2)",
                   "scene1.FinishLoading"}));

  // A scene the owner gave is not the stage's to refresh.
  ZARO::IScene* given = renderer()->CreateScene("given");
  {
    Stage over;
    // Passing a scene here makes the stage use it instead of creating its own.
    ASSERT_TRUE(over.initialize2(renderer(), 0, 0, false, given));
    engine.journal().Clear();
    over.setLodLevel(1);
    const Lines entries = engine.journal().Entries();
    for (const std::string& entry : entries) EXPECT_EQ(entry.find("FinishLoading"), std::string::npos) << entry;
  }
  // Released after the block has ended the stage that was using the scene.
  given->Release();
}

// The ids of the file's object elements, in document order.
Lines IdsOf(const std::string& text) {
  Lines ids;
  // The leading space keeps longer attribute names that end in "id" from matching. The five
  // characters skipped below are that space, the name, the equals sign and the opening quote.
  for (std::size_t at = text.find(" id=\""); at != std::string::npos; at = text.find(" id=\"", at + 1)) {
    const std::size_t begin = at + 5;
    ids.push_back(text.substr(begin, text.find('"', begin) - begin));
  }
  return ids;
}

TEST_F(StageTest, ASavedStageLoadsAgainWithTheSameObjectsAndStageValues) {
  ASSERT_TRUE(Init(false, 1));
  // Holds one object of each sort a save has to deal with: one with a link, one in the current
  // level's group, one in another level's group, the one that goes into group 0 and one without
  // values.
  InStore("stage/s.xml",
          StageFile(Object("lamp", "zk2_light_point", Intensity("3.000000") + Links(Object("arm", "zk2_light_point"))) +
                        Object("lamp_lod1", "zk2_light_point", Intensity("5.000000")) +
                        Object("lamp_lod2", "zk2_light_point", Intensity("6.000000")) +
                        Object("zk2_system_config", "zk2_model") + Object("plain", "zk2_model"),
                    "OutDoor=\"1\" MinBrightNess=\"0.5\""));
  ASSERT_TRUE(stage->loadStage("../resources/stage/s.xml", 0, nullptr));
  // Over the file itself: the rest of it stays.
  ASSERT_TRUE(stage->saveStage("..\\resources\\stage\\s.xml", 0, 0));
  const std::string saved = StoreFile("stage/s.xml");
  // The groups' members, then the other active objects, each once: the
  // current level's lamp is both.
  EXPECT_EQ(IdsOf(saved), (Lines{"zk2_system_config", "lamp_lod1", "lamp_lod2", "lamp", "arm", "plain"})) << saved;

  Stage again;
  // Started at the same level 1, so that the same group is active and the two lists of names can
  // be compared.
  ASSERT_TRUE(again.initialize2(renderer(), 0, 1, false, nullptr));
  ASSERT_TRUE(again.loadStage("../resources/stage/s.xml", 0, nullptr));
  Lines names;
  for (Actor* actor : again.getDynEffectObjectManager()->GetActiveActors()) names.push_back(actor->GetName());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, ActiveNames());
  EXPECT_TRUE(again.isOutdoor());
  EXPECT_FLOAT_EQ(again.minBrightness(), 0.5f);
  for (const char* id : {"lamp", "lamp_lod1", "plain"}) {
    SCOPED_TRACE(id);
    auto* object = dynamic_cast<DynamicEffectObject*>(again.getDynEffectObjectManager()->FindActor(id));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(StageValues(object), StageValues(Find(id)));
    EXPECT_STREQ(object->GetDefinedType(), Find(id)->GetDefinedType());
  }
  // Checked against a literal too, since the comparison above would also hold if both stages had
  // lost their values.
  EXPECT_EQ(StageValues(Find("lamp")), (Lines{"point Light_intensity=3.000000"}));
  auto* lamp = dynamic_cast<DynamicEffectObject*>(again.getDynEffectObjectManager()->FindActor("lamp"));
  ASSERT_EQ(lamp->GetLinkedObjects().size(), 1u);
  EXPECT_EQ(lamp->GetLinkedObjects().front()->GetName(), "arm");
}

TEST_F(StageTest, APropertyFileHoldsTheActiveObjectsAndTheFirstClip) {
  ASSERT_TRUE(Init());
  InStore("stage/s.xml", StageFile(Object("lamp", "zk2_light_point", Intensity("3.000000"))));
  ASSERT_TRUE(stage->loadStage("../resources/stage/s.xml", 0, nullptr));
  StageAnimationClipMng* clips = stage->player()->GetClipManager();
  // A created clip is not yet part of the manager; it has to be added before a save can find it.
  StageAnimationClip* clip = clips->CreateClip(StageAnimationClip::kCommon, "wave");
  ASSERT_TRUE(clips->AddClip(clip));
  ASSERT_TRUE(stage->savePropertyFile("..\\resources\\stage\\props.xml", 0, 0));
  const XmlDocumentHandle saved(OpenStageDocument("../resources/stage/props.xml"));
  // Each step allows for a null from the one before, so a wrong file ends in a failed assertion
  // and not in a crash.
  RuXmlElement* root = saved != nullptr ? saved->FirstChildElement("PropertyFile") : nullptr;
  ASSERT_NE(root, nullptr);
  RuXmlElement* objects = root->FirstChildElement("SubEntitys");
  RuXmlElement* lamp = objects != nullptr ? objects->FirstChildElement("DynamicEffectObject") : nullptr;
  ASSERT_NE(lamp, nullptr);
  EXPECT_STREQ(lamp->Attribute("id"), "lamp");
  EXPECT_STREQ(lamp->Attribute("defined_type"), "zk2_light_point");
  EXPECT_NE(lamp->FirstChildElement("EntityList"), nullptr);
  RuXmlElement* effect = root->FirstChildElement("StageEffect");
  ASSERT_NE(effect, nullptr);
  EXPECT_STREQ(effect->Attribute("id"), "wave");
  // A folder that does not exist makes the save answer false.
  EXPECT_FALSE(stage->savePropertyFile("/nonexistent/folder/props.xml", 0, 0));
}

// A clip file over one object.
std::string ClipFile(const char* id, const char* object) {
  return std::string("<StageEffect id=\"") + id + "\" len=\"80\" type=\"common\"><DynamicEffectObject id=\"" + object +
         "\">" + Intensity("2.000000") + "</DynamicEffectObject></StageEffect>";
}

// An object can be known to clips, to the pending list and to the manager at once. Whichever way
// it is deleted, it has to leave all of them, or a later play or poll would reach freed memory.
TEST_F(StageTest, AnObjectDeletedWhileAClipListsItAndItsEntityLoadsLeavesNothingBehind) {
  ASSERT_TRUE(Init());
  InStore("stage/s.xml", StageFile(Object("glow", "zk2_light_point") + Object("box", "zk2_model") +
                                   Object("crate", "zk2_model") + Object("keep", "zk2_light_point")));
  InStore("stage/wave.xml", ClipFile("wave", "glow") + "");
  InStore("stage/glow.xml", ClipFile("glow", "glow"));
  ASSERT_TRUE(stage->loadStageProgressive("../resources/stage/s.xml", 0, nullptr));
  StageAnimationClipMng* clips = stage->player()->GetClipManager();
  ASSERT_TRUE(clips->LoadClip("../resources/stage/wave.xml"));
  StageAnimationClip* wave = clips->GetClip("wave");
  ASSERT_NE(wave, nullptr);
  // The clip file binds "glow" alone. The two models are added by hand, so that the clip lists
  // objects whose entities are also pending.
  wave->AddObject(Find("box"));
  wave->AddObject(Find("crate"));
  ASSERT_EQ(wave->GetObjects().size(), 3u);
  ASSERT_EQ(stage->pendingEntities().size(), 2u);

  // A new effect over a taken id: the old clip and object go, off every list.
  DynamicEffectObject* old = Find("glow");
  // The id names both the object and the clip, and both are replaced. The clip "wave" had bound
  // the old object and now lists just the two models.
  ASSERT_TRUE(stage->addStageEffect("glow", "zk2_light_point", "../resources/stage/glow.xml", 0));
  DynamicEffectObject* glow = Find("glow");
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(std::count(wave->GetObjects().begin(), wave->GetObjects().end(), old), 0);
  EXPECT_NE(clips->GetClip("glow"), nullptr);
  // An object destroyed while a clip lists it and its model is pending.
  stage->destroyDynamicEffectObject(Find("box"));
  EXPECT_EQ(wave->GetObjects().size(), 1u);
  EXPECT_EQ(stage->pendingEntities().size(), 1u);
  // An unknown type makes nothing, after the old object went.
  EXPECT_FALSE(stage->addStageEffect("keep", "zk2_nothing", "../resources/stage/glow.xml", 0));
  EXPECT_EQ(Find("keep"), nullptr);
  // Null is accepted and does nothing.
  stage->destroyDynamicEffectObject(nullptr);

  // Playing, polling and destroying the stage touch only what is there.
  stage->player()->SetStageClipPlaying("wave", true);
  stage->player()->SetStageClipPlaying("glow", true);
  stage->player()->Update(40);
  int count = 0;
  // The destroyed model must not count as a failed load.
  EXPECT_NE(stage->pollLoading(&count), -1);
  stage.reset();
}

TEST_F(StageTest, InitialiseReadiesTheRendererAroundTheHostsRegistrationAndTheEndUnregisters) {
  Registrations host(&engine);
  // Has to be set before the start, which is when the stage registers itself.
  SetEngineReleaseInterface(&host);
  engine.journal().Clear();
  ASSERT_TRUE(Init(false, 2));
  // The host is told after the first of two renderer preparations. By then the downloads are
  // running and handed to the player and the level is set, but the defined types have not been
  // read, so a host must not count on them.
  EXPECT_EQ(host.calls,
            (Lines{"add: prepared 1, downloads started and handed on, player level 2, defined types not yet"}));
  EXPECT_EQ(engine.journal().With("renderer.Prepare").size(), 2u);
  stage.reset();
  EXPECT_EQ(host.calls.back(), "remove");

  // With the flag set the renderer is not readied.
  stage = std::make_unique<Stage>();
  engine.journal().Clear();
  ASSERT_TRUE(Init(true));
  EXPECT_TRUE(engine.journal().With("renderer.Prepare").empty());
  stage.reset();
  // The host is a local, so it is taken out before the test ends and the tear-down destroys the
  // last stage.
  SetEngineReleaseInterface(nullptr);
  stage = std::make_unique<Stage>();
  // Two stages were started and ended with the interface set, which makes two additions and two
  // removals. The last stage adds no call.
  EXPECT_EQ(host.calls.size(), 4u);  // no interface, no call
}

TEST_F(StageTest, ALevelSwitchReachesThePostProcessorAndANullCameraDropsEveryPreset) {
  ASSERT_TRUE(Init());
  ASSERT_EQ(stage->getPostProcessor(), stage->postProcessor());
  stage->setLodLevel(2);
  EXPECT_EQ(stage->postProcessor()->getLodLevel(), 2);
  PostProcessParams table;
  // The table leads from a preset file to a parameter name and from there to four numbers.
  table["bloom.xml"]["Strength"] = {0.5f, 0, 0, 0};
  stage->applyPostProcess(table, false);
  EXPECT_FALSE(stage->postProcessor()->Applied().empty());
  // A null camera is a valid argument and means no presets at all, not that the present ones are
  // kept.
  stage->applyCameraPostProcess(nullptr, false);
  EXPECT_TRUE(stage->postProcessor()->Applied().empty());
}

TEST_F(StageTest, AnObjectWhoseEntityDownloadsIsForgottenByTheDownloadsWhenItGoes) {
  ASSERT_TRUE(Init());
  OnServer("art/box.dml", "model 1\nbox -1 0 -1 1 2 1\n");
  InStore("stage/s.xml", StageFile(Object("box", "zk2_model") + Object("keep", "zk2_model")));
  ASSERT_TRUE(stage->loadStageProgressive("../resources/stage/s.xml", 0, nullptr));
  StageDownloadManager* downloads = stage->downloads();
  auto* box = dynamic_cast<C3DEntity*>(Find("box")->FindEntity("model"));
  auto* keep = dynamic_cast<C3DEntity*>(Find("keep")->FindEntity("model"));
  // Both entities ask for the same file, so forgetting one of them has to go by entity and not by
  // file name.
  downloads->request("art/box.dml", 0, box, "model", 1);
  downloads->request("art/box.dml", 2, keep, "model", 1);
  ASSERT_EQ(downloads->PendingCount(), 2u);
  // Done while the download is still under way, which is when the records refer to the entity.
  stage->destroyDynamicEffectObject(Find("box"));
  EXPECT_EQ(downloads->PendingCount(), 1u);
  for (int i = 0; i < 4; ++i) VFS::Update(0, 0);  // the kept task finishes; nothing reads the deleted entity
  PendingDownload record;
  // The result is asked for with the same entity and the same number 2 as in the request.
  EXPECT_TRUE(downloads->getResult(keep, 2, &record));
  EXPECT_EQ(stage->pollLoading(nullptr), 1);
  stage.reset();
}

}  // namespace
}  // namespace KOV_CLIENT
