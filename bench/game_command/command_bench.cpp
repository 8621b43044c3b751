// The game commands on their way through command events. A round of 10,000
// note results, and one of 50,000 (six players; note, timed, bar and parkour
// kinds) encoded (WriteToEvent, then Save into a message) and decoded (Load,
// then ReadFromEvent, the rebuilt commands released with their round
// result), each beside a hand-written encoder or decoder of the same bytes
// over plain structs (the encoder grouping by counting, the decoder filling
// a vector with room). And one NoteResultCmd made, encoded, saved, loaded, dispatched and
// released, beside a hand-written encoding of the same event bytes, with the
// heap allocations per command once the pools are warm.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "core/registry/rumo_registry_access.h"
#include "corekit/logger.h"
#include "game_command/command_event.h"
#include "game_command/command_registry.h"
#include "game_command/game_commands.h"
#include "records/registration.h"

namespace {

using namespace KOV_CLIENT;

// The initialiser runs the registration during static initialisation, ahead of main, so the
// benchmarks below can create and load commands without a setup call of their own.
[[maybe_unused]] const bool kSetUp = [] {
  g_RegisterSharedRecords();
  return true;
}();

// One note result as plain values; kind is its block's place (0 note,
// 1 timed, 2 parkour, 5 bar, in the round result's block order).
struct PlainResult {
  std::uint8_t kind = 0;
  long long player = 0;
  std::int16_t bar = 0;
  std::int32_t extra = 0, result = 0, note_index = 0, track_index = 0, flip = 0;
  bool key_note = false;
  // Used by two kinds only: type and low hold DJRType and LocalTime for kind 1, PARKOURRType and
  // ComboHitCount for kind 2, while need, min and fire belong to kind 2 alone.
  std::int32_t type = 0, low = 0, need = 0, min = 0, fire = 0;
};

// Indexed by kind: kind 1 is written as command 14, kind 5 as command 2. The encoder writes a
// block for each entry, and the decoder turns an id back into a kind by its place here, so the
// order is part of the format.
constexpr std::int32_t kBlockIds[7] = {1, 14, 65, 51, 109, 2, 111};

// The seed is fixed, so a given count gives the same round on each call. The ranges drawn are the
// widths the compact form has room for; a wider value would lose bits or spill into its neighbour
// and not survive the decode.
std::vector<PlainResult> RoundResults(int notes) {
  std::vector<PlainResult> results;
  std::uint32_t x = 12345;
  // A linear congruential step that wraps at 32 bits. The low 8 bits are dropped because they
  // repeat after short periods, which leaves values below 2^24.
  auto next = [&x] { return x = x * 1664525u + 1013904223u, x >> 8; };
  static constexpr std::int32_t kResults[] = {-2, -1, 1, 2, 3, 4, 5, 6};
  static constexpr std::int32_t kBarResults[] = {-1, 1, 2, 3, 4, 5, 6};
  for (int i = 0; i < notes; ++i) {
    PlainResult r;
    // Six results in a row, one per player, share a slot, and ten slots make the mix: five note,
    // two timed, one bar, two parkour. For i = 45 the slot is 7, so kind 5 for player 20003 in bar
    // 0.
    const int slot = (i / 6) % 10;
    r.kind = slot < 5 ? 0 : slot < 7 ? 1 : slot < 8 ? 5 : 2;
    r.player = 20000 + i % 6;
    // Sixty results fill a bar, so a player has at most five of one kind in it, and bars never
    // decrease in arrival order. The last of 50,000 results is in bar 833, well inside 16 bits.
    r.bar = static_cast<std::int16_t>(i / 60);
    r.extra = static_cast<std::int32_t>(next() & 0xFFFFFF);
    // A bar result leaves out -2, since its compact code has no value for it: code 0 stands for -1
    // there.
    r.result = r.kind == 5 ? kBarResults[next() % 7] : kResults[next() % 8];
    r.note_index = static_cast<std::int32_t>(next() % 32);
    r.track_index = static_cast<std::int32_t>(next() % 8);
    // Five bits hold the flip count of a bar result, but a single bit holds that of the other
    // kinds.
    r.flip = static_cast<std::int32_t>(r.kind == 5 ? next() % 32 : next() % 2);
    r.key_note = r.kind != 5 && next() % 4 == 0;
    r.type = static_cast<std::int32_t>(next() % 256);
    r.low = static_cast<std::int32_t>(next() & 0xFFFFFF);
    r.need = static_cast<std::int32_t>(next() & 0xFFFF);
    r.min = static_cast<std::int32_t>(next() & 0xFFFF);
    r.fire = static_cast<std::int32_t>(next());
    results.push_back(r);
  }
  return results;
}

// The commands of the same results, owned by the benchmark.
class RoundCommands {
 public:
  // Builds the commands in arrival order, so the project's encoder gets the results in the same
  // sequence as the hand-written one and both can be compared byte for byte.
  explicit RoundCommands(const std::vector<PlainResult>& results) {
    for (const PlainResult& r : results) {
      I_GameCommand* command = nullptr;
      if (r.kind == 5) {
        // A bar result has no note index, track or key flag, so those drawn values are left behind
        // here just as PutCompact leaves them out.
        auto* bar = new NoteBarResultCmd();
        bar->BarIndex = r.bar;
        bar->Result = r.result;
        bar->ScoreFlipCount = r.flip;
        command = bar;
      } else {
        NoteResultCmd* note = nullptr;
        if (r.kind == 1) {
          auto* dj = new DjNoteResultCmd();
          dj->DJRType = r.type;
          dj->LocalTime = r.low;
          note = dj;
        } else if (r.kind == 2) {
          auto* parkour = new ParkourNoteResultCmd();
          parkour->PARKOURRType = r.type;
          parkour->ComboHitCount = r.low;
          parkour->ComboHitNeedCount = r.need;
          parkour->ComboHitMinCount = r.min;
          parkour->FireMusicTime = r.fire;
          note = parkour;
        } else {
          note = new NoteResultCmd();
        }
        note->BarIndex = r.bar;
        note->Result = r.result;
        note->NoteIndex = r.note_index;
        note->TrackIndex = r.track_index;
        note->ScoreFlipCount = r.flip;
        note->m_IsKeyNote = r.key_note;
        command = note;
      }
      // Player and extra value sit in the common base, so they are set once for both branches.
      static_cast<GameCommandBase*>(command)->m_player_id = PlayerId(r.player);
      static_cast<GameCommandBase*>(command)->m_extra_value = r.extra;
      list.emplace_back(0, command);
    }
  }
  ~RoundCommands() {
    for (auto& entry : list) entry.second->Release();
  }
  // Round results point at this list without a copy, so this object has to stay in place and
  // outlive their use of it.
  RoundResultList list;
};

// The hand-written pair: the event body form of the round result with the
// same grouping, straight into and out of the message.
class HandWritten {
 public:
  // The grouping by counting: each (kind, player) a bucket, the results
  // placed in arrival order; a bucket whose bars are out of order is sorted
  // by bar, keeping arrival order within a bar.
  static void Encode(const std::vector<PlainResult>& results, std::vector<std::uint32_t>& order,
                     std::vector<std::uint8_t>& message) {
    players_.clear();
    // Keeps players_ sorted and free of duplicates, so that a player's position can serve as its
    // number. The test against the last entry skips the search for the highest id, and an
    // insertion happens only the first time a player is seen.
    for (const PlainResult& r : results)
      if (players_.empty() || players_.back() != r.player)
        if (auto at = std::lower_bound(players_.begin(), players_.end(), r.player);
            at == players_.end() || *at != r.player)
          players_.insert(at, r.player);
    const std::size_t buckets = 7 * players_.size();
    starts_.assign(buckets + 1, 0);
    bucket_of_.resize(results.size());
    for (std::size_t i = 0; i < results.size(); ++i) {
      const auto player = static_cast<std::size_t>(
          std::lower_bound(players_.begin(), players_.end(), results[i].player) - players_.begin());
      // Kind is the major key and player the minor one, which is the order of the message. With
      // six players, kind 2 of player 20003 goes to bucket 2 * 6 + 3 = 15.
      bucket_of_[i] = static_cast<std::uint32_t>(results[i].kind * players_.size() + player);
      // Counted one place ahead, so that after the running sum below starts_[b] is the bucket's
      // first position and starts_[b + 1] its end. Counts of 3, 0, 2 become starts of 0, 3, 3, 5.
      ++starts_[bucket_of_[i] + 1];
    }
    for (std::size_t b = 0; b < buckets; ++b) starts_[b + 1] += starts_[b];
    order.resize(results.size());
    // The placing advances a copy, because the sort step still needs the untouched starts.
    fill_ = starts_;
    for (std::uint32_t i = 0; i < results.size(); ++i) order[fill_[bucket_of_[i]]++] = i;
    const auto by_bar = [&](std::uint32_t a, std::uint32_t b) { return results[a].bar < results[b].bar; };
    for (std::size_t b = 0; b < buckets; ++b) {
      const auto first = order.begin() + starts_[b], last = order.begin() + starts_[b + 1];
      // Bars from RoundResults never go down, so the check alone is paid for these rounds. The
      // sort must be stable, or results of one bar would lose their arrival order and the bytes
      // would differ from the project's.
      if (!std::is_sorted(first, last, by_bar)) std::stable_sort(first, last, by_bar);
    }
    // An upper bound, so the raw pointer below never outruns the buffer: 9 bytes of id, flag and
    // length, 4 of round value, 7 blocks of 9 bytes, at most 5 + 12 bytes a result, and at most 13
    // more where a result opens both a player (10) and a bar group (3). The last resize cuts off
    // what was not used.
    message.resize(9 + 4 + 63 + results.size() * 17 + results.size() * 14);
    std::uint8_t* p = message.data();
    Put32(p, 8);
    *p++ = 0;
    // The body's length is known only after the blocks are written, so its place is remembered and
    // filled in at the end.
    std::uint8_t* length = p;
    p += 4;
    std::uint8_t* body = p;
    Put32(p, 0);  // round value
    std::size_t at = 0;
    // Kinds without results still get their 9 bytes with a player count of 0, as the byte
    // comparison with the project's message requires.
    for (std::uint8_t kind = 0; kind < 7; ++kind) {
      Put32(p, 0);
      Put32(p, static_cast<std::uint32_t>(kBlockIds[kind]));
      std::size_t end = at;
      while (end < order.size() && results[order[end]].kind == kind) ++end;
      // A reference into the message: the byte is passed over now and counted up as the players of
      // this block turn up. One byte limits a block to 255 players.
      std::uint8_t& players = *p++;
      players = 0;
      for (std::size_t i = at; i < end;) {
        const long long player = results[order[i]].player;
        std::size_t player_end = i;
        std::uint16_t groups = 0;
        // Counts the bar groups ahead of writing them, as their number precedes them. A new group
        // starts at the player's first result and at each change of bar, so bars 0, 0, 1 give 2;
        // this relies on the order by bar made above.
        for (; player_end < end && results[order[player_end]].player == player; ++player_end)
          groups += player_end == i || results[order[player_end]].bar != results[order[player_end - 1]].bar;
        ++players;
        std::memcpy(p, &player, 8);
        p += 8;
        Put16(p, groups);
        for (std::size_t g = i; g < player_end;) {
          // The group's size goes into a single byte, so a player may have at most 255 results of
          // one kind in a bar.
          std::size_t group_end = g;
          while (group_end < player_end && results[order[group_end]].bar == results[order[g]].bar) ++group_end;
          Put16(p, static_cast<std::uint16_t>(results[order[g]].bar));
          *p++ = static_cast<std::uint8_t>(group_end - g);
          for (std::size_t k = g; k < group_end; ++k) PutCompact(p, results[order[k]]);
          g = group_end;
        }
        i = player_end;
      }
      at = end;
    }
    std::uint8_t* length_at = length;
    Put32(length_at, static_cast<std::uint32_t>(p - body));
    message.resize(static_cast<std::size_t>(p - message.data()));
  }

