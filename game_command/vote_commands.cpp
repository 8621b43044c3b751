#include "game_command/vote_commands.h"

#include "game_command/command_declarations.h"

namespace KOV_CLIENT::command_detail {

void DeclareVoteCommands() {
  CommandRecord<SelectGroupCmd>().Field("groupIdx", &SelectGroupCmd::groupIdx).Creator();
  CommandRecord<SelectGroupResultCmd>()
      .Field("groupIdx", &SelectGroupResultCmd::groupIdx)
      .Field("pos", &SelectGroupResultCmd::pos)
      .Creator();
  CommandRecord<BeautyDancerVoteCmd>()
      .Field("m_SelectTargetId", &BeautyDancerVoteCmd::m_SelectTargetId)
      .Field("m_Vote", &BeautyDancerVoteCmd::m_Vote)
      .Creator();
  CommandRecord<BeautyDancerVoteResultCmd>()
      .Field("m_Id", &BeautyDancerVoteResultCmd::m_Id)
      .Field("m_Vote", &BeautyDancerVoteResultCmd::m_Vote)
      .Field("voteMap", &BeautyDancerVoteResultCmd::voteMap)
      .Creator();
  CommandRecord<ExpressionCmd>()
      .Field("m_effect_value", &ExpressionCmd::m_effect_value)
      .Field("m_playerIndex", &ExpressionCmd::m_playerIndex)
      .Creator();
  CommandRecord<ExpressionShowResponseCmd>()
      .Field("m_effect_value", &ExpressionShowResponseCmd::m_effect_value)
      .Field("m_playerIndex", &ExpressionShowResponseCmd::m_playerIndex)
      .Creator();
}

}  // namespace KOV_CLIENT::command_detail
