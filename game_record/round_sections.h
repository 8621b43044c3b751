#pragma once
// The sections of a game-round record's GameInfo beside its scalars and
// players: watchers, story levels, NPCs, the wedding relation, the match
// activity, and the PVE and PVP lists. Each reader takes the value of its
// key (a list or an element, null when absent) and the part of the record it
// fills; the value kinds are those of record_values.h. Items are appended in
// order; in maps a later item of a key replaces the earlier one.
#include <cstdint>
#include <map>
#include <vector>

#include "core/variant/variant.h"
#include "records/game_info.h"

namespace KOV_CLIENT {

// false for an absent list, which ends the reading of the record.
bool g_ReadStoryLevels(const variant* list, std::vector<StoryLevelGameInfo>& levels);
// false for an absent list, which ends the reading of the record.
// "BodyPartList" is read in pairs of children: a pair whose first child is
// "Pos" gives {its number, the second's text}; an odd count gives none.
bool g_ReadNpcList(const variant* list, std::vector<NpcGameInfo>& npcs);
// Reads "WeddingLoveRelation" of the GameInfo value; false when absent
// (nothing read). Card ids of slots outside 0 to 9 are ignored.
bool g_ReadWeddingRelation(const variant* game, WeddingLoveRelation& wedding);
// false when element is absent (nothing read).
bool g_ReadMatchActivity(const variant* element, MatchActivityInfo& activity);
// false when the list is absent.
bool g_ReadRollRewards(const variant* list, std::vector<RewardInfo>& rewards);

void g_ReadWatchers(const variant* list, std::vector<GameWatcherInfo>& watchers);
// The player ids of each team; items of one team add to one vector.
void g_ReadPveBossFormation(const variant* list, std::map<std::int32_t, std::vector<long long>>& teams);
void g_ReadClanTeamBuffs(const variant* list, std::map<long long, ClanTeamBuffEntry>& buffs);
// The structure blobs: an item adds its record only when its length key is
// above 0, its blob decodes and it holds a whole record.
void g_ReadGlobalTeams(const variant* list, std::map<std::int32_t, GameInfoEntry>& teams);
void g_ReadPveMonsters(const variant* list, std::map<std::int32_t, pve_monster>& monsters);
void g_ReadPvpStartRolls(const variant* list, std::map<std::int32_t, std::int32_t>& rolls);
void g_ReadPvpScoreMap(const variant* list, std::map<long long, std::int32_t>& scores);

}  // namespace KOV_CLIENT
