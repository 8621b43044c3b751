#include "stage/clip/property_part_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scene/animation_control.h"
#include "scene/prepass_light_entity.h"
#include "stage/curve/calculator.h"
#include "stage/property/streamable_modifier.h"
#include "stage/tests/clip/clip_test_support.h"

namespace KOV_CLIENT::clip_test {
namespace {

class PropertyReaderTest : public ClipTest {
 protected:
  void SetUp() override {
    ClipTest::SetUp();
    object = AddActor("obj", {kLight});
    entry = object->Entry("__stage_property_clip");
  }
  bool Read(const std::string& propertyXml, bool curve, const std::string& entity = kLight) {
    Xml xml(propertyXml);
    return ReadProperty(factory(), xml.root(), "", entity, curve, object, entry);
  }
  CPrePassLightEntity* light() { return dynamic_cast<CPrePassLightEntity*>(object->FindEntity(kLight)); }
  IPropertyModifier* Modifier(const char* key, bool curve, const std::string& entity = kLight) {
    return entry->GetModifier(StageClipRecord{"", entity, key, "", curve});
  }

  ControlledActor* object = nullptr;
  ActorAnimationClip* entry = nullptr;
};

TEST_F(PropertyReaderTest, AConstantTakesValueOverDefaultAndAppliesAtOnce) {
  // "default" stands in for a missing "value"; with both, "value" wins.
  ASSERT_TRUE(Read(R"(<Property key="Light_intensity" fixed_param="" default="2.5"/>)", false));
  EXPECT_FLOAT_EQ(light()->GetIntensity(), 2.5f);
  entry->Clear(factory());
  ASSERT_TRUE(Read(R"(<Property key="Light_intensity" value="4" default="2.5"/>)", false));
  EXPECT_FLOAT_EQ(light()->GetIntensity(), 4.0f);
  // Neither: the modifier is kept with its default, not applied.
  entry->Clear(factory());
  ASSERT_TRUE(Read(R"(<Property key="Light_intensity"/>)", false));
  EXPECT_NE(Modifier("Light_intensity", false), nullptr);
  EXPECT_FLOAT_EQ(light()->GetIntensity(), 4.0f);
}

TEST_F(PropertyReaderTest, WhatCannotBeBoundIsPassedOverAndATwiceGivenRecordFails) {
  EXPECT_TRUE(Read(R"(<Property value="1"/>)", false));                         // no key
  EXPECT_TRUE(Read(R"(<Property key="No_Such_Property" value="1"/>)", false));  // unknown name
  EXPECT_TRUE(Read(R"(<Property key="Light_intensity" value="1"/>)", false, "no_entity"));
  EXPECT_TRUE(entry->GetModifiers().empty());

  // Once as a constant and once as a curve: two records.
  ASSERT_TRUE(Read(R"(<Property key="Light_intensity" value="1"/>)", false));
  ASSERT_TRUE(Read(R"(<Property key="Light_intensity"/>)", true));
  EXPECT_EQ(entry->GetModifiers().size(), 2u);
  // Twice as a constant: refused, the first stays.
  EXPECT_FALSE(Read(R"(<Property key="Light_intensity" value="9"/>)", false));
  ASSERT_EQ(entry->GetModifiers().size(), 2u);
  auto* first = dynamic_cast<IPropertyModifierStreamable*>(Modifier("Light_intensity", false));
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->ToString(), "1.000000");
}

TEST_F(PropertyReaderTest, ARecordKeepsTheKeyAsTheFileSpellsIt) {
  // As the table spells it: the process's kept text; in another letter case
  // the same property, under the file's own spelling, which a writer writes back.
  ASSERT_TRUE(Read(R"(<Property key="Light_Shaft_Intensity" value="1"/>)", false));
  ASSERT_TRUE(Read(R"(<Property key="light_shaft_threshold" value="2"/>)", false));
  ASSERT_TRUE(Read(R"(<Property key="near_range" value="3"/>)", false));  // held in place
  ASSERT_TRUE(Read(R"(<Property key="Far_Range" value="4"/>)", false));
  ASSERT_EQ(entry->GetModifiers().size(), 4u);
  std::vector<std::string> keys;
  for (const auto& [record, modifier] : entry->GetModifiers()) {
    keys.push_back(record.key);
    if (record.key == "Light_Shaft_Intensity") {
      EXPECT_TRUE(record.key.IsShared());
    }
  }
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys,
            (std::vector<std::string>{"Far_Range", "Light_Shaft_Intensity", "light_shaft_threshold", "near_range"}));
}

