/*
 * Turns one player element of a round record's tree into a SingleRoundPlayerInfo, and reads the
 * avatar and skill blobs that other sections share. g_ReadPlayerInfo appends an empty player and
 * passes the element down; the local readers find their own section in it and fill their part of
 * the player. An absent or unreadable value leaves a default instead of stopping the read, so the
 * bool readers all return true and their results are dropped. The tree is outside input, so a
 * number from it that indexes a fixed array is range-checked first.
 */
#include "game_record/round_player.h"

#include <string>
#include <utility>

#include "game_record/record_values.h"
#include "name_codec/name_data_buf.h"

namespace KOV_CLIENT {
namespace {

using round_record::ForEachItem;
using round_record::Key;
using round_record::Read;
using round_record::ReadOr;

// The badge's chunks: each at most 256 digits, written 128 bytes apart.
// The list is outside input of no stated length: past kMaxBadgeChunks (64
// KiB of badge) it ends as at an invalid chunk.
constexpr std::size_t kBadgeChunkDigits = 256;
// Two hex digits make one byte, so this has to stay half of kBadgeChunkDigits; otherwise a full
// chunk would no longer fit its window exactly.
constexpr std::uint32_t kBadgeChunkBytes = 128;
constexpr std::size_t kMaxBadgeChunks = 512;

bool g_ReadEquipInfo(const variant* player, ItemListGroup& equips) {
  ForEachItem(Key(player, "EquipInfo"), [&](const variant* item) {
    PropNode equip;
    equip.m_item_id = ReadOr<long long>(item, "EquipType", 0);
    equip.m_item_count = ReadOr<std::int32_t>(item, "EquipCount", 0);
    equips.m_props.push_back(equip);
  });
  return true;
}

bool g_ReadBodyPartInfo(const variant* player, avatar_info& avatar) {
  ForEachItem(Key(player, "BodyPartInfoId"), [&](const variant* item) {
    const auto slot = ReadOr<std::int32_t>(item, "BodyPartSlot", 0);
    const auto id = ReadOr<long long>(item, "BodyPartId", 0);
    // The slot comes from the record and indexes body_parts, so both ends are checked: -1 and
    // kSlots are dropped. An item without BodyPartSlot counts as slot 0, and a later item of a
    // slot overwrites the earlier one.
    if (slot >= 0 && slot < avatar_info::kSlots) avatar.body_parts[slot] = id;
  });
  return true;
}

bool g_ReadPaintBottle(const variant* item, TPaintData& paint) {
  Read(item, "PaintBottle", paint.paint_bottle);
  Read(item, "EquipBottleIdx", paint.equip_bottle_idx);
  Read(item, "BrightNess", paint.brightness);
  Read(item, "Saturation", paint.saturation);
  return true;
}

// Three-part values are spread over single keys, and each part is read on its own: with only
// ScaleX present, scale[1] and scale[2] keep what the caller's accessory started with.
bool g_ReadAccessory(const variant* item, TAccessoryData& accessory) {
  Read(item, "Accessory", accessory.accessory);
  Read(item, "EquipAccessIdx", accessory.equip_access_idx);
  Read(item, "Bodypart", accessory.bodypart);
  Read(item, "ScaleX", accessory.scale[0]);
  Read(item, "ScaleY", accessory.scale[1]);
  Read(item, "ScaleZ", accessory.scale[2]);
  Read(item, "RotateAngel", accessory.rotate_angel);
  Read(item, "OffX", accessory.offset[0]);
  Read(item, "OffY", accessory.offset[1]);
  Read(item, "OffZ", accessory.offset[2]);
  Read(item, "Org0", accessory.org[0]);
  Read(item, "Org1", accessory.org[1]);
  Read(item, "Org2", accessory.org[2]);
  Read(item, "Dir0", accessory.dir[0]);
  Read(item, "Dir1", accessory.dir[1]);
  Read(item, "Dir2", accessory.dir[2]);
  Read(item, "ObjIdx", accessory.obj_idx);
  Read(item, "MeshName", accessory.mesh_name);
  return true;
}

// Each item is read into a new local, so a key missing from the second bottle cannot inherit the
// first one's value.
bool g_ReadProcessParm(const variant* process, TProcessParam& param) {
  ForEachItem(Key(process, "PaintBottles"), [&](const variant* item) {
    TPaintData paint;
    g_ReadPaintBottle(item, paint);
    param.paint_bottles.bottles.push_back(std::move(paint));
  });
  ForEachItem(Key(process, "Accessories"), [&](const variant* item) {
    TAccessoryData accessory;
    g_ReadAccessory(item, accessory);
    param.accessories.accessories.push_back(std::move(accessory));
  });
  return true;
}

// The first entry of an item type stays.
bool g_ReadItemProcessParm(const variant* player, std::map<long long, TProcessParam>& params) {
  ForEachItem(Key(player, "ItemProcessParm"), [&](const variant* item) {
    const auto type = ReadOr<long long>(item, "ItemType", 0);
    const variant* process = Key(item, "ProcessParm");
    // The check comes before the parsing, so a repeated type costs no work. An item without
    // ProcessParm does not claim its type: if type 12 comes first without it and later with it,
    // the later one is stored.
    if (process == nullptr || params.contains(type)) return;
    TProcessParam param;
    g_ReadProcessParm(process, param);
    params.emplace(type, std::move(param));
  });
  return true;
}

// One colour item's glow and dye bottles by body part; later entries of a
// key replace earlier ones.
ExquisiteProcessParam ReadColorItem(const variant* item) {
  ExquisiteProcessParam param;
  ForEachItem(Key(item, "glow_bottle_map"), [&](const variant* glow) {
    // Part 0 is a valid key, so a missing body part has to read as -1 to be dropped below.
    const auto part = ReadOr<std::int32_t>(glow, "body_part_id", -1);
    const auto bottle = ReadOr<long long>(glow, "glow_bottle_id", 0);
    if (part >= 0) param.glow_bottles[part] = bottle;
  });
  ForEachItem(Key(item, "dye_bottle_map"), [&](const variant* dye) {
    const auto part = ReadOr<std::int32_t>(dye, "body_part_id", -1);
    if (part < 0) return;
    DyeColorBottles bottles;
    ForEachItem(Key(dye, "dye_bottle_data"), [&](const variant* data) {
      const auto area = ReadOr<std::int32_t>(data, "area_id", 0);
      DyeColorBottleData bottle;
      bottle.dye_bottle_id = ReadOr<long long>(data, "dye_bottle_id", 0);
      bottle.paint_area_id = ReadOr<std::int32_t>(data, "paint_area_id", 0);
      // A missing area_id reads as 0 and so drops the bottle; stored areas start at 1.
      if (area > 0) bottles.bottles[area] = bottle;
    });
    // The part's whole bottle set is replaced, not merged: if part 3 comes with areas 1 and 2 and
    // then again with area 2 alone, only area 2 remains.
    param.dye_bottles[part] = std::move(bottles);
  });
  return param;
}

bool g_ReadColorMap(const variant* player, std::map<long long, ExquisiteProcessParam>& params) {
  ForEachItem(Key(player, "color_map"), [&](const variant* item) {
    const auto id = ReadOr<long long>(item, "color_item_id", 0);
    if (id != 0) params[id] = ReadColorItem(item);
  });
  return true;
}

// Chunk i at byte i * 128; a short chunk leaves the rest of its window 0.
void g_ReadGuildBadge(const variant* chunks, CDynamicStreamBuf& badge) {
  std::size_t index = 0;
  // The callback has no way to end ForEachItem early, so this flag makes it skip everything after
  // the first bad chunk. Chunks written before that stay in badge.
  bool valid = true;
  ForEachItem(chunks, [&](const variant* chunk) {
    if (!valid || index == kMaxBadgeChunks) {
      valid = false;
      return;
    }
    std::string digits;
    round_record::Convert(chunk, digits);
    // An odd count would split a byte, and more than 256 digits would reach into the next chunk's
    // window. An empty chunk passes and still takes up an index, so the next one lands 128 bytes
    // further on.
    if (digits.size() % 2 != 0 || digits.size() > kBadgeChunkDigits) {
      valid = false;
      return;
    }
    // Example: chunk 0 has 200 digits and fills bytes 0 to 99. Chunk 1 has offset 128, so the loop
    // below first appends min(128, 128 - 100) = 28 zeros, and the chunk then goes in at 128. Gaps
    // are filled only on the way to a next chunk, so a short last chunk is not padded.
    const auto offset = static_cast<std::uint32_t>(index * kBadgeChunkBytes);
    static constexpr std::uint8_t kZeros[kBadgeChunkBytes] = {};
    while (badge.Size() < offset) badge.Write(kZeros, badge.Size(), std::min(kBadgeChunkBytes, offset - badge.Size()));
    g_HexToStream(digits.c_str(), badge, offset);
    ++index;
  });
}

bool g_ReadGuildInfo(const variant* player, GuildSimpleInfo& guild) {
  const variant* info = Key(player, "GuildInfo");
  if (info == nullptr) return true;
  guild.guild_id = ReadOr<long long>(info, "GuildID", 0);
  // A missing or zero GuildID ends the section here, before the name, the level or the badge is
  // looked at.
  if (guild.guild_id == 0) return true;
  // The encoded key wins by being present, not by decoding well: with GuildNameDataBuf there,
  // GuildName is not consulted even if the first cannot be read. The pet, clan and player names
  // follow the same rule.
  if (Key(info, "GuildNameDataBuf") != nullptr) {
    round_record::ReadHexName(info, "GuildNameDataBuf", guild.guild_name);
  } else {
    round_record::ReadUtf8(info, "GuildName", guild.guild_name);
  }
  Read(info, "GuildStatus", guild.guild_status);
  Read(info, "GuildLevel", guild.guild_level);
  Read(info, "ColorType", guild.color_type);
  Read(info, "ColorCustom", guild.color_custom);
  Read(info, "BadgeType", guild.badge_type);
  const variant* chunks = Key(info, "BadgeDynBuffData");
  // BadgePicLen only switches the badge on; how many bytes are written depends on the chunks. A
  // missing length reads as -1 and leaves badge_data alone.
  if (ReadOr<std::int32_t>(info, "BadgePicLen", -1) > 0 && chunks != nullptr)
    g_ReadGuildBadge(chunks, guild.badge_data);
  return true;
}

bool g_ReadPetInfo(const variant* player, PetShowInfo& pet) {
  const variant* info = Key(player, "PetInfo");
  if (info == nullptr) return true;
  Read(info, "petid", pet.m_pet_id);
  Read(info, "pst", pet.m_pet_pst);
  Read(info, "summon_id", pet.m_summon_id);
  Read(info, "change_avt_id", pet.m_change_avt_id);
  if (Key(info, "nickDataBuf") != nullptr) {
    round_record::ReadHexName(info, "nickDataBuf", pet.m_nick);
  } else {
    round_record::ReadUtf8(info, "nick", pet.m_nick);
  }
  Read(info, "sex", pet.m_sex);
  Read(info, "exp", pet.m_exp);
  // The pet's avatar keys sit under PetInfo, so info is passed here and not player.
  g_ReadAvatarData(info, pet.m_appearance);
  return true;
}

bool g_ReadLoveRelation(const variant* player, RoomLoveRelationInfo& love) {
  const variant* info = Key(player, "LoveRelation");
  if (info == nullptr) return true;
  Read(info, "target_pstid", love.target_pstid);
  Read(info, "boy_pstid", love.boy_pstid);
  Read(info, "girl_pstid", love.girl_pstid);
  Read(info, "Status", love.status);
  Read(info, "Locked", love.locked);
  Read(info, "TodayAdd", love.today_add);
  Read(info, "DailyAdd", love.daily_add);
  Read(info, "is_npc_marry", love.is_npc_marry);
  Read(info, "love_exp_multiple", love.love_exp_multiple);
  return true;
}

bool g_ReadBuffInfo(const variant* player, std::vector<BuffInfo>& buffs) {
  ForEachItem(Key(player, "BuffInfo"), [&](const variant* item) {
    BuffInfo buff(0, 0, 0, 0, 0, 0, 0, 0);
    Read(item, "buffid", buff.buff_id);
    Read(item, "effecttype", buff.effect_type);
    Read(item, "effectvalue", buff.effect_value);
    buffs.push_back(std::move(buff));
  });
  return true;
}

// A clan's name and title are taken as they stand, without conversion.
bool g_ReadClanInfo(const variant* player, ClanSimpleInfo& clan, PlayerClanSimpleInfo& place) {
  const variant* info = Key(player, "ClanInfo");
  if (info == nullptr) return true;
  // As with the guild, id 0 ends the section. The clan's own data goes to clan, the player's title
  // in it to place.
  clan.clan_id = ReadOr<long long>(info, "ClanID", 0);
  if (clan.clan_id == 0) return true;
  if (Key(info, "ClanNameDataBuf") != nullptr) {
    round_record::ReadHexName(info, "ClanNameDataBuf", clan.clan_name);
  } else {
    Read(info, "ClanName", clan.clan_name);
  }
  Read(info, "ChiefID", clan.chief_id);
  if (Key(info, "ClanTitleDataBuf") != nullptr) {
    round_record::ReadHexName(info, "ClanTitleDataBuf", place.clan_title);
  } else {
    Read(info, "ClanTitle", place.clan_title);
  }
  Read(info, "ClanHeadBaseUir", clan.clan_head_base_uir);
  return true;
}

bool g_ReadPveAttackInfo(const variant* player, PveAttackInfo& attack) {
  const variant* info = Key(player, "PveAttackInfo");
  if (info == nullptr) return true;
  // A name's position in this table is its index in m_values: "professional" fills m_values[0] and
  // "skill_id" m_values[6]. Inserting a name moves the values after it to other slots.
  static constexpr const char* kValues[] = {"professional",  "level",      "hp_value", "attack_value",
                                            "defense_value", "cure_value", "skill_id"};
  for (std::size_t i = 0; i < std::size(kValues); ++i) Read(info, kValues[i], attack.m_values[i]);
  Read(info, "weapon_effect", attack.m_weapon_effect);
  Read(info, "run_effect", attack.m_run_effect);
  Read(info, "weapon_attack_value", attack.m_weapon_attack_value);
  Read(info, "weapon_defense_value", attack.m_weapon_defense_value);
  Read(info, "weapon_cure_value", attack.m_weapon_cure_value);
  return true;
}

bool g_ReadAstrolabeInfo(const variant* player, std::set<std::int32_t>& levels) {
  ForEachItem(Key(player, "AstrolabeInfo"),
              [&](const variant* item) { levels.insert(ReadOr<std::int32_t>(item, "level_id", 0)); });
  return true;
}

bool g_ReadNgpkInfo(const variant* player, SingleRoundPlayerInfo& info) {
  const variant* ngpk = Key(player, "NgpkInfo");
  if (ngpk == nullptr) return true;
  Read(ngpk, "gpk_score", info.m_gpk_score);
  Read(ngpk, "elo", info.m_elo);
  Read(ngpk, "gpk_level", info.m_gpk_level);
  Read(ngpk, "match_type", info.m_match_type);
  // The record holds a bool and the field a number, hence the local. The field changes only when
  // Read succeeds; a missing key does not reset it to 0.
  if (bool black = false; Read(ngpk, "is_team_black", black)) info.m_is_team_black = black ? 1 : 0;
  Read(ngpk, "pre_expend_score", info.m_pre_expend_score);
  return true;
}

bool g_ReadInitAvatars(const variant* player, long long (&avatars)[9]) {
  ForEachItem(Key(player, "init_avt_list"), [&](const variant* item) {
    const auto index = ReadOr<std::int32_t>(item, "init_avt_id", 0);
    const auto avatar = ReadOr<long long>(item, "init_avt", 0);
    // The parameter type fixes the array at nine entries, so 0 to 8 pass and 9 is dropped. An item
    // without init_avt_id writes entry 0.
    if (index >= 0 && index < static_cast<std::int32_t>(std::size(avatars))) avatars[index] = avatar;
  });
  return true;
}

bool g_ReadIngameBuffs(const variant* list, std::vector<InGameBuff>& buffs) {
  ForEachItem(list, [&](const variant* item) {
    InGameBuff buff;
    Read(item, "buff_type", buff.m_buff_type);
    Read(item, "buff_value", buff.m_buff_value);
    Read(item, "skill_name", buff.m_skill_name);
    Read(item, "param1", buff.m_param1);
    buffs.push_back(std::move(buff));
  });
  return true;
}

// Items without both keys are skipped; the first weight of an item stays.
bool g_ReadAiSkillWeights(const variant* list, std::map<std::int32_t, std::int32_t>& weights) {
  ForEachItem(list, [&](const variant* item) {
    // ReadOr alone would turn a missing key into 0 and store a pair the record does not hold. A
    // key that is present but unreadable still counts as 0.
    if (Key(item, "aiItem") == nullptr || Key(item, "aiWeight") == nullptr) return;
    weights.emplace(ReadOr<std::int32_t>(item, "aiItem", 0), ReadOr<std::int32_t>(item, "aiWeight", 0));
  });
  return true;
}

// A bool read through a temporary that starts false, into a flag bit.
void ReadFlag(const variant* player, std::string_view key, std::uint64_t bit, PlayerFullInfo& info) {
  // An absent key gives false and so clears the bit. A caller that wants to keep the bit has to
  // look for the key first, as is done for "fight_status".
  info.SetFlags(bit, ReadOr(player, key, false));
}

}  // namespace

void g_ReadAvatarData(const variant* element, AvatarData& avatar) {
  const variant* blob = Key(element, "AvatarData");
  // AvatarLen is a switch and is not compared with the blob: 1 lets a blob of any size through,
  // while 0 or a missing length leaves avatar as it was.
  if (ReadOr<std::int32_t>(element, "AvatarLen", -1) <= 0 || blob == nullptr) return;
  // A blob that runs out keeps the fields it gave; the avatar has no other source.
  static_cast<void>(round_record::ReadBlobRecord(blob, avatar));
}

bool g_ReadSkillStructs(const variant* list, std::map<std::int32_t, SkillEntry>& skills) {
  ForEachItem(list, [&](const variant* item) {
    const auto id = ReadOr<std::int32_t>(item, "skill_id", 0);
    const variant* blob = Key(item, "skill_struct");
    if (ReadOr<std::int32_t>(item, "skill_struct_len", -1) <= 0 || blob == nullptr) return;
    // The blob is decoded into a local, so one that runs out halfway cannot damage a stored entry:
    // if skill 5 comes first whole and then cut short, the whole one stays. The avatar above is
    // more lenient and keeps partial fields.
    SkillEntry skill;
    if (round_record::ReadBlobRecord(blob, skill)) skills[id] = std::move(skill);
  });
  return true;
}

bool g_ReadPlayerInfo(const variant* player, std::vector<SingleRoundPlayerInfo>& players) {
  // Read where it is appended: a player is a few kilobytes of tables.
  SingleRoundPlayerInfo& info = players.emplace_back();
  // info refers into players, so nothing called from here may append to that vector: a
  // reallocation would leave the reference dangling. The readers below get info or parts of it,
  // not the vector.
  info.m_player_id = ReadOr<long long>(player, "PlayerId", 0);
  // This key has a numbered array slot instead of a named field, so the index alone ties the two
  // together. The same goes for m_values_b[17], m_misc_a[2] and m_misc_b[3] below.
  info.m_misc_d[2] = ReadOr<std::int32_t>(player, "area_id", 0);
  info.m_day_and_type = static_cast<std::uint32_t>(ReadOr<std::int32_t>(player, "dan_type", 0));
  Read(player, "AntiAddictionStatus", info.m_anti_addiction_status);
  Read(player, "TeamIndex", info.m_team_index);
  g_ReadEquipInfo(player, info.m_equips);
  if (Key(player, "NameDataBuf") != nullptr) {
    round_record::ReadHexName(player, "NameDataBuf", info.m_name);
  } else {
    round_record::ReadUtf8(player, "Name", info.m_name);
  }
  Read(player, "TopScore", info.m_top_score);
  Read(player, "TopEvaluation", info.m_top_evaluation);
  Read(player, "GameroundPlayedCount", info.m_played_count);
  Read(player, "m_DJkeyMapType", info.m_dj_key_map_type);
  Read(player, "m_innerInputState", info.m_values_b[17]);
  Read(player, "pve_fight_capacityA", info.m_pve_fight_capacity_a);
  Read(player, "pve_fight_capacityB", info.m_pve_fight_capacity_b);
  Read(player, "getrewardtimes", info.m_get_reward_times);
  g_ReadColorMap(player, info.m_exquisite_params);
  g_ReadBodyPartInfo(player, info.m_avatar.avatar);
  g_ReadItemProcessParm(player, info.m_avatar.process_params);
  g_ReadPetInfo(player, info.m_pet);
  g_ReadGuildInfo(player, info.m_guild);
  g_ReadLoveRelation(player, info.m_love_relation);
  g_ReadBuffInfo(player, info.m_buffs);
  g_ReadClanInfo(player, info.m_clan, info.m_player_clan);
  g_ReadPveAttackInfo(player, info.m_pve_attack);
  g_ReadAstrolabeInfo(player, info.m_astrolabe_levels);
  g_ReadNgpkInfo(player, info);
  Read(player, "ReputationGrowLeaveToday", info.m_reputation_grow_left_today);
  info.m_sex = ReadOr(player, "Male", true) ? 0 : 1;
  Read(player, "pose_resid", info.m_pose[0]);
  Read(player, "pose_beautiful_show", info.m_pose[1]);
  Read(player, "PeerageLevel", info.m_peerage_level);
  Read(player, "PurpleLevel", info.m_purple_level);
  Read(player, "random_team_status", info.m_random_team_status);
  Read(player, "value_honour", info.m_value_honour);
  Read(player, "value_fortune", info.m_value_fortune);
  ReadFlag(player, "value_auc_id", PlayerFullInfo::kFlagAucId, info);
  Read(player, "honour_dancer_star_id", info.m_honour_dancer_star_id);
  ReadFlag(player, "return_buff", PlayerFullInfo::kFlagReturnBuff, info);
  ReadFlag(player, "spring_festival_return", PlayerFullInfo::kFlagSpringFestivalReturn, info);
  // The field is narrower than the number read, so the value goes through a local and keeps its
  // low eight bits as a signed number: 200 becomes -56 and 300 becomes 44. Without a readable key
  // the field is not written.
  if (std::int32_t camp = 0; Read(player, "national_day_camp", camp))
    info.m_national_day_camp = static_cast<std::int8_t>(camp & 0xFF);
  Read(player, "head_show_flag", info.m_misc_a[2]);
  Read(player, "gpk_title", info.m_misc_b[3]);
  Read(player, "cur_title_id", info.m_cur_title_id);
  g_ReadInitAvatars(player, info.m_init_avatar);
  if (Key(player, "fight_status") != nullptr) ReadFlag(player, "fight_status", PlayerFullInfo::kFlagFightStatus, info);
  if (const variant* list = Key(player, "ingame_buff")) g_ReadIngameBuffs(list, info.m_ingame_buffs);
  if (const variant* list = Key(player, "skill_list")) g_ReadSkillStructs(list, info.m_skills);
  Read(player, "m_is_npc_player", info.m_is_npc_player);
  if (const variant* list = Key(player, "AI_skill_Weight_map")) g_ReadAiSkillWeights(list, info.m_ai_skill_weights);
  return true;
}

}  // namespace KOV_CLIENT
