// Animation controls and clips, and clips loaded from property files.
#include "scene/animation_control.h"

#include <cstdint>
#include <functional>
#include <memory>

#include "scene/actor.h"
#include "scene/actor_manager.h"
#include "scene/step_revision.h"
#include "scene_test_support.h"
#include "vfs/file_fixture.h"
#include "xml/ru_xml.h"

namespace scene_test {
namespace {

using namespace KOV_CLIENT;

// Says what it is told; deleted through the factory or its destructor.
class Modifier final : public IPropertyModifier {
 public:
  // The log is held by reference and outlives the modifiers. A modifier's name opens its lines, so
  // one comparison checks who was called, in what order and with what.
  Modifier(Lines& log, std::string name) : log_(log), name_(std::move(name)) {}
  ~Modifier() override { log_.push_back(name_ + " gone"); }
  // Frame modifiers are driven through Apply with a play or stop flag, time modifiers through
  // Update with the clip's time. The different wording in the log shows which way a clip took.
  void Apply(bool play, int frame) override {
    log_.push_back(name_ + " frame " + std::to_string(frame) + (play ? " play" : " stop"));
  }
  void Update(float time) override { log_.push_back(name_ + " time " + std::to_string(static_cast<int>(time))); }
  int GetPropertyType() override { return 7; }
  // Called when a clip accepts the modifier, so adding one already writes a line. That is why many
  // tests clear the log after building their clips.
  void SetFrameLength(float length) override {
    log_.push_back(name_ + " frame length " + std::to_string(static_cast<int>(length)));
  }

 private:
  Lines& log_;
  std::string name_;
};

class Factory final : public PropertyModifierFactory {
 public:
  explicit Factory(Lines& log) : log_(log) {}
  // Logs before deleting, so a modifier destroyed this way leaves "factory destroys" ahead of its
  // own "gone" line, while a plain delete leaves just the latter.
  bool DestroyModifier(IPropertyModifier* modifier) override {
    log_.push_back("factory destroys");
    delete modifier;
    return true;
  }

 private:
  Lines& log_;
};

// The maker is a plain function that cannot carry a log with it, so it reads the log from here. It
// must be set before the maker can be called.
Lines* g_factory_log = nullptr;
PropertyModifierFactory* MakeFactory() { return new Factory(*g_factory_log); }

// The curve flag picks the kind: true makes the modifier a time modifier, false a frame modifier.
StageClipRecord Record(const std::string& entity, const std::string& key, bool curve) {
  StageClipRecord r;
  r.entityName = entity;
  r.key = key;
  r.curve = curve;
  return r;
}

class ClipTest : public testing::Test {
 protected:
  // The log pointer and the maker are in place before the manager is built, so a factory is
  // available whenever the manager needs one.
  void SetUp() override {
    g_factory_log = &log;
    SetPropertyModifierFactoryMaker(MakeFactory);
    manager = std::make_unique<ActorManager>(nullptr, nullptr);
  }
  // The manager goes first, while the maker is still registered and the log still exists.
  void TearDown() override {
    manager.reset();
    SetPropertyModifierFactoryMaker(nullptr);
  }
  // Returns a raw pointer that a clip takes over if it accepts it; after a refusal the test has to
  // delete it.
  Modifier* New(const std::string& name) { return new Modifier(log, name); }
  // A clip with one time and one frame modifier.
  ActorAnimationClip* TwoModifierClip(const std::string& prefix) {
    auto* clip = new ActorAnimationClip();
    clip->AddModifier(Record("e", "Position", true), New(prefix + "time"));
    clip->AddModifier(Record("e", "Visible", false), New(prefix + "frame"));
    return clip;
  }

