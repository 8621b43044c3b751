// The build: the 64-position pass, its position rules and the sequence
// around it.
#include <gtest/gtest.h>

#include "appearance/tests/builder/builder_test_support.h"

namespace builder_test {
namespace {

// An adornment at position whose resource is put on there, in the exclusive
// groups of mask.
std::string Adornment(int id, int position, unsigned mask) {
  // The resource is named after the id, so Adornment(1, 23, 2) appears in the journal as
  // setBodyPart(23,a1) and a line tells which item was put on.
  return "<item id=\"" + std::to_string(id) + "\" type=\"1003\" exclusive=\"" + std::to_string(mask) +
         "\"><res pos=\"" + std::to_string(position) + "\" name=\"a" + std::to_string(id) + "\"/></item>";
}

class ApplyTest : public BuilderTest {};

TEST_F(ApplyTest, AnAllZeroTableClearsEveryPositionAndDressesNothing) {
  Catalogue("");
  Builder()->ApplyAllPositions(record);
  // A prefix without its bracket, such as downloads., matches every call of that group, so this
  // also shows that no download was started.
  EXPECT_TRUE(With({"setBodyPart", "downloads.", "effects.setFixed"}).empty());
  // Positions 10 to 22 are 13 sub-parts, and 57 makes 14.
  EXPECT_EQ(With({"setSubPart("}).size(), 14u) << "sub-parts 10..22 and 57";
  // The lines carry no batch suffix because ApplyAllPositions is called directly, outside the
  // sequence that opens a batch.
  EXPECT_EQ(With({"setCosmetic("}), (Lines{"setCosmetic(0,null,null)", "setCosmetic(1,null,null)",
                                           "setCosmetic(2,null,null)", "setCosmetic(3,null,null)"}));
  // The ranges add up as 11 + 1 + 3 + 4 = 19.
  EXPECT_EQ(With({"effects.clearFixed("}).size(), 19u) << "23..33, 36, 48..50, 58..61";
  // The engine indices cover positions 0 to 8, 10 to 22 and 55 to 57, which is 9 + 13 + 3 = 25.
  EXPECT_EQ(With({"dropPartEffects("}).size(), 25u) << "every position with an engine index";
  EXPECT_EQ(services.OpenReferences(), 0);
}

TEST_F(ApplyTest, WithoutTheBarcerTheWristPositionsAreLeftAlone) {
  Catalogue(Adornment(33, 33, 0) + Adornment(36, 36, 0) + Adornment(30, 30, 0));
  record.Items()[33] = 33;
  record.Items()[36] = 36;
  record.Items()[30] = 30;
  // The record starts with the barcer at 1, so it has to be switched off here.
  record.m_barcer = 0;
  auto builder = Builder();
  builder->ApplyAllPositions(record);
  EXPECT_EQ(With({"setBodyPart("}), Lines{"setBodyPart(30,a30)"}) << "only the other adornment";
  EXPECT_EQ(With({"effects.clearFixed(33", "effects.clearFixed(36"}), Lines{}) << "nothing cleared at 33 or 36";
  // The ids at 33 and 36 are still listed as applied although nothing was put on for them.
  EXPECT_EQ(builder->m_appliedIds, (std::vector<std::int64_t>{30, 33, 36}));
}

// Traces the mask through the pass: 24 sets 1, 25 overlaps it and is dropped, 26 makes it 3, 36
// (mask 5) overlaps but stays, and 48 makes it 7.
TEST_F(ApplyTest, ExclusiveGroupsKeepTheLowerPositionBut23NeverCountsAnd36StaysWithoutAddingItsGroup) {
  Catalogue(Adornment(1, 23, 2) + Adornment(2, 24, 1) + Adornment(3, 25, 1) + Adornment(4, 26, 2) +
            Adornment(5, 36, 1 | 4) + Adornment(6, 48, 4));
  const int positions[] = {23, 24, 25, 26, 36, 48};
  for (int i = 0; i < 6; ++i) record.Items()[positions[i]] = i + 1;
  auto builder = Builder();
  builder->ApplyAllPositions(record);
  EXPECT_EQ(With({"setBodyPart("}), (Lines{"setBodyPart(23,a1)", "setBodyPart(24,a2)", "setBodyPart(26,a4)",
                                           "setBodyPart(36,a5)", "setBodyPart(48,a6)"}))
      << "25 overlaps 24; 23 added nothing, so 26 goes on; 36 stays and 48 does not overlap it";
  // The 4 comes from the item at 48. Had 36 added its own group, 48 would have overlapped and been
  // dropped.
  EXPECT_EQ(builder->m_exclusiveMask, 1u | 2u | 4u);
}

TEST_F(ApplyTest, AnItemAt36ClearsPosition33AndSlot33InsteadOfItsOwn) {
  Catalogue(Adornment(5, 36, 0));
  record.Items()[36] = 5;
  // Applying the single position keeps the journal free of the clears that a whole pass makes at
  // 33.
  Builder()->ApplyPosition(record, 36);
  EXPECT_EQ(With({"effects.clearFixed("}),
            (Lines{"effects.clearFixed(33)", "effects.clearFixed(33)", "effects.clearFixed(33)"}))
      << "cleared, its slot removed, and again before its own effect goes on";
  EXPECT_EQ(With({"setBodyPart("}), Lines{"setBodyPart(36,a5)"});
}

TEST_F(ApplyTest, APositionStillDownloadingShowsTheDefaultOutfitsItem) {
  // The record's sex is 0 from the fixture, so the male outfit supplies the substitute item 8 for
  // position 3.
  InStore("config/client/default_avatar/actor.xml", R"(<root><male><a><p pos="3" id="8"/></a></male></root>)");
  Catalogue(R"(<item id="7" type="1000" sub="3"><res pos="3" name="hair7.bpt"/>
                 <res_info><file n="1" path="art/hair7.bpt"/></res_info></item>
               <item id="8" type="1000" sub="3"><res pos="3" name="hair8.bpt"/></item>)");
  // Only item 7 lists a file under res_info, so it alone can be held back by this entry.
  avatar->downloads->missing = {"art/hair7.bpt"};
  record.Items()[3] = 7;
  auto builder = Builder();
  builder->ApplyPosition(record, 3);
  EXPECT_EQ(With({"downloads.Start", "setBodyPart("}),
            (Lines{"downloads.Start(3,7,art/hair7.bpt)", "setBodyPart(3,hair8.bpt)"}));
  EXPECT_EQ(builder->m_pendingPositions, std::set<std::uint32_t>{3});
  // Once the helper holds the item, the position shows it.
  avatar->downloads->records[3] = 7;
  // The file is no longer missing and the record is set, and the journal is emptied so that the
  // check sees only the second attempt. A new builder makes it, so the pending position of the
  // first one plays no part.
  avatar->downloads->missing.clear();
  journal.clear();
  Builder()->ApplyPosition(record, 3);
  EXPECT_EQ(With({"setBodyPart("}), Lines{"setBodyPart(3,hair7.bpt)"});
}

TEST_F(ApplyTest, TheBatchIsBegunOnlyWithoutSyncButAlwaysEndedAndRefreshed) {
  Catalogue(R"(<item id="7" type="1000"><res pos="3" name="hair.bpt"/></item>)");
  record.Items()[3] = 7;
  const struct {
    std::uint8_t sync;
    const char* part;
  } cases[] = {{0, "setBodyPart(3,hair.bpt) batch"}, {1, "setBodyPart(3,hair.bpt) sync"}};
  for (const auto& c : cases) {
    journal.clear();
    // Each run works on its own copy, so one sync mode cannot affect the input of the next.
    KOV_CLIENT::AppearanceBuildRecord copy;
    copy = record;
    Builder(c.sync)->ApplyAppearance(copy, false);
    EXPECT_EQ(With({"setBodyPart("}), Lines{c.part});
    // The batch must be closed by the time the call returns in both modes, and the commit must be
    // the last thing recorded.
    EXPECT_FALSE(avatar->isInBatch());
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back(), "entity.Commit") << "sync " << int(c.sync);
  }
}

TEST_F(ApplyTest, WithoutTheItemServicesPositionsAreClearedAndNothingIsDressed) {
  Catalogue(R"(<item id="7" type="1000"><res pos="3" name="hair.bpt"/></item>
               <item id="9" type="1003"><res pos="12" name="ring.bpt"/></item>)");
  record.Items()[3] = 7;
  record.Items()[12] = 9;
  // The catalogue still holds both items; only the interface that finds them is withheld.
  services.SetMissing(IZkItemPlayer::kInterfaceId, true);
  auto builder = Builder();
  builder->ApplyChangedAppearance(record, 0);
  EXPECT_TRUE(With({"setBodyPart("}).empty());
  // Position 12 is sub-part 12 - 10 = 2.
  EXPECT_EQ(With({"setSubPart(2,"}), (Lines{"setSubPart(2,null) batch", "setSubPart(2,null) batch"}))
      << "cleared before the item, and again as no item is found";
  EXPECT_EQ(builder->m_male, 1) << "the sex stays";
}

TEST_F(ApplyTest, TheChangedAppearanceTakesTheDressEffectFilterAndResetsThePartColourFlagAfterwards) {
  Catalogue(R"(<item id="7" type="1000"><res pos="3" name="hair.bpt"/></item>)");
  PlayerFullInfo player;
  player.m_sex = 0;
  player.m_avatar.avatar.body_parts[3] = 7;
  auto builder = Builder();
  // The filter travels in the flags argument here, since a plain player has no build-record tail
  // to carry it.
  builder->ApplyChangedAppearance(player, 0x800);  // no dress effect
  // A new builder starts with 0 here, so the 1 shows that the flag arrived.
  EXPECT_EQ(builder->m_exceptOnly, 1);
  EXPECT_EQ(builder->m_resetPartColour, 0);
  EXPECT_EQ(With({"setBodyPart("}), Lines{"setBodyPart(3,hair.bpt) batch"});
}

}  // namespace
}  // namespace builder_test
