#include "game_command/note_result_commands.h"

#include "game_command/command_declarations.h"

namespace KOV_CLIENT::command_detail {

void DeclareNoteResultCommands() {
  CommandRecord<NoteResultCmd>()
      .Field("Result", &NoteResultCmd::Result)
      .Field("BarIndex", &NoteResultCmd::BarIndex)
      .Field("NoteIndex", &NoteResultCmd::NoteIndex)
      .Field("TrackIndex", &NoteResultCmd::TrackIndex)
      .Field("ScoreFlipCount", &NoteResultCmd::ScoreFlipCount)
      .Field("m_need_to_net", &NoteResultCmd::m_need_to_net)
      .Field("m_need_to_local", &NoteResultCmd::m_need_to_local)
      .Field("m_IsKeyNote", &NoteResultCmd::m_IsKeyNote)
      .Creator();
  CommandRecord<NoteBarResultCmd>()
      .Field("Result", &NoteBarResultCmd::Result)
      .Field("BarIndex", &NoteBarResultCmd::BarIndex)
      .Field("ScoreFlipCount", &NoteBarResultCmd::ScoreFlipCount)
      .Creator();
  CommandRecord<DjNoteResultCmd>()
      .Field("LocalTime", &DjNoteResultCmd::LocalTime)
      .Field("DJRType", &DjNoteResultCmd::DJRType)
      .Creator();
  CommandRecord<DynamicBeatResultCmd>()
      .Field("BarIndex", &DynamicBeatResultCmd::BarIndex)
      .Field("BeatIndex", &DynamicBeatResultCmd::BeatIndex)
      .Field("Result", &DynamicBeatResultCmd::Result)
      .Creator();
  CommandRecord<CoupleBarResultCmd>().Field("dir", &CoupleBarResultCmd::dir).Creator();
  CommandRecord<DrumNoteResultCmd>()
      .Field("LocalTime", &DrumNoteResultCmd::LocalTime)
      .Field("DrumRType", &DrumNoteResultCmd::DrumRType)
      .Creator();
  CommandRecord<DrumContinuousNoteResultCmd>().Field("DrumCount", &DrumContinuousNoteResultCmd::DrumCount).Creator();
  CommandRecord<TouchNoteResultCmd>()
      .Field("FirstResult", &TouchNoteResultCmd::FirstResult)
      .Field("stNote", &TouchNoteResultCmd::stNote)
      .Creator();
  CommandRecord<TouchEnterMissCmd>().Creator();
  CommandRecord<TouchSegComboCmd>()
      .Field("SegIndex", &TouchSegComboCmd::SegIndex)
      .Field("Succ", &TouchSegComboCmd::Succ)
      .Creator();
  CommandRecord<TouchStSuccCmd>().Field("StIndex", &TouchStSuccCmd::StIndex).Creator();
  CommandRecord<GuitarNoteResultCmd>()
      .Field("GuitarComboCnt", &GuitarNoteResultCmd::GuitarComboCnt)
      .Field("GuitarContPlunk", &GuitarNoteResultCmd::GuitarContPlunk)
      .Field("GuitarPluckOverCnt", &GuitarNoteResultCmd::GuitarPluckOverCnt)
      .Creator();
  CommandRecord<PveEnterMissCmd>().Creator();
  CommandRecord<PveNoteResultCmd>().Field("FirstResult", &PveNoteResultCmd::FirstResult).Creator();
  CommandRecord<ParkourNoteResultCmd>()
      .Field("PARKOURRType", &ParkourNoteResultCmd::PARKOURRType)
      .Field("ComboHitCount", &ParkourNoteResultCmd::ComboHitCount)
      .Field("ComboHitNeedCount", &ParkourNoteResultCmd::ComboHitNeedCount)
      .Field("ComboHitMinCount", &ParkourNoteResultCmd::ComboHitMinCount)
      .Field("FireMusicTime", &ParkourNoteResultCmd::FireMusicTime)
      .Creator();
  CommandRecord<FreeFlipCmd>().Field("Freeflip", &FreeFlipCmd::Freeflip).Creator();
  CommandRecord<R2BeatNoteResultCmd>()
      .Field("NoteResultType", &R2BeatNoteResultCmd::NoteResultType)
      .Field("CmdLocalTime", &R2BeatNoteResultCmd::CmdLocalTime)
      .Creator();
  CommandRecord<TrackLongNoteAddSorceCmd>()
      .Field("notelevelresult", &TrackLongNoteAddSorceCmd::notelevelresult)
      .Creator();
  oxa::reflection::Record<AINoteBarResult>("AINoteBarResult")
      .Field("m_playerid", &AINoteBarResult::m_playerid)
      .Field("m_result", &AINoteBarResult::m_result)
      .Field("m_bar_index", &AINoteBarResult::m_bar_index)
      .Field("m_scoreflipcount", &AINoteBarResult::m_scoreflipcount)
      .Creator();
  CommandRecord<AINoteBarResultCmd>()
      .Field("m_AI_notebar_results", &AINoteBarResultCmd::m_AI_notebar_results)
      .Creator();
  CommandRecord<TrackNoteResultCmd>()
      .Field("LocalTime", &TrackNoteResultCmd::LocalTime)
      .Field("TrackRType", &TrackNoteResultCmd::TrackRType)
      .Creator();
  CommandRecord<ImpactShowTimeCmd>()
      .Field("m_acctime", &ImpactShowTimeCmd::m_acctime)
      .Field("m_begin_or_end", &ImpactShowTimeCmd::m_begin_or_end)
      .Creator();
  CommandRecord<ImpactNoteResultCmd>()
      .Field("LocalTime", &ImpactNoteResultCmd::LocalTime)
      .Field("ImpactRType", &ImpactNoteResultCmd::ImpactRType)
      .Field("ComboCount", &ImpactNoteResultCmd::ComboCount)
      .Creator();
  CommandRecord<ImpactNoteCountCmd>()
      .Field("m_note_count", &ImpactNoteCountCmd::m_note_count)
      .Field("m_st_score", &ImpactNoteCountCmd::m_st_score)
      .Field("m_combo_count", &ImpactNoteCountCmd::m_combo_count)
      .Creator();
  CommandRecord<ImpactSyncScoreCmd>()
      .Field("m_playerId", &ImpactSyncScoreCmd::m_playerId)
      .Field("m_barIndex", &ImpactSyncScoreCmd::m_barIndex)
      .Field("m_noteIndex", &ImpactSyncScoreCmd::m_noteIndex)
      .Field("m_trackIndex", &ImpactSyncScoreCmd::m_trackIndex)
      .Field("m_addScore", &ImpactSyncScoreCmd::m_addScore)
      .Creator();
  CommandRecord<H5NoteResultCmd>()
      .Field("m_barIndex", &H5NoteResultCmd::m_barIndex)
      .Field("m_result", &H5NoteResultCmd::m_result)
      .Field("m_addscore", &H5NoteResultCmd::m_addscore)
      .Field("m_curscore", &H5NoteResultCmd::m_curscore)
      .Field("m_mul_per", &H5NoteResultCmd::m_mul_per)
      .Field("m_cur_combo", &H5NoteResultCmd::m_cur_combo)
      .Creator();
}

}  // namespace KOV_CLIENT::command_detail
