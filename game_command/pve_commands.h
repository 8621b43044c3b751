/*
 * Defines small data commands, most of them a single integer, and three entry structs that are not
 * commands themselves. PveLifeSyncCmd holds its entries in a map by id, while the reward and
 * report commands hold theirs in vectors, which keep order and allow repeats. Each type carries
 * its defaults, a defaulted comparison and VariantKeys for the named form. The key order equals
 * the field order except in PveLifeSyncCmd, whose record is therefore written out field by field
 * in DeclarePveCommands.
 */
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

// The three entry structs are declared early because KOV_REFLECTED_CLASS names them from outside
// the namespace, before their definitions.
struct PveLifeSyncEntry;
struct PveLevelRewardItem;
struct PveDelayedReportEntry;

}  // namespace KOV_CLIENT

// The three registrations share their first number and differ in the second, so no two types here
// have the same pair.
KOV_REFLECTED_CLASS(KOV_CLIENT::PveLifeSyncEntry, 4000, 1130);
KOV_REFLECTED_CLASS(KOV_CLIENT::PveLevelRewardItem, 4000, 1140);
KOV_REFLECTED_CLASS(KOV_CLIENT::PveDelayedReportEntry, 4000, 1150);

namespace KOV_CLIENT {

class PveRollCmd : public GameCommandImpl<PveRollCmd, GameCommandBase> {
 public:
  bool operator==(const PveRollCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = PveRollCmd;
    return Keys<C>(Key("m_i_roll_type", &C::m_i_roll_type));
  }

  // The request carries only this number; the outcome comes in a separate type, PveRollResultCmd,
  // which does not repeat it.
  std::int32_t m_i_roll_type = 0;
};

class PveRollResultCmd : public GameCommandImpl<PveRollResultCmd, GameCommandBase> {
 public:
  bool operator==(const PveRollResultCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = PveRollResultCmd;
    return Keys<C>(Key("roll_result", &C::roll_result));
  }

  std::int32_t roll_result = 0;
};

// The life points and skill rounds of one id.
struct PveLifeSyncEntry {
  // Maps compare by size and then pair by pair, so two entries with equal hp still differ if one
  // has a skill id the other lacks.
  friend bool operator==(const PveLifeSyncEntry&, const PveLifeSyncEntry&) = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = PveLifeSyncEntry;
    // MapOf writes the map as "pair" elements with the two names given: skill 7 in round 2 becomes
    // a pair with skillid 7 and round 2. This inner "round" belongs to one skill and is separate
    // from the "round" key of PveLifeSyncCmd.
    return Keys<C>(Key("hp", &C::hp), Key("round_map", &C::round_map, MapOf("pair", Key("skillid"), Key("round"))),
                   Key("param1", &C::param1), Key("param2", &C::param2), Key("param3", &C::param3));
  }

  std::int32_t hp = 0;
  // The round of each skill id.
  std::map<std::int32_t, std::int32_t> round_map;
  // The three parameters are plain integers that nothing in this struct interprets;
  // PveDelayedReportEntry has a trio of the same names.
  std::int32_t param1 = 0;
  std::int32_t param2 = 0;
  std::int32_t param3 = 0;
};

// Life points and skill use per 64-bit id, with the round, the section and
// a random seed.
class PveLifeSyncCmd : public GameCommandImpl<PveLifeSyncCmd, GameCommandBase> {
 public:
  bool operator==(const PveLifeSyncCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = PveLifeSyncCmd;
    // This order differs from the declaration order below, and the record in DeclarePveCommands
    // follows the declarations. Keep the two orders apart when adding a field.
    return Keys<C>(Key("type", &C::type), Key("round", &C::round), Key("player_win", &C::player_win),
                   Key("section_index", &C::section_index), Key("m_seed", &C::m_seed),
                   Key("life_map", &C::life_map, MapOf("pair", Key("id"), Key("value"))));
  }

  std::int32_t type = 0;
  std::int32_t section_index = 0;
  std::int32_t round = 0;
  bool player_win = false;
  // At most one entry per id, visited in ascending id order whatever the order of insertion.
  // Looking up an absent id with operator[] would add an entry with hp 0, so use find to test for
  // presence.
  std::map<long long, PveLifeSyncEntry> life_map;
  // Both ends of a sync have to hold the same value here for the commands to compare equal, since
  // the seed takes part in operator== like every other field.
  std::int32_t m_seed = 0;
};

