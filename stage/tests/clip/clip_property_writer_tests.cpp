/*
 * Checks the steps that write one property modifier into a stage document: splitting an actor
 * path, counting a curve's distinct key frames, placing a record's element, and deciding whether a
 * light is off. Curves start as sequence text, which goes to a serializer directly or, wrapped in
 * a property element, through ReadProperty. Modifiers read that way land in a clip, are fetched
 * back by record and are written into a small document whose text is compared. The clips have to
 * be emptied while the actor manager still exists, as the factory comes from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/clip/clip_writer.h"
#include "stage/clip/property_part_reader.h"
#include "stage/curve/composite_serializer.h"
#include "stage/curve/curve_serializer.h"
#include "stage/property/streamable_modifier.h"
#include "stage/tests/clip/clip_test_support.h"

namespace KOV_CLIENT::clip_test {
namespace {

// nodes may be keys or further sequences; nesting one sequence per component is how the composite
// curves below are spelled.
std::string Seq(const char* type, const std::string& nodes) {
  return std::string("<PropertySequence InterpretationType=\"") + type + "\">" + nodes + "</PropertySequence>";
}
std::string Key(int frame, const std::string& value) {
  return "<PropertyNode Frame=\"" + std::to_string(frame) + "\" Value=\"" + value + "\" />";
}
// Carries no Frame: a path's points get their timing from the separate sequence that follows them.
std::string PathKey(const char* value) { return std::string("<PropertyNode Value=\"") + value + "\" />"; }
// A curve "Property" element with its text as character data.
std::string CurveProperty(const char* key, const std::string& text) {
  return std::string("<Property key=\"") + key + "\"><![CDATA[" + text + "]]></Property>";
}

TEST(SplitActorPath, ComponentsAfterTheFirstCharacter) {
  // The first character is dropped whatever it is, so "xb" gives "b". A doubled slash yields an
  // empty component, while a trailing slash adds none: "/a//b" has three parts and "/a/" one.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"", {}},
      {"/", {}},
      {"/a", {"a"}},
      {"/a/b", {"a", "b"}},
      {"/a/", {"a"}},
      {"//b", {"", "b"}},
      {"/a//b", {"a", "", "b"}},
      {"xb", {"b"}},
  };
  for (const auto& [path, expected] : cases) {
    // The old entry must be gone afterwards: the output is replaced, not appended to.
    std::vector<std::string> out{"stale"};
    SplitActorPath(path, &out);
    EXPECT_EQ(out, expected) << path;
  }
}

TEST(CountKeyFrames, CompositesCountTheirComponentsFramesWithoutAnOptimize) {
  EXPECT_EQ(CountKeyFrames(nullptr), 0);
  // Frames 4 and 8 hold the same value, yet all three keys count, since nothing merges equal keys
  // here.
  auto line = NormalCurvSerializer<float>().ReadText(Seq("LINE", Key(0, "1") + Key(4, "2") + Key(8, "2")).c_str());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(CountKeyFrames(line.get()), 3);

  // x keyed at 0 and 10, y at 0 and 5, z at 10: three distinct frames.
  auto vector = CompositeCurvSerializer<KOVVec3>().ReadText(
      Seq("BEZIER",
          Seq("LINE", Key(0, "1") + Key(10, "2")) + Seq("LINE", Key(0, "1") + Key(5, "2")) + Seq("POINT", Key(10, "3")))
          .c_str());
  ASSERT_NE(vector, nullptr);
  // Starting at -1 tells a written 0 apart from an output left alone.
  int own = -1;
  vector->GetFrames(-1, nullptr, &own);
  EXPECT_EQ(own, 0);  // the composite's own answer before an Optimize
  EXPECT_EQ(CountKeyFrames(vector.get()), 3);
  own = -1;
  vector->GetFrames(-1, nullptr, &own);
  EXPECT_EQ(own, 0);  // and the curve is left as it was

  // Two components keyed at the same frame 2 make one distinct frame.
  auto colour = CompositeCurvSerializer<KOVColor>().ReadText(
      Seq("BEZIER", Seq("POINT", Key(2, "1")) + Seq("POINT", Key(2, "0.5"))).c_str());
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(CountKeyFrames(colour.get()), 1);

  // A path counts its timing curve's keys, and none without points.
  const std::string points = Seq("LINE", PathKey("{0,0,0}") + PathKey("{10,0,0}") + PathKey("{10,10,0}"));
  // Three points but two timing keys give 2; the points add nothing to the count.
  auto path = PercentCompositeCurvSerializer<KOVVec3_2>().ReadText(
      Seq("BEZIER", points + Seq("LINE", Key(0, "0") + Key(20, "1"))).c_str());
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(CountKeyFrames(path.get()), 2);
  auto empty = PercentCompositeCurvSerializer<KOVVec3>().ReadText(
      Seq("BEZIER", Seq("LINE", "") + Seq("LINE", Key(0, "0") + Key(20, "1"))).c_str());
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(CountKeyFrames(empty.get()), 0);
}

// Holds one actor with a light entity, and a scratch clip for modifiers that need no place on the
// actor. Make returns a pointer into the clip it read into, so use it before that clip is cleared.
class PropertyWriterTest : public ClipTest {
 protected:
  void SetUp() override {
    ClipTest::SetUp();
    object = AddActor("obj", {kLight});
    entry = object->Entry("__stage_property_clip");
    entry->SetFrameLength(30.0f);
  }
  // A modifier of the object's light, read from a "Property" element.
  IPropertyModifier* Make(const std::string& propertyXml, bool curve, const char* entity = kLight,
                          ActorAnimationClip* into = nullptr) {
    ActorAnimationClip* clip = into != nullptr ? into : &scratch;
    Xml xml(propertyXml);
    EXPECT_TRUE(ReadProperty(factory(), xml.root(), "", entity, curve, object, clip));
    const char* key = xml.root()->Attribute("key");
    // The record's fields are actor path, entity, key, fixed parameter and curve flag; the path
    // stays empty to match the one given to ReadProperty.
    return clip->GetModifier(StageClipRecord{"", entity, key, "", curve});
  }
  void TearDown() override {
    // Done before the base teardown, because factory() goes through actors, which that teardown
    // resets to null.
    scratch.Clear(factory());
    ClipTest::TearDown();
  }

  ControlledActor* object = nullptr;
  ActorAnimationClip* entry = nullptr;
  ActorAnimationClip scratch;
};

TEST_F(PropertyWriterTest, RecordsLandBelowTheirChildActorsAndEntityReusingTheElements) {
  IPropertyModifier* constant = Make(R"(<Property key="Light_intensity" value="2"/>)", false);
  IPropertyModifier* curve =
      Make(CurveProperty("Light_Color", Seq("BEZIER", Seq("LINE", Key(0, "1") + Key(10, "0.5")))), true);
  ASSERT_NE(constant, nullptr);
  ASSERT_NE(curve, nullptr);
  Xml xml(R"(<DynamicEffectObject id="obj"/>)");
  EXPECT_TRUE(WriteProperty(xml.root(), {"/a/b", "e", "Light_intensity", "", false}, constant, false, false));
  EXPECT_TRUE(WriteProperty(xml.root(), {"/a/b", "e", "Light_Color", "", true}, curve, false, false));
  // An empty entity name puts the property straight under the actor's own element; "a" is found
  // again, so no second element for it appears.
  EXPECT_TRUE(WriteProperty(xml.root(), {"/a", "", "Light_intensity", "p/q", false}, constant, false, false));
  // An empty path targets the root element itself. The fixed_param "x" is written here; an empty
  // one is left off a curve but kept on a constant.
  EXPECT_TRUE(WriteProperty(xml.root(), {"", "", "Light_Color", "x", true}, curve, false, false));
  const std::string curveText = dynamic_cast<IPropertyModifierStreamable*>(curve)->ToString();
  EXPECT_EQ(
      Text(xml.root()),
      "<DynamicEffectObject id=\"obj\">"
      "<DynamicEffectObjectList><DynamicEffectObject id=\"a\">"
      "<DynamicEffectObjectList><DynamicEffectObject id=\"b\">"
      "<EntityList><SubEntity name=\"e\">"
      "<PropertyInfo><Property key=\"Light_intensity\" fixed_param=\"\" value=\"2.000000\" /></PropertyInfo>"
      "<PropertyCurveInfo><Property key=\"Light_Color\"><![CDATA[" +
          curveText +
          "]]></Property></PropertyCurveInfo>"
          "</SubEntity></EntityList>"
          "</DynamicEffectObject></DynamicEffectObjectList>"
          "<PropertyInfo><Property key=\"Light_intensity\" fixed_param=\"p/q\" value=\"2.000000\" /></PropertyInfo>"
          "</DynamicEffectObject></DynamicEffectObjectList>"
          "<PropertyCurveInfo><Property key=\"Light_Color\" fixed_param=\"x\"><![CDATA[" +
          curveText + "]]></Property></PropertyCurveInfo></DynamicEffectObject>");
}

TEST_F(PropertyWriterTest, AOneKeyCurveBecomesAConstantOnlyInTheCompactFormOfOtherObjectsThanCameras) {
  IPropertyModifier* oneKey = Make(CurveProperty("Light_intensity", Seq("LINE", Key(4, "3"))), true);
  IPropertyModifier* noCurve = Make(R"(<Property key="Light_Enable"/>)", true);
  ASSERT_NE(oneKey, nullptr);
  ASSERT_NE(noCurve, nullptr);
  const StageClipRecord record{"", kLight, "Light_intensity", "", true};
  struct Case {
    bool isCamera;
    bool compact;
    bool asConstant;
  };
  // Only a non-camera in compact form turns the single key 3 into value="3.000000"; either other
  // row keeps the sequence, though the record is the same.
  for (const Case c : {Case{false, true, true}, Case{true, true, false}, Case{false, false, false}}) {
    Xml xml(R"(<DynamicEffectObject id="obj"/>)");
    ASSERT_TRUE(WriteProperty(xml.root(), record, oneKey, c.isCamera, c.compact));
    // A curve modifier without a curve writes nothing at all.
    ASSERT_TRUE(WriteProperty(xml.root(), {"", kLight, "Light_Enable", "", true}, noCurve, c.isCamera, c.compact));
    const std::string text = Text(xml.root());
    if (c.asConstant) {
      EXPECT_EQ(text,
                "<DynamicEffectObject id=\"obj\"><EntityList><SubEntity name=\"point_prepass_light\"><PropertyInfo>"
                "<Property key=\"Light_intensity\" fixed_param=\"\" value=\"3.000000\" />"
                "</PropertyInfo></SubEntity></EntityList></DynamicEffectObject>");
    } else {
      EXPECT_NE(text.find("<PropertyCurveInfo><Property key=\"Light_intensity\"><![CDATA[<PropertySequence"),
                std::string::npos)
          << text;
      // The curveless Light_Enable was written second and reported success, so writing nothing
      // counts as success.
      EXPECT_EQ(text.find("Light_Enable"), std::string::npos) << text;
    }
  }
}

TEST_F(PropertyWriterTest, ALightIsOffOnlyWhereASwitchIsFoundFalse) {
  const std::string twoKeys = Seq("POINT", Key(0, "false") + Key(10, "true"));
  const std::string oneFalse = Seq("POINT", Key(0, "false"));
  ActorAnimationClip* stage = object->Entry("__stage_property_clip");
  ActorAnimationClip* defaults = object->Entry("__default_property_clip");
  // Not one of the object's entries; it is handed to IsLightOn beside the object.
  ActorAnimationClip own;
  own.SetFrameLength(30.0f);
  struct Property {
    const char* key;
    bool curve;
    std::string text;  // a constant's value, a curve's text
    ActorAnimationClip* into;
  };
  struct Case {
    const char* what;
    std::vector<Property> properties;
    bool on;
    StageClipRecord off;
  };
  const StageClipRecord none{};
  // Light_Enable and Visible are judged apart, and either one found false puts the light out. For
  // one switch, a curve with keys goes before a constant: false at 0 and true at 10 leaves the
  // light on despite the false constant. A true in the stage entry hides a false in the default
  // one. A row's off record is read only where on is false.
  const Case cases[] = {
      {"no switch anywhere", {}, true, none},
      {"enable false", {{"Light_Enable", false, "false", &own}}, false, {"", kLight, "Light_Enable", "", false}},
      {"a curve with a true key",
       {{"Light_Enable", true, twoKeys, &own}, {"Light_Enable", false, "false", &own}},
       true,
       {"", kLight, "Light_Enable", "", false}},
      {"the curve before the constant",
       {{"Light_Enable", true, oneFalse, &own}, {"Light_Enable", false, "TRUE", &own}},
       false,
       {"", kLight, "Light_Enable", "", true}},
      {"visible false by default",
       {{"Visible", false, "False", defaults}, {"Light_Enable", false, "true", &own}},
       false,
       {"", kLight, "Visible", "", false}},
      {"the stage over the default",
       {{"Visible", false, "true", stage}, {"Visible", false, "false", defaults}},
       true,
       none},
      {"a curve without text is no switch", {{"Light_Enable", true, "", &own}}, true, none},
      {"a curve without text leaves the constant",
       {{"Light_Enable", true, "", &own}, {"Light_Enable", false, "false", stage}},
       false,
       {"", kLight, "Light_Enable", "", false}},
  };
  for (const Case& c : cases) {
    for (const Property& p : c.properties) {
      const std::string xml = p.curve ? CurveProperty(p.key, p.text)
                                      : std::string("<Property key=\"") + p.key + "\" value=\"" + p.text + "\"/>";
      ASSERT_NE(Make(xml, p.curve, kLight, p.into), nullptr) << c.what;
    }
    // When the light is off this must come back naming the record that did it, curve flag
    // included.
    StageClipRecord off{"untouched", "", "", "", false};
    EXPECT_EQ(IsLightOn(object, &own, kLight, &off), c.on) << c.what;
    if (!c.on) {
      EXPECT_EQ(off.key, c.off.key) << c.what;
      EXPECT_EQ(off.curve, c.off.curve) << c.what;
      EXPECT_EQ(off.entityName, kLight) << c.what;
    }
    // Switches left in these clips would carry over into the next row.
    for (ActorAnimationClip* clip : {&own, stage, defaults}) clip->Clear(factory());
  }
  std::string name;
  EXPECT_TRUE(FindLightEntityName(object, &name));
  EXPECT_EQ(name, kLight);
  // Neither "effect" nor "area_prepass_light" is taken for the light, so the search fails.
  EXPECT_FALSE(FindLightEntityName(AddActor("dark", {"effect", "area_prepass_light"}), &name));
}

}  // namespace
}  // namespace KOV_CLIENT::clip_test
