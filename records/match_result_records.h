#pragma once
// Match result records: the result of a whole match with one entry per
// player and the per-player queries the UI-main module calls by position,
// the watchers of a match, and two small item records. Generic stream forms
// over the class descriptions declared in match_result_records.cpp. Where
// the element type of a container is open, it is named here.
#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/reflection/type_code.h"
#include "core/stream/stream_buf.h"
#include "records/shared_record.h"

class Target_GameItemInfo;
class Player_GameItem;
class GameResult;
class GameWatcherInfo;
struct GameResultPlayerEntry;
struct MatchActivityInfo;
struct PropNode;
struct ItemListEntry;
struct ItemListGroup;
KOV_REFLECTED_CLASS(Target_GameItemInfo, 140, 100);
KOV_REFLECTED_CLASS(Player_GameItem, 140, 110);
KOV_REFLECTED_CLASS(GameResult, 140, 120);
KOV_REFLECTED_CLASS(GameWatcherInfo, 140, 130);
KOV_REFLECTED_CLASS(GameResultPlayerEntry, 4000, 40);
KOV_REFLECTED_CLASS(MatchActivityInfo, 4000, 50);
KOV_REFLECTED_CLASS(ItemListGroup, 4000, 60);
KOV_REFLECTED_CLASS(PropNode, 4000, 70);
KOV_REFLECTED_CLASS(ItemListEntry, 4000, 80);

// An item of a match: an id and three values.
class Target_GameItemInfo final : public SharedRecord<Target_GameItemInfo, ISerializable> {
 public:
  long long m_id = 0;
  std::int32_t m_value_1 = 0;
  std::int32_t m_value_2 = 0;
  std::int32_t m_value_3 = 0;
};

// An item of a player in a match: an id and a value.
class Player_GameItem final : public SharedRecord<Player_GameItem, ISerializable> {
 public:
  long long m_id = 0;
  std::int32_t m_value = 0;
};

// What one player of a match produced. The open containers are maps and
// sets of 32-bit integers and vectors of 32- or 64-bit integers.
struct GameResultPlayerEntry {
  // Flag bits the queries test.
  static constexpr unsigned long long kFlagged = 0x10;
  static constexpr unsigned long long kFlaggedOther = 0x10000;

  unsigned long long m_flags = 0;
  long long m_player_id = 0;
  std::string m_name;
  std::int32_t m_values_a[26] = {};
  std::list<Player_GameItem> m_items_1;
  std::list<Player_GameItem> m_items_2;
  std::vector<Target_GameItemInfo> m_targets;
  std::map<std::int32_t, std::int32_t> m_map_a;
  std::vector<std::int32_t> m_list_a;
  std::int32_t m_values_c[7] = {};
  std::int32_t m_values_d[11] = {};
  std::map<std::int32_t, std::int32_t> m_map_b;
  std::map<std::int32_t, std::int32_t> m_map_c;
  std::int32_t m_values_e[11] = {};
  std::vector<std::int32_t> m_list_b;
  std::int32_t m_value_f = 0;
  std::vector<long long> m_list_c;
  std::int32_t m_values_b[24] = {};
  std::int32_t m_values_g[4] = {};
  std::set<std::int32_t> m_set;
  std::int32_t m_values_h[3] = {};
  CDynamicStreamBuf m_buffer{0};
  std::int32_t m_values_i[2] = {};
};

// The activity of a match: a weight, a condition and a reward.
struct MatchActivityInfo {
  std::int32_t weight = 0;
  std::int32_t conditionType = 0;
  std::string conditionDesc;
  std::vector<std::int32_t> conditionParams;
  std::int32_t rewardType = 0;
  std::string rewardDesc;
  std::vector<std::int32_t> rewardParams;
  std::string rewardResource;

  friend bool operator==(const MatchActivityInfo&, const MatchActivityInfo&) = default;
};

// An item and its count.
struct PropNode {
  long long m_item_id = 0;
  std::int32_t m_item_count = 0;

  friend bool operator==(const PropNode&, const PropNode&) = default;
};

// Six carried words.
struct ItemListEntry {
  std::int32_t words[6] = {};

  friend bool operator==(const ItemListEntry&, const ItemListEntry&) = default;
};

// Three item lists. Moves leave the source's lists empty.
struct ItemListGroup {
  std::vector<PropNode> m_props;
  std::vector<PropNode> m_props_2;
  std::vector<ItemListEntry> m_items_3;

  friend bool operator==(const ItemListGroup&, const ItemListGroup&) = default;
};

