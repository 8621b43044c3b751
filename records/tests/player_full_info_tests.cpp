/*
 * Tests the full player record: its defaults, the flag word, the packed day-and-night fields, and
 * copies that own their storage. The flag and day-and-night tests build up one word step by step,
 * so their expectations depend on the calls before them. The copy and self-assignment tests share
 * one filling function that sets the same values on each call, which gives them a reference to
 * compare with.
 */
#include "records/player_full_info.h"

#include <gtest/gtest.h>

#include "corekit/logger.h"
#include "corekit/stand_in.h"

namespace {

TEST(PlayerFullInfo, DefaultsAreThoseOfThePlayerAndOfItsRecords) {
  const PlayerFullInfo player;
  EXPECT_EQ(player.m_player_id, 0);
  EXPECT_EQ(player.m_sex, -1);
  EXPECT_EQ(player.m_national_day_camp, -1);
  // The default elements are not uniform: in m_misc_b and in m_named_id.m_values_d some start at 1
  // and others at 0.
  EXPECT_EQ(player.m_misc_b[0], 1);
  EXPECT_EQ(player.m_misc_b[3], 0);
  EXPECT_EQ(player.m_named_id.m_id, -1);
  EXPECT_EQ(player.m_named_id.m_values_d[1], 1);
  EXPECT_EQ(player.m_named_id.m_values_d[2], 0);
  EXPECT_EQ(player.m_flags, 0u);
  EXPECT_EQ(player.m_day_and_type, 0u);
  EXPECT_TRUE(player.m_name.empty() && player.m_pose[0].empty() && player.m_pose[1].empty());
  EXPECT_TRUE(player.m_buffs.empty() && player.m_astrolabe_levels.empty() && player.m_exquisite_params.empty());
  EXPECT_TRUE(player.m_small_maps[0].empty() && player.m_pair_maps[1].empty() && player.m_locations.empty());
  // The embedded records keep their own defaults.
  EXPECT_EQ(player.m_avatar.avatar.version, avatar_info::kFormVersion);
  EXPECT_EQ(player.m_love_relation.daily_add, 10000);
  EXPECT_EQ(player.m_guild.values_a[5], -1);
  EXPECT_EQ(player.m_walk_action_cloth.value_c, -1);
  EXPECT_EQ(player.m_pet.m_pet_id, 0);
  EXPECT_EQ(player.m_pet.m_appearance, AvatarData());
}

TEST(PlayerFullInfo, FlagsAreOneMaskOverTheWord) {
  PlayerFullInfo player;
  // An empty mask asks for no bit, so even a word of 0 meets it.
  EXPECT_TRUE(player.HasFlags(0));
  EXPECT_FALSE(player.HasFlags(2));
  player.SetFlags(2, true);
  EXPECT_TRUE(player.HasFlags(PlayerFullInfo::kFlagFightStatus));
  player.SetFlags(2, false);
  EXPECT_FALSE(player.HasFlags(2));
  player.SetFlags(3, true);
  EXPECT_TRUE(player.HasFlags(1));
  EXPECT_TRUE(player.HasFlags(3));
  EXPECT_FALSE(player.HasFlags(7));  // every bit of the mask
  player.SetFlags(1ULL << 63, true);
  player.SetFlags(1, false);
  // Setting 3 gave bits 0 and 1, bit 63 came on top, and clearing 1 took bit 0 away, so bit 63 and
  // the 2 remain.
  EXPECT_EQ(player.m_flags, (1ULL << 63) | 2);
}

TEST(PlayerFullInfo, DayAndNightFieldsAreTwoBitsPerPositionAndASetIsLogged) {
  PlayerFullInfo player;
  player.SetDayAndNightType(2, 3);
  player.SetDayAndNightType(3, 1);
  player.SetDayAndNightType(9, 2);
  // Each position has its own two bits: 9 the lowest pair, 2 the next, 3 the highest. Their values
  // 2, 3 and 1 make 0b01'11'10, which is 30.
  EXPECT_EQ(player.m_day_and_type, 0b01'11'10u);

  // Capturing starts after the first three sets, so just the one line of the next call is counted.
  corekit::LogCapture capture;
  player.SetDayAndNightType(9, 1);
  EXPECT_EQ(player.GetDayAndNightType(9), 1);
  EXPECT_EQ(player.GetDayAndNightType(2), 3);
  EXPECT_EQ(player.GetDayAndNightType(3), 1);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::info);
  EXPECT_EQ(capture.Lines()[0].category, LogCat::SystemLog);
  const std::string line = capture.Texts()[0];
  // Setting position 9 to 1 turns 30 into 0b01'11'01, which is 29. The logged pos_type is 0, the
  // index of the bit pair, and not the 9 passed in.
  const std::string expected = "[SetDayAndNightType] m_day_and_type = 29 pos_type=0 day_night_type=1";
  // Comparing the end alone leaves room for text before the message. The line has to be at least
  // as long as the expected text, or substr throws.
  EXPECT_EQ(line.substr(line.size() - expected.size()), expected);

