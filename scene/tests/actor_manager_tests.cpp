// The actor manager: entities by type name, actors by name and by
// level-of-detail group, the light marks and the stand-in spot lights.
#include "scene/actor_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/light_stand_in.h"
#include "scene/actor.h"
#include "scene/avatar_entity.h"
#include "scene/avatar_skeleton_model_entity.h"
#include "scene/entity_kinds.h"
#include "scene/graphic_log.h"
#include "scene/model_entity.h"
#include "scene/scene_entity.h"
#include "scene/wimble_light_entity.h"
#include "scene_test_support.h"

namespace scene_test {
namespace {

using KOV_CLIENT::Actor;
using KOV_CLIENT::ActorManager;
using KOV_CLIENT::C3DEntity;
using KOV_CLIENT::CMediaEndEntity;
using KOV_CLIENT::CWimblePrePassLightEntity;

// Base fixture for the manager's tests. Each test calls Make first, since the helpers below work
// through the manager it creates. The log captures what the manager writes, so that tests can
// compare whole lines.
class ActorManagerTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // SetTarget hands back the target it replaces. It is kept here so that TearDown can put it
    // back, as the log object is shared beyond this fixture and would otherwise point at a
    // destroyed member.
    previous = KOV_CLIENT::GetGraphicLog()->SetTarget(&log);
  }
  void TearDown() override {
    // The manager goes first, while the captured log and the base fixture's engine still exist for
    // its destructor to use. A test that has already reset it loses nothing, since resetting an
    // empty pointer does nothing.
    actors.reset();
    KOV_CLIENT::GetGraphicLog()->SetTarget(previous);
    SceneTest::TearDown();
  }
  // A second call in one test destroys the earlier manager before Init runs on the new one.
  // References, actors and entities taken from the earlier one must not be used after that.
  ActorManager& Make(bool placeholders = true) {
    actors = std::make_unique<ActorManager>();
    EXPECT_TRUE(actors->Init(renderer(), nullptr, 0, placeholders));
    return *actors;
  }
  // An actor with one model entity, owned by the manager once added.
  Actor* NewActor(const char* name) {
    // The actor is built on the current manager, so Make must have run. Until AddActor accepts it
    // the caller owns it, which is why tests that expect a refusal or a removal hold it in a
    // unique_ptr.
    auto* actor = new Actor(actors.get(), name);
    actor->AttachEntity(new C3DEntity(manager, std::string(name) + ".model", NewModel()));
    return actor;
  }
  // Compares addresses without touching the entity, and looks in the scene's list rather than
  // asking the entity itself.
  bool InScene(const CMediaEndEntity* entity) {
    const auto& all = actors->GetScene()->GetEntities();
    return std::find(all.begin(), all.end(), entity) != all.end();
  }
  std::size_t ActiveCount() {
    std::size_t n = 0;
    // The walk's position is kept by the manager, not by the caller, so this count must not be
    // taken in the middle of another walk over the actors.
    actors->BeginActors();
    while (actors->NextActor() != nullptr) ++n;
    return n;
  }

  CapturedLog log;
  KOV_CLIENT::IGraphicLogTarget* previous = nullptr;
  std::unique_ptr<ActorManager> actors;
};

TEST_F(ActorManagerTest, InitMakesTheSceneAndThreeStandInSpotLightsOutsideIt) {
  // Before Init there is no scene to share, and the getter answers null.
  EXPECT_EQ(ActorManager().GetSharedValue(), nullptr);
  ActorManager& m = Make();
  EXPECT_EQ(m.GetGraphicsResMng(), manager);
  ASSERT_NE(m.GetSharedValue(), nullptr);  // what its pets join
  EXPECT_EQ(m.GetSharedValue(), m.GetScene());
  ASSERT_NE(m.GetScene(), nullptr);
  EXPECT_TRUE(m.GetScene()->GetEntities().empty());
  for (int i = 0; i < 3; ++i) {
    CWimblePrePassLightEntity* light = m.GetLod2SpotLight(i);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->GetName(), "lod2Light_spot_" + std::to_string(i));
    EXPECT_EQ(light->GetAffectParam(), 2);
    EXPECT_EQ(m.GetLightMarks()->count(light), 1u);
  }
  // The three lights are in no scene and no actor, so the zero counts show that the manager itself
  // releases them along with its scene.
  actors.reset();
  EXPECT_EQ(engine.LiveObjects(), 0);
  EXPECT_EQ(engine.LiveScenes(), 0);
}

