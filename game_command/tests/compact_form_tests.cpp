// The compact forms of the note and bar results, byte for byte, and what
// they carry back.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game_command/game_commands.h"
#include "game_command/tests/command_test_support.h"
#include "game_command/tests/event_test_support.h"

namespace {

using namespace command_tests;

Bytes Compact(const I_GameCommand& command) {
  CDynamicStreamBuf buffer(0);
  COStream out(buffer);
  command.WriteCompact(out);
  return BytesOf(buffer);
}

// Reads bytes into command; the position it stopped at.
std::uint32_t ReadCompact(I_GameCommand& command, const Bytes& bytes) {
  CBorrowedStreamBuf buffer(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  CIStream in(buffer);
  command.ReadCompact(in);
  return in.Position();
}

TEST(CompactForm, TheNoteResultLayout) {
  NoteResultCmd fresh;
  EXPECT_EQ(Compact(fresh), (Bytes{0x00, 0x00, 0x00, 0x00, 0xF8}));
  NoteResultCmd back;
  ReadCompact(back, Compact(fresh));
  EXPECT_EQ(back.NoteIndex, 31);
  EXPECT_EQ(back.Result, -2);

  NoteResultCmd note;
  note.Result = 3;
  note.NoteIndex = 4;
  note.TrackIndex = 2;
  note.ScoreFlipCount = 1;
  note.m_IsKeyNote = true;
  note.m_extra_value = 0x010203;
  EXPECT_EQ(Compact(note), (Bytes{0x01, 0x02, 0x03, 0xA2, 0x24}));
  NoteResultCmd read;
  EXPECT_EQ(ReadCompact(read, Compact(note)), 5u);
  EXPECT_EQ(read.Result, 3);
  EXPECT_EQ(read.NoteIndex, 4);
  EXPECT_EQ(read.TrackIndex, 2);
  EXPECT_EQ(read.ScoreFlipCount, 1);
  EXPECT_TRUE(read.m_IsKeyNote);
  EXPECT_EQ(read.m_extra_value, 0x010203);
  // Neither the player id, the bar index nor the two flags are carried.
  EXPECT_EQ(read.m_player_id, PlayerId(0));
  EXPECT_EQ(read.BarIndex, 0);
  EXPECT_TRUE(read.m_need_to_net && read.m_need_to_local);

  // Out of range: the flip count only counts as 1, the track index by its
  // low three bits, the extra value by its low 24.
  note.ScoreFlipCount = 2;
  note.TrackIndex = 9;
  note.m_extra_value = -1;
  NoteResultCmd cut;
  ReadCompact(cut, Compact(note));
  EXPECT_EQ(cut.ScoreFlipCount, 0);
  EXPECT_EQ(cut.TrackIndex, 1);
  EXPECT_EQ(cut.m_extra_value, 0xFFFFFF);
  // Clear bits leave the flags as they were.
  cut.m_IsKeyNote = true;
  cut.ScoreFlipCount = 7;
  ReadCompact(cut, Bytes{0, 0, 0, 0x00, 0x10});
  EXPECT_TRUE(cut.m_IsKeyNote);
  EXPECT_EQ(cut.ScoreFlipCount, 7);
}

TEST(CompactForm, TheResultCodeTables) {
  // Result -> note code; any other result is written as -2.
  const std::pair<int, int> note_codes[] = {{-2, 0}, {-1, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5},
                                            {5, 6},  {6, 7},  {0, 0}, {7, 0}, {-3, 0}};
  for (const auto& [result, code] : note_codes) {
    NoteResultCmd note;
    note.NoteIndex = 0;
    note.Result = result;
    EXPECT_EQ(Compact(note)[4], code) << result;
    NoteResultCmd back;
    ReadCompact(back, Compact(note));
    EXPECT_EQ(back.Result, code == 0 ? -2 : result) << result;
  }
  // Result -> bar code: 1 to 6 as themselves, any other as 0; 0 reads as -1,
  // 7 as 0.
  const std::pair<int, int> bar_codes[] = {{-1, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {0, 0}, {9, 0}};
  for (const auto& [result, code] : bar_codes) {
    NoteBarResultCmd bar;
    bar.Result = result;
    EXPECT_EQ(Compact(bar)[4], code) << result;
    NoteBarResultCmd back;
    ReadCompact(back, Compact(bar));
    EXPECT_EQ(back.Result, code == 0 ? -1 : result) << result;
  }
  NoteBarResultCmd seven;
  ReadCompact(seven, Bytes{0, 0, 0, 0, 0x0F});
  EXPECT_EQ(seven.Result, 0);
  EXPECT_EQ(seven.ScoreFlipCount, 1);
}

TEST(CompactForm, TheBarLayout) {
  NoteBarResultCmd bar;
  bar.m_extra_value = 0x0A0B0C;
  bar.ScoreFlipCount = 17;
  bar.Result = 5;
  bar.BarIndex = 40;
  EXPECT_EQ(Compact(bar), (Bytes{0x0A, 0x0B, 0x0C, 0x00, 17 << 3 | 5}));
  NoteBarResultCmd back;
  EXPECT_EQ(ReadCompact(back, Compact(bar)), 5u);
  EXPECT_EQ(back.ScoreFlipCount, 17);
  EXPECT_EQ(back.Result, 5);
  EXPECT_EQ(back.m_extra_value, 0x0A0B0C);
  EXPECT_EQ(back.BarIndex, -1);
  // The fourth byte is skipped, whatever it holds; the couple's bar result
  // has the same form, without its direction.
  CoupleBarResultCmd couple;
  couple.dir = 3;
  couple.Result = 2;
  EXPECT_EQ(Compact(couple), (Bytes{0, 0, 0, 0, 2}));
  ReadCompact(back, Bytes{0, 0, 1, 0xEE, 0x0B});
  EXPECT_EQ(back.Result, 3);
  EXPECT_EQ(back.ScoreFlipCount, 1);
}

// The longer layouts: the note bytes, then their words.
TEST(CompactForm, TheLongerLayouts) {
  const Bytes note = {0x00, 0x00, 0x00, 0x00, 0xF8};
  auto with_note = [&note](const Bytes& words) {
    Bytes bytes = note;
    bytes.insert(bytes.end(), words.begin(), words.end());
    return bytes;
  };
  DjNoteResultCmd dj;
  dj.LocalTime = 1000;
  dj.DJRType = 3;
  EXPECT_EQ(Compact(dj), with_note({0xE8, 0x03, 0x00, 0x03}));
  DrumNoteResultCmd drum;
  drum.LocalTime = 0x123456;
  drum.DrumRType = 0xAB;
  EXPECT_EQ(Compact(drum), with_note({0x56, 0x34, 0x12, 0xAB}));
  TrackNoteResultCmd track;
  track.LocalTime = 7;
  track.TrackRType = 1;
  EXPECT_EQ(Compact(track), with_note({7, 0, 0, 1}));
  ImpactNoteResultCmd impact;
  impact.ComboCount = -2;
  impact.LocalTime = 5;
  impact.ImpactRType = 2;
  EXPECT_EQ(Compact(impact), with_note({0xFE, 0xFF, 0xFF, 0xFF, 5, 0, 0, 2}));
  ParkourNoteResultCmd parkour;
  parkour.PARKOURRType = 4;
  parkour.ComboHitCount = 9;
  parkour.ComboHitNeedCount = 5;
  parkour.ComboHitMinCount = 2;
  parkour.FireMusicTime = 0x01020304;
  EXPECT_EQ(Compact(parkour), with_note({9, 0, 0, 4, 0x02, 0x00, 0x05, 0x00, 4, 3, 2, 1}));
  R2BeatNoteResultCmd r2beat;
  r2beat.NoteResultType = 6;
  r2beat.CmdLocalTime = 300;
  EXPECT_EQ(Compact(r2beat), with_note({0x2C, 0x01, 0x00, 0x06}));

  // Each reads back into a fresh command of its class.
  const std::vector<std::pair<const I_GameCommand*, int>> samples = {{&dj, 9},      {&drum, 9},     {&track, 9},
                                                                     {&impact, 13}, {&parkour, 17}, {&r2beat, 9}};
  for (const auto& [sample, size] : samples) {
    SCOPED_TRACE(sample->GetCommandName());
    Owned back = Create(sample->GetCommandId());
    EXPECT_EQ(ReadCompact(*back, Compact(*sample)), static_cast<std::uint32_t>(size));
    EXPECT_EQ(Compact(*back), Compact(*sample));
  }
  DjNoteResultCmd dj_back;
  ReadCompact(dj_back, Compact(dj));
  EXPECT_EQ(dj_back.LocalTime, 1000);
  EXPECT_EQ(dj_back.DJRType, 3);
  ParkourNoteResultCmd parkour_back;
  ReadCompact(parkour_back, Compact(parkour));
  EXPECT_EQ(parkour_back.ComboHitNeedCount, 5);
  EXPECT_EQ(parkour_back.ComboHitMinCount, 2);
  EXPECT_EQ(parkour_back.FireMusicTime, 0x01020304);
  // A low field too large spills into the one above it.
  dj.LocalTime = 0x04000005;
  ReadCompact(dj_back, Compact(dj));
  EXPECT_EQ(dj_back.LocalTime, 5);
  EXPECT_EQ(dj_back.DJRType, 3 | 4);
}

TEST(CompactForm, WhichClassesHaveWhichLayout) {
  // The note layout's other classes carry none of their own fields.
  GuitarNoteResultCmd guitar;
  guitar.GuitarComboCnt = 9;
  guitar.Result = 1;
  guitar.NoteIndex = 0;
  EXPECT_EQ(Compact(guitar), (Bytes{0, 0, 0, 0, 2}));
  for (int id : {52, 53, 57, 59}) EXPECT_EQ(Compact(*Create(id)).size(), 5u) << id;
  // Classes without a compact form write and read nothing.
  for (int id : {0, 8, 15, 105, 500}) {
    Owned command = Create(id);
    EXPECT_TRUE(Compact(*command).empty()) << id;
    EXPECT_EQ(ReadCompact(*command, Bytes{1, 2, 3}), 0u) << id;
  }
}

// A stream that ends inside a body throws, the fields before the missing
// bytes set.
TEST(CompactForm, AStreamEndingInsideABodyThrowsAfterWhatCameBefore) {
  NoteBarResultCmd bar;
  EXPECT_THROW(ReadCompact(bar, Bytes{0x01, 0x02, 0x03, 0x00}), stream_error);
  EXPECT_EQ(bar.m_extra_value, 0x010203);
  EXPECT_EQ(bar.Result, 0);
  NoteResultCmd note;
  EXPECT_THROW(ReadCompact(note, Bytes{0x01, 0x02}), stream_error);
  EXPECT_EQ(note.m_extra_value, 0x0102);
  EXPECT_THROW(ReadCompact(note, Bytes{0, 0, 0, 0xA3}), stream_error);
  EXPECT_TRUE(note.m_IsKeyNote);
  EXPECT_EQ(note.TrackIndex, 3);
  EXPECT_EQ(note.NoteIndex, -1);
  ParkourNoteResultCmd parkour;
  Bytes cut = {0, 0, 0, 0, 0x22, 9, 0, 0, 4, 2, 0};
  EXPECT_THROW(ReadCompact(parkour, cut), stream_error);
  EXPECT_EQ(parkour.Result, 1);
  EXPECT_EQ(parkour.NoteIndex, 4);
  EXPECT_EQ(parkour.ComboHitCount, 9);
  EXPECT_EQ(parkour.ComboHitMinCount, 0);
}

}  // namespace
