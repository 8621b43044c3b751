// Dynamic effect objects: the resting clips filled from a defined type,
// linking, the resting values' bindings and transitions, and detaching an
// entity that the clips drive.
#include "stage/object/dynamic_effect_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "scene/prepass_light_entity.h"
#include "stage/tests/object/object_test_support.h"

namespace KOV_CLIENT::object_test {
namespace {

// Each test starts with an object that already has the light "lamp" attached, so records naming
// that entity can be resolved.
class DynamicEffectObjectTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    object = std::make_unique<DynamicEffectObject>(actors.get(), "obj", "zk2_Light");
    lamp = Light("lamp");
    ASSERT_TRUE(object->AttachEntity(lamp));
  }
  void TearDown() override {
    // The object goes while the actor manager it was built on is still there, before the base
    // class tears down.
    object.reset();
    ObjectTest::TearDown();
  }
  CPrePassLightEntity* Light(const char* name) {
    return dynamic_cast<CPrePassLightEntity*>(actors->CreateEntityByType("point_prepass_light", name, 0));
  }
  // Adds one property to the item, which takes ownership of it. The value stays text, as it would
  // in a definition, and is turned into a typed value only when a modifier is made.
  static void AddProperty(DefinedItem& item, const StageClipRecord& record, const std::string& value,
                          const std::string& support = "") {
    auto property = std::make_unique<DefinedProperty>();
    property->value = value;
    property->propertySupport = support;
    property->record = record;
    item.properties.push_back(std::move(property));
  }
  ActorAnimationClip* Clip(const char* name) { return object->GetMainControl()->GetClip(name); }
  // A constant from the factory, added to the clip.
  IPropertyModifier* AddMade(ActorAnimationClip* clip, const StageClipRecord& record) {
    // The modifier is made for this object, so the entity named in the record is looked up among
    // the object's own entities.
    IPropertyModifier* modifier = actors->GetPropertyModifierFactory()->CreateModifier(object.get(), record);
    EXPECT_NE(modifier, nullptr) << record.key;
    EXPECT_TRUE(clip->AddModifier(record, modifier));
    return modifier;
  }
  // Returns a pointer for reading the counter later; the modifier itself is left to the clip.
  CountingModifier* AddCounting(ActorAnimationClip* clip, const StageClipRecord& record) {
    auto* modifier = new CountingModifier();
    EXPECT_TRUE(clip->AddModifier(record, modifier));
    return modifier;
  }

  std::unique_ptr<DynamicEffectObject> object;
  CPrePassLightEntity* lamp = nullptr;
};

TEST_F(DynamicEffectObjectTest, ConstructionMakesTheMainControlWithItsTwoRestingClips) {
  EXPECT_STREQ(object->GetDefinedType(), "zk2_Light");
  EXPECT_STREQ(DynamicEffectObject(actors.get(), "plain", nullptr).GetDefinedType(), "");
  // The main control is also the object's animation control, and the same instance is found by its
  // name.
  ASSERT_EQ(object->GetAnimationControl(), object->GetMainControl());
  EXPECT_EQ(object->FindControl(kMainControlName), object->GetMainControl());
  EXPECT_EQ(object->GetMainControl()->getActor(), object.get());
  ASSERT_NE(Clip(kDefaultPropertyClip), nullptr);
  ASSERT_NE(Clip(kStagePropertyClip), nullptr);
  EXPECT_FALSE(object->IsUpdated());
}

// The support text is compared exactly: a trailing space or a different letter case is enough for
// the modifier to be made. Of the five lamp properties only Light_Color is left out.
TEST_F(DynamicEffectObjectTest, DefaultsSkipOnlyTheExactCurveOnlySupportAndApplyAtOnce) {
  const struct {
    const char* key;
    const char* support;
    bool made;
  } cases[] = {{"Light_intensity", "", true},
               {"Light_Color", "curve_only", false},
               {"Near_Range", "curve_only ", true},
               {"Far_Range", "CURVE_ONLY", true},
               {"Light_Enable", "Curve_only", true}};
  DefinedItem item;
  item.kind = kDefinedObject;
  for (const auto& c : cases) AddProperty(item, Record(c.key, "lamp"), "0.25", c.support);
  // A record without an entity name addresses the object itself rather than the lamp.
  AddProperty(item, Record("Visible"), "false");
  ASSERT_TRUE(object->AddClipModifiers(kDefaultPropertyClip, &item));
  ActorAnimationClip* clip = Clip(kDefaultPropertyClip);
  for (const auto& c : cases) EXPECT_EQ(clip->GetModifier(Record(c.key, "lamp")) != nullptr, c.made) << c.support;
  EXPECT_NE(clip->GetModifier(Record("Visible")), nullptr);
  EXPECT_FLOAT_EQ(lamp->GetIntensity(), 0.25f);  // applied at frame 0, no clip playing
  EXPECT_FALSE(object->IsVisible());
}

