// The round result's body: the grouping and its order, the entries of other
// commands, the limits of the form, reading that stops where it cannot go
// on in step, and who owns the rebuilt commands.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "corekit/stand_in.h"
#include "game_command/command_event.h"
#include "game_command/game_commands.h"
#include "game_command/tests/command_test_support.h"
#include "game_command/tests/event_test_support.h"

namespace {

using namespace command_tests;

Bytes Le(std::uint64_t value, int size) {
  Bytes bytes;
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  return bytes;
}
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

constexpr int kBlockOrder[7] = {1, 14, 65, 51, 109, 2, 111};

// The seven blocks with no player, from the block of id `from` on.
Bytes EmptyBlocks(int from = 0) {
  Bytes bytes;
  for (int k = from; k < 7; ++k) bytes = Cat({bytes, Le(0, 4), Le(kBlockOrder[k], 4), {0}});
  return bytes;
}

template <class T>
T* Made(std::vector<Owned>& owned, long long player, int bar) {
  auto* command = new T();
  command->m_player_id = PlayerId(player);
  command->BarIndex = bar;
  owned.emplace_back(command);
  return command;
}

// What a round result's written body holds.
Bytes BodyOf(RespRoundCmd& round) {
  OwnedEvent event(round.WriteToEvent(false, 0, 0));
  EXPECT_NE(event, nullptr);
  return event != nullptr ? BytesOf(event->Body()) : Bytes{};
}

// A round result read from a body, through the body form; false when the
// read stopped.
bool ReadBody(RespRoundCmd& round, const Bytes& body) {
  std::int32_t code = -1;
  OwnedEvent event = LoadedEvent(BodyForm(8, 0, body), code);
  EXPECT_EQ(code, 0);
  return round.ReadFromEvent(event.get(), false, 0, 0);
}

// One visited command: its key, id, player, bar and form (compact for the
// compressed ones, the field stream for the others).
struct Seen {
  std::int32_t key;
  int id;
  long long player;
  int bar;
  Bytes form;
  bool operator==(const Seen&) const = default;
};

int BarOf(const I_GameCommand& command) {
  if (auto* note = dynamic_cast<const NoteResultCmd*>(&command)) return note->BarIndex;
  if (auto* bar = dynamic_cast<const NoteBarResultCmd*>(&command)) return bar->BarIndex;
  return 0;
}

Bytes CompactOf(const I_GameCommand& command) {
  CDynamicStreamBuf buffer(0);
  COStream out(buffer);
  command.WriteCompact(out);
  return BytesOf(buffer);
}

// The entries come first, then the compressed commands.
std::vector<Seen> Visited(const CommandCompressMng& manager) {
  std::vector<Seen> seen;
  manager.ForEach([&](std::int32_t key, const I_GameCommand& c) {
    const bool compressed = seen.size() >= manager.Uncompressed().size();
    seen.push_back(
        {key, c.GetCommandId(), c.GetCommandPlayerId().value, BarOf(c), compressed ? CompactOf(c) : FieldBytes(c)});
  });
  return seen;
}

class RoundResult : public testing::Test {
 protected:
  void SetUp() override { RegisterDescriptions(); }
};

TEST_F(RoundResult, WithoutResultsTheBodyIsTheRoundValueAndSevenEmptyBlocks) {
  RespRoundCmd round;
  round.m_round_value = 5;
  const Bytes body = BodyOf(round);
  EXPECT_EQ(body.size(), 67u);
  EXPECT_EQ(body, Cat({Le(5, 4), EmptyBlocks()}));
  // An empty attached list writes the same.
  RoundResultList none;
  round.m_result_list = &none;
  EXPECT_EQ(BodyOf(round), body);
  RespRoundCmd back;
  EXPECT_TRUE(ReadBody(back, body));
  EXPECT_EQ(back.GetRoundValue(), 5);
  EXPECT_EQ(back.GetCompressMng().CommandCount(), 0u);
  // A body of the round value alone reads no entry.
  RespRoundCmd only;
  EXPECT_TRUE(ReadBody(only, Le(-3, 4)));
  EXPECT_EQ(only.GetRoundValue(), -3);
}

TEST_F(RoundResult, GroupsByPlayerInSignedOrderAndByBarInArrivalOrder) {
  std::vector<Owned> owned;
  RoundResultList list;
  auto* first = Made<NoteResultCmd>(owned, 5, 2);
  auto* second = Made<NoteResultCmd>(owned, 5, 1);
  auto* third = Made<NoteResultCmd>(owned, 5, 2);
  auto* other = Made<NoteResultCmd>(owned, -1, 3);
  first->NoteIndex = 1;
  second->NoteIndex = 2;
  third->NoteIndex = 3;
  other->NoteIndex = 4;
  for (auto* c : {first, second, third, other}) list.emplace_back(9, c);
  RespRoundCmd round;
  round.m_round_value = 1;
  round.m_result_list = &list;
  const Bytes body = BodyOf(round);
  const Bytes block = Cat({Le(0, 4),
                           Le(1, 4),
                           {2},
                           // player -1: one group, bar 3
                           Le(-1, 8),
                           Le(1, 2),
                           Le(3, 2),
                           {1},
                           CompactOf(*other),
                           // player 5: bar 1 (one), then bar 2 (two, in list order)
                           Le(5, 8),
                           Le(2, 2),
                           Le(1, 2),
                           {1},
                           CompactOf(*second),
                           Le(2, 2),
                           {2},
                           CompactOf(*first),
                           CompactOf(*third)});
  EXPECT_EQ(body, Cat({Le(1, 4), block, EmptyBlocks(1)}));

  RespRoundCmd back;
  EXPECT_TRUE(ReadBody(back, body));
  const std::vector<Seen> expected = {{0, 1, -1, 3, CompactOf(*other)},
                                      {0, 1, 5, 1, CompactOf(*second)},
                                      {0, 1, 5, 2, CompactOf(*first)},
                                      {0, 1, 5, 2, CompactOf(*third)}};
  EXPECT_EQ(Visited(back.GetCompressMng()), expected);
  // The structure as the reader rebuilt it.
  const auto& players = back.GetCompressMng().Compressors()[0].Players();
  ASSERT_EQ(players.size(), 2u);
  EXPECT_EQ(players.begin()->first, -1);
  EXPECT_EQ(players.at(5).GroupCount(), 2u);
  EXPECT_EQ(players.at(5).LargestGroup(), 2u);
}

// Every kind in its own block, every other command as an entry of its own
// with its key, ahead of the blocks; read back into the same structure.
TEST_F(RoundResult, EveryKindRoundTripsWithTheEntriesFirst) {
  std::vector<Owned> owned;
  RoundResultList list;
  auto* time = new TimeReqCmd();
  time->m_player_id = PlayerId(2);
  owned.emplace_back(time);
  auto* answer = new SendAnswerCmd();
  answer->answerIdx = 4;
  owned.emplace_back(answer);
  // The other note results are no compressor's.
  auto* guitar = new GuitarNoteResultCmd();
  guitar->GuitarComboCnt = 6;
  owned.emplace_back(guitar);
  list.emplace_back(7, time);
  list.emplace_back(3, Made<ImpactNoteResultCmd>(owned, 8, 0));
  list.emplace_back(0, Made<NoteBarResultCmd>(owned, 8, -1));
  list.emplace_back(11, answer);
  list.emplace_back(0, Made<DjNoteResultCmd>(owned, 8, 4));
  list.emplace_back(0, Made<ParkourNoteResultCmd>(owned, 8, 4));
  list.emplace_back(0, Made<DrumNoteResultCmd>(owned, 8, 4));
  list.emplace_back(0, Made<TrackNoteResultCmd>(owned, 8, 4));
  list.emplace_back(0, Made<NoteResultCmd>(owned, 8, 4));
  list.emplace_back(12, guitar);
  RespRoundCmd round;
  round.m_result_list = &list;
  const Bytes body = BodyOf(round);
  // The first entry: key 7, id 22, the field stream.
  EXPECT_EQ(Bytes(body.begin() + 4, body.begin() + 12), Cat({Le(7, 4), Le(22, 4)}));
  EXPECT_EQ(Bytes(body.begin() + 12, body.begin() + 12 + FieldBytes(*time).size()), FieldBytes(*time));

  RespRoundCmd back;
  EXPECT_TRUE(ReadBody(back, body));
  const std::vector<Seen> seen = Visited(back.GetCompressMng());
  ASSERT_EQ(seen.size(), list.size());
  EXPECT_EQ(seen[0], (Seen{7, 22, 2, 0, FieldBytes(*time)}));
  EXPECT_EQ(seen[1], (Seen{11, 32, 0, 0, FieldBytes(*answer)}));
  EXPECT_EQ(seen[2], (Seen{12, 57, 0, 0, FieldBytes(*guitar)}));
  // Then the blocks in the order 1, 14, 65, 51, 109, 2, 111.
  const std::vector<int> block_ids = {seen[3].id, seen[4].id, seen[5].id, seen[6].id,
                                      seen[7].id, seen[8].id, seen[9].id};
  EXPECT_EQ(block_ids, (std::vector<int>{1, 14, 65, 51, 109, 2, 111}));
  // BarIndex -1 is filed under 0xFFFF and read back as -1.
  EXPECT_EQ(seen[8].bar, -1);
  EXPECT_EQ(seen[8].player, 8);
  // Read back, every kind writes the same body again.
  RoundResultList again;
  back.GetCompressMng().ForEach(
      [&](std::int32_t key, const I_GameCommand& c) { again.emplace_back(key, const_cast<I_GameCommand*>(&c)); });
  RespRoundCmd rewrite;
  rewrite.m_result_list = &again;
  EXPECT_EQ(BodyOf(rewrite), body);
}

TEST_F(RoundResult, AGroupCountWithItsTopBitSetReadsNoGroup) {
  for (const std::uint16_t count : {0x8000, 0xFFFF, 0x0000}) {
    SCOPED_TRACE(count);
    // Player 4 with that group count, then the other blocks: read in step.
    const Bytes body = Cat({Le(0, 4), Le(0, 4), Le(1, 4), {1}, Le(4, 8), Le(count, 2), EmptyBlocks(1)});
    RespRoundCmd round;
    EXPECT_TRUE(ReadBody(round, body));
    EXPECT_EQ(round.GetCompressMng().CommandCount(), 0u);
    EXPECT_EQ(round.GetCompressMng().Compressors()[0].Players().size(), 1u);
  }
}

// Writing again writes the same body: each write groups the list for
// itself, and the command's own manager holds only what it read.
TEST_F(RoundResult, WritingTwiceSendsTheListOnce) {
  std::vector<Owned> owned;
  RoundResultList list = {{0, Made<NoteResultCmd>(owned, 1, 1)}, {0, Made<NoteBarResultCmd>(owned, 1, 1)}};
  RespRoundCmd round;
  round.m_result_list = &list;
  const Bytes first = BodyOf(round);
  EXPECT_EQ(BodyOf(round), first);
  EXPECT_EQ(round.GetCompressMng().CommandCount(), 0u);
  RespRoundCmd back;
  EXPECT_TRUE(ReadBody(back, first));
  EXPECT_EQ(back.GetCompressMng().CommandCount(), 2u);
}

// Groups read out of order are filed where the writer would put them, after
// the group's earlier commands, and a block of results larger than the
// reader makes at a time reads back whole: bars 7, 3, 9 with 255 results
// each, then 3 again with two more.
TEST_F(RoundResult, GroupsOutOfOrderAndManyResultsAreFiledAsWritten) {
  std::vector<NoteResultCmd> notes;
  Bytes groups;
  const std::pair<int, int> runs[] = {{7, 255}, {3, 255}, {9, 255}, {3, 2}};
  for (const auto& [bar, count] : runs) {
    groups = Cat({groups, Le(static_cast<std::uint64_t>(bar), 2), {static_cast<std::uint8_t>(count)}});
    for (int c = 0; c < count; ++c) {
      NoteResultCmd& note = notes.emplace_back();
      note.m_player_id = PlayerId(4);
      note.BarIndex = bar;
      note.m_extra_value = static_cast<std::int32_t>(notes.size());
      note.NoteIndex = c % 32;
      note.Result = 1 + c % 6;
      groups = Cat({groups, CompactOf(note)});
    }
  }
  const Bytes body = Cat({Le(2, 4), Le(0, 4), Le(1, 4), {1}, Le(4, 8), Le(4, 2), groups, EmptyBlocks(1)});
  RespRoundCmd back;
  EXPECT_TRUE(ReadBody(back, body));
  std::vector<Seen> expected;
  for (const int bar : {3, 7, 9})
    for (const NoteResultCmd& note : notes)
      if (note.BarIndex == bar) expected.push_back({0, 1, 4, bar, CompactOf(note)});
  EXPECT_EQ(Visited(back.GetCompressMng()), expected);
  EXPECT_EQ(back.GetCompressMng().Compressors()[0].Players().at(4).GroupCount(), 3u);
}

// The room a write keeps for the next carries nothing of it over: a round
// written after a larger one, whose players and bars came out of order,
// has the body a thread that wrote nothing before gives. The manager's own
// Write gives the same blocks for what it read.
TEST_F(RoundResult, ARoundWrittenAfterAnotherHoldsOnlyItsOwnResults) {
  std::vector<Owned> owned;
  RoundResultList larger, smaller;
  for (int i = 0; i < 300; ++i) larger.emplace_back(0, Made<ParkourNoteResultCmd>(owned, 9 - i % 5, (i * 7) % 40));
  larger.emplace_back(0, Made<NoteBarResultCmd>(owned, 4, 3));
  smaller.emplace_back(0, Made<ParkourNoteResultCmd>(owned, 6, 2));
  smaller.emplace_back(0, Made<ParkourNoteResultCmd>(owned, 6, 1));
  smaller.emplace_back(5, Made<GuitarNoteResultCmd>(owned, 6, 1));
  RespRoundCmd round;
  round.m_result_list = &smaller;
  Bytes fresh;
  std::thread([&] { fresh = BodyOf(round); }).join();
  round.m_result_list = &larger;
  RespRoundCmd big;
  EXPECT_TRUE(ReadBody(big, BodyOf(round)));
  EXPECT_EQ(big.GetCompressMng().CommandCount(), 301u);
  round.m_result_list = &smaller;
  EXPECT_EQ(BodyOf(round), fresh);

  RespRoundCmd back;
  EXPECT_TRUE(ReadBody(back, fresh));
  CDynamicStreamBuf written(0);
  COStream out(written);
  back.GetCompressMng().Write(out);
  EXPECT_EQ(BytesOf(written), Bytes(fresh.begin() + 4, fresh.end()));
}

// Past a limit no event is made, and one line says which.
TEST_F(RoundResult, AListPastALimitOfTheFormWritesNothing) {
  struct Case {
    const char* what;
    std::function<void(std::vector<Owned>&, RoundResultList&)> fill;
    std::string line;
  };
  const Case cases[] = {
      {"256 players",
       [](std::vector<Owned>& owned, RoundResultList& list) {
         for (int p = 0; p < 256; ++p) list.emplace_back(0, Made<NoteResultCmd>(owned, p, 0));
       },
       "RespRoundCmd WriteToEvent refused: players 256 of command 1"},
      {"32768 groups",
       [](std::vector<Owned>& owned, RoundResultList& list) {
         for (int bar = -16384; bar < 16384; ++bar) list.emplace_back(0, Made<DjNoteResultCmd>(owned, 1, bar));
       },
       "RespRoundCmd WriteToEvent refused: groups of one player 32768 of command 14"},
      {"256 commands in a group",
       [](std::vector<Owned>& owned, RoundResultList& list) {
         for (int n = 0; n < 256; ++n) list.emplace_back(0, Made<NoteBarResultCmd>(owned, 1, 7));
       },
       "RespRoundCmd WriteToEvent refused: commands in one group 256 of command 2"},
      // The same limits reached by results filed before a later bar.
      {"32768 groups, all but one before a later bar",
       [](std::vector<Owned>& owned, RoundResultList& list) {
         list.emplace_back(0, Made<DjNoteResultCmd>(owned, 1, 16383));
         for (int bar = -16384; bar < 16383; ++bar) list.emplace_back(0, Made<DjNoteResultCmd>(owned, 1, bar));
       },
       "RespRoundCmd WriteToEvent refused: groups of one player 32768 of command 14"},
      {"256 commands in a group before a later bar",
       [](std::vector<Owned>& owned, RoundResultList& list) {
         list.emplace_back(0, Made<NoteBarResultCmd>(owned, 1, 9));
         for (int n = 0; n < 256; ++n) list.emplace_back(0, Made<NoteBarResultCmd>(owned, 1, 7));
       },
       "RespRoundCmd WriteToEvent refused: commands in one group 256 of command 2"},
      {"a bar past 16 bits",
       [](std::vector<Owned>& owned, RoundResultList& list) {
         list.emplace_back(0, Made<NoteResultCmd>(owned, 1, 0));
         list.emplace_back(0, Made<NoteResultCmd>(owned, 1, 65536));
       },
       "RespRoundCmd WriteToEvent refused: BarIndex outside 16 bits 65536 of command 1"},
      {"a bar below 16 bits",
       [](std::vector<Owned>& owned, RoundResultList& list) {
         list.emplace_back(0, Made<TrackNoteResultCmd>(owned, 1, -32769));
       },
       "RespRoundCmd WriteToEvent refused: BarIndex outside 16 bits -32769 of command 109"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Owned> owned;
    RoundResultList list;
    c.fill(owned, list);
    RespRoundCmd round;
    round.m_result_list = &list;
    corekit::LogCapture log;
    EXPECT_EQ(round.WriteToEvent(false, 0, 0), nullptr);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{c.line});
  }
  // At the limits themselves the list is written.
  std::vector<Owned> owned;
  RoundResultList list;
  for (int p = 0; p < 255; ++p) list.emplace_back(0, Made<NoteResultCmd>(owned, p, 32767));
  for (int n = 0; n < 255; ++n) list.emplace_back(0, Made<NoteBarResultCmd>(owned, 1, -32768));
  RespRoundCmd round;
  round.m_result_list = &list;
  RespRoundCmd back;
  EXPECT_TRUE(ReadBody(back, BodyOf(round)));
  EXPECT_EQ(back.GetCompressMng().CommandCount(), 510u);
  EXPECT_EQ(back.GetCompressMng().Compressors()[0].Players().size(), 255u);
}

// Reading stops at an entry it cannot read in step and answers false;
// what came before stays.
TEST_F(RoundResult, ReadingStopsAtAnEntryItCannotKeepInStep) {
  TimeReqCmd time;
  time.m_player_id = PlayerId(6);
  const Bytes time_entry = Cat({Le(4, 4), Le(22, 4), FieldBytes(time)});
  {
    SCOPED_TRACE("an id without compressor or creator");
    const Bytes body = Cat({Le(1, 4), time_entry, Le(5, 4), Le(3, 4), time_entry, EmptyBlocks()});
    RespRoundCmd round;
    corekit::LogCapture log;
    EXPECT_FALSE(ReadBody(round, body));
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"CGameCommandCreatorFactor CreateCommand NULL 3"});
    ASSERT_EQ(round.GetCompressMng().Uncompressed().size(), 1u);
    EXPECT_EQ(round.GetCompressMng().Uncompressed()[0].first, 4);
  }
  {
    SCOPED_TRACE("a field stream that does not read");
    const Bytes body = Cat({Le(1, 4), time_entry, Le(9, 4), Le(22, 4), Le(1, 4)});
    RespRoundCmd round;
    corekit::LogCapture log;
    EXPECT_FALSE(ReadBody(round, body));
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"input ERRORTimeReqCmd"});
    // The failed entry is kept, as a short field stream always was.
    ASSERT_EQ(round.GetCompressMng().Uncompressed().size(), 2u);
    EXPECT_EQ(round.GetCompressMng().Uncompressed()[1].first, 9);
  }
}