  // False at a byte missing; the results in block order.
  static bool Decode(const std::vector<std::uint8_t>& message, std::vector<PlainResult>& results) {
    // Results are appended, so the caller empties the vector first. After a false return it may
    // hold the results read so far, the last one perhaps only partly filled.
    Reader in{message.data(), message.data() + message.size()};
    std::uint32_t id = 0, length = 0;
    std::uint8_t flag = 0;
    if (!in.U32(id) || !in.U8(flag) || !in.U32(length) || length > in.Left()) return false;
    // Narrows the reader to the body, so the block loop ends at the stated length and bytes after
    // it are left unread.
    in.end = in.p + length;
    std::uint32_t round = 0;
    if (!in.U32(round)) return false;
    while (in.Left() > 0) {
      std::uint32_t key = 0, command = 0;
      std::uint8_t players = 0;
      if (!in.U32(key) || !in.U32(command) || !in.U8(players)) return false;
      // A command id not in the table makes find return the end, hence kind 7, and the message is
      // refused: without its kind the size of its results is unknown.
      const auto* block = std::find(kBlockIds, kBlockIds + 7, static_cast<std::int32_t>(command));
      const auto kind = static_cast<std::uint8_t>(block - kBlockIds);
      if (kind == 7) return false;
      for (std::uint8_t n = 0; n < players; ++n) {
        long long player = 0;
        std::uint16_t groups = 0;
        if (!in.I64(player) || !in.U16(groups)) return false;
        for (std::int16_t g = 0; g < static_cast<std::int16_t>(groups); ++g) {
          std::uint16_t bar = 0;
          std::uint8_t count = 0;
          if (!in.U16(bar) || !in.U8(count)) return false;
          for (std::uint8_t c = 0; c < count; ++c) {
            PlainResult& r = results.emplace_back();
            r.kind = kind;
            r.player = player;
            r.bar = static_cast<std::int16_t>(bar);
            // The kind has to be set by now, since it decides which layout is read.
            if (!ReadCompact(in, r)) return false;
          }
        }
      }
    }
    return true;
  }

