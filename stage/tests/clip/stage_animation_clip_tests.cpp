/*
 * Loads single clips from XML, plays, updates and edits them, and looks at the effect on three
 * levels: the clip's own state, the entry it binds on each object's control, and the live values
 * of the light and camera entities. Loading binds an entry under the clip's name and applies
 * constants at once; playing starts those entries, updating moves their time on, and stopping lets
 * the resting clips set the values again. A clip's object list is narrower than its bindings:
 * children, linked objects and detail variants can have an entry without being listed. The tests
 * therefore look at the list and the entries separately.
 */
#include "stage/clip/stage_animation_clip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corekit/stand_in.h"
#include "scene/camera_entity.h"
#include "scene/entity3d.h"
#include "scene/prepass_light_entity.h"
#include "stage/script/script_item.h"
#include "stage/tests/clip/clip_stage_support.h"

namespace KOV_CLIENT::clip_test {
namespace {

// Reads the live value on the entity, which shows what was applied last, whereas TextOf shows what
// a modifier holds. The object has to carry the light entity, because the result of the cast is
// not tested.
float Intensity(DynamicEffectObject* object) {
  return dynamic_cast<CPrePassLightEntity*>(object->FindEntity(kLight))->GetIntensity();
}
std::string Intensities(const char* value) {
  return "<PropertyInfo>" + Constant("Light_intensity", value) + "</PropertyInfo>";
}
// The first field is the path from the object that holds the entry to the one the value is for.
// Empty means the object itself; a child actor's value sits in its parent's entry under "/child".
const StageClipRecord kIntensity{"", kLight, "Light_intensity", "", false};

using ClipReadTest = ClipStageTest;

// Runs a table of root elements and attributes. A clip needs both id and len and may be wrapped in
// PropertyFile but not in another element; the remaining attributes fall back to defaults when
// they make no sense.
TEST_F(ClipReadTest, TheRootTheAttributesAndTheFrameLengths) {
  DynamicEffectObject* light = Add("light");
  struct Case {
    std::string text;
    bool loads;
    int type;
    int framesPerBar;
    // The frame length is 2400 divided by the frames per bar: 80 gives 30, 40 gives 60.
    float frameLength;
  };
  // The length is read leniently, so " +160x" counts as 160. The type ignores letter case, an
  // unknown type becomes a common clip, and a frames-per-bar of 0 leaves the default of 80.
  const Case cases[] = {
      {Effect(""), true, StageAnimationClip::kCommon, 80, 30.0f},
      {"<PropertyFile>" + Effect("", R"(id="wave" len="160" frames_per_bar="40")") + "</PropertyFile>", true,
       StageAnimationClip::kCommon, 40, 60.0f},
      {Effect("", R"(id="wave" len=" +160x" type="CAMERA")"), true, StageAnimationClip::kCamera, 80, 30.0f},
      {Effect("", R"(id="wave" len="160" type="scene")"), true, StageAnimationClip::kCommon, 80, 30.0f},
      {Effect("", R"(id="wave" len="160" frames_per_bar="0")"), true, StageAnimationClip::kCommon, 80, 30.0f},
      {"<Other>" + Effect("") + "</Other>", false, 0, 0, 0},
      {Effect(LightObject("light", Intensities("2")), R"(len="160")"), false, 0, 0, 0},
      {Effect(LightObject("light", Intensities("2")), R"(id="wave")"), false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    bool ok = false;
    const std::unique_ptr<StageAnimationClip> clip = Loaded(c.text + "", &ok);
    ASSERT_EQ(ok, c.loads) << c.text;
    // A refused file must leave no trace, although its light object is valid: the id and length
    // are settled before any object is bound.
    if (!c.loads) {
      // Nothing read, nothing bound.
      EXPECT_STREQ(clip->GetName(), "") << c.text;
      EXPECT_EQ(EntryOf(light, "wave"), nullptr) << c.text;
      continue;
    }
    EXPECT_STREQ(clip->GetName(), "wave");
    EXPECT_EQ(clip->GetLength(), 160) << c.text;
    EXPECT_EQ(clip->GetType(), c.type) << c.text;
    EXPECT_EQ(clip->GetFramesPerBar(), c.framesPerBar) << c.text;
    // A fresh object each time: entries are made by the first clip of a name.
    auto* object = Add(("o" + std::to_string(&c - cases)).c_str());
    // Adding an object is what creates its entry, with the clip's frame length. An object reused
    // from an earlier case would already have a "wave" entry and show that case's length. The
    // index in the name, "o0", "o1" and so on, keeps them apart.
    clip->AddObject(object);
    ASSERT_NE(EntryOf(object, "wave"), nullptr);
    EXPECT_FLOAT_EQ(EntryOf(object, "wave")->GetFrameLength(), c.frameLength) << c.text;
  }
  {
    // A frames-per-bar that is not positive is reported and ignored.
    corekit::LogCapture capture;
    Loaded(Effect("", R"(id="w" len="1" frames_per_bar="-3")"));
    int lines = 0;
    for (const std::string& line : capture.Texts()) lines += line.find("frames_per_bar") != std::string::npos;
    EXPECT_EQ(lines, 1);
    StageAnimationClip clip(clips.get());
    // The setter applies the same rule as the file: values of zero or below leave the 80 in place,
    // and the next positive one is taken.
    clip.SetFramesPerBar(0);
    clip.SetFramesPerBar(-1);
    EXPECT_EQ(clip.GetFramesPerBar(), 80);
    clip.SetFramesPerBar(120);
    EXPECT_EQ(clip.GetFramesPerBar(), 120);
  }
}

// Loading is not undone on failure. The objects are handled in file order, and the clip keeps what
// it had reached when one of them failed.
TEST_F(ClipReadTest, ASecondLoadIsRefusedAndAFailingObjectKeepsThoseBeforeIt) {
  DynamicEffectObject* first = Add("first");
  DynamicEffectObject* second = Add("second");
  DynamicEffectObject* third = Add("third");
  bool ok = true;
  const std::string twice =
      "<PropertyInfo>" + Constant("Light_intensity", "1") + Constant("Light_intensity", "2") + "</PropertyInfo>";
  // "missing" names no object and is passed over without failing. "second" is listed before its
  // properties are read, so it stays in the list although its repeated record ends the load, and
  // "third" is never reached.
  auto clip = Loaded(Effect(LightObject("first", Intensities("3")) + LightObject("missing", "") +
                            LightObject("second", twice) + LightObject("third", Intensities("4"))),
                     &ok);
  EXPECT_FALSE(ok);
  ASSERT_EQ(clip->GetObjects().size(), 2u);
  EXPECT_EQ(clip->GetObjects()[0], first);
  EXPECT_EQ(clip->GetObjects()[1], second);
  EXPECT_FLOAT_EQ(Intensity(first), 3.0f);
  EXPECT_STREQ(TextOf(EntryOf(second, "wave"), kIntensity), "1.000000");  // the first of the two stays
  EXPECT_EQ(EntryOf(third, "wave"), nullptr);

  // The file is valid, so the refusal comes from the clip, which took its name in the failed load.
  // Neither the name nor any object changes.
  EXPECT_FALSE(
      clip->Load(Write("other.xml", Effect(LightObject("third", Intensities("5")), R"(id="b" len="1")")).c_str()));
  EXPECT_STREQ(clip->GetName(), "wave");
  EXPECT_EQ(EntryOf(third, "b"), nullptr);
  EXPECT_FALSE(clip->Load((folder / "absent.xml").string().c_str()));
}

// The suffix in an object's name sets its detail level, in any letter case. Every object in the
// file is bound, but the list takes a variant just when its level is the stage's.
TEST_F(ClipReadTest, LevelOfDetailVariantsAreBoundButListedOnlyAtTheirLevel) {
  stage->lodLevel = 1;
  DynamicEffectObject* far = Add("Lamp_LOD2");
  DynamicEffectObject* near = Add("lamp_lod1");
  DynamicEffectObject* plain = Add("lamp");
  DynamicEffectObject* system = Add("ZK2_System_Config");
  const std::string body = LightObject("Lamp_LOD2", Intensities("2")) + LightObject("lamp_lod1", Intensities("2")) +
                           LightObject("lamp", Intensities("2")) + LightObject("ZK2_System_Config", "");
  auto clip = Loaded(Effect(body));
  // At level 1 the _lod1 variant and the object without a suffix are listed. The _LOD2 variant and
  // the system object are left out but still get their entries.
  EXPECT_EQ(clip->GetObjects(), (std::vector<DynamicEffectObject*>{near, plain}));
  ASSERT_NE(EntryOf(far, "wave"), nullptr);
  EXPECT_NE(EntryOf(far, "wave")->GetModifier(kIntensity), nullptr);
  EXPECT_FALSE(far->GetMainControl()->IsPlaying(EntryOf(far, "wave")));
  EXPECT_NE(EntryOf(system, "wave"), nullptr);

  stage->lodLevel = 0;
  auto atZero = Loaded(Effect(body, R"(id="zero" len="1")"), nullptr, "zero.xml");
  // At level 0 no suffixed variant matches, the plain object stays, and the system object is now
  // listed too.
  EXPECT_EQ(atZero->GetObjects(), (std::vector<DynamicEffectObject*>{plain, system}));
}

TEST_F(ClipReadTest, AVariantParkedInItsGroupIsFoundThere) {
  DynamicEffectObject* parked = Add("tree_lod2");
  objects->DeactivateLodGroup(2);
  // Confirms that the ordinary look-up no longer finds the object, so the binding below can only
  // come from a search of the parked group.
  ASSERT_EQ(objects->FindActor("tree_lod2"), nullptr);
  auto clip = Loaded(Effect(LightObject("tree_lod2", Intensities("6"))));
  EXPECT_TRUE(clip->GetObjects().empty());
  EXPECT_NE(EntryOf(parked, "wave"), nullptr);
  // A constant is applied as it is read, so even a parked object already holds 6 before it is
  // brought back.
  EXPECT_FLOAT_EQ(Intensity(parked), 6.0f);
}

TEST_F(ClipReadTest, TheFixedOrderHoldsWhateverTheDocumentsOrder) {
  // The object's own constants come first, its entities' after them, so
  // the entity's own visibility wins whatever stands first in the file.
  DynamicEffectObject* light = Add("light");
  // The object's own Visible is false and its entity's is true. Applied in file order, false would
  // come last and hide the light; with the object's own values first, the entity's true has the
  // final word.
  auto clip = Loaded(Effect(
      R"(<DynamicEffectObject id="light">
           <EntityList><SubEntity name="point_prepass_light"><PropertyInfo><Property key="Visible" value="true"/></PropertyInfo></SubEntity></EntityList>
           <PropertyInfo><Property key="Visible" value="false"/></PropertyInfo>
           <PropertyInfo><Property key="Light_intensity" value="9"/></PropertyInfo>
         </DynamicEffectObject>)"));
  ASSERT_EQ(clip->GetObjects().size(), 1u);
  EXPECT_TRUE(dynamic_cast<C3DEntity*>(light->FindEntity(kLight))->IsVisible());
  // Only the first "PropertyInfo" is read.
  EXPECT_EQ(EntryOf(light, "wave")->GetModifiers().size(), 2u);
}

// Children and linked objects are stored differently. A child actor's values go into the root's
// entry under its path, while a linked object gets an entry of its own on its own control.
TEST_F(ClipReadTest, ChildActorsAndLinkedObjectsGetTheirProperties) {
  DynamicEffectObject* root = Add("root");
  DynamicEffectObject* child = AddChild(root, "child", false);
  DynamicEffectObject* linked = AddChild(root, "linked", true);
  auto clip = Loaded(Effect(
      R"(<DynamicEffectObject id="root">
           <DynamicEffectObjectList>
             <DynamicEffectObject id="child"><EntityList><SubEntity name="point_prepass_light"><PropertyInfo><Property key="Light_intensity" value="3"/></PropertyInfo></SubEntity></EntityList></DynamicEffectObject>
             <DynamicEffectObject><PropertyInfo><Property key="Visible" value="false"/></PropertyInfo></DynamicEffectObject>
           </DynamicEffectObjectList>
           <LinkDynamicEffectObjectList>
             <DynamicEffectObject id="linked"><EntityList><SubEntity name="point_prepass_light"><PropertyInfo><Property key="Light_intensity" value="4"/></PropertyInfo></SubEntity></EntityList></DynamicEffectObject>
             <DynamicEffectObject id="nobody"/>
           </LinkDynamicEffectObjectList>
         </DynamicEffectObject>)",
      R"(id="wave" len="10" frames_per_bar="20")"));
  EXPECT_STREQ(TextOf(EntryOf(root, "wave"), {"/child", kLight, "Light_intensity", "", false}), "3.000000");
  // The child's value is the one record in the root's entry. The element without an id adds
  // nothing, and the linked object's value is not mixed in.
  EXPECT_EQ(EntryOf(root, "wave")->GetModifiers().size(), 1u);
  EXPECT_FLOAT_EQ(Intensity(child), 3.0f);
  ASSERT_NE(EntryOf(linked, "wave"), nullptr);
  EXPECT_STREQ(TextOf(EntryOf(linked, "wave"), kIntensity), "4.000000");
  // With 20 frames per bar the frame length is 2400 / 20 = 120, and the linked object's entry gets
  // it just like a listed object's would.
  EXPECT_FLOAT_EQ(EntryOf(linked, "wave")->GetFrameLength(), 120.0f);
  EXPECT_EQ(clip->GetObjects(), std::vector<DynamicEffectObject*>{root});
}

// A camera clip looks for a second file whose path is its own with "_PostEffectSwitch" put before
// ".xml". The switches it finds there go to the clip's camera objects.
TEST_F(ClipReadTest, ACameraClipSwitchesPostEffectsOffThroughItsCompanionFile) {
  auto* camera = Add<CameraEffectObject>("cam", "zk2_Camera", {"camera"});
  auto* entity = dynamic_cast<CCameraEntity*>(camera->FindEntity("camera"));
  ASSERT_NE(entity, nullptr);
  // The folder's name holds ".xml" too: both are replaced.
  Write("cams_PostEffectSwitch.xml/cam_PostEffectSwitch.xml", R"(<PostEffectSwitch>
      <Switch EffectName="glow" Valid="FALSE"/><Switch EffectName="dof" Valid="true"/>
      <Switch EffectName="blur"/></PostEffectSwitch>)");
  bool ok = false;
  auto clip =
      Loaded(Effect(R"(<DynamicEffectObject id="cam"/>)", R"(id="c" len="1" type="camera")"), &ok, "cams.xml/cam.xml");
  ASSERT_TRUE(ok);
  const KOVVec4 value{1, 0, 0, 0};
  // Setting a parameter fails for an effect that is switched off, so its result serves as the
  // probe. "FALSE" counts in any letter case, and a switch without Valid leaves its effect on.
  EXPECT_FALSE(entity->SetPostProcessParam("glow", "strength", value));
  EXPECT_TRUE(entity->SetPostProcessParam("dof", "strength", value));
  EXPECT_TRUE(entity->SetPostProcessParam("blur", "strength", value));

  // A missing companion leaves the cameras and the load alone; a common clip
  // reads none.
  Write("plain_PostEffectSwitch.xml",
        R"(<PostEffectSwitch><Switch EffectName="dof" Valid="false"/></PostEffectSwitch>)");
  Loaded(Effect(R"(<DynamicEffectObject id="cam"/>)", R"(id="p" len="1")"), &ok, "plain.xml");
  EXPECT_TRUE(ok);
  // The companion beside this clip turns dof off, so dof still working shows that a common clip
  // never opened it.
  EXPECT_TRUE(entity->SetPostProcessParam("dof", "strength", value));
  Loaded(Effect(R"(<DynamicEffectObject id="cam"/>)", R"(id="q" len="1" type="camera")"), &ok, "lonely.xml");
  EXPECT_TRUE(ok);
}

using ClipPlayTest = ClipStageTest;

// The light has a resting value of 1, a clip value of 5 and a camera clip value of 7, so each
// number read back tells which source was applied last.
TEST_F(ClipPlayTest, StartingTruncatesTheTimeAndStoppingACommonClipBringsBackTheRestingValues) {
  DynamicEffectObject* light = Add("light");
  ASSERT_TRUE(ReadIntoResting(light, kDefaultPropertyClip, "1"));
  auto clip = Loaded(Effect(LightObject("light", Intensities("5"))));
  auto camera = Loaded(Effect(LightObject("light", Intensities("7")), R"(id="cam" len="1" type="camera")"), nullptr,
                       "camera.xml");
  // Loading the camera clip after this one left 7 on the light, so the 5 below shows that playing
  // applies the clip's constants again. The clip keeps 12.9 as its elapsed time while its entry
  // starts at the whole number 12.
  clip->Play(true, 12.9f);
  EXPECT_TRUE(clip->IsPlaying());
  EXPECT_FLOAT_EQ(clip->GetElapsed(), 12.9f);
  EXPECT_FLOAT_EQ(EntryOf(light, "wave")->GetTime(), 12.0f);
  EXPECT_TRUE(light->GetMainControl()->IsPlaying(EntryOf(light, "wave")));
  EXPECT_FLOAT_EQ(Intensity(light), 5.0f);
  clip->Play(false, 0);
  EXPECT_FALSE(light->GetMainControl()->IsPlaying(EntryOf(light, "wave")));
  EXPECT_FLOAT_EQ(Intensity(light), 1.0f);  // the default

  ASSERT_TRUE(ReadIntoResting(light, kStagePropertyClip, "2"));
  clip->Play(true, 0);
  clip->Play(false, 0);
  // Stopping applies the default's 1 and then the stage's 2 over it, so the stage value wins
  // wherever both exist.
  EXPECT_FLOAT_EQ(Intensity(light), 2.0f);  // the stage's over the default

  camera->Play(true, 0);
  EXPECT_FLOAT_EQ(Intensity(light), 7.0f);
  camera->Play(false, 0);
  EXPECT_FLOAT_EQ(Intensity(light), 7.0f);  // a camera clip leaves them
}

// Clip A drives the intensity and colour of a light and of an object linked to it; the next clip,
// B, drives the light's colour alone. Stopping A with B to follow should rest what B leaves alone
// and keep what B is about to take over.
TEST_F(ClipPlayTest, WithTheScriptsNextItemOnlyTheTransitionSetComesBack) {
  DynamicEffectObject* light = Add("light");
  DynamicEffectObject* linked = AddChild(light, "linked", true);
  for (DynamicEffectObject* o : {light, linked}) {
    Xml defaults("<DynamicEffectObject><EntityList><SubEntity name=\"point_prepass_light\"><PropertyInfo>" +
                 Constant("Light_intensity", "1") + Constant("Light_Color", "{0.1,0.1,0.1,1}") +
                 "</PropertyInfo></SubEntity></EntityList></DynamicEffectObject>");
    ASSERT_TRUE(ReadObjectProperties(objects->GetPropertyModifierFactory(), defaults.root(), o, "",
                                     EntryOf(o, kDefaultPropertyClip), kDefaultPropertyClip));
  }
  const std::string both = "<PropertyInfo>" + Constant("Light_intensity", "5") +
                           Constant("Light_Color", "{0.9,0.9,0.9,1}") + "</PropertyInfo>";
  const std::string colourOnly = "<PropertyInfo>" + Constant("Light_Color", "{0.5,0.5,0.5,1}") + "</PropertyInfo>";
  auto a = Loaded(Effect(R"(<DynamicEffectObject id="light">)" +
                             std::string("<EntityList><SubEntity name=\"point_prepass_light\">") + both +
                             "</SubEntity></EntityList><LinkDynamicEffectObjectList>" + LightObject("linked", both) +
                             "</LinkDynamicEffectObjectList></DynamicEffectObject>",
                         R"(id="A" len="10")"),
                  nullptr, "a.xml");
  auto b = Loaded(Effect(LightObject("light", colourOnly), R"(id="B" len="10")"), nullptr, "b.xml");
  // The transition is prepared on each control by clip name, after A and B have both been loaded
  // and bound. It is done for the linked object as well, though B has nothing there.
  for (DynamicEffectObject* o : {light, linked}) {
    o->GetMainControl()->BindBaseModifiers();
    o->GetMainControl()->PrepareClipTransition("A", "B");
  }
  const ScriptItem itemA{"A", 0, 0, 2, false, {}};
  const ScriptItem itemB{"B", 0, 2, 4, false, {}};
  // Both items are needed: the clip's own and the one that follows. Clearing the second further
  // down is enough to get the full return to rest.
  a->SetScriptItem(&itemA);
  a->SetFollowOnItem(&itemB);
  a->Play(true, 0);
  ASSERT_FLOAT_EQ(Intensity(linked), 5.0f);
  a->Play(false, 0);
  // B leaves the intensity alone: back to rest. B drives the light's colour,
  // so A's stays until B applies its own; the linked object, which B does
  // not animate, rests whole.
  EXPECT_FLOAT_EQ(Intensity(light), 1.0f);
  EXPECT_FLOAT_EQ(dynamic_cast<CPrePassLightEntity*>(light->FindEntity(kLight))->GetColor().r, 0.9f);
  EXPECT_FLOAT_EQ(Intensity(linked), 1.0f);
  EXPECT_FLOAT_EQ(dynamic_cast<CPrePassLightEntity*>(linked->FindEntity(kLight))->GetColor().r, 0.1f);
  // Without the follow-on item the resting clips come back whole.
  a->SetFollowOnItem(nullptr);
  a->Play(true, 0);
  a->Play(false, 0);
  // Back at the default's 0.1, where the stop with a follow-on item had left A's 0.9.
  EXPECT_FLOAT_EQ(dynamic_cast<CPrePassLightEntity*>(light->FindEntity(kLight))->GetColor().r, 0.1f);
}

// Some objects are subject to the stage's display filter, others are not. A filtered object misses
// its step altogether, but the clip's own elapsed time moves on regardless.
TEST_F(ClipPlayTest, UpdateAdvancesWhatTheFilterLetsThroughAndAlwaysTheTime) {
  StageAnimationClip empty(clips.get());
  // The clip has no objects and was never started, and its time still runs: 16 + 4 = 20.
  empty.Update(16.0f);
  empty.Update(4.0f);
  EXPECT_FLOAT_EQ(empty.GetElapsed(), 20.0f);

  DynamicEffectObject* hidden = Add("sparks", "zk2_effect");
  DynamicEffectObject* shown = Add("smoke", "zk2_effect");
  // Differs from the others in the letter case of its type alone. It passes although it is not in
  // the stage's list, so the type is compared exactly.
  DynamicEffectObject* otherCase = Add("fire", "ZK2_EFFECT");
  DynamicEffectObject* light = Add("light");
  auto clip = Loaded(Effect(R"(<DynamicEffectObject id="sparks"/><DynamicEffectObject id="smoke"/>)"
                            R"(<DynamicEffectObject id="fire"/><DynamicEffectObject id="light"/>)"));
  ASSERT_EQ(clip->GetObjects().size(), 4u);
  clip->Play(true, 0);
  stage->showAll = false;
  stage->dynamicList = {"smoke"};
  clip->Update(10.0f);
  // Neither the object nor its entry has moved. The 10 units it misses are not made up later,
  // while the clip itself reaches 10 + 5 = 15.
  EXPECT_FALSE(hidden->IsUpdated());
  EXPECT_FLOAT_EQ(EntryOf(hidden, "wave")->GetTime(), 0.0f);
  for (DynamicEffectObject* o : {shown, otherCase, light}) {
    EXPECT_TRUE(o->IsUpdated()) << o->GetName();
    EXPECT_FLOAT_EQ(EntryOf(o, "wave")->GetTime(), 10.0f) << o->GetName();
  }
  stage->showAll = true;
  clip->Update(5.0f);
  EXPECT_TRUE(hidden->IsUpdated());
  EXPECT_FLOAT_EQ(clip->GetElapsed(), 15.0f);

  // Without a stage everything passes.
  StageAnimationClipMng orphanage(nullptr);
  StageAnimationClip orphan(&orphanage);
  orphan.AddObject(hidden);
  // The earlier update left the flag set, so it is cleared to make sure that the one below sets
  // it.
  hidden->SetUpdated(false);
  stage->showAll = false;
  orphan.Update(1.0f);
  EXPECT_TRUE(hidden->IsUpdated());
  // Updating works without a stage, but rendering submits nothing, even though the object has a
  // light.
  EXPECT_EQ(orphan.SubmitRender(true), 0);

  // The name has to match in full, but its letter case does not matter.
  EXPECT_EQ(clip->FindObject("SMOKE"), shown);
  EXPECT_EQ(clip->FindObject("smok"), nullptr);
  clip->SetVisible(false);
  EXPECT_FALSE(clip->IsVisible());
  EXPECT_FALSE(light->IsVisible());
}

// A time modifier that keeps what it was told, and a control that counts.
struct TimeLog final : IPropertyModifier {
  void Apply(bool, int) override {}
  // The value passed is the entry's running time and not the step, so updates of 10 and 5 are
  // logged as 10 and 15.
  void Update(float timeMs) override { times.push_back(timeMs); }
  int GetPropertyType() override { return 0; }
  void SetFrameLength(float) override {}
  std::vector<float> times;
};
// Stands beside an object's main control to show whether that control was stepped. The test
// creates it on the stack, so it has to be taken off the object before the test ends.
struct CountingControl final : IActorControl {
  void setActor(Actor* a) override { actor = a; }
  Actor* getActor() override { return actor; }
  void update(float) override { ++updates; }
  const char* getName() override { return "counting"; }
  void setName(const std::string&) override {}
  bool isExclusive() override { return false; }
  Actor* actor = nullptr;
  int updates = 0;
};
// Still does the ordinary update and counts the calls on top, so a clip that reached the entry
// without going through the object's own Update would show up as a missing count.
struct FollowingObject final : DynamicEffectObject {
  using DynamicEffectObject::DynamicEffectObject;
  void Update(float elapsedMs) override {
    DynamicEffectObject::Update(elapsedMs);
    ++ownUpdates;
  }
  int ownUpdates = 0;
};

// Updates one clip ten times and changes something on the object between the steps. Whatever
// shorter way the clip takes to the entry, the logged times must be those of a full update, so a
// remembered modifier or control must not outlive a change.
TEST_F(ClipPlayTest, UpdateStepsEachObjectAsItsOwnUpdateWhateverChangesBetweenFrames) {
  // Objects without entities: the clip reaches their one entry directly
  // until something in the way changes.
  DynamicEffectObject* light = Add("light", "zk2_light", {});
  auto* following = Add<FollowingObject>("follow", "zk2_light", {});
  StageAnimationClip clip(clips.get());
  clip.SetName("wave");
  clip.AddObject(light);
  clip.AddObject(following);
  auto* first = new TimeLog;  // the entries own their modifiers
  auto* followed = new TimeLog;
  // The record is marked as a curve, and the entry takes the log over; the pointer kept in the
  // test is for reading it.
  ASSERT_TRUE(EntryOf(light, "wave")->AddModifier({"", "", "a", "", true}, first));
  ASSERT_TRUE(EntryOf(following, "wave")->AddModifier({"", "", "a", "", true}, followed));
  clip.Play(true, 0);
  clip.Update(10.0f);
  clip.Update(5.0f);
  EXPECT_EQ(first->times, (std::vector<float>{10.0f, 15.0f}));
  EXPECT_EQ(followed->times, (std::vector<float>{10.0f, 15.0f}));
  EXPECT_EQ(following->ownUpdates, 2);
  EXPECT_TRUE(light->IsUpdated());

  // A second modifier in the entry.
  auto* second = new TimeLog;
  ASSERT_TRUE(EntryOf(light, "wave")->AddModifier({"", "", "b", "", true}, second));
  // The entry now has two modifiers and both must see the same time, 15 + 1 = 16, including the
  // one that joined late.
  clip.Update(1.0f);
  EXPECT_EQ(first->times.back(), 16.0f);
  EXPECT_EQ(second->times, (std::vector<float>{16.0f}));
  // Removal returns the modifier to the caller, so the test deletes it. The first log is also
  // taken out below, but it is kept and entered again.
  delete EntryOf(light, "wave")->RemoveModifier({"", "", "b", "", true});
  // Its one modifier taken out for another, then put back.
  ASSERT_EQ(EntryOf(light, "wave")->RemoveModifier({"", "", "a", "", true}), first);
  auto* stand = new TimeLog;
  ASSERT_TRUE(EntryOf(light, "wave")->AddModifier({"", "", "s", "", true}, stand));
  // The entry's time goes on to 17 for the replacement. The first log stays at 16, which shows
  // that the clip did not step a modifier it had reached before.
  clip.Update(1.0f);
  EXPECT_EQ(stand->times, (std::vector<float>{17.0f}));
  EXPECT_EQ(first->times.back(), 16.0f);
  delete EntryOf(light, "wave")->RemoveModifier({"", "", "s", "", true});
  ASSERT_TRUE(EntryOf(light, "wave")->AddModifier({"", "", "a", "", true}, first));

  // A second clip playing on the object's control.
  auto* other = new ActorAnimationClip();
  auto* otherLog = new TimeLog;
  ASSERT_TRUE(other->AddModifier({"", "", "c", "", true}, otherLog));
  ASSERT_TRUE(light->GetMainControl()->AddClip("other", other));
  light->GetMainControl()->PlayClip(true, 0, "other");
  // Each entry keeps its own time: this clip's goes from 17 to 19, the newcomer's from 0 to 2.
  clip.Update(2.0f);
  EXPECT_EQ(first->times.back(), 19.0f);
  EXPECT_EQ(otherLog->times, (std::vector<float>{2.0f}));
  // The clip's own entry stopped behind its back: only the other advances.
  light->GetMainControl()->PlayClip(false, 0, "wave");
  // Cleared so that the flag seen after the update comes from that update, although the clip's own
  // entry is stopped.
  light->SetUpdated(false);
  clip.Update(3.0f);
  // The four times are 10, 15, 16 and 19; the stopped entry adds none. The other clip moves from 2
  // to 5.
  EXPECT_EQ(first->times.size(), 4u);
  EXPECT_EQ(otherLog->times.back(), 5.0f);
  EXPECT_TRUE(light->IsUpdated());
  light->GetMainControl()->PlayClip(false, 0, "other");
  light->GetMainControl()->PlayClip(true, 0, "wave");
  // The restart at 0 discards the earlier time, so the next value is 4 and not 23. The other clip
  // is stopped and its log keeps its two values.
  clip.Update(4.0f);
  EXPECT_EQ(first->times.back(), 4.0f);
  EXPECT_EQ(otherLog->times.size(), 2u);

  // A control of its own beside the main one, then taken off again.
  CountingControl counting;
  ASSERT_TRUE(light->AddControl(&counting));
  clip.Update(1.0f);
  EXPECT_EQ(counting.updates, 1);
  EXPECT_EQ(first->times.back(), 5.0f);
  // Taken off while the control still exists, since it goes away with the test's scope. The next
  // step has to leave its count at 1.
  ASSERT_TRUE(light->RemoveControl(&counting));
  clip.Update(1.0f);
  EXPECT_EQ(counting.updates, 1);
  EXPECT_EQ(first->times.back(), 6.0f);

  // A linked object: it steps with its parent.
  auto* linked = new DynamicEffectObject(objects.get(), "linked", "zk2_light");
  auto* linkedLog = new TimeLog;
  ActorAnimationClip* linkedEntry = new ActorAnimationClip();
  ASSERT_TRUE(linkedEntry->AddModifier({"", "", "d", "", true}, linkedLog));
  ASSERT_TRUE(linked->GetMainControl()->AddClip("mine", linkedEntry));
  linked->GetMainControl()->PlayClip(true, 0, "mine");
  ASSERT_TRUE(light->LinkObject(linked));
  clip.Update(2.0f);
  EXPECT_EQ(first->times.back(), 8.0f);
  // A single value of 2 means that it was stepped exactly once and not a second time beside its
  // parent.
  EXPECT_EQ(linkedLog->times, (std::vector<float>{2.0f}));
  // One call for each of the ten updates since the start, none skipped or doubled by the changes
  // made to the other object.
  EXPECT_EQ(following->ownUpdates, 10);
}

TEST_F(ClipPlayTest, SubmitRenderCountsTheVisibleLightsOfEveryObject) {
  DynamicEffectObject* effect = Add("sparks", "zk2_effect");
  DynamicEffectObject* light = Add("light");
  auto clip = Loaded(Effect(R"(<DynamicEffectObject id="sparks"/><DynamicEffectObject id="light"/>)"));
  stage->showAll = false;  // the filter does not apply here
  // Each of the two objects has one visible light. The effect is counted although the stage's
  // filter would hold it back from an update.
  EXPECT_EQ(clip->SubmitRender(true), 2);
  EXPECT_EQ(clip->SubmitRender(false), 0);
  light->SetVisible(false);
  EXPECT_EQ(clip->SubmitRender(true), 1);
  clip->PrepareRender();  // hands the render system on; nothing to count
  (void)effect;
}

// The clip is already playing while its objects change. An object that gets a new entry is started
// along with it, while one that still has an entry from before is left as it is.
TEST_F(ClipPlayTest, AddingAndRemovingObjects) {
  DynamicEffectObject* root = Add("root");
  DynamicEffectObject* child = AddChild(root, "child", true);
  DynamicEffectObject* late = Add("late");
  auto clip = Loaded(Effect(R"(<DynamicEffectObject id="root"/>)"));
  clip->Play(true, 0);
  // A child actor is bound, started, but not listed.
  clip->AddObject(child);
  ASSERT_NE(EntryOf(child, "wave"), nullptr);
  EXPECT_TRUE(child->GetMainControl()->IsPlaying(EntryOf(child, "wave")));
  EXPECT_EQ(clip->GetObjects(), std::vector<DynamicEffectObject*>{root});
  clip->AddObject(late);
  // Adding the same object twice must neither list it twice nor fail.
  clip->AddObject(late);
  EXPECT_EQ(clip->GetObjects(), (std::vector<DynamicEffectObject*>{root, late}));
  EXPECT_TRUE(late->GetMainControl()->IsPlaying(EntryOf(late, "wave")));

  // With false the object leaves the list and its entry stops, but the entry stays on its control;
  // with true, as for the root below, the entry goes as well.
  clip->RemoveObject(late, false);
  EXPECT_EQ(clip->GetObjects(), std::vector<DynamicEffectObject*>{root});
  ASSERT_NE(EntryOf(late, "wave"), nullptr);
  EXPECT_FALSE(late->GetMainControl()->IsPlaying(EntryOf(late, "wave")));
  // Added again, the existing entry is not started.
  clip->AddObject(late);
  EXPECT_FALSE(late->GetMainControl()->IsPlaying(EntryOf(late, "wave")));
  clip->RemoveObject(root, true);
  EXPECT_EQ(EntryOf(root, "wave"), nullptr);
  // Removing the root reaches the object linked to it, whose entry must not go on playing for a
  // clip that has let its parent go.
  EXPECT_FALSE(child->GetMainControl()->IsPlaying(EntryOf(child, "wave")));
  EXPECT_EQ(clip->GetObjects(), std::vector<DynamicEffectObject*>{late});

  clip->BeginObjects();
  EXPECT_EQ(clip->NextObject(), late);
  EXPECT_EQ(clip->NextObject(), nullptr);
  // Renaming the clip moves its entry on the listed object to the new name, so nothing is found
  // under the old one.
  clip->SetName("renamed");
  EXPECT_EQ(EntryOf(late, "wave"), nullptr);
  EXPECT_NE(EntryOf(late, "renamed"), nullptr);
  EXPECT_STREQ(clip->GetName(), "renamed");
}

}  // namespace
}  // namespace KOV_CLIENT::clip_test
