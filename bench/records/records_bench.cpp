// Stream write and read, in records per second, of a GameResult with six
// player entries and of an avatar_info_ex with sixteen process parameters,
// through the records' own Write and Read (the generic walk over the class
// descriptions), beside a hand-written encoder and decoder of the same bytes
// (the limit of the form), run in the same binary. The end of the run prints
// the codec's time over the hand-written one for each pair.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "records/tests/record_samples.h"
#include "records/tests/record_test_support.h"

namespace {

// Room for any form written here.
constexpr std::size_t kRoom = 64 * 1024;

// Puts little-endian values one after the other into a buffer of kRoom
// bytes; trusts its caller.
class Writer {
 public:
  explicit Writer(std::uint8_t* out) : start_(out), p_(out) {}
  // Bytes written so far, the distance from the start of the buffer to the write position. It
  // becomes the length of the form.
  std::size_t Size() const { return static_cast<std::size_t>(p_ - start_); }

  // The object's own memory goes out at its in-memory size, so the width of a member's type is
  // part of the form: changing an int32 to an int64 moves everything after it by four bytes. T
  // must hold its data directly; a string or a vector has to go through Text, Ints or a loop of
  // its own.
  template <class T>
  void Put(const T& value) {
    Raw(&value, sizeof value);
  }
  // The one place that moves the write position. Nothing compares it with the end of the buffer,
  // so a larger sample has to fit kRoom, 65536 bytes.
  void Raw(const void* bytes, std::size_t n) {
    std::memcpy(p_, bytes, n);
    p_ += n;
  }
  // Lengths are narrowed to 32 bits here, so each count takes four bytes whatever the width of
  // size_t.
  void Count(std::size_t n) { Put(static_cast<std::uint32_t>(n)); }
  // The count leaves out the closing zero byte: "abc" takes 4 + 3 + 1 = 8 bytes, with 3 as its
  // count. An empty string still takes five.
  void Text(const std::string& text) {
    Count(text.size());
    Raw(text.data(), text.size());
    *p_++ = 0;
  }
  void Buffer(const CDynamicStreamBuf& buffer) {
    Count(buffer.Size());
    Raw(buffer.Data(), buffer.Size());
  }
  // Takes any range with a size, so it serves the lists and m_set alike; elements go out in
  // iteration order at their own width.
  template <class V>
  void Ints(const V& values) {
    Count(values.size());
    for (const auto& value : values) Put(value);
  }
  template <class M>
  void Pairs(const M& map) {
    Count(map.size());
    for (const auto& [key, value] : map) {
      Put(key);
      Put(value);
    }
  }

 private:
  std::uint8_t* start_;
  std::uint8_t* p_;
};

// Reads what Writer wrote; trusts its bytes.
class Reader {
 public:
  explicit Reader(const std::uint8_t* in) : p_(in) {}
  template <class T>
  void Get(T& value) {
    // Copied rather than read through a cast pointer, because a text of odd length leaves the
    // position unaligned for the values after it.
    std::memcpy(&value, p_, sizeof value);
    p_ += sizeof value;
  }
  std::uint32_t Count() {
    std::uint32_t n = 0;
    Get(n);
    return n;
  }
  void Text(std::string& text) {
    const std::uint32_t n = Count();
    text.assign(reinterpret_cast<const char*>(p_), n);
    // The extra one steps over the closing zero, which the count doesn't include. Without it every
    // later value would be read one byte early.
    p_ += n + 1;
  }
  void Buffer(CDynamicStreamBuf& buffer) {
    const std::uint32_t n = Count();
    buffer.Clear();
    buffer.Write(p_, 0, n);
    p_ += n;
  }
  // Appends to what the vector already holds, so the record being read into has to start empty.
  template <class T>
  void IntVector(std::vector<T>& values) {
    const std::uint32_t n = Count();
    for (std::uint32_t i = 0; i < n; ++i) Get(values.emplace_back());
  }
  template <class K, class V>
  void Pairs(std::map<K, V>& map) {
    const std::uint32_t n = Count();
    // K and V come from the destination map and set how many bytes each pair takes, so they must
    // be as wide as the types written. On a repeated key emplace keeps the first value.
    for (std::uint32_t i = 0; i < n; ++i) {
      K key{};
      V value{};
      Get(key);
      Get(value);
      map.emplace(key, value);
    }
  }