 private:
  // Room the encoder keeps from one round to the next.
  static inline std::vector<long long> players_;
  // Shared by all calls, so two encodes must not run at once. Clearing and resizing keep the
  // capacity, so repeated rounds of one size need no new memory here.
  static inline std::vector<std::uint32_t> starts_, fill_, bucket_of_;

  struct Reader {
    const std::uint8_t* p;
    const std::uint8_t* end;
    std::size_t Left() const { return static_cast<std::size_t>(end - p); }
    template <class T>
    bool Get(T& value) {
      // Checked before the copy: with too few bytes left, neither the value nor the position
      // changes. The copy goes through memcpy because fields follow one another without padding
      // and may be unaligned; bytes are taken in the machine's order, as Put16 and Put32 write
      // them.
      if (Left() < sizeof value) return false;
      std::memcpy(&value, p, sizeof value);
      p += sizeof value;
      return true;
    }
    bool U8(std::uint8_t& v) { return Get(v); }
    bool U16(std::uint16_t& v) { return Get(v); }
    bool U32(std::uint32_t& v) { return Get(v); }
    bool I64(long long& v) { return Get(v); }
  };

  static void Put16(std::uint8_t*& p, std::uint16_t v) {
    std::memcpy(p, &v, 2);
    p += 2;
  }
  static void Put32(std::uint8_t*& p, std::uint32_t v) {
    std::memcpy(p, &v, 4);
    p += 4;
  }
  static std::uint8_t NoteCode(std::int32_t r) {
    // The inverse of kNoteResults in ReadCompact: -1 becomes 1 and 1 to 6 become 2 to 7. Whatever
    // else comes in, -2 included, becomes 0 and is read back as -2.
    return r == -1 ? 1 : r >= 1 && r <= 6 ? static_cast<std::uint8_t>(r + 1) : 0;
  }
  static void PutCompact(std::uint8_t*& p, const PlainResult& r) {
    // The extra value keeps its low 24 bits, high byte first, unlike the other numbers of the
    // message, which go out in the machine's byte order.
    p[0] = static_cast<std::uint8_t>(r.extra >> 16);
    p[1] = static_cast<std::uint8_t>(r.extra >> 8);
    p[2] = static_cast<std::uint8_t>(r.extra);
    if (r.kind == 5) {
      p[3] = 0;
      // Flip count in the upper five bits, result in the lower three. Flip 9 with result 4 gives
      // 72 + 4 = 76; a result of -1 is written as 0.
      p[4] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(r.flip) << 3 |
                                       (r.result >= 1 && r.result <= 6 ? r.result : 0));
      p += 5;
      return;
    }
    // The top bit marks a key note, 0x20 a flip count of exactly 1, and the lowest three bits are
    // the track: a key note on track 5 without a flip is 0x85.
    p[3] = static_cast<std::uint8_t>((r.key_note ? 0x80 : 0) | (r.flip == 1 ? 0x20 : 0) | (r.track_index & 7));
    // Note index 12 with result 3 gives 12 * 8 + 4 = 100. An index above 31 would lose its upper
    // bits in the cast.
    p[4] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(r.note_index) << 3 | NoteCode(r.result));
    p += 5;
    if (r.kind == 1) {
      // Type takes the top byte and low the other 24 bits, so type 2 with low 500 is 0x020001F4. A
      // low of 2^24 or more would change the type.
      Put32(p, static_cast<std::uint32_t>(r.type) << 24 | static_cast<std::uint32_t>(r.low));
    } else if (r.kind == 2) {
      Put32(p, static_cast<std::uint32_t>(r.type) << 24 | static_cast<std::uint32_t>(r.low));
      Put32(p, static_cast<std::uint32_t>(r.need) << 16 | static_cast<std::uint32_t>(r.min));
      Put32(p, static_cast<std::uint32_t>(r.fire));
    }
  }
  static bool ReadCompact(Reader& in, PlainResult& r) {
    static constexpr std::int32_t kNoteResults[8] = {-2, -1, 1, 2, 3, 4, 5, 6};
    if (in.Left() < 5) return false;
    // Keeps the five common bytes at hand while the reader moves past them to the words that only
    // some kinds have.
    const std::uint8_t* b = in.p;
    in.p += 5;
    r.extra = b[0] << 16 | b[1] << 8 | b[2];
    if (r.kind == 5) {
      r.flip = b[4] >> 3;
      const int code = b[4] & 7;
      // Code 0 is -1 for a bar result, where it would be -2 for a note. Code 7 is never written by
      // PutCompact and reads as 0.
      r.result = code == 0 ? -1 : code == 7 ? 0 : code;
      return true;
    }
    r.key_note = (b[3] & 0x80) != 0;
    r.flip = (b[3] & 0x20) != 0 ? 1 : 0;
    r.track_index = b[3] & 7;
    r.note_index = b[4] >> 3;
    r.result = kNoteResults[b[4] & 7];
    std::uint32_t word = 0;
    if (r.kind == 1) {
      if (!in.U32(word)) return false;
      r.low = static_cast<std::int32_t>(word & 0xFFFFFF);
      r.type = static_cast<std::int32_t>(word >> 24);
    } else if (r.kind == 2) {
      if (!in.U32(word)) return false;
      r.low = static_cast<std::int32_t>(word & 0xFFFFFF);
      r.type = static_cast<std::int32_t>(word >> 24);
      if (!in.U32(word)) return false;
      r.min = static_cast<std::int32_t>(word & 0xFFFF);
      r.need = static_cast<std::int32_t>(word >> 16);
      if (!in.U32(word)) return false;
      r.fire = static_cast<std::int32_t>(word);
    }
    return true;
  }
};