TEST_F(DynamicEffectObjectTest, ChildrenAreVisitedForObjectKindsOnly) {
  const struct {
    int kind;
    bool visited;
  } cases[] = {{kDefinedObject, true}, {kDefinedNestedObject, true}, {kDefinedSubEntity, false}, {0, false}};
  for (const auto& c : cases) {
    // A fresh object for each kind keeps the counts apart; on a shared one the second Visible
    // would be a duplicate record.
    DynamicEffectObject fresh(actors.get(), "fresh", "");
    DefinedItem item;
    item.kind = c.kind;
    auto child = std::make_unique<DefinedItem>();
    child->kind = kDefinedNestedObject;
    AddProperty(*child, Record("Visible"), "false");
    item.children.push_back(std::move(child));
    // Kinds whose children are skipped still report success, so the count of modifiers below is
    // what tells the cases apart.
    ASSERT_TRUE(fresh.AddClipModifiers(kDefaultPropertyClip, &item)) << c.kind;
    EXPECT_EQ(fresh.GetMainControl()->GetClip(kDefaultPropertyClip)->GetModifiers().size(), c.visited ? 1u : 0u)
        << c.kind;
  }
}

// Adding stops with a failure but is not rolled back. The first Light_intensity stays in the clip,
// while the modifier made for the second is refused as a duplicate and destroyed.
TEST_F(DynamicEffectObjectTest, AFailedDescriptionKeepsWhatWasAddedAndReleasesTheRefused) {
  DefinedItem item;
  item.kind = kDefinedObject;
  AddProperty(item, Record("Light_intensity", "lamp"), "1");
  AddProperty(item, Record("Light_intensity", "lamp"), "2");  // the same record twice
  EXPECT_FALSE(object->AddClipModifiers(kDefaultPropertyClip, &item));
  IPropertyModifier* kept = Clip(kDefaultPropertyClip)->GetModifier(Record("Light_intensity", "lamp"));
  ASSERT_NE(kept, nullptr);
  ASSERT_EQ(actors->Recorder()->destroyed.size(), 1u);
  // The one destroyed modifier has to be the refused one; destroying the kept one would leave the
  // clip with a dangling pointer.
  EXPECT_NE(actors->Recorder()->destroyed[0], kept);

  DefinedItem unknown;
  AddProperty(unknown, Record("No_Such_Property"), "1");
  EXPECT_FALSE(object->AddClipModifiers(kStagePropertyClip, &unknown));
  DefinedItem elsewhere;
  AddProperty(elsewhere, Record("Light_intensity", "missing"), "1");  // no such entity
  EXPECT_FALSE(object->AddClipModifiers(kStagePropertyClip, &elsewhere));
  EXPECT_FALSE(object->AddClipModifiers("no_clip", &item));
  // Both failures happened before a modifier reached the clip, so nothing is left behind in it.
  EXPECT_TRUE(Clip(kStagePropertyClip)->GetModifiers().empty());
}

// Linking rewrites the child's position relative to the parent so that its world position stays
// put: 10 - 4 = 6 locally, and 4 + 6 = 10 in the world.
TEST_F(DynamicEffectObjectTest, LinkingKeepsTheChildsPlaceInTheWorld) {
  const KOVVec3 parent_at{4, 0, 0};
  const KOVVec3 child_at{10, 0, 0};
  object->SetPosition(&parent_at);
  auto* child = new DynamicEffectObject(actors.get(), "child", "");  // the parent's once linked
  child->SetPosition(&child_at);
  ASSERT_TRUE(object->LinkObject(child));
  EXPECT_EQ(child->GetParent(), object.get());
  KOVVec3 local{};
  child->GetPosition(&local);
  EXPECT_NEAR(local.x, 6, 1e-5);
  EXPECT_NEAR(local.y, 0, 1e-5);
  EXPECT_NEAR(local.z, 0, 1e-5);
  const KOVVec3 world = child->GetCombinedMatrix()->GetTranslation();
  EXPECT_NEAR(world.x, 10, 1e-5);

  EXPECT_FALSE(object->LinkObject(child));  // linked already: nothing moves
  child->GetPosition(&local);
  EXPECT_NEAR(local.x, 6, 1e-5);
  EXPECT_FALSE(object->LinkObject(nullptr));
}

