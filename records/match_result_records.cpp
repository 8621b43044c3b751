/*
 * Answers questions about a finished match from its map of player entries, and registers the
 * descriptions of the result, its nested records and the watcher record. The per-player queries go
 * through FindPlayerEntry, most of them by way of ValueOf, which adds the common answer for a
 * missing player. The queries are const and only read the result, so its members must be filled
 * before they are asked.
 */
#include "records/match_result_records.h"

#include "core/reflection/register.h"
#include "records/declarations.h"

// Only bit 0x10 counts here. An entry whose flags are 0x10000 gives false, although
// AreAllPlayersFlagged accepts that same entry.
bool GameResult::IsPlayerFlagged(long long player_id) const {
  const GameResultPlayerEntry* entry = FindPlayerEntry(player_id);
  // The null test must come first: it supplies the true answer for an unknown player and keeps the
  // flag read from going through a null pointer.
  return entry == nullptr || (entry->m_flags & GameResultPlayerEntry::kFlagged) != 0;
}

bool GameResult::AreAllPlayersFlagged() const {
  for (const auto& [key, entry] : m_players) {
    // The two bits make the mask 0x10010, and either one is enough. Flags 0x30 leave 0x10 and
    // pass; flags 0x20 leave 0 and end the loop with false.
    if ((entry.m_flags & (GameResultPlayerEntry::kFlagged | GameResultPlayerEntry::kFlaggedOther)) == 0) {
      return false;
    }
  }
  // With no players the loop never runs, so an empty match also ends here.
  return true;
}

// N is deduced from the member array passed in, 26 for m_values_a and 24 for m_values_b, so one
// body serves both. The index is not compared with N: each caller must pass one inside its array,
// as the constants below do (at most 18 and 15).
template <std::size_t N>
std::int32_t GameResult::ValueOf(long long player_id, std::int32_t (GameResultPlayerEntry::*values)[N],
                                 std::size_t index) const {
  const GameResultPlayerEntry* entry = FindPlayerEntry(player_id);
  // A stored -1 looks the same as a missing player. A caller that must tell them apart has to ask
  // FindPlayerEntry.
  return entry != nullptr ? (entry->*values)[index] : -1;
}

// The number in each of these names is the array index, and the letter picks m_values_a or
// m_values_b. Keep name and constant in step, since callers have no other sign of which element
// they get.
std::int32_t GameResult::PlayerValueA12(long long player_id) const {
  return ValueOf(player_id, &GameResultPlayerEntry::m_values_a, 12);
}
std::int32_t GameResult::PlayerValueA0(long long player_id) const {
  return ValueOf(player_id, &GameResultPlayerEntry::m_values_a, 0);
}
std::int32_t GameResult::PlayerValueA6(long long player_id) const {
  return ValueOf(player_id, &GameResultPlayerEntry::m_values_a, 6);
}
std::int32_t GameResult::PlayerValueA5(long long player_id) const {
  return ValueOf(player_id, &GameResultPlayerEntry::m_values_a, 5);
}
std::int32_t GameResult::PlayerValueA2(long long player_id) const {
  return ValueOf(player_id, &GameResultPlayerEntry::m_values_a, 2);
}
std::int32_t GameResult::PlayerValueA8(long long player_id) const {
  return ValueOf(player_id, &GameResultPlayerEntry::m_values_a, 8);
}
std::int32_t GameResult::PlayerValueA9(long long player_id) const {
  return ValueOf(player_id, &GameResultPlayerEntry::m_values_a, 9);
}
std::int32_t GameResult::PlayerValueA10(long long player_id) const {
  return ValueOf(player_id, &GameResultPlayerEntry::m_values_a, 10);
}
std::int32_t GameResult::PlayerValueA11(long long player_id) const {
  return ValueOf(player_id, &GameResultPlayerEntry::m_values_a, 11);
}
std::int32_t GameResult::PlayerValueA3(long long player_id) const {
  return ValueOf(player_id, &GameResultPlayerEntry::m_values_a, 3);
}
std::int32_t GameResult::PlayerValueA18(long long player_id) const {
  return ValueOf(player_id, &GameResultPlayerEntry::m_values_a, 18);
}
// The one query here that reads m_values_b, so its index is bounded by 24 rather than 26.
std::int32_t GameResult::PlayerValueB15(long long player_id) const {
  return ValueOf(player_id, &GameResultPlayerEntry::m_values_b, 15);
}

