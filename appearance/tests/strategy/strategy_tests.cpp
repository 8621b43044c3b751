// The strategy list and the strategies that strip items or switch the
// builder's steps, over the item services stand-in.
#include <typeindex>
#include <typeinfo>

#include "appearance/strategy/appearance_strategy.h"
#include "appearance/strategy/strategies.h"
#include "appearance/tests/support/appearance_fixture.h"

namespace {

using namespace KOV_CLIENT;
namespace bit = strategy_bit;

class Strategies : public appearance_test::AppearanceFixture {
 protected:
  // Each call goes through the whole life of a list: build, execute, destroy. Strategies are new
  // every time, so only the record and the process-wide configuration carry over between two calls
  // in one test.
  void Run(std::uint32_t mask) {
    AppearanceStrategyList list;
    list.player = services.Player();
    BuildAppearanceStrategies(mask, list);
    ExecuteAppearanceStrategies(list, record);
    DestroyAppearanceStrategies(list);
    EXPECT_TRUE(list.strategies.empty());
  }
  // How often the strategy file was loaded.
  int StrategyFileLoads() const {
    int loads = 0;
    for (const std::string& line : log.Texts()) {
      // A line counts only if it holds both the conversion text and the file name, so loads of
      // other configuration files are not counted. The bool adds 0 or 1.
      loads += line.find("convert_format_from_xml :") != std::string::npos &&
               line.find("apperance_strategy_info.xml") != std::string::npos;
    }
    return loads;
  }
  int Lines(const std::string& text) const {
    int n = 0;
    // The whole line must match, so a message with anything before or after the text is not
    // counted.
    for (const std::string& line : log.Texts()) n += line == text;
    return n;
  }
};

std::vector<std::type_index> Built(std::uint32_t mask) {
  AppearanceStrategyList list;
  BuildAppearanceStrategies(mask, list);
  std::vector<std::type_index> types;
  // Dereferencing the pointer makes typeid give the concrete strategy class, not the interface.
  // The types are copied out here because the strategies are gone after the destroy call below. No
  // player is set, since the strategies are built but not executed.
  for (IAppearanceStrategy* strategy : list.strategies) types.emplace_back(typeid(*strategy));
  DestroyAppearanceStrategies(list);
  return types;
}

template <class... T>
std::vector<std::type_index> Types() {
  // The pack expands in the order written, so comparing with Built tests the order of the
  // strategies as well as which ones are there.
  return {std::type_index(typeid(T))...};
}

TEST_F(Strategies, TheListFollowsTheFixedOrderWhateverTheMask) {
  EXPECT_TRUE(Built(0).empty());
  EXPECT_TRUE(Built(0x4000).empty());
  EXPECT_TRUE(Built(0x80000).empty());
  EXPECT_TRUE(Built(0x4000 | 0x80000 | 0x400000).empty());
  // The mask names kToLand first, yet its strategy comes last: the order belongs to the builder
  // and not to the caller.
  EXPECT_EQ(Built(bit::kToLand | bit::kNoBarcer), (Types<CAppearanceStrategyNoBarcer, CAppearanceStrategyToLand>()));
  EXPECT_EQ(Built(0x100020), (Types<CAppearanceStrategyOnlyInitCloth, CAppearanceStrategyTransferEff>()));
  // All known bits give twenty strategies, and the two extra bits add none. A new strategy has to
  // be entered here at its place in the order, because strategies run one after another on the
  // same record and later ones see what earlier ones changed.
  EXPECT_EQ(
      Built(bit::kAll | 0x4000 | 0x80000),
      (Types<CAppearanceStrategyNoBarcer, CAppearanceStrategyNoFake, CAppearanceStrategyWeapon,
             CAppearanceStrategyArmor, CAppearanceStrategyOnlyInitCloth, CAppearanceStrategyTransferEff,
             CAppearanceStrategyWeaponFingerAction, CAppearanceStrategyNoHandAdornment, CAppearanceStrategyNoInstrument,
             CAppearanceStrategyClothNight, CAppearanceStrategyBeachSeat, CAppearanceStrategyCustomHideAdors,
             CAppearanceStrategyNoDressEffect, CAppearanceStrategyNoFlyCombineDress, CAppearanceStrategyNoCombineDress,
             CAppearanceStrategyNoClothScale, CAppearanceStrategyDressSeat, CAppearanceStrategySceneSeat,
             CAppearanceStrategyHotSpring, CAppearanceStrategyToLand>()));
  // Exactly one bit makes a strategy.
  for (const std::uint32_t value : {0u, 0x3u, 0x4000u, 0x80000u, 0x400000u, 0x80000000u}) {
    // The value 0x3 has two bits set and gives null here, although a mask of several bits is fine
    // for BuildAppearanceStrategies. The other nonzero values are single bits that name no
    // strategy.
    EXPECT_EQ(CreateAppearanceStrategy(value), nullptr) << value;
  }
  // A strategy created directly belongs to the caller, who must call Release; those in a list are
  // ended by DestroyAppearanceStrategies.
  IAppearanceStrategy* one = CreateAppearanceStrategy(bit::kWeapon);
  ASSERT_NE(one, nullptr);
  one->Release();
}

TEST_F(Strategies, FlagStrategiesSetTheirTailFieldAndNothingElse) {
  struct Case {
    std::uint32_t mask;
    // A pointer to member lets each row name the one field its strategy sets, so a single loop
    // serves all six.
    std::uint8_t AppearanceBuildRecord::*field;
    std::uint8_t value;
  };
  const Case cases[] = {{bit::kNoBarcer, &AppearanceBuildRecord::m_barcer, 0},
                        {bit::kTransferEff, &AppearanceBuildRecord::m_transfer_effect, 1},
                        {bit::kWeaponFingerAction, &AppearanceBuildRecord::m_weapon_finger_action, 1},
                        {bit::kNoFlyCombineDress, &AppearanceBuildRecord::m_fly_combine_dress, 0},
                        {bit::kNoCombineDress, &AppearanceBuildRecord::m_combine_dress, 0},
                        {bit::kNoClothScale, &AppearanceBuildRecord::m_cloth_scale, 0}};
  for (const Case& c : cases) {
    record = AppearanceBuildRecord();
    // A filled weapon position makes a stray change to the item table visible; in an empty record,
    // clearing it would go unnoticed.
    record.Items()[13] = 5;
    AppearanceBuildRecord expected = record;
    expected.*c.field = c.value;
    Run(c.mask);
    // The casts limit the comparison to the PlayerFullInfo part of the record, so the strategy's
    // own field needs the separate check that follows.
    EXPECT_EQ(static_cast<const PlayerFullInfo&>(record), static_cast<const PlayerFullInfo&>(expected)) << c.mask;
    EXPECT_EQ(record.*c.field, c.value) << c.mask;
  }
}

TEST_F(Strategies, WeaponHandAndInstrumentClearTheirPositions) {
  // The weapon clears 13 and 14 in both tables, even when they hold nothing.
  record.Items()[13] = 1;
  record.Companions()[13] = 2;
  // Position 14 has a companion but no item, so this shows that the companion is cleared without
  // looking at the item first.
  record.Companions()[14] = 3;
  record.Items()[23] = 4;
  Run(bit::kWeapon);
  EXPECT_EQ(record.Items()[13], 0);
  EXPECT_EQ(record.Companions()[13], 0);
  EXPECT_EQ(record.Companions()[14], 0);
  EXPECT_EQ(record.m_weapon, 1);
  EXPECT_EQ(record.Items()[23], 4);

  // A new record brings m_weapon back to 0. The hand adornment strategy clears the same position
  // 14 but must leave that flag alone, which could not be seen if the 1 from above were still
  // there.
  record = AppearanceBuildRecord();
  record.Items()[14] = 1;
  record.Companions()[14] = 2;
  Run(bit::kNoHandAdornment);
  EXPECT_EQ(record.Items()[14], 0);
  EXPECT_EQ(record.Companions()[14], 0);
  EXPECT_EQ(record.m_weapon, 0);
  record.Items()[23] = 4;
  Run(bit::kNoInstrument);
  EXPECT_EQ(record.Items()[23], 0);
}

TEST_F(Strategies, NoFakeClearsTheFirstFakeAdornmentOfAKnownTable) {
  services.AddItem(Adornment(50, 31));
  services.AddItem(Adornment(51, 31));
  services.AddItem(Adornment(52, 12));
  // The search passes over item 52 of type 12, finds item 50 of type 31 at position 26, clears it
  // and stops. Item 51 at position 58 is of type 31 too and therefore stays.
  record.Items()[24] = 52;
  record.Items()[26] = 50;
  record.Items()[58] = 51;
  Run(bit::kNoFake);
  EXPECT_EQ(record.Items()[24], 52);
  EXPECT_EQ(record.Items()[26], 0);
  EXPECT_EQ(record.Items()[58], 51);
  // A table with an id that names nothing is left alone.
  record.Items()[26] = 50;
  // The unknown id sits at a position that has nothing to do with adornments, yet it is enough to
  // keep the fake one at 26 in place.
  record.Items()[3] = 4242;
  Run(bit::kNoFake);
  EXPECT_EQ(record.Items()[26], 50);
}

TEST_F(Strategies, ArmorFillsOnlyATableTheServicesDoNotPass) {
  services.AddItem(Dress(7, 4, {4}));
  services.SetDefaultItem(3, 0, 33);
  record.m_sex = 0;
  // A lone dress at 4 passes the services' check, so the default for position 3 is not put on even
  // though that position is empty.
  record.Items()[4] = 7;
  Run(bit::kArmor);
  EXPECT_EQ(record.Items()[3], 0);
  // The unknown id makes the check fail. Now the empty position 3 takes its default 33, while
  // position 4 keeps item 7 because it is already filled.
  record.Items()[40] = 4242;
  Run(bit::kArmor);
  EXPECT_EQ(record.Items()[3], 33);
  EXPECT_EQ(record.Items()[4], 7);
}

// The shoes give their ids as child elements and the socks as attributes, and the hot spring test
// expects both forms to be read. The excepted id 4294967321 is 2^32 + 25, and the hidden positions
// 70 and -1 lie outside the item table on either side.
constexpr const char* kStrategyConfig = R"(<root>
  <strategy_hot_spring>
    <need_change_shoes_id><boy_id>81</boy_id><girl_id>82</girl_id></need_change_shoes_id>
    <need_change_socks_id boy_id="71" girl_id="72"/>
  </strategy_hot_spring>
  <strategy_custom_hide_adors>
    <need_hide_adors><i>24</i><i>70</i><i>25</i><i>-1</i></need_hide_adors>
    <except_list><i>4294967321</i><i>x</i></except_list>
    <need_hide_ring_types><i>77</i></need_hide_ring_types>
  </strategy_custom_hide_adors>
  <strategy_no_dress_effect><except_dress_list><i>600</i><i>601</i></except_dress_list></strategy_no_dress_effect>
</root>)";

