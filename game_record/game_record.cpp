/*
 * Turns the value tree of a recorded round into a GameInfo and tells whether it can be played
 * back. A caller takes the version from the root, fills the record from "GameInfo", then passes
 * both to g_CheckRecordVersion. Single values go through round_record's Read, nested sections
 * through the g_Read functions of the other headers. A few sections can end the read early; the
 * record then keeps what was stored up to that point.
 */
#include "game_record/game_record.h"

#include "game_record/record_values.h"
#include "game_record/round_player.h"
#include "game_record/round_sections.h"

namespace KOV_CLIENT {
namespace {

using round_record::Key;
using round_record::Read;

// A list whose items are each one number; an item that does not convert
// counts as 0.
template <class T>
void ReadNumbers(const variant* list, std::vector<T>& numbers) {
  round_record::ForEachItem(list, [&](const variant* item) {
    // Declared inside the loop body, so a failed item cannot repeat the number before it. One
    // entry is added per item and positions hold: items "3", "x", "5" append 3, 0, 5.
    T number = 0;
    round_record::Convert(item, number);
    numbers.push_back(number);
  });
}

// An absent list passes as an empty one. The first player that g_ReadPlayerInfo refuses ends the
// loop and, through g_ReadGameInfo, the reading of the whole record.
bool ReadPlayers(const variant* list, std::vector<SingleRoundPlayerInfo>& players) {
  if (list == nullptr) return true;
  // reserve takes a total, so the entries already held are counted in.
  players.reserve(players.size() + list->Count());
  for (unsigned i = 0; i < list->Count(); ++i) {
    if (!g_ReadPlayerInfo(list->ChildAt(static_cast<int>(i)), players)) return false;
  }
  return true;
}

// A bool gives 1 or 0; any other text is read as a number.
void ReadMatchActivityCount(const variant* game, std::int32_t& count) {
  const variant* value = Key(game, "HasMatchActivityInfo");
  // The bool is tried first because "true" is no number. "true" gives 1, "3" fails here and is
  // read below as 3, and "abc" or an absent key fails both and leaves count alone.
  if (bool flag = false; round_record::Convert(value, flag)) {
    count = flag ? 1 : 0;
  } else {
    round_record::Convert(value, count);
  }
}

}  // namespace

bool g_ReadRecordVersion(const variant* root, int& version) {
  Read(root, "RecordVersion", version);
  return true;
}

bool g_ReadGameInfo(const variant* root, GameInfo& record) {
  const variant* game = Key(root, "GameInfo");
  if (game == nullptr) return false;
  // The results of these Read calls are dropped: a PlayerCount of "4x" leaves m_player_count as it
  // was and the reading goes on.
  Read(game, "GameId", record.m_game_id);
  Read(game, "SongId", record.m_song_id);
  Read(game, "LevelId", record.m_level_id);
  Read(game, "OggId", record.m_ogg_id);
  Read(game, "SceneId", record.m_scene_id);
  Read(game, "SelectedScene", record.m_selected_scene);
  Read(game, "LocalPlayerIdx", record.m_local_player_idx);
  Read(game, "MasterIdx", record.m_master_idx);
  Read(game, "PlayerCount", record.m_player_count);
  Read(game, "GameMode", record.m_game_mode);
  Read(game, "LevelName", record.m_level_name);
  Read(game, "VerdictName", record.m_verdict_name);
  Read(game, "Watching", record.m_watching);
  // Unlike the plain reads around it, this one always assigns: an absent or unconvertible
  // WatcherId sets the field to 0 whatever it held before.
  record.m_watcher_id = round_record::ReadOr<long long>(game, "WatcherId", 0);
  Read(game, "RandSeed", record.m_rand_seed);
  Read(game, "FlipKeyCount", record.m_flip_key_count);
  Read(game, "Is8Key", record.m_is_8key);
  Read(game, "TouchLevel", record.m_touch_level);
  Read(game, "BeautifulHonorLimit", record.m_beautiful_honor_limit);
  Read(game, "HonourDancerSeat", record.m_honour_dancer_seat);
  Read(game, "m_b_global_match", record.m_b_global_match);
  Read(game, "m_inter_service_need_encrypt", record.m_inter_service_need_encrypt);
  Read(game, "m_initial_key", record.m_initial_key);
  Read(game, "TeamFight", record.m_team_fight);
  Read(game, "RecordFileName", record.m_record_file_name);
  Read(game, "StageName", record.m_stage_name);
  Read(game, "RandomTeam", record.m_random_team);
  // From here a refused section returns at once, so the order of the keys decides what a partly
  // filled record holds: the values above are stored, the watchers and all that follows are not.
  if (!ReadPlayers(Key(game, "PlayerList"), record.m_players)) return false;
  if (!ReadPlayers(Key(game, "OtherPlayerList"), record.m_other_players)) return false;
  g_ReadWatchers(Key(game, "WatcherList"), record.m_watchers);
  Read(game, "LevelGameId", record.m_level_game_id);
  if (!g_ReadStoryLevels(Key(game, "StoryLevelInfoList"), record.m_story_levels)) return false;
  if (!g_ReadNpcList(Key(game, "NPCList"), record.m_npcs)) return false;
  // ReadNumbers appends without clearing, so the record should come in fresh: reading a section of
  // 1, 2 into a vector that already holds 1, 2 gives four entries.
  ReadNumbers(Key(game, "EightKeySection"), record.m_eight_key_section);
  ReadNumbers(Key(game, "FlipKeySection"), record.m_flip_key_section);
  Read(game, "RoundType", record.m_round_type);
  Read(game, "InviterIdx", record.m_inviter_idx);
  g_ReadWeddingRelation(game, record.m_wedding);
  Read(game, "BlogId", record.m_blog_id);
  Read(game, "ForcedGuide", record.m_forced_guide);
  // Stored before HasMatchActivity() is asked, as the section itself is read only when that
  // returns true.
  ReadMatchActivityCount(game, record.m_has_match_activity);
  if (record.HasMatchActivity()) g_ReadMatchActivity(Key(game, "MatchActivityInfo"), record.m_match_activity);
  Read(game, "pve_dungeon_id", record.m_pve_dungeon_id);
  ReadNumbers(Key(game, "pve_formation"), record.m_pve_formation);
  g_ReadPveBossFormation(Key(game, "pve_boss_formation"), record.m_pve_boss_formation);
  g_ReadClanTeamBuffs(Key(game, "m_clan_team_buff"), record.m_clan_team_buff);
  Read(game, "m_pve_boss_local_team_idx", record.m_pve_boss_local_team_idx);
  g_ReadGlobalTeams(Key(game, "global_team"), record.m_global_teams);
  // Here the null test is made by the caller: without the key the reader is not called and the
  // field stays as it was. The same goes for the two roll rewards below.
  if (const variant* skills = Key(game, "pve_skill")) g_ReadSkillStructs(skills, record.m_pve_skills);
  g_ReadPveMonsters(Key(game, "pve_monster"), record.m_pve_monsters);
  g_ReadPvpStartRolls(Key(game, "pvp_start_roll"), record.m_pvp_start_roll);
  ReadNumbers(Key(game, "pvp_second_formation"), record.m_pvp_second_formation);
  if (const variant* rewards = Key(game, "pvp_win_roll_reward"))
    g_ReadRollRewards(rewards, record.m_pvp_win_roll_reward);
  if (const variant* rewards = Key(game, "pvp_fail_roll_reward"))
    g_ReadRollRewards(rewards, record.m_pvp_fail_roll_reward);
  g_ReadPvpScoreMap(Key(game, "pvp_win_score_map"), record.m_pvp_win_score_map);
  Read(game, "pvp_fail_score", record.m_pvp_fail_score);
  ReadNumbers(Key(game, "pvp_difficulty"), record.m_pvp_difficulty);
  return true;
}

// Call it after both reads, since the version is not part of what g_ReadGameInfo fills in. Note
// the swapped argument order of IsRecordPlayable.
bool g_CheckRecordVersion(int version, const GameInfo& record) { return IsRecordPlayable(record, version); }

}  // namespace KOV_CLIENT
