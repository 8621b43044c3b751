// Actors: the update order, transforms, lists and their names, loading,
// boxes and picking.
#include "scene/actor.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/math/mat4.h"
#include "core/math/quaternion.h"
#include "scene/actor_control.h"
#include "scene/actor_manager.h"
#include "scene/entity_kinds.h"
#include "scene/immediate_operations.h"
#include "scene/interact_obb.h"
#include "scene/prepass_light_entity.h"
#include "scene/scene_entity.h"
#include "scene_test_support.h"

namespace scene_test {
namespace {

using KOV_CLIENT::Actor;
using KOV_CLIENT::C3DEntity;

// Every control writes to the fixture's shared log, so the order of its lines is the order in
// which an actor ran or dropped its controls. The log is held by reference and must outlive the
// control.
class Control final : public KOV_CLIENT::IActorControl {
 public:
  Control(Lines& log, std::string name, bool exclusive = false)
      : log_(log), name_(std::move(name)), exclusive_(exclusive) {}
  // The destructor's line is how a test sees who deleted a control and when. Tests that check
  // updates compare or clear the log before their actors go out of scope.
  ~Control() override { log_.push_back(name_ + " deleted"); }
  void setActor(Actor* actor) override { actor_ = actor; }
  Actor* getActor() override { return actor_; }
  void update(float) override { log_.push_back(name_ + " updated"); }
  const char* getName() override { return name_.c_str(); }
  void setName(const std::string& name) override { name_ = name; }
  // Counts the questions as well as answering them, so a test can tell one query per update from
  // several that happen to agree.
  bool isExclusive() override {
    ++asked;
    return exclusive_;
  }
  int asked = 0;

 private:
  Lines& log_;
  std::string name_;
  bool exclusive_;
  Actor* actor_ = nullptr;
};

class ActorTest : public SceneTest {
 protected:
  // The base comes first because it provides the manager and renderer used here. The actor manager
  // takes the scene's raw pointer, so the scene has to exist before it.
  void SetUp() override {
    SceneTest::SetUp();
    engine_scene = renderer()->CreateScene("actors");
    scene = std::make_unique<KOV_CLIENT::CSceneEntity>(manager, engine_scene, 0);
    actors = std::make_unique<KOV_CLIENT::ActorManager>(manager, scene.get());
  }
  // Takes things down in the reverse order of SetUp: the actor manager holds a pointer to the
  // scene, and the scene was built on the engine scene, so the engine scene is released after
  // both.
  void TearDown() override {
    actors.reset();
    scene.reset();
    engine_scene->Release();
    SceneTest::TearDown();
  }
  // An entity the actor owns (released through the manager).
  C3DEntity* NewEntity(const std::string& name) { return new C3DEntity(manager, name, NewModel()); }

