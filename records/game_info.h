#pragma once
// The description of one match as the client stage knows it (GameInfo) and
// one player of it (SingleRoundPlayerInfo: a whole PlayerFullInfo, then the
// player's values for the match). Plain values without type id or stream
// form; the client stage fills them from a recorded round's XML or from the
// test room's configuration. The game-round reader decodes the skill, team
// and monster blocks in the generic form under their class ids; their
// layouts are this module's own.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/reflection/type_code.h"
#include "core/stream/stream_buf.h"
#include "records/avatar_info.h"
#include "records/global_community_records.h"
#include "records/match_result_records.h"
#include "records/player_full_info.h"
#include "records/record4_strings.h"
#include "records/reward_info.h"
#include "records/social_records.h"

struct SkillEntry;
struct GameInfoEntry;
struct pve_monster;
KOV_REFLECTED_CLASS(SkillEntry, 1430, 290);
KOV_REFLECTED_CLASS(GameInfoEntry, 1220, 820);
KOV_REFLECTED_CLASS(pve_monster, 1430, 270);

// A skill ("skill_struct").
struct SkillEntry {
  std::int32_t m_skill_id = 0;
  std::int32_t m_level = 0;
  std::int32_t m_values[4] = {};
  Record4Strings m_texts[4];

  friend bool operator==(const SkillEntry&, const SkillEntry&) = default;
};

// A global team ("team_struct").
struct GameInfoEntry {
  std::int32_t m_team_id = 0;
  std::string m_team_name;
  long long m_leader_id = 0;
  std::int32_t m_values[4] = {};

  friend bool operator==(const GameInfoEntry&, const GameInfoEntry&) = default;
};

// A monster of a PvE match ("monster_struct").
struct pve_monster {
  std::int32_t m_monster_id = 0;
  std::string m_name;
  std::int32_t m_level = 0;
  std::int32_t m_hp = 0;
  std::int32_t m_attack = 0;
  std::int32_t m_defense = 0;
  std::int32_t m_values[4] = {};

  friend bool operator==(const pve_monster&, const pve_monster&) = default;
};

// "ingame_buff".
struct InGameBuff {
  std::int32_t m_buff_type = 0;
  std::int32_t m_buff_value = 0;
  std::string m_skill_name;
  long long m_param1 = 0;

  friend bool operator==(const InGameBuff&, const InGameBuff&) = default;
};

// "PveAttackInfo". The eleven leading values are copied as one block.
struct PveAttackInfo {
  // "professional", "level", "hp_value", "attack_value", "defense_value",
  // "cure_value", "skill_id" and four more.
  std::int32_t m_values[11] = {};
  std::string m_weapon_effect;
  std::string m_run_effect;
  std::int32_t m_weapon_attack_value = 0;
  std::int32_t m_weapon_defense_value = 0;
  std::int32_t m_weapon_cure_value = 0;
  std::int32_t m_value_b = 0;
  std::map<std::int32_t, std::int32_t> m_map;

  friend bool operator==(const PveAttackInfo&, const PveAttackInfo&) = default;
};

// "MedalInfo" carries nothing.
struct MedalInfo {
  friend bool operator==(const MedalInfo&, const MedalInfo&) = default;
};

class SingleRoundPlayerInfo : public PlayerFullInfo {
 public:
  // ORs mask into m_round_flags.
  void AddFlags(std::uint32_t mask) { m_round_flags |= mask; }

  friend bool operator==(const SingleRoundPlayerInfo&, const SingleRoundPlayerInfo&) = default;

  std::int32_t m_anti_addiction_status = 0;
  std::int32_t m_team_index = -1;
  MedalInfo m_medal;
  // The first list: the player's equipment.
  ItemListGroup m_equips;
  std::int32_t m_top_score = -1;
  std::int32_t m_top_evaluation = -1;
  std::int32_t m_played_count = 0;
  std::int32_t m_reputation_grow_left_today = 0;
  std::int32_t m_random_team_status = 0;
  std::int32_t m_value_honour = 0;
  std::int32_t m_value_fortune = 0;
  std::uint32_t m_round_flags = 0;
  std::vector<InGameBuff> m_ingame_buffs;
  PveAttackInfo m_pve_attack;
  bool m_is_npc_player = false;
  std::map<std::int32_t, std::int32_t> m_ai_skill_weights;
  std::int32_t m_value_a = 0;
  std::int32_t m_dj_key_map_type = 0;
  std::map<std::int32_t, SkillEntry> m_skills;
  std::vector<std::int32_t> m_int_list;
  std::map<std::int32_t, std::int32_t> m_int_map;
  std::string m_text;
  // [17] "m_innerInputState".
  std::int32_t m_values_b[18] = {};
  std::uint8_t m_flag_b = 0;
  std::int32_t m_pve_fight_capacity_a = 0;
  std::int32_t m_pve_fight_capacity_b = 0;
  std::int32_t m_get_reward_times = -1;
  // The tournament record ("NgpkInfo").
  std::int32_t m_gpk_score = 0;
  std::int32_t m_elo = 0;
  std::int32_t m_gpk_level = 0;
  std::int32_t m_match_type = 0;
  std::uint8_t m_is_team_black = 0;
  std::int32_t m_pre_expend_score = 0;
  std::uint8_t m_flag_c = 0;
  std::int32_t m_values_c[2] = {};
};