// A body that ends inside a block: the stream error passes out, and the
// commands read before it stay with the round result, which frees them.
TEST_F(RoundResult, ABodyThatEndsEarlyThrowsAndKeepsWhatWasRead) {
  using Notes = CommandPool<NoteResultCmd>;
  const std::int32_t live = Notes::LiveCount();
  NoteResultCmd note;
  const Bytes block = Cat(
      {Le(0, 4), Le(1, 4), {1}, Le(3, 8), Le(1, 2), Le(0, 2), {3}, CompactOf(note), CompactOf(note), CompactOf(note)});
  for (std::size_t cut : {1u, 3u, 6u, 8u, 9u, 15u, 20u, 30u}) {
    SCOPED_TRACE(cut);
    const Bytes body = Cat({Le(2, 4), Bytes(block.begin(), block.end() - static_cast<long>(cut))});
    auto* round = new RespRoundCmd();
    std::int32_t code = -1;
    OwnedEvent event = LoadedEvent(BodyForm(8, 0, body), code);
    EXPECT_THROW(round->ReadFromEvent(event.get(), false, 0, 0), stream_error);
    EXPECT_EQ(round->GetCompressMng().CommandCount(), cut <= 5 ? 2u : cut <= 10 ? 1u : 0u);
    round->Release();
    EXPECT_EQ(Notes::LiveCount(), live);
    // Dispatched, the stream error passes out too, the command released.
    EXPECT_THROW(event->Dispatch(false, 0, 0), stream_error);
    EXPECT_EQ(Notes::LiveCount(), live);
  }
}

