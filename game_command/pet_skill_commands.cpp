/*
 * Declares the records of the pet skill request and cast, with the request info they both hold
 * first.
 */
#include "game_command/pet_skill_commands.h"

#include "game_command/command_declarations.h"

namespace KOV_CLIENT::command_detail {

void DeclarePetSkillCommands() {
  KeyedRecord<PetSkillRequestInfo>("PetSkillRequestInfo").Creator();
  KeyedCommandRecord<PetSkillRequestCmd>().Creator();
  KeyedCommandRecord<PetSkillCastCmd>().Creator();
}

}  // namespace KOV_CLIENT::command_detail
