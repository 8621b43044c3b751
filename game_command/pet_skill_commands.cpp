#include "game_command/pet_skill_commands.h"

#include "game_command/command_declarations.h"

namespace KOV_CLIENT::command_detail {

void DeclarePetSkillCommands() {
  oxa::reflection::Record<PetSkillRequestInfo>("PetSkillRequestInfo")
      .Field("pet_id", &PetSkillRequestInfo::pet_id)
      .Field("buff_type", &PetSkillRequestInfo::buff_type)
      .Field("skill_id", &PetSkillRequestInfo::skill_id)
      .Field("target_id", &PetSkillRequestInfo::target_id)
      .Field("sequence_id", &PetSkillRequestInfo::sequence_id)
      .Creator();
  CommandRecord<PetSkillRequestCmd>().Field("req_info", &PetSkillRequestCmd::req_info).Creator();
  CommandRecord<PetSkillCastCmd>()
      .Field("start_bar_index", &PetSkillCastCmd::start_bar_index)
      .Field("req_info", &PetSkillCastCmd::req_info)
      .Creator();
}

}  // namespace KOV_CLIENT::command_detail