TEST_F(Strategies, CustomHideClearsConfiguredAndRingPositionsExceptByTheLowWord) {
  InStore(appearance_test::kStrategyFile, kStrategyConfig);
  services.AddItem(Adornment(90, 77));
  services.AddItem(Adornment(91, 12));
  // This id is 9 * 2^32 + 25. It shares only its low 32 bits with the excepted id, which is enough
  // for it to be spared.
  services.AddItem(Adornment((std::uint64_t{9} << 32) + 25, 77));
  record.Items()[24] = 90;
  // Excepted by its low 32 bits: 25 here, 2^32 + 25 in the list.
  record.Items()[25] = 25;
  // Position 33 is not in the configured list; it is cleared because item 90 has the ring type 77.
  // Position 32 holds a ring of that type too but is excepted by its low word, and item 91 at 48
  // stays because its type 12 is not listed.
  record.Items()[33] = 90;
  record.Items()[32] = static_cast<long long>((std::uint64_t{9} << 32) + 25);
  record.Items()[48] = 91;
  Run(bit::kCustomHideAdors);
  EXPECT_EQ(record.Items()[24], 0);
  EXPECT_EQ(record.Items()[25], 25);
  EXPECT_EQ(record.Items()[33], 0);
  EXPECT_EQ(record.Items()[32], static_cast<long long>((std::uint64_t{9} << 32) + 25));
  EXPECT_EQ(record.Items()[48], 91);
  // The line of each entry outside 0 to 63, once each.
  EXPECT_EQ(Lines("[CAppearanceStrategyCustomHideAdors::Execute]配置的id超过了最大值"), 2);
  // The positions are kept just as they were read, 70 and -1 included. The range is tested when
  // the strategy executes, which is where the two log lines come from.
  EXPECT_EQ(CustomHideValues().positions, (std::vector<std::int32_t>{24, 70, 25, -1}));
  EXPECT_EQ(CustomHideValues().excepted, (std::set<std::int32_t>{0, 25}));  // "x" reads as 0

  // Read once: a second strategy finds the lists filled. Without services
  // only the configured positions are cleared.
  services.SetMissing(IZkItemPlayer::kInterfaceId, true);
  record.Items()[24] = 90;
  // The type of a ring can only be had from the item services, so without them this one stays
  // while the configured position 24 is still cleared.
  record.Items()[33] = 90;
  Run(bit::kCustomHideAdors);
  EXPECT_EQ(record.Items()[24], 0);
  EXPECT_EQ(record.Items()[33], 90);
  EXPECT_EQ(StrategyFileLoads(), 1);
}

