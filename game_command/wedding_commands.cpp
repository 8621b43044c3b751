/*
 * Registers the wedding commands and the Valentine condition list, each chain ending in Creator().
 */
#include "game_command/wedding_commands.h"

#include "game_command/command_declarations.h"

namespace KOV_CLIENT::command_detail {

void DeclareWeddingCommands() {
  KeyedCommandRecord<CWeddingButtonCmd>().Creator();
  KeyedCommandRecord<CWeddingGuestReplyCmd>().Creator();
  KeyedCommandRecord<CWeddingDeclarationCmd>().Creator();
  using Condition = ChineseValentineCondition;
  // A plain struct rather than a command: registered under a given name, before the command whose
  // list holds it.
  KeyedRecord<Condition>("ChineseValentineCondition").Creator();
  KeyedCommandRecord<ChineseValentineConditionCmd>().Creator();
}

}  // namespace KOV_CLIENT::command_detail