 private:
  const std::uint8_t* p_;
};

// The order of these calls is the layout of an entry, as no tags or field names are written. It
// isn't the alphabetical order of the members: m_values_b comes after m_list_c. A change here
// needs the same change in ReadEntry.
void WriteEntry(Writer& w, const GameResultPlayerEntry& e) {
  w.Put(e.m_flags);
  w.Put(e.m_player_id);
  w.Text(e.m_name);
  w.Put(e.m_values_a);
  // Two separate lists one after the other, each with its own count, so an empty first list still
  // writes four zero bytes.
  for (const auto* items : {&e.m_items_1, &e.m_items_2}) {
    w.Count(items->size());
    for (const Player_GameItem& item : *items) {
      w.Put(item.m_id);
      w.Put(item.m_value);
    }
  }
  w.Count(e.m_targets.size());
  for (const Target_GameItemInfo& t : e.m_targets) {
    w.Put(t.m_id);
    w.Put(t.m_value_1);
    w.Put(t.m_value_2);
    w.Put(t.m_value_3);
  }
  w.Pairs(e.m_map_a);
  w.Ints(e.m_list_a);
  w.Put(e.m_values_c);
  w.Put(e.m_values_d);
  w.Pairs(e.m_map_b);
  w.Pairs(e.m_map_c);
  w.Put(e.m_values_e);
  w.Ints(e.m_list_b);
  w.Put(e.m_value_f);
  w.Ints(e.m_list_c);
  w.Put(e.m_values_b);
  w.Put(e.m_values_g);
  w.Ints(e.m_set);
  w.Put(e.m_values_h);
  w.Buffer(e.m_buffer);
  w.Put(e.m_values_i);
}

// Mirrors WriteEntry call for call. The entry must be newly made, since the lists are appended to
// and the maps and the set keep what they hold.
void ReadEntry(Reader& r, GameResultPlayerEntry& e) {
  r.Get(e.m_flags);
  r.Get(e.m_player_id);
  r.Text(e.m_name);
  r.Get(e.m_values_a);
  for (auto* items : {&e.m_items_1, &e.m_items_2}) {
    const std::uint32_t n = r.Count();
    for (std::uint32_t i = 0; i < n; ++i) {
      Player_GameItem& item = items->emplace_back();
      r.Get(item.m_id);
      r.Get(item.m_value);
    }
  }
  const std::uint32_t targets = r.Count();
  for (std::uint32_t i = 0; i < targets; ++i) {
    Target_GameItemInfo& t = e.m_targets.emplace_back();
    r.Get(t.m_id);
    r.Get(t.m_value_1);
    r.Get(t.m_value_2);
    r.Get(t.m_value_3);
  }
  r.Pairs(e.m_map_a);
  r.IntVector(e.m_list_a);
  r.Get(e.m_values_c);
  r.Get(e.m_values_d);
  r.Pairs(e.m_map_b);
  r.Pairs(e.m_map_c);
  r.Get(e.m_values_e);
  r.IntVector(e.m_list_b);
  r.Get(e.m_value_f);
  r.IntVector(e.m_list_c);
  r.Get(e.m_values_b);
  r.Get(e.m_values_g);
  // IntVector only fills vectors, so the set is read by a loop of its own. Its elements are taken
  // as four bytes each.
  const std::uint32_t set = r.Count();
  for (std::uint32_t i = 0; i < set; ++i) {
    std::int32_t value = 0;
    r.Get(value);
    e.m_set.insert(value);
  }
  r.Get(e.m_values_h);
  r.Buffer(e.m_buffer);
  r.Get(e.m_values_i);
}

// Lays the whole record out from the start of out and returns its length, which SameBytes uses to
// cut its buffer to size.
std::size_t WriteResult(std::uint8_t* out, const GameResult& g) {
  Writer w(out);
  w.Put(g.m_id);
  w.Put(g.m_value_1);
  w.Put(g.m_value_2);
  w.Put(g.m_flag_1);
  w.Put(g.m_flag_2);
  w.Put(g.m_values_3);
  w.Buffer(g.m_buffer);
  w.Put(g.m_values_4);
  w.Count(g.m_players.size());
  // Each player's map key goes before its entry, and ReadResult takes the two in that order.
  for (const auto& [key, entry] : g.m_players) {
    w.Put(key);
    WriteEntry(w, entry);
  }
  w.Pairs(g.m_map_1);
  w.Pairs(g.m_map_2);
  w.Pairs(g.m_map_3);
  w.Pairs(g.m_map_4);
  w.Put(g.m_value_5);
  const MatchActivityInfo& a = g.m_activity;
  w.Put(a.weight);
  w.Put(a.conditionType);
  w.Text(a.conditionDesc);
  w.Ints(a.conditionParams);
  w.Put(a.rewardType);
  w.Text(a.rewardDesc);
  w.Ints(a.rewardParams);
  w.Text(a.rewardResource);
  w.Pairs(g.m_id_flags);
  w.Put(g.m_flag_3);
  w.Put(g.m_values_6);
  w.Put(g.m_flag_4);
  w.Pairs(g.m_map_5);
  w.Put(g.m_flag_5);
  w.Put(g.m_flag_6);
  w.Ints(g.m_list);
  w.Put(g.m_value_7);
  w.Put(g.m_flag_7);
  w.Put(g.m_values_8);
  return w.Size();
}

// Mirrors WriteResult and needs a newly made record, for the same reason as ReadEntry. No length
// is passed in: the counts inside the bytes alone decide where reading ends.
void ReadResult(const std::uint8_t* in, GameResult& g) {
  Reader r(in);
  r.Get(g.m_id);
  r.Get(g.m_value_1);
  r.Get(g.m_value_2);
  r.Get(g.m_flag_1);
  r.Get(g.m_flag_2);
  r.Get(g.m_values_3);
  r.Buffer(g.m_buffer);
  r.Get(g.m_values_4);
  const std::uint32_t players = r.Count();
  for (std::uint32_t i = 0; i < players; ++i) {
    std::int32_t key = 0;
    r.Get(key);
    // A new entry for each player, as ReadEntry appends; it is then moved into the map, which
    // spares a copy of its strings and lists.
    GameResultPlayerEntry entry;
    ReadEntry(r, entry);
    g.m_players.emplace(key, std::move(entry));
  }
  r.Pairs(g.m_map_1);
  r.Pairs(g.m_map_2);
  r.Pairs(g.m_map_3);
  r.Pairs(g.m_map_4);
  r.Get(g.m_value_5);
  MatchActivityInfo& a = g.m_activity;
  r.Get(a.weight);
  r.Get(a.conditionType);
  r.Text(a.conditionDesc);
  r.IntVector(a.conditionParams);
  r.Get(a.rewardType);
  r.Text(a.rewardDesc);
  r.IntVector(a.rewardParams);
  r.Text(a.rewardResource);
  r.Pairs(g.m_id_flags);
  r.Get(g.m_flag_3);
  r.Get(g.m_values_6);
  r.Get(g.m_flag_4);
  r.Pairs(g.m_map_5);
  r.Get(g.m_flag_5);
  r.Get(g.m_flag_6);
  r.IntVector(g.m_list);
  r.Get(g.m_value_7);
  r.Get(g.m_flag_7);
  r.Get(g.m_values_8);
}

// The first value is the constant form version, not the version held in the record; ReadAvatarEx
// stores it into avatar.version. Each process parameter then follows as its key, its counted
// bottles and its counted accessories.
std::size_t WriteAvatarEx(std::uint8_t* out, const avatar_info_ex& a) {
  Writer w(out);
  w.Put(avatar_info::kFormVersion);
  w.Put(a.avatar.body_parts);
  w.Put(a.avatar.body_parts_extra);
  w.Count(a.process_params.size());
  for (const auto& [type, param] : a.process_params) {
    w.Put(type);
    w.Count(param.paint_bottles.bottles.size());
    for (const TPaintData& p : param.paint_bottles.bottles) {
      w.Put(p.paint_bottle);
      w.Put(p.equip_bottle_idx);
      w.Put(p.brightness);
      w.Put(p.saturation);
    }
    w.Count(param.accessories.accessories.size());
    for (const TAccessoryData& x : param.accessories.accessories) {
      w.Put(x.accessory);
      w.Put(x.equip_access_idx);
      w.Put(x.bodypart);
      w.Put(x.scale);
      w.Put(x.rotate_angel);
      w.Put(x.offset);
      w.Put(x.org);
      w.Put(x.dir);
      w.Put(x.obj_idx);
      w.Text(x.mesh_name);
    }
  }
  return w.Size();
}

void ReadAvatarEx(const std::uint8_t* in, avatar_info_ex& a) {
  Reader r(in);
  r.Get(a.avatar.version);
  r.Get(a.avatar.body_parts);
  r.Get(a.avatar.body_parts_extra);
  const std::uint32_t n = r.Count();
  for (std::uint32_t i = 0; i < n; ++i) {
    // Has to be as wide as the map key that WriteAvatarEx puts, or every count after it would be
    // read from the wrong place.
    long long type = 0;
    r.Get(type);
    TProcessParam param;
    const std::uint32_t bottles = r.Count();
    for (std::uint32_t b = 0; b < bottles; ++b) {
      TPaintData& p = param.paint_bottles.bottles.emplace_back();
      r.Get(p.paint_bottle);
      r.Get(p.equip_bottle_idx);
      r.Get(p.brightness);
      r.Get(p.saturation);
    }
    const std::uint32_t accessories = r.Count();
    for (std::uint32_t k = 0; k < accessories; ++k) {
      TAccessoryData& x = param.accessories.accessories.emplace_back();
      r.Get(x.accessory);
      r.Get(x.equip_access_idx);
      r.Get(x.bodypart);
      r.Get(x.scale);
      r.Get(x.rotate_angel);
      r.Get(x.offset);
      r.Get(x.org);
      r.Get(x.dir);
      r.Get(x.obj_idx);
      r.Text(x.mesh_name);
    }
    a.process_params.emplace(type, std::move(param));
  }
}

// A filled record with the hand-written pair for its type, so that the four benchmark templates
// work for either record.
template <class T>
struct Subject {
  T record;
  std::size_t (*write)(std::uint8_t*, const T&);
  void (*read)(const std::uint8_t*, T&);
};

// Registration comes before the sample is built and before the codec is used. It runs again with
// every call of this function, and the library may call one benchmark function several times while
// it settles the iteration count.
Subject<GameResult> Result() {
  record_tests::RegisterAll();
  return {record_samples::FilledGameResult(6), WriteResult, ReadResult};
}

Subject<avatar_info_ex> AvatarEx() {
  record_tests::RegisterAll();
  return {record_samples::FilledAvatarEx(16), WriteAvatarEx, ReadAvatarEx};
}

// The hand-written form must be the codec's, or the comparison says nothing.
template <class T>
bool SameBytes(benchmark::State& state, const Subject<T>& subject) {
  // Starts at full room because the writer doesn't grow it, then shrinks to the length written, so
  // that the comparison below covers the length as well as the bytes.
  std::vector<std::uint8_t> hand(kRoom);
  hand.resize(subject.write(hand.data(), subject.record));
  if (hand != record_tests::WriteBytes(subject.record)) {
    // Marks the run as failed; the caller must then return before its timing loop. RatioReporter
    // leaves such a run out, so no ratio is printed for that pair.
    state.SkipWithError("the hand-written form differs from the codec's");
    return false;
  }
  return true;
}

// Building the record and checking the bytes happen before the loop and aren't timed. The buffer
// is made once and used again, while clearing it and making the stream count as part of each
// write.
template <class T>
void CodecWrite(benchmark::State& state, Subject<T> (*make)()) {
  const Subject<T> subject = make();
  if (!SameBytes(state, subject)) return;
  CDynamicStreamBuf buffer(8192);
  for (auto _ : state) {
    buffer.Clear();
    COStream out(buffer);
    static_cast<const ISerializable&>(subject.record).Write(out);
    benchmark::DoNotOptimize(buffer.Data());
  }
  state.SetItemsProcessed(state.iterations());
}

// Writes over the same bytes in each iteration, so no allocation for the output is timed.
template <class T>
void HandWrite(benchmark::State& state, Subject<T> (*make)()) {
  const Subject<T> subject = make();
  if (!SameBytes(state, subject)) return;
  std::vector<std::uint8_t> bytes(kRoom);
  for (auto _ : state) {
    benchmark::DoNotOptimize(subject.write(bytes.data(), subject.record));
    // Makes the compiler treat the written bytes as observed, so that it can't drop the stores;
    // the line above keeps only the returned length.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

template <class T>
void CodecRead(benchmark::State& state, Subject<T> (*make)()) {
  const Subject<T> subject = make();
  const record_tests::Bytes form = record_tests::WriteBytes(subject.record);
  for (auto _ : state) {
    // Made anew for each iteration, so its construction and destruction are timed. HandRead does
    // the same, which keeps the two comparable.
    T back;
    record_tests::ReadBytes(back, form);
    benchmark::DoNotOptimize(back);
  }
  state.SetItemsProcessed(state.iterations());
}

template <class T>
void HandRead(benchmark::State& state, Subject<T> (*make)()) {
  const Subject<T> subject = make();
  // The check matters more here than for writing: Reader follows the counts it finds without any
  // bounds, so a differing layout could send it past the end of the form.
  if (!SameBytes(state, subject)) return;
  // The codec's bytes, not the hand-written ones, so that both readers decode the same input.
  const record_tests::Bytes form = record_tests::WriteBytes(subject.record);
  for (auto _ : state) {
    T back;
    subject.read(form.data(), back);
    benchmark::DoNotOptimize(back);
  }
  state.SetItemsProcessed(state.iterations());
}

// T is deduced from the function given last. The first two arguments form the name, here
// "CodecWrite/GameResult", which PrintRatios puts together again to find the run; renaming either
// one means changing the strings there.
BENCHMARK_CAPTURE(CodecWrite, GameResult, Result);
BENCHMARK_CAPTURE(HandWrite, GameResult, Result);
BENCHMARK_CAPTURE(CodecRead, GameResult, Result);
BENCHMARK_CAPTURE(HandRead, GameResult, Result);
BENCHMARK_CAPTURE(CodecWrite, avatar_info_ex, AvatarEx);
BENCHMARK_CAPTURE(HandWrite, avatar_info_ex, AvatarEx);
BENCHMARK_CAPTURE(CodecRead, avatar_info_ex, AvatarEx);
BENCHMARK_CAPTURE(HandRead, avatar_info_ex, AvatarEx);

// Keeps each run's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Called with the finished runs as the benchmarks go along. The base class still prints its
  // usual table; this only adds the bookkeeping.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Failed runs and aggregates such as a mean are passed over. With repetitions under one
      // name, the last one's time stays.
      if (!run.error_occurred && run.run_type == Run::RT_Iteration)
        times_[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
  }
  void PrintRatios() const {
    for (const char* record : {"GameResult", "avatar_info_ex"}) {
      for (const char* way : {"Write", "Read"}) {
        const auto codec = times_.find(std::string("Codec") + way + "/" + record);
        const auto hand = times_.find(std::string("Hand") + way + "/" + record);
        // A pair is skipped when a filter left out one side, when a side failed, or when the
        // hand-written time is zero and can't be divided by.
        if (codec == times_.end() || hand == times_.end() || hand->second <= 0) continue;
        // Both times are per iteration in the same unit, so it cancels out: 300 ns against 200 ns
        // prints 1.50, and below 1 the codec is the faster.
        std::printf("ratio %s %s: codec / hand-written = %.2f\n", record, way, codec->second / hand->second);
      }
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

// Written out instead of using the library's ready-made main, because the reporter has to outlive
// the run: its times are complete only once RunSpecifiedBenchmarks returns.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