  Lines log;
  std::unique_ptr<ActorManager> manager;
};

// The call is made on the root's control alone. It finds the clip by name in the controls below
// and starts it there too.
TEST_F(ClipTest, PlayClipReachesEveryAnimationControlOfTheSubtree) {
  Actor root(manager.get(), "root");
  auto* top = new ActorAnimationControl("main");
  root.AddControl(top);
  top->AddClip("dance", TwoModifierClip("root "));
  for (const char* name : {"left", "right", "bare"}) {
    auto* child = new Actor(manager.get(), name);
    root.AddChildActor(child);
    auto* control = new ActorAnimationControl("main");
    child->AddControl(control);
    // The child called "bare" has the control but not the clip. It must be passed over without a
    // log line and without ending the walk.
    if (std::string(name) != "bare") control->AddClip("dance", TwoModifierClip(std::string(name) + " "));
  }
  log.clear();
  top->PlayClip(true, 3, "dance");
  // Starting a clip reaches just the frame modifiers; the time modifiers wait for the first
  // update. The repeated word comes from the modifier's name, "root frame", followed by the logged
  // text.
  EXPECT_EQ(log, (Lines{"root frame frame 3 play", "left frame frame 3 play", "right frame frame 3 play"}));
  log.clear();
  // An update of 10 adds to the starting point of 3, so the time modifiers of the root and both
  // children are told 13.
  root.Update(10);
  // The clips' time started at frame 3.
  EXPECT_EQ(log, (Lines{"root time time 13", "left time time 13", "right time time 13"}));
}

TEST_F(ClipTest, StoppingAClipAppliesItsFrameModifiersBeforeItLeavesThePlayingSet) {
  ActorAnimationControl control("main");
  ActorAnimationClip* clip = TwoModifierClip("");
  control.AddClip("a", clip);
  control.SetClipFrame(true, 0, clip);
  log.clear();
  // The modifier must hear about the stop at frame 5, so it has to be called while the clip is
  // still being handled as playing. Dropping the clip first would leave it in its playing state.
  control.SetClipFrame(false, 5, clip);
  EXPECT_EQ(log, Lines{"frame frame 5 stop"});
  EXPECT_FALSE(control.IsPlaying(clip));
  // Stopping also moves the clip's time to the given frame, and it stays there.
  EXPECT_EQ(clip->GetTime(), 5.0f);
  // A clip of frame modifiers only advances without a modifier call.
  auto* frames_only = new ActorAnimationClip();
  frames_only->AddModifier(Record("e", "Visible", false), New("only"));
  control.AddClip("b", frames_only);
  control.SetClipFrame(true, 0, frames_only);
  log.clear();
  control.update(40);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(frames_only->GetTime(), 40.0f);
}

// The step revision is a counter that can be compared to learn whether the route of an update may
// have changed. It has to move when controls, children or playing clips come or go, and may stay
// put when the route is the same.
TEST_F(ClipTest, TheStepRevisionMovesWithEveryChangeOfWhereAnUpdateLeads) {
  Actor actor(manager.get(), "actor");
  auto* control = new ActorAnimationControl("main");
  ActorAnimationClip* clip = TwoModifierClip("");
  control->AddClip("a", clip);
  auto* child = new Actor(manager.get(), "child");
  // The cases run in order on the same objects, each starting from the state the one before left,
  // so they cannot be reordered or run alone.
  const struct {
    const char* change;
    std::function<void()> make;
    bool moves;
  } cases[] = {
      {"a control added", [&] { actor.AddControl(control); }, true},
      {"a clip started", [&] { control->SetClipFrame(true, 0, clip); }, true},
      {"the playing clip started again", [&] { control->SetClipFrame(true, 2, clip); }, false},
      {"a time modifier added", [&] { clip->AddModifier(Record("e", "Scale", true), New("scale")); }, false},
      {"the clip stopped", [&] { control->SetClipFrame(false, 0, clip); }, true},
      {"the first child", [&] { actor.AddChildActor(child); }, true},
      {"the last child gone", [&] { actor.DeleteAllChildActors(); }, true},
      {"the clip started, then every clip deleted",
       [&] {
         // The clip was stopped earlier, so it is started again to have a playing clip to delete.
         // Starting moves the revision by itself, so the inner check compares from after the
         // start; the outer one could not tell the two apart.
         control->SetClipFrame(true, 0, clip);
         const std::uint64_t started = StepRevision();
         control->DeleteAllClips();
         EXPECT_NE(StepRevision(), started);
       },
       true},
      {"the control removed", [&] { actor.RemoveControl(control); }, true},
      {"an actor deleted", [&] { delete new Actor(manager.get(), "gone"); }, true},
  };
  for (const auto& c : cases) {
    const std::uint64_t before = StepRevision();
    c.make();
    // Compares for a difference alone: how far or in which direction the counter moves is left
    // open.
    EXPECT_EQ(StepRevision() != before, c.moves) << c.change;
  }
  // The last cases removed the control from the actor, which hands it back to the test. Its clip
  // and the child were already deleted along the way.
  delete control;
}

// Covers two clips, one clip with two time modifiers and one clip with one, so that a shortcut for
// small counts has to give the same calls as the general walk.
TEST_F(ClipTest, EveryPlayingClipAdvancesEveryTimeModifierWhateverTheirCounts) {
  ActorAnimationControl control("main");
  auto* two = new ActorAnimationClip();
  two->AddModifier(Record("e", "Position", true), New("position"));
  two->AddModifier(Record("e", "Rotation", true), New("rotation"));
  two->AddModifier(Record("e", "Visible", false), New("visible"));
  auto* one = new ActorAnimationClip();
  one->AddModifier(Record("e", "Scale", true), New("scale"));
  control.AddClip("two", two);
  control.AddClip("one", one);
  control.SetClipFrame(true, 0, two);
  control.SetClipFrame(true, 0, one);
  log.clear();
  // Two clips playing: which goes first follows the set, each in record order.
  control.update(40);
  // Within a clip the records run in descending key order, so "Rotation" comes before "Position"
  // although it was added later. The frame modifier "visible" gets no time.
  const Lines twoFirst{"rotation time 40", "position time 40", "scale time 40"};
  const Lines oneFirst{"scale time 40", "rotation time 40", "position time 40"};
  // The playing set is ordered by clip address, which differs from run to run. std::less gives a
  // consistent order for unrelated pointers, which the plain operator does not promise, so it
  // predicts the right sequence.
  EXPECT_EQ(log, std::less<>{}(two, one) ? twoFirst : oneFirst);
  // One clip of two time modifiers.
  control.SetClipFrame(false, 0, one);
  log.clear();
  control.update(10);
  // The clip kept its 40 from the update above and adds 10.
  EXPECT_EQ(log, (Lines{"rotation time 50", "position time 50"}));
  // One clip of one.
  control.SetClipFrame(false, 0, two);
  // Starting at frame 3 sets the time and does not continue from the earlier run: 3 + 5 gives 8.
  control.SetClipFrame(true, 3, one);
  log.clear();
  control.update(5);
  EXPECT_EQ(log, Lines{"scale time 8"});
  EXPECT_EQ(one->GetTime(), 8.0f);
}

TEST_F(ClipTest, AModifierIsAddedOnceAndToldTheFrameLength) {
  ActorAnimationClip clip;
  // Set before the first modifier is added, so the modifier is told 40 as it goes in.
  clip.SetFrameLength(40);
  EXPECT_TRUE(clip.AddModifier(Record("e", "Position", true), New("a")));
  Modifier* second = New("b");
  // Same entity, key and kind as the first, so the record is taken already. A refused modifier is
  // left untouched and remains the caller's to delete.
  EXPECT_FALSE(clip.AddModifier(Record("e", "Position", true), second));
  EXPECT_EQ(log, Lines{"a frame length 40"});  // b was not told
  delete second;
  EXPECT_EQ(clip.GetTimeModifiers().size(), 1u);
  EXPECT_TRUE(clip.GetFrameModifiers().empty());
  clip.Clear(nullptr);  // no factory: deleted all the same
  EXPECT_EQ(log.back(), "a gone");
}

TEST_F(ClipTest, RecordsSortDescendingByKeyThenEntityThenPath) {
  ActorAnimationClip clip;
  clip.AddModifier(Record("a", "Alpha", false), New("a/Alpha"));
  clip.AddModifier(Record("b", "Alpha", false), New("b/Alpha"));
  clip.AddModifier(Record("a", "Zeta", false), New("a/Zeta"));
  log.clear();
  clip.SetFrameAll(true, 1);
  // Keys are compared first, so "Zeta" leads even though its entity is "a". Between the two
  // "Alpha" records the entity decides, and "b" comes before "a" because the order is descending.
  EXPECT_EQ(log, (Lines{"a/Zeta frame 1 play", "b/Alpha frame 1 play", "a/Alpha frame 1 play"}));
  const StageClipRecord* record = nullptr;
  // The walk hands out the record through the pointer and the modifier as its result, beginning
  // with the first in sorted order.
  EXPECT_NE(clip.NextModifier(&record), nullptr);
  EXPECT_EQ(record->key, "Zeta");
  clip.Clear(nullptr);
}

// Records going in before, between and after others, and one going out of
// the middle: each kind's walk keeps its modifiers, in record order, each
// beside its own record.
TEST_F(ClipTest, TheKindsFollowRecordsAddedAndRemovedAnywhere) {
  // Added as Beta, Delta, Alpha, Gamma, Epsilon, so new records land before, between and after
  // older ones. Sorted they stand as Gamma, Epsilon, Delta, Beta, Alpha.
  ActorAnimationClip clip;
  clip.AddModifier(Record("e", "Beta", true), New("Beta"));
  clip.AddModifier(Record("e", "Delta", false), New("Delta"));
  clip.AddModifier(Record("e", "Alpha", true), New("Alpha"));
  clip.AddModifier(Record("e", "Gamma", false), New("Gamma"));
  clip.AddModifier(Record("e", "Epsilon", true), New("Epsilon"));
  EXPECT_FALSE(clip.AddModifier(Record("e", "Gamma", false), nullptr));  // refused before the modifier is touched
  // Taken from the middle of the order. Removal returns the modifier to the caller, who then has
  // to delete it.
  IPropertyModifier* delta = clip.RemoveModifier(Record("e", "Delta", false));
  ASSERT_NE(delta, nullptr);
  delete delta;
  log.clear();
  clip.SetFrameAll(true, 2);
  clip.Advance(5);
  // SetFrameAll calls the frame modifiers and puts the clip's time at 2, so Advance(5) gives the
  // time modifiers 7.
  EXPECT_EQ(log, (Lines{"Gamma frame 2 play", "Epsilon time 7", "Beta time 7", "Alpha time 7"}));
  std::vector<std::string> keys;
  for (const auto& [record, modifier] : clip.GetModifiers()) keys.push_back(record.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"Gamma", "Epsilon", "Beta", "Alpha"}));
  // An entry points to its record instead of copying it, so looking that record up must lead back
  // to the same modifier. A stale pointer or a shifted pairing after the removal would show here.
  for (const auto* kind : {&clip.GetFrameModifiers(), &clip.GetTimeModifiers()})
    for (const ActorAnimationClip::KindEntry& entry : *kind) EXPECT_EQ(clip.GetModifier(*entry.record), entry.modifier);
  // After a walk: records going in on both sides of the walked one and one
  // going out again before the next walk.
  clip.AddModifier(Record("e", "Zeta", false), New("Zeta"));
  // Among the frame records Zeta and Iota sort before Gamma and Aleph after it. Iota leaves again
  // before the next walk, so a list kept from the previous walk must take up two changes and
  // forget the third.
  clip.AddModifier(Record("e", "Aleph", false), New("Aleph"));
  clip.AddModifier(Record("e", "Iota", false), New("Iota"));
  delete clip.RemoveModifier(Record("e", "Iota", false));
  log.clear();
  clip.SetFrameAll(true, 3);
  EXPECT_EQ(log, (Lines{"Zeta frame 3 play", "Gamma frame 3 play", "Aleph frame 3 play"}));
  clip.Clear(nullptr);
}

