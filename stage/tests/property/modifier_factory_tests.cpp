// The factory's name and type maps, creator ownership, and how a record's
// path, entity name and fixed parameters reach a creator.
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>

#include "scene/prepass_light_entity.h"
#include "stage/property/modifier_creator.h"
#include "stage/property/property_table.h"
#include "stage/tests/property/property_test_support.h"

namespace KOV_CLIENT::property_test {
namespace {

StageClipRecord Record(const std::string& key, const std::string& entity = "", const std::string& path = "",
                       const std::string& fixed = "", bool curve = false) {
  return StageClipRecord{path, entity, key, fixed, curve};
}

// Reports an id and whether it has been deleted.
class CountingCreator final : public PropertyModifierCreator {
 public:
  CountingCreator(int type, int* deletions) : type_(type), deletions_(deletions) {}
  ~CountingCreator() override { ++*deletions_; }
  int GetPropertyType() override { return type_; }

 private:
  int type_;
  int* deletions_;
};

TEST(PropertyModifierFactory, TheTableKnowsItsNamesAndNotTheFollowLights) {
  std::unique_ptr<PropertyModifierFactory> factory(MakePropertyModifierFactory());
  EXPECT_EQ(factory->CreatorCount(), 92u);
  EXPECT_EQ(factory->FindCreator("Follow_Type"), nullptr);
  EXPECT_EQ(factory->FindCreator("Target_Info"), nullptr);
  EXPECT_EQ(factory->CreateModifier(nullptr, Record("Follow_Type")), nullptr);
  // Two names report 28: the one registered last answers for the id.
  EXPECT_EQ(factory->FindCreatorOfType(28), factory->FindCreator("Light_Glare_Color"));
}

TEST(PropertyModifierFactory, RegistrationKeepsTheFirstCreatorOfANameAndTheLastOfAnId) {
  // Registered, not adopted: the test keeps them, the factory must not delete them.
  int deletions = 0;
  CountingCreator first(120, &deletions);
  CountingCreator second(121, &deletions);
  CountingCreator sameId(120, &deletions);
  PropertyModifierFactory factory;
  factory.RegisterCreator("Visible", &first);
  factory.RegisterCreator("VISIBLE", &second);  // ignored: neither stored nor deleted
  EXPECT_EQ(factory.FindCreator("visible"), &first);
  EXPECT_EQ(factory.FindCreatorOfType(121), nullptr);
  factory.RegisterCreator("Other", &sameId);
  EXPECT_EQ(factory.FindCreatorOfType(120), &sameId);

  factory.UnregisterCreator("unknown");
  EXPECT_EQ(factory.CreatorCount(), 2u);
  factory.UnregisterCreator("OTHER");
  EXPECT_EQ(factory.CreatorCount(), 1u);
  EXPECT_EQ(factory.FindCreatorOfType(120), nullptr);  // the id's entry goes with the name
  EXPECT_EQ(factory.FindCreator("other"), nullptr);
  EXPECT_EQ(factory.FindCreator("visible"), &first);
  EXPECT_EQ(deletions, 0);
}

TEST(PropertyModifierFactory, DestructionDeletesTheAdoptedCreatorsAndNoRegisteredOne) {
  int owned = 0;
  int refused = 0;
  int kept = 0;
  // Whatever their ids: ownership is how a creator was given.
  CountingCreator outside(5, &kept);
  {
    PropertyModifierFactory factory;
    factory.AdoptCreator("a", std::make_unique<CountingCreator>(200, &owned));
    factory.AdoptCreator("unregistered", std::make_unique<CountingCreator>(201, &owned));
    factory.UnregisterCreator("unregistered");  // forgotten, still the factory's to delete
    factory.RegisterCreator("b", &outside);
    factory.RegisterCreator("c", nullptr);
    factory.AdoptCreator("B", std::make_unique<CountingCreator>(202, &refused));  // the name is taken
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(factory.FindCreator("b"), &outside);
    EXPECT_EQ(factory.CreateModifier(nullptr, Record("c")), nullptr);
    EXPECT_EQ(owned, 0);
  }
  EXPECT_EQ(owned, 2);
  EXPECT_EQ(kept, 0);
}

class RecordTest : public PropertyTest {
 protected:
  void SetUp() override {
    PropertyTest::SetUp();
    factory.reset(MakePropertyModifierFactory());
    // owner / stage / rig, the rig holding a light named "lamp".
    auto* stage = new Actor(actors.get(), "stage");
    rig = new Actor(actors.get(), "rig");
    rig->AttachEntity(actors->CreateEntityByType("point_prepass_light", "lamp", 0));
    stage->AddChildActor(rig);
    owner->AddChildActor(stage);
  }
  void TearDown() override {
    factory.reset();
    PropertyTest::TearDown();
  }
  std::unique_ptr<IPropertyModifier> Make(const StageClipRecord& record) {
    return std::unique_ptr<IPropertyModifier>(factory->CreateModifier(owner.get(), record));
  }