TEST_F(ActorManagerTest, TypeNamesIgnoreCaseAndChooseTheKind) {
  ActorManager& m = Make();
  struct Case {
    const char* type;
    int kind;
  };
  namespace kind = KOV_CLIENT::entity_kind;
  const Case cases[] = {{"Camera", kind::kCamera},
                        {"EFFECT", kind::kEffect},
                        {"point_prepass_light", kind::kPointLight},
                        {"Wimble_Prepass_Light", kind::kWimbleLight},
                        {"direction_prepass_light", kind::kDirectionLight},
                        {"area_prepass_light", kind::kAreaLight},
                        {"model", kind::kModel},
                        {"System", kind::kSystem},
                        {"avatar", kind::kAvatar},
                        {"avatar_female", kind::kAvatar},
                        {"Avatar_Male", kind::kAvatar},
                        {"npc", kind::kSkeletonModel},
                        {"system_lightmap", kind::kLightmapAdjust},
                        {"PET", kind::kAvatarSkeletonModel}};
  const std::size_t marks = m.GetLightMarks()->size();
  for (const Case& c : cases) {
    // The type string serves as the name as well. The new entity joins neither scene nor actor, so
    // the test owns it and must give it back through DestroyEntity.
    CMediaEndEntity* e = m.CreateEntityByType(c.type, c.type, 1);
    ASSERT_NE(e, nullptr) << c.type;
    EXPECT_EQ(e->GetKind(), c.kind) << c.type;
    EXPECT_EQ(e->GetScene(), nullptr) << c.type;
    EXPECT_EQ(e->GetActor(), nullptr) << c.type;
    m.DestroyEntity(e);
  }
  EXPECT_EQ(m.GetLightMarks()->size(), marks);  // each light's mark went with it
  EXPECT_EQ(m.CreateEntityByType("tree", "t", 0), nullptr);
  EXPECT_EQ(m.CreateEntityByType(nullptr, "t", 0), nullptr);
  // Without Init even a known type name yields null, the same answer as for an unknown or null
  // type.
  ActorManager bare;
  EXPECT_EQ(bare.CreateEntityByType("model", "m", 0), nullptr);
}

TEST_F(ActorManagerTest, AMaleOrFemaleDancerCutsBetweenActionsAndThePlainAvatarKeepsTheDefaults) {
  ActorManager& m = Make();
  // The static casts check nothing at run time. They hold because this type name is known to
  // produce an avatar entity, as the kind table in the test above establishes.
  auto* male =
      static_cast<KOV_CLIENT::AvatarEntity*>(static_cast<C3DEntity*>(m.CreateEntityByType("Avatar_Male", "male", 0)));
  auto* plain =
      static_cast<KOV_CLIENT::AvatarEntity*>(static_cast<C3DEntity*>(m.CreateEntityByType("avatar", "plain", 0)));
  EXPECT_TRUE(male->IsMale());
  // Mode 3 is the one SetTransitionMode uses when smooth is false. With both transition times at 0
  // one action replaces the other with no blend, where the plain avatar keeps 0.45 s each way.
  EXPECT_EQ(male->GetChannelTransitionMode(0), 3);
  EXPECT_EQ(male->GetTransitionTimeFromCurrent(0), 0.0f);
  EXPECT_EQ(male->GetTransitionTimeToNext(0), 0.0f);
  EXPECT_FALSE(plain->IsMale());  // the default avatar sex
  EXPECT_FLOAT_EQ(plain->GetTransitionTimeFromCurrent(0), 0.45f);
  EXPECT_FLOAT_EQ(plain->GetTransitionTimeToNext(0), 0.45f);
  // The default sex applies to the plain type name at creation: "avatar" gave a female before this
  // call and gives a male after it.
  m.SetDefaultAvatarSex(true);
  auto* now_male =
      static_cast<KOV_CLIENT::AvatarEntity*>(static_cast<C3DEntity*>(m.CreateEntityByType("avatar", "next", 0)));
  EXPECT_TRUE(now_male->IsMale());
  for (CMediaEndEntity* e : {static_cast<CMediaEndEntity*>(male), static_cast<CMediaEndEntity*>(plain),
                             static_cast<CMediaEndEntity*>(now_male)})
    m.DestroyEntity(e);
}