// The round result's message as the command's flows write it.
std::vector<std::uint8_t> Encoded(RespRoundCmd& round, CDynamicStreamBuf& message) {
  GLEvent_GameCommand* event = round.WriteToEvent(false, 0, 0);
  // Emptied first, so that the message holds this event alone.
  message.Clear();
  COStream out(message);
  event->Save(out);
  event->Release();
  // The two pointers are taken as a range, so the result is a copy that stays as it is when the
  // buffer is filled again.
  return {message.Data(), message.Data() + message.Size()};
}

// A round of 10,000 results, and one of 50,000, which costs no more a result.
void BM_Goal_RoundResultEncode(benchmark::State& state) {
  const std::vector<PlainResult> results = RoundResults(static_cast<int>(state.range(0)));
  RoundCommands commands(results);
  RespRoundCmd round;
  round.m_result_list = &commands.list;
  CDynamicStreamBuf message(1 << 17);
  std::vector<std::uint8_t> by_hand;
  std::vector<std::uint32_t> order;
  // This untimed run also grows the encoder's vectors, so the first timed pass finds them at full
  // size. The comparison after it makes sure that both sides do the same work.
  HandWritten::Encode(results, order, by_hand);
  if (Encoded(round, message) != by_hand) state.SkipWithError("the hand-written bytes differ");
  state.counters["bytes"] = static_cast<double>(message.Size());
  bench::CompareWithAnchor(
      state, 2.0,
      [&] {
        // The steps of Encoded without its copy into a vector, which would otherwise be charged to
        // the project's time.
        GLEvent_GameCommand* event = round.WriteToEvent(false, 0, 0);
        message.Clear();
        COStream out(message);
        benchmark::DoNotOptimize(event->Save(out));
        event->Release();
      },
      [&] {
        HandWritten::Encode(results, order, by_hand);
        benchmark::DoNotOptimize(by_hand.data());
      });
  // Reads the project_ns counter, so it has to stay after the comparison.
  state.counters["project_ns_per_result"] = state.counters["project_ns"] / static_cast<double>(results.size());
}
BENCHMARK(BM_Goal_RoundResultEncode)->Arg(10000)->Arg(50000)->ArgName("notes")->Unit(benchmark::kMicrosecond);

