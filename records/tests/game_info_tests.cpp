/*
 * Pins down a match record and the players inside it: default values, small queries, playability
 * by version, level file names, copying and the serialized form. The rules are checked from tables
 * of cases. The copy test builds its players through one helper, which derives their contents from
 * an id so that two players differ. The last test registers the classes before it looks them up by
 * id and sends a record through its converter and back.
 */
#include "records/game_info.h"

#include <gtest/gtest.h>

#include <utility>

#include "core/codec/converter.h"
#include "core/reflection/class.h"
#include "records/tests/record_test_support.h"

namespace {

using namespace record_tests;

TEST(GameInfo, DefaultsOfTheMatchAndItsPlayers) {
  const GameInfo game;
  EXPECT_EQ(game.m_scene_id, 1);
  EXPECT_EQ(game.m_touch_level, 1);
  EXPECT_EQ(game.m_game_mode, 10000);
  EXPECT_EQ(game.m_local_player_idx, -1);
  EXPECT_EQ(game.m_master_idx, -1);
  EXPECT_EQ(game.m_inviter_idx, -1);
  EXPECT_EQ(game.m_honour_dancer_seat, -1);
  EXPECT_EQ(game.m_record_version, -1);
  EXPECT_EQ(game.m_value_c, 2);
  EXPECT_EQ(game.m_value_g, 30);
  EXPECT_EQ(game.m_value_i, 100);
  EXPECT_EQ(game.m_value_j, 100);
  EXPECT_EQ(game.m_value_k, -1);
  EXPECT_EQ(game.m_pve_boss_local_team_idx, -1);
  EXPECT_EQ(game.m_extra.m_values_b[2], -1);
  EXPECT_EQ(game.m_initial_key, 0u);
  EXPECT_FALSE(game.m_inter_service_need_encrypt);
  EXPECT_EQ(game.m_buffer.Size(), 0u);
  EXPECT_EQ(game.m_buffer.Capacity(), 128u);
  EXPECT_FALSE(game.HasMatchActivity());
  EXPECT_TRUE(game.m_players.empty() && game.m_watchers.empty() && game.m_story_levels.empty());

  const SingleRoundPlayerInfo player;
  EXPECT_EQ(player.m_team_index, -1);
  EXPECT_EQ(player.m_top_score, -1);
  EXPECT_EQ(player.m_top_evaluation, -1);
  EXPECT_EQ(player.m_get_reward_times, -1);
  EXPECT_EQ(player.m_round_flags, 0u);
  // The cast compares only the inherited part, which must be the same as in a standalone
  // PlayerFullInfo.
  EXPECT_EQ(static_cast<const PlayerFullInfo&>(player), PlayerFullInfo());
  EXPECT_EQ(StoryLevelGameInfo().m_level_hard, 1);
  EXPECT_EQ(NpcGameInfo().m_level, -1);
  EXPECT_EQ(NpcGameInfo().m_hp_bar_disp, 100);
}

TEST(GameInfo, MatchActivityAndRoundFlags) {
  const struct {
    std::int32_t value;
    bool has;
  } cases[] = {{-3, false}, {0, false}, {1, true}, {2, true}};
  for (const auto& c : cases) {
    // The cases put the border between 0 and 1, and a negative value falls on the false side.
    GameInfo game;
    game.m_has_match_activity = c.value;
    EXPECT_EQ(game.HasMatchActivity(), c.has) << c.value;
  }
  SingleRoundPlayerInfo player;
  player.AddFlags(2);
  player.AddFlags(0x80000000u);
  player.AddFlags(2);
  // Flags are or-ed in: 2, the top bit, then 2 again give 0x80000002, so adding a bit twice
  // neither clears it nor carries into the next one.
  EXPECT_EQ(player.m_round_flags, 0x80000002u);
  EXPECT_EQ(player.m_flags, 0u);  // the aggregate's word is another one
}

TEST(GameInfo, ARecordPlaysOnlyAtAVersionThatSuitsItsMode) {
  StoryLevelGameInfo first_level;
  first_level.m_level_id = 1000000;
  StoryLevelGameInfo other_level;
  other_level.m_level_id = 12;
  // Rows in pairs stand on both sides of a lowest playable version: 4 for mode 78, 5 for 70, 7 for
  // 71. Mode 67 also depends on its levels: version 0 will do without any, a first level of
  // 1000000 needs 2, and the other first level needs 1.
  const struct {
    std::int32_t mode;
    std::vector<StoryLevelGameInfo> levels;
    std::int32_t version;
    bool plays;
  } cases[] = {
      {78, {}, 3, false},
      {78, {}, 4, true},
      {70, {}, 4, false},
      {70, {}, 5, true},
      {71, {}, 6, false},
      {71, {}, 7, true},
      {67, {}, 0, true},  // no story levels
      {67, {other_level}, 0, false},
      {67, {other_level}, 1, true},
      {67, {first_level}, 1, false},
      {67, {first_level}, 2, true},
      {67, {other_level, first_level}, 1, true},  // only the first level counts
      {75, {}, 0, true},
      {10000, {}, -1, true},
  };
  for (const auto& c : cases) {
    GameInfo game;
    game.m_game_mode = c.mode;
    game.m_story_levels = c.levels;
    EXPECT_EQ(IsRecordPlayable(game, c.version), c.plays) << c.mode << " at version " << c.version;
  }
}

TEST(GameInfo, GameModeNamesAndLevelFiles) {
  // A file name is the mode's name, the level in decimal and ".xml", so level -1 brings its own
  // minus sign in "fight-1.xml". Modes that share a name need not be neighbours: 75, 82 and 83 are
  // "pve" while 81 is "pveboss".
  const struct {
    std::int32_t mode;
    const char* name;
    std::int32_t level;
    const char* file;
  } cases[] = {
      {0, "sync", 1, "sync1.xml"},
      {3, "dynamic", 0, "dynamic0.xml"},
      {75, "pve", 12, "pve12.xml"},
      {82, "pve", 1, "pve1.xml"},
      {83, "pve", 2, "pve2.xml"},
      {81, "pveboss", 3, "pveboss3.xml"},
      {87, "pveboss", 3, "pveboss3.xml"},
      {84, "pvp", 7, "pvp7.xml"},
      {88, "tacit_understanding", 5, "tacit_understanding5.xml"},
      {96, "fight", -1, "fight-1.xml"},
      {400, "newrole", 10, "newrole10.xml"},
      {90, "null_mode", 4, "null_mode4.xml"},  // not in the table
      {10000, "null_mode", 1, "null_mode1.xml"},
      {-1, "null_mode", 1, "null_mode1.xml"},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(GameModeName(c.mode), c.name) << c.mode;
    EXPECT_EQ(LevelFileName(c.mode, c.level), c.file) << c.mode;
  }
}

// Fills members at several depths, down to a text inside a skill's text record, so a copy that
// stops at an outer level shows. The id is narrowed to 32 bits for m_team_index, so callers pass
// small ids.
SingleRoundPlayerInfo Player(long long id) {
  SingleRoundPlayerInfo player;
  player.m_player_id = id;
  // With a one-digit id the name has 38 characters, too many for the in-object buffer of the
  // common standard libraries, so it gets heap storage.
  player.m_name = "player " + std::to_string(id) + " with a name that is not short";
  player.m_buffs = {BuffInfo(1, 2, 3, 4, 5, 6, 7, 8)};
  player.m_pet.m_nick = "pet " + std::to_string(id);
  player.m_avatar.avatar.body_parts[1] = id;
  player.SetFlags(2, true);
  player.m_team_index = static_cast<std::int32_t>(id);
  player.m_equips.m_props = {{id, 1}};
  player.m_skills[3].m_texts[2].m_text_4 = "skill text";
  player.m_ingame_buffs = {{1, 2, "name", 3}};
  return player;
}

TEST(GameInfo, CopiesAndMovesKeepWholePlayers) {
  GameInfo game;
  game.m_game_mode = 75;
  game.m_players = {Player(1), Player(2)};
  game.m_watchers.resize(1);
  game.m_watchers[0].m_name = "watcher";
  game.m_pvp_win_roll_reward.resize(2);
  game.m_pvp_win_roll_reward[1].m_text = "reward";
  game.m_buffer.Write("bytes", 0, 5);
  game.m_initial_key = 0xA5A5A5A5u;
  game.m_global_teams[4].m_team_name = "team";

  const GameInfo copy(game);
  EXPECT_EQ(copy, game);
  // Stops the test on a wrong count, since the loop below indexes both players.
  ASSERT_EQ(copy.m_players.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(copy.m_players[i], game.m_players[i]);
    // Checks the inherited members on their own, whatever the comparison of whole players covers.
    EXPECT_EQ(static_cast<const PlayerFullInfo&>(copy.m_players[i]),
              static_cast<const PlayerFullInfo&>(game.m_players[i]));
    EXPECT_NE(copy.m_players[i].m_name.data(), game.m_players[i].m_name.data());
  }
  EXPECT_EQ(copy.m_players[1].m_player_id, 2);
  EXPECT_TRUE(copy.m_players[1].HasFlags(2));
  EXPECT_EQ(copy.m_initial_key, 0xA5A5A5A5u);

  GameInfo assigned;
  // Another player is already there, so the assignment has to replace old contents and not just
  // fill an empty list.
  assigned.m_players = {Player(9)};
  assigned = game;
  EXPECT_EQ(assigned, game);

  GameInfo moved(std::move(assigned));
  // The reference is game because assigned has been moved from.
  EXPECT_EQ(moved, game);
}

TEST(GameInfo, TheRoundBlocksAreDescribedUnderTheirReadersIds) {
  RegisterAll();
  const struct {
    int id;
    const char* name;
  } blocks[] = {{0x0686000A, "AvatarData"},
                {0x05960122, "SkillEntry"},
                {0x04C40334, "GameInfoEntry"},
                {0x0596010E, "pve_monster"}};
  for (const auto& b : blocks) {
    const oxa::reflection::Class* cls = oxa::reflection::FindClassById(b.id);
    ASSERT_NE(cls, nullptr) << b.name;
    EXPECT_EQ(cls->Name(), b.name);
    EXPECT_FALSE(cls->Fields().empty());
  }

  // A skill, four text records inside it, reads back whole from its form.
  SkillEntry skill;
  skill.m_skill_id = 7;
  skill.m_values[3] = -1;
  skill.m_texts[0].m_text_1 = "a";
  skill.m_texts[3].m_text_4 = "d";
  CDynamicStreamBuf buffer(64);
  COStream out(buffer);
  converter<SkillEntry>::instance().Write(out, &skill);
  // 2 + 4 ints, then 16 texts: 14 empty ones and two of one character.
  EXPECT_EQ(buffer.Size(), 6 * 4 + 14 * 5 + 2 * 6u);
  CBorrowedStreamBuf in_buffer(buffer.Data(), buffer.Size());
  CIStream in(in_buffer);
  SkillEntry read;
  converter<SkillEntry>::instance().Read(in, &read);
  EXPECT_EQ(read, skill);
}

}  // namespace
