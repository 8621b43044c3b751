/*
 * Fills the lists and nested elements of a GameInfo from the record's tree. The g_ functions are
 * the entry points; the local ones hold the shapes they share, such as rewards under two sets of
 * keys, plain id lists and length-guarded structure blobs. An item is mostly built in a local and
 * then moved into its container, so a bad value costs a field or an item and not the list. The
 * bool readers return false just when their value is absent, so an empty list that is present
 * still counts as read.
 */
#include "game_record/round_sections.h"

#include <string>
#include <utility>

#include "game_record/record_values.h"
#include "game_record/round_player.h"

namespace KOV_CLIENT {
namespace {

using round_record::ForEachItem;
using round_record::Key;
using round_record::Read;
using round_record::ReadOr;

void ReadConditions(const variant* list, std::vector<StoryLevelCondition>& conditions) {
  ForEachItem(list, [&](const variant* item) {
    StoryLevelCondition condition;
    condition.m_index = ReadOr<std::int32_t>(item, "LevelConIdx", 0);
    condition.m_counts = ReadOr<std::int32_t>(item, "LevelConCounts", 0);
    // Only the low eight bits are kept, as a signed number: 3 stays 3, but 200 becomes -56.
    condition.m_show_type = static_cast<std::int8_t>(ReadOr<std::int32_t>(item, "LevelConShowtype", 0) & 0xFF);
    conditions.push_back(condition);
  });
}

// The reward of a story level and the roll reward of a PVP round differ
// only in their keys.
struct RewardKeys {
  const char* type;
  const char* boy_type_id;
  const char* girl_type_id;
  const char* item_count;
};
// The strings are matched to the fields of RewardKeys by position. Swapping two of them would
// still compile and would put the ids for boys into the field for girls, so a change of field
// order has to be followed in both tables.
constexpr RewardKeys kLevelRewardKeys{"Type", "BoyTypeId", "GirlTypeId", "ItemCount"};
constexpr RewardKeys kRollRewardKeys{"type", "boy_type_id", "girl_type_id", "item_count"};

void ReadRewards(const variant* list, const RewardKeys& keys, std::vector<RewardInfo>& rewards) {
  ForEachItem(list, [&](const variant* item) {
    RewardInfo reward;
    Read(item, keys.type, reward.type);
    Read(item, keys.boy_type_id, reward.boy_type_id);
    Read(item, keys.girl_type_id, reward.girl_type_id);
    Read(item, keys.item_count, reward.item_count);
    rewards.push_back(std::move(reward));
  });
}

void ReadStoryLevel(const variant* element, StoryLevelGameInfo& level) {
  Read(element, "LevelId", level.m_level_id);
  // A list's place in this table is its index in m_conditions, from "MainConList" at 0 to
  // "FourthConList" at 3; m_conditions needs an entry for each name.
  static constexpr const char* kConditionLists[] = {"MainConList", "SubConList", "ThirdConList", "FourthConList"};
  for (std::size_t i = 0; i < std::size(kConditionLists); ++i)
    ReadConditions(Key(element, kConditionLists[i]), level.m_conditions[i]);
  ReadRewards(Key(element, "RewardList"), kLevelRewardKeys, level.m_rewards);
  // This name and the boss name are read as they stand, while an NPC's name goes through
  // ReadHexName.
  Read(element, "LevelNameDataBuf", level.m_level_name);
  Read(element, "LevelHard", level.m_level_hard);
  Read(element, "BossNameDataBuf", level.m_boss_name);
  Read(element, "bPassed", level.m_passed);
}

void ReadNpcBodyParts(const variant* list, std::vector<NpcGameInfo::BodyPart>& parts) {
  // With an even count, child i + 1 exists for each i the loop visits.
  if (list == nullptr || list->Count() % 2 != 0) return;
  for (unsigned i = 0; i < list->Count(); i += 2) {
    std::string name;
    list->NameAt(name, static_cast<int>(i));
    // Only the first child's name is tested, and skipping moves on by a whole pair. Children Pos,
    // Res, X, Y, Pos, Res give two parts, from i = 0 and i = 4. Children X, Pos, Res, Y give none,
    // as Pos is then the second of its pair.
    if (name != "Pos") continue;
    NpcGameInfo::BodyPart part;
    round_record::Convert(list->ChildAt(static_cast<int>(i)), part.m_position);
    round_record::Convert(list->ChildAt(static_cast<int>(i + 1)), part.m_resource);
    parts.push_back(std::move(part));
  }
}

void ReadNpc(const variant* element, NpcGameInfo& npc) {
  npc.m_id = ReadOr<long long>(element, "Id", 0);
  round_record::ReadHexName(element, "Name", npc.m_name);
  Read(element, "Sex", npc.m_sex);
  Read(element, "Level", npc.m_level);
  ForEachItem(Key(element, "SkillList"), [&](const variant* item) {
    NpcGameInfo::Skill skill;
    skill.m_id = ReadOr<long long>(item, "Id", 0);
    skill.m_rate = ReadOr<std::int32_t>(item, "Rate", 0);
    npc.m_skills.push_back(skill);
  });
  ReadNpcBodyParts(Key(element, "BodyPartList"), npc.m_body_parts);
  Read(element, "HpAdd", npc.m_hp_add);
  Read(element, "NpcHpBardisp", npc.m_hp_bar_disp);
  Read(element, "ShowGroup", npc.m_show_group);
  // The avatar keys are looked up on the NPC element itself, beside its name and level.
  g_ReadAvatarData(element, npc.m_avatar);
  Read(element, "TeamIndex", npc.m_team_index);
}

void ReadIdList(const variant* list, std::vector<long long>& ids) {
  ForEachItem(list, [&](const variant* item) {
    // The id starts at 0 and is appended even when the item does not convert, so the other ids
    // keep their positions: 7, x, 9 gives 7, 0, 9.
    long long id = 0;
    round_record::Convert(item, id);
    ids.push_back(id);
  });
}

// Here the number sits under a key inside each item, whereas in ReadIdList the item itself is the
// number. An item without the key adds 0.
void ReadIntList(const variant* list, std::vector<std::int32_t>& values, const char* key) {
  ForEachItem(list, [&](const variant* item) { values.push_back(ReadOr<std::int32_t>(item, key, 0)); });
}

// An item of a structure list: its id, and its record when the length key
// is above 0 and the blob holds a whole one.
template <class Record>
void ReadStructures(const variant* list, const char* id_key, const char* length_key, const char* blob_key,
                    std::map<std::int32_t, Record>& records) {
  ForEachItem(list, [&](const variant* item) {
    const auto id = ReadOr<std::int32_t>(item, id_key, 0);
    const variant* blob = Key(item, blob_key);
    if (ReadOr<std::int32_t>(item, length_key, 0) <= 0 || blob == nullptr) return;
    // Decoding into a local keeps a broken blob away from the map: an earlier record of the same
    // id stays, and no empty one is created. Record therefore has to be default-constructible and
    // movable.
    Record record;
    if (round_record::ReadBlobRecord(blob, record)) records[id] = std::move(record);
  });
}

}  // namespace

bool g_ReadStoryLevels(const variant* list, std::vector<StoryLevelGameInfo>& levels) {
  if (list == nullptr) return false;
  ForEachItem(list, [&](const variant* element) {
    StoryLevelGameInfo level;
    ReadStoryLevel(element, level);
    levels.push_back(std::move(level));
  });
  return true;
}

bool g_ReadNpcList(const variant* list, std::vector<NpcGameInfo>& npcs) {
  if (list == nullptr) return false;
  ForEachItem(list, [&](const variant* element) {
    NpcGameInfo npc;
    ReadNpc(element, npc);
    npcs.push_back(std::move(npc));
  });
  return true;
}

bool g_ReadWeddingRelation(const variant* game, WeddingLoveRelation& wedding) {
  const variant* element = Key(game, "WeddingLoveRelation");
  if (element == nullptr) return false;
  Read(element, "RoomType", wedding.room_type);
  // Both ids and the wedding time are set to 0 when missing, while the fields filled by Read keep
  // what wedding held before.
  wedding.boy_id = ReadOr<long long>(element, "BoyId", 0);
  wedding.girl_id = ReadOr<long long>(element, "GirlId", 0);
  Read(element, "LoveLevel", wedding.love_level);
  Read(element, "LoveExp", wedding.love_exp);
  round_record::ReadHexName(element, "LevelMeaning", wedding.level_meaning);
  Read(element, "MarriedNum", wedding.married_num);
  Read(element, "MarriedNumType", wedding.married_num_type);
  Read(element, "LoveExpLock", wedding.love_exp_lock);
  Read(element, "is_qixi_wedding", wedding.is_qixi_wedding);
  wedding.wedding_time = ReadOr<long long>(element, "WeddingTime", 0);
  ReadIdList(Key(element, "BoyInviteList"), wedding.boy_invite_list);
  ReadIdList(Key(element, "GirlInviteList"), wedding.girl_invite_list);
  ForEachItem(Key(element, "WeddingCard"), [&](const variant* item) {
    const auto slot = ReadOr<std::int32_t>(item, "Slot", 0);
    const auto id = ReadOr<long long>(item, "Id", 0);
    // The slot is outside input and indexes card_ids, so it is checked at both ends. An item
    // without "Slot" counts as slot 0 and can replace the card there.
    if (slot >= 0 && slot < WeddingCard::kSlots) wedding.card.card_ids[slot] = id;
  });
  round_record::ReadHexName(element, "PromiseData", wedding.promise_data);
  return true;
}

bool g_ReadMatchActivity(const variant* element, MatchActivityInfo& activity) {
  if (element == nullptr) return false;
  Read(element, "weight", activity.weight);
  Read(element, "conditionType", activity.conditionType);
  round_record::ReadUtf8(element, "conditionDesc", activity.conditionDesc);
  ReadIntList(Key(element, "conditionParams"), activity.conditionParams, "iParam");
  Read(element, "rewardType", activity.rewardType);
  round_record::ReadUtf8(element, "rewardDesc", activity.rewardDesc);
  Read(element, "rewardResource", activity.rewardResource);
  ReadIntList(Key(element, "rewardParams"), activity.rewardParams, "iParam");
  return true;
}

bool g_ReadRollRewards(const variant* list, std::vector<RewardInfo>& rewards) {
  if (list == nullptr) return false;
  ReadRewards(list, kRollRewardKeys, rewards);
  return true;
}

void g_ReadWatchers(const variant* list, std::vector<GameWatcherInfo>& watchers) {
  ForEachItem(list, [&](const variant* element) {
    GameWatcherInfo watcher;
    watcher.m_player_id = ReadOr<long long>(element, "WatcherId", 0);
    round_record::ReadHexName(element, "NameDataBuf", watcher.m_name);
    ForEachItem(Key(element, "PropList"), [&](const variant* item) {
      PropNode prop;
      // A prop without an id is kept, with -1 as its id; the equipment list of a player uses 0 in
      // that case.
      prop.m_item_id = ReadOr<long long>(item, "ItemId", -1);
      prop.m_item_count = ReadOr<std::int32_t>(item, "ItemCount", 0);
      watcher.m_items.m_props.push_back(prop);
    });
    watchers.push_back(std::move(watcher));
  });
}

void g_ReadPveBossFormation(const variant* list, std::map<std::int32_t, std::vector<long long>>& teams) {
  ForEachItem(list, [&](const variant* item) {
    // operator[] creates the team even when the item brings no players, so a team can be present
    // with an empty vector. Two items of team 1 with players 10 and 11, then 12, give {10, 11,
    // 12}.
    std::vector<long long>& ids = teams[ReadOr<std::int32_t>(item, "team_idx", 0)];
    ReadIdList(Key(item, "player_list"), ids);
  });
}

void g_ReadClanTeamBuffs(const variant* list, std::map<long long, ClanTeamBuffEntry>& buffs) {
  ForEachItem(list, [&](const variant* item) {
    ClanTeamBuffEntry buff;
    // Items without an id share key 0, where the last one remains.
    const auto id = ReadOr<std::int32_t>(item, "id", 0);
    Read(item, "name", buff.m_name);
    Read(item, "career_count", buff.m_career_count);
    Read(item, "defense_buff", buff.m_defense_buff);
    Read(item, "attack_buff", buff.m_attack_buff);
    Read(item, "health_buff", buff.m_health_buff);
    buffs[id] = std::move(buff);
  });
}

void g_ReadGlobalTeams(const variant* list, std::map<std::int32_t, GameInfoEntry>& teams) {
  ReadStructures(list, "team_id", "team_struct_len", "team_struct", teams);
}

void g_ReadPveMonsters(const variant* list, std::map<std::int32_t, pve_monster>& monsters) {
  ReadStructures(list, "monster_id", "monster_struct_len", "monster_struct", monsters);
}

void g_ReadPvpStartRolls(const variant* list, std::map<std::int32_t, std::int32_t>& rolls) {
  ForEachItem(list, [&](const variant* item) {
    // A missing team_index counts as team 0 and a missing roll as 0. If team 1 comes with 30 and
    // then with 55, 55 remains.
    rolls[ReadOr<std::int32_t>(item, "team_index", 0)] = ReadOr<std::int32_t>(item, "roll_point", 0);
  });
}

void g_ReadPvpScoreMap(const variant* list, std::map<long long, std::int32_t>& scores) {
  ForEachItem(list, [&](const variant* item) {
    scores[ReadOr<long long>(item, "clan_id", 0)] = ReadOr<std::int32_t>(item, "score", 0);
  });
}

}  // namespace KOV_CLIENT
