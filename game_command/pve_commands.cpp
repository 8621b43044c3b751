#include "game_command/pve_commands.h"

#include "game_command/command_declarations.h"

namespace KOV_CLIENT::command_detail {

void DeclarePveCommands() {
  using oxa::reflection::Record;
  CommandRecord<PveRollCmd>().Field("m_i_roll_type", &PveRollCmd::m_i_roll_type).Creator();
  CommandRecord<PveRollResultCmd>().Field("roll_result", &PveRollResultCmd::roll_result).Creator();
  Record<PveLifeSyncEntry>("PveLifeSyncEntry")
      .Field("hp", &PveLifeSyncEntry::hp)
      .Field("round_map", &PveLifeSyncEntry::round_map)
      .Field("param1", &PveLifeSyncEntry::param1)
      .Field("param2", &PveLifeSyncEntry::param2)
      .Field("param3", &PveLifeSyncEntry::param3)
      .Creator();
  CommandRecord<PveLifeSyncCmd>()
      .Field("type", &PveLifeSyncCmd::type)
      .Field("section_index", &PveLifeSyncCmd::section_index)
      .Field("round", &PveLifeSyncCmd::round)
      .Field("player_win", &PveLifeSyncCmd::player_win)
      .Field("life_map", &PveLifeSyncCmd::life_map)
      .Field("m_seed", &PveLifeSyncCmd::m_seed)
      .Creator();
  Record<PveLevelRewardItem>("PveLevelRewardItem")
      .Field("type", &PveLevelRewardItem::type)
      .Field("boy_type_id", &PveLevelRewardItem::boy_type_id)
      .Field("girl_type_id", &PveLevelRewardItem::girl_type_id)
      .Field("item_count", &PveLevelRewardItem::item_count)
      .Field("icon_quality", &PveLevelRewardItem::icon_quality)
      .Creator();
  CommandRecord<PveLevelRewardCmd>().Field("reward_vec", &PveLevelRewardCmd::reward_vec).Creator();
  Record<PveDelayedReportEntry>("PveDelayedReportEntry")
      .Field("type", &PveDelayedReportEntry::type)
      .Field("count", &PveDelayedReportEntry::count)
      .Field("param1", &PveDelayedReportEntry::param1)
      .Field("param2", &PveDelayedReportEntry::param2)
      .Field("param3", &PveDelayedReportEntry::param3)
      .Creator();
  CommandRecord<PveDelayedReportCmd>().Field("report_vec", &PveDelayedReportCmd::report_vec).Creator();
  CommandRecord<PvpStartRollCmd>().Field("m_team_index", &PvpStartRollCmd::m_team_index).Creator();
  CommandRecord<PveBossLifeSyncCmd>().Field("hpchange", &PveBossLifeSyncCmd::hpchange).Creator();
  CommandRecord<PveBossPlayerStatusCmd>().Field("playerstatus", &PveBossPlayerStatusCmd::playerstatus).Creator();
  CommandRecord<PveUseSkillCmd>().Field("m_skill_id", &PveUseSkillCmd::m_skill_id).Creator();
  CommandRecord<PveTrialSelectPathSyncCmd>()
      .Field("m_usedTime", &PveTrialSelectPathSyncCmd::m_usedTime)
      .Field("m_pathDirection", &PveTrialSelectPathSyncCmd::m_pathDirection)
      .Creator();
  CommandRecord<PveBossItemUseCmd>().Field("item_use", &PveBossItemUseCmd::item_use).Creator();
}

}  // namespace KOV_CLIENT::command_detail
