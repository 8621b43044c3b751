#pragma once
// The compact bodies of the note and bar results in bytes known to be all
// there (compact_forms.cpp has the forms). CompactBytes<T>::kSize is the
// body's length; Read gives what T::ReadCompact gives from a stream that
// holds it whole, and Write puts the kSize bytes T::WriteCompact writes. A
// read checks the bounds once for a body, or for a group of bodies, and a
// round's writer copies bodies while each command is at hand, with no call
// per command.
#include <cstdint>
#include <cstring>

#include "game_command/note_result_commands.h"

namespace KOV_CLIENT {

namespace compact_detail {

// The note result code's results: -2, -1 and 1 to 6 are 0 to 7.
inline constexpr std::int32_t kNoteResults[8] = {-2, -1, 1, 2, 3, 4, 5, 6};

// Clear bits leave the key-note flag and the flip count as they were.
inline void NoteFlags(NoteResultCmd& note, std::uint8_t flags) {
  if ((flags & 0x80) != 0) note.m_IsKeyNote = true;
  if ((flags & 0x20) != 0) note.ScoreFlipCount = 1;
  note.TrackIndex = flags & 7;
}

inline void NoteIndex(NoteResultCmd& note, std::uint8_t index) {
  note.NoteIndex = index >> 3;
  note.Result = kNoteResults[index & 7];
}

// The bar result code: 0 is -1, 7 is 0, the rest themselves.
inline std::int32_t BarResult(std::uint8_t code) {
  if (code == 0) return -1;
  return code == 7 ? 0 : code;
}

// The note result code of a result: -2, -1 and 1 to 6 are 0 to 7; every
// other result is written as -2.
constexpr std::uint8_t NoteCode(std::int32_t result) {
  if (result == -1) return 1;
  if (result >= 1 && result <= 6) return static_cast<std::uint8_t>(result + 1);
  return 0;
}

// The bar result code: 1 to 6 as themselves, every other result as -1; 7
// reads as 0.
constexpr std::uint8_t BarCode(std::int32_t result) {
  return result >= 1 && result <= 6 ? static_cast<std::uint8_t>(result) : 0;
}

inline void PutExtra(std::uint8_t* bytes, std::int32_t extra) {
  const auto value = static_cast<std::uint32_t>(extra);
  bytes[0] = static_cast<std::uint8_t>(value >> 16);
  bytes[1] = static_cast<std::uint8_t>(value >> 8);
  bytes[2] = static_cast<std::uint8_t>(value);
}

// A 32-bit word as the stream holds it.
inline std::uint32_t Word(const std::uint8_t* bytes) {
  std::uint32_t word;
  std::memcpy(&word, bytes, 4);
  return word;
}
inline void PutWord(std::uint8_t* bytes, std::uint32_t word) { std::memcpy(bytes, &word, 4); }

// The low 24 bits of the extra value, high byte first: the body's first word
// (every body has five bytes or more) turned round, less its fourth byte.
inline std::int32_t Extra(const std::uint8_t* bytes) {
  return static_cast<std::int32_t>(__builtin_bswap32(Word(bytes)) >> 8);
}
constexpr std::int32_t Low24(std::uint32_t word) { return static_cast<std::int32_t>(word & 0xFFFFFF); }
constexpr std::int32_t High8(std::uint32_t word) { return static_cast<std::int32_t>(word >> 24); }
// (high << shift) | low, in 32 bits.
constexpr std::uint32_t Packed(std::int32_t high, int shift, std::int32_t low) {
  return static_cast<std::uint32_t>(high) << shift | static_cast<std::uint32_t>(low);
}

inline void ReadNote(NoteResultCmd& note, const std::uint8_t* bytes) {
  note.m_extra_value = Extra(bytes);
  NoteFlags(note, bytes[3]);
  NoteIndex(note, bytes[4]);
}

inline void WriteNote(const NoteResultCmd& note, std::uint8_t* bytes) {
  PutExtra(bytes, note.m_extra_value);
  bytes[3] = static_cast<std::uint8_t>((note.m_IsKeyNote ? 0x80 : 0) | (note.ScoreFlipCount == 1 ? 0x20 : 0) |
                                       (note.TrackIndex & 7));
  bytes[4] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(note.NoteIndex) << 3 | NoteCode(note.Result));
}

// The timed results: the note bytes, then (type << 24) | local time.
template <class T, std::int32_t T::*kType, std::int32_t T::*kTime>
struct TimedBytes {
  static constexpr std::uint32_t kSize = 9;
  static void Read(T& command, const std::uint8_t* bytes) {
    ReadNote(command, bytes);
    const std::uint32_t word = Word(bytes + 5);
    command.*kTime = Low24(word);
    command.*kType = High8(word);
  }
  static void Write(const T& command, std::uint8_t* bytes) {
    WriteNote(command, bytes);
    PutWord(bytes + 5, Packed(command.*kType, 24, command.*kTime));
  }
};

}  // namespace compact_detail

