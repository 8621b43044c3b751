#include "game_command/wedding_commands.h"

#include "game_command/command_declarations.h"

namespace KOV_CLIENT::command_detail {

void DeclareWeddingCommands() {
  CommandRecord<CWeddingButtonCmd>().Field("KeyType", &CWeddingButtonCmd::KeyType).Creator();
  CommandRecord<CWeddingGuestReplyCmd>().Field("KeyType", &CWeddingGuestReplyCmd::KeyType).Creator();
  CommandRecord<CWeddingDeclarationCmd>().Field("KeyType", &CWeddingDeclarationCmd::KeyType).Creator();
  using Condition = ChineseValentineCondition;
  oxa::reflection::Record<Condition>("ChineseValentineCondition")
      .Field("type", &Condition::type)
      .Field("param1", &Condition::param1)
      .Field("param2", &Condition::param2)
      .Field("param3", &Condition::param3)
      .Field("probability", &Condition::probability)
      .Field("actual_prob1", &Condition::actual_prob1)
      .Field("actual_prob2", &Condition::actual_prob2)
      .Field("desc", &Condition::desc)
      .Creator();
  CommandRecord<ChineseValentineConditionCmd>()
      .Field("ChineseValentineConditionData", &ChineseValentineConditionCmd::ChineseValentineConditionData)
      .Creator();
}

}  // namespace KOV_CLIENT::command_detail