void BM_Goal_RoundResultDecode(benchmark::State& state) {
  const int notes = static_cast<int>(state.range(0));
  const std::vector<PlainResult> results = RoundResults(notes);
  RoundCommands commands(results);
  RespRoundCmd sender;
  sender.m_result_list = &commands.list;
  CDynamicStreamBuf message(1 << 17);
  const std::vector<std::uint8_t> bytes = Encoded(sender, message);
  std::vector<PlainResult> by_hand;
  // Room for the whole round up front, so that growing the vector never counts in the hand-written
  // time.
  by_hand.reserve(static_cast<std::size_t>(notes));
  const auto decode = [&] {
    GLEvent_GameCommand* event = NewGameCommandEvent();
    // A new stream for each pass, to read the message from its start.
    CIStream in(message);
    event->Load(in);
    // Local to the lambda, so that destroying the round and its rebuilt commands falls within the
    // timed work. It is still asked for its count after the event has been released.
    RespRoundCmd round;
    round.ReadFromEvent(event, false, 0, 0);
    benchmark::DoNotOptimize(round.GetCompressMng().Uncompressed().data());
    event->Release();
    return round.GetCompressMng().CommandCount();
  };
  // Runs both decoders once before the timing and compares how many results come out, not their
  // values.
  if (decode() != static_cast<std::size_t>(notes) || !HandWritten::Decode(bytes, by_hand) ||
      by_hand.size() != static_cast<std::size_t>(notes))
    state.SkipWithError("a decoder lost results");
  bench::CompareWithAnchor(
      state, 2.0, [&] { benchmark::DoNotOptimize(decode()); },
      [&] {
        // Decode appends, so the last pass's results are dropped first; the capacity stays.
        by_hand.clear();
        benchmark::DoNotOptimize(HandWritten::Decode(bytes, by_hand));
      });
  state.counters["project_ns_per_result"] = state.counters["project_ns"] / notes;
}
BENCHMARK(BM_Goal_RoundResultDecode)->Arg(10000)->Arg(50000)->ArgName("notes")->Unit(benchmark::kMicrosecond);