TEST_F(Strategies, UnreadableStrategyFileLogsAndIsReadAgain) {
  // No strategy file is in the store yet. The failed read must not count as done, or the second
  // run below would find the lists still empty. The no-dress-effect flag is set all the same, just
  // without exceptions.
  Run(bit::kCustomHideAdors | bit::kNoDressEffect);
  EXPECT_EQ(Lines("[CAppearanceStrategyCustomHideAdors::readInfoFromCfg] 读取配置失败"), 1);
  EXPECT_EQ(Lines("[CAppearanceStrategyNoDressEffect::readInfoFromCfg] 读取配置失败"), 1);
  EXPECT_TRUE(record.m_excepted_dress_ids.empty());
  EXPECT_EQ(record.m_no_dress_effect, 1);
  InStore(appearance_test::kStrategyFile, kStrategyConfig);
  Run(bit::kCustomHideAdors | bit::kNoDressEffect);
  EXPECT_EQ(record.m_excepted_dress_ids, (std::set<long long>{600, 601}));
  EXPECT_EQ(CustomHideValues().ring_sub_types, (std::set<std::int32_t>{77}));
}

TEST_F(Strategies, NoDressEffectKeepsOnlyTheDyeBottles) {
  InStore(appearance_test::kStrategyFile, kStrategyConfig);
  // Indexing alone creates the dye bottle with a default value; the test only needs it to be
  // present.
  record.m_exquisite_params[5].dye_bottles[1];
  record.m_exquisite_params[5].glow_bottles[2] = 3;
  record.m_exquisite_params[6].glow_bottles[4] = 5;
  Run(bit::kNoDressEffect);
  EXPECT_EQ(record.m_no_dress_effect, 1);
  EXPECT_EQ(record.m_excepted_dress_ids, (std::set<long long>{600, 601}));
  // Entry 6 had glow bottles only. It loses them but stays in the map, so the strategy empties
  // entries and does not remove them.
  ASSERT_EQ(record.m_exquisite_params.size(), 2u);
  EXPECT_EQ(record.m_exquisite_params[5].dye_bottles.size(), 1u);
  EXPECT_TRUE(record.m_exquisite_params[5].glow_bottles.empty());
  EXPECT_TRUE(record.m_exquisite_params[6].glow_bottles.empty());
}