TEST_F(ClipTest, RenamingOntoAUsedNameChangesNothingAndRenamingStopsTheClip) {
  ActorAnimationControl control("main");
  ActorAnimationClip* a = TwoModifierClip("a ");
  ActorAnimationClip* b = TwoModifierClip("b ");
  control.AddClip("a", a);
  control.AddClip("b", b);
  // The target name is in use, so the call is dropped as a whole; carrying it out would push clip
  // b out of the map.
  control.RenameClip("a", "b");
  EXPECT_EQ(control.GetClip("a"), a);
  EXPECT_EQ(control.GetClip("b"), b);
  // Played first so that the stop caused by the successful rename can be seen.
  control.SetClipFrame(true, 0, a);
  control.RenameClip("a", "c");
  EXPECT_EQ(control.GetClip("c"), a);
  EXPECT_EQ(control.GetClip("a"), nullptr);
  EXPECT_FALSE(control.IsPlaying(a));
  control.BeginClips();
  // Clip names are walked in ascending order, unlike the records inside a clip, and null ends the
  // walk.
  EXPECT_STREQ(control.NextClipName(), "b");
  EXPECT_STREQ(control.NextClipName(), "c");
  EXPECT_EQ(control.NextClipName(), nullptr);
}

// A name held already answers its clip and makes nothing; a new one enters
// the made clip in the names' order, under a long name too (the standing
// clips' names are longer than a string holds in place).
TEST_F(ClipTest, GetOrAddClipMakesAClipOnlyForANewName) {
  ActorAnimationControl control("main");
  ActorAnimationClip* held = new ActorAnimationClip();
  control.AddClip("b", held);
  int made = 0;
  // Counts its calls, which shows that no clip is built for a name already held. Such a clip would
  // have no owner and would leak.
  const auto make = [&made] {
    ++made;
    return new ActorAnimationClip();
  };
  // Starts as true so that the first call has to write false for the check to pass.
  bool added = true;
  EXPECT_EQ(control.GetOrAddClip("b", make, &added), held);
  EXPECT_FALSE(added);
  EXPECT_EQ(made, 0);
  ActorAnimationClip* a = control.GetOrAddClip("a", make, &added);
  EXPECT_TRUE(added);
  ActorAnimationClip* standing = control.GetOrAddClip("__stage_property_clip", make, &added);
  EXPECT_TRUE(added);
  EXPECT_EQ(made, 2);
  EXPECT_EQ(control.GetClip("a"), a);
  EXPECT_EQ(control.GetClip("__stage_property_clip"), standing);
  control.BeginClips();
  // The underscore sorts before the small letters in ASCII, so the long name comes first although
  // it was added last.
  for (const char* name : {"__stage_property_clip", "a", "b"}) EXPECT_STREQ(control.NextClipName(), name);
  EXPECT_EQ(control.NextClipName(), nullptr);
}

