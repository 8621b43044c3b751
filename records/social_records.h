#pragma once
// Social and relationship records: the extended avatar, the love and
// wedding relations, the guild, the clan and buffs. Generic stream forms
// over the class descriptions declared in social_records.cpp.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/reflection/type_code.h"
#include "core/stream/stream_buf.h"
#include "records/appearance_records.h"
#include "records/avatar_info.h"
#include "records/shared_record.h"

class avatar_info_ex;
class RoomLoveRelationInfo;
class WeddingCard;
class WeddingLoveRelation;
class GuildSimpleInfo;
class ClanSimpleInfo;
class PlayerClanSimpleInfo;
class BuffInfo;
KOV_REFLECTED_CLASS(avatar_info_ex, 1130, 10);
KOV_REFLECTED_CLASS(GuildSimpleInfo, 1220, 550);
KOV_REFLECTED_CLASS(RoomLoveRelationInfo, 1340, 50);
KOV_REFLECTED_CLASS(WeddingLoveRelation, 1340, 120);
KOV_REFLECTED_CLASS(WeddingCard, 1340, 200);
KOV_REFLECTED_CLASS(ClanSimpleInfo, 1410, 150);
KOV_REFLECTED_CLASS(PlayerClanSimpleInfo, 1410, 180);
KOV_REFLECTED_CLASS(BuffInfo, 1660, 20010);

// The body parts and the process parameters of each dressed item type.
class avatar_info_ex final : public SharedRecord<avatar_info_ex, ISerializable> {
 public:
  avatar_info avatar;
  std::map<long long, TProcessParam> process_params;

  friend bool operator==(const avatar_info_ex&, const avatar_info_ex&) = default;
};

// The love relation shown for a player in a room.
class RoomLoveRelationInfo final : public SharedRecord<RoomLoveRelationInfo, ISerializable> {
 public:
  // The status of a player in a relation.
  static constexpr std::int32_t kInRelation = 2;

  long long target_pstid = 0;
  long long boy_pstid = 0;
  long long girl_pstid = 0;
  std::int32_t status = 0;
  bool locked = false;
  std::int32_t today_add = 0;
  std::int32_t daily_add = 10000;
  bool is_npc_marry = false;
  float love_exp_multiple = 1.0f;

  friend bool operator==(const RoomLoveRelationInfo&, const RoomLoveRelationInfo&) = default;
};

// A wedding card: ids by slot and texts by player and key. Its text
// operations follow the six of ISerializable, in this order.
class WeddingCard final : public SharedRecord<WeddingCard, ISerializable> {
 public:
  static constexpr int kSlots = 10;
  using Texts = std::map<std::int32_t, std::string>;

  // Adds the player when absent and replaces its whole map with a copy of
  // texts; true.
  virtual bool SetPlayerTexts(long long player_id, const Texts& player_texts);
  // Copies the player's map into out; false (out untouched) when absent.
  virtual bool GetPlayerTexts(long long player_id, Texts& out) const;
  // Removes the player and its texts; nothing when absent.
  virtual void RemovePlayerTexts(long long player_id);
  // Stores a copy of text under the player and key, adding either; true.
  virtual bool SetText(long long player_id, std::int32_t key, const std::string& text);
  // Copies the text under the player and key into out; false (out
  // untouched) when either is absent.
  virtual bool GetText(long long player_id, std::int32_t key, std::string& out) const;
  // Removes the key's text, and the player when no text of it is left.
  virtual void RemoveText(long long player_id, std::int32_t key);

  std::int32_t value_a = 0;
  long long card_ids[kSlots] = {};
  long long card_extra[kSlots] = {};
  std::map<long long, Texts> texts;
  std::int32_t value_b = 0;
  std::int32_t value_c = 0;

  friend bool operator==(const WeddingCard&, const WeddingCard&) = default;
};

// The wedding relation of a couple.
class WeddingLoveRelation final : public SharedRecord<WeddingLoveRelation, ISerializable> {
 public:
  std::int32_t room_type = 0;
  long long boy_id = 0;
  long long girl_id = 0;
  std::int32_t love_level = 0;
  std::int32_t love_exp = 0;
  std::string level_meaning;
  std::int32_t married_num = 0;
  std::int32_t married_num_type = 0;
  long long wedding_time = 0;
  std::vector<long long> boy_invite_list;
  std::vector<long long> girl_invite_list;
  std::int32_t value_a = 0;
  WeddingCard card;
  std::string promise_data;
  bool love_exp_lock = false;
  bool is_qixi_wedding = false;

  friend bool operator==(const WeddingLoveRelation&, const WeddingLoveRelation&) = default;
};

// The player's guild. Copies assign both byte buffers by content.
class GuildSimpleInfo final : public SharedRecord<GuildSimpleInfo, ISerializable> {
 public:
  long long guild_id = 0;
  std::string guild_name;
  std::int32_t guild_status = 0;
  std::int32_t guild_level = 0;
  std::int32_t color_type = 0;
  std::int32_t color_custom = 0;
  std::int32_t badge_type = 0;
  // The badge picture's bytes.
  CDynamicStreamBuf badge_data{0};
  std::int32_t values_a[6] = {0, 0, 0, 0, 0, -1};
  std::uint8_t flag_a = 1;
  std::int32_t value_b = 0;
  std::int32_t values_c[3] = {};
  CDynamicStreamBuf data_b{128};

  friend bool operator==(const GuildSimpleInfo&, const GuildSimpleInfo&) = default;
};

// The clan; clan_id 0 means none.
class ClanSimpleInfo final : public SharedRecord<ClanSimpleInfo, ISerializable> {
 public:
  long long clan_id = 0;
  std::string clan_name;
  long long chief_id = 0;
  std::string clan_head_base_uir;
  std::int32_t value_a = 0;
  std::string text_a;
  std::int32_t value_b = 0;
  std::int32_t value_c = 0;

  friend bool operator==(const ClanSimpleInfo&, const ClanSimpleInfo&) = default;
};

// The player's place in the clan.
class PlayerClanSimpleInfo final : public SharedRecord<PlayerClanSimpleInfo, ISerializable> {
 public:
  std::string clan_title;
  long long value_a = 0;

  friend bool operator==(const PlayerClanSimpleInfo&, const PlayerClanSimpleInfo&) = default;
};

// One buff of a player. Built from eight values in field order: the third
// and fourth widen with their sign into the 64-bit fields.
class BuffInfo final : public SharedRecord<BuffInfo, ISerializable> {
 public:
  BuffInfo(std::int32_t buff, std::int32_t effect, std::int32_t value, std::int32_t extra, std::int32_t e0,
           std::int32_t e1, std::int32_t e2, std::int32_t e3)
      : buff_id(buff), effect_type(effect), effect_value(value), value_d(extra), values_e{e0, e1, e2, e3} {}

  std::int32_t buff_id;
  std::int32_t effect_type;
  long long effect_value;
  long long value_d;
  std::int32_t values_e[4];

  friend bool operator==(const BuffInfo&, const BuffInfo&) = default;
};
