#pragma once
// The game-round record: the XML text of a recorded round, which the stage
// reads into a value tree (convert_format_from_xml_text), then into a
// GameInfo, and plays back when its version suits its game mode. The root
// element's name is not looked at; it holds "RecordVersion" and the
// "GameInfo" element, each as an attribute or a child element. Nothing here
// logs.
#include "core/variant/variant.h"
#include "records/game_info.h"

namespace KOV_CLIENT {

// Reads the root's "RecordVersion" into version when it is a number (the
// caller sets -1 first); true.
bool g_ReadRecordVersion(const variant* root, int& version);

// Fills record from the root's "GameInfo", key by key in the record's order
// (round_player.h reads the players, round_sections.h the sections). false
// when "GameInfo" is absent (nothing read), or at once when
// "StoryLevelInfoList" or "NPCList" is absent: the keys after it keep their
// defaults. Otherwise true, however much of the record converted.
bool g_ReadGameInfo(const variant* root, GameInfo& record);

// Whether the record may be played back at that version: IsRecordPlayable.
bool g_CheckRecordVersion(int version, const GameInfo& record);

}  // namespace KOV_CLIENT
