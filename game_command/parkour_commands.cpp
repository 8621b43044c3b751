#include "game_command/parkour_commands.h"

#include "game_command/command_declarations.h"

namespace KOV_CLIENT::command_detail {

void DeclareParkourCommands() {
  CommandRecord<ParkourFulminicCmd>()
      .Field("IntoFulminic", &ParkourFulminicCmd::IntoFulminic)
      .Field("FireTime", &ParkourFulminicCmd::FireTime)
      .Field("FireMusicTime", &ParkourFulminicCmd::FireMusicTime)
      .Field("MaxTime", &ParkourFulminicCmd::MaxTime)
      .Field("SpeedFactor", &ParkourFulminicCmd::SpeedFactor)
      .Creator();
  CommandRecord<ParkourPauseCmd>()
      .Field("IntoPause", &ParkourPauseCmd::IntoPause)
      .Field("FireTime", &ParkourPauseCmd::FireTime)
      .Field("FireMusicTime", &ParkourPauseCmd::FireMusicTime)
      .Field("MaxTime", &ParkourPauseCmd::MaxTime)
      .Creator();
  CommandRecord<ParkourOneFinishCmd>()
      .Field("FinishMusicTime", &ParkourOneFinishCmd::FinishMusicTime)
      .Field("FinishTime", &ParkourOneFinishCmd::FinishTime)
      .Creator();
  CommandRecord<ParkourChangeSpeedCmd>()
      .Field("SpeedLevel", &ParkourChangeSpeedCmd::SpeedLevel)
      .Field("SpeedFactor", &ParkourChangeSpeedCmd::SpeedFactor)
      .Field("FireTime", &ParkourChangeSpeedCmd::FireTime)
      .Field("FireMusicTime", &ParkourChangeSpeedCmd::FireMusicTime)
      .Field("BarIndex", &ParkourChangeSpeedCmd::BarIndex)
      .Field("NoteIndex", &ParkourChangeSpeedCmd::NoteIndex)
      .Creator();
  oxa::reflection::Record<ParkourWatchPlayerData>("ParkourWatchPlayerData")
      .Field("player_id", &ParkourWatchPlayerData::player_id)
      .Field("self_acc_time", &ParkourWatchPlayerData::self_acc_time)
      .Field("music_acc_time", &ParkourWatchPlayerData::music_acc_time)
      .Creator();
  CommandRecord<ParkourRespExtraCmd>()
      .Field("ParkourWatchExtraData", &ParkourRespExtraCmd::ParkourWatchExtraData)
      .Creator();
  CommandRecord<R2BeatSyncStateCmd>()
      .Field("cmd_type", &R2BeatSyncStateCmd::cmd_type)
      .Field("speed", &R2BeatSyncStateCmd::speed)
      .Field("speed_duration", &R2BeatSyncStateCmd::speed_duration)
      .Field("action_type", &R2BeatSyncStateCmd::action_type)
      .Field("action_duration", &R2BeatSyncStateCmd::action_duration)
      .Field("runningTime", &R2BeatSyncStateCmd::runningTime)
      .Field("accTime", &R2BeatSyncStateCmd::accTime)
      .Field("baridx", &R2BeatSyncStateCmd::baridx)
      .Field("noteidx", &R2BeatSyncStateCmd::noteidx)
      .Field("result", &R2BeatSyncStateCmd::result)
      .Creator();
  CommandRecord<R2BeatEndpointCmd>()
      .Field("runningTime", &R2BeatEndpointCmd::runningTime)
      .Field("accTime", &R2BeatEndpointCmd::accTime)
      .Creator();
}

}  // namespace KOV_CLIENT::command_detail
