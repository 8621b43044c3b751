#include "game_command/couple_passion_commands.h"

#include "game_command/command_declarations.h"

namespace KOV_CLIENT::command_detail {

void DeclareCouplePassionCommands() {
  CommandRecord<CoupleNoteStatusCmd>()
      .Field("barIndex", &CoupleNoteStatusCmd::barIndex)
      .Field("noteIndex", &CoupleNoteStatusCmd::noteIndex)
      .Creator();
  CommandRecord<CoupleSendHeartCfgCmd>()
      .Field("questionAddHeart", &CoupleSendHeartCfgCmd::questionAddHeart)
      .Field("barHitHeartMap", &CoupleSendHeartCfgCmd::barHitHeartMap)
      .Field("coupleDancePerNoteHeart", &CoupleSendHeartCfgCmd::coupleDancePerNoteHeart)
      .Field("perNumHeart", &CoupleSendHeartCfgCmd::perNumHeart)
      .Field("mirrorBarRstHeartMap", &CoupleSendHeartCfgCmd::mirrorBarRstHeartMap)
      .Field("couppleMinSameNote", &CoupleSendHeartCfgCmd::couppleMinSameNote)
      .Creator();
  oxa::reflection::Record<PassionHeartData>("PassionHeartData")
      .Field("passion", &PassionHeartData::passion)
      .Field("addHeart", &PassionHeartData::addHeart)
      .Creator();
  CommandRecord<CoupleSend520ActivityCfgCmd>()
      .Field("question", &CoupleSend520ActivityCfgCmd::question)
      .Field("perKeyAddPassion", &CoupleSend520ActivityCfgCmd::perKeyAddPassion)
      .Field("maxPassion", &CoupleSend520ActivityCfgCmd::maxPassion)
      .Field("passionHeartVec", &CoupleSend520ActivityCfgCmd::passionHeartVec)
      .Creator();
  CommandRecord<CouplePassionResultCmd>().Field("passionMap", &CouplePassionResultCmd::passionMap).Creator();
  CommandRecord<CoupleAddPassionCmd>().Field("m_addPassion", &CoupleAddPassionCmd::m_addPassion).Creator();
  CommandRecord<CoupleSyncPlayerPassionCmd>().Field("m_passion", &CoupleSyncPlayerPassionCmd::m_passion).Creator();
}

}  // namespace KOV_CLIENT::command_detail