TEST_F(Strategies, HotSpringChangesShoesAndSocksAndStripsAboveNine) {
  InStore(appearance_test::kStrategyFile, kStrategyConfig);
  services.AddItem(Adornment(50, 31));
  services.AddItem(Adornment(52, 12));
  services.AddItem(Dress(60, 4, {4}));
  struct Case {
    std::int32_t sex;
    long long shoes, socks;
  };
  // Only sex 1 gets the girl's items. Sex 2, which is neither, gets the boy's 81 and 71.
  for (const Case& c : {Case{1, 82, 72}, Case{0, 81, 71}, Case{2, 81, 71}}) {
    record = AppearanceBuildRecord();
    record.m_sex = c.sex;
    // The same fake adornment is put at all these positions, so what happens to it depends on the
    // position alone. Position 3 is below the stripped range, and 51, 55 and 56 are kept although
    // they lie above nine.
    for (const int position : {3, 13, 24, 40, 51, 55, 56, 63}) record.Items()[position] = 50;
    record.Items()[4] = 60;
    record.Items()[14] = 4242;  // names no item
    // Item 52 is an adornment of type 12, so it is stripped from 25, while the fake one next to it
    // at 24 stays. Being an adornment is not enough to be kept.
    record.Items()[25] = 52;
    Run(bit::kHotSpring);
    EXPECT_EQ(record.Items()[8], c.shoes);
    EXPECT_EQ(record.Items()[7], c.socks);
    // The fake adornment stays at an adornment position, not at 40.
    EXPECT_EQ(record.Items()[24], 50);
    EXPECT_EQ(record.Items()[40], 0);
    EXPECT_EQ(record.Items()[13], 0);
    EXPECT_EQ(record.Items()[25], 0);
    EXPECT_EQ(record.Items()[63], 0);
    for (const int kept : {3, 51, 55, 56}) EXPECT_EQ(record.Items()[kept], 50) << kept;
    EXPECT_EQ(record.Items()[4], 60);
    // An id that names no item is left in place, even at a position above nine.
    EXPECT_EQ(record.Items()[14], 4242);
  }
  // Each new hot-spring strategy reads the file again.
  EXPECT_EQ(StrategyFileLoads(), 3);
}