// One condition of a story level ("LevelConIdx", "LevelConCounts",
// "LevelConShowtype").
struct StoryLevelCondition {
  std::int32_t m_index = 0;
  std::int32_t m_counts = 0;
  std::int8_t m_show_type = 0;

  friend bool operator==(const StoryLevelCondition&, const StoryLevelCondition&) = default;
};

// "StoryLevelGameInfo".
struct StoryLevelGameInfo {
  std::int32_t m_level_id = 0;
  std::vector<StoryLevelCondition> m_conditions[4];
  std::vector<RewardInfo> m_rewards;
  std::string m_level_name;
  std::int32_t m_level_hard = 1;
  std::string m_boss_name;
  bool m_passed = false;

  friend bool operator==(const StoryLevelGameInfo&, const StoryLevelGameInfo&) = default;
};

// An NPC of the match ("NPCList").
struct NpcGameInfo {
  struct Skill {
    long long m_id = 0;
    std::int32_t m_rate = 0;
    friend bool operator==(const Skill&, const Skill&) = default;
  };
  struct BodyPart {
    std::int32_t m_position = 0;
    std::string m_resource;
    friend bool operator==(const BodyPart&, const BodyPart&) = default;
  };

  long long m_id = 0;
  std::string m_name;
  std::int32_t m_sex = 0;
  std::int32_t m_level = -1;
  std::vector<Skill> m_skills;
  std::vector<BodyPart> m_body_parts;
  std::int32_t m_pos = 0;
  std::int32_t m_hp_add = 0;
  std::int32_t m_hp_bar_disp = 100;
  bool m_show_group = false;
  AvatarData m_avatar;
  std::int32_t m_team_index = 0;

  friend bool operator==(const NpcGameInfo&, const NpcGameInfo&) = default;
};

// A clan team's buffs ("m_clan_team_buff").
struct ClanTeamBuffEntry {
  std::string m_name;
  std::int32_t m_career_count = 0;
  std::int32_t m_defense_buff = 0;
  std::int32_t m_attack_buff = 0;
  std::int32_t m_health_buff = 0;

  friend bool operator==(const ClanTeamBuffEntry&, const ClanTeamBuffEntry&) = default;
};

// Carried values of a match.
struct GameValuesL {
  std::int32_t m_values[7] = {};
  std::vector<std::int32_t> m_list;
  std::int32_t m_value_a = 0;
  long long m_value_b = 0;
  std::int32_t m_value_c = 0;

  friend bool operator==(const GameValuesL&, const GameValuesL&) = default;
};

struct GameExtra {
  std::int32_t m_values_a[2] = {};
  std::string m_texts[3];
  std::vector<std::int32_t> m_list_a;
  std::map<std::int32_t, std::int32_t> m_maps[3];
  std::vector<long long> m_list_b;
  std::int32_t m_values_b[8] = {0, 0, -1, 0, 0, 0, 0, 0};

  friend bool operator==(const GameExtra&, const GameExtra&) = default;
};

struct NamedValueEntry {
  std::int32_t m_value = 0;
  std::string m_text;
  std::int32_t m_values[2] = {};

  friend bool operator==(const NamedValueEntry&, const NamedValueEntry&) = default;
};

class GameInfo {
 public:
  // True when m_has_match_activity is above 0.
  bool HasMatchActivity() const { return m_has_match_activity > 0; }

  friend bool operator==(const GameInfo&, const GameInfo&) = default;

