#pragma once
// The PvE modes (rolls, life sync, level rewards, delayed reports, the boss
// fight's life, player status and item use, skill use, the trial's path) and
// the PvP start roll. Members are named after the keys of their named-field
// form, declared in the order given.
#include <cstdint>
#include <map>
#include <vector>

#include "game_command/game_command.h"

namespace KOV_CLIENT {

struct PveLifeSyncEntry;
struct PveLevelRewardItem;
struct PveDelayedReportEntry;

}  // namespace KOV_CLIENT

KOV_REFLECTED_CLASS(KOV_CLIENT::PveLifeSyncEntry, 4000, 1130);
KOV_REFLECTED_CLASS(KOV_CLIENT::PveLevelRewardItem, 4000, 1140);
KOV_REFLECTED_CLASS(KOV_CLIENT::PveDelayedReportEntry, 4000, 1150);

namespace KOV_CLIENT {

class PveRollCmd : public GameCommandImpl<PveRollCmd, GameCommandBase> {
 public:
  bool operator==(const PveRollCmd&) const = default;

  std::int32_t m_i_roll_type = 0;
};

class PveRollResultCmd : public GameCommandImpl<PveRollResultCmd, GameCommandBase> {
 public:
  bool operator==(const PveRollResultCmd&) const = default;

  std::int32_t roll_result = 0;
};

// The life points and skill rounds of one id.
struct PveLifeSyncEntry {
  friend bool operator==(const PveLifeSyncEntry&, const PveLifeSyncEntry&) = default;

  std::int32_t hp = 0;
  // The round of each skill id.
  std::map<std::int32_t, std::int32_t> round_map;
  std::int32_t param1 = 0;
  std::int32_t param2 = 0;
  std::int32_t param3 = 0;
};

// Life points and skill use per 64-bit id, with the round, the section and
// a random seed.
class PveLifeSyncCmd : public GameCommandImpl<PveLifeSyncCmd, GameCommandBase> {
 public:
  bool operator==(const PveLifeSyncCmd&) const = default;

  std::int32_t type = 0;
  std::int32_t section_index = 0;
  std::int32_t round = 0;
  bool player_win = false;
  std::map<long long, PveLifeSyncEntry> life_map;
  std::int32_t m_seed = 0;
};

struct PveLevelRewardItem {
  friend bool operator==(const PveLevelRewardItem&, const PveLevelRewardItem&) = default;

  std::int32_t type = 0;
  long long boy_type_id = 0;
  long long girl_type_id = 0;
  std::int32_t item_count = 0;
  std::int32_t icon_quality = 0;
};

class PveLevelRewardCmd : public GameCommandImpl<PveLevelRewardCmd, GameCommandBase> {
 public:
  bool operator==(const PveLevelRewardCmd&) const = default;

  std::vector<PveLevelRewardItem> reward_vec;
};

struct PveDelayedReportEntry {
  friend bool operator==(const PveDelayedReportEntry&, const PveDelayedReportEntry&) = default;

  std::int32_t type = 0;
  std::int32_t count = 0;
  std::int32_t param1 = 0;
  std::int32_t param2 = 0;
  std::int32_t param3 = 0;
};

class PveDelayedReportCmd : public GameCommandImpl<PveDelayedReportCmd, GameCommandBase> {
 public:
  bool operator==(const PveDelayedReportCmd&) const = default;

  std::vector<PveDelayedReportEntry> report_vec;
};

class PvpStartRollCmd : public GameCommandImpl<PvpStartRollCmd, GameCommandBase> {
 public:
  bool operator==(const PvpStartRollCmd&) const = default;

  std::int32_t m_team_index = 0;
};

class PveBossLifeSyncCmd : public GameCommandImpl<PveBossLifeSyncCmd, GameCommandBase> {
 public:
  bool operator==(const PveBossLifeSyncCmd&) const = default;

  std::int32_t hpchange = 0;
};

class PveBossPlayerStatusCmd : public GameCommandImpl<PveBossPlayerStatusCmd, GameCommandBase> {
 public:
  bool operator==(const PveBossPlayerStatusCmd&) const = default;

  std::int32_t playerstatus = 0;
};

class PveUseSkillCmd : public GameCommandImpl<PveUseSkillCmd, GameCommandBase> {
 public:
  bool operator==(const PveUseSkillCmd&) const = default;

  std::int32_t m_skill_id = 0;
};

// The path chosen in the trial ("CMD_PveTrialSelectPathResult").
class PveTrialSelectPathSyncCmd : public GameCommandImpl<PveTrialSelectPathSyncCmd, GameCommandBase> {
 public:
  bool operator==(const PveTrialSelectPathSyncCmd&) const = default;

  std::int32_t m_usedTime = 0;
  std::int32_t m_pathDirection = 0;
};

class PveBossItemUseCmd : public GameCommandImpl<PveBossItemUseCmd, GameCommandBase> {
 public:
  bool operator==(const PveBossItemUseCmd&) const = default;

  std::int32_t item_use = 0;
};

}  // namespace KOV_CLIENT