// These ignore their arguments but must stay virtual and in place, because callers reach the
// operations by position. Counting from zero, six ISerializable operations, two flag queries and
// ten value queries come first, which puts this one at 18. The order of declaration in the class
// sets the positions, not the order of definitions here.
bool GameResult::ReservedQuery18(long long, std::int32_t) const { return false; }
bool GameResult::ReservedQuery19(long long, std::int32_t) const { return false; }
std::int32_t GameResult::ReservedQuery20(long long, std::int32_t, std::int32_t) const { return 0; }
std::int32_t GameResult::ReservedQuery21(long long, std::int32_t) const { return 0; }
bool GameResult::ReservedQuery22(long long, std::int32_t) const { return false; }
bool GameResult::ReservedQuery23() const { return false; }
bool GameResult::ReservedQuery24(long long, std::int32_t) const { return false; }

bool GameResult::GetIdFlag(long long id) const {
  const auto found = m_id_flags.find(id);
  // A stored false and an absent id give the same answer. Using find leaves the map untouched,
  // where operator[] would insert an entry and could not be used in a const method.
  return found != m_id_flags.end() && found->second;
}

// The map key is not the player id, so a map search cannot replace this scan. With key 0 holding
// player 500 and key 3 holding player 700, a query for 700 visits both entries. The pointer refers
// into m_players and is valid only while that entry remains there.
const GameResultPlayerEntry* GameResult::FindPlayerEntry(long long player_id) const {
  for (const auto& [key, entry] : m_players) {
    if (entry.m_player_id == player_id) return &entry;
  }
  return nullptr;
}