TEST_F(PropertyReaderTest, ACurveWithoutTextHasNoCurveAndOneWithTextHasItsKeys) {
  ASSERT_TRUE(Read(R"(<Property key="Light_intensity"/>)", true));
  auto* empty = dynamic_cast<IPropertyCurvModifierStreamable*>(Modifier("Light_intensity", true));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetCalculator(), nullptr);
  // Nested elements in place of text are no curve either.
  entry->Clear(factory());
  ASSERT_TRUE(
      Read(R"(<Property key="Light_intensity"><PropertySequence InterpretationType="LINE"/></Property>)", true));
  auto* nested = dynamic_cast<IPropertyCurvModifierStreamable*>(Modifier("Light_intensity", true));
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(nested->GetCalculator(), nullptr);

  entry->Clear(factory());
  ASSERT_TRUE(Read(
      R"(<Property key="Light_intensity" fixed_param=""><![CDATA[<PropertySequence InterpretationType="LINE"><PropertyNode Frame="0" Value="1"/><PropertyNode Frame="10" Value="3"/></PropertySequence>]]></Property>)",
      true));
  auto* curve = dynamic_cast<IPropertyCurvModifierStreamable*>(Modifier("Light_intensity", true));
  ASSERT_NE(curve, nullptr);
  ASSERT_NE(curve->GetCalculator(), nullptr);
  int count = 0;
  curve->GetCalculator()->GetFrames(-1, nullptr, &count);
  EXPECT_EQ(count, 2);
  // The entry's frame length reaches the curve: frame 5 is at 150 units.
  entry->SetFrameLength(30.0f);
  curve->Update(150.0f);
  EXPECT_FLOAT_EQ(light()->GetIntensity(), 2.0f);
}

// Of each part only its first element counts, wherever it stands among the
// object's children.
TEST_F(PropertyReaderTest, AnObjectsFirstPartOfEachNameIsReadWhereverItStands) {
  Xml xml(R"(<DynamicEffectObject id="obj"><Note/>
      <EntityList><SubEntity name="point_prepass_light"><PropertyInfo>
        <Property key="Light_intensity" value="3"/></PropertyInfo></SubEntity></EntityList>
      <EntityList><SubEntity name="point_prepass_light"><PropertyInfo>
        <Property key="Light_intensity" value="7"/><Property key="Near_Range" value="2"/></PropertyInfo>
      </SubEntity></EntityList></DynamicEffectObject>)");
  ASSERT_TRUE(ReadObjectProperties(factory(), xml.root(), object, "", entry, "clip"));
  ASSERT_EQ(entry->GetModifiers().size(), 1u);
  EXPECT_NE(Modifier("Light_intensity", false), nullptr);
  EXPECT_FLOAT_EQ(light()->GetIntensity(), 3.0f);
}

// An actor's property control: the entity of every SubEntity is the actor's
// first one, and only the names the control accepts are read.
TEST_F(PropertyReaderTest, APropertyControlReadsItsAcceptedEntityPropertiesOntoTheFirstEntity) {
  auto* control = new ActorPropertyControl();
  object->AddControl(control);
  control->GetReaderNames().insert("Light_intensity");
  Xml xml(R"(<DynamicEffectObject id="x">
      <PropertyInfo><Property key="Light_intensity" value="7"/></PropertyInfo>
      <EntityList><SubEntity name="whatever">
        <PropertyInfo><Property key="Light_intensity" value="3"/><Property key="Light_Enable" value="false"/>
          <Property value="1"/></PropertyInfo>
      </SubEntity></EntityList></DynamicEffectObject>)");
  ASSERT_TRUE(control->LoadPropertyInfo("wave", xml.root()));
  ActorAnimationClip* clip = control->GetClip("wave");
  ASSERT_NE(clip, nullptr);
  ASSERT_EQ(clip->GetModifiers().size(), 1u);
  EXPECT_NE(clip->GetModifier(StageClipRecord{"", kLight, "Light_intensity", "", false}), nullptr);
  EXPECT_FLOAT_EQ(light()->GetIntensity(), 3.0f);

  // Twice the same accepted record fails the read.
  Xml twice(R"(<DynamicEffectObject><EntityList><SubEntity><PropertyInfo>
      <Property key="Light_intensity" value="1"/></PropertyInfo></SubEntity></EntityList></DynamicEffectObject>)");
  EXPECT_FALSE(control->LoadPropertyInfo("wave", twice.root()));

  // An actor without entities passes its SubEntity elements over.
  ControlledActor* bare = AddActor("bare");
  auto* bareControl = new ActorPropertyControl(ActorPropertyControl::kName, nullptr, 12.5f);
  bare->AddControl(bareControl);
  bareControl->GetReaderNames().insert("Light_intensity");
  ASSERT_TRUE(bareControl->LoadPropertyInfo("wave", xml.root()));
  ASSERT_NE(bareControl->GetClip("wave"), nullptr);
  EXPECT_TRUE(bareControl->GetClip("wave")->GetModifiers().empty());
  EXPECT_FLOAT_EQ(bareControl->GetClip("wave")->GetFrameLength(), 12.5f);
}

}  // namespace
}  // namespace KOV_CLIENT::clip_test