// Whole groups read at once before one that ends early keep their commands,
// and so do the whole bodies of that one.
TEST_F(RoundResult, WholeGroupsBeforeOneThatEndsEarlyAreKept) {
  NoteResultCmd note;
  const Bytes block = Cat({Le(0, 4),
                           Le(1, 4),
                           {1},
                           Le(3, 8),
                           Le(3, 2),
                           Le(0, 2),
                           {1},
                           CompactOf(note),
                           Le(1, 2),
                           {2},
                           CompactOf(note),
                           CompactOf(note),
                           Le(2, 2),
                           {2},
                           CompactOf(note),
                           CompactOf(note)});
  // Cut from the end: into the last group's second body, its first, its
  // header, then into the second group's bodies.
  const struct {
    std::size_t cut;
    std::size_t kept;
  } cases[] = {{1, 4}, {6, 3}, {11, 3}, {14, 2}, {19, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cut);
    const Bytes body = Cat({Le(2, 4), Bytes(block.begin(), block.end() - static_cast<long>(c.cut))});
    auto* round = new RespRoundCmd();
    std::int32_t code = -1;
    OwnedEvent event = LoadedEvent(BodyForm(8, 0, body), code);
    EXPECT_THROW(round->ReadFromEvent(event.get(), false, 0, 0), stream_error);
    EXPECT_EQ(round->GetCompressMng().CommandCount(), c.kept);
    round->Release();
  }
}

