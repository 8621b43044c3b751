/*
 * Registers the commands for group choice, the dancer vote and expressions, each chain ending in
 * Creator().
 */
#include "game_command/vote_commands.h"

#include "game_command/command_declarations.h"

namespace KOV_CLIENT::command_detail {

void DeclareVoteCommands() {
  KeyedCommandRecord<SelectGroupCmd>().Creator();
  KeyedCommandRecord<SelectGroupResultCmd>().Creator();
  KeyedCommandRecord<BeautyDancerVoteCmd>().Creator();
  // Unlike its neighbours this one lists its fields by hand, in the order of its VariantKeys,
  // where m_Vote has a form of its own, VoteLowWord.
  CommandRecord<BeautyDancerVoteResultCmd>()
      .Field("m_Id", &BeautyDancerVoteResultCmd::m_Id)
      .Field("m_Vote", &BeautyDancerVoteResultCmd::m_Vote)
      .Field("voteMap", &BeautyDancerVoteResultCmd::voteMap)
      .Creator();
  KeyedCommandRecord<ExpressionCmd>().Creator();
  KeyedCommandRecord<ExpressionShowResponseCmd>().Creator();
}

}  // namespace KOV_CLIENT::command_detail
