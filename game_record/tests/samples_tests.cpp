// The shipped sample rounds, read as the stage reads a recorded round.
#include <gtest/gtest.h>

#include <string>

#include "game_record/game_record.h"
#include "game_record/tests/record_text.h"

namespace {

using namespace KOV_CLIENT;
using game_record_test::SampleText;
using game_record_test::TreeOf;

// Reads the named sample once, in its constructor: text, tree, version, then the round, kept for
// the test to check. The checks here are EXPECT because a gtest ASSERT returns from its function
// and cannot stand in a constructor; the name is printed to tell which sample failed.
struct Sample {
  explicit Sample(const std::string& name) {
    const std::string text = SampleText(name);
    EXPECT_FALSE(text.empty()) << name;
    const auto tree = TreeOf(text);
    EXPECT_NE(tree, nullptr) << name;
    g_ReadRecordVersion(tree.get(), version);
    filled = g_ReadGameInfo(tree.get(), record);
  }
  // A round without a version is expected to show -1 after reading.
  int version = -1;
  GameInfo record;
  bool filled = false;
};

// GB18030 bytes of the sample names.
const std::string kQingKong = "\xC7\xE7\xBF\xD5";

TEST(GameRecordSamples, TwoPlayersWithEverySection) {
  const Sample s("two_players.xml");
  const GameInfo& r = s.record;
  ASSERT_TRUE(s.filled);
  EXPECT_EQ(s.version, 7);
  EXPECT_EQ(r.m_game_mode, 75);
  EXPECT_TRUE(g_CheckRecordVersion(s.version, r));
  // ASSERT ends the test on a wrong size, where EXPECT would go on, so the indexed reads below do
  // not run past a shorter list.
  ASSERT_EQ(r.m_players.size(), 2u);
  ASSERT_EQ(r.m_other_players.size(), 1u);
  const SingleRoundPlayerInfo& first = r.m_players[0];
  EXPECT_EQ(first.m_name, kQingKong);
  EXPECT_EQ(first.m_sex, 0);
  EXPECT_EQ(r.m_players[1].m_sex, 1);
  EXPECT_EQ(first.m_pet.m_appearance.m_word, 1);
  EXPECT_EQ(first.m_pet.m_appearance.m_values[7], 7007);
  EXPECT_EQ(first.m_guild.badge_data.Size(), 128u + 40);
  EXPECT_EQ(first.m_skills.at(700).m_texts[0].m_text_1, "dash");
  EXPECT_EQ(first.m_avatar.avatar.body_parts[22], 1002200);
  EXPECT_EQ(r.m_players[1].m_guild.guild_id, 0);
  ASSERT_EQ(r.m_watchers.size(), 2u);
  EXPECT_EQ(r.m_watchers[1].m_name, "Guest");
  ASSERT_EQ(r.m_story_levels.size(), 1u);
  EXPECT_EQ(r.m_story_levels[0].m_conditions[1].size(), 1u);
  ASSERT_EQ(r.m_npcs.size(), 1u);
  EXPECT_EQ(r.m_npcs[0].m_avatar.m_word, 9);
  EXPECT_EQ(r.m_npcs[0].m_body_parts.size(), 2u);
  EXPECT_EQ(r.m_wedding.card.card_ids[9], 61009);
  EXPECT_EQ(r.m_has_match_activity, 1);
  // The text is split before 100 because a hex escape takes in every hex digit that follows:
  // joined, \xFD100 would be one escape, too large for a char.
  EXPECT_EQ(r.m_match_activity.conditionDesc,
            "\xC1\xAC\xBB\xF7\xB3\xAC\xB9\xFD"
            "100");
  // at throws for a missing key, so a lost entry fails the test here.
  EXPECT_EQ(r.m_global_teams.at(2).m_team_name, "blue");
  EXPECT_EQ(r.m_pve_skills.at(801).m_texts[1].m_text_3, "boss_roar");
  EXPECT_EQ(r.m_pve_monsters.at(3001).m_hp, 800);
  EXPECT_EQ(r.m_pvp_start_roll.at(0), 6);
  EXPECT_EQ(r.m_pvp_win_score_map.at(8000), 30);
  EXPECT_EQ(r.m_pvp_difficulty, (std::vector<std::int32_t>{2, 3}));
}

TEST(GameRecordSamples, EightPlayers) {
  const Sample s("eight_players.xml");
  ASSERT_TRUE(s.filled);
  EXPECT_TRUE(g_CheckRecordVersion(s.version, s.record));
  ASSERT_EQ(s.record.m_players.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    const SingleRoundPlayerInfo& p = s.record.m_players[i];
    EXPECT_EQ(p.m_player_id, 100000000 + i * 1111) << i;
    // The words run from 1 to 8, so a pet left at zero is noticed, as is one given to the wrong
    // player.
    EXPECT_EQ(p.m_pet.m_appearance.m_word, i + 1) << i;
    EXPECT_EQ(p.m_skills.size(), 1u) << i;
    EXPECT_EQ(p.m_exquisite_params.size(), 1u) << i;
  }
  EXPECT_EQ(s.record.m_players[2].m_name, "Luna");
}

TEST(GameRecordSamples, StoryLevelPlaysFromVersionTwo) {
  const Sample s("story_level.xml");
  ASSERT_TRUE(s.filled);
  EXPECT_EQ(s.record.m_game_mode, 67);
  ASSERT_EQ(s.record.m_story_levels.size(), 2u);
  EXPECT_EQ(s.record.m_story_levels[0].m_level_id, 1000000);
  EXPECT_EQ(s.version, 2);
  EXPECT_TRUE(g_CheckRecordVersion(s.version, s.record));
  // The same record is refused with version 1, so the answer turns on the version passed in.
  EXPECT_FALSE(g_CheckRecordVersion(1, s.record));
}

TEST(GameRecordSamples, AnAnswerRoundWithoutVersionIsNotPlayed) {
  const Sample s("answer_no_version.xml");
  // A missing version does not fail the reading: both players are filled, and it is
  // g_CheckRecordVersion that turns the round down.
  ASSERT_TRUE(s.filled);
  EXPECT_EQ(s.version, -1);
  EXPECT_EQ(s.record.m_players.size(), 2u);
  EXPECT_FALSE(g_CheckRecordVersion(s.version, s.record));
}

}  // namespace
