#pragma once
// The test room's configuration: the rounds a tester can start
// (single_round.xml), the looks of the local players
// (single_round_apperance.xml) and the player file that is only walked
// (single_round_player_info.xml), each read into a value tree with the
// game-round record's value kinds (game_record/record_values.h).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "records/game_info.h"

class variant;

namespace KOV_CLIENT {

inline constexpr const char* kSingleRoundFile = "../resources/config/client/single_round.xml";
inline constexpr const char* kSingleRoundAppearanceFile = "../resources/config/client/single_round_apperance.xml";
inline constexpr const char* kSingleRoundPlayerInfoFile = "../resources/config/client/single_round_player_info.xml";

// One configured round: its default flag and its record (the name is the
// table's key).
struct SingleRoundEntry {
  bool is_default = false;
  std::unique_ptr<GameInfo> round;
};

// Ordered by the names' bytes (GB18030), as std::string compares them.
using SingleRoundTable = std::map<std::string, SingleRoundEntry>;

// The look of one local player.
struct SingleAppearance {
  bool is_male = false;
  std::vector<std::string> body_parts;
  std::vector<std::string> adornments;
};

// Replaces table with the rounds of the file, every child of its root one
// entry; of two entries named alike the first stays. False (table as it
// was) when the file gives no tree.
bool g_LoadSingleRounds(const char* path, SingleRoundTable& table);

// Reads an entry's keys into round, name (GameName, UTF-8, stored GB18030)
// and is_default; an absent or unconvertible value leaves its target as it
// is. RoundType 3 then sets InviterIdx 0. False for a null entry or round.
bool g_ReadSingleRound(const variant* entry, GameInfo* round, std::string& name, bool& is_default);

// The looks of the appearance file, appended to list: the root's children
// from the fifth on, entry i for local player i, each part after the root's
// prefix. False (list unchanged) when the file gives no tree.
bool g_LoadSingleRoundAppearances(std::vector<SingleAppearance>& list);

// Opens the player file and walks its root's children; takes nothing.
void g_LoadSingleRoundPlayerInfo();

// The mode's name in level file names (records/game_info.h), kept to the
// 259 characters of the level name's buffer.
std::string g_GetGameModeName(int game_mode);

}  // namespace KOV_CLIENT
