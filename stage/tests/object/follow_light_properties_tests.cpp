// The follow lights' properties: the stage's factory that knows them, the
// constant and curve forms of both, the key of "Target_Info", links to
// other actors and entities, and the order the resting values come back in.
#include "stage/object/follow_light_properties.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

#include "stage/object/dyn_effect_object_manager.h"
#include "stage/object/follow_light_object.h"
#include "stage/property/property_table.h"
#include "stage/property/streamable_modifier.h"
#include "stage/property/target_position.h"
#include "stage/tests/object/object_test_support.h"

namespace KOV_CLIENT::object_test {
namespace {

// A step curve: the type holds from frame 0 and is taken away at frame 10, which is 300 ms at 30
// ms a frame.
const std::string kFollowCurve =
    "<PropertySequence InterpretationType=\"POINT\"><PropertyNode Frame=\"0\" Value=\"SingeTarget\" />"
    "<PropertyNode Frame=\"10\" Value=\"None\" /></PropertySequence>";

// Uses the real DynEffectObjectManager instead of the recording one from the support header, since
// that one replaces the factory with its own and these tests are about the factory the stage's
// manager brings.
class FollowLightPropertyTest : public scene_test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    actors = std::make_unique<DynEffectObjectManager>();
    ASSERT_TRUE(actors->Init(renderer(), nullptr, 0, true));
    light = new FollowLightDynamicEffectObject(actors.get(), "follow", "zk2_Follow");
    ASSERT_TRUE(actors->AddActor(light));
  }
  void TearDown() override {
    // The manager was initialised with the base's renderer, so it has to go before the base is
    // torn down. The light pointer is dead from here on.
    actors.reset();
    SceneTest::TearDown();
  }
  // The modifier the manager's factory makes for the record on target.
  std::unique_ptr<IPropertyModifierStreamable> Make(Actor* target, const std::string& key, bool curve,
                                                    const std::string& fixed = "", const std::string& entity = "") {
    // The caller owns the result, and null is a valid answer: it means the factory made nothing
    // for this record. A modifier that cannot be streamed would be lost in the cast, so the
    // expectation below reports it as a failure.
    StageClipRecord record = Record(key, entity);
    record.fixedParam = fixed;
    record.curve = curve;
    IPropertyModifier* made = actors->GetPropertyModifierFactory()->CreateModifier(target, record);
    auto* streamable = dynamic_cast<IPropertyModifierStreamable*>(made);
    EXPECT_EQ(made == nullptr, streamable == nullptr);
    return std::unique_ptr<IPropertyModifierStreamable>(streamable);
  }
  // Null both when the light has no target position and when it has one of another class, so one
  // check covers the two.
  CSingleTargetPostion* Single() { return dynamic_cast<CSingleTargetPostion*>(light->GetTargetPosition()); }

  std::unique_ptr<DynEffectObjectManager> actors;
  FollowLightDynamicEffectObject* light = nullptr;
};

TEST_F(FollowLightPropertyTest, OnlyTheStagesFactoryKnowsBothAfterTheTable) {
  PropertyModifierFactory* stage = actors->GetPropertyModifierFactory();
  ASSERT_NE(dynamic_cast<DynEffPropertyModifierFactory*>(stage), nullptr);
  std::unique_ptr<PropertyModifierFactory> plain(MakePropertyModifierFactory());
  // The stage's factory is the plain table plus two creators. Adding another one to it means
  // changing this number.
  EXPECT_EQ(stage->CreatorCount(), plain->CreatorCount() + 2);
  const struct {
    const char* name;
    // One name is written in lower case while the other tests write "Target_Info", so the lookup
    // must ignore letter case.
    int type;
  } rows[] = {{"Follow_Type", 90}, {"target_info", 91}};
  for (const auto& row : rows) {
    ASSERT_NE(stage->FindCreator(row.name), nullptr) << row.name;
    EXPECT_EQ(stage->FindCreator(row.name)->GetPropertyType(), row.type);
    // Looking up by number and by name has to end at the same creator object, not merely at equal
    // ones.
    EXPECT_EQ(stage->FindCreatorOfType(row.type), stage->FindCreator(row.name));
    EXPECT_EQ(plain->FindCreator(row.name), nullptr) << row.name;
  }
  EXPECT_NE(stage->FindCreator("Visible"), nullptr);
}

TEST_F(FollowLightPropertyTest, ConstantsApplyTheirLatestTextWhenPlayed) {
  auto follow = Make(light, "Follow_Type", false);
  ASSERT_NE(follow, nullptr);
  EXPECT_EQ(follow->GetPropertyType(), 90);
  // FromString only stores the text. Apply with false leaves the light alone, and Apply with true
  // hands the stored text over.
  follow->FromString("SingeTarget");
  follow->Apply(false, 0);
  EXPECT_EQ(light->GetTargetPosition(), nullptr);
  follow->Apply(true, 0);
  ASSERT_NE(Single(), nullptr);
  follow->FromString("SINGETARGET");  // taken, though equal but for case
  EXPECT_STREQ(follow->ToString(), "SINGETARGET");

  // The key is the first fixed parameter alone.
  auto info = Make(light, "Target_Info", false, "follow_bone/extra");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GetPropertyType(), 91);
  info->FromString("true");
  info->Apply(true, 0);
  EXPECT_TRUE(Single()->IsFollowingBone());
  // The value is kept as text under its key in addition to switching the flag, so both are
  // checked.
  ASSERT_NE(Single()->FindParam("follow_bone"), nullptr);
  EXPECT_EQ(*Single()->FindParam("follow_bone"), "true");
  EXPECT_EQ(Single()->FindParam("follow_bone/extra"), nullptr);

  auto keyless = Make(light, "Target_Info", false);
  keyless->FromString("v");
  keyless->Apply(true, 0);
  ASSERT_NE(Single()->FindParam(""), nullptr);
}

