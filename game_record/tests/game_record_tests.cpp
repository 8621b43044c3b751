// The record as a whole: its version, the keys of GameInfo, where reading
// stops, and the playback rule.
#include "game_record/game_record.h"

#include <gtest/gtest.h>

#include <string>

#include "game_record/tests/record_text.h"

namespace {

using namespace KOV_CLIENT;
using game_record_test::RecordText;
using game_record_test::TreeOf;

// What the stage does with a record text: the version, the record and the
// rule; reading a text that does not convert fails the test.
struct Read {
  explicit Read(const std::string& text) {
    const auto tree = TreeOf(text);
    EXPECT_NE(tree, nullptr) << text;
    // An ASSERT macro cannot be used in a constructor, as it returns from the function; the
    // failure is therefore recorded with EXPECT, and this return keeps the null tree from being
    // used.
    if (tree == nullptr) return;
    // The rule needs both results, so it comes last. version and record keep the starting values
    // below when the text does not supply them, and the tests rely on that.
    g_ReadRecordVersion(tree.get(), version);
    filled = g_ReadGameInfo(tree.get(), record);
    playable = g_CheckRecordVersion(version, record);
  }
  // Stays -1 when the record has no version or one that is not a number.
  int version = -1;
  GameInfo record;
  bool filled = false;
  bool playable = false;
};

TEST(GameRecord, VersionsKeysAndTheRule) {
  const std::string level = "<StoryLevelInfoList><StoryLevelGameInfo LevelId='1000000'/></StoryLevelInfoList>";
  // The pairs of cases mark the edges of the rule: mode 70 plays at 5 and not at 4, and mode 71
  // plays at 7 and not at 6. Mode 67 with first level 1000000 needs 2, but without levels it plays
  // even with no version. Mode 96 with that same level is not held back. The hand-written text
  // carries both empty lists, since a missing one would make filled false.
  const struct {
    const char* name;
    std::string text;
    int version;
    int song;
    // 10000 is expected where the text gives no GameMode, so it is the value a new GameInfo starts
    // with.
    int mode;
    bool playable;
  } cases[] = {
      {"answer at 5", RecordText("", "5", "GameMode='70' SongId='3'"), 5, 3, 70, true},
      {"answer at 4", RecordText("", "4", "GameMode='70' SongId='3'"), 4, 3, 70, false},
      {"answer without version", RecordText("", nullptr, "GameMode='70'"), -1, 0, 70, false},
      {"version not a number", RecordText("", "5x", "GameMode='70'"), -1, 0, 70, false},
      {"version as a child",
       "<R><RecordVersion>7</RecordVersion><GameInfo GameMode='71'><StoryLevelInfoList/><NPCList/>"
       "</GameInfo></R>",
       7, 0, 71, true},
      {"couple at 6", RecordText("", "6", "GameMode='71'"), 6, 0, 71, false},
      {"coupletouch at 4", RecordText("", "4", "GameMode='78'"), 4, 0, 78, true},
      {"child beats attribute", RecordText("<SongId>9</SongId>", "5", "SongId='3'"), 5, 9, 10000, true},
      {"trailing letters", RecordText("<SongId>12abc</SongId>"), -1, 0, 10000, true},
      {"empty element", RecordText("<SongId/>"), -1, 0, 10000, true},
      {"fight, first level 1000000, at 1", RecordText(level, "1", "GameMode='67'"), 1, 0, 67, false},
      {"fight, first level 1000000, at 2", RecordText(level, "2", "GameMode='67'"), 2, 0, 67, true},
      {"fight, no version", RecordText(level, nullptr, "GameMode='67'"), -1, 0, 67, false},
      {"fight, no levels", RecordText("", nullptr, "GameMode='67'"), -1, 0, 67, true},
      {"fight of mode 96", RecordText(level, nullptr, "GameMode='96'"), -1, 0, 96, true},
  };
  // EXPECT lets the remaining cases run after a failure, and the name in the message tells which
  // one failed.
  for (const auto& c : cases) {
    const Read read(c.text);
    EXPECT_TRUE(read.filled) << c.name;
    EXPECT_EQ(read.version, c.version) << c.name;
    EXPECT_EQ(read.record.m_song_id, c.song) << c.name;
    EXPECT_EQ(read.record.m_game_mode, c.mode) << c.name;
    EXPECT_EQ(read.playable, c.playable) << c.name;
  }
}

TEST(GameRecord, WithoutGameInfoEveryDefaultStaysAndItPlays) {
  // The GameMode sits on another element and must not be picked up: mode 70 would break the
  // comparison with a new GameInfo.
  const Read read("<Record RecordVersion='3'><Other GameMode='70'/></Record>");
  EXPECT_FALSE(read.filled);
  EXPECT_TRUE(read.record == GameInfo());
  EXPECT_TRUE(read.playable);
}

TEST(GameRecord, AMissingStoryLevelOrNpcListEndsTheReadingThere) {
  {
    // NPCs without story levels: no NPC, no key after the story levels.
    const Read read(
        "<R><GameInfo SongId='4' LevelGameId='8' RoundType='3'><NPCList><N Id='1'/></NPCList></GameInfo></R>");
    // SongId and LevelGameId are read before the story levels and so arrive. RoundType comes after
    // them and keeps 0 instead of 3, although the text has it.
    EXPECT_FALSE(read.filled);
    EXPECT_EQ(read.record.m_song_id, 4);
    EXPECT_EQ(read.record.m_level_game_id, 8);
    EXPECT_TRUE(read.record.m_npcs.empty());
    EXPECT_EQ(read.record.m_round_type, 0);
  }
  {
    const Read read(
        "<R><GameInfo RoundType='3'><StoryLevelInfoList><S LevelId='2'/></StoryLevelInfoList>"
        "</GameInfo></R>");
    // The story level read before the stop is kept; reading ends at the missing NPC list, so
    // RoundType 3 is again not taken.
    EXPECT_FALSE(read.filled);
    ASSERT_EQ(read.record.m_story_levels.size(), 1u);
    EXPECT_EQ(read.record.m_round_type, 0);
  }
}

TEST(GameRecord, MatchActivityCountAsBoolOrNumber) {
  const std::string activity = "<MatchActivityInfo weight='6'/>";
  // The activity is read only for a count above 0. "TRUE" counts as 1 and gives weight 6; "-2" is
  // stored as the count but leaves the weight at 0; "yes" is neither a bool nor a number and gives
  // 0.
  const struct {
    const char* value;
    int count;
    int weight;
  } cases[] = {{"TRUE", 1, 6}, {"false", 0, 0}, {"3", 3, 6}, {"-2", -2, 0}, {"yes", 0, 0}};
  for (const auto& c : cases) {
    const Read read(RecordText("<HasMatchActivityInfo>" + std::string(c.value) + "</HasMatchActivityInfo>" + activity));
    EXPECT_EQ(read.record.m_has_match_activity, c.count) << c.value;
    EXPECT_EQ(read.record.m_match_activity.weight, c.weight) << c.value;
  }
}

TEST(GameRecord, ScalarsAndPlainNumberLists) {
  // Some values test width and not just presence: 123456789012 and 90000000000 need 64 bits, and
  // 4000000000 is above the signed 32-bit limit of 2147483647, so it needs an unsigned field.
  const Read read(RecordText(
      "<EightKeySection><i>3</i><i>x</i><i> 5 </i></EightKeySection>"
      "<FlipKeySection><i>-1</i></FlipKeySection>"
      "<pve_formation><i>90000000000</i><i/></pve_formation>"
      "<pvp_second_formation><i>7</i></pvp_second_formation>"
      "<pvp_difficulty><i>2</i><i>4</i></pvp_difficulty>",
      "1",
      "GameId='123456789012' SceneId='0' SelectedScene='true' LocalPlayerIdx='1' MasterIdx='0' PlayerCount='2'"
      " LevelName='lv' VerdictName='vd' Watching='TRUE' WatcherId='x' RandSeed='77' FlipKeyCount='2' Is8Key='true'"
      " TouchLevel='3' BeautifulHonorLimit='4' HonourDancerSeat='5' m_b_global_match='true'"
      " m_inter_service_need_encrypt='true' m_initial_key='4000000000' TeamFight='true' RecordFileName='f'"
      " StageName='st' RandomTeam='true' InviterIdx='1' BlogId='66' ForcedGuide='true' pve_dungeon_id='12'"
      " m_pve_boss_local_team_idx='2' pvp_fail_score='-9'"));
  const GameInfo& r = read.record;
  EXPECT_TRUE(read.filled);
  EXPECT_EQ(r.m_game_id, 123456789012LL);
  EXPECT_EQ(r.m_scene_id, 0);
  EXPECT_TRUE(r.m_selected_scene);
  EXPECT_EQ(r.m_local_player_idx, 1);
  EXPECT_EQ(r.m_master_idx, 0);
  EXPECT_EQ(r.m_player_count, 2);
  EXPECT_EQ(r.m_level_name, "lv");
  EXPECT_EQ(r.m_verdict_name, "vd");
  EXPECT_TRUE(r.m_watching);
  // The text has 'x' here, which is not a number, so the id stays 0.
  EXPECT_EQ(r.m_watcher_id, 0);
  EXPECT_EQ(r.m_rand_seed, 77);
  EXPECT_EQ(r.m_flip_key_count, 2);
  EXPECT_TRUE(r.m_is_8key);
  EXPECT_EQ(r.m_touch_level, 3);
  EXPECT_EQ(r.m_beautiful_honor_limit, 4);
  EXPECT_EQ(r.m_honour_dancer_seat, 5);
  EXPECT_TRUE(r.m_b_global_match);
  EXPECT_TRUE(r.m_inter_service_need_encrypt);
  EXPECT_EQ(r.m_initial_key, 4000000000u);
  EXPECT_TRUE(r.m_team_fight);
  EXPECT_EQ(r.m_record_file_name, "f");
  EXPECT_EQ(r.m_stage_name, "st");
  EXPECT_TRUE(r.m_random_team);
  EXPECT_EQ(r.m_inviter_idx, 1);
  EXPECT_EQ(r.m_blog_id, 66);
  EXPECT_TRUE(r.m_forced_guide);
  EXPECT_EQ(r.m_pve_dungeon_id, 12);
  EXPECT_EQ(r.m_pve_boss_local_team_idx, 2);
  EXPECT_EQ(r.m_pvp_fail_score, -9);
  // Each item one number; one that does not convert counts as 0.
  EXPECT_EQ(r.m_eight_key_section, (std::vector<std::int32_t>{3, 0, 5}));
  EXPECT_EQ(r.m_flip_key_section, (std::vector<std::int32_t>{-1}));
  EXPECT_EQ(r.m_pve_formation, (std::vector<long long>{90000000000LL, 0}));
  EXPECT_EQ(r.m_pvp_second_formation, (std::vector<long long>{7}));
  EXPECT_EQ(r.m_pvp_difficulty, (std::vector<std::int32_t>{2, 4}));
}

TEST(GameRecord, PlayersOfBothListsInOrder) {
  // The items are named P and Q, which shows that an item's place in the list counts and not its
  // tag. Player 3 must land in the other list and not behind player 2.
  const Read read(
      RecordText("<PlayerList><P PlayerId='1'/><P PlayerId='2'/></PlayerList>"
                 "<OtherPlayerList><Q PlayerId='3'/></OtherPlayerList>"));
  // ASSERT stops the test here, since indexing a list that is too short would be undefined.
  ASSERT_EQ(read.record.m_players.size(), 2u);
  EXPECT_EQ(read.record.m_players[0].m_player_id, 1);
  EXPECT_EQ(read.record.m_players[1].m_player_id, 2);
  ASSERT_EQ(read.record.m_other_players.size(), 1u);
  EXPECT_EQ(read.record.m_other_players[0].m_player_id, 3);
}

}  // namespace