template <class T>
struct CompactBytes;

template <>
struct CompactBytes<NoteResultCmd> {
  static constexpr std::uint32_t kSize = 5;
  static void Read(NoteResultCmd& note, const std::uint8_t* bytes) { compact_detail::ReadNote(note, bytes); }
  static void Write(const NoteResultCmd& note, std::uint8_t* bytes) { compact_detail::WriteNote(note, bytes); }
};

template <>
struct CompactBytes<NoteBarResultCmd> {
  static constexpr std::uint32_t kSize = 5;
  static void Read(NoteBarResultCmd& bar, const std::uint8_t* bytes) {
    bar.m_extra_value = compact_detail::Extra(bytes);
    bar.ScoreFlipCount = bytes[4] >> 3;
    bar.Result = compact_detail::BarResult(bytes[4] & 7);
  }
  static void Write(const NoteBarResultCmd& bar, std::uint8_t* bytes) {
    compact_detail::PutExtra(bytes, bar.m_extra_value);
    bytes[3] = 0;
    bytes[4] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(bar.ScoreFlipCount) << 3 |
                                         compact_detail::BarCode(bar.Result));
  }
};

template <>
struct CompactBytes<DjNoteResultCmd>
    : compact_detail::TimedBytes<DjNoteResultCmd, &DjNoteResultCmd::DJRType, &DjNoteResultCmd::LocalTime> {};
template <>
struct CompactBytes<DrumNoteResultCmd>
    : compact_detail::TimedBytes<DrumNoteResultCmd, &DrumNoteResultCmd::DrumRType, &DrumNoteResultCmd::LocalTime> {};
template <>
struct CompactBytes<TrackNoteResultCmd>
    : compact_detail::TimedBytes<TrackNoteResultCmd, &TrackNoteResultCmd::TrackRType, &TrackNoteResultCmd::LocalTime> {
};
template <>
struct CompactBytes<R2BeatNoteResultCmd>
    : compact_detail::TimedBytes<R2BeatNoteResultCmd, &R2BeatNoteResultCmd::NoteResultType,
                                 &R2BeatNoteResultCmd::CmdLocalTime> {};

// The note bytes, the combo count, then (type << 24) | local time.
template <>
struct CompactBytes<ImpactNoteResultCmd> {
  static constexpr std::uint32_t kSize = 13;
  static void Read(ImpactNoteResultCmd& impact, const std::uint8_t* bytes) {
    compact_detail::ReadNote(impact, bytes);
    impact.ComboCount = static_cast<std::int32_t>(compact_detail::Word(bytes + 5));
    const std::uint32_t word = compact_detail::Word(bytes + 9);
    impact.LocalTime = compact_detail::Low24(word);
    impact.ImpactRType = compact_detail::High8(word);
  }
  static void Write(const ImpactNoteResultCmd& impact, std::uint8_t* bytes) {
    compact_detail::WriteNote(impact, bytes);
    compact_detail::PutWord(bytes + 5, static_cast<std::uint32_t>(impact.ComboCount));
    compact_detail::PutWord(bytes + 9, compact_detail::Packed(impact.ImpactRType, 24, impact.LocalTime));
  }
};

// The note bytes, (type << 24) | combo hits, (needed << 16) | minimum, the
// fire music time.
template <>
struct CompactBytes<ParkourNoteResultCmd> {
  static constexpr std::uint32_t kSize = 17;
  static void Read(ParkourNoteResultCmd& parkour, const std::uint8_t* bytes) {
    compact_detail::ReadNote(parkour, bytes);
    std::uint32_t word = compact_detail::Word(bytes + 5);
    parkour.ComboHitCount = compact_detail::Low24(word);
    parkour.PARKOURRType = compact_detail::High8(word);
    word = compact_detail::Word(bytes + 9);
    parkour.ComboHitMinCount = static_cast<std::int32_t>(word & 0xFFFF);
    parkour.ComboHitNeedCount = static_cast<std::int32_t>(word >> 16);
    parkour.FireMusicTime = static_cast<std::int32_t>(compact_detail::Word(bytes + 13));
  }
  static void Write(const ParkourNoteResultCmd& parkour, std::uint8_t* bytes) {
    using namespace compact_detail;
    WriteNote(parkour, bytes);
    PutWord(bytes + 5, Packed(parkour.PARKOURRType, 24, parkour.ComboHitCount));
    PutWord(bytes + 9, Packed(parkour.ComboHitNeedCount, 16, parkour.ComboHitMinCount));
    PutWord(bytes + 13, static_cast<std::uint32_t>(parkour.FireMusicTime));
  }
};

}  // namespace KOV_CLIENT
