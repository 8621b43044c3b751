#pragma once
// One player of a game-round record (an item of PlayerList or
// OtherPlayerList), and the two blob forms the round's sections share with
// it: the avatar data and the skill-structure list. The value kinds and the
// rule that an absent or unconvertible value leaves its target are those of
// record_values.h.
#include <cstdint>
#include <map>
#include <vector>

#include "core/variant/variant.h"
#include "records/game_info.h"

namespace KOV_CLIENT {

// Reads player into a fresh SingleRoundPlayerInfo and appends it; true. The
// flag bits of "value_auc_id", "return_buff" and "spring_festival_return"
// are cleared unless their value is true; that of "fight_status" only
// changes when the key is there; "Male" absent or not false gives sex 0.
bool g_ReadPlayerInfo(const variant* player, std::vector<SingleRoundPlayerInfo>& players);

// "AvatarLen" above 0 and "AvatarData" a hex blob of an even number of
// digits: its bytes are read as the stream form of AvatarData into avatar,
// in place (when they run out, the fields read before stay). Otherwise
// avatar is untouched.
void g_ReadAvatarData(const variant* element, AvatarData& avatar);

// Each item with "skill_struct_len" above 0 and a "skill_struct" blob that
// decodes and holds a whole SkillEntry replaces the entry of its "skill_id";
// other items add nothing. true.
bool g_ReadSkillStructs(const variant* list, std::map<std::int32_t, SkillEntry>& skills);

}  // namespace KOV_CLIENT