TEST_F(ClipTest, RemovingAnEntitysModifiersReachesEveryMapAndHandsEachBackOnce) {
  ActorAnimationClip clip;
  clip.AddModifier(Record("gone", "Position", true), New("t"));
  clip.AddModifier(Record("gone", "Visible", false), New("f"));
  clip.AddModifier(Record("kept", "Visible", false), New("k"));
  // Takes out both kinds of modifier of the entity and passes them to the caller. The clip no
  // longer lists them, so the caller must delete them.
  std::vector<IPropertyModifier*> removed = clip.RemoveModifiersOfEntity("gone");
  EXPECT_EQ(removed.size(), 2u);
  EXPECT_EQ(clip.GetModifiers().size(), 1u);
  EXPECT_TRUE(clip.GetTimeModifiers().empty());
  EXPECT_EQ(clip.GetFrameModifiers().size(), 1u);
  IPropertyModifier* kept = clip.RemoveModifier(Record("kept", "Visible", false));
  EXPECT_NE(kept, nullptr);
  EXPECT_TRUE(clip.GetModifiers().empty());
  removed.push_back(kept);
  // Deletes each pointer once, so a modifier handed back from two maps would be deleted twice
  // here.
  for (IPropertyModifier* m : removed) delete m;
  // The frame lengths appear in the order of adding, with 30 as the length of a clip that was told
  // no other. The removed ones come in record order, "Visible" before "Position", hence f before
  // t.
  EXPECT_EQ(log, (Lines{"t frame length 30", "f frame length 30", "k frame length 30", "f gone", "t gone", "k gone"}));
}

