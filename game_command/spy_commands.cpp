#include "game_command/spy_commands.h"

#include "game_command/command_declarations.h"

namespace KOV_CLIENT::command_detail {

void DeclareSpyCommands() {
  CommandRecord<SpySyncWordsCmd>()
      .Field("m_hostPlayerId", &SpySyncWordsCmd::m_hostPlayerId)
      .Field("m_syncType", &SpySyncWordsCmd::m_syncType)
      .Field("strVec", &SpySyncWordsCmd::strVec)
      .Creator();
  CommandRecord<SpySelectShowDescCmd>().Field("m_selectIndex", &SpySelectShowDescCmd::m_selectIndex).Creator();
  CommandRecord<SpySyncAddScoreCmd>()
      .Field("m_hostPlayerId", &SpySyncAddScoreCmd::m_hostPlayerId)
      .Field("m_addScore", &SpySyncAddScoreCmd::m_addScore)
      .Field("m_totalScore", &SpySyncAddScoreCmd::m_totalScore)
      .Creator();
  CommandRecord<SpySelectPrankEffCmd>()
      .Field("m_hostPlayerId", &SpySelectPrankEffCmd::m_hostPlayerId)
      .Field("m_sendPlayerId", &SpySelectPrankEffCmd::m_sendPlayerId)
      .Field("m_effType", &SpySelectPrankEffCmd::m_effType)
      .Creator();
  oxa::reflection::Record<SpyPrankEffectInfo>("SpyPrankEffectInfo")
      .Field("m_peff_type", &SpyPrankEffectInfo::m_peff_type)
      .Field("m_pIsNew", &SpyPrankEffectInfo::m_pIsNew)
      .Field("m_eff_info", &SpyPrankEffectInfo::m_eff_info)
      .Field("m_eff_param", &SpyPrankEffectInfo::m_eff_param)
      .Creator();
  CommandRecord<SpySelectPrankResultCmd>()
      .Field("m_pID_effType_Map", &SpySelectPrankResultCmd::m_pID_effType_Map)
      .Creator();
  using Condition = SpySyncConditionCmd;
  CommandRecord<Condition>()
      .Field("m_currentSegment", &Condition::m_currentSegment)
      .Field("m_currentDetectiveConditionIndex", &Condition::m_currentDetectiveConditionIndex)
      .Field("m_currentThiefConditionIndex", &Condition::m_currentThiefConditionIndex)
      .Field("m_currentDetectiveConditionTimes", &Condition::m_currentDetectiveConditionTimes)
      .Field("m_currentThiefConditionTimes", &Condition::m_currentThiefConditionTimes)
      .Creator();
  CommandRecord<SpyVoteMultiResultCmd>()
      .Field("voteIdx", &SpyVoteMultiResultCmd::voteIdx)
      .Field("voteType", &SpyVoteMultiResultCmd::voteType)
      .Field("ids", &SpyVoteMultiResultCmd::ids)
      .Creator();
  CommandRecord<SpyVoteCountCmd>()
      .Field("voteIdx", &SpyVoteCountCmd::voteIdx)
      .Field("voteType", &SpyVoteCountCmd::voteType)
      .Field("id", &SpyVoteCountCmd::id)
      .Field("count", &SpyVoteCountCmd::count)
      .Creator();
  CommandRecord<SpyVotePlayersCmd>()
      .Field("voteIdx", &SpyVotePlayersCmd::voteIdx)
      .Field("voteType", &SpyVotePlayersCmd::voteType)
      .Field("voteRight", &SpyVotePlayersCmd::voteRight)
      .Field("beenVote", &SpyVotePlayersCmd::beenVote)
      .Creator();
}

}  // namespace KOV_CLIENT::command_detail
