// Match results: the per-player queries, their flags and the copy rules.
#include "records/match_result_records.h"

#include <gtest/gtest.h>

#include <utility>

#include "records/tests/record_samples.h"

namespace {

// Each per-player integer query with the entry value it answers.
struct Query {
  const char* name;
  // A pointer to a const member function, called as (result.*q.query)(id), so one loop covers all
  // rows.
  std::int32_t (GameResult::*query)(long long) const;
  // Picks the array behind the answer, m_values_b when true and m_values_a when false; index is
  // the element in it.
  bool from_b;
  int index;
};

const Query kQueries[] = {
    {"A12", &GameResult::PlayerValueA12, false, 12}, {"A0", &GameResult::PlayerValueA0, false, 0},
    {"A6", &GameResult::PlayerValueA6, false, 6},    {"A5", &GameResult::PlayerValueA5, false, 5},
    {"A2", &GameResult::PlayerValueA2, false, 2},    {"A8", &GameResult::PlayerValueA8, false, 8},
    {"A9", &GameResult::PlayerValueA9, false, 9},    {"A10", &GameResult::PlayerValueA10, false, 10},
    {"A11", &GameResult::PlayerValueA11, false, 11}, {"A3", &GameResult::PlayerValueA3, false, 3},
    {"A18", &GameResult::PlayerValueA18, false, 18}, {"B15", &GameResult::PlayerValueB15, true, 15},
};

// Without entries the two player flag queries answer true, as no entry contradicts them, while the
// integer queries answer -1 and GetIdFlag answers false.
TEST(GameResult, ADefaultResultAnswersWithoutEntries) {
  const GameResult result;
  EXPECT_TRUE(result.IsPlayerFlagged(5));
  EXPECT_TRUE(result.AreAllPlayersFlagged());
  EXPECT_FALSE(result.GetIdFlag(5));
  EXPECT_EQ(result.FindPlayerEntry(0), nullptr);
  for (const Query& q : kQueries) EXPECT_EQ((result.*q.query)(0), -1) << q.name;
  EXPECT_FALSE(result.ReservedQuery18(1, 2));
  EXPECT_FALSE(result.ReservedQuery19(1, 2));
  EXPECT_EQ(result.ReservedQuery20(1, 2, 3), 0);
  EXPECT_EQ(result.ReservedQuery21(1, 2), 0);
  EXPECT_FALSE(result.ReservedQuery22(1, 2));
  EXPECT_FALSE(result.ReservedQuery23());
  EXPECT_FALSE(result.ReservedQuery24(1, 2));
  EXPECT_EQ(result.m_value_2, 10000);
  EXPECT_EQ(result.m_flag_5, 1);
}

TEST(GameResult, QueriesAnswerFromTheEntryWithTheSmallerKey) {
  GameResult result;
  // The entry that must win goes in second but under the smaller key, -4 against 9, so insertion
  // order cannot give the right answer by chance. The map key is separate from the player id,
  // which is 77 in both.
  GameResultPlayerEntry later = record_samples::FilledEntry(77);
  GameResultPlayerEntry first = record_samples::FilledEntry(77);
  // The offsets make each answer tell its source: A12 must give 512 and B15 must give 915.
  for (int i = 0; i < 26; ++i) first.m_values_a[i] = 500 + i;
  for (int i = 0; i < 24; ++i) first.m_values_b[i] = 900 + i;
  result.m_players.emplace(9, later);
  result.m_players.emplace(-4, first);
  result.m_players.emplace(3, record_samples::FilledEntry(78));
  // Compares addresses: the query returns the entry inside the map and not a copy, so the pointer
  // is good only while that entry stays there.
  ASSERT_EQ(result.FindPlayerEntry(77), &result.m_players.at(-4));
  for (const Query& q : kQueries) {
    EXPECT_EQ((result.*q.query)(77), (q.from_b ? 900 : 500) + q.index) << q.name;
    EXPECT_EQ((result.*q.query)(79), -1) << q.name;
  }
  result.m_id_flags = {{77, true}, {78, false}};
  EXPECT_TRUE(result.GetIdFlag(77));
  EXPECT_FALSE(result.GetIdFlag(78));
}

TEST(GameResult, TheFlagBitsOfBothQueries) {
  struct Case {
    unsigned long long flags;
    bool player_flagged;
    bool all_flagged;
  };
  // IsPlayerFlagged needs 0x10, while AreAllPlayersFlagged accepts 0x10 or 0x10000. That is why
  // 0x10000 alone gives false for the first and true for the second.
  const Case cases[] = {
      {0x10, true, true}, {0x10000, false, true}, {0x10010, true, true}, {0x1, false, false}, {0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    GameResult result;
    GameResultPlayerEntry entry;
    entry.m_player_id = 5;
    entry.m_flags = c.flags;
    result.m_players.emplace(1, entry);
    EXPECT_EQ(result.IsPlayerFlagged(5), c.player_flagged);
    EXPECT_EQ(result.AreAllPlayersFlagged(), c.all_flagged);
    EXPECT_TRUE(result.IsPlayerFlagged(6));  // no entry
    // One entry without either bit is enough to make the second false.
    entry.m_flags = 0;
    // The map holds its own copy from the first emplace, so clearing entry.m_flags leaves the
    // entry under key 1 as it was.
    result.m_players.emplace(2, entry);
    EXPECT_FALSE(result.AreAllPlayersFlagged());
  }
}

// Clearing the target before copying would empty the source too when both are one object. The
// types are checked through assignment, through CopyFrom, or through both.
TEST(MatchRecords, CopiesOntoThemselvesKeepTheirLists) {
  GameWatcherInfo watcher;
  watcher.m_items.m_props = {{1, 2}};
  watcher.m_items.m_items_3.resize(2);
  GameWatcherInfo& same = watcher;
  watcher = same;
  static_cast<ISerializable&>(watcher).CopyFrom(same);
  EXPECT_EQ(watcher.m_items.m_props.size(), 1u);
  EXPECT_EQ(watcher.m_items.m_items_3.size(), 2u);

  MatchActivityInfo activity;
  activity.conditionParams = {1, 2};
  activity.rewardParams = {3};
  MatchActivityInfo& self = activity;
  activity = self;
  EXPECT_EQ(activity.conditionParams, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(activity.rewardParams, (std::vector<std::int32_t>{3}));

  GameResult result = record_samples::FilledGameResult(2);
  GameResult& result_self = result;
  static_cast<ISerializable&>(result).CopyFrom(result_self);
  EXPECT_EQ(result.m_list.size(), 2u);
  EXPECT_EQ(result.m_players.size(), 2u);
}

TEST(MatchRecords, CopiesShareNothingAndMovesEmptyTheSource) {
  const GameResult source = record_samples::FilledGameResult(1);
  GameResult copy;
  static_cast<ISerializable&>(copy).CopyFrom(source);
  // Emptied in the copy only; if the two shared storage, the source's 2 items and 20 bytes would
  // be gone as well.
  copy.m_players.begin()->second.m_items_1.clear();
  copy.m_players.begin()->second.m_buffer.Clear();
  EXPECT_EQ(source.m_players.begin()->second.m_items_1.size(), 2u);
  EXPECT_EQ(source.m_players.begin()->second.m_buffer.Size(), 20u);

  ItemListGroup items;
  items.m_props = {{1, 1}};
  items.m_props_2 = {{2, 2}};
  items.m_items_3.resize(1);
  ItemListGroup moved(std::move(items));
  EXPECT_EQ(moved.m_props.size(), 1u);
  // Looking at items after the move is intended: ItemListGroup is held to leaving its three lists
  // empty.
  EXPECT_TRUE(items.m_props.empty());
  EXPECT_TRUE(items.m_props_2.empty());
  EXPECT_TRUE(items.m_items_3.empty());
}

}  // namespace