TEST_F(ClipTest, ClipsGoThroughTheManagersFactoryAndADetachedControlDeletesThem) {
  {
    // The actor links the control to the manager, and through it to the factory. The inner scope
    // ends that actor before the second half begins.
    Actor actor(manager.get(), "a");
    auto* control = new ActorAnimationControl("main");
    actor.AddControl(control);
    control->AddClip("a", TwoModifierClip(""));
    log.clear();
    EXPECT_TRUE(control->DeleteClip("a"));
    EXPECT_FALSE(control->DeleteClip("a"));
    // One line per modifier: the clip had two, and the second DeleteClip found nothing to destroy.
    EXPECT_EQ(std::count(log.begin(), log.end(), "factory destroys"), 2);
  }
  log.clear();
  {
    // Without an actor the control has no manager to ask for a factory, so its destructor has to
    // delete the modifiers directly.
    ActorAnimationControl detached("loose");
    detached.AddClip("a", TwoModifierClip(""));
  }
  EXPECT_EQ(std::count(log.begin(), log.end(), "factory destroys"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "time gone"), 1);  // nothing leaks
}

// A reader that builds the clip it is asked for from an element with ok="1".
class Reader final : public IActorPropertyReader {
 public:
  bool LoadPropertyInfo(ActorPropertyControl* control, const char* clipId, RuXmlElement* element) override {
    // Counted before the element is examined, so refused elements show up in the total as well.
    ++calls;
    if (element->Attribute("ok") == nullptr) return false;
    // The control takes over the new clip, and the result of adding it becomes the reader's
    // answer.
    return control->AddClip(clipId, new ActorAnimationClip());
  }
  int calls = 0;
};