// The read round result owns what it rebuilt, made in blocks of its own
// rather than the class's pool (the sanitizer build sees them go with it); a
// clone owns clones of them, from the pool.
TEST_F(RoundResult, RebuiltCommandsAndTheirClonesBelongToTheirRoundResult) {
  std::vector<Owned> owned;
  TimeReqCmd time;
  time.m_player_id = PlayerId(3);
  RoundResultList list = {
      {0, Made<NoteResultCmd>(owned, 1, 1)}, {0, Made<ParkourNoteResultCmd>(owned, 2, 5)}, {5, &time}};
  RespRoundCmd round;
  round.m_round_value = 3;
  round.m_result_list = &list;
  const Bytes body = BodyOf(round);
  using Notes = CommandPool<NoteResultCmd>;
  const std::int32_t live = Notes::LiveCount();

  auto* read = new RespRoundCmd();
  EXPECT_TRUE(ReadBody(*read, body));
  EXPECT_EQ(Notes::LiveCount(), live);
  Owned clone(read->Clone());
  auto& copy = static_cast<RespRoundCmd&>(*clone);
  EXPECT_EQ(Notes::LiveCount(), live + 1);
  EXPECT_EQ(copy.GetRoundValue(), 3);
  EXPECT_EQ(Visited(copy.GetCompressMng()), Visited(read->GetCompressMng()));
  // The clone's commands are its own.
  read->GetCompressMng().ForEach([&copy](std::int32_t, const I_GameCommand& original) {
    copy.GetCompressMng().ForEach(
        [&original](std::int32_t, const I_GameCommand& cloned) { EXPECT_NE(&original, &cloned); });
  });
  const std::vector<Seen> seen = Visited(read->GetCompressMng());
  read->Release();
  EXPECT_EQ(Notes::LiveCount(), live + 1);
  EXPECT_EQ(Visited(copy.GetCompressMng()), seen);
  // An assigned copy gives up what it held.
  RespRoundCmd assigned;
  EXPECT_TRUE(ReadBody(assigned, body));
  assigned = copy;
  EXPECT_EQ(Notes::LiveCount(), live + 2);
  clone.reset();
  EXPECT_EQ(Notes::LiveCount(), live + 1);
  EXPECT_EQ(Visited(assigned.GetCompressMng()), seen);
}

}  // namespace
