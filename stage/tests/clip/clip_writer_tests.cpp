/*
 * Loads clip files into a test stage, saves them back and compares the text, in the full form and
 * the compact one. Rest puts resting values into an object's default or stage entry, a clip is
 * loaded over that object, and Saved or SaveToFile turns the clip's records into XML again. The
 * compact form compares records with the resting values, so these have to be in place before the
 * save. An element in the clip text finds its object by id, and the object holds the records in an
 * entry named after the clip's own id.
 */
#include "stage/clip/clip_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "stage/tests/clip/clip_stage_support.h"

namespace KOV_CLIENT::clip_test {
namespace {

std::string Seq(const char* type, const std::string& nodes) {
  return std::string("<PropertySequence InterpretationType=\"") + type + "\">" + nodes + "</PropertySequence>";
}
// Frames go in as whole numbers but come out as floats: frame 10 is saved as "10.000000".
std::string Key(int frame, const char* value) {
  return "<PropertyNode Frame=\"" + std::to_string(frame) + "\" Value=\"" + value + "\" />";
}
std::string Curve(const char* key, const std::string& text) {
  return std::string("<Property key=\"") + key + "\"><![CDATA[" + text + "]]></Property>";
}
std::string Constants(const std::string& properties) { return "<PropertyInfo>" + properties + "</PropertyInfo>"; }
std::string Curves(const std::string& properties) {
  return "<PropertyCurveInfo>" + properties + "</PropertyCurveInfo>";
}

// Adds the two steps the tests share: filling an object's resting entries and saving a clip to
// text.
class ClipWriterTest : public ClipStageTest {
 protected:
  // The object's resting values from a property part.
  void Rest(DynamicEffectObject* object, const char* clip, const std::string& lightPart,
            const std::string& ownPart = "") {
    // The id is left empty, as the object is passed in directly. A failing ASSERT here ends only
    // this helper, and the calling test goes on.
    Xml xml(LightObject("", lightPart, ownPart));
    ASSERT_TRUE(ReadObjectProperties(objects->GetPropertyModifierFactory(), xml.root(), object, "",
                                     EntryOf(object, clip), clip));
  }
  std::string Saved(StageAnimationClip& clip, bool compact) {
    // A fresh document for each save, so one clip can be written in both forms without the first
    // result showing in the second.
    XmlDocumentHandle document(XmlDocumentFactory::Create(kXmlKindText));
    EXPECT_TRUE(clip.SaveToNode(document.get(), compact));
    return Text(document->RootElement());
  }
};

// Records run from the highest key down: Visible, Light_intensity, Light_Color, as lower-case "i"
// sorts above "C". An element is created when its first record arrives, which puts the object's
// own PropertyInfo, made for Visible, ahead of the EntityList.
TEST_F(ClipWriterTest, TheFullFormWritesEveryRecordInDescendingKeyOrder) {
  Add("light");
  auto clip = Loaded(
      Effect(LightObject("light",
                         Constants(Constant("Light_intensity", "2")) +
                             Curves(Curve("Light_Color", Seq("BEZIER", Seq("LINE", Key(0, "1") + Key(10, "0.5"))))),
                         Constants(R"(<Property key="Visible" fixed_param="" value="TRUE"/>)")),
             R"(id="wave" len="160" frames_per_bar="40")"));
  EXPECT_EQ(Saved(*clip, false),
            "<StageEffect id=\"wave\" len=\"160\" frames_per_bar=\"40\" type=\"common\">"
            "<DynamicEffectObject id=\"light\">"
            "<PropertyInfo><Property key=\"Visible\" fixed_param=\"\" value=\"true\" /></PropertyInfo>"
            "<EntityList><SubEntity name=\"point_prepass_light\">"
            "<PropertyInfo><Property key=\"Light_intensity\" fixed_param=\"\" value=\"2.000000\" /></PropertyInfo>"
            "<PropertyCurveInfo><Property key=\"Light_Color\"><![CDATA["
            "<PropertySequence InterpretationType=\"BEZIER\"><PropertySequence InterpretationType=\"LINE\">"
            "<PropertyNode Frame=\"0.000000\" Value=\"1.000000\" /><PropertyNode Frame=\"10.000000\" "
            "Value=\"0.500000\" /></PropertySequence></PropertySequence>]]></Property></PropertyCurveInfo>"
            "</SubEntity></EntityList></DynamicEffectObject></StageEffect>");
  // With type 7 no type attribute is written, and the tag closes right after frames_per_bar.
  // Searching with rfind from position 0 matches only at the start of the text.
  clip->SetType(7);
  EXPECT_EQ(Saved(*clip, false).rfind("<StageEffect id=\"wave\" len=\"160\" frames_per_bar=\"40\"><", 0), 0u);
}

TEST_F(ClipWriterTest, TheCompactFormLeavesOutWhatTheObjectShowsAnyway) {
  DynamicEffectObject* light = Add("light");
  // Where both entries hold a key the stage's wins: Near_Range is compared with 7, not with the
  // default 5.
  Rest(light, kDefaultPropertyClip,
       Constants(Constant("Light_intensity", "1") + Constant("Near_Range", "5") + Constant("Far_Range", "50") +
                 Constant("Light_Shaft_Depth", "3")));
  Rest(light, kStagePropertyClip, Constants(Constant("Near_Range", "7") + Constant("Light_Shaft_Enable", "TRUE")));
  const std::string part =
      Constants(Constant("Light_intensity", "1") +                            // the default: out
                Constant("Near_Range", "5") +                                 // the default, but the stage says 7: in
                Constant("Light_Shaft_Enable", "true") +                      // the stage's, other case: out
                Constant("Far_Range", "60") +                                 // hidden by its curve: out
                Constant("Light_Shaft_Threshold", "0.5") +                    // nothing to compare with: in
                Constant("Light_Shaft_Depth", "9")) +                         // its curve has no curve: in
      Curves(Curve("Far_Range", Seq("LINE", Key(0, "60") + Key(10, "70"))) +  // two keys: in, a curve
             Curve("Light_Shaft_Intensity", Seq("LINE", Key(5, "4") + Key(9, "4"))) +  // one key once optimized
             Curve("Near_Range", Seq("POINT", Key(0, "7"))) +  // one key equal to the stage's: out
             R"(<Property key="Light_Shaft_Depth"/>)");
  // Near_Range ends up in neither list: its constant 5 stands behind a curve with a key, and that
  // curve's single 7 equals the stage's value. Light_Shaft_Intensity holds 4 at frames 5 and 9,
  // which reduces to one key and is written as the constant 4.000000. Far_Range goes from 60 to
  // 70, so it stays a curve and its constant is dropped.
  auto clip = Loaded(Effect(LightObject("light", part)));
  const std::string compact = Saved(*clip, true);
  // The source gave no frames_per_bar, and 80 is written for it.
  EXPECT_EQ(compact,
            "<StageEffect id=\"wave\" len=\"160\" frames_per_bar=\"80\" type=\"common\">"
            "<DynamicEffectObject id=\"light\"><EntityList><SubEntity name=\"point_prepass_light\">"
            "<PropertyInfo>"
            "<Property key=\"Light_Shaft_Threshold\" fixed_param=\"\" value=\"0.500000\" />"
            "<Property key=\"Light_Shaft_Intensity\" fixed_param=\"\" value=\"4.000000\" />"
            "<Property key=\"Light_Shaft_Depth\" fixed_param=\"\" value=\"9.000000\" />"
            "</PropertyInfo>"
            "<PropertyCurveInfo><Property key=\"Far_Range\"><![CDATA[<PropertySequence InterpretationType=\"LINE\">"
            "<PropertyNode Frame=\"0.000000\" Value=\"60.000000\" /><PropertyNode Frame=\"10.000000\" "
            "Value=\"70.000000\" /></PropertySequence>]]></Property></PropertyCurveInfo>"
            "</SubEntity></EntityList></DynamicEffectObject></StageEffect>");
  // The full form keeps them all but the curve without a curve.
  const std::string full = Saved(*clip, false);
  // In the full form a value equal to the default is written, and a one-key curve stays a curve.
  EXPECT_NE(full.find("key=\"Light_intensity\" fixed_param=\"\" value=\"1.000000\""), std::string::npos);
  EXPECT_NE(full.find("<Property key=\"Near_Range\"><![CDATA["), std::string::npos);
  EXPECT_EQ(full.find("<Property key=\"Light_Shaft_Depth\">"), std::string::npos);
}

TEST_F(ClipWriterTest, ACameraIsWrittenWholeAndASwitchedOffLightAsItsSwitch) {
  auto* camera = Add<CameraEffectObject>("cam", "zk2_Camera", {"camera", kLight});
  Rest(camera, kStagePropertyClip, Constants(Constant("Light_intensity", "2")));
  Add("off");
  DynamicEffectObject* dark = Add("dark");
  Add("plain");
  Rest(dark, kDefaultPropertyClip, Constants(Constant("Visible", "false")));
  // Shared by cam, dark and plain, so what differs in their output comes from the object's class
  // and resting values, not from the clip.
  const std::string lit =
      Constants(Constant("Light_intensity", "2")) + Curves(Curve("Near_Range", Seq("LINE", Key(3, "8"))));
  // Constant on, curve off: the curve decides. Intensity and range are there to be dropped, since
  // in compact form a light that is off keeps nothing but its switch.
  const std::string offPart =
      Constants(Constant("Light_intensity", "2") + Constant("Light_Enable", "true")) +
      Curves(Curve("Near_Range", Seq("LINE", Key(3, "8"))) + Curve("Light_Enable", Seq("POINT", Key(0, "false"))));
  auto clip = Loaded(Effect(LightObject("cam", lit) + LightObject("off", offPart) + LightObject("dark", lit) +
                            LightObject("plain", lit)));
  // Near_Range sorts above Light_intensity, which puts the camera's curve element ahead of its
  // constants.
  const std::string compact = Saved(*clip, true);
  // The camera: its one-key curve and its stage value as they are.
  EXPECT_NE(compact.find("<DynamicEffectObject id=\"cam\"><EntityList><SubEntity name=\"point_prepass_light\">"
                         "<PropertyCurveInfo><Property key=\"Near_Range\"><![CDATA[<PropertySequence "
                         "InterpretationType=\"LINE\"><PropertyNode Frame=\"3.000000\" Value=\"8.000000\" />"
                         "</PropertySequence>]]></Property></PropertyCurveInfo><PropertyInfo><Property "
                         "key=\"Light_intensity\" fixed_param=\"\" value=\"2.000000\" /></PropertyInfo>"),
            std::string::npos)
      << compact;
  // The switch's curve turns it off over its constant: that curve alone, its one key a constant.
  EXPECT_NE(compact.find("<DynamicEffectObject id=\"off\"><EntityList><SubEntity name=\"point_prepass_light\">"
                         "<PropertyInfo><Property key=\"Light_Enable\" fixed_param=\"\" value=\"false\" />"
                         "</PropertyInfo></SubEntity></EntityList></DynamicEffectObject>"),
            std::string::npos)
      << compact;
  // Hidden by its default: the one switch, from the default entry.
  EXPECT_NE(compact.find("<DynamicEffectObject id=\"dark\"><EntityList><SubEntity name=\"point_prepass_light\">"
                         "<PropertyInfo><Property key=\"Visible\" fixed_param=\"\" value=\"false\" />"
                         "</PropertyInfo></SubEntity></EntityList></DynamicEffectObject>"),
            std::string::npos)
      << compact;
  // No switch anywhere: the light counts as on and is written whole, its
  // one-key curve as a constant.
  EXPECT_NE(compact.find("<DynamicEffectObject id=\"plain\"><EntityList><SubEntity name=\"point_prepass_light\">"
                         "<PropertyInfo><Property key=\"Near_Range\" fixed_param=\"\" value=\"8.000000\" />"
                         "<Property key=\"Light_intensity\" fixed_param=\"\" value=\"2.000000\" /></PropertyInfo>"),
            std::string::npos)
      << compact;
}

TEST_F(ClipWriterTest, CompositeAndPathCurvesSurviveBothFormsAndHideTheirConstants) {
  DynamicEffectObject* mover = Add("mover");
  Rest(mover, kDefaultPropertyClip, Constants(Constant("Light_Color", "{0,0,0,1}")),
       Constants(Constant("Position", "{0,0,0}") + Constant("Rotation", "{0,0,0}")));
  // The first component has keys at 0 and 10, the second one key at 0, and the third is left out,
  // so a composite may have fewer sequences than its vector has components.
  const std::string position = Seq("BEZIER", Seq("LINE", Key(0, "1") + Key(10, "2")) + Seq("POINT", Key(0, "3")));
  const std::string rotation = Seq("BEZIER", Seq("POINT", Key(4, "1")));
  const std::string colour = Seq("BEZIER", Seq("LINE", Key(0, "0.5") + Key(8, "1")));
  // Two sequences: the points, then their timing, from 0 at frame 0 to 1 at frame 20.
  const std::string path =
      Seq("BEZIER", Seq("LINE", "<PropertyNode Value=\"{0,0,0}\" /><PropertyNode Value=\"{10,0,0}\" />") +
                        Seq("LINE", Key(0, "0") + Key(20, "1")));
  const std::string own =
      Constants(Constant("Position", "{9,9,9}") + Constant("Rotation", "{1,1,1}")) +
      Curves(Curve("Position", position) + Curve("Rotation", rotation) + Curve("PathPosition", path));
  auto clip = Loaded(Effect(LightObject(
      "mover", Constants(Constant("Light_Color", "{1,1,1,1}")) + Curves(Curve("Light_Color", colour)), own)));
  ASSERT_EQ(clip->GetObjects().size(), 1u);
  for (const bool compact : {false, true}) {
    // Comparing a find result with !compact checks both ways: present in the full form, absent in
    // the compact one.
    const std::string text = Saved(*clip, compact);
    for (const char* key : {"Position", "PathPosition", "Light_Color"})
      EXPECT_NE(text.find(std::string("<Property key=\"") + key + "\"><![CDATA[<PropertySequence"), std::string::npos)
          << key << " " << compact << "\n"
          << text;
    // The one-key rotation curve: a curve in full, a constant in compact form.
    EXPECT_EQ(text.find("<Property key=\"Rotation\"><![CDATA[") != std::string::npos, !compact) << text;
    // Keyed curves hide their constants in the compact form only.
    EXPECT_EQ(text.find("value=\"{9.000000,9.000000,9.000000}\"") != std::string::npos, !compact) << text;
    EXPECT_EQ(text.find("<Property key=\"Light_Color\" fixed_param=\"\"") != std::string::npos, !compact) << text;
  }
}

TEST_F(ClipWriterTest, LinkedObjectsAreCompactAndAFileTakesItsIdFromItsName) {
  DynamicEffectObject* root = Add("root");
  DynamicEffectObject* linked = AddChild(root, "linked", true);
  // Matches the clip's intensity of 1, so the compact rule has something to leave out.
  Rest(linked, kDefaultPropertyClip, Constants(Constant("Light_intensity", "1")));
  auto clip =
      Loaded(Effect(R"(<DynamicEffectObject id="root"><LinkDynamicEffectObjectList>)" +
                    LightObject("linked", Constants(Constant("Light_intensity", "1") + Constant("Near_Range", "3"))) +
                    "</LinkDynamicEffectObjectList></DynamicEffectObject>"));
  // The full form is asked for, yet the linked object follows the compact rule: intensity 1 equals
  // its default and is gone. The closing tag is part of the searched text, so a further property
  // after Near_Range would break the match.
  EXPECT_NE(Saved(*clip, false)
                .find("<DynamicEffectObject id=\"root\"><LinkDynamicEffectObjectList>"
                      "<DynamicEffectObject id=\"linked\"><EntityList><SubEntity "
                      "name=\"point_prepass_light\"><PropertyInfo><Property key=\"Near_Range\" "
                      "fixed_param=\"\" value=\"3.000000\" /></PropertyInfo>"),
            std::string::npos);

  // The backslash must work as a separator, or the file would not be found in folder below. The id
  // is the name up to its first dot: "my.clip.xml" gives "my", replacing "wave".
  ASSERT_TRUE(clip->SaveToFile((folder.string() + "\\my.clip.xml").c_str(), false));
  std::ifstream in(folder / "my.clip.xml");
  std::stringstream written;
  written << in.rdbuf();
  EXPECT_NE(written.str().find("<StageEffect id=\"my\" len=\"160\""), std::string::npos) << written.str();
}

TEST_F(ClipWriterTest, LevelOfDetailVariantsAreWrittenOnceAndALoadGivesTheSameRecords) {
  stage->lodLevel = 1;
  DynamicEffectObject* near = Add("lamp_lod1");
  DynamicEffectObject* far = Add("lamp_lod2");
  DynamicEffectObject* plain = Add("lamp");
  const std::string part =
      Constants(Constant("Light_intensity", "3")) + Curves(Curve("Near_Range", Seq("LINE", Key(0, "1") + Key(6, "2"))));
  auto clip =
      Loaded(Effect(LightObject("lamp_lod1", part) + LightObject("lamp_lod2", part) + LightObject("lamp", part)));
  // Three ids but two objects, so a save that wrote one element for each object would come up one
  // short of what is checked below.
  ASSERT_EQ(clip->GetObjects().size(), 2u);
  const std::string path = (folder / "saved.xml").string();
  ASSERT_TRUE(clip->SaveToFile(path.c_str(), false));
  std::ifstream in(path);
  std::stringstream written;
  written << in.rdbuf();
  const std::string text = written.str();
  for (const char* id : {"lamp_lod1", "lamp_lod2", "lamp"}) {
    // The closing quote and bracket keep "lamp" from matching inside "lamp_lod1".
    const std::string element = std::string("<DynamicEffectObject id=\"") + id + "\">";
    const std::size_t first = text.find(element);
    EXPECT_NE(first, std::string::npos) << id;
    EXPECT_EQ(text.find(element, first + 1), std::string::npos) << id;
  }

  // Loaded into fresh entries (the file's id is "saved"), the records are the same.
  auto again = Loaded(text, nullptr, "again.xml");
  // Entries are named by the id in the root element, not by the file loaded: the first clip came
  // from clip.xml with id "wave", this one from again.xml with id "saved".
  for (DynamicEffectObject* object : {near, far, plain}) {
    ActorAnimationClip* before = EntryOf(object, "wave");
    ActorAnimationClip* after = EntryOf(object, "saved");
    ASSERT_NE(after, nullptr) << object->GetName();
    // Equal sizes rule out extra records. The loop over before then rules out missing or changed
    // ones, as a record that is not found gives null, which EXPECT_STREQ tells apart from any
    // text.
    ASSERT_EQ(after->GetModifiers().size(), before->GetModifiers().size()) << object->GetName();
    for (const auto& [record, modifier] : before->GetModifiers())
      EXPECT_STREQ(TextOf(after, record), TextOf(before, record)) << object->GetName() << " " << record.key;
  }
}

}  // namespace
}  // namespace KOV_CLIENT::clip_test
