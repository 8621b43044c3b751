#include "game_command/survival_commands.h"

#include "game_command/command_declarations.h"

namespace KOV_CLIENT::command_detail {

void DeclareSurvivalCommands() {
  using oxa::reflection::Record;
  KeyedRecord<SurvivalPlayerScore>("SurvivalPlayerScore").Creator();
  KeyedCommandRecord<CSurvivalSyncCmd>().Creator();
  KeyedCommandRecord<CSurvivalSyncReplyCmd>().Creator();
  Record<EliminationPlayerSyncInfo>("EliminationPlayerSyncInfo")
      .Field("PlayerID", &EliminationPlayerSyncInfo::PlayerID)
      .Field("Score", &EliminationPlayerSyncInfo::Score)
      .Field("LP", &EliminationPlayerSyncInfo::LP)
      .Field("BarIndex", &EliminationPlayerSyncInfo::BarIndex)
      .Field("m_attack_count", &EliminationPlayerSyncInfo::m_attack_count)
      .Field("m_attacked_count", &EliminationPlayerSyncInfo::m_attacked_count)
      .Creator();
  KeyedRecord<EliminationAttackInfo>("EliminationAttackInfo").Creator();
  KeyedCommandRecord<EliminationSyncCmd>().Creator();
  KeyedCommandRecord<BombermanMoveCommand>().Creator();
  KeyedRecord<SurvivalTaskEntry>("SurvivalTaskEntry").Creator();
  KeyedCommandRecord<SurvivalTaskInfoCmd>().Creator();
}

}  // namespace KOV_CLIENT::command_detail