namespace records_detail {

// Types used inside other records, such as the item records, MatchActivityInfo and the item lists,
// are described ahead of GameResult and GameWatcherInfo, which contain them.
void DeclareMatchResultRecords() {
  using oxa::reflection::Record;
  Record<Target_GameItemInfo>("Target_GameItemInfo")
      .Field("m_id", &Target_GameItemInfo::m_id)
      .Field("m_value_1", &Target_GameItemInfo::m_value_1)
      .Field("m_value_2", &Target_GameItemInfo::m_value_2)
      .Field("m_value_3", &Target_GameItemInfo::m_value_3)
      .Creator();
  Record<Player_GameItem>("Player_GameItem")
      .Field("m_id", &Player_GameItem::m_id)
      .Field("m_value", &Player_GameItem::m_value)
      .Creator();
  using Entry = GameResultPlayerEntry;
  // The alias shortens the member pointers only; the registered name is still the full text given
  // here.
  Record<Entry>("GameResultPlayerEntry")
      .Field("m_flags", &Entry::m_flags)
      .Field("m_player_id", &Entry::m_player_id)
      .Field("m_name", &Entry::m_name)
      .Field("m_values_a", &Entry::m_values_a)
      .Field("m_items_1", &Entry::m_items_1)
      .Field("m_items_2", &Entry::m_items_2)
      .Field("m_targets", &Entry::m_targets)
      .Field("m_map_a", &Entry::m_map_a)
      .Field("m_list_a", &Entry::m_list_a)
      .Field("m_values_c", &Entry::m_values_c)
      .Field("m_values_d", &Entry::m_values_d)
      .Field("m_map_b", &Entry::m_map_b)
      .Field("m_map_c", &Entry::m_map_c)
      .Field("m_values_e", &Entry::m_values_e)
      .Field("m_list_b", &Entry::m_list_b)
      .Field("m_value_f", &Entry::m_value_f)
      .Field("m_list_c", &Entry::m_list_c)
      .Field("m_values_b", &Entry::m_values_b)
      .Field("m_values_g", &Entry::m_values_g)
      .Field("m_set", &Entry::m_set)
      .Field("m_values_h", &Entry::m_values_h)
      .Field("m_buffer", &Entry::m_buffer)
      .Field("m_values_i", &Entry::m_values_i)
      .Creator();
  // These members carry no m_ prefix, and the registered names follow them exactly.
  Record<MatchActivityInfo>("MatchActivityInfo")
      .Field("weight", &MatchActivityInfo::weight)
      .Field("conditionType", &MatchActivityInfo::conditionType)
      .Field("conditionDesc", &MatchActivityInfo::conditionDesc)
      .Field("conditionParams", &MatchActivityInfo::conditionParams)
      .Field("rewardType", &MatchActivityInfo::rewardType)
      .Field("rewardDesc", &MatchActivityInfo::rewardDesc)
      .Field("rewardParams", &MatchActivityInfo::rewardParams)
      .Field("rewardResource", &MatchActivityInfo::rewardResource)
      .Creator();
  Record<PropNode>("PropNode")
      .Field("m_item_id", &PropNode::m_item_id)
      .Field("m_item_count", &PropNode::m_item_count)
      .Creator();
  // The six words are registered as a single array field, not as six fields.
  Record<ItemListEntry>("ItemListEntry").Field("words", &ItemListEntry::words).Creator();
  Record<ItemListGroup>("ItemListGroup")
      .Field("m_props", &ItemListGroup::m_props)
      .Field("m_props_2", &ItemListGroup::m_props_2)
      .Field("m_items_3", &ItemListGroup::m_items_3)
      .Creator();
  // The members named here are inherited from base_GameResult, so in C++ these pointers have the
  // base's member type even though they are written with GameResult. A field added to the base
  // does not appear in the description until it is listed here as well.
  Record<GameResult>("GameResult")
      .Field("m_id", &GameResult::m_id)
      .Field("m_value_1", &GameResult::m_value_1)
      .Field("m_value_2", &GameResult::m_value_2)
      .Field("m_flag_1", &GameResult::m_flag_1)
      .Field("m_flag_2", &GameResult::m_flag_2)
      .Field("m_values_3", &GameResult::m_values_3)
      .Field("m_buffer", &GameResult::m_buffer)
      .Field("m_values_4", &GameResult::m_values_4)
      .Field("m_players", &GameResult::m_players)
      .Field("m_map_1", &GameResult::m_map_1)
      .Field("m_map_2", &GameResult::m_map_2)
      .Field("m_map_3", &GameResult::m_map_3)
      .Field("m_map_4", &GameResult::m_map_4)
      .Field("m_value_5", &GameResult::m_value_5)
      .Field("m_activity", &GameResult::m_activity)
      .Field("m_id_flags", &GameResult::m_id_flags)
      .Field("m_flag_3", &GameResult::m_flag_3)
      .Field("m_values_6", &GameResult::m_values_6)
      .Field("m_flag_4", &GameResult::m_flag_4)
      .Field("m_map_5", &GameResult::m_map_5)
      .Field("m_flag_5", &GameResult::m_flag_5)
      .Field("m_flag_6", &GameResult::m_flag_6)
      .Field("m_list", &GameResult::m_list)
      .Field("m_value_7", &GameResult::m_value_7)
      .Field("m_flag_7", &GameResult::m_flag_7)
      .Field("m_values_8", &GameResult::m_values_8)
      .Creator();
  // As with GameResult, the members come from a plain base struct. m_items is registered as one
  // field and relies on the description of ItemListGroup above for its three lists.
  Record<GameWatcherInfo>("GameWatcherInfo")
      .Field("m_player_id", &GameWatcherInfo::m_player_id)
      .Field("m_name", &GameWatcherInfo::m_name)
      .Field("m_is_gm", &GameWatcherInfo::m_is_gm)
      .Field("m_items", &GameWatcherInfo::m_items)
      .Field("m_value", &GameWatcherInfo::m_value)
      .Field("m_text", &GameWatcherInfo::m_text)
      .Field("m_by_watcher_id", &GameWatcherInfo::m_by_watcher_id)
      .Creator();
}

}  // namespace records_detail
