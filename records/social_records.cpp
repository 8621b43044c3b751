/*
 * Keeps the texts of a wedding card and describes the social records for the generic forms. The
 * texts sit in a map of maps, first by player id and then by text key; the setters create the
 * levels they need, while the getters only look up and never add an entry. RemoveText also drops a
 * player whose last text is gone. The descriptions are separate from this logic and list each
 * record's fields in the order its generic form follows.
 */
#include "records/social_records.h"

#include <new>

#include "core/reflection/register.h"
#include "records/declarations.h"

// Replaces the player's whole set, so keys absent from player_texts are gone afterwards. An empty
// set is stored as well: GetPlayerTexts then returns true with an empty result. The return value
// is true on every call.
bool WeddingCard::SetPlayerTexts(long long player_id, const Texts& player_texts) {
  texts[player_id] = player_texts;
  return true;
}

// Returns false and leaves out as it was when the player has no entry; otherwise out is
// overwritten as a whole, not merged.
bool WeddingCard::GetPlayerTexts(long long player_id, Texts& out) const {
  const auto player = texts.find(player_id);
  if (player == texts.end()) return false;
  out = player->second;
  return true;
}

// Erasing by key does nothing for an unknown player, so no check is needed first.
void WeddingCard::RemovePlayerTexts(long long player_id) { texts.erase(player_id); }

bool WeddingCard::SetText(long long player_id, std::int32_t key, const std::string& text) {
  // Both subscripts insert what is missing. On a card without texts, player 7, key 2 and "a" give
  // one player with one text; a second call with "b" overwrites it, and the player's other keys
  // stay.
  texts[player_id][key] = text;
  return true;
}

// A missing player and a missing key both give false, with out unchanged. A text stored as empty
// is still found and gives true, so the result tells "not set" from "set to nothing".
bool WeddingCard::GetText(long long player_id, std::int32_t key, std::string& out) const {
  const auto player = texts.find(player_id);
  // Checked before the inner lookup, because the end iterator must not be dereferenced.
  if (player == texts.end()) return false;
  const auto found = player->second.find(key);
  if (found == player->second.end()) return false;
  out = found->second;
  return true;
}

void WeddingCard::RemoveText(long long player_id, std::int32_t key) {
  const auto player = texts.find(player_id);
  if (player == texts.end()) return;
  player->second.erase(key);
  // Drops the player with the last text, so that GetPlayerTexts reports false rather than an empty
  // set. With keys 1 and 2 stored, removing 1 keeps the player and removing 2 erases it. The erase
  // invalidates the iterator, so it has to stay the last use of it.
  if (player->second.empty()) texts.erase(player);
}