  long long m_game_id = 0;
  std::int32_t m_song_id = 0;
  std::int32_t m_level_id = 0;
  std::int32_t m_ogg_id = 0;
  std::int32_t m_scene_id = 1;
  bool m_selected_scene = false;
  // Indices into m_players; -1 none.
  std::int32_t m_local_player_idx = -1;
  std::int32_t m_master_idx = -1;
  std::int32_t m_inviter_idx = -1;
  std::int32_t m_player_count = 0;
  std::int32_t m_game_mode = 10000;
  // The level file's name (LevelFileName).
  std::string m_level_name;
  std::string m_verdict_name;
  // The local client only watches.
  bool m_watching = false;
  long long m_watcher_id = 0;
  std::string m_text_a;
  std::int32_t m_rand_seed = 0;
  std::int32_t m_flip_key_count = 0;
  bool m_is_8key = false;
  bool m_team_fight = false;
  // The record text of a recorded round, and its version (-1: none read).
  std::string m_record_file_name;
  std::int32_t m_record_version = -1;
  std::string m_stage_name;
  bool m_random_team = false;
  std::int32_t m_value_b = 0;
  std::int32_t m_value_c = 2;
  long long m_blog_id = 0;
  std::int32_t m_touch_level = 1;
  std::int32_t m_beautiful_honor_limit = 0;
  std::vector<std::int32_t> m_flip_key_section;
  std::vector<std::int32_t> m_eight_key_section;
  bool m_forced_guide = false;
  std::int32_t m_honour_dancer_seat = -1;
  // A global (cross-area) match.
  bool m_b_global_match = false;
  std::vector<NamedItemEntry> m_named_items;
  std::map<std::int32_t, GameInfoEntry> m_global_teams;
  std::int32_t m_values_d[2] = {};
  std::uint8_t m_flag_d = 0;
  std::vector<SingleRoundPlayerInfo> m_players;
  std::vector<SingleRoundPlayerInfo> m_other_players;
  std::vector<GameWatcherInfo> m_watchers;
  long long m_level_game_id = 0;
  std::vector<StoryLevelGameInfo> m_story_levels;
  std::vector<NpcGameInfo> m_npcs;
  std::int32_t m_round_type = 0;
  CDynamicStreamBuf m_buffer{128};
  WeddingLoveRelation m_wedding;
  bool m_has_match_activity_flag = false;
  std::int32_t m_has_match_activity = 0;
  MatchActivityInfo m_match_activity;
  std::int32_t m_pve_dungeon_id = 0;
  std::int32_t m_value_e = 0;
  std::vector<long long> m_pve_formation;
  std::map<std::int32_t, std::vector<long long>> m_pve_boss_formation;
  std::uint8_t m_flag_f = 0;
  std::map<std::int32_t, SkillEntry> m_pve_skills;
  std::map<std::int32_t, pve_monster> m_pve_monsters;
  std::int32_t m_value_g = 30;
  std::map<std::int32_t, std::int32_t> m_pvp_start_roll;
  std::vector<long long> m_pvp_second_formation;
  std::vector<RewardInfo> m_pvp_win_roll_reward;
  std::vector<RewardInfo> m_pvp_fail_roll_reward;
  std::map<long long, std::int32_t> m_pvp_win_score_map;
  std::int32_t m_pvp_fail_score = 0;
  std::vector<long long> m_id_list;
  std::vector<std::int32_t> m_pvp_difficulty;
  std::map<std::int32_t, std::int32_t> m_map_a;
  std::int32_t m_value_h = 0;
  std::int32_t m_value_i = 100;
  std::int32_t m_value_j = 100;
  std::uint8_t m_flag_g = 0;
  // The key of the match's inter-service encryption. Carried and copied
  // only: nothing here acts on it, logs it or writes it out.
  std::uint32_t m_initial_key = 0;
  bool m_inter_service_need_encrypt = false;
  std::uint8_t m_flag_h = 0;
  std::int32_t m_value_k = -1;
  std::int32_t m_pve_boss_local_team_idx = -1;
  std::map<long long, ClanTeamBuffEntry> m_clan_team_buff;
  GameValuesL m_values_l;
  GameExtra m_extra;
  std::vector<NamedValueEntry> m_named_values;
};

// Whether a recorded match of this game mode plays at the record's version:
// mode 78 needs 4 or more, 70 needs 5, 71 needs 7; mode 67 with story levels
// needs 1, and at version 1 its first story level must not be level 1000000.
// Every other mode plays at any version.
bool IsRecordPlayable(const GameInfo& game, std::int32_t record_version);

// The test room's name of a game mode ("pve" for 75, 82 and 83); "null_mode"
// for a mode it does not know, 10000 among them.
const char* GameModeName(std::int32_t game_mode);

// The level file of a mode and level: the mode's name, the level id and
// ".xml" ("%s%d.xml": mode 75, level 12 gives "pve12.xml").
std::string LevelFileName(std::int32_t game_mode, std::int32_t level_id);