  ZARO::IScene* engine_scene = nullptr;
  std::unique_ptr<KOV_CLIENT::CSceneEntity> scene;
  std::unique_ptr<KOV_CLIENT::ActorManager> actors;
  Lines log;
};

// The exclusive control sits between two others on purpose. If controls were simply run in order
// until an exclusive one turned up, "first" would be in the log too.
TEST_F(ActorTest, AnExclusiveControlIsTheWholeUpdateOfItsFrame) {
  Actor actor(actors.get(), "a");
  // Children, controls and entities made with new pass to the actor once it accepts them, so the
  // test deletes none of them itself unless it takes them out again.
  auto* child = new Actor(actors.get(), "child");
  actor.AddChildActor(child);
  child->AddControl(new Control(log, "child control"));
  auto* light = new KOV_CLIENT::CPrePassLightEntity(manager, "light", renderer()->CreatePrePassLight(1));
  actor.AttachEntity(light);
  actor.AddControl(new Control(log, "first"));
  actor.AddControl(new Control(log, "exclusive", true));
  actor.AddControl(new Control(log, "last"));
  actor.Update(16);
  EXPECT_EQ(log, Lines{"exclusive updated"});
  // The frame stopped before the entities: the light was neither marked in the manager nor updated
  // in the engine, and the child's control is missing from the log.
  EXPECT_TRUE(actors->GetLightMarks()->empty());
  EXPECT_EQ(State(light->GetEngineObject()).updates, 0);
  log.clear();
  // FindControl lends the pointer and RemoveControl gives up the actor's hold on it, so this
  // unique_ptr becomes the sole owner. Without the removal the control would be deleted twice.
  std::unique_ptr<KOV_CLIENT::IActorControl> taken(actor.FindControl("exclusive"));
  EXPECT_TRUE(actor.RemoveControl(taken.get()));  // not deleted: the test's now
  actor.Update(16);
  // With the exclusive control gone, the rest run in the order they were added, and the child's
  // controls follow the parent's own.
  EXPECT_EQ(log, (Lines{"first updated", "last updated", "child control updated"}));
  EXPECT_EQ(actors->GetLightMarks()->at(light), true);
  EXPECT_EQ(State(light->GetEngineObject()).updates, 1);
}

// A single control must give the same result as a longer list: exclusive stops the children and
// entities, not exclusive lets them run. Both answers are tried on a fresh actor.
TEST_F(ActorTest, ALoneControlIsAskedOnceAndKeepsOrLeavesTheChildrenAndEntitiesByItsAnswer) {
  for (const bool exclusive : {true, false}) {
    SCOPED_TRACE(exclusive);
    log.clear();
    Actor actor(actors.get(), "a");
    auto* child = new Actor(actors.get(), "child");
    actor.AddChildActor(child);
    child->AddControl(new Control(log, "child control"));
    auto* light = new KOV_CLIENT::CPrePassLightEntity(manager, "light", renderer()->CreatePrePassLight(1));
    actor.AttachEntity(light);
    auto* only = new Control(log, "only", exclusive);
    actor.AddControl(only);
    actor.Update(16);
    // One question per update is the rule: the answer has to be kept and used both for the control
    // itself and for the decision about children and entities.
    EXPECT_EQ(only->asked, 1);
    EXPECT_EQ(log, exclusive ? Lines{"only updated"} : (Lines{"only updated", "child control updated"}));
    EXPECT_EQ(State(light->GetEngineObject()).updates, exclusive ? 0 : 1);
    // The marks are keyed by light pointer in the fixture's manager, which outlives this pass and
    // its light, so they are emptied before the next pass.
    actors->GetLightMarks()->clear();
  }
}

// Adds both a child and an entity and then takes one out again, in both combinations. An actor
// that noted "nothing left to visit" after the removal would wrongly skip the other kind.
TEST_F(ActorTest, WhatIsLeftOfTheChildrenAndEntitiesAfterARemovalIsStillUpdated) {
  for (const bool removeChild : {true, false}) {
    SCOPED_TRACE(removeChild);
    log.clear();
    Actor actor(actors.get(), "a");
    actor.AddControl(new Control(log, "only"));
    auto* child = new Actor(actors.get(), "child");
    child->AddControl(new Control(log, "child control"));
    auto* light = new KOV_CLIENT::CPrePassLightEntity(manager, "light", renderer()->CreatePrePassLight(1));
    // What is removed belongs to the test again. These holders are declared after the actor and so
    // are destroyed before it, which is fine because the actor no longer lists what they hold.
    std::unique_ptr<Actor> removedChild;
    std::unique_ptr<KOV_CLIENT::CPrePassLightEntity> removedLight;
    if (removeChild) {
      actor.AttachEntity(light);
      actor.AddChildActor(child);
      actor.RemoveChildActor(child);
      removedChild.reset(child);
    } else {
      actor.AddChildActor(child);
      actor.AttachEntity(light);
      actor.DetachEntity(light);
      removedLight.reset(light);
    }
    actor.Update(16);
    EXPECT_EQ(log, removeChild ? Lines{"only updated"} : (Lines{"only updated", "child control updated"}));
    // The light stays in reach of the test in both passes: attached it gets its one update,
    // detached it gets none.
    EXPECT_EQ(State(light->GetEngineObject()).updates, removeChild ? 1 : 0);
    actors->GetLightMarks()->clear();
  }
}

// The engine object's count of location sets shows when a matrix was really composed and pushed,
// so calls that change nothing can be told from calls that do.
TEST_F(ActorTest, SettersComposeOnlyOnAChangeAndRotationsAreTheConjugateOfYZXDegrees) {
  Actor actor(actors.get(), "a");
  C3DEntity* entity = NewEntity("e");
  actor.AttachEntity(entity);
  // Taken after attaching, so any location set during the attachment is left out of the counts
  // below.
  const long sets = State(entity->GetEngineObject()).location_sets;
  const KOVVec3 p{1, 2, 3};
  actor.SetPosition(&p);
  actor.SetPosition(&p);
  // Two calls with the same position raise the count by one: the second finds the stored value
  // equal and stops.
  EXPECT_EQ(State(entity->GetEngineObject()).location_sets, sets + 1);
  const KOVVec3 nan{std::numeric_limits<float>::quiet_NaN(), 0, 0};
  actor.SetPosition(&nan);
  actor.SetPosition(&nan);  // NaN never equals: each call composes
  EXPECT_EQ(State(entity->GetEngineObject()).location_sets, sets + 3);
  const KOVVec3 origin{0, 0, 0};
  // Clears the NaN out of the translation. The comparison below covers all sixteen elements and
  // expects a translation of zero.
  actor.SetPosition(&origin);
  const KOVVec3 e{0, 1.5707964f, 0};
  actor.SetRotation(&e);
  KOVVec3 back;
  actor.GetRotation(&back);
  // The angles come back exactly as given, in radians; the conversion to degrees is used for the
  // matrix and does not touch the stored value.
  EXPECT_EQ(back.y, e.y);
  // The angles go in as y, z, x. Here y is 1.5707964 radians, about 90 degrees, and the other two
  // are 0, so a wrong order would turn about another axis.
  const KOVVec4 q = EulerDegreesToQuat({e.y * 57.2957763671875f, e.z * 57.2957763671875f, e.x * 57.2957763671875f});
  // Negating x, y and z while keeping w gives the conjugate, which for a unit quaternion is the
  // opposite rotation. Dropping the signs would turn the actor the other way.
  const KOVMat4 expected = KOVMat4::Compose({1, 1, 1}, {-q.x, -q.y, -q.z, q.w}, {0, 0, 0});
  for (int i = 0; i < 16; ++i) EXPECT_EQ(actor.GetWorldMatrix()->m[i], expected.m[i]) << i;
}

// Element 11 is the z translation. Two separate tests on the offset meet here: whether a new
// offset differs enough to compose, and whether the stored offset is large enough to be added by
// other setters.
TEST_F(ActorTest, TheZOffsetCountsPastItsThresholdAndTheCallThatSetsItAddsIt) {
  Actor actor(actors.get(), "a");
  const KOVVec3 p{0, 0, 1};
  actor.SetZOffset(0.5f);
  EXPECT_FLOAT_EQ(actor.GetWorldMatrix()->m[11], 0.5f);
  actor.SetPosition(&p);
  EXPECT_FLOAT_EQ(actor.GetWorldMatrix()->m[11], 1.5f);
  actor.SetZOffset(0.00005f);  // differs by more than 0.0001: composed with it
  EXPECT_FLOAT_EQ(actor.GetWorldMatrix()->m[11], 1.00005f);
  const KOVVec3 s{2, 2, 2};
  // Changing the scale composes again, and this time the stored 0.00005 is too small to count, so
  // z falls from 1.00005 back to 1. The float comparison allows a few units in the last place, far
  // less than that gap.
  actor.SetScale(&s);  // below the threshold: left out
  EXPECT_FLOAT_EQ(actor.GetWorldMatrix()->m[11], 1.0f);
  actor.SetZOffset(0.0001f);  // differs by 0.00005: not composed, but kept
  EXPECT_FLOAT_EQ(actor.GetWorldMatrix()->m[11], 1.0f);
  // The getter reports the latest offset even though the matrix was not composed for it, so the
  // two may disagree until a later change.
  EXPECT_EQ(actor.GetZOffset(), 0.0001f);
}

TEST_F(ActorTest, NamesAreUniqueInEachListAndCursorsWalkThemInOrder) {
  Actor actor(actors.get(), "a");
  C3DEntity* first = NewEntity("e");
  // The twin lives on the stack and must be refused: an actor that accepted it would take over an
  // object it cannot delete.
  C3DEntity twin(manager, "e", NewModel());
  EXPECT_TRUE(actor.AttachEntity(first));
  EXPECT_TRUE(actor.AttachEntity(first));  // the same one: no duplicate
  EXPECT_FALSE(actor.AttachEntity(&twin));
  EXPECT_EQ(actor.GetEntityCount(), 1u);
  // An index equal to the count is one past the end and answers null instead of failing.
  EXPECT_EQ(actor.GetEntityAt(actor.GetEntityCount()), nullptr);
  EXPECT_EQ(first->GetActor(), &actor);
  // Detaching goes by the entity itself, not its name: the twin is also called "e", yet the
  // attached entity stays.
  EXPECT_FALSE(actor.DetachEntity(&twin));
  auto* child = new Actor(actors.get(), "c");
  Actor other_child(actors.get(), "c");
  EXPECT_TRUE(actor.AddChildActor(child));
  EXPECT_FALSE(actor.AddChildActor(&other_child));
  EXPECT_EQ(child->GetParent(), &actor);
  auto* control = new Control(log, "k");
  EXPECT_TRUE(actor.AddControl(control));
  Control same_name(log, "k");
  EXPECT_FALSE(actor.AddControl(&same_name));
  EXPECT_TRUE(actor.AddControl(control));
  EXPECT_EQ(control->getActor(), &actor);
  // BeginEntities puts the cursor at the start, and null from NextEntity marks the end of the
  // walk.
  actor.BeginEntities();
  EXPECT_EQ(actor.NextEntity(), first);
  EXPECT_EQ(actor.NextEntity(), nullptr);
  EXPECT_EQ(actor.FindEntityById(first->GetSerialId()), first);
  std::list<KOV_CLIENT::CMediaEndEntity*> lights;
  // The one entity attached is not a light of that kind, and finding none is reported as false.
  EXPECT_FALSE(actor.CollectEntitiesOfKind(KOV_CLIENT::entity_kind::kPrePassLight, &lights));
}

// Among many entities each is found by its name, renamed ones by their new
// name only; a rename onto another entity's name finds the one attached
// first, as the list's order says; a detached one is found no more.
TEST_F(ActorTest, EntitiesAmongManyAreFoundByTheirNamesThroughRenamesAndDetaches) {
  std::vector<std::unique_ptr<KOV_CLIENT::CMediaEndEntity>> entities;  // outlive the actor
  // This actor has no manager, and the entities stay the property of the vector above.
  Actor actor(nullptr, "a");
  for (int i = 0; i < 40; ++i) {
    entities.push_back(std::make_unique<KOV_CLIENT::CMediaEndEntity>(manager, "e" + std::to_string(i)));
    ASSERT_TRUE(actor.AttachEntity(entities.back().get()));
  }
  // Steps of 7 probe 0, 7, 14, 21, 28 and 35, so the lookup is checked at both ends and in the
  // middle of the list.
  for (int i = 0; i < 40; i += 7) EXPECT_EQ(actor.FindEntity("e" + std::to_string(i)), entities[i].get()) << i;
  EXPECT_EQ(actor.FindEntity("e40"), nullptr);
  KOV_CLIENT::CMediaEndEntity twin(manager, "e5");
  EXPECT_FALSE(actor.AttachEntity(&twin));

  // The rename is made on the entity, without a call to the actor, so whatever the actor uses to
  // find names has to notice it.
  entities[5]->SetName("renamed");
  EXPECT_EQ(actor.FindEntity("renamed"), entities[5].get());
  EXPECT_EQ(actor.FindEntity("e5"), nullptr);
  EXPECT_TRUE(actor.AttachEntity(&twin));  // its name is free again
  // The twin is declared after the actor and is destroyed before it, so it has to be detached
  // while it still exists.
  EXPECT_TRUE(actor.DetachEntity(&twin));
  EXPECT_EQ(actor.FindEntity("e5"), nullptr);

  // Entity 30 takes entity 9's name: the earlier one is found.
  entities[30]->SetName("e9");
  EXPECT_EQ(actor.FindEntity("e9"), entities[9].get());
  EXPECT_TRUE(actor.DetachEntity(entities[9].get()));
  // The duplicate was hidden, not lost: once entity 9 leaves, entity 30 is the first holder of the
  // name.
  EXPECT_EQ(actor.FindEntity("e9"), entities[30].get());
  EXPECT_EQ(actor.FindEntity("e30"), nullptr);
  EXPECT_EQ(actor.FindEntity("e31"), entities[31].get());
}

// The follow flag decides whether a move of the parent is pushed down to the child. It does not
// cut the child's transform loose from the parent's, as the last check shows.
TEST_F(ActorTest, AChildFollowsItsParentOnlyWithFollowBitZero) {
  Actor parent(actors.get(), "p");
  auto* follows = new Actor(actors.get(), "f");
  auto* stays = new Actor(actors.get(), "s");
  // The value 2 sets bit one and leaves bit zero clear. The other child keeps its initial flags,
  // which let it follow.
  stays->SetFollowFlags(2);
  parent.AddChildActor(follows);
  parent.AddChildActor(stays);
  C3DEntity* a = NewEntity("a");
  C3DEntity* b = NewEntity("b");
  follows->AttachEntity(a);
  stays->AttachEntity(b);
  const KOVVec3 moved{10, 0, 0};
  parent.SetPosition(&moved);
  EXPECT_EQ(State(a->GetEngineObject()).location.m[3], 10.0f);
  EXPECT_EQ(State(b->GetEngineObject()).location.m[3], 0.0f);  // until it re-applies its own
  EXPECT_EQ(follows->GetCombinedMatrix()->m[3], 10.0f);
  // Applying its own unchanged matrix makes the child combine it with the parent's current one, so
  // its entity catches up from x = 0 to x = 10.
  stays->UpdateTransform(stays->GetWorldMatrix());
  EXPECT_EQ(State(b->GetEngineObject()).location.m[3], 10.0f);
}

// The entity is in both the actor's list and the scene, and the move comes last, so the newest
// refresh recorded by the engine scene belongs to this entity's model.
TEST_F(ActorTest, MovingAnActorRefreshesItsEntitiesInTheManagersScene) {
  Actor actor(actors.get(), "a");
  C3DEntity* entity = NewEntity("e");
  actor.AttachEntity(entity);
  scene->AddEntity(entity);
  const KOVVec3 p{0, 1, 0};
  actor.SetPosition(&p);
  EXPECT_EQ(headless_engine::StateOf(engine_scene)->refreshed.back(), "model1");
}

TEST_F(ActorTest, UnloadedEntitiesAreCountedIntoTheCallersCounter) {
  Actor actor(actors.get(), "a");
  auto* child = new Actor(actors.get(), "c");
  actor.AddChildActor(child);
  // A show operation still waiting on the entity is what makes it count as not loaded.
  auto unloaded = [this](const std::string& name) {
    C3DEntity* e = NewEntity(name);
    e->AppendOperation(0, MakeReleased<KOV_CLIENT::ShowOperation>(false));
    return e;
  };
  actor.AttachEntity(unloaded("one"));
  actor.AttachEntity(NewEntity("loaded"));
  actor.AttachEntity(new KOV_CLIENT::CMediaEndEntity(manager, "plain"));
  child->AttachEntity(unloaded("two"));
  child->AttachEntity(unloaded("three"));
  // Starts at 4 to show that the call adds and does not overwrite: one unloaded entity on the
  // actor and two on its child give 4 + 1 + 2 = 7. The loaded and the plain entity add nothing.
  int counter = 4;
  EXPECT_FALSE(actor.IsAllEntitiesLoaded(&counter));
  EXPECT_EQ(counter, 7);
}

TEST_F(ActorTest, TheBoxIsTheUnionOfWhatContributesAndNothingWritesNothing) {
  Actor actor(actors.get(), "a");
  // The nines stand out from a real result, so an untouched array can be recognised after the call
  // that finds nothing.
  float box[6] = {9, 9, 9, 9, 9, 9};
  EXPECT_FALSE(actor.GetBoundingBox(box));
  EXPECT_EQ(box[0], 9.0f);
  C3DEntity* e = NewEntity("e");  // the sample cone: (-0.5, 0, -0.5) to (0.5, 2, 0.5)
  actor.AttachEntity(e);
  auto* child = new Actor(actors.get(), "c");
  actor.AddChildActor(child);
  child->AttachEntity(NewEntity("f"));
  const KOVVec3 p{3, 0, 0};
  child->SetPosition(&p);
  EXPECT_TRUE(actor.GetBoundingBox(box));
  // The minimum corner comes first, then the maximum. The child's cone spans x from 2.5 to 3.5
  // after its move by 3, and joined with -0.5 to 0.5 that gives -0.5 to 3.5; y and z are the same
  // for both.
  EXPECT_EQ(std::vector<float>(box, box + 6), (std::vector<float>{-0.5f, 0, -0.5f, 3.5f, 2, 0.5f}));
}

TEST_F(ActorTest, APickRayThroughTheEngineHitsTheActorsBoxUnlessItIsHidden) {
  Actor actor(actors.get(), "a");
  const KOVVec3 p{0, 0, 10};
  actor.SetPosition(&p);
  // The centre is not added on top of the actor's position: with size 2 the box runs from z = 9 to
  // z = 11, as the distance below confirms.
  const KOVVec3 centre{0, 0, 10}, size{2, 2, 2}, offset{0, 0, 0};
  actor.SetupPickBox(&centre, &size, &offset);
  renderer()->SetPerspective(60, 800.0f / 600.0f, 1, 1000, 0);
  renderer()->SetLookAt({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
  float distance = -1;
  // The centre of an 800 x 600 view, y counted from the top.
  EXPECT_TRUE(actor.PickByRay(400, 300, 600, 0, &distance, nullptr));
  EXPECT_FLOAT_EQ(distance, 81.0f);                   // the near face at z = 9, squared
  const float viewport[3] = {100.9f, 50.2f, 600.7f};  // truncated: (x - 100, 50 + 600 - y)
  // The viewport takes over from the height argument, which is 0 here. The point becomes 500 - 100
  // = 400 and 50 + 600 - 350 = 300, again the centre of the view.
  EXPECT_TRUE(actor.PickByRay(500, 350, 0, 0, &distance, viewport));
  EXPECT_FALSE(actor.PickByRay(0, 0, 600, 0, &distance, nullptr));  // a corner of the view
  actor.SetVisible(false);
  // The return value decides, not the distance: a hidden actor still gets a distance written, and
  // 0 would pass for the nearest hit.
  EXPECT_FALSE(actor.PickByRay(400, 300, 600, 0, &distance, nullptr));
  EXPECT_FLOAT_EQ(distance, 0.0f);  // from the eye to the untouched hit point
}

TEST_F(ActorTest, AnEntityUnderAnActorIsPickedThroughTheActorsRenderer) {
  Actor actor(actors.get(), "a");
  C3DEntity* entity = NewEntity("e");
  actor.AttachEntity(entity);
  auto* box = new KOV_CLIENT::CInteract_OBB();
  box->SetExtents(2, 2, 2);
  KOVMat4 at = identity_mat4();
  // Puts the box's centre at z = 5. With an extent of 2 its near face lies at z = 4, and the
  // squared distance from the eye is 16.
  at.m[11] = 5;
  box->SetWorldMatrix(at.m);
  entity->SetPickBox(box);
  renderer()->SetLookAt({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
  float distance = -1;
  EXPECT_TRUE(entity->PickByRay(400, 300, 600, &distance, nullptr));
  EXPECT_FLOAT_EQ(distance, 16.0f);
  // The box stays with the test, so the entity has to let go of it before it is deleted; the
  // entity lives on until the actor goes at the end of the scope.
  entity->SetPickBox(nullptr);
  delete box;
}

TEST_F(ActorTest, AnActorGoesControlsFirstThenEntitiesThroughItsManagerThenChildren) {
  // Made on the heap so the test picks the moment of deletion and can look at the log, the scene
  // and the engine afterwards.
  auto* actor = new Actor(actors.get(), "a");
  actor->AddControl(new Control(log, "control"));
  C3DEntity* entity = NewEntity("e");
  actor->AttachEntity(entity);
  scene->AddEntity(entity);
  auto* child = new Actor(actors.get(), "c");
  child->AddControl(new Control(log, "child control"));
  actor->AddChildActor(child);
  delete actor;
  EXPECT_EQ(log, (Lines{"control deleted", "child control deleted"}));
  // The scene held the same entity, so destroying the actor has to take it out of there too; a
  // pointer left in the list would dangle.
  EXPECT_TRUE(scene->GetEntities().empty());
  EXPECT_EQ(engine.LiveObjects(), 0);  // the entity released its model
}

}  // namespace
}  // namespace scene_test