class PropertyFileTest : public FileFixture {
 protected:
  // The reader is registered for the whole program, not for one control, so it is set for each
  // test and withdrawn in TearDown before the member it points to is destroyed.
  void SetUp() override {
    FileFixture::SetUp();
    SetActorPropertyReader(&reader);
  }
  void TearDown() override {
    SetActorPropertyReader(nullptr);
    FileFixture::TearDown();
  }
  Reader reader;
  ActorPropertyControl control;
};

TEST_F(PropertyFileTest, AFileRecordsItsLengthAndItsPartBuildsTheClip) {
  InStore("p.xml",
          "<PropertyFile><StageEffect id=\"wave\" len=\"120\"><DynamicEffectObject ok=\"1\"/></StageEffect>"
          "</PropertyFile>");
  // The length has letters after its digits and there is no object part. The file is still
  // expected to load.
  InStore("length.xml", "<PropertyFile><StageEffect id=\"idle\" len=\"12abc\"/></PropertyFile>");
  InStore("refused.xml",
          "<PropertyFile><StageEffect id=\"bad\" len=\"3\"><DynamicEffectObject/></StageEffect>"
          "</PropertyFile>");
  InStore("empty.xml", "<PropertyFile/>");
  // The path has backslashes and a parent folder, yet it has to lead to the file stored under the
  // plain name "p.xml".
  EXPECT_TRUE(control.LoadPropertyFile("..\\resources\\p.xml"));
  EXPECT_FLOAT_EQ(control.GetClipLength("wave"), 3600.0f);  // 120 frames of 30 ms
  EXPECT_TRUE(control.LoadPropertyFile("length.xml"));      // no object part: only the length
  EXPECT_EQ(control.GetClip("idle"), nullptr);
  EXPECT_EQ(control.GetClipLength("idle"), 0.0f);  // no clip loaded yet
  // The reader found no "ok" attribute and answered false. That answer becomes the result of the
  // load, and no clip is left under the name.
  EXPECT_FALSE(control.LoadPropertyFile("refused.xml"));
  EXPECT_EQ(control.GetClip("bad"), nullptr);
  // An empty root and a missing file are both reported as failure, in contrast to the file that
  // holds just a length.
  EXPECT_FALSE(control.LoadPropertyFile("empty.xml"));
  EXPECT_FALSE(control.LoadPropertyFile("missing.xml"));
  // The first file and the refused one have an object part and so reach the reader. The length,
  // empty and missing files do not.
  EXPECT_EQ(reader.calls, 2);
  SetActorPropertyReader(nullptr);  // without a reader an object part is refused
  // The same file loaded at the start of the test, so the missing reader is what makes the
  // difference.
  EXPECT_FALSE(control.LoadPropertyFile("p.xml"));
}

}  // namespace
}  // namespace scene_test
