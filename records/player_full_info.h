#pragma once
// PlayerFullInfo: the client's whole picture of one player as the match and
// appearance code needs it (identity, look, guild, clan, love relation, pet,
// buffs, titles, process parameters, per-item maps). A plain value: no type
// id, no stream form; copies are deep (embedded records copy through their
// own copies), members go in reverse order.
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/reflection/type_code.h"
#include "records/appearance_records.h"
#include "records/social_records.h"

struct AvatarData;
KOV_REFLECTED_CLASS(AvatarData, 1670, 10);

// The pet's appearance block; the game-round reader reads it in the generic
// form under its class id.
struct AvatarData {
  std::int32_t m_word = 0;
  long long m_values[8] = {};

  friend bool operator==(const AvatarData&, const AvatarData&) = default;
};

// The shown pet in two layers: the base, then the extension, each copied in
// that order.
struct PetShowInfoBase {
  long long m_pet_id = 0;
  // The pet's persistent id.
  long long m_pet_pst = 0;
  std::int32_t m_values_a[2] = {};
  std::string m_nick;
  std::int32_t m_sex = 0;
  std::int32_t m_exp = 0;
  AvatarData m_appearance;

  friend bool operator==(const PetShowInfoBase&, const PetShowInfoBase&) = default;
};

struct PetShowInfo : PetShowInfoBase {
  std::int32_t m_values_b[6] = {};
  std::int32_t m_summon_id = 0;
  std::int32_t m_change_avt_id = 0;
  std::int32_t m_value_c = 0;

  friend bool operator==(const PetShowInfo&, const PetShowInfo&) = default;
};

struct NamedIdEntry {
  std::int32_t m_value_a = 0;
  std::int32_t m_values_b[3] = {};
  std::string m_text;
  std::int32_t m_values_c[2] = {};
  long long m_id = -1;
  std::int32_t m_values_d[3] = {0, 1, 0};

  friend bool operator==(const NamedIdEntry&, const NamedIdEntry&) = default;
};

struct IdGroup {
  std::int32_t m_values[3] = {};
  std::vector<std::array<std::int32_t, 4>> m_entries;

  friend bool operator==(const IdGroup&, const IdGroup&) = default;
};

// A colour an item is shown in: a 64-bit head and six colour values.
struct ItemColourValue {
  long long m_head = 0;
  float m_values[6] = {};

  friend bool operator==(const ItemColourValue&, const ItemColourValue&) = default;
};

class PlayerFullInfo {
 public:
  // The flag bits of m_flags the game-round reader sets.
  static constexpr std::uint64_t kFlagAucId = 1;
  // The dress-seat appearance does nothing while it is set.
  static constexpr std::uint64_t kFlagFightStatus = 2;
  static constexpr std::uint64_t kFlagReturnBuff = 4;
  static constexpr std::uint64_t kFlagSpringFestivalReturn = 8;

  // True when every bit of mask is set (a mask of 0 too).
  bool HasFlags(std::uint64_t mask) const { return (m_flags & mask) == mask; }
  // Sets (on) or clears the bits of mask; the others stay.
  void SetFlags(std::uint64_t mask, bool on) { m_flags = on ? (m_flags | mask) : (m_flags & ~mask); }

  // The 2-bit day-and-night value of a position type: bits 2-3 for type 2,
  // 4-5 for type 3, 0-1 for type 9; 0 for any other type.
  std::int32_t GetDayAndNightType(std::int32_t pos_type) const;
  // Replaces that field with the value's low two bits and logs
  // "[SetDayAndNightType] m_day_and_type = <word> pos_type=<bit position>
  // day_night_type=<value>" (SystemLog, info). A type without a field
  // changes nothing and logs nothing.
  void SetDayAndNightType(std::int32_t pos_type, std::int32_t value);

  friend bool operator==(const PlayerFullInfo&, const PlayerFullInfo&) = default;

  long long m_player_id = 0;
  // 0 male, 1 female, -1 not set.
  std::int32_t m_sex = -1;
  std::string m_name;
  std::int32_t m_peerage_level = 0;
  std::int32_t m_purple_level = 0;
  std::int16_t m_short_value = 0;
  avatar_info_ex m_avatar;
  GuildSimpleInfo m_guild;
  // "pose_resid", "pose_beautiful_show".
  std::string m_pose[2];
  PetShowInfo m_pet;
  RoomLoveRelationInfo m_love_relation;
  std::vector<BuffInfo> m_buffs;
  // [2] the head-show flag.
  std::int32_t m_misc_a[3] = {};
  ClanSimpleInfo m_clan;
  PlayerClanSimpleInfo m_player_clan;
  // -1 none.
  std::int8_t m_national_day_camp = -1;
  // [3] the shown tournament title.
  std::int32_t m_misc_b[4] = {1, 0, 0, 0};
  std::map<std::int32_t, std::int32_t> m_small_maps[2];
  std::int32_t m_honour_dancer_star_id = 0;
  std::int32_t m_misc_c = 0;
  // The initial avatar items by index 0 to 8.
  long long m_init_avatar[9] = {};
  std::int32_t m_cur_title_id = 0;
  NamedIdEntry m_named_id;
  // [2] the area id; the sixth value is m_day_and_type.
  std::int32_t m_misc_d[5] = {};
  // One 2-bit day-and-night value per position type.
  std::uint32_t m_day_and_type = 0;
  TProcessParam m_process_param;
  std::set<std::int32_t> m_astrolabe_levels;
  std::int32_t m_misc_e[2] = {};
  ChangePlayerWalkActionClothInfoStruct m_walk_action_cloth;
  DressSeatInfoStruct m_dress_seat;
  // Per dressed item: its glow and dye bottles by body part.
  std::map<long long, ExquisiteProcessParam> m_exquisite_params;
  std::map<long long, std::string> m_id_texts;
  std::map<long long, std::pair<std::int32_t, std::int32_t>> m_pair_maps[2];
  std::map<long long, IdGroup> m_id_groups;
  std::map<long long, LocationData> m_locations;
  std::uint64_t m_flags = 0;
  // The careers the appearance code reads (no answer fills them yet).
  std::uint32_t m_pve_career = 0;
  std::uint32_t m_second_career = 0;
  std::map<long long, ItemColourValue> m_item_colours;
};