struct PveLevelRewardItem {
  friend bool operator==(const PveLevelRewardItem&, const PveLevelRewardItem&) = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = PveLevelRewardItem;
    return Keys<C>(Key("type", &C::type), Key("boy_type_id", &C::boy_type_id), Key("girl_type_id", &C::girl_type_id),
                   Key("item_count", &C::item_count), Key("icon_quality", &C::icon_quality));
  }

  std::int32_t type = 0;
  // An item carries both ids side by side with one shared type, count and quality; nothing in the
  // struct says which of the two applies, so the reader of the command has to choose.
  long long boy_type_id = 0;
  long long girl_type_id = 0;
  std::int32_t item_count = 0;
  std::int32_t icon_quality = 0;
};

class PveLevelRewardCmd : public GameCommandImpl<PveLevelRewardCmd, GameCommandBase> {
 public:
  bool operator==(const PveLevelRewardCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = PveLevelRewardCmd;
    // Each element becomes a "reward" entry with the five keys of PveLevelRewardItem, so three
    // items give three such entries in vector order.
    return Keys<C>(Key("reward_vec", &C::reward_vec, ListOf("reward")));
  }

  // Empty by default. The comparison depends on order: the same two rewards swapped make the
  // commands unequal.
  std::vector<PveLevelRewardItem> reward_vec;
};

struct PveDelayedReportEntry {
  friend bool operator==(const PveDelayedReportEntry&, const PveDelayedReportEntry&) = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = PveDelayedReportEntry;
    return Keys<C>(Key("type", &C::type), Key("count", &C::count), Key("param1", &C::param1), Key("param2", &C::param2),
                   Key("param3", &C::param3));
  }

  std::int32_t type = 0;
  // Starts at 0, not 1, so whoever builds an entry for a single event has to set the count.
  std::int32_t count = 0;
  std::int32_t param1 = 0;
  std::int32_t param2 = 0;
  std::int32_t param3 = 0;
};

class PveDelayedReportCmd : public GameCommandImpl<PveDelayedReportCmd, GameCommandBase> {
 public:
  bool operator==(const PveDelayedReportCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = PveDelayedReportCmd;
    return Keys<C>(Key("report_vec", &C::report_vec, ListOf("report")));
  }

  // One command can carry several reports, and entries of the same type stay separate: nothing
  // here adds their counts together.
  std::vector<PveDelayedReportEntry> report_vec;
};

class PvpStartRollCmd : public GameCommandImpl<PvpStartRollCmd, GameCommandBase> {
 public:
  bool operator==(const PvpStartRollCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = PvpStartRollCmd;
    return Keys<C>(Key("m_team_index", &C::m_team_index));
  }

  std::int32_t m_team_index = 0;
};

class PveBossLifeSyncCmd : public GameCommandImpl<PveBossLifeSyncCmd, GameCommandBase> {
 public:
  bool operator==(const PveBossLifeSyncCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = PveBossLifeSyncCmd;
    return Keys<C>(Key("hpchange", &C::hpchange));
  }

  // A signed number standing alone: the command holds neither a boss id nor the resulting life
  // total.
  std::int32_t hpchange = 0;
};

class PveBossPlayerStatusCmd : public GameCommandImpl<PveBossPlayerStatusCmd, GameCommandBase> {
 public:
  bool operator==(const PveBossPlayerStatusCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = PveBossPlayerStatusCmd;
    return Keys<C>(Key("playerstatus", &C::playerstatus));
  }

  std::int32_t playerstatus = 0;
};

class PveUseSkillCmd : public GameCommandImpl<PveUseSkillCmd, GameCommandBase> {
 public:
  bool operator==(const PveUseSkillCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = PveUseSkillCmd;
    return Keys<C>(Key("m_skill_id", &C::m_skill_id));
  }

  // 32 bits wide, like the skill ids that key round_map in PveLifeSyncEntry.
  std::int32_t m_skill_id = 0;
};

// The path chosen in the trial ("CMD_PveTrialSelectPathResult").
class PveTrialSelectPathSyncCmd : public GameCommandImpl<PveTrialSelectPathSyncCmd, GameCommandBase> {
 public:
  bool operator==(const PveTrialSelectPathSyncCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = PveTrialSelectPathSyncCmd;
    return Keys<C>(Key("m_usedTime", &C::m_usedTime), Key("m_pathDirection", &C::m_pathDirection));
  }

  // Both fields start at 0, so a default command cannot be told from one that reports time 0 and
  // direction 0.
  std::int32_t m_usedTime = 0;
  std::int32_t m_pathDirection = 0;
};

class PveBossItemUseCmd : public GameCommandImpl<PveBossItemUseCmd, GameCommandBase> {
 public:
  bool operator==(const PveBossItemUseCmd&) const = default;

  static constexpr auto VariantKeys() {
    using namespace variant_form;
    using C = PveBossItemUseCmd;
    return Keys<C>(Key("item_use", &C::item_use));
  }

  std::int32_t item_use = 0;
};

}  // namespace KOV_CLIENT
