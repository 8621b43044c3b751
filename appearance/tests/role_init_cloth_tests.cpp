// The new-role clothes: the process-wide table, where a later entry wins,
// and the first-entry-wins reading of one sex.
#include "appearance/role_init_cloth.h"

#include "appearance/tests/support/appearance_fixture.h"

namespace {

using KOV_CLIENT::InitialClothesMap;
using KOV_CLIENT::ReadInitialClothesFirstWins;
using KOV_CLIENT::UIRoleInitCloth;

class RoleInitCloth : public appearance_test::AppearanceFixture {};

constexpr const char* kClothes = R"(<root><Avatar>
  <e position="55" sex="0" id="10"/>
  <e position="55" sex="0" id="20"/>
  <e><position>3</position><sex>2</sex><id>33</id></e>
  <e sex="1" id="44"/>
  <e position="7" sex="0"/>
</Avatar></root>)";

TEST_F(RoleInitCloth, TheTableTakesTheLastEntryAndTheReaderTheFirst) {
  InStore(appearance_test::kInitClothFile, kClothes);
  const UIRoleInitCloth cloth;
  EXPECT_EQ(UIRoleInitCloth::GetInitClothId(55, 0), 20u);
  // Sex 2 is female for the table, and so is -1.
  EXPECT_EQ(UIRoleInitCloth::GetInitClothId(3, 1), 33u);
  EXPECT_EQ(UIRoleInitCloth::GetInitClothId(3, -1), 33u);
  EXPECT_EQ(UIRoleInitCloth::GetInitClothId(3, 0), 0u);
  // Without a position the entry is position 0; without an id, item 0.
  EXPECT_EQ(UIRoleInitCloth::GetInitClothId(0, 1), 44u);
  EXPECT_EQ(UIRoleInitCloth::GetInitClothId(7, 0), 0u);
  EXPECT_EQ(UIRoleInitCloth::GetInitClothId(8, 0), 0u);

  InitialClothesMap male;
  ASSERT_TRUE(ReadInitialClothesFirstWins(male, 0));
  EXPECT_EQ(male, (InitialClothesMap{{55, 10}, {7, 0}}));
  // Exactly the asked sex: the sex-2 entry is no female's.
  InitialClothesMap female{{0, 99}};
  ASSERT_TRUE(ReadInitialClothesFirstWins(female, 1));
  EXPECT_EQ(female, (InitialClothesMap{{0, 99}}));
  InitialClothesMap other;
  ASSERT_TRUE(ReadInitialClothesFirstWins(other, 2));
  EXPECT_EQ(other, (InitialClothesMap{{3, 33}}));
  // Both sexes at once read as the two readings of one sex.
  InitialClothesMap both_male;
  InitialClothesMap both_female{{0, 99}};
  ASSERT_TRUE(ReadInitialClothesFirstWins(both_male, both_female));
  EXPECT_EQ(both_male, male);
  EXPECT_EQ(both_female, female);
}

TEST_F(RoleInitCloth, AMissingFileLeavesTheTableEmptyForGood) {
  { const UIRoleInitCloth cloth; }
  InStore(appearance_test::kInitClothFile, kClothes);
  const UIRoleInitCloth later;
  EXPECT_EQ(UIRoleInitCloth::GetInitClothId(55, 0), 0u);
  // The reader reads what is there now; without "Avatar" it answers false.
  InitialClothesMap clothes{{1, 2}};
  EXPECT_TRUE(ReadInitialClothesFirstWins(clothes, 0));
  InStore(appearance_test::kInitClothFile, "<root><Other/></root>");
  InitialClothesMap kept{{1, 2}};
  EXPECT_FALSE(ReadInitialClothesFirstWins(kept, 0));
  EXPECT_EQ(kept, (InitialClothesMap{{1, 2}}));
  InitialClothesMap none;
  EXPECT_FALSE(ReadInitialClothesFirstWins(kept, none));
  EXPECT_EQ(kept, (InitialClothesMap{{1, 2}}));
  EXPECT_TRUE(none.empty());
}

TEST(RoleInitClothBeforeAnyTable, AnswersZero) {
  UIRoleInitCloth::Reset();
  EXPECT_EQ(UIRoleInitCloth::GetInitClothId(55, 0), 0u);
}

}  // namespace
