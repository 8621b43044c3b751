// The light marks from the player: the gizmos drawn for what the level and
// the play modes animate, the lights switched by their marks, and the scene
// switch.
#include "scene/prepass_light_entity.h"
#include "scene/scene_entity.h"
#include "stage/tests/player/playing_test_support.h"

namespace KOV_CLIENT::player_test {
namespace {

using Names = std::vector<std::string>;

// Records the lights whose gizmos are drawn, in order.
class GizmoManager final : public DynEffectObjectManager {
 public:
  // The base drawing is not called. A draw leaves just the light's name, so a light drawn twice is
  // recorded twice.
  void DrawGizmos(CPrePassLightEntity* light) override { drawn.emplace_back(light->GetName()); }
  Names drawn;
};

class PlayerLightMarksTest : public PlayingTest {
 protected:
  // The base fixture builds a full set first. Player, clips and stage are dropped before the new
  // manager goes into objects, because that assignment destroys the old manager they were set up
  // with. Stage and player are then built again in that order, since each takes a pointer to the
  // one before.
  void SetUp() override {
    PlayingTest::SetUp();
    player.reset();
    clips.reset();
    stage.reset();
    objects = std::make_unique<GizmoManager>();
    ASSERT_TRUE(objects->Init(renderer(), nullptr, 0, true));
    stage = std::make_unique<clip_test::TestStage>(objects.get());
    player = std::make_unique<OpenPlayer>(stage.get());
  }
  // The downcast holds only because SetUp put a GizmoManager into objects.
  Names& Drawn() { return static_cast<GizmoManager*>(objects.get())->drawn; }
  // An object whose one light is named after it.
  DynamicEffectObject* AddLit(const char* name) {
    auto* object = new DynamicEffectObject(objects.get(), name, "zk2_light");
    object->AttachEntity(objects->CreateEntityByType(clip_test::kLight, name, 0));
    EXPECT_TRUE(objects->AddActor(object));
    return object;
  }
  // Looks at the first entity alone and gives null when that is not a light.
  CPrePassLightEntity* LightOf(Actor* object) { return dynamic_cast<CPrePassLightEntity*>(object->GetEntityAt(0)); }
};

TEST_F(PlayerLightMarksTest, EachModeDrawsTheLightsItPlays) {
  AddLit("one");
  AddLit("two");
  AddLit("three");
  // Set on the player directly and not added to the manager, so its light does not come from the
  // walk over the manager's actors. It leads the lists below as long as the level is 0.
  player->staticObject = new DynamicEffectObject(objects.get(), "__static_object", "");
  player->staticObject->AttachEntity(objects->CreateEntityByType(clip_test::kLight, "static_light", 0));
  player->DrawLightVolumes();
  EXPECT_EQ(Drawn(), (Names{"static_light", "one", "two", "three"}));  // free running: every object

  AddClip("a", {"two"});
  // One playing clip ends the free-running case: "one" and "three" are no target of clip "a" and
  // drop out, while the static object's light stays.
  player->SetStageClipPlaying("a", true);
  Drawn().clear();
  player->DrawLightVolumes();
  EXPECT_EQ(Drawn(), (Names{"static_light", "two"}));

  // The script's playing clips and object mode as well; what two modes
  // reach is drawn twice.
  AddClip("s", {"three"});
  // Two items play the same clip, so "three" is reached once through each and appears twice in the
  // list below. That list also fixes the order of the modes: script, clip mode, object mode.
  AddItem("s", 0, 4);
  AddItem("s", 0, 4);
  player->SetScriptPlaying(true);
  player->Update(16);
  player->SetObjectPlaying(dynamic_cast<DynamicEffectObject*>(objects->FindActor("one")), true);
  Drawn().clear();
  player->DrawLightVolumes();
  EXPECT_EQ(Drawn(), (Names{"static_light", "three", "three", "two", "one"}));

  // At levels 1 and 2 the level's group alone, whatever plays.
  AddLit("far_lod2");
  // The static object's light and the three playing modes are passed over here; the "_lod2" ending
  // puts the new object into the group of level 2.
  stage->lodLevel = 2;
  Drawn().clear();
  player->DrawLightVolumes();
  EXPECT_EQ(Drawn(), Names{"far_lod2"});
  // Level 3 has no group of its own and does not fall back to free running, so the list stays
  // empty.
  stage->lodLevel = 3;
  Drawn().clear();
  player->DrawLightVolumes();
  EXPECT_TRUE(Drawn().empty());
}

// Four lights are lit objects or children of one, but two are switched off in different ways.
// Either flag alone, visible or active, is enough to leave a light out.
TEST_F(PlayerLightMarksTest, OnlyActiveVisibleLightsAreDrawnAndChildActorsToo) {
  DynamicEffectObject* parent = AddLit("parent");
  auto* child = new DynamicEffectObject(objects.get(), "child", "zk2_light");
  child->AttachEntity(objects->CreateEntityByType(clip_test::kLight, "child_light", 0));
  // A second entity that is no light: the walk has to pass over it without a cast going wrong.
  child->AttachEntity(objects->CreateEntityByType("model", "not_a_light", 0));
  ASSERT_TRUE(parent->AddChildActor(child));
  DynamicEffectObject* hidden = AddLit("hidden");
  LightOf(hidden)->SetVisible(false);
  DynamicEffectObject* inactive = AddLit("inactive");
  LightOf(inactive)->SetActive(false);
  player->DrawLightVolumes();
  EXPECT_EQ(Drawn(), (Names{"parent", "child_light"}));
  // A null object or clip draws nothing, so the two names from the draw above are still the whole
  // list.
  player->DrawObjectLightVolumes(nullptr);
  player->DrawClipLightVolumes(nullptr);
  EXPECT_EQ(Drawn().size(), 2u);
}

TEST_F(PlayerLightMarksTest, TheSceneSwitchClearsTheMarksOrSendsTheColoursAgain) {
  CPrePassLightEntity* a = LightOf(AddLit("a"));
  CPrePassLightEntity* b = LightOf(AddLit("b"));
  objects->MarkLightActive(a);
  objects->MarkLightActive(b);
  const std::size_t marks = objects->GetLightMarks()->size();
  // Marks take effect at the rebuild of the tables, not when they are set. That is why each check
  // of IsLightOn follows a rebuild.
  player->RebuildLightTables();
  EXPECT_TRUE(a->IsLightOn());
  player->ApplySceneSwitch(false);
  player->RebuildLightTables();
  EXPECT_FALSE(a->IsLightOn());
  EXPECT_FALSE(b->IsLightOn());
  EXPECT_EQ(objects->GetLightMarks()->size(), marks);  // the entries stay

  const KOVColor ambient{0.25f, 0.5f, 0.75f, 1};
  const KOVColor actor{0.1f, 0.2f, 0.3f, 1};
  objects->GetScene()->SetAmbientColor(&ambient);
  objects->GetScene()->SetAmbientActorColor(&actor);
  // Cleared after the two setters, so that the journal holds just what the switch itself sends.
  engine.journal().Clear();
  player->ApplySceneSwitch(true);
  const std::string scene = headless_engine::StateOf(objects->GetScene()->GetEngineScene())->id;
  EXPECT_EQ(Journal(scene + ".SetAmbient"),
            (Names{scene + ".SetAmbientColor(0.25,0.5,0.75,1)", scene + ".SetAmbientActorColor(0.1,0.2,0.3,1)"}));
  EXPECT_EQ(objects->GetScene()->GetAmbientColor()->g, 0.5f);
  EXPECT_EQ(objects->GetLightMarks()->size(), marks);
}

}  // namespace
}  // namespace KOV_CLIENT::player_test