namespace records_detail {

// Called through g_RegisterSharedRecords, which makes sure it runs once. Each chain ends in
// Creator, which gives the description a way to make a new object of its class.
void DeclareSocialRecords() {
  using oxa::reflection::Record;
  Record<avatar_info_ex>("avatar_info_ex")
      .Field("avatar", &avatar_info_ex::avatar)
      .Field("process_params", &avatar_info_ex::process_params)
      .Creator();
  Record<RoomLoveRelationInfo>("RoomLoveRelationInfo")
      .Field("target_pstid", &RoomLoveRelationInfo::target_pstid)
      .Field("boy_pstid", &RoomLoveRelationInfo::boy_pstid)
      .Field("girl_pstid", &RoomLoveRelationInfo::girl_pstid)
      .Field("status", &RoomLoveRelationInfo::status)
      .Field("locked", &RoomLoveRelationInfo::locked)
      .Field("today_add", &RoomLoveRelationInfo::today_add)
      .Field("daily_add", &RoomLoveRelationInfo::daily_add)
      .Field("is_npc_marry", &RoomLoveRelationInfo::is_npc_marry)
      .Field("love_exp_multiple", &RoomLoveRelationInfo::love_exp_multiple)
      .Creator();
  // The nested map of texts is one field here, so a player entry left empty by SetPlayerTexts is
  // part of the described data too.
  Record<WeddingCard>("WeddingCard")
      .Field("value_a", &WeddingCard::value_a)
      .Field("card_ids", &WeddingCard::card_ids)
      .Field("card_extra", &WeddingCard::card_extra)
      .Field("texts", &WeddingCard::texts)
      .Field("value_b", &WeddingCard::value_b)
      .Field("value_c", &WeddingCard::value_c)
      .Creator();
  // The card field holds a whole WeddingCard, so a change to the fields of that record also
  // changes the generic form of this one.
  Record<WeddingLoveRelation>("WeddingLoveRelation")
      .Field("room_type", &WeddingLoveRelation::room_type)
      .Field("boy_id", &WeddingLoveRelation::boy_id)
      .Field("girl_id", &WeddingLoveRelation::girl_id)
      .Field("love_level", &WeddingLoveRelation::love_level)
      .Field("love_exp", &WeddingLoveRelation::love_exp)
      .Field("level_meaning", &WeddingLoveRelation::level_meaning)
      .Field("married_num", &WeddingLoveRelation::married_num)
      .Field("married_num_type", &WeddingLoveRelation::married_num_type)
      .Field("wedding_time", &WeddingLoveRelation::wedding_time)
      .Field("boy_invite_list", &WeddingLoveRelation::boy_invite_list)
      .Field("girl_invite_list", &WeddingLoveRelation::girl_invite_list)
      .Field("value_a", &WeddingLoveRelation::value_a)
      .Field("card", &WeddingLoveRelation::card)
      .Field("promise_data", &WeddingLoveRelation::promise_data)
      .Field("love_exp_lock", &WeddingLoveRelation::love_exp_lock)
      .Field("is_qixi_wedding", &WeddingLoveRelation::is_qixi_wedding)
      .Creator();
  Record<GuildSimpleInfo>("GuildSimpleInfo")
      .Field("guild_id", &GuildSimpleInfo::guild_id)
      .Field("guild_name", &GuildSimpleInfo::guild_name)
      .Field("guild_status", &GuildSimpleInfo::guild_status)
      .Field("guild_level", &GuildSimpleInfo::guild_level)
      .Field("color_type", &GuildSimpleInfo::color_type)
      .Field("color_custom", &GuildSimpleInfo::color_custom)
      .Field("badge_type", &GuildSimpleInfo::badge_type)
      .Field("badge_data", &GuildSimpleInfo::badge_data)
      .Field("values_a", &GuildSimpleInfo::values_a)
      .Field("flag_a", &GuildSimpleInfo::flag_a)
      .Field("value_b", &GuildSimpleInfo::value_b)
      .Field("values_c", &GuildSimpleInfo::values_c)
      .Field("data_b", &GuildSimpleInfo::data_b)
      .Creator();
  Record<ClanSimpleInfo>("ClanSimpleInfo")
      .Field("clan_id", &ClanSimpleInfo::clan_id)
      .Field("clan_name", &ClanSimpleInfo::clan_name)
      .Field("chief_id", &ClanSimpleInfo::chief_id)
      .Field("clan_head_base_uir", &ClanSimpleInfo::clan_head_base_uir)
      .Field("value_a", &ClanSimpleInfo::value_a)
      .Field("text_a", &ClanSimpleInfo::text_a)
      .Field("value_b", &ClanSimpleInfo::value_b)
      .Field("value_c", &ClanSimpleInfo::value_c)
      .Creator();
  Record<PlayerClanSimpleInfo>("PlayerClanSimpleInfo")
      .Field("clan_title", &PlayerClanSimpleInfo::clan_title)
      .Field("value_a", &PlayerClanSimpleInfo::value_a)
      .Creator();
  // Only the eight-value constructor: the creator passes zeros, as the
  // game-round reading does.
  Record<BuffInfo>("BuffInfo")
      .Field("buff_id", &BuffInfo::buff_id)
      .Field("effect_type", &BuffInfo::effect_type)
      .Field("effect_value", &BuffInfo::effect_value)
      .Field("value_d", &BuffInfo::value_d)
      .Field("values_e", &BuffInfo::values_e)
      .Creator(+[]() -> void* { return new (std::nothrow) BuffInfo(0, 0, 0, 0, 0, 0, 0, 0); });
}

}  // namespace records_detail
