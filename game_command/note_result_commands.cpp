/*
 * Registers the reflected descriptions behind the field streams of the scoring commands, and of
 * the AI result record one of them contains. Until DeclareNoteResultCommands has run, a class
 * listed here streams nothing. The keyed calls name no fields and serve classes with a
 * VariantKeys() table; fields are listed by hand where stream and table differ, and for the AI
 * result map.
 */
#include "game_command/note_result_commands.h"

#include "game_command/command_declarations.h"

namespace KOV_CLIENT::command_detail {

void DeclareNoteResultCommands() {
  // Listed by hand because the stream carries m_need_to_net and m_need_to_local, which
  // VariantKeys() leaves out. The key-note flag is "m_IsKeyNote" here but "IsKeyNote" in the named
  // form.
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
  KeyedCommandRecord<NoteBarResultCmd>().Creator();
  KeyedCommandRecord<DjNoteResultCmd>().Creator();
  KeyedCommandRecord<DynamicBeatResultCmd>().Creator();
  KeyedCommandRecord<CoupleBarResultCmd>().Creator();
  KeyedCommandRecord<DrumNoteResultCmd>().Creator();
  KeyedCommandRecord<DrumContinuousNoteResultCmd>().Creator();
  KeyedCommandRecord<TouchNoteResultCmd>().Creator();
  // No Field calls: the class adds no members, so its stream holds just the inherited fields.
  CommandRecord<TouchEnterMissCmd>().Creator();
  KeyedCommandRecord<TouchSegComboCmd>().Creator();
  KeyedCommandRecord<TouchStSuccCmd>().Creator();
  KeyedCommandRecord<GuitarNoteResultCmd>().Creator();
  CommandRecord<PveEnterMissCmd>().Creator();
  KeyedCommandRecord<PveNoteResultCmd>().Creator();
  KeyedCommandRecord<ParkourNoteResultCmd>().Creator();
  KeyedCommandRecord<FreeFlipCmd>().Creator();
  KeyedCommandRecord<R2BeatNoteResultCmd>().Creator();
  KeyedCommandRecord<TrackLongNoteAddSorceCmd>().Creator();
  // Here m_result precedes m_bar_index, the reverse of the key table: result 4 at bar 9 streams as
  // 4, 9 but is named as 9, 4. Both are ints, so a swapped order would still read without an
  // error.
  oxa::reflection::Record<AINoteBarResult>("AINoteBarResult")
      .Field("m_playerid", &AINoteBarResult::m_playerid)
      .Field("m_result", &AINoteBarResult::m_result)
      .Field("m_bar_index", &AINoteBarResult::m_bar_index)
      .Field("m_scoreflipcount", &AINoteBarResult::m_scoreflipcount)
      .Creator();
  CommandRecord<AINoteBarResultCmd>()
      .Field("m_AI_notebar_results", &AINoteBarResultCmd::m_AI_notebar_results)
      .Creator();
  KeyedCommandRecord<TrackNoteResultCmd>().Creator();
  KeyedCommandRecord<ImpactShowTimeCmd>().Creator();
  KeyedCommandRecord<ImpactNoteResultCmd>().Creator();
  KeyedCommandRecord<ImpactNoteCountCmd>().Creator();
  KeyedCommandRecord<ImpactSyncScoreCmd>().Creator();
  KeyedCommandRecord<H5NoteResultCmd>().Creator();
}

}  // namespace KOV_CLIENT::command_detail
