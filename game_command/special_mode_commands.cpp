#include "game_command/special_mode_commands.h"

#include "game_command/command_declarations.h"

namespace KOV_CLIENT::command_detail {

void DeclareSpecialModeCommands() {
  CommandRecord<FightModePowerSyncCmd>()
      .Field("DetBarIndex", &FightModePowerSyncCmd::DetBarIndex)
      .Field("PlayerId0", &FightModePowerSyncCmd::PlayerId0)
      .Field("Power0", &FightModePowerSyncCmd::Power0)
      .Field("PlayerId1", &FightModePowerSyncCmd::PlayerId1)
      .Field("Power1", &FightModePowerSyncCmd::Power1)
      .Field("Dance0", &FightModePowerSyncCmd::Dance0)
      .Field("Dance1", &FightModePowerSyncCmd::Dance1)
      .Field("DanceType", &FightModePowerSyncCmd::DanceType)
      .Creator();
  CommandRecord<IngameSpecialiseCmd>()
      .Field("m_inGameMode", &IngameSpecialiseCmd::m_inGameMode)
      .Field("m_dataType", &IngameSpecialiseCmd::m_dataType)
      .Field("m_isNeedToNet", &IngameSpecialiseCmd::m_isNeedToNet)
      .Field("m_isNeedToLocal", &IngameSpecialiseCmd::m_isNeedToLocal)
      .Field("m_data", &IngameSpecialiseCmd::m_data)
      .Creator();
  oxa::reflection::Record<FunMusicTaskEntry>("FunMusicTaskEntry")
      .Field("type", &FunMusicTaskEntry::type)
      .Field("param1", &FunMusicTaskEntry::param1)
      .Field("param2", &FunMusicTaskEntry::param2)
      .Field("param3", &FunMusicTaskEntry::param3)
      .Field("param4", &FunMusicTaskEntry::param4)
      .Field("param5", &FunMusicTaskEntry::param5)
      .Field("desc", &FunMusicTaskEntry::desc)
      .Creator();
  CommandRecord<FunMusicTaskInfoCmd>().Field("FunMusicTaskData", &FunMusicTaskInfoCmd::FunMusicTaskData).Creator();
  using Points = GlobalArenaRoundPointCmd;
  CommandRecord<Points>()
      .Field("m_rank_level", &Points::m_rank_level)
      .Field("m_round_one_win_point", &Points::m_round_one_win_point)
      .Field("m_round_two_win_point", &Points::m_round_two_win_point)
      .Field("m_round_three_win_point", &Points::m_round_three_win_point)
      .Field("m_round_one_same_point", &Points::m_round_one_same_point)
      .Field("m_round_two_same_point", &Points::m_round_two_same_point)
      .Field("m_round_three_same_point", &Points::m_round_three_same_point)
      .Creator();
}

}  // namespace KOV_CLIENT::command_detail