// A round of results, and its message encoded (a decode reads the message
// and leaves it as it was).
struct SizedRound {
  explicit SizedRound(int count) : notes(count), results(RoundResults(count)), commands(results), message(1 << 17) {
    // The sender points into this very object, so a SizedRound must be used where it was built: a
    // copy's sender would still refer to the list of the first.
    sender.m_result_list = &commands.list;
    // Only the effect on message is wanted here; with it Decode works without an earlier Encode.
    Encoded(sender, message);
  }
  void Encode() {
    GLEvent_GameCommand* event = sender.WriteToEvent(false, 0, 0);
    // Writes the same round again, so encodes and decodes can follow each other in any order.
    message.Clear();
    COStream out(message);
    benchmark::DoNotOptimize(event->Save(out));
    event->Release();
  }
  std::size_t Decode() {
    GLEvent_GameCommand* event = NewGameCommandEvent();
    CIStream in(message);
    event->Load(in);
    RespRoundCmd round;
    round.ReadFromEvent(event, false, 0, 0);
    benchmark::DoNotOptimize(round.GetCompressMng().Uncompressed().data());
    event->Release();
    return round.GetCompressMng().CommandCount();
  }
  int notes;
  // Must stay declared before commands, which is built from it.
  std::vector<PlainResult> results;
  RoundCommands commands;
  RespRoundCmd sender;
  CDynamicStreamBuf message;
};