TEST_F(ActorManagerTest, PlaceholdersGiveModelsAndNpcsTheDefaultResourcesLoadedAtOnce) {
  for (bool placeholders : {true, false}) {
    ActorManager& m = Make(placeholders);
    auto* model = static_cast<C3DEntity*>(m.CreateEntityByType("model", "m", 0));
    auto* npc = static_cast<C3DEntity*>(m.CreateEntityByType("NPC", "n", 0));
    EXPECT_EQ(model->GetResourceName(), placeholders ? kModel : "") << placeholders;
    EXPECT_EQ(npc->GetResourceName(), placeholders ? kNpc : "") << placeholders;
    // With placeholders the entity is ready as soon as it is created, with no update in between,
    // so the default resource is loaded synchronously. Without them it has no resource name and
    // stays unloaded.
    const KOV_CLIENT::EntityState state =
        placeholders ? KOV_CLIENT::EntityState::kReady : KOV_CLIENT::EntityState::kNotLoaded;
    EXPECT_EQ(model->GetState(), state) << placeholders;
    EXPECT_EQ(npc->GetState(), state) << placeholders;
    // Both must go before the loop turns, because the next Make destroys the manager that created
    // them.
    m.DestroyEntity(model);
    m.DestroyEntity(npc);
  }
  ActorManager& m = Make();
  // A null argument leaves that default as it was: the model path changes to the one given, while
  // the effect and dress paths checked below keep their initial values.
  m.SetDefaultResources(nullptr, kNpc, nullptr, nullptr);
  EXPECT_EQ(m.GetDefaultModel(), kNpc);
  EXPECT_EQ(m.GetDefaultEffect(), "../data/universal/asset/null.spe");
  EXPECT_EQ(m.GetDefaultDress(), "../resources/config/shared/item/dress.xml");
}

TEST(ActorLodLevel, ComesFromTheNameEnding) {
  struct Case {
    const char* name;
    int level;
  };
  // Case is ignored, so "Stage_LOD1" gives 1. An earlier, different level does no harm
  // ("x_lod2_lod1" gives 1), but the same ending twice gives -1. The system config name gives 0
  // unless a level ending follows it, and a name without a level, an empty one or null gives -1.
  const Case cases[] = {{"Stage_LOD1", 1},
                        {"a_lod1_lod1", -1},
                        {"zk2_SYSTEM_CONFIG", 0},
                        {"tree", -1},
                        {"tree_lod2", 2},
                        {"x_lod2_lod1", 1},
                        {"_lod1", 1},
                        {"", -1},
                        {"zk2_system_config_lod1", 1},
                        {nullptr, -1}};
  for (const Case& c : cases) EXPECT_EQ(KOV_CLIENT::GetLodLevel(c.name), c.level) << (c.name ? c.name : "null");
}

TEST_F(ActorManagerTest, ALevelGroupParksItsActorsAndBringsThemBack) {
  ActorManager& m = Make();
  Actor* tree = NewActor("tree_lod2");
  Actor* rock = NewActor("rock");
  ASSERT_TRUE(m.AddActor(tree));
  ASSERT_TRUE(m.AddActor(rock));
  // Taken while the actor is active, so the same entity can be followed out of the scene and back
  // in as the group is parked and activated.
  CMediaEndEntity* leaf = tree->GetEntityAt(0);
  EXPECT_EQ(m.FindEntryByName("tree_lod2"), tree);  // active and held by its entry
  EXPECT_EQ(m.FindEntryByName("rock"), nullptr);
  EXPECT_TRUE(InScene(leaf));

  // Parking takes the actor off the active list and its entities out of the scene, yet the group
  // entry keeps the pointer. That entry is then what FindEntryByName, FindGroupActor and the group
  // walk reach it through.
  m.DeactivateLodGroup(2);
  EXPECT_EQ(m.FindActor("tree_lod2"), nullptr);
  EXPECT_FALSE(InScene(leaf));
  EXPECT_EQ(m.FindEntryByName("tree_lod2"), tree);
  EXPECT_EQ(m.FindGroupActor("tree_lod2"), tree);  // parked
  m.BeginIterateGroup(2);
  EXPECT_STREQ(m.NextGroupActorName(2), "tree_lod2");
  EXPECT_EQ(m.NextGroupActorName(2), nullptr);

  m.ActivateLodGroup(2);
  EXPECT_EQ(m.FindActor("tree_lod2"), tree);
  EXPECT_TRUE(InScene(leaf));
  EXPECT_EQ(m.FindEntryByName("tree_lod2"), nullptr);  // the entry stays, cleared
  EXPECT_EQ(m.FindGroupActor("tree_lod2"), tree);      // reached as the active actor
  EXPECT_EQ(m.FindGroupActor("rock"), rock);           // any active actor of the name
  // The walk passes over an entry that holds no actor, so a group whose actors are all active
  // looks empty here.
  m.BeginIterateGroup(2);
  EXPECT_EQ(m.NextGroupActor(2), nullptr);
  EXPECT_EQ(m.NextGroupActorName(2), nullptr);
  m.BeginIterateGroup(1);  // one cursor: group 2 is not walked meanwhile
  EXPECT_EQ(m.NextGroupActorName(2), nullptr);
  EXPECT_EQ(ActiveCount(), 2u);
}

