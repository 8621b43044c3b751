// The appearance build record's initial tail, its assignment from a
// player, and the engine body-part index of every position.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "appearance/appearance_build_record.h"

namespace {

using KOV_CLIENT::AppearanceBuildRecord;
using KOV_CLIENT::EngineBodyPartIndex;

TEST(AppearanceBuildRecord, StartsWithTheDefaultPlayerAndTheTailsInitialValues) {
  const AppearanceBuildRecord record;
  EXPECT_EQ(record.m_sex, -1);
  // Id 0 stands for an empty position in the table.
  for (const long long id : record.Items()) EXPECT_EQ(id, 0);
  const std::vector<int> flags = {record.m_barcer,
                                  record.m_weapon,
                                  record.m_transfer_effect,
                                  record.m_weapon_finger_action,
                                  record.m_fly_combine_dress,
                                  record.m_combine_dress,
                                  record.m_no_dress_effect,
                                  record.m_cloth_scale};
  // Comparing the flags as one list shows the whole set on a failure. Only the barcer, the two
  // combine-dress flags and the cloth scale start at 1.
  EXPECT_EQ(flags, (std::vector<int>{1, 0, 0, 0, 1, 1, 0, 1}));
  EXPECT_TRUE(record.m_excepted_dress_ids.empty());
  EXPECT_EQ(record.m_scene_seat_suit_id, 0u);
  EXPECT_EQ(record.m_dress_seat_dressed, 0);
  // The careers and the colour map the appearance code reads start empty.
  EXPECT_EQ(record.m_pve_career, 0u);
  EXPECT_EQ(record.m_second_career, 0u);
  EXPECT_TRUE(record.m_item_colours.empty());
}

TEST(AppearanceBuildRecord, AssigningAPlayerLeavesAChangedTail) {
  AppearanceBuildRecord record;
  // Each tail value set here differs from its initial one, so an assignment that reset the tail
  // would show up below.
  record.m_barcer = 0;
  record.m_weapon = 1;
  record.m_excepted_dress_ids = {5};
  record.m_scene_seat_suit_id = 77;
  record.m_dress_seat_dressed = 1;
  PlayerFullInfo player;
  player.m_sex = 1;
  player.m_avatar.avatar.body_parts[4] = 1234;
  player.m_item_colours[1234].m_values[5] = 0.5f;
  // Assigns a plain player, not another build record: the sex, item table and colours are
  // replaced, while the tail members keep their values.
  record = player;
  EXPECT_EQ(record.m_sex, 1);
  EXPECT_EQ(record.Items()[4], 1234);
  EXPECT_EQ(record.m_item_colours.at(1234).m_values[5], 0.5f);
  EXPECT_EQ(record.m_barcer, 0);
  EXPECT_EQ(record.m_weapon, 1);
  EXPECT_EQ(record.m_excepted_dress_ids, (std::set<long long>{5}));
  EXPECT_EQ(record.m_scene_seat_suit_id, 77u);
  EXPECT_EQ(record.m_dress_seat_dressed, 1);
}

TEST(AppearanceBuildRecord, EngineBodyPartIndexOfEveryPosition) {
  // The pairs sit mostly at the edges of the ranges. Positions 0 to 8 keep their number, 10 to 22
  // move up by two (13 gives 15), 57 takes 25, the number after the last of those, and 55 and 56
  // keep theirs. Positions without an engine part, and numbers outside the table, give -1.
  const std::vector<std::pair<int, int>> cases = {{0, 0},   {8, 8},   {9, -1},  {10, 12}, {13, 15},  {22, 24},
                                                  {23, -1}, {24, -1}, {54, -1}, {55, 55}, {56, 56},  {57, 25},
                                                  {58, -1}, {63, -1}, {64, -1}, {-1, -1}, {1000, -1}};
  for (const auto& [position, index] : cases) EXPECT_EQ(EngineBodyPartIndex(position), index) << position;
}

}  // namespace