// Reaching the end does not wrap round: the cursor keeps answering null. A new link sends it back
// to the first object, so after c is linked the walk gives a, b and c again rather than c alone.
TEST_F(DynamicEffectObjectTest, TheLinkCursorStaysAtTheEndUntilTheNextLink) {
  auto* a = new DynamicEffectObject(actors.get(), "a", "");
  auto* b = new DynamicEffectObject(actors.get(), "b", "");
  auto* c = new DynamicEffectObject(actors.get(), "c", "");
  // Asking while nothing is linked must not use up the first object: the walk after the two links
  // still begins at a.
  EXPECT_EQ(object->NextLinkedObject(), nullptr);
  ASSERT_TRUE(object->LinkObject(a));
  ASSERT_TRUE(object->LinkObject(b));
  EXPECT_EQ(object->NextLinkedObject(), a);
  EXPECT_EQ(object->NextLinkedObject(), b);
  EXPECT_EQ(object->NextLinkedObject(), nullptr);
  EXPECT_EQ(object->NextLinkedObject(), nullptr);
  ASSERT_TRUE(object->LinkObject(c));
  EXPECT_EQ(object->NextLinkedObject(), a);
  EXPECT_EQ(object->NextLinkedObject(), b);
  EXPECT_EQ(object->NextLinkedObject(), c);
  EXPECT_EQ(object->NextLinkedObject(), nullptr);
}

// The default clip decides which records are bound, and the stage clip can only replace their
// values. So p and r keep their defaults, q takes the stage's modifier, and s, which has no
// default, is left out.
TEST_F(DynamicEffectObjectTest, BindingChoosesTheStageValueOverTheDefaultAndAppliesEachOnce) {
  DynEffObjControl* control = object->GetMainControl();
  CountingModifier* p = AddCounting(Clip(kDefaultPropertyClip), Record("p"));
  CountingModifier* q = AddCounting(Clip(kDefaultPropertyClip), Record("q"));
  CountingModifier* r = AddCounting(Clip(kDefaultPropertyClip), Record("r"));
  CountingModifier* q_stage = AddCounting(Clip(kStagePropertyClip), Record("q"));
  CountingModifier* s_stage = AddCounting(Clip(kStagePropertyClip), Record("s"));  // no default: not bound
  // Prepared beforehand so that a set exists; the count of zero after binding then shows that
  // binding discards it.
  control->PrepareClipTransition(kDefaultPropertyClip, "");
  control->BindBaseModifiers();
  ASSERT_EQ(control->GetBaseModifiers().size(), 3u);
  EXPECT_EQ(control->GetBaseModifier(Record("p")), p);
  EXPECT_EQ(control->GetBaseModifier(Record("q")), q_stage);
  EXPECT_EQ(control->GetBaseModifier(Record("r")), r);
  EXPECT_EQ(control->TransitionSetCount(), 0u);  // bindings start afresh
  EXPECT_EQ(p->applied, 1);
  // The default that lost to the stage value must not be applied even briefly; only the chosen
  // modifier is.
  EXPECT_EQ(q->applied, 0);
  EXPECT_EQ(q_stage->applied, 1);
  EXPECT_EQ(r->applied, 1);
  EXPECT_EQ(s_stage->applied, 0);

  control->ClearBindings();
  EXPECT_TRUE(control->GetBaseModifiers().empty());
}

// A set holds the resting modifiers for records that the clip being left drives and the next one
// does not. A drives p, q and x; x has no resting value and B takes over q, so only p remains.
TEST_F(DynamicEffectObjectTest, ATransitionListsTheRestingValuesTheNextClipLeavesAlone) {
  DynEffObjControl* control = object->GetMainControl();
  CountingModifier* p = AddCounting(Clip(kDefaultPropertyClip), Record("p"));
  CountingModifier* q = AddCounting(Clip(kDefaultPropertyClip), Record("q"));
  auto* a = new ActorAnimationClip();
  auto* b = new ActorAnimationClip();
  ASSERT_TRUE(control->AddClip("A", a));
  ASSERT_TRUE(control->AddClip("B", b));
  AddCounting(a, Record("p"));
  AddCounting(a, Record("q"));
  AddCounting(a, Record("x"));  // no resting value
  AddCounting(b, Record("q"));
  // Binding comes first because the sets are filled from the bound modifiers, and because binding
  // again would drop sets already prepared.
  control->BindBaseModifiers();

  control->PrepareClipTransition("A", "B");
  // Preparing the same pair again must neither double the entries nor add a second set.
  control->PrepareClipTransition("A", "B");
  const DynEffObjControl::TransitionSet* set = control->FindTransitionSet("A", "B");
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(*set, (DynEffObjControl::TransitionSet{p}));

  control->PrepareClipTransition("A", nullptr);  // to no clip: every resting value of A
  // A null next clip is filed under the empty name, so it is looked up with "".
  ASSERT_NE(control->FindTransitionSet("A", ""), nullptr);
  EXPECT_EQ(*control->FindTransitionSet("A", ""), (DynEffObjControl::TransitionSet{p, q}));
  control->PrepareClipTransition(nullptr, "B");
  // A null clip to leave adds no set, so the count stays at two: A to B, and A to nothing.
  EXPECT_EQ(control->TransitionSetCount(), 2u);
  control->PrepareClipTransition("missing", "B");  // an empty set all the same
  ASSERT_NE(control->FindTransitionSet("missing", "B"), nullptr);
  EXPECT_TRUE(control->FindTransitionSet("missing", "B")->empty());
}

