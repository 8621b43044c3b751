/*
 * Declares the records of the PvE commands and of the PvP start roll. Each entry struct is
 * declared just before the command that holds it in a map or list.
 */
#include "game_command/pve_commands.h"

#include "game_command/command_declarations.h"

namespace KOV_CLIENT::command_detail {

void DeclarePveCommands() {
  using oxa::reflection::Record;
  KeyedCommandRecord<PveRollCmd>().Creator();
  KeyedCommandRecord<PveRollResultCmd>().Creator();
  KeyedRecord<PveLifeSyncEntry>("PveLifeSyncEntry").Creator();
  // Listed by hand because the record follows the order of the members, while VariantKeys puts
  // round and player_win before section_index and m_seed before life_map. A new member has to be
  // added to both lists.
  CommandRecord<PveLifeSyncCmd>()
      .Field("type", &PveLifeSyncCmd::type)
      .Field("section_index", &PveLifeSyncCmd::section_index)
      .Field("round", &PveLifeSyncCmd::round)
      .Field("player_win", &PveLifeSyncCmd::player_win)
      .Field("life_map", &PveLifeSyncCmd::life_map)
      .Field("m_seed", &PveLifeSyncCmd::m_seed)
      .Creator();
  KeyedRecord<PveLevelRewardItem>("PveLevelRewardItem").Creator();
  KeyedCommandRecord<PveLevelRewardCmd>().Creator();
  KeyedRecord<PveDelayedReportEntry>("PveDelayedReportEntry").Creator();
  KeyedCommandRecord<PveDelayedReportCmd>().Creator();
  KeyedCommandRecord<PvpStartRollCmd>().Creator();
  KeyedCommandRecord<PveBossLifeSyncCmd>().Creator();
  KeyedCommandRecord<PveBossPlayerStatusCmd>().Creator();
  KeyedCommandRecord<PveUseSkillCmd>().Creator();
  KeyedCommandRecord<PveTrialSelectPathSyncCmd>().Creator();
  KeyedCommandRecord<PveBossItemUseCmd>().Creator();
}

}  // namespace KOV_CLIENT::command_detail
