// The compact forms of the note and bar results: the result, indexes and
// flags in a few bytes, without the bar index and player id, which the round
// result holds once per group and per player. Six layouts: the note result
// (5 bytes) and three longer ones that append 32-bit words to it, the
// R2Beat result (one word) and the bar result (5 bytes). A field packed into
// the low bits of a word is not masked: a larger value spills into the
// field above it, as the form always did.
#include "game_command/compact_bytes.h"
#include "game_command/note_result_commands.h"

namespace KOV_CLIENT {

namespace {

using compact_detail::High8;
using compact_detail::Low24;

std::uint8_t Byte(CIStream& in) {
  std::uint8_t byte = 0;
  in >> byte;
  return byte;
}

std::uint32_t Word(CIStream& in) {
  std::uint32_t word = 0;
  in >> word;
  return word;
}

// Byte by byte, so that a stream that ends inside leaves what came before.
void ReadExtra(CIStream& in, std::int32_t& extra) {
  extra = 0;
  for (int i = 0; i < 3; ++i) extra = extra << 8 | Byte(in);
}

// The whole body when the stream holds it: one bounds check.
template <class T>
bool ReadWhole(CIStream& in, T& command) {
  const std::uint8_t* bytes = in.Buffer().At(in.Position(), CompactBytes<T>::kSize);
  if (bytes == nullptr) return false;
  in.SetPosition(in.Position() + CompactBytes<T>::kSize);
  CompactBytes<T>::Read(command, bytes);
  return true;
}

template <class T>
void WriteWhole(COStream& out, const T& command) {
  CompactBytes<T>::Write(command, out.Claim(CompactBytes<T>::kSize));
}

}  // namespace

void NoteResultCmd::WriteCompact(COStream& out) const { WriteWhole(out, *this); }

void NoteResultCmd::ReadCompact(CIStream& in) {
  if (ReadWhole(in, *this)) return;
  ReadExtra(in, m_extra_value);
  compact_detail::NoteFlags(*this, Byte(in));
  compact_detail::NoteIndex(*this, Byte(in));
}

namespace {

void ReadTimed(CIStream& in, NoteResultCmd& note, std::int32_t& type, std::int32_t& time) {
  note.NoteResultCmd::ReadCompact(in);
  const std::uint32_t word = Word(in);
  time = Low24(word);
  type = High8(word);
}

}  // namespace

void NoteBarResultCmd::WriteCompact(COStream& out) const { WriteWhole(out, *this); }

void NoteBarResultCmd::ReadCompact(CIStream& in) {
  if (ReadWhole(in, *this)) return;
  ReadExtra(in, m_extra_value);
  Byte(in);
  const std::uint8_t last = Byte(in);
  ScoreFlipCount = last >> 3;
  Result = compact_detail::BarResult(last & 7);
}

// The timed and R2Beat results: the note bytes, then (type << 24) | local
// time.

void DjNoteResultCmd::WriteCompact(COStream& out) const { WriteWhole(out, *this); }
void DjNoteResultCmd::ReadCompact(CIStream& in) {
  if (!ReadWhole(in, *this)) ReadTimed(in, *this, DJRType, LocalTime);
}

void DrumNoteResultCmd::WriteCompact(COStream& out) const { WriteWhole(out, *this); }
void DrumNoteResultCmd::ReadCompact(CIStream& in) {
  if (!ReadWhole(in, *this)) ReadTimed(in, *this, DrumRType, LocalTime);
}

void TrackNoteResultCmd::WriteCompact(COStream& out) const { WriteWhole(out, *this); }
void TrackNoteResultCmd::ReadCompact(CIStream& in) {
  if (!ReadWhole(in, *this)) ReadTimed(in, *this, TrackRType, LocalTime);
}

void R2BeatNoteResultCmd::WriteCompact(COStream& out) const { WriteWhole(out, *this); }
void R2BeatNoteResultCmd::ReadCompact(CIStream& in) {
  if (!ReadWhole(in, *this)) ReadTimed(in, *this, NoteResultType, CmdLocalTime);
}

// The combo count, then (type << 24) | local time.

void ImpactNoteResultCmd::WriteCompact(COStream& out) const { WriteWhole(out, *this); }

void ImpactNoteResultCmd::ReadCompact(CIStream& in) {
  if (ReadWhole(in, *this)) return;
  NoteResultCmd::ReadCompact(in);
  ComboCount = static_cast<std::int32_t>(Word(in));
  const std::uint32_t word = Word(in);
  LocalTime = Low24(word);
  ImpactRType = High8(word);
}

// (type << 24) | combo hits, (needed << 16) | minimum, the fire music time.

void ParkourNoteResultCmd::WriteCompact(COStream& out) const { WriteWhole(out, *this); }

void ParkourNoteResultCmd::ReadCompact(CIStream& in) {
  if (ReadWhole(in, *this)) return;
  NoteResultCmd::ReadCompact(in);
  std::uint32_t word = Word(in);
  ComboHitCount = Low24(word);
  PARKOURRType = High8(word);
  word = Word(in);
  ComboHitMinCount = static_cast<std::int32_t>(word & 0xFFFF);
  ComboHitNeedCount = static_cast<std::int32_t>(word >> 16);
  FireMusicTime = static_cast<std::int32_t>(Word(in));
}

}  // namespace KOV_CLIENT
