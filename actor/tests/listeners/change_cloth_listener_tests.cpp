// The cloth listener: the change and its restore, the drift and re-apply
// tests with paths compared loosely, the positions it skips, and its scale
// under a scale change in force.
#include "actor/listeners/change_cloth_listener.h"

#include "listener_test_support.h"

namespace actor_test {
namespace {

using namespace KOV_CLIENT;
using Item = ActionControlHumanChangeClothDataItem;
using Listener = CActionHumanChangeClothActionControlListener;
using Parts = std::map<std::int32_t, std::string>;

// Group whose visibility the change switches off and the undo switches on again; effects the undo
// puts back are added to this group, while those the change adds get no group.
constexpr const char* kDress = "BODYPART_DRESS_ATTACH_EFFECT";

// The line of one effect the change adds or puts back.
std::string Added(const std::string& file, const std::string& group) {
  return "addEffect(" + file + "," + group + ",-1,0,0,0,null,0,1,1,1,1,1,1)";
}

// One item for the male side. Both effect lists also hold an empty name, and the journals expected
// below have no line for it, so an empty name must be passed over. The scale of 2 differs from the
// actor's 1, which makes change and restore visible.
Item Cloth(std::int32_t begin, std::int32_t end, Parts parts) {
  Item item;
  item.begin = begin;
  item.end = end;
  item.maleParts = std::move(parts);
  item.maleRemove = {"old.spe", ""};
  item.maleAdd = {"", "new.spe"};
  item.hideDressEffects = 1;
  item.scale[0] = item.scale[1] = item.scale[2] = 2;
  return item;
}

class ChangeClothTest : public ListenerTest {
 protected:
  // The look from before the change: a restore has to bring back these two parts and this cosmetic
  // pair.
  void SetUp() override {
    ListenerTest::SetUp();
    for (const char* file : {"old.spe", "new.spe"}) InStore(file, "effect 1\nlength 1\n");
    human->setBodyPart(2, "hair_a.pce", true);
    human->setBodyPart(4, "coat_a.pce", true);
    human->setCosmetic(1, "lips_a", "lips_b", true);
  }
  // The data ends with this call while the listener is used long after, so the tests rest on the
  // listener not reading it later. The journal is cleared last, which leaves only what the frames
  // write.
  std::unique_ptr<Listener> Make(std::vector<Item> items) {
    ActionControlHumanChangeClothPeriodEventBaseData data;
    data.actionName = "dress";
    data.items = std::move(items);
    auto listener = std::make_unique<Listener>(&data);
    listener->setActor(human);
    journal.clear();
    return listener;
  }
  Parts Worn() { return {{2, human->getBodyPartName(2)}, {4, human->getBodyPartName(4)}}; }
  float Scale() {
    KOVVec3 scale;
    human->GetScale(&scale);
    return scale.x;
  }
};

TEST_F(ChangeClothTest, PathsAreComparedWithSlashesForBackslashesAndAsciiLowerCase) {
  // The byte pairs show that only ASCII letters are folded: 0xC4 and 0xE4 lie 0x20 apart, just as
  // "A" and "a" do, yet they must stay different. A slash at the end also counts as a difference.
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {{"Role\\Hair\\A.PCE", "role/hair/a.pce", true},
               {"role/hair/a.pce", "role/hair/a.pce", true},
               {"role/hair/a.pce", "role/hair/b.pce", false},
               {"role/hair", "role/hair/", false},
               {"\xC4\xE3", "\xC4\xE3", true},
               {"\xC4\xE3", "\xE4\xE3", false},
               {"", "", true}};
  for (const auto& c : cases) EXPECT_EQ(SameResourcePath(c.a, c.b), c.same) << c.a << " " << c.b;
}

TEST_F(ChangeClothTest, TheChangeIsRestoredWhenTheLookDidNotDrift) {
  // The item spells its part with a backslash and capitals, but the worn name reads back as
  // cloth/hair_b.pce. An exact comparison would take that for a drift, and the undo would then
  // restore nothing.
  auto listener = Make({Cloth(0, 100, {{2, "Cloth\\HAIR_B.pce"}, {4, "cloth/coat_b.pce"}})});
  Frame(*listener, "dress", 10);
  ASSERT_TRUE(listener->isHandled());
  EXPECT_EQ(Worn(), (Parts{{2, "cloth/hair_b.pce"}, {4, "cloth/coat_b.pce"}}));
  EXPECT_EQ(listener->savedParts(), (Parts{{2, "hair_a.pce"}, {4, "coat_a.pce"}}));
  EXPECT_EQ(journal, (Lines{"removeEffect(old.spe)", Added("new.spe", "null"),
                            std::string("showEffectGroup(") + kDress + ",0)"}));
  EXPECT_FLOAT_EQ(Scale(), 2.0f);
  // Drift is judged by the body parts: a cosmetic put on during the change does not stop the
  // restore and is itself replaced by the saved pair.
  human->setCosmetic(1, "other", "other", true);

  journal.clear();
  // 200 is past the item's end of 100, so Frame takes its undo branch.
  Frame(*listener, "dress", 200);
  EXPECT_EQ(Worn(), (Parts{{2, "hair_a.pce"}, {4, "coat_a.pce"}}));
  EXPECT_EQ(human->getCosmeticNames().at(1), "lips_a");
  EXPECT_EQ(human->getCosmeticSecondNames().at(1), "lips_b");
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  // The undo shows the dress group first, then removes what was added, and puts the removed effect
  // back last.
  EXPECT_EQ(journal, (Lines{std::string("showEffectGroup(") + kDress + ",1)", "removeEffect(new.spe)",
                            Added("old.spe", kDress)}));
}

TEST_F(ChangeClothTest, ADriftedLookKeepsWhatItWearsAndOnlyTheAddedEffectsGo) {
  auto listener = Make({Cloth(0, 100, {{2, "cloth/hair_b.pce"}, {4, "cloth/coat_b.pce"}})});
  Frame(*listener, "dress", 10);
  // One differing position is enough. Position 2 still wears the change, yet it is not restored
  // either, the scale stays at 2 and old.spe does not come back.
  human->setBodyPart(4, "coat_c.pce", true);  // another look meanwhile
  journal.clear();
  Frame(*listener, "dress", 200);
  EXPECT_EQ(Worn(), (Parts{{2, "cloth/hair_b.pce"}, {4, "coat_c.pce"}}));
  EXPECT_FLOAT_EQ(Scale(), 2.0f);
  EXPECT_EQ(journal, (Lines{std::string("showEffectGroup(") + kDress + ",1)", "removeEffect(new.spe)"}));
}

TEST_F(ChangeClothTest, ALookRebuiltToTheFormerPartsGetsTheChangeAgain) {
  auto listener = Make({Cloth(0, 100, {{2, "cloth/hair_b.pce"}, {4, "cloth/coat_b.pce"}})});
  Frame(*listener, "dress", 10);
  Frame(*listener, "dress", 20);  // still wearing the change: nothing again
  journal.clear();
  // Both positions must match the saved look, again compared loosely: HAIR_A.pce counts as
  // hair_a.pce. The listener then puts its parts on once more and removes old.spe, which a rebuilt
  // look could have brought back.
  human->setBodyPart(2, "HAIR_A.pce", true);  // rebuilt, in other letters
  human->setBodyPart(4, "coat_a.pce", true);
  Frame(*listener, "dress", 30);
  EXPECT_EQ(Worn(), (Parts{{2, "cloth/hair_b.pce"}, {4, "cloth/coat_b.pce"}}));
  EXPECT_EQ(journal, (Lines{"removeEffect(old.spe)"})) << "neither the scale nor the added effects again";
  // The parts of the change are worn again, so this frame finds nothing to do and the journal
  // stays at one line.
  Frame(*listener, "dress", 40);
  EXPECT_EQ(journal.size(), 1u);
}

TEST_F(ChangeClothTest, AnEmptyPartsMapNeverDriftsAndReappliesOnEveryHandledFrame) {
  // With no parts to compare, no position can differ, so the look passes both as the former one,
  // which brings the re-apply, and as undrifted at the undo.
  auto listener = Make({Cloth(0, 100, {})});
  for (const std::int32_t t : {10, 20, 30}) Frame(*listener, "dress", t);
  // The change's own removal, then one re-apply on each handled frame, the first included.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "removeEffect(old.spe)"), 4);
  // Position 2 is not in the item's map, so changing it does not count as drift. The last journal
  // line proves it, as only an undrifted undo adds old.spe.
  human->setBodyPart(2, "hair_c.pce", true);
  Frame(*listener, "dress", 200);
  EXPECT_EQ(journal.back(), Added("old.spe", kDress)) << "not drifted";
}

TEST_F(ChangeClothTest, PositionSixtyFourAndSubPartSlotsAreSkippedAndMakeTheUndoDrift) {
  // All three positions are saved, but only position 2 is put on. At the undo position 12 reads ""
  // where the item names ring.pce, which counts as drift, so even position 2 keeps the changed
  // part.
  auto listener = Make({Cloth(0, 100, {{2, "cloth/hair_b.pce"}, {12, "ring.pce"}, {64, "x.pce"}})});
  Frame(*listener, "dress", 10);
  EXPECT_EQ(listener->savedParts().size(), 3u);
  EXPECT_EQ(human->getBodyPartName(12), "");
  EXPECT_EQ(human->getBodyPartName(64), "");
  Frame(*listener, "dress", 200);
  EXPECT_EQ(human->getBodyPartName(2), "cloth/hair_b.pce") << "drifted: not restored";
}

TEST_F(ChangeClothTest, BackToBackPeriodsAreOneSpanOfTheFirstItem) {
  // 101 follows directly on 100, so the periods join into one span from 0 to 200. At 150 the first
  // item is still in force and hair_c.pce is never worn; the undo waits until 250.
  auto listener = Make({Cloth(0, 100, {{2, "cloth/hair_b.pce"}}), Cloth(101, 200, {{2, "cloth/hair_c.pce"}})});
  Frame(*listener, "dress", 50);
  Frame(*listener, "dress", 150);
  EXPECT_EQ(human->getBodyPartName(2), "cloth/hair_b.pce");
  EXPECT_EQ(listener->currentItem().begin, 0);
  Frame(*listener, "dress", 250);
  EXPECT_EQ(human->getBodyPartName(2), "hair_a.pce");
}

TEST_F(ChangeClothTest, TheSexPicksTheSideAndAScaleChangeInForceTakesTheScale) {
  human->male = false;
  // The male part must be ignored here. The female removal list stays empty, which is why no
  // removeEffect line is expected.
  Item item = Cloth(0, 100, {{2, "cloth/hair_b.pce"}});
  item.femaleParts = {{4, "cloth/skirt.pce"}};
  item.femaleAdd = {"new.spe"};
  auto listener = Make({item});
  // The scale change has to be in force before the cloth change is handled. The factor 2 then goes
  // into the saved scale while the avatar stays at 1, and the undo writes its 1 to the same place.
  human->createResetListener(1);
  human->setResetListenerValue(1, true);
  Frame(*listener, "dress", 10);
  EXPECT_EQ(Worn(), (Parts{{2, "hair_a.pce"}, {4, "cloth/skirt.pce"}}));
  EXPECT_EQ(journal, (Lines{Added("new.spe", "null"), std::string("showEffectGroup(") + kDress + ",0)"}));
  EXPECT_FLOAT_EQ(Scale(), 1.0f) << "deferred";
  EXPECT_FLOAT_EQ(human->getScaleResetListener()->getSavedScale().x, 2.0f);
  Frame(*listener, "dress", 200);
  EXPECT_FLOAT_EQ(human->getScaleResetListener()->getSavedScale().x, 1.0f);
}

TEST_F(ChangeClothTest, WithoutDancerEffectsNoChangeIsMade) {
  // Declared before the listener and therefore destroyed after it, so the listener's actor
  // outlives it.
  RecordingHuman bare(owner.get(), "bare", resMng, &journal, false);
  ActionControlHumanChangeClothPeriodEventBaseData data;
  data.actionName = "dress";
  data.items = {Cloth(0, 100, {{2, "cloth/hair_b.pce"}})};
  Listener listener(&data);
  listener.setActor(&bare);
  Frame(listener, "dress", 10);
  EXPECT_FALSE(listener.isHandled());
  EXPECT_EQ(bare.getBodyPartName(2), "");
}

}  // namespace
}  // namespace actor_test
