#include "game_command/survival_commands.h"

#include "game_command/command_declarations.h"

namespace KOV_CLIENT::command_detail {

void DeclareSurvivalCommands() {
  using oxa::reflection::Record;
  Record<SurvivalPlayerScore>("SurvivalPlayerScore")
      .Field("ID", &SurvivalPlayerScore::ID)
      .Field("Score", &SurvivalPlayerScore::Score)
      .Creator();
  CommandRecord<CSurvivalSyncCmd>()
      .Field("BarIdx", &CSurvivalSyncCmd::BarIdx)
      .Field("Survivors", &CSurvivalSyncCmd::Survivors)
      .Field("Losers", &CSurvivalSyncCmd::Losers)
      .Field("Ghosters", &CSurvivalSyncCmd::Ghosters)
      .Creator();
  CommandRecord<CSurvivalSyncReplyCmd>()
      .Field("TotalAdjustBars", &CSurvivalSyncReplyCmd::TotalAdjustBars)
      .Field("Side", &CSurvivalSyncReplyCmd::Side)
      .Field("Pos", &CSurvivalSyncReplyCmd::Pos)
      .Creator();
  Record<EliminationPlayerSyncInfo>("EliminationPlayerSyncInfo")
      .Field("PlayerID", &EliminationPlayerSyncInfo::PlayerID)
      .Field("Score", &EliminationPlayerSyncInfo::Score)
      .Field("LP", &EliminationPlayerSyncInfo::LP)
      .Field("BarIndex", &EliminationPlayerSyncInfo::BarIndex)
      .Field("m_attack_count", &EliminationPlayerSyncInfo::m_attack_count)
      .Field("m_attacked_count", &EliminationPlayerSyncInfo::m_attacked_count)
      .Creator();
  Record<EliminationAttackInfo>("EliminationAttackInfo")
      .Field("Attacker", &EliminationAttackInfo::Attacker)
      .Field("Target", &EliminationAttackInfo::Target)
      .Creator();
  CommandRecord<EliminationSyncCmd>()
      .Field("PlayerSyncInfos", &EliminationSyncCmd::PlayerSyncInfos)
      .Field("AttackInfos", &EliminationSyncCmd::AttackInfos)
      .Field("SyncBarIndex", &EliminationSyncCmd::SyncBarIndex)
      .Field("AttackType", &EliminationSyncCmd::AttackType)
      .Field("WinTeam", &EliminationSyncCmd::WinTeam)
      .Creator();
  CommandRecord<BombermanMoveCommand>()
      .Field("Action", &BombermanMoveCommand::Action)
      .Field("sendFrame", &BombermanMoveCommand::sendFrame)
      .Creator();
  Record<SurvivalTaskEntry>("SurvivalTaskEntry")
      .Field("tasktype", &SurvivalTaskEntry::tasktype)
      .Field("type", &SurvivalTaskEntry::type)
      .Field("param1", &SurvivalTaskEntry::param1)
      .Field("param2", &SurvivalTaskEntry::param2)
      .Field("param3", &SurvivalTaskEntry::param3)
      .Field("param4", &SurvivalTaskEntry::param4)
      .Field("param5", &SurvivalTaskEntry::param5)
      .Field("desc", &SurvivalTaskEntry::desc)
      .Creator();
  CommandRecord<SurvivalTaskInfoCmd>()
      .Field("SurvivalTaskData", &SurvivalTaskInfoCmd::SurvivalTaskData)
      .Field("curr_round", &SurvivalTaskInfoCmd::curr_round)
      .Creator();
}

}  // namespace KOV_CLIENT::command_detail