  std::unique_ptr<PropertyModifierFactory> factory;
  Actor* rig = nullptr;
};

TEST_F(RecordTest, KeysMatchInAnyLetterCaseAndNothingElse) {
  for (const char* key : {"Light_Color", "light_color", "LIGHT_COLOR"}) {
    auto modifier = Make(Record(key, "point_prepass_light"));
    ASSERT_NE(modifier, nullptr) << key;
    EXPECT_EQ(modifier->GetPropertyType(), 28);
  }
  EXPECT_EQ(Make(Record("Light_Colour", "point_prepass_light")), nullptr);
  EXPECT_EQ(Make(Record(" Light_Color", "point_prepass_light")), nullptr);
  // "_" and DEL differ only in the bit that folds letters: still two names.
  EXPECT_EQ(Make(Record("Light\177Color", "point_prepass_light")), nullptr);
}

TEST_F(RecordTest, AnEmptyPathAndEntityNameAddressTheOwnerItself) {
  auto visible = Make(Record("Visible"));
  ASSERT_NE(visible, nullptr);
  auto* constant = dynamic_cast<IPropertyModifierStreamable*>(visible.get());
  owner->SetVisible(false);
  constant->FromString("true");
  constant->Apply(true, 0);
  EXPECT_TRUE(owner->IsVisible());
  constant->FromString("false");
  constant->Apply(true, 0);
  EXPECT_FALSE(owner->IsVisible());
  EXPECT_EQ(Make(Record("Light_Color")), nullptr);  // no actor form
  EXPECT_EQ(Make(Record("Light_Color", "missing")), nullptr);
}

TEST_F(RecordTest, APathWalksChildActorsBeforeTheEntityIsLookedUp) {
  const struct {
    const char* path;
    bool made;
  } cases[] = {
      {"/stage/rig", true}, {"/stage/rig/", true},  {"/stage/none", false},
      {"/none/rig", false}, {"/stage//rig", false}, {"x", false},  // one character: the owner, without a lamp
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto modifier = Make(Record("Light_intensity", "lamp", c.path));
    EXPECT_EQ(modifier != nullptr, c.made);
  }
  PropertyModifierCreator creator;
  EXPECT_EQ(creator.FindTargetActor(owner.get(), "/stage/rig/"), rig);
  EXPECT_EQ(creator.FindTargetActor(owner.get(), "/"), owner.get());
  EXPECT_EQ(creator.FindTargetActor(nullptr, "/stage"), nullptr);
  auto* unnamed = new Actor(actors.get(), "");
  rig->AddChildActor(unnamed);
  EXPECT_EQ(creator.FindTargetActor(owner.get(), "/stage/rig//"), unnamed);  // "//" names the empty child

  // The lamp reached through the path takes the value.
  auto intensity = Make(Record("Light_intensity", "lamp", "/stage/rig"));
  dynamic_cast<IPropertyModifierStreamable*>(intensity.get())->FromString("2.5");
  intensity->Apply(true, 0);
  EXPECT_EQ(dynamic_cast<CPrePassLightEntity*>(rig->FindEntity("lamp"))->GetIntensity(), 2.5f);
}

TEST(PropertyModifierCreator, FixedParametersSplitAtEverySlash) {
  const struct {
    const char* text;
    std::list<std::string> pieces;
  } cases[] = {
      {"", {}},     {"a//b/", {"a", "", "b"}}, {"shader/var/float4", {"shader", "var", "float4"}}, {"/a", {"", "a"}},
      {"a", {"a"}},
  };
  PropertyModifierCreator creator;
  for (const auto& c : cases) {
    std::list<std::string> out;
    creator.SplitFixedParam(c.text, out);
    EXPECT_EQ(out, c.pieces) << c.text;
  }
}

TEST_F(RecordTest, ModifiersAreDestroyedThroughTheLastCreatorOfTheirId) {
  IPropertyModifier* colour = factory->CreateModifier(owner.get(), Record("Light_Color", "point_prepass_light"));
  ASSERT_NE(colour, nullptr);
  EXPECT_TRUE(factory->DestroyModifier(colour));  // by Light_Glare_Color's creator; ASan sees a second delete

  // An id no creator has: nothing deleted.
  struct Stray final : IPropertyModifier {
    void Apply(bool, int) override {}
    void Update(float) override {}
    int GetPropertyType() override { return 500; }
    void SetFrameLength(float) override {}
  } modifier;
  EXPECT_FALSE(factory->DestroyModifier(&modifier));
  // A creator refuses a modifier of another id.
  auto other = Make(Record("Light_intensity", "point_prepass_light"));
  EXPECT_FALSE(factory->FindCreator("Light_Color")->DestroyModifier(other.get()));
  EXPECT_FALSE(factory->FindCreator("Light_Color")->DestroyModifier(nullptr));
}

}  // namespace
}  // namespace KOV_CLIENT::property_test