constexpr int kSmallRound = 1000;

// The encode and the decode of the round at its size beside the same of a
// round of 1,000 results, a unit a result.
void BM_Goal_RoundResultEncodeGrowth(benchmark::State& state) {
  SizedRound large(static_cast<int>(state.range(0))), small(kSmallRound);
  bench::CompareGrowth(
      state, 1.25, large.notes, small.notes, [] {}, [&] { large.Encode(); }, [] {}, [&] { small.Encode(); }, false);
}
BENCHMARK(BM_Goal_RoundResultEncodeGrowth)->Arg(10000)->Arg(50000)->ArgName("notes")->Unit(benchmark::kMicrosecond);

void BM_Goal_RoundResultDecodeGrowth(benchmark::State& state) {
  SizedRound large(static_cast<int>(state.range(0))), small(kSmallRound);
  std::size_t decoded = 0, wanted = 0;
  bench::CompareGrowth(
      state, 1.25, large.notes, small.notes, [] {},
      [&] {
        // Both sizes add to the same two totals, which keeps the check inside the timed part to a
        // couple of additions; the totals are compared once at the end.
        decoded += large.Decode();
        wanted += static_cast<std::size_t>(large.notes);
      },
      [] {},
      [&] {
        decoded += small.Decode();
        wanted += static_cast<std::size_t>(small.notes);
      },
      false);
  if (decoded != wanted) state.SkipWithError("a decode lost results");
}
BENCHMARK(BM_Goal_RoundResultDecodeGrowth)->Arg(10000)->Arg(50000)->ArgName("notes")->Unit(benchmark::kMicrosecond);

// The event bytes of one NoteResultCmd, by hand: the body form's id, flag
// and length, then the field stream (five ints, three flags, the player id
// and the extra value), and back.
struct PlainNote {
  // The fields stand in the order of the stream, so the offsets in EncodeNote and DecodeNote go up
  // with them.
  std::int32_t result, bar, note, track, flip;
  bool net, local, key;
  long long player;
  std::int32_t extra;
};

std::uint32_t EncodeNote(const PlainNote& n, std::uint8_t* p) {
  const std::int32_t id = 1;
  // Five ints, three flag bytes, an 8-byte player id and a 4-byte extra value: 20 + 3 + 8 + 4 =
  // 35. With the 9 bytes in front the event is 44 bytes, which p must have room for.
  const std::uint32_t length = 35;
  std::memcpy(p, &id, 4);
  p[4] = 0;
  std::memcpy(p + 5, &length, 4);
  std::memcpy(p + 9, &n.result, 4);
  std::memcpy(p + 13, &n.bar, 4);
  std::memcpy(p + 17, &n.note, 4);
  std::memcpy(p + 21, &n.track, 4);
  std::memcpy(p + 25, &n.flip, 4);
  p[29] = n.net;
  p[30] = n.local;
  p[31] = n.key;
  std::memcpy(p + 32, &n.player, 8);
  std::memcpy(p + 40, &n.extra, 4);
  return 44;
}

bool DecodeNote(const std::uint8_t* p, std::uint32_t size, PlainNote& n) {
  std::uint32_t length = 0;
  // Comes first because the length lies in bytes 5 to 8, and because size - 9 is unsigned and
  // would wrap for a shorter message.
  if (size < 9) return false;
  std::memcpy(&length, p + 5, 4);
  if (length != 35 || size - 9 < length) return false;
  std::memcpy(&n.result, p + 9, 4);
  std::memcpy(&n.bar, p + 13, 4);
  std::memcpy(&n.note, p + 17, 4);
  std::memcpy(&n.track, p + 21, 4);
  std::memcpy(&n.flip, p + 25, 4);
  // Only the lowest bit of a flag byte counts.
  n.net = (p[29] & 1) != 0;
  n.local = (p[30] & 1) != 0;
  n.key = (p[31] & 1) != 0;
  std::memcpy(&n.player, p + 32, 8);
  std::memcpy(&n.extra, p + 40, 4);
  return true;
}