TEST_F(ActorManagerTest, ARepeatedNameAndAFailedRemovalAreLoggedAndChangeNothing) {
  ActorManager& m = Make();
  Actor* first = NewActor("dancer");
  // The refused actor stays the test's property. The unique_ptr deletes it at the end of the test
  // body, before TearDown destroys the manager it was built on.
  auto second = std::unique_ptr<Actor>(NewActor("dancer"));
  ASSERT_TRUE(m.AddActor(first));
  EXPECT_TRUE(m.AddActor(first));  // the same actor: no duplicate
  EXPECT_FALSE(m.AddActor(second.get()));
  EXPECT_FALSE(m.RemoveActor(second.get()));
  EXPECT_FALSE(m.AddActor(nullptr));
  EXPECT_FALSE(m.RemoveActor(nullptr));
  // Two lines for four refusals: the repeated add and the removal of an actor that merely shares a
  // filed name are logged, while both null calls fail silently. Adding the same actor again
  // succeeds without a line.
  EXPECT_EQ(log.lines,
            (Lines{"ActorManager add_actor repeated, name = dancer", "ActorManager remove_actor dancer fail "}));
  EXPECT_EQ(ActiveCount(), 1u);
  EXPECT_EQ(m.FindActorByName("dancer"), first);
  // Still one entity, so the second add of the same actor did not put its model into the scene
  // twice.
  EXPECT_EQ(m.GetScene()->GetEntities().size(), 1u);
}

TEST_F(ActorManagerTest, ANameFindsItsActiveActorThroughAddsAndRemovals) {
  ActorManager& m = Make();
  // Removal hands the actor back to the caller, so the test must delete it. The actors that stay
  // added are left to DeleteAllActors.
  auto first = std::unique_ptr<Actor>(NewActor("dancer"));
  ASSERT_TRUE(m.AddActor(first.get()));
  ASSERT_TRUE(m.AddActor(NewActor("dancer2")));
  ASSERT_TRUE(m.RemoveActor(first.get()));
  EXPECT_EQ(m.FindActor("dancer"), nullptr);
  EXPECT_EQ(m.FindActorByName("dancer"), nullptr);
  Actor* second = NewActor("dancer");
  ASSERT_TRUE(m.AddActor(second));
  EXPECT_EQ(m.FindActor("dancer"), second);
  // FindActor needs the whole name, so a prefix of both active names finds nothing.
  EXPECT_EQ(m.FindActor("dance"), nullptr);
  EXPECT_EQ(m.FindActor(nullptr), nullptr);
  // A pattern finds the first actor in list order whose name holds it.
  EXPECT_EQ(m.FindActorByPattern("dance"), m.FindActor("dancer2"));
  EXPECT_EQ(m.FindActorByPattern("r2"), m.FindActor("dancer2"));
  EXPECT_EQ(m.FindActorByPattern("chair"), nullptr);
  EXPECT_EQ(m.FindActorByPattern(nullptr), nullptr);
  m.DeleteAllActors();
  EXPECT_EQ(m.FindActor("dancer"), nullptr);
  EXPECT_EQ(m.FindActor("dancer2"), nullptr);
}