TEST_F(FollowLightPropertyTest, ACurveKeepsItsTextAcrossCaseAndAppliesOnItsTime) {
  auto curve = Make(light, "Follow_Type", true);
  ASSERT_NE(curve, nullptr);
  auto* streamable = dynamic_cast<IPropertyCurvModifierStreamable*>(curve.get());
  ASSERT_NE(streamable, nullptr);
  curve->FromString(kFollowCurve.c_str());
  ICalculator* calculator = streamable->GetCalculator();
  ASSERT_NE(calculator, nullptr);
  std::string shouted = kFollowCurve;
  // The whole text is raised, tags and attribute names included. The cast to unsigned char is
  // needed because toupper is undefined for negative values.
  for (char& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  curve->FromString(shouted.c_str());
  // The same calculator means the text was taken as unchanged and not parsed again. The constant
  // form differs: it stores the new spelling.
  EXPECT_EQ(streamable->GetCalculator(), calculator);

  curve->Apply(true, 0);  // curves apply on their time alone
  EXPECT_EQ(light->GetTargetPosition(), nullptr);
  // Time 0 falls on the first node, which names the type and so creates the target position.
  curve->Update(0);
  EXPECT_NE(light->GetTargetPosition(), nullptr);
  curve->Update(300);  // frame 10 at 30 ms a frame
  EXPECT_EQ(light->GetTargetPosition(), nullptr);

  // This sequence, linear and without nodes, yields no calculator, and the old one must go as
  // well. The update after it then has nothing to evaluate and must leave the light as it is.
  curve->FromString("<PropertySequence InterpretationType=\"Linear\" />");
  EXPECT_EQ(streamable->GetCalculator(), nullptr);
  curve->Update(0);
  EXPECT_EQ(light->GetTargetPosition(), nullptr);
}

// The factory does not look at the actor's class when it makes a modifier; the modifier itself has
// to cope with an actor that is no follow light. There is nothing to compare after the calls, so
// the test holds if they return normally.
TEST_F(FollowLightPropertyTest, OtherActorsGetModifiersThatChangeNothingAndEntitiesNone) {
  auto* plain = new DynamicEffectObject(actors.get(), "plain", "");
  ASSERT_TRUE(actors->AddActor(plain));
  for (bool curve : {false, true}) {
    auto follow = Make(plain, "Follow_Type", curve);
    ASSERT_NE(follow, nullptr);
    follow->FromString(curve ? kFollowCurve.c_str() : "SingeTarget");
    follow->Apply(true, 0);
    follow->Update(0);
    auto info = Make(plain, "Target_Info", curve, "target");
    ASSERT_NE(info, nullptr);
    info->Apply(true, 0);
  }
  // The entity really exists on a real follow light, so the null results come from the record
  // naming an entity and not from a failed lookup.
  light->AttachEntity(actors->CreateEntityByType("effect", "glow", 0));
  EXPECT_EQ(Make(light, "Follow_Type", false, "", "glow"), nullptr);
  EXPECT_EQ(Make(light, "Target_Info", true, "target", "glow"), nullptr);
}

TEST_F(FollowLightPropertyTest, RestingValuesComeBackTargetInfoFirst) {
  DefinedItem item;
  item.kind = kDefinedObject;
  const struct {
    const char* key;
    const char* fixed;
    // The type stands before the parameter, which is the order that works on a fresh light. The
    // tests below depend on this order being turned round when the resting values are bound again.
    const char* value;
  } defaults[] = {{"Follow_Type", "", "SingeTarget"}, {"Target_Info", "follow_bone", "true"}};
  for (const auto& d : defaults) {
    auto property = std::make_unique<DefinedProperty>();
    property->record = Record(d.key);
    property->record.fixedParam = d.fixed;
    property->value = d.value;
    item.properties.push_back(std::move(property));
  }
  // Adding the defaults applies them at once: the type creates the target position, then the
  // parameter finds it and sets the flag.
  ASSERT_TRUE(light->AddClipModifiers(kDefaultPropertyClip, &item));  // in the description's order
  ASSERT_NE(Single(), nullptr);
  EXPECT_TRUE(Single()->IsFollowingBone());

  // The same type again keeps the target position and its parameters.
  light->GetMainControl()->BindBaseModifiers();
  EXPECT_TRUE(Single()->IsFollowingBone());
  // After another type, the parameter comes first and finds no target position.
  light->SetFollowType("None");
  // With no target position the parameter is dropped, and the type then creates a new one that has
  // never seen it, so the flag is false although its resting value is "true".
  light->GetMainControl()->BindBaseModifiers();
  ASSERT_NE(Single(), nullptr);
  EXPECT_FALSE(Single()->IsFollowingBone());
}

}  // namespace
}  // namespace KOV_CLIENT::object_test
