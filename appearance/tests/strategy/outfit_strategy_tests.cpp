// The strategies that dress outfits: the seats, the night clothes and the
// initial clothes, over the item services stand-in.
#include "appearance/strategy/appearance_strategy.h"
#include "appearance/strategy/strategies.h"
#include "appearance/tests/support/appearance_fixture.h"

namespace {

using namespace KOV_CLIENT;
namespace bit = strategy_bit;

class OutfitStrategies : public appearance_test::AppearanceFixture {
 protected:
  void SetUp() override {
    AppearanceFixture::SetUp();
    // A suit at 4 and 6 whose pieces dress those positions, one that keeps
    // the outfit, a robe covering everything; defaults for both sexes.
    items::ItemFields suit = Dress(30, 9, {4, 6});
    suit.pieces = {{4, 304}, {6, 306}};
    services.AddItem(suit);
    items::ItemFields mascot = Dress(31, 9, {4});
    mascot.keeps_outfit = true;
    services.AddItem(mascot);
    items::ItemFields robe = Dress(32, 4, {4});
    robe.covers_all = true;
    services.AddItem(robe);
    services.AddItem(Dress(33, 4, {4}));
    for (int sex = 0; sex < 2; ++sex) {
      for (int position = 0; position < 64; ++position)
        services.SetDefaultItem(position, sex, 1000 * (sex + 1) + position);
    }
  }
  void Run(std::uint32_t mask) { Run(mask, record); }
  void Run(std::uint32_t mask, AppearanceBuildRecord& target) {
    AppearanceStrategyList list;
    list.player = services.Player();
    BuildAppearanceStrategies(mask, list);
    ExecuteAppearanceStrategies(list, target);
    DestroyAppearanceStrategies(list);
  }
};

constexpr const char* kChairs =
    "<root><beach_chair_equip_id><boy_id>401</boy_id><girl_id>402</girl_id></beach_chair_equip_id></root>";

TEST_F(OutfitStrategies, BeachSeatResetsTheSuitAndPutsTheChairOfTheSex) {
  InStore(appearance_test::kUniversalFile, kChairs);
  struct Case {
    std::int32_t sex;
    long long suit;
    long long at4, at6, at8, at20;
  };
  const Case cases[] = {
      {0, 30, 401, 401, 77, 77},      // the suit's positions get defaults, then the chair
      {1, 30, 402, 402, 77, 77},      //
      {2, 30, 0, 0, 77, 77},          // neither sex: no chair
      {0, 31, 31, 5, 77, 77},         // a dress that keeps the outfit changes nothing
      {0, 32, 401, 401, 1008, 1020},  // covering every position: all defaults
      {1, 33, 402, 402, 77, 77},      // no suit: only the chair
  };
  for (const Case& c : cases) {
    record = AppearanceBuildRecord();
    record.m_sex = c.sex;
    record.Items()[4] = c.suit;
    record.Items()[6] = 5;
    record.Items()[8] = 77;
    record.Items()[20] = 77;
    Run(bit::kBeachSeat);
    EXPECT_EQ(record.Items()[4], c.at4) << c.sex << " " << c.suit;
    EXPECT_EQ(record.Items()[6], c.at6) << c.sex << " " << c.suit;
    EXPECT_EQ(record.Items()[8], c.at8) << c.sex << " " << c.suit;
    EXPECT_EQ(record.Items()[20], c.at20) << c.sex << " " << c.suit;
  }
}

TEST_F(OutfitStrategies, ResourcePositionsOutsideTheTableAreNeverWritten) {
  // The item services hand out positions of their own: a suit whose
  // resources name 64, 70 and -3 gets defaults at 4 only, and nothing lands
  // in the companion table beside the item table.
  items::ItemFields wide = Dress(34, 9, {64, 4, 70, -3});
  services.AddItem(wide);
  record.m_sex = 0;
  record.Items()[4] = 34;
  for (int p = 0; p < 64; ++p) record.Companions()[p] = 500 + p;
  Run(bit::kSceneSeat);
  EXPECT_EQ(record.Items()[4], 1004);
  for (int p = 0; p < 64; ++p) EXPECT_EQ(record.Companions()[p], 500 + p) << p;
}

TEST_F(OutfitStrategies, BeachSeatWithoutSettingsClearsTheChairAndReadsThemNextTime) {
  IAppearanceStrategy* beach = CreateAppearanceStrategy(bit::kBeachSeat);
  record.m_sex = 0;
  record.Items()[4] = 33;
  record.Items()[6] = 5;
  beach->Execute(record, services.Player());
  EXPECT_EQ(record.Items()[4], 0);
  EXPECT_EQ(record.Items()[6], 0);
  InStore(appearance_test::kUniversalFile, kChairs);
  beach->Execute(record, services.Player());
  EXPECT_EQ(record.Items()[4], 401);
  // Loaded once, the settings stay with the strategy.
  InStore(appearance_test::kUniversalFile, "<root/>");
  beach->Execute(record, services.Player());
  EXPECT_EQ(record.Items()[6], 401);
  beach->Release();
}

TEST_F(OutfitStrategies, NightClothPutsNightVersionsAndDressesASuitThatCoversOtherPositions) {
  InStore(appearance_test::kInitClothFile, R"(<root><Avatar><e position="3" sex="0" id="903"/></Avatar></root>)");
  items::ItemFields day = Dress(40, 9, {4, 6});
  day.night = 41;
  services.AddItem(day);
  items::ItemFields night = Dress(41, 9, {4, 6, 8});
  night.pieces = {{4, 414}, {6, 416}, {8, 418}};
  services.AddItem(night);
  items::ItemFields same_day = Dress(42, 9, {4});
  same_day.night = 43;
  services.AddItem(same_day);
  services.AddItem(Dress(43, 9, {4}));
  items::ItemFields face = Dress(44, 2, {2});
  face.night = 45;
  services.AddItem(face);
  items::ItemFields hair = Dress(46, 3, {3});
  hair.second_night = 47;
  services.AddItem(hair);
  account.has_role = true;
  account.role.sex = 0;

  // A suit whose night version covers other positions dresses it as a suit;
  // the player's own role wears no initial clothes.
  record.m_sex = 0;
  record.SetDayAndNightType(9, 2);
  record.Items()[4] = 40;
  Run(bit::kClothNight);
  EXPECT_EQ(record.Items()[4], 414);
  EXPECT_EQ(record.Items()[6], 416);
  EXPECT_EQ(record.Items()[8], 418);
  EXPECT_EQ(record.Items()[3], 0);
  // Another sex than the role's, or no account: the initial clothes of the
  // record's sex fill what the suit leaves empty.
  for (const bool offered : {true, false}) {
    record = AppearanceBuildRecord();
    record.m_sex = 0;
    account.role.sex = 1;
    account.offered = offered;
    record.SetDayAndNightType(9, 2);
    record.Items()[4] = 40;
    Run(bit::kClothNight);
    EXPECT_EQ(record.Items()[3], 903) << offered;
  }
  account.offered = true;

  // A night version of the same positions is put in place only.
  record = AppearanceBuildRecord();
  record.SetDayAndNightType(9, 2);
  record.Items()[4] = 42;
  Run(bit::kClothNight);
  EXPECT_EQ(record.Items()[4], 43);
  EXPECT_EQ(record.Items()[8], 0);

  // A face's night version follows the day-night type of position type 2,
  // the second night version that of type 9.
  record = AppearanceBuildRecord();
  record.Items()[2] = 44;
  record.Items()[3] = 46;
  Run(bit::kClothNight);
  EXPECT_EQ(record.Items()[2], 44);
  EXPECT_EQ(record.Items()[3], 46);
  record.SetDayAndNightType(2, 2);
  record.SetDayAndNightType(9, 2);
  Run(bit::kClothNight);
  EXPECT_EQ(record.Items()[2], 45);
  EXPECT_EQ(record.Items()[3], 47);
}

TEST_F(OutfitStrategies, DressSeatAddsUpTheSuitsOfTheSeat) {
  InStore(appearance_test::kInitClothFile, R"(<root><Avatar><e position="3" sex="1" id="913"/></Avatar></root>)");
  items::ItemFields seat;
  seat.id = 50;
  seat.seat_suits[1] = {51, 52, 53};
  services.AddItem(seat);
  items::ItemFields first = Dress(51, 9, {4});
  first.pieces = {{4, 514}};
  services.AddItem(first);
  items::ItemFields second = Dress(52, 9, {6});
  second.pieces = {{6, 526}};
  services.AddItem(second);
  // 53 names nothing: DressSuit says no.
  auto fresh = [&] {
    record = AppearanceBuildRecord();
    record.m_sex = 1;
    record.m_dress_seat.seat_value = 50;
    record.m_avatar.process_params[52];
    record.m_avatar.process_params[53];
    record.Items()[10] = 99;
  };
  fresh();
  Run(bit::kDressSeat);
  EXPECT_EQ(record.Items()[4], 514);
  EXPECT_EQ(record.Items()[6], 526);
  EXPECT_EQ(record.Items()[3], 913);
  EXPECT_EQ(record.Items()[10], 99);
  EXPECT_EQ(record.m_dress_seat_dressed, 1);
  EXPECT_EQ(record.m_avatar.process_params.count(52), 0u);
  EXPECT_EQ(record.m_avatar.process_params.count(53), 1u);

  // Skipped in a fight, for a set seat byte, or for a sex the seat has no suits for.
  for (int skip = 0; skip < 3; ++skip) {
    fresh();
    if (skip == 0) record.SetFlags(PlayerFullInfo::kFlagFightStatus, true);
    if (skip == 1) record.m_dress_seat.seat_flag = 1;
    if (skip == 2) record.m_sex = 0;
    const AppearanceBuildRecord before = record;
    Run(bit::kDressSeat);
    EXPECT_EQ(static_cast<const PlayerFullInfo&>(record), static_cast<const PlayerFullInfo&>(before)) << skip;
    EXPECT_EQ(record.m_dress_seat_dressed, 0) << skip;
  }
}

TEST_F(OutfitStrategies, SceneSeatDressesOnlyAFilledSuitId) {
  InStore(appearance_test::kInitClothFile,
          R"(<root><Avatar><e position="8" sex="0" id="908"/><e position="8" sex="1" id="918"/></Avatar></root>)");
  record.m_sex = 1;
  record.Items()[4] = 33;
  record.Items()[8] = 0;
  Run(bit::kSceneSeat);
  EXPECT_EQ(record.Items()[4], 33);
  EXPECT_EQ(record.Items()[8], 0);
  record.m_scene_seat_suit_id = 30;
  Run(bit::kSceneSeat);
  EXPECT_EQ(record.Items()[4], 304);
  EXPECT_EQ(record.Items()[6], 306);
  EXPECT_EQ(record.Items()[8], 918);
  // A seat id that is no dress dresses nothing.
  record.m_scene_seat_suit_id = 4242;
  record.Items()[4] = 7;
  Run(bit::kSceneSeat);
  EXPECT_EQ(record.Items()[4], 7);
}

TEST_F(OutfitStrategies, OnlyInitialClothWearsOneDefaultOutfit) {
  InStore(appearance_test::kAvatarFile, R"(<root>
    <male><a><p pos="0" id="100"/><p pos="8" id="108"/><p pos="55" id="155"/><p pos="24" id="124"/></a></male>
    <female><b><p pos="0" id="200"/></b></female></root>)");
  record.m_sex = 0;
  for (int position = 0; position < 64; ++position) record.Items()[position] = 7;
  Run(bit::kOnlyInitCloth);
  EXPECT_EQ(record.Items()[0], 100);
  EXPECT_EQ(record.Items()[8], 108);
  EXPECT_EQ(record.Items()[55], 155);
  EXPECT_EQ(record.Items()[3], 0);
  EXPECT_EQ(record.Items()[24], 0);  // not an initial-cloth position
  EXPECT_EQ(record.Items()[56], 0);
  record.m_sex = 1;
  Run(bit::kOnlyInitCloth);
  EXPECT_EQ(record.Items()[0], 200);
}

}  // namespace
