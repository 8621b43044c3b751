#include "game_command/spy_commands.h"

#include "game_command/command_declarations.h"

namespace KOV_CLIENT::command_detail {

void DeclareSpyCommands() {
  KeyedCommandRecord<SpySyncWordsCmd>().Creator();
  KeyedCommandRecord<SpySelectShowDescCmd>().Creator();
  KeyedCommandRecord<SpySyncAddScoreCmd>().Creator();
  KeyedCommandRecord<SpySelectPrankEffCmd>().Creator();
  KeyedRecord<SpyPrankEffectInfo>("SpyPrankEffectInfo").Creator();
  KeyedCommandRecord<SpySelectPrankResultCmd>().Creator();
  using Condition = SpySyncConditionCmd;
  KeyedCommandRecord<Condition>().Creator();
  KeyedCommandRecord<SpyVoteMultiResultCmd>().Creator();
  CommandRecord<SpyVoteCountCmd>()
      .Field("voteIdx", &SpyVoteCountCmd::voteIdx)
      .Field("voteType", &SpyVoteCountCmd::voteType)
      .Field("id", &SpyVoteCountCmd::id)
      .Field("count", &SpyVoteCountCmd::count)
      .Creator();
  KeyedCommandRecord<SpyVotePlayersCmd>().Creator();
}

}  // namespace KOV_CLIENT::command_detail
