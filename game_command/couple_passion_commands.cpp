/*
 * Registers the descriptions from which the field streams of the couple passion commands are
 * written and read; until DeclareCouplePassionCommands has run, a class listed here streams
 * nothing.
 */
#include "game_command/couple_passion_commands.h"

#include "game_command/command_declarations.h"

namespace KOV_CLIENT::command_detail {

void DeclareCouplePassionCommands() {
  KeyedCommandRecord<CoupleNoteStatusCmd>().Creator();
  // Spelled out because the stream order differs from the key order: barHitHeartMap comes second
  // here, while VariantKeys() puts both maps last. The stream has no tags, so swapping two Field
  // lines changes the layout.
  CommandRecord<CoupleSendHeartCfgCmd>()
      .Field("questionAddHeart", &CoupleSendHeartCfgCmd::questionAddHeart)
      .Field("barHitHeartMap", &CoupleSendHeartCfgCmd::barHitHeartMap)
      .Field("coupleDancePerNoteHeart", &CoupleSendHeartCfgCmd::coupleDancePerNoteHeart)
      .Field("perNumHeart", &CoupleSendHeartCfgCmd::perNumHeart)
      .Field("mirrorBarRstHeartMap", &CoupleSendHeartCfgCmd::mirrorBarRstHeartMap)
      .Field("couppleMinSameNote", &CoupleSendHeartCfgCmd::couppleMinSameNote)
      .Creator();
  KeyedRecord<PassionHeartData>("PassionHeartData").Creator();
  KeyedCommandRecord<CoupleSend520ActivityCfgCmd>().Creator();
  KeyedCommandRecord<CouplePassionResultCmd>().Creator();
  KeyedCommandRecord<CoupleAddPassionCmd>().Creator();
  KeyedCommandRecord<CoupleSyncPlayerPassionCmd>().Creator();
}

}  // namespace KOV_CLIENT::command_detail
