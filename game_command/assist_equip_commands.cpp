#include "game_command/assist_equip_commands.h"

#include "game_command/command_declarations.h"

namespace KOV_CLIENT::command_detail {

void DeclareAssistEquipCommands() {
  CommandRecord<AssistEquipRequestCmd>()
      .Field("TargetId", &AssistEquipRequestCmd::TargetId)
      .Field("EquipItemId", &AssistEquipRequestCmd::EquipItemId)
      .Field("IsSkill", &AssistEquipRequestCmd::IsSkill)
      .Creator();
  CommandRecord<AssistEquipUseCmd>()
      .Field("EquipItemId", &AssistEquipUseCmd::EquipItemId)
      .Field("CanUse", &AssistEquipUseCmd::CanUse)
      .Field("TargetId", &AssistEquipUseCmd::TargetId)
      .Field("RandomNumber", &AssistEquipUseCmd::RandomNumber)
      .Field("ItemStartBar", &AssistEquipUseCmd::ItemStartBar)
      .Field("EquipDuration", &AssistEquipUseCmd::EquipDuration)
      .Field("CDTime", &AssistEquipUseCmd::CDTime)
      .Field("IsSkill", &AssistEquipUseCmd::IsSkill)
      .Creator();
  KeyedCommandRecord<AssistEquipRequestRejectCmd>().Creator();
  KeyedCommandRecord<AnswerAssistEquipRequestCmd>().Creator();
  KeyedCommandRecord<AnswerAssistEquipUseCmd>().Creator();
}

}  // namespace KOV_CLIENT::command_detail