TEST_F(ActorManagerTest, AnActorRemovedAndDeletedIsNotBroughtBackByItsGroup) {
  ActorManager& m = Make();
  Actor* tree = NewActor("tree_lod1");
  ASSERT_TRUE(m.AddActor(tree));
  // Removal must also clear the group entry. The caller may delete the actor next, and an entry
  // still holding it would make ActivateLodGroup add a freed pointer.
  ASSERT_TRUE(m.RemoveActor(tree));
  EXPECT_EQ(m.FindEntryByName("tree_lod1"), nullptr);
  delete tree;
  m.ActivateLodGroup(1);
  EXPECT_EQ(m.FindActor("tree_lod1"), nullptr);
  actors.reset();  // under ASan: no use of the freed actor, no second delete
  EXPECT_EQ(engine.LiveObjects(), 0);
}

TEST_F(ActorManagerTest, DeletingAllActorsClearsTheEntriesThatHeldThem) {
  ActorManager& m = Make();
  ASSERT_TRUE(m.AddActor(NewActor("a_lod2")));
  ASSERT_TRUE(m.AddActor(NewActor("b")));
  m.DeleteAllActors();
  EXPECT_EQ(ActiveCount(), 0u);
  // An active actor with a level name is held by its group entry as well as by the active list.
  // Both must let go, or this lookup would return a deleted actor.
  EXPECT_EQ(m.FindEntryByName("a_lod2"), nullptr);
  EXPECT_TRUE(m.GetScene()->GetEntities().empty());
  int not_loaded = 0;
  EXPECT_TRUE(m.IsAllActorsLoaded(&not_loaded));
  EXPECT_EQ(not_loaded, 0);
}

TEST_F(ActorManagerTest, TheDestructorDeletesParkedAndActiveActorsAndTheirEntities) {
  ActorManager& m = Make();
  // The three actors cover each way of being held: by an entry alone once group 1 is parked, by an
  // entry and the active list together, and by the active list alone. The middle one must be
  // deleted once, not twice.
  ASSERT_TRUE(m.AddActor(NewActor("parked_lod1")));
  ASSERT_TRUE(m.AddActor(NewActor("active_lod2")));
  ASSERT_TRUE(m.AddActor(NewActor("plain")));
  m.DeactivateLodGroup(1);
  actors.reset();
  EXPECT_EQ(engine.LiveObjects(), 0);
  EXPECT_EQ(engine.LiveScenes(), 0);
}

TEST_F(ActorManagerTest, AParkedActorThatANamesakeDisplacesFromItsEntryStillGoesWithTheManager) {
  ActorManager& m = Make();
  ASSERT_TRUE(m.AddActor(NewActor("tree_lod1")));
  m.DeactivateLodGroup(1);  // parked: its entry alone holds it
  Actor* namesake = NewActor("tree_lod1");
  // The add succeeds because the parked actor is no longer active under that name. The entry now
  // points at the namesake, so the first actor can't be found by name any more but still belongs
  // to the manager.
  ASSERT_TRUE(m.AddActor(namesake));
  EXPECT_EQ(m.FindEntryByName("tree_lod1"), namesake);
  actors.reset();
  EXPECT_EQ(engine.LiveObjects(), 0);  // the displaced actor's model too
}

// Adds detailed lights that belong to no actor. The test owns those, so they are listed and
// destroyed while the manager still exists.
class LightActorTest : public ActorManagerTest {
 protected:
  // A spot light that stands for a detailed one at level 2: "_lod1" in its
  // name and affect 2, with values of its own.
  CWimblePrePassLightEntity* Detailed(const std::string& name, float intensity, int affect = 2) {
    auto* light = static_cast<CWimblePrePassLightEntity*>(
        static_cast<C3DEntity*>(actors->CreateEntityByType("wimble_prepass_light", name.c_str(), 0)));
    light->SetAffectParam(affect);
    light->SetIntensity(intensity);
    // Every value is derived from the intensity, so a copied set shows which light it came from:
    // intensity 3 means angles 13 and 23 and a far range of 103.
    light->GetEngineLight()->SetAngles(10.0f + intensity, 20.0f + intensity);
    light->GetEngineLight()->SetRange(1.0f, 100.0f + intensity);
    // A test that gives the light to an actor or destroys it must take it off this list, or
    // TearDown would destroy it a second time.
    loose.push_back(light);
    return light;
  }
  void TearDown() override {
    // DestroyEntity needs the manager, which the base TearDown resets, so this loop has to come
    // first. For the same reason a test with lights on the list must not reset the manager itself.
    for (CWimblePrePassLightEntity* light : loose) actors->DestroyEntity(light);
    ActorManagerTest::TearDown();
  }
  const headless_engine::LightState& Engine(const CWimblePrePassLightEntity* light) {
    return *headless_engine::LightStateOf(light->GetEngineObject());
  }
  bool ToldReal(const CWimblePrePassLightEntity* light) {
    // Looks for the call in the engine's journal under the light object's name, and demands
    // exactly one entry, so a repeated call would fail the check too.
    const Lines told = Journal(State(light->GetEngineObject()).name + ".SetRealLight(1)");
    return told.size() == 1;
  }