// The members of GameResult, a plain struct before its ISerializable face.
struct base_GameResult {
  long long m_id = 0;
  std::int32_t m_value_1 = 0;
  std::int32_t m_value_2 = 10000;
  std::uint8_t m_flag_1 = 0;
  std::uint8_t m_flag_2 = 0;
  std::int32_t m_values_3[5] = {};
  CDynamicStreamBuf m_buffer{128};
  std::int32_t m_values_4[3] = {};
  std::map<std::int32_t, GameResultPlayerEntry> m_players;
  std::map<std::int32_t, std::int32_t> m_map_1;
  std::map<std::int32_t, std::int32_t> m_map_2;
  std::map<long long, std::int32_t> m_map_3;
  std::map<long long, std::int32_t> m_map_4;
  std::int32_t m_value_5 = 0;
  MatchActivityInfo m_activity;
  std::map<long long, bool> m_id_flags;
  std::uint8_t m_flag_3 = 0;
  std::int32_t m_values_6[3] = {};
  std::uint8_t m_flag_4 = 0;
  std::map<std::int32_t, std::int32_t> m_map_5;
  std::uint8_t m_flag_5 = 1;
  std::uint8_t m_flag_6 = 0;
  std::vector<std::int32_t> m_list;
  std::int32_t m_value_7 = 0;
  std::uint8_t m_flag_7 = 0;
  std::int32_t m_values_8[2] = {};
};

// The result of a whole match. The operations after the six of
// ISerializable are called by position; every per-player query finds its
// entry through FindPlayerEntry, and answers -1 (or as noted) without one.
class GameResult final : public SharedRecord<GameResult, base_GameResult, ISerializable> {
 public:
  // True when the player's entry has flag 0x10, and when no entry has that
  // player.
  virtual bool IsPlayerFlagged(long long player_id) const;
  // True when every entry has flag 0x10 or 0x10000 (an empty map included).
  virtual bool AreAllPlayersFlagged() const;
  // The entry's m_values_a at the index in the name.
  virtual std::int32_t PlayerValueA12(long long player_id) const;
  virtual std::int32_t PlayerValueA0(long long player_id) const;
  virtual std::int32_t PlayerValueA6(long long player_id) const;
  virtual std::int32_t PlayerValueA5(long long player_id) const;
  virtual std::int32_t PlayerValueA2(long long player_id) const;
  virtual std::int32_t PlayerValueA8(long long player_id) const;
  virtual std::int32_t PlayerValueA9(long long player_id) const;
  virtual std::int32_t PlayerValueA10(long long player_id) const;
  virtual std::int32_t PlayerValueA11(long long player_id) const;
  virtual std::int32_t PlayerValueA3(long long player_id) const;
  // Queries without content: false, false, 0, 0, false, false, false.
  virtual bool ReservedQuery18(long long player_id, std::int32_t value) const;
  virtual bool ReservedQuery19(long long player_id, std::int32_t value) const;
  virtual std::int32_t ReservedQuery20(long long player_id, std::int32_t value, std::int32_t other) const;
  virtual std::int32_t ReservedQuery21(long long player_id, std::int32_t value) const;
  virtual bool ReservedQuery22(long long player_id, std::int32_t value) const;
  virtual bool ReservedQuery23() const;
  virtual bool ReservedQuery24(long long player_id, std::int32_t value) const;
  // The flag stored under id in m_id_flags; false when absent.
  virtual bool GetIdFlag(long long id) const;
  // The entry's m_values_a[18] and m_values_b[15].
  virtual std::int32_t PlayerValueA18(long long player_id) const;
  virtual std::int32_t PlayerValueB15(long long player_id) const;
  // The first entry, in key order, whose m_player_id is player_id, or null.
  virtual const GameResultPlayerEntry* FindPlayerEntry(long long player_id) const;

 private:
  template <std::size_t N>
  std::int32_t ValueOf(long long player_id, std::int32_t (GameResultPlayerEntry::*values)[N], std::size_t index) const;
};

// The members of GameWatcherInfo, a plain struct before its ISerializable
// face.
struct base_GameWatcherInfo {
  long long m_player_id = 0;
  std::string m_name;
  bool m_is_gm = false;
  // The first list holds the watcher's props; the others are carried.
  ItemListGroup m_items;
  std::int32_t m_value = 0;
  std::string m_text;
  long long m_by_watcher_id = 0;

  friend bool operator==(const base_GameWatcherInfo&, const base_GameWatcherInfo&) = default;
};

// One spectator of a match.
class GameWatcherInfo final : public SharedRecord<GameWatcherInfo, base_GameWatcherInfo, ISerializable> {
 public:
  // The members are the base's: SharedRecord's own == sees only the faces.
  friend bool operator==(const GameWatcherInfo& a, const GameWatcherInfo& b) {
    return static_cast<const base_GameWatcherInfo&>(a) == static_cast<const base_GameWatcherInfo&>(b);
  }
};
