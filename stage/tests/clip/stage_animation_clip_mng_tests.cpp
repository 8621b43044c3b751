/*
 * Writes stage and clip XML under the fixture's folder, has a clip manager load, defer, rename,
 * remove and save them, and compares what ends up in three places: the manager's name table, the
 * named entries on the objects' controls, and the files on disk. A stage file passes through in
 * two steps, its objects' own values into the stage property entry and its listed clips into
 * entries named after each clip. The objects are shared between managers in some tests, so an
 * entry that one manager binds stays on the object until its clip is removed. Ownership matters as
 * well: a clip taken out of the table is then freed by the test.
 */
#include "stage/clip/stage_animation_clip_mng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "corekit/stand_in.h"
#include "stage/scene_load_progress.h"
#include "stage/stage_xml.h"
#include "stage/tests/clip/clip_stage_support.h"

namespace KOV_CLIENT::clip_test {
namespace {

// The last field is false, so this finds the constant; a curve under the same key would be another
// record and would not be found with it.
const StageClipRecord kIntensity{"", kLight, "Light_intensity", "", false};

// The number goes in as attribute text and is read back through the modifier in six decimals, so
// "2" is compared as "2.000000".
std::string Intensities(const char* value) {
  return "<PropertyInfo>" + Constant("Light_intensity", value) + "</PropertyInfo>";
}
// The id given here is the list's, which may differ from the id inside the clip file; several
// tests depend on the two being different. Both strings go in unescaped, so they must hold no
// quotes or ampersands.
std::string Listed(const char* id, const char* filePath) {
  return std::string("<StageEffect id=\"") + id + "\" FilePath=\"" + filePath + "\"/>";
}
// Empty arguments still leave both container elements in place, so a stage without objects or
// clips has empty lists, not absent ones.
std::string StageFile(const std::string& objects, const std::string& list) {
  return "<Stage><SubEntitys>" + objects + "</SubEntitys><StageEffectList>" + list + "</StageEffectList></Stage>";
}

// Counts the calls and nothing else, so a test can compare the number of steps with the number of
// elements in its stage file.
class CountingProgress final : public ISceneLoadProgress {
 public:
  void Notify() override { ++steps; }
  int steps = 0;
};

// Defers a clip by answering false for the ids in the set. The ids are those of the stage's list,
// not those inside the clip files, and an empty set lets everything load at once.
class HoldingBack final : public I_StageEffectLoadStrategy {
 public:
  bool LoadNow(const char* listId) override { return held.count(listId) == 0; }
  std::set<std::string> held;
};

class ClipMngTest : public ClipStageTest {
 protected:
  // Opened as binary so that the text compared is byte for byte what was written. A file that
  // cannot be opened gives an empty string, so a search in it finds nothing.
  std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Walks the manager's own cursor, so it rewinds first and leaves the cursor at the end. The
  // names come in the table's order, which is by name and not by loading.
  std::vector<std::string> ClipNames() {
    std::vector<std::string> names;
    clips->BeginClips();
    while (StageAnimationClip* clip = clips->NextClip()) names.emplace_back(clip->GetName());
    return names;
  }
};

// Follows one stage file through the whole load: values for an active and a parked object, an
// object that does not exist, a common clip and a camera clip whose list id differs from its own
// id.
TEST_F(ClipMngTest, LoadStageReadsTheStageValuesAndTheListedClips) {
  DynamicEffectObject* light = Add("light");
  DynamicEffectObject* parked = Add("tree_lod2");
  // Parks tree_lod2 in its group, so the load can't find it among the active objects and has to
  // look in the group as well.
  objects->DeactivateLodGroup(2);
  Write("clips/wave.xml", Effect(LightObject("light", Intensities("2"))));
  Write("clips/cam.xml", Effect("", R"(id="camclip" len="80" type="camera")"));
  const std::string path =
      Write("stage.xml", StageFile(LightObject("light", Intensities("5")) + "<DynamicEffectObject id=\"ghost\"/>" +
                                       LightObject("tree_lod2", Intensities("6")),
                                   Listed("wave", "clips/wave.xml") + Listed("camlist", "clips\\cam.xml")));
  CountingProgress progress;
  ASSERT_TRUE(clips->LoadStage(path.c_str(), &progress));
  // The "ghost" element matches no object and still counts as a step. Progress therefore follows
  // the elements in the file, not the objects that were bound.
  EXPECT_EQ(progress.steps, 5);  // three objects, two list entries
  // The stage's 5 and the clip's 2 belong to the same property of the same light. They don't
  // collide because each sits in an entry of its own, one for the stage and one named "wave".
  EXPECT_STREQ(TextOf(EntryOf(light, kStagePropertyClip), kIntensity), "5.000000");
  EXPECT_STREQ(TextOf(EntryOf(parked, kStagePropertyClip), kIntensity), "6.000000");  // found in its group
  EXPECT_NE(EntryOf(light, "wave"), nullptr);

  // The table by the files' ids, the camera path by the list's.
  EXPECT_NE(clips->GetClip("camclip"), nullptr);
  EXPECT_EQ(clips->GetClip("camlist"), nullptr);
  ASSERT_NE(clips->GetCameraClipPath("camlist"), nullptr);
  // The path is the stage file's folder joined with the list's text, and the backslash is kept as
  // it was written.
  EXPECT_EQ(std::string(clips->GetCameraClipPath("camlist")), (folder / "clips\\cam.xml").string());
  EXPECT_EQ(clips->GetCameraClipPath("camclip"), nullptr);
  EXPECT_EQ(clips->GetCameraClipPath("wave"), nullptr);  // not a camera clip

  // The cursor stays at the end until it is put back.
  clips->BeginClips();
  // "wave" was listed first, yet "camclip" comes out first, because the table is walked in name
  // order.
  EXPECT_STREQ(clips->NextClip()->GetName(), "camclip");
  EXPECT_STREQ(clips->NextClip()->GetName(), "wave");
  EXPECT_EQ(clips->NextClip(), nullptr);
  EXPECT_EQ(clips->NextClip(), nullptr);
  clips->BeginClips();
  EXPECT_STREQ(clips->NextClip()->GetName(), "camclip");

  // LoadClip keeps a camera path under the clip's own name.
  const std::string own = Write("cam2.xml", Effect("", R"(id="cam2" len="80" type="camera")"));
  // LoadClip is given the path directly, with no list entry, so the clip's own name is the one id
  // it has to file the camera path under.
  ASSERT_TRUE(clips->LoadClip(own.c_str()));
  EXPECT_EQ(std::string(clips->GetCameraClipPath("cam2")), own);
  EXPECT_FALSE(clips->LoadClip((folder / "absent.xml").string().c_str()));
  EXPECT_FALSE(clips->LoadClip(nullptr));

  // The stage values alone, without the list; a stage file without objects is fine.
  StageAnimationClipMng values(stage.get());
  EXPECT_TRUE(values.LoadStagePropertyClips(Write("bare.xml", "<Stage/>").c_str()));
  EXPECT_FALSE(values.LoadStagePropertyClips((folder / "absent.xml").string().c_str()));
}

// Runs one broken stage file after another, each through a new manager, and looks at what remains:
// clips loaded before the failure stay, while the failing clip leaves neither a table entry nor
// bindings.
TEST_F(ClipMngTest, AFailingStageFileOrListEntryEndsTheLoad) {
  DynamicEffectObject* light = Add("light");
  Write("good.xml", Effect(LightObject("light", Intensities("2")), R"(id="good" len="1")"));
  // Gives one record twice as a constant. The second is refused, and that refusal fails the
  // object, the clip and the load in turn.
  const std::string twice =
      "<PropertyInfo>" + Constant("Light_intensity", "1") + Constant("Light_intensity", "2") + "</PropertyInfo>";
  // Fails at its second object, the first bound already.
  Write("broken.xml",
        Effect(LightObject("light", Intensities("2")) + LightObject("light", twice), R"(id="broken" len="1")"));
  // The file really exists, so the cases below that point at it by a forbidden path fail because
  // of how the path is written and not because nothing is there.
  Write("sub/x.xml", Effect("", R"(id="x" len="1")"));
  const struct {
    std::string text;
    const char* note;
  } cases[] = {
      {"<Other/>", "no Stage"},
      {"<Stage", "no document"},
      {StageFile(LightObject("light", twice), ""), "a property part that fails"},
      {StageFile("", Listed("good", "good.xml") + "<StageEffect FilePath=\"good.xml\"/>"), "no id"},
      {StageFile("", Listed("good", "good.xml") + "<StageEffect id=\"x\"/>"), "no FilePath"},
      {StageFile("", Listed("good", "good.xml") + Listed("broken", "broken.xml")), "a clip that fails"},
      {StageFile("", Listed("good", "good.xml") + Listed("x", "sub/../sub/x.xml")), "a .. segment"},
      {StageFile("", Listed("good", "good.xml") + Listed("x", "..\\stage\\sub\\x.xml")), "a .. first"},
      {StageFile("", Listed("good", "good.xml") + Listed("x", "../resources/sub/x.xml")), "the store's .."},
      {StageFile("", Listed("good", "good.xml") + Listed("x", (folder / "sub/x.xml").string().c_str())),
       "an absolute path"},
      {StageFile("", Listed("good", "good.xml") + Listed("x", "c:sub/x.xml")), "a drive"},
  };
  for (const auto& c : cases) {
    // A new manager has an empty table, but the light is shared by all the cases and keeps
    // whatever entries earlier ones bound to it.
    StageAnimationClipMng list(stage.get());
    const std::string path = Write("stage.xml", c.text);
    EXPECT_FALSE(list.LoadStage(path.c_str(), nullptr)) << c.note;
    EXPECT_EQ(list.GetClip("x"), nullptr) << c.note;
    EXPECT_EQ(EntryOf(light, "broken"), nullptr) << c.note;  // a failed clip takes its entries along
    // What was loaded before the failing entry stays.
    if (c.text.find("good.xml") != std::string::npos) {
      EXPECT_NE(list.GetClip("good"), nullptr) << c.note;
    }
    // The binding of good was made under its name: drop it for the next case.
    StageAnimationClip* good = list.GetClip("good");
    // In the cases that never reach good.xml this pointer is null, and both calls have to accept
    // that. Otherwise the first call strips the entry from the light and the second frees the
    // clip.
    list.RemoveClip(good);
    list.DestroyClip(good);
  }
  EXPECT_FALSE(clips->LoadStage((folder / "absent.xml").string().c_str(), nullptr));
  EXPECT_FALSE(clips->LoadStage(nullptr, nullptr));
  {
    // A refused path is reported.
    corekit::LogCapture capture;
    // The capture has to exist before the load for the message to land in it. The loop below adds
    // one for every line naming the path, so the expected 1 also rules out a repeated report.
    EXPECT_FALSE(clips->LoadStage(Write("up.xml", StageFile("", Listed("x", "../x.xml"))).c_str(), nullptr));
    int lines = 0;
    for (const std::string& line : capture.Texts()) lines += line.find("../x.xml") != std::string::npos;
    EXPECT_EQ(lines, 1);
  }
}

// The id "b" is listed twice with different paths and held back by the strategy, which shows what
// a deferred id stands for and how often it can be loaded.
TEST_F(ClipMngTest, AStrategyDefersClipsThatLoadLaterOnce) {
  Write("a.xml", Effect("", R"(id="a" len="1")"));
  Write("b.xml", Effect("", R"(id="b" len="1")"));
  Write("b2.xml", Effect("", R"(id="b2" len="1")"));
  const std::string path =
      Write("stage.xml", StageFile("", Listed("a", "a.xml") + Listed("b", "b.xml") + Listed("b", "b2.xml")));
  HoldingBack strategy;
  strategy.held = {"b"};
  clips->SetLoadStrategy(&strategy);
  // Holding clips back is no failure: the load succeeds with "a" in the table and "b" set aside.
  ASSERT_TRUE(clips->LoadStage(path.c_str(), nullptr));
  EXPECT_EQ(ClipNames(), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(clips->LoadDeferredClip("b"));  // the first path of the id
  EXPECT_EQ(ClipNames(), (std::vector<std::string>{"a", "b"}));
  // The second path listed for "b" is not kept as a spare. One load uses the id up, so b2.xml is
  // never read and its clip name never appears.
  EXPECT_FALSE(clips->LoadDeferredClip("b"));
  EXPECT_FALSE(clips->LoadDeferredClip("a"));  // loaded already, and never deferred
  EXPECT_FALSE(clips->LoadDeferredClip("unknown"));
  EXPECT_FALSE(clips->LoadDeferredClip(nullptr));

  // Registering records every entry and loads none.
  StageAnimationClipMng later(stage.get());
  // This manager has no strategy set, yet nothing loads. Registering defers the whole list by
  // itself, so "a", which loaded at once above, now waits for its own call.
  ASSERT_TRUE(later.RegisterDeferredClips(path.c_str()));
  EXPECT_EQ(later.GetClip("a"), nullptr);
  EXPECT_TRUE(later.LoadDeferredClip("a"));
  EXPECT_NE(later.GetClip("a"), nullptr);
  EXPECT_FALSE(later.RegisterDeferredClips((folder / "absent.xml").string().c_str()));
  // Paths are checked when they are registered, under the same rule as in a direct load, so a ".."
  // fails before any clip is asked for.
  EXPECT_FALSE(later.RegisterDeferredClips(Write("bad.xml", StageFile("", Listed("c", "../c.xml"))).c_str()));
}

// Both files carry the id "wave" while the list calls them "one" and "two". The clash is thus
// decided by the id inside the file, and the later file has to be dropped before it touches an
// object.
TEST_F(ClipMngTest, ASecondFileOfATakenIdBindsNothing) {
  DynamicEffectObject* light = Add("light");
  DynamicEffectObject* other = Add("other");
  Write("first.xml", Effect(LightObject("light", Intensities("2"))));
  // The same record again, and an object the first clip leaves alone.
  Write("second.xml", Effect(LightObject("light", Intensities("3")) + LightObject("other", Intensities("4"))));
  const std::string path = Write("stage.xml", StageFile("", Listed("one", "first.xml") + Listed("two", "second.xml")));
  ASSERT_TRUE(clips->LoadStage(path.c_str(), nullptr));
  EXPECT_EQ(ClipNames(), (std::vector<std::string>{"wave"}));
  // Still 2 and not 3: the first file's value is neither replaced nor joined by the second's.
  EXPECT_STREQ(TextOf(EntryOf(light, "wave"), kIntensity), "2.000000");
  EXPECT_EQ(EntryOf(other, "wave"), nullptr);
  EXPECT_EQ(clips->GetClip("wave")->GetObjects(), (std::vector<DynamicEffectObject*>{light}));
  EXPECT_TRUE(clips->LoadClip((folder / "second.xml").string().c_str()));  // passed over, not failed
  EXPECT_EQ(EntryOf(other, "wave"), nullptr);
}

// Puts the clip's entries in three places: on a listed object, on an object linked to it, and on a
// detail variant missing from the clip's list. Removing the clip has to clear them all, and a walk
// over the listed objects alone would leave the variant's entry behind.
TEST_F(ClipMngTest, RemoveClipStripsListedLinkedAndUnlistedVariants) {
  DynamicEffectObject* light = Add("light");
  DynamicEffectObject* linked = AddChild(light, "linked", true);
  DynamicEffectObject* variant = Add("light_lod1");  // bound, not listed, at level 0
  DynamicEffectObject* untouched = Add("untouched");
  const std::string body =
      "<DynamicEffectObject id=\"light\"><LinkDynamicEffectObjectList>" + LightObject("linked", Intensities("1")) +
      "</LinkDynamicEffectObjectList></DynamicEffectObject>" + LightObject("light_lod1", Intensities("2"));
  ASSERT_TRUE(clips->LoadClip(Write("wave.xml", Effect(body)).c_str()));
  StageAnimationClip* wave = clips->GetClip("wave");
  ASSERT_NE(wave, nullptr);
  ASSERT_NE(EntryOf(linked, "wave"), nullptr);
  ASSERT_NE(EntryOf(variant, "wave"), nullptr);
  ASSERT_EQ(wave->GetObjects(), (std::vector<DynamicEffectObject*>{light}));

  // Shares the manager and the name with the real clip but was never entered in the table.
  // RemoveClip has to compare the clip itself, since going by name would strip the real one.
  StageAnimationClip stranger(clips.get());
  stranger.SetName("wave");
  clips->RemoveClip(&stranger);  // not the table's clip: nothing changes
  ASSERT_EQ(clips->GetClip("wave"), wave);

  clips->RemoveClip(wave);
  EXPECT_EQ(clips->GetClip("wave"), nullptr);
  for (DynamicEffectObject* object : {light, linked, variant, untouched})
    EXPECT_EQ(EntryOf(object, "wave"), nullptr) << object->GetName();
  EXPECT_NE(EntryOf(light, kDefaultPropertyClip), nullptr);  // the resting clips stay
  // RemoveClip takes the clip out without freeing it, so the pointer stays valid until this call.
  // Destroying null is allowed and does nothing.
  clips->DestroyClip(wave);
  clips->DestroyClip(nullptr);
}

// A clip's name is also the key of its entries on the objects, so a rename has to move the table
// key and those entries together, including the entry on a variant the clip does not list.
TEST_F(ClipMngTest, ARenamedClipCarriesItsEntriesAndATakenNameKeepsItOutOfTheTable) {
  DynamicEffectObject* light = Add("light");
  DynamicEffectObject* other = Add("other");
  DynamicEffectObject* variant = Add("other_lod2");
  ASSERT_TRUE(clips->LoadClip(Write("wave.xml", Effect(LightObject("light", Intensities("2")))).c_str()));
  ASSERT_TRUE(clips->LoadClip(
      Write("beat.xml", Effect(LightObject("other", Intensities("3")) + LightObject("other_lod2", Intensities("3")),
                               R"(id="beat" len="1")"))
          .c_str()));
  StageAnimationClip* wave = clips->GetClip("wave");
  StageAnimationClip* beat = clips->GetClip("beat");

  clips->RenameClip(beat, "drum");
  EXPECT_EQ(clips->GetClip("drum"), beat);
  EXPECT_EQ(clips->GetClip("beat"), nullptr);
  EXPECT_NE(EntryOf(other, "drum"), nullptr);
  EXPECT_NE(EntryOf(variant, "drum"), nullptr);  // the unlisted variant follows

  // The rename itself goes through: the clip reports the new name and its entries move from "drum"
  // to "wave". Just the table refuses it, so no lookup by name reaches this clip until it gets a
  // free name.
  clips->RenameClip(beat, "wave");
  EXPECT_EQ(clips->GetClip("wave"), wave);  // the other clip keeps the name
  EXPECT_EQ(ClipNames(), (std::vector<std::string>{"wave"}));
  EXPECT_STREQ(beat->GetName(), "wave");
  EXPECT_NE(EntryOf(other, "wave"), nullptr);
  EXPECT_EQ(EntryOf(other, "drum"), nullptr);
  EXPECT_NE(EntryOf(light, "wave"), nullptr);

  // Still the manager's: a free name brings it back; left out, it goes with
  // the manager (ASan sees no leak).
  clips->RenameClip(beat, "beat");
  EXPECT_EQ(clips->GetClip("beat"), beat);
  clips->RenameClip(beat, "wave");
  // A null name is ignored, and the clip stays in the table under the name it had.
  clips->RenameClip(wave, nullptr);
  EXPECT_EQ(clips->GetClip("wave"), wave);
}

TEST_F(ClipMngTest, SaveStageRewritesTheListInNameOrderAndKeepsTheRest) {
  Add("light");
  Write("clips/wave.xml", Effect(LightObject("light", Intensities("2"))));
  Write("clips/beat.xml", Effect(LightObject("light", Intensities("3")), R"(id="beat" len="1")"));
  // Lists wave before beat, places both in a subfolder, and adds an element beside the list and
  // another after the root. The save has to reorder the first two and carry the others over
  // unchanged.
  const std::string path =
      Write("stage.xml", "<Stage><Objects keep=\"1\"/><StageEffectList>" + Listed("wave", "clips/wave.xml") +
                             Listed("beat", "clips/beat.xml") + "</StageEffectList></Stage><Settings/>");
  ASSERT_TRUE(clips->LoadStage(path.c_str(), nullptr));
  ReleaseCachedXmlDocuments();
  ASSERT_TRUE(clips->SaveStage(path.c_str(), false));
  const std::string text = Read(path);
  // The saved path is the clip's name plus ".xml" relative to the stage file, so the old "clips/"
  // folder disappears from the list.
  const std::size_t beat = text.find(R"(<StageEffect id="beat" FilePath="beat.xml")");
  const std::size_t wave = text.find(R"(<StageEffect id="wave" FilePath="wave.xml")");
  EXPECT_NE(beat, std::string::npos) << text;
  EXPECT_LT(beat, wave) << text;
  EXPECT_EQ(text.find("clips/"), std::string::npos) << text;
  EXPECT_NE(text.find(R"(<Objects keep="1")"), std::string::npos) << text;
  EXPECT_NE(text.find("<Settings"), std::string::npos) << text;
  // Each clip beside the stage file, under its name.
  EXPECT_NE(Read((folder / "beat.xml").string()).find(R"(id="beat")"), std::string::npos);
  EXPECT_NE(Read((folder / "wave.xml").string()).find(R"(id="wave")"), std::string::npos);

  // Where no stage file can be read: a file of the stage and its list alone.
  const std::string fresh = (folder / "fresh" / "stage.xml").string();
  // The folder has to exist beforehand, because saving does not create it: the save into "none"
  // below fails for that reason.
  std::filesystem::create_directories(folder / "fresh");
  ASSERT_TRUE(clips->SaveStage(fresh.c_str(), true));
  EXPECT_EQ(Read(fresh).find("Objects"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(folder / "fresh" / "wave.xml"));
  EXPECT_FALSE(clips->SaveStage((folder / "none" / "stage.xml").string().c_str(), true));

  // A clip name that is no plain file name: nothing is written.
  const std::string before = Read(path);
  // Deletes the good clip's file, so that finding it again would show that the save wrote clips
  // before it had checked all the names.
  std::filesystem::remove(folder / "wave.xml");
  for (const char* name : {"a/b", "../up", "a\\b", "c:d", ".."}) {
    StageAnimationClip* odd = clips->CreateClip(StageAnimationClip::kCommon, name);
    ASSERT_TRUE(clips->AddClip(odd));
    EXPECT_FALSE(clips->SaveStage(path.c_str(), false)) << name;
    EXPECT_EQ(Read(path), before) << name;
    EXPECT_FALSE(std::filesystem::exists(folder / "wave.xml")) << name;
    // Takes the odd clip out again, so that each round fails on its own name and not on one left
    // from the round before.
    clips->RemoveClip(odd);
    clips->DestroyClip(odd);
  }
}

TEST_F(ClipMngTest, AStageFileNamedWithoutAFolderKeepsItsClipsBesideIt) {
  Add("light");
  Write("wave.xml", Effect(LightObject("light", Intensities("2"))));
  Write("stage.xml", StageFile("", Listed("wave", "wave.xml")));
  // The working folder belongs to the whole process. It is put back before any expectation runs,
  // with the results held in variables, so a failure can't leave later tests in the wrong folder.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  const bool loaded = clips->LoadStage("stage.xml", nullptr);
  // Removes the clip's source after loading, so the file found at the end can only come from the
  // save.
  std::filesystem::remove("wave.xml");
  const bool saved = clips->SaveStage("stage.xml", false);
  std::filesystem::current_path(previous);
  EXPECT_TRUE(loaded);
  EXPECT_NE(clips->GetClip("wave"), nullptr);
  EXPECT_TRUE(saved);
  EXPECT_TRUE(std::filesystem::exists(folder / "wave.xml"));  // not at the root
}

// Three files give the same light different values, so the number read back names its source: 5
// the stage's own file, 6 another stage, 7 the lent document.
TEST_F(ClipMngTest, ALentStageDocumentStandsInForItsOwnPathOnce) {
  DynamicEffectObject* light = Add("light");
  const std::string path = Write("stage.xml", StageFile(LightObject("light", Intensities("5")), ""));
  const std::string other = Write("other.xml", StageFile(LightObject("light", Intensities("6")), ""));
  const auto lend = [&] {
    const std::string lent = Write("lent.xml", StageFile(LightObject("light", Intensities("7")), ""));
    std::string backslashed = path;
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    clips->LendStageDocument(backslashed.c_str(), XmlDocumentHandle(OpenStageDocument(lent.c_str())));
  };
  // What the last read gave the light; the modifier goes so that the next
  // read is not a second copy.
  const auto intensity = [&] {
    // The text is copied into a string before the modifier it came from is released.
    const char* text = TextOf(EntryOf(light, kStagePropertyClip), kIntensity);
    const std::string read = text != nullptr ? text : "none";
    // RemoveModifier hands the modifier over to the caller, which gives it back through the
    // factory. Left in the entry, it would make the next read a duplicate record and fail it.
    if (ActorAnimationClip* entry = EntryOf(light, kStagePropertyClip))
      ReleasePropertyModifier(objects->GetPropertyModifierFactory(), entry->RemoveModifier(kIntensity));
    return read;
  };

  // Another path reads its own file and leaves the lent document.
  lend();
  ASSERT_TRUE(clips->LoadStagePropertyClips(other.c_str()));
  EXPECT_EQ(intensity(), "6.000000");
  // The lent path (slashes normalised) reads the document, then the file again.
  ASSERT_TRUE(clips->LoadStagePropertyClips(path.c_str()));
  // The lend survived the read of the other path above and is used up by this one, which is why
  // the next read returns the file's 5.
  EXPECT_EQ(intensity(), "7.000000");
  ASSERT_TRUE(clips->LoadStagePropertyClips(path.c_str()));
  EXPECT_EQ(intensity(), "5.000000");
  // A dropped lend is never read.
  lend();
  // Passing null for both withdraws the pending document, so the matching path reads its file and
  // gives 5, not 7.
  clips->LendStageDocument(nullptr, nullptr);
  ASSERT_TRUE(clips->LoadStagePropertyClips(path.c_str()));
  EXPECT_EQ(intensity(), "5.000000");
}

// The caller keeps its last look-up beside the name and passes both in. Each step changes one
// thing, the table, the name or the manager, and the answer has to match a fresh search.
TEST_F(ClipMngTest, AKeptLookUpIsSearchedAgainOnceTheTableOrTheNameChanges) {
  StageAnimationClip* wave = clips->CreateClip(StageAnimationClip::kCommon, "wave");
  ASSERT_TRUE(clips->AddClip(wave));
  KeptClipLookup kept;
  std::string name = "wave";
  EXPECT_EQ(clips->GetClip(name, &kept), wave);
  EXPECT_EQ(clips->GetClip(name, &kept), wave);

  // Taken out and another clip entered under its name.
  clips->RemoveClip(wave);
  // The removed clip is still alive, so a stale look-up would return a pointer that seems valid.
  // It is freed at the very end, which also keeps its address from being reused by the second
  // clip.
  EXPECT_EQ(clips->GetClip(name, &kept), nullptr);
  StageAnimationClip* second = clips->CreateClip(StageAnimationClip::kCommon, "wave");
  ASSERT_TRUE(clips->AddClip(second));
  EXPECT_EQ(clips->GetClip(name, &kept), second);

  // The caller's name changes, the table does not.
  StageAnimationClip* beat = clips->CreateClip(StageAnimationClip::kCommon, "beat");
  ASSERT_TRUE(clips->AddClip(beat));
  // Renews the look-up after the table has grown, so that in the next step the name is the one
  // thing that differs.
  EXPECT_EQ(clips->GetClip(name, &kept), second);
  name = "beat";
  EXPECT_EQ(clips->GetClip(name, &kept), beat);

  // Renamed by the manager: found under its new name only.
  clips->RenameClip(beat, "drum");
  EXPECT_EQ(clips->GetClip(name, &kept), nullptr);
  name = "drum";
  EXPECT_EQ(clips->GetClip(name, &kept), beat);

  // Another manager never answers from this one's look-up.
  StageAnimationClipMng other(nullptr);
  // The look-up last held a hit for this very name, so a match on the name alone would return a
  // clip this manager does not own.
  EXPECT_EQ(other.GetClip(name, &kept), nullptr);
  delete wave;
}

}  // namespace
}  // namespace KOV_CLIENT::clip_test
