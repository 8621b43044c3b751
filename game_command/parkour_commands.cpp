/*
 * Declares the reflection records of the parkour and R2Beat commands. The keyed helpers receive no
 * field list, so VariantKeys in the header is where each type's fields are tied to names.
 */
#include "game_command/parkour_commands.h"

#include "game_command/command_declarations.h"

namespace KOV_CLIENT::command_detail {

void DeclareParkourCommands() {
  KeyedCommandRecord<ParkourFulminicCmd>().Creator();
  KeyedCommandRecord<ParkourPauseCmd>().Creator();
  KeyedCommandRecord<ParkourOneFinishCmd>().Creator();
  KeyedCommandRecord<ParkourChangeSpeedCmd>().Creator();
  KeyedRecord<ParkourWatchPlayerData>("ParkourWatchPlayerData").Creator();
  KeyedCommandRecord<ParkourRespExtraCmd>().Creator();
  KeyedCommandRecord<R2BeatSyncStateCmd>().Creator();
  KeyedCommandRecord<R2BeatEndpointCmd>().Creator();
}

}  // namespace KOV_CLIENT::command_detail
