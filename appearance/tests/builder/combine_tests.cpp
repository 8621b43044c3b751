// The record rewrites before a build: combine and fly-combine dresses,
// default underwear and the positions worn dresses hide.
#include <gtest/gtest.h>

#include "appearance/tests/builder/builder_test_support.h"

namespace builder_test {
namespace {

// Pieces 1 and 2 form combine dress 90, which produces suit 91 (95 at 0);
// 3 and 4 form the fly combine 89 (kind 1), producing 93 (96 at 0).
constexpr const char* kCombines = R"(
  <item id="1" type="1000"/><item id="2" type="1000"/><item id="3" type="1000"/><item id="4" type="1000"/>
  <combine id="90"><piece id="1"/><piece id="2"/></combine>
  <combine id="89"><piece id="3"/><piece id="4"/></combine>
  <item id="90" type="1000" dress="1"><combine_record result="91"/></item>
  <item id="89" type="1000" dress="1"><combine_record result="93" kind="1"/></item>
  <item id="91" type="1000" sub="9"><piece pos="0" id="95"/></item>
  <item id="93" type="1000" sub="9"><piece pos="0" id="96"/></item>
  <item id="97" type="1000" sub="9" dress="1" fly_combine="93"/>)";

// The fixture loads the whole combine catalogue before each test, so a builder made in a test
// already finds dresses 90 and 89, what they produce, and dress 97, which names a fly combine.
class CombineTest : public BuilderTest {
 protected:
  void SetUp() override {
    BuilderTest::SetUp();
    Catalogue(kCombines);
  }
};

TEST_F(CombineTest, ACombineDressBecomesWhatItProducesUnlessTheRecordSaysNo) {
  // In the first row pieces 1 and 2 complete dress 90, its record produces suit 91, and that
  // suit's piece turns position 0 from 1 into 95. In the last two rows both pairs are worn and 89
  // is met before 90. With fly combines on, it gives 96. With them off, 89 still matches and stops
  // the step, so 90 is not tried and piece 3 stays.
  const struct {
    std::uint8_t combine;
    std::uint8_t fly;
    std::vector<long long> worn;
    long long at0;
  } cases[] = {
      {1, 1, {1, 2}, 95},
      {0, 1, {1, 2}, 1},         // never combined
      {1, 1, {3, 4, 1, 2}, 96},  // the fly combine comes first in id order
      {1, 0, {3, 4, 1, 2}, 3},   // and ends the step while fly combines are off
  };
  for (const auto& c : cases) {
    KOV_CLIENT::AppearanceBuildRecord r;
    // The worn ids fill the record from position 0 upwards, so the first id of each row sits where
    // both produced suits put their piece. Looking at position 0 alone therefore tells which
    // combine ran.
    for (std::size_t i = 0; i < c.worn.size(); ++i) r.Items()[i] = c.worn[i];
    r.m_combine_dress = c.combine;
    r.m_fly_combine_dress = c.fly;
    Builder()->ApplyCombineDress(r);
    EXPECT_EQ(r.Items()[0], c.at0) << int(c.combine) << int(c.fly) << c.worn.size();
  }
}

TEST_F(CombineTest, OnlyTheDressPositionsNameAFlyCombine) {
  // Position 22 is the last that counts and 23 the first that does not. Worn at 22, dress 97 leads
  // to suit 93, whose piece lands at its own position 0 and not where 97 was worn.
  for (const int position : {0, 22, 23}) {
    KOV_CLIENT::AppearanceBuildRecord r;
    r.Items()[position] = 97;
    Builder()->ApplyFlyCombineDress(r);
    EXPECT_EQ(r.Items()[0], position <= 22 ? 96 : 0) << position;
  }
  KOV_CLIENT::AppearanceBuildRecord off;
  off.Items()[5] = 97;
  off.m_fly_combine_dress = 0;
  Builder()->ApplyFlyCombineDress(off);
  EXPECT_EQ(off.Items()[0], 0);
}

TEST_F(CombineTest, OnlyTheEmptyUnderwearPositionsTakeTheInitialClothes) {
  // The file names positions 55 and 56, while the table is filled at 47 and 48, so each entry
  // lands 8 lower than its number. Both entries are for sex 0, the value the calls below pass.
  InStore("config/shared/item/initavatar_newrole.xml",
          R"(<root><Avatar><e position="55" sex="0" id="20"/><e position="56" sex="0" id="21"/></Avatar></root>)");
  const struct {
    long long at47, at48;
    long long want47, want48;
  } cases[] = {{0, 0, 20, 21}, {5, 0, 5, 21}, {5, 6, 5, 6}};
  for (const auto& c : cases) {
    long long table[64] = {};
    table[47] = c.at47;
    table[48] = c.at48;
    // The builder is kept in a variable here because its m_initCloth is looked at after the step.
    auto builder = Builder();
    builder->FillDefaultUnderwear(table, 0);
    EXPECT_EQ(table[47], c.want47);
    EXPECT_EQ(table[48], c.want48);
    EXPECT_EQ(builder->m_initCloth, nullptr) << "made only for the step";
  }
}

TEST_F(CombineTest, HiddenPositionsEmptyOnlySubPartsAndTheAvatarKeepsEveryDressesList) {
  // Of the positions dress 60 hides, 5 is no sub-part, 12 and 14 are, and 70 and -3 lie outside
  // the record and must not be used as indexes into it. Both dresses name 14.
  Catalogue(R"(<item id="60" type="1000"><res pos="0" name="a"/><hide pos="5"/><hide pos="12"/><hide pos="70"/>
                 <hide pos="-3"/><hide pos="14"/></item>
               <item id="61" type="1000"><res pos="1" name="b"/><hide pos="14"/></item>)");
  record.Items()[0] = 60;
  record.Items()[1] = 61;
  record.Items()[5] = 50;
  record.Items()[12] = 51;
  record.Items()[14] = 52;
  auto builder = Builder();
  builder->ApplyDressHiddenPositions(record);
  EXPECT_EQ(record.Items()[5], 50) << "no sub-part";
  EXPECT_EQ(record.Items()[12], 0);
  EXPECT_EQ(record.Items()[14], 0);
  // The map keeps each list in the order given, with 5, 70 and -3 still in it, so whoever reads it
  // has to expect positions that were never emptied or do not exist.
  EXPECT_EQ(avatar->getDressHideMap(), (KOV_CLIENT::DressHideMap{{60, {5, 12, 70, -3, 14}}, {61, {14}}}))
      << "the lists as the dresses give them";
  EXPECT_TRUE(builder->IsPositionHiddenByDress(14));
  EXPECT_FALSE(builder->IsPositionHiddenByDress(13));
  // Without the service the avatar's map stays.
  services.SetMissing(IZkItemPlayer::kInterfaceId, true);
  // Were the map built anew, taking dress 60 off would drop its list. The size of 2 shows that the
  // step left the avatar's map alone.
  record.Items()[0] = 0;
  Builder()->ApplyDressHiddenPositions(record);
  EXPECT_EQ(avatar->getDressHideMap().size(), 2u);
}

}  // namespace
}  // namespace builder_test