  // A position without a field changes nothing and logs nothing.
  capture.Clear();
  for (const std::int32_t pos : {0, 1, 4, 5, 8, 10, -1}) {
    player.SetDayAndNightType(pos, 3);
    EXPECT_EQ(player.GetDayAndNightType(pos), 0) << pos;
  }
  EXPECT_EQ(player.m_day_and_type, 29u);
  EXPECT_TRUE(capture.Lines().empty());

  // A value wider than two bits stays in its own field.
  player.SetDayAndNightType(2, 4 + 2);
  // 6 is 0b110 and its low two bits give 2, so the word is now 0b01'10'01.
  EXPECT_EQ(player.GetDayAndNightType(2), 2);
  EXPECT_EQ(player.GetDayAndNightType(3), 1);
  EXPECT_EQ(player.GetDayAndNightType(9), 1);
}

// Puts something into nested records, strings and containers alike, so that a member missed by a
// copy makes the comparison fail. The long names are meant for heap storage, where a shared
// pointer would show.
PlayerFullInfo Filled() {
  PlayerFullInfo player;
  player.m_player_id = 1LL << 40;
  player.m_sex = 1;
  player.m_name = "a player name long enough to live on the heap";
  player.m_avatar.avatar.body_parts[3] = 77;
  player.m_avatar.process_params.emplace(5, TProcessParam());
  player.m_guild.guild_name = "guild";
  player.m_pose[1] = "pose";
  player.m_pet.m_nick = "a pet name long enough to live on the heap too";
  player.m_pet.m_appearance.m_values[7] = 8;
  player.m_pet.m_summon_id = 4;
  player.m_buffs = {BuffInfo(1, 2, 3, 4, 5, 6, 7, 8), BuffInfo(9, 9, 9, 9, 9, 9, 9, 9)};
  player.m_misc_a[2] = 1;
  player.m_small_maps[0] = {{1, 2}};
  player.m_init_avatar[8] = 88;
  player.m_named_id.m_text = "named";
  player.m_astrolabe_levels = {3, 1};
  player.m_exquisite_params[7].glow_bottles = {{1, 2}};
  player.m_id_texts = {{1, "one"}};
  player.m_pair_maps[1] = {{2, {3, 4}}};
  IdGroup group;
  group.m_entries = {{1, 2, 3, 4}};
  player.m_id_groups.emplace(6, group);
  const std::int32_t location[LocationData::kValues] = {1, 2, 3, 4, 5, 6, 7};
  player.m_locations.emplace(9, LocationData(location));
  player.m_flags = 5;
  return player;
}

TEST(PlayerFullInfo, ACopyIsWholeAndSharesNoStorage) {
  const PlayerFullInfo source = Filled();
  PlayerFullInfo copy(source);
  EXPECT_EQ(copy, source);
  EXPECT_NE(copy.m_name.data(), source.m_name.data());
  EXPECT_NE(copy.m_pet.m_nick.data(), source.m_pet.m_nick.data());
  EXPECT_NE(copy.m_buffs.data(), source.m_buffs.data());
  EXPECT_NE(&copy.m_id_groups.at(6).m_entries[0], &source.m_id_groups.at(6).m_entries[0]);
  copy.m_buffs[0].effect_value = 100;
  copy.m_pet.m_nick[0] = 'A';
  copy.m_exquisite_params[7].glow_bottles[1] = 5;
  // effect_value is the third constructor argument, 3 for the first buff, and the 100 written to
  // the copy must not reach it.
  EXPECT_EQ(source.m_buffs[0].effect_value, 3);
  EXPECT_EQ(source.m_pet.m_nick[0], 'a');
  // source is const, so its maps are read with at(); operator[] may insert and cannot be called on
  // a const map.
  EXPECT_EQ(source.m_exquisite_params.at(7).glow_bottles.at(1), 2);

  // Assignment replaces every member, containers included.
  PlayerFullInfo assigned;
  assigned.m_buffs = {BuffInfo(0, 0, 0, 0, 0, 0, 0, 0)};
  // Keys 2 and 3 do not occur in the source, so an assignment that merged the maps would leave
  // them behind.
  assigned.m_id_texts = {{2, "two"}, {3, "three"}};
  assigned = source;
  EXPECT_EQ(assigned, source);
}

TEST(PlayerFullInfo, SelfAssignmentLeavesItAsItWas) {
  PlayerFullInfo player = Filled();
  PlayerFullInfo& same = player;
  player = same;
  // A second call of Filled() gives the reference, because comparing player with same would
  // compare an object with itself.
  EXPECT_EQ(player, Filled());
  EXPECT_EQ(player.m_buffs.size(), 2u);
}

}  // namespace