  std::vector<CWimblePrePassLightEntity*> loose;  // in no actor
};

TEST_F(LightActorTest, AtLevelTwoTheFirstThreeQualifyingLightsLendTheirValues) {
  ActorManager& m = Make();
  // Made in this order, they are walked in it, whatever their addresses.
  Detailed("stage_LOD1_a", 1);
  Detailed("other", 7, 2);   // no "_lod1" anywhere
  Detailed("b_lod1", 2, 1);  // affect 1
  Detailed("c_lod1", 3);
  Detailed("d_lod1", 4);
  Detailed("e_lod1", 5);
  Detailed("f_lod1", 6);
  m.UpdateLightActors(2);
  const float expected[] = {1, 3, 4};
  for (int i = 0; i < 3; ++i) {
    CWimblePrePassLightEntity* target = m.GetLod2SpotLight(i);
    EXPECT_FLOAT_EQ(target->GetIntensity(), expected[i]) << i;
    EXPECT_FLOAT_EQ(Engine(target).inner_angle, 10 + expected[i]) << i;
    EXPECT_FLOAT_EQ(Engine(target).outer_angle, 20 + expected[i]) << i;
    EXPECT_FLOAT_EQ(Engine(target).far_range, 100 + expected[i]) << i;
    EXPECT_TRUE(ToldReal(target)) << i;
    EXPECT_TRUE(InScene(target)) << i;
  }
  EXPECT_TRUE(m.AreLod2LightsInScene());
  m.UpdateLightActors(1);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(InScene(m.GetLod2SpotLight(i))) << i;
  EXPECT_FALSE(m.AreLod2LightsInScene());
}

TEST_F(LightActorTest, AnActorsLevelNameQualifiesItsLightAndNoneQualifyingStillShowsAllThree) {
  ActorManager& m = Make();
  m.UpdateLightActors(2);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(InScene(m.GetLod2SpotLight(i))) << i;
  EXPECT_EQ(m.GetScene()->GetEntities().size(), 3u);
  // The light's own name, "plain", does not qualify, so its values can be lent only on account of
  // the actor's name.
  auto* owner = new Actor(actors.get(), "truss_lod1");
  owner->AttachEntity(Detailed("plain", 9));
  loose.pop_back();  // the actor's now
  ASSERT_TRUE(m.AddActor(owner));
  m.UpdateLightActors(2);
  EXPECT_FLOAT_EQ(m.GetLod2SpotLight(0)->GetIntensity(), 9);
  EXPECT_EQ(m.GetScene()->GetEntities().size(), 4u);  // the three once each, and the owner's light
}

TEST_F(LightActorTest, ClearingTheMarksKeepsEveryEntry) {
  ActorManager& m = Make();
  CWimblePrePassLightEntity* light = Detailed("x", 1);
  m.MarkLightActive(light);
  EXPECT_TRUE(m.GetLightMarks()->at(light));
  const std::size_t entries = m.GetLightMarks()->size();
  m.ClearLightMarks();
  EXPECT_EQ(m.GetLightMarks()->size(), entries);
  for (const auto& [entry, mark] : *m.GetLightMarks()) EXPECT_FALSE(mark);
  m.DestroyEntity(light);
  loose.pop_back();
  EXPECT_EQ(m.GetLightMarks()->size(), entries - 1);
}

}  // namespace
}  // namespace scene_test