TEST_F(Strategies, HotSpringWithoutBothItemsOfAKindLeavesThatPosition) {
  InStore(appearance_test::kStrategyFile, R"(<root><strategy_hot_spring>
    <need_change_shoes_id><boy_id>81</boy_id></need_change_shoes_id></strategy_hot_spring></root>)");
  record.m_sex = 0;
  record.Items()[8] = 5;
  record.Items()[7] = 6;
  // For sex 0 the boy's shoes 81 are known, but the missing girl's id is enough to leave position
  // 8 alone. The socks are not configured at all, so position 7 keeps its item as well.
  Run(bit::kHotSpring);
  EXPECT_EQ(record.Items()[8], 5);
  EXPECT_EQ(record.Items()[7], 6);
  EXPECT_EQ(HotSpringValues().boy_shoes, 81u);
  EXPECT_EQ(HotSpringValues().girl_shoes, kNotRead);
}

TEST_F(Strategies, ToLandTurnsNightTwoIntoOneForALandingDress) {
  items::ItemFields landing = Dress(70, 4, {4});
  landing.to_land = true;
  services.AddItem(landing);
  services.AddItem(Dress(71, 6, {6}));
  struct Case {
    long long dress;
    std::int32_t before, after;
  };
  // Only the landing dress 70 with night type 2 changes, to 1. Types 1 and 0 stay as they are, and
  // dress 71 keeps its 2 because it does not land.
  for (const Case& c : {Case{70, 2, 1}, Case{70, 1, 1}, Case{70, 0, 0}, Case{71, 2, 2}}) {
    record = AppearanceBuildRecord();
    record.Items()[c.dress == 70 ? 4 : 6] = c.dress;
    record.SetDayAndNightType(9, c.before);
    // Position type 2 also holds a 2, to show that only the value of type 9 is turned.
    record.SetDayAndNightType(2, 2);
    Run(bit::kToLand);
    EXPECT_EQ(record.GetDayAndNightType(9), c.after) << c.dress << " " << c.before;
    EXPECT_EQ(record.GetDayAndNightType(2), 2);
  }
}

TEST_F(Strategies, WithoutItemServicesTheStrategiesThatNeedThemChangeNothing) {
  InStore(appearance_test::kStrategyFile, kStrategyConfig);
  InStore(appearance_test::kUniversalFile, "<root><beach_chair_equip_id boy_id=\"1\" girl_id=\"2\"/></root>");
  InStore(appearance_test::kAvatarFile, R"(<root><male><a><p pos="2" id="100"/></a></male><female/></root>)");
  services.AddItem(Adornment(50, 31));
  items::ItemFields suit = Dress(30, 9, {4, 6});
  suit.pieces = {{4, 31}};
  suit.night = 32;
  suit.to_land = true;
  services.AddItem(suit);
  services.AddItem(Dress(32, 9, {4, 6, 8}));
  items::ItemFields seat;
  seat.id = 40;
  seat.seat_suits[0] = {30};
  services.AddItem(seat);
  // The items and files above give the strategies something to do, so an unchanged record is due
  // to the missing service and not to missing data. For example, 4242 at position 40 would make
  // the armor strategy put on defaults.
  services.SetMissing(IZkItemPlayer::kInterfaceId, true);
  // The custom hide strategy is left out of this list because it clears its configured positions
  // even without the services.
  for (const std::uint32_t mask : {bit::kNoFake, bit::kArmor, bit::kOnlyInitCloth, bit::kClothNight, bit::kBeachSeat,
                                   bit::kDressSeat, bit::kSceneSeat, bit::kHotSpring, bit::kToLand}) {
    record = AppearanceBuildRecord();
    record.m_sex = 0;
    record.Items()[4] = 30;
    record.Items()[24] = 50;
    record.Items()[40] = 4242;
    record.m_dress_seat.seat_value = 40;
    record.m_scene_seat_suit_id = 30;
    record.SetDayAndNightType(9, 2);
    const AppearanceBuildRecord before = record;
    Run(mask);
    EXPECT_EQ(static_cast<const PlayerFullInfo&>(record), static_cast<const PlayerFullInfo&>(before)) << mask;
    EXPECT_EQ(record.m_dress_seat_dressed, 0) << mask;
  }
  EXPECT_EQ(services.Queries(), 0);
}

}  // namespace