void BM_Goal_NoteResultEvent(benchmark::State& state) {
  CGameCommandCreatorFactor& creators = CGameCommandCreatorFactor::Instance();
  // Shared by both sides, so each pass, project or anchor, encodes a bar index not used before and
  // the messages are not all the same.
  std::int32_t bar = 0;
  const auto project = [&] {
    I_GameCommand* command = creators.CreateCommand(1);
    auto& note = static_cast<NoteResultCmd&>(*command);
    note.BarIndex = ++bar;
    note.Result = 3;
    note.m_player_id = PlayerId(20001);
    GLEvent_GameCommand* sent = command->WriteToEvent(false, 0, 0);
    CInlineStreamBuf<128> message;
    COStream out(message);
    sent->Save(out);
    GLEvent_GameCommand* received = NewGameCommandEvent();
    CIStream in(message);
    received->Load(in);
    I_GameCommand* dispatched = received->Dispatch(false, 0, 0);
    // The command made, the two events and the dispatched command are four separate objects, each
    // released once a pass, so that the next pass can be served from the pools.
    benchmark::DoNotOptimize(static_cast<NoteResultCmd*>(dispatched)->BarIndex);
    dispatched->Release();
    received->Release();
    sent->Release();
    command->Release();
  };
  // Apart from result and player, these are the values a fresh NoteResultCmd is expected to write,
  // such as note index -1 and the first two flags set. The byte check below fails if those
  // defaults change.
  const PlainNote plain{3, 0, -1, 0, 0, true, true, false, 20001, 0};
  const auto anchor = [&] {
    PlainNote note = plain;
    note.bar = ++bar;
    std::uint8_t message[128];
    const std::uint32_t size = EncodeNote(note, message);
    // Forces the bytes to be really stored, so that the compiler cannot fold the encode and the
    // decode into one another.
    benchmark::DoNotOptimize(message);
    PlainNote back{};
    benchmark::DoNotOptimize(DecodeNote(message, size, back));
    benchmark::DoNotOptimize(back);
  };
  {
    // The same bytes both ways.
    NoteResultCmd note;
    note.Result = 3;
    note.m_player_id = PlayerId(20001);
    GLEvent_GameCommand* sent = note.WriteToEvent(false, 0, 0);
    CInlineStreamBuf<128> message;
    COStream out(message);
    sent->Save(out);
    sent->Release();
    std::uint8_t by_hand[128];
    // Sizes are compared first, so memcmp runs only over bytes both messages have.
    if (EncodeNote(plain, by_hand) != message.Size() || std::memcmp(by_hand, message.Data(), message.Size()) != 0)
      state.SkipWithError("the hand-written bytes differ");
  }
  for (int i = 0; i < 100; ++i) project();  // warms the pools
  // Taken after the warm-up, so the filling of the pools is not counted. The anchor runs within
  // the counted span too, but works on stack arrays alone and adds nothing.
  const std::int64_t before = AllocationCount();
  std::chrono::steady_clock::duration project_time{}, anchor_time{};
  for (auto _ : state) {
    // Both are timed in each iteration, one after the other, so a change in the machine's speed
    // during the run touches both sums.
    project_time += bench::Timed(project);
    anchor_time += bench::Timed(anchor);
  }
  const std::int64_t allocations = AllocationCount() - before;
  const double n = static_cast<double>(state.iterations());
  state.counters["command_ns"] = std::chrono::duration<double, std::nano>(project_time).count() / n;
  state.counters["anchor_ns"] = std::chrono::duration<double, std::nano>(anchor_time).count() / n;
  // A negative count is reported as -1, so that it cannot be taken for a run without allocations.
  state.counters["allocs"] = before < 0 ? -1.0 : static_cast<double>(allocations) / n;
  state.counters["goal_allocs"] = 0;
}
BENCHMARK(BM_Goal_NoteResultEvent);

}  // namespace