// Modifiers of the lamp sit in three clips, and some are also referred to by the bindings and the
// transition set. Detaching must destroy each of them once and remove those references too, or
// they would point at freed modifiers.
TEST_F(DynamicEffectObjectTest, DetachingAnEntityReleasesItsModifiersOnceAndDropsTheirBindings) {
  CPrePassLightEntity* other = Light("other");
  ASSERT_TRUE(object->AttachEntity(other));
  DynEffObjControl* control = object->GetMainControl();
  auto* effect = new ActorAnimationClip();
  ASSERT_TRUE(control->AddClip("E", effect));
  const StageClipRecord intensity = Record("Light_intensity", "lamp");
  const StageClipRecord near_range = Record("Near_Range", "lamp");
  IPropertyModifier* lamp_default = AddMade(Clip(kDefaultPropertyClip), intensity);
  IPropertyModifier* lamp_default_near = AddMade(Clip(kDefaultPropertyClip), near_range);
  IPropertyModifier* lamp_stage = AddMade(Clip(kStagePropertyClip), intensity);
  IPropertyModifier* lamp_effect = AddMade(effect, near_range);
  IPropertyModifier* other_default = AddMade(Clip(kDefaultPropertyClip), Record("Light_intensity", "other"));
  AddMade(effect, Record("Light_intensity", "other"));
  control->BindBaseModifiers();
  // E drives the lamp's Near_Range and the other light's intensity, and both have a bound default,
  // so the set to no clip has two entries.
  control->PrepareClipTransition("E", "");
  ASSERT_EQ(control->GetBaseModifier(intensity), lamp_stage);
  ASSERT_EQ(control->FindTransitionSet("E", "")->size(), 2u);

  // Not this actor's entity of that name: nothing happens.
  CPrePassLightEntity* stranger = Light("lamp");
  // The entity is matched by identity, not by name: another light called "lamp" that was never
  // attached is refused, and the lamp's modifiers stay.
  EXPECT_FALSE(object->DetachEntity(stranger));
  actors->DestroyEntity(stranger);
  EXPECT_TRUE(actors->Recorder()->destroyed.empty());

  ASSERT_TRUE(object->DetachEntity(lamp));
  EXPECT_EQ(object->FindEntity("lamp"), nullptr);
  EXPECT_EQ(lamp->GetActor(), nullptr);
  for (const char* name : {kDefaultPropertyClip, kStagePropertyClip, "E"})
    for (const auto& [record, modifier] : Clip(name)->GetModifiers()) EXPECT_NE(record.entityName, "lamp") << name;
  // These modifiers no longer exist, so the pointers serve only as keys into the recorder's list
  // and must not be dereferenced.
  for (const IPropertyModifier* gone : {lamp_default, lamp_default_near, lamp_stage, lamp_effect})
    EXPECT_EQ(actors->Recorder()->TimesDestroyed(gone), 1);
  // Four in all: two defaults, one stage value and one in E. The other light's two modifiers are
  // untouched.
  EXPECT_EQ(actors->Recorder()->destroyed.size(), 4u);
  ASSERT_EQ(control->GetBaseModifiers().size(), 1u);
  EXPECT_EQ(control->GetBaseModifier(Record("Light_intensity", "other")), other_default);
  // The set itself survives and loses only the lamp's entry, going from two modifiers to one.
  EXPECT_EQ(*control->FindTransitionSet("E", ""), (DynEffObjControl::TransitionSet{other_default}));
  EXPECT_FALSE(object->DetachEntity(lamp));
  // Detaching leaves the entity alive but without an actor, so the test hands it to the manager to
  // be destroyed.
  actors->DestroyEntity(lamp);
}

}  // namespace
}  // namespace KOV_CLIENT::object_test
