// A record of 20 mixed fields through its codecs (stream write and read,
// variant view and fill, JSON write and read), in records per second,
// beside a hand-written memcpy encoder of the same bytes (the limit of the
// stream form), the same with the codecs' checks, and a plain rapidjson
// build of the same object.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "bench/ratio.h"
#include "core/codec/converter.h"
#include "core/codec/json_converter.h"
#include "core/reflection/register.h"

namespace codec_bench {
// Twenty fields in the order in which Register names them and the hand-written forms write them. A
// field moved or added here has to be moved or added there too, or the byte comparisons in the
// benchmarks below stop the run.
struct Mixed {
  int i0 = 0, i1 = 0, i2 = 0, i3 = 0, i4 = 0;
  long long l0 = 0, l1 = 0, l2 = 0, l3 = 0;
  float f0 = 0, f1 = 0, f2 = 0;
  bool b0 = false, b1 = false, b2 = false;
  std::string s0, s1, s2;
  char tag[13] = {};
  std::vector<int> numbers;
};
}  // namespace codec_bench

KOV_REFLECTED_CLASS(codec_bench::Mixed, 9900, 10);

namespace {

using codec_bench::Mixed;

void Register() {
  // The static's initializer does the registering, so it runs once, on the first call, and later
  // calls find it done. The variable itself is never read, hence maybe_unused.
  [[maybe_unused]] static const bool registered = [] {
    oxa::reflection::Record<Mixed>("Mixed")
        .Field("i0", &Mixed::i0)
        .Field("i1", &Mixed::i1)
        .Field("i2", &Mixed::i2)
        .Field("i3", &Mixed::i3)
        .Field("i4", &Mixed::i4)
        .Field("l0", &Mixed::l0)
        .Field("l1", &Mixed::l1)
        .Field("l2", &Mixed::l2)
        .Field("l3", &Mixed::l3)
        .Field("f0", &Mixed::f0)
        .Field("f1", &Mixed::f1)
        .Field("f2", &Mixed::f2)
        .Field("b0", &Mixed::b0)
        .Field("b1", &Mixed::b1)
        .Field("b2", &Mixed::b2)
        .Field("s0", &Mixed::s0)
        .Field("s1", &Mixed::s1)
        .Field("s2", &Mixed::s2)
        .Field("tag", &Mixed::tag)
        .Field("numbers", &Mixed::numbers)
        .Creator();
    return true;
  }();
}

Mixed Sample() {
  // Each benchmark here takes its record from Sample before it touches converter<Mixed>, so the
  // fields are registered by the time a codec looks for them.
  Register();
  Mixed m;
  m.i0 = 1, m.i1 = -2, m.i2 = 3, m.i3 = 40000, m.i4 = -5;
  // 1LL << 40 does not fit in 32 bits, so a codec that cut a long long to an int would fail the
  // byte comparison.
  m.l0 = 1LL << 40, m.l1 = -7, m.l2 = 8, m.l3 = 9;
  m.f0 = 0.5f, m.f1 = 1.25f, m.f2 = -3.0f;
  m.b0 = true, m.b2 = true;
  // The 42 characters of s1 are more than the usual std::string keeps inside itself, so reading it
  // into a fresh record allocates. s2 covers the empty text, which still takes 5 bytes in the
  // stream: a length of 0 and the 0 byte.
  m.s0 = "player name", m.s1 = "a longer text that leaves the small buffer", m.s2 = "";
  // Eleven characters and their 0 byte make the 12 copied. The thirteenth byte is 0 from the
  // initializer, and strnlen gives 11 for this tag.
  std::memcpy(m.tag, "tag-12chars", 12);
  m.numbers = {1, 2, 3, 4, 5, 6, 7, 8};
  return m;
}

// The same bytes as the record stream form, written by hand.
struct HandWritten {
  // Nothing is checked against the room in out, so the caller must provide enough. The sample
  // takes 187 bytes: 67 for the numbers and bools, 16 + 47 + 5 for the strings, 16 for the tag and
  // 36 for the vector. Returns the bytes written.
  static std::size_t Write(const Mixed& m, std::uint8_t* out) {
    std::uint8_t* p = out;
    const auto put = [&p](const void* value, std::size_t n) {
      std::memcpy(p, value, n);
      p += n;
    };
    // A text is its length in 4 bytes, its characters and a 0 byte that the length does not count:
    // "player name" gives 4 + 11 + 1 = 16 bytes.
    const auto text = [&put](const char* s, std::uint32_t n) {
      put(&n, 4);
      put(s, n);
      const char zero = 0;
      put(&zero, 1);
    };
    // The loops go over pointers to the fields, so the order inside the braces is the order in the
    // stream.
    for (const int* i : {&m.i0, &m.i1, &m.i2, &m.i3, &m.i4}) put(i, 4);
    for (const long long* l : {&m.l0, &m.l1, &m.l2, &m.l3}) put(l, 8);
    for (const float* f : {&m.f0, &m.f1, &m.f2}) put(f, 4);
    for (const bool* b : {&m.b0, &m.b1, &m.b2}) put(b, 1);
    for (const std::string* s : {&m.s0, &m.s1, &m.s2}) text(s->data(), static_cast<std::uint32_t>(s->size()));
    // The bound of 13 keeps strnlen inside the array even when a tag fills it with no 0 byte.
    text(m.tag, static_cast<std::uint32_t>(::strnlen(m.tag, sizeof m.tag)));
    const auto count = static_cast<std::uint32_t>(m.numbers.size());
    // The vector goes as a 4-byte count and then its ints in one copy, 4 + 8 * 4 = 36 bytes for
    // the sample.
    put(&count, 4);
    put(m.numbers.data(), count * 4);
    return static_cast<std::size_t>(p - out);
  }

  // Trusts its own bytes: the limit, not a reader of foreign data.
  static void Read(const std::uint8_t* in, Mixed& m) {
    const std::uint8_t* p = in;
    const auto get = [&p](void* value, std::size_t n) {
      std::memcpy(value, p, n);
      p += n;
    };
    // The view returned points into the input, so it holds only as long as those bytes do; callers
    // copy it at once. The step of n + 1 passes the 0 byte as well.
    const auto text = [&p, &get]() {
      std::uint32_t n = 0;
      get(&n, 4);
      const char* s = reinterpret_cast<const char*>(p);
      p += n + 1;
      return std::string_view(s, n);
    };
    for (int* i : {&m.i0, &m.i1, &m.i2, &m.i3, &m.i4}) get(i, 4);
    for (long long* l : {&m.l0, &m.l1, &m.l2, &m.l3}) get(l, 8);
    for (float* f : {&m.f0, &m.f1, &m.f2}) get(f, 4);
    for (bool* b : {&m.b0, &m.b1, &m.b2}) {
      // Read through a byte, since a bool holding something other than 0 or 1 is undefined. Only
      // the lowest bit counts: 3 reads as true, 2 as false.
      std::uint8_t byte = 0;
      get(&byte, 1);
      *b = (byte & 1) != 0;
    }
    for (std::string* s : {&m.s0, &m.s1, &m.s2}) *s = text();
    const std::string_view tag = text();
    // Cleared first so that a shorter tag leaves nothing of an earlier one behind. At most 12
    // characters are then copied, which keeps the last byte 0.
    std::memset(m.tag, 0, sizeof m.tag);
    std::memcpy(m.tag, tag.data(), std::min<std::size_t>(tag.size(), 12));
    std::uint32_t count = 0;
    get(&count, 4);
    // The numbers are added after those already in the record, as the codec does it: reading the
    // sample twice into one record without emptying it leaves 16 numbers.
    const std::size_t old = m.numbers.size();
    m.numbers.resize(old + count);
    get(m.numbers.data() + old, count * 4);
  }
};

// The same bytes by hand as a reader and writer of foreign data must do
// them, as the codecs do: every value checked against the room or the bytes
// left, a text cut at its first 0 byte when written and when read, and its
// 0 byte checked. False where the codec would throw.
struct CheckedByHand {
  // A position and the end of the room. Put moves p only after its check has passed, so p never
  // goes beyond end.
  struct Writer {
    std::uint8_t* p;
    std::uint8_t* end;
    bool Put(const void* value, std::size_t n) {
      // The room left is compared with n, rather than p + n with end, so that no pointer past the
      // block is ever formed. On false this value is not written and p stays where it was.
      if (static_cast<std::size_t>(end - p) < n) return false;
      std::memcpy(p, value, n);
      p += n;
      return true;
    }
    bool Text(const char* s, std::size_t size) {
      // A text holding "ab", a 0 byte and "cd" goes out as length 2 and takes 7 bytes.
      // HandWritten::Write would send all five characters; the two forms agree on the sample
      // because its strings have no 0 byte inside.
      const auto n = static_cast<std::uint32_t>(::strnlen(s, size));
      const char zero = 0;
      // The && keeps the order of the three parts and stops at the first that has no room, so a
      // failed text may leave its length already written.
      return Put(&n, 4) && Put(s, n) && Put(&zero, 1);
    }
  };
  static bool Write(const Mixed& m, std::uint8_t* out, std::size_t room, std::size_t& size) {
    Writer w{out, out + room};
    for (const int* i : {&m.i0, &m.i1, &m.i2, &m.i3, &m.i4})
      if (!w.Put(i, 4)) return false;
    for (const long long* l : {&m.l0, &m.l1, &m.l2, &m.l3})
      if (!w.Put(l, 8)) return false;
    for (const float* f : {&m.f0, &m.f1, &m.f2})
      if (!w.Put(f, 4)) return false;
    for (const bool* b : {&m.b0, &m.b1, &m.b2}) {
      const std::uint8_t byte = *b ? 1 : 0;
      if (!w.Put(&byte, 1)) return false;
    }
    for (const std::string* t : {&m.s0, &m.s1, &m.s2})
      if (!w.Text(t->data(), t->size())) return false;
    if (!w.Text(m.tag, sizeof m.tag)) return false;
    const auto count = static_cast<std::uint32_t>(m.numbers.size());
    if (!w.Put(&count, 4) || !w.Put(m.numbers.data(), count * 4)) return false;
    // Set on success alone. After a false return size keeps its old value, and out may hold the
    // fields that still had room.
    size = static_cast<std::size_t>(w.p - out);
    return true;
  }

  struct Reader {
    const std::uint8_t* p;
    const std::uint8_t* end;
    bool Get(void* value, std::size_t n) {
      if (static_cast<std::size_t>(end - p) < n) return false;
      std::memcpy(value, p, n);
      p += n;
      return true;
    }
    bool Text(std::string_view& text) {
      std::uint32_t n = 0;
      // The order of the tests matters: the length must be read before it is used, and the n + 1
      // bytes must be known to be there before p[n] is looked at. The sum is made in size_t, so
      // with a 64-bit size_t the largest length does not wrap to 0 and slip through.
      if (!Get(&n, 4) || static_cast<std::size_t>(end - p) < std::size_t{n} + 1 || p[n] != 0) return false;
      const char* s = reinterpret_cast<const char*>(p);
      p += n + 1;
      // The view ends at the first 0 byte, while p has moved by the full stated length and its 0
      // byte. A length of 5 over "ab", 0, "cd" gives "ab" and a step of 6, so the next field is
      // still read from its right place.
      text = std::string_view(s, ::strnlen(s, n));
      return true;
    }
  };
  // A false return may leave m partly filled, as each field is stored as soon as it is read.
  static bool Read(const std::uint8_t* in, std::size_t size, Mixed& m) {
    Reader r{in, in + size};
    for (int* i : {&m.i0, &m.i1, &m.i2, &m.i3, &m.i4})
      if (!r.Get(i, 4)) return false;
    for (long long* l : {&m.l0, &m.l1, &m.l2, &m.l3})
      if (!r.Get(l, 8)) return false;
    for (float* f : {&m.f0, &m.f1, &m.f2})
      if (!r.Get(f, 4)) return false;
    for (bool* b : {&m.b0, &m.b1, &m.b2}) {
      std::uint8_t byte = 0;
      if (!r.Get(&byte, 1)) return false;
      *b = (byte & 1) != 0;
    }
    // One view serves the four texts in turn; each is copied into the record before the next call
    // replaces it.
    std::string_view text;
    for (std::string* t : {&m.s0, &m.s1, &m.s2}) {
      if (!r.Text(text)) return false;
      *t = text;
    }
    if (!r.Text(text)) return false;
    std::memset(m.tag, 0, sizeof m.tag);
    std::memcpy(m.tag, text.data(), std::min<std::size_t>(text.size(), 12));
    std::uint32_t count = 0;
    // The bytes left are divided by 4, instead of the count multiplied, so a huge count cannot
    // overflow the test, and it is refused before resize would allocate for it. With the sample's
    // 32 bytes left a count of 8 passes and 9 fails.
    if (!r.Get(&count, 4) || static_cast<std::size_t>(r.end - r.p) / 4 < count) return false;
    const std::size_t old = m.numbers.size();
    m.numbers.resize(old + count);
    return r.Get(m.numbers.data() + old, count * std::size_t{4});
  }
};

void BM_RecordStreamWrite(benchmark::State& state) {
  const Mixed m = Sample();
  CDynamicStreamBuf buffer(256);
  for (auto _ : state) {
    // One buffer serves all runs and is emptied first, so each run writes one record from the
    // start.
    buffer.Clear();
    COStream out(buffer);
    converter<Mixed>::instance().Write(out, &m);
    benchmark::DoNotOptimize(buffer.Data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordStreamWrite);

void BM_HandWrittenWrite(benchmark::State& state) {
  const Mixed m = Sample();
  std::uint8_t bytes[512];
  // The same bytes, or the comparison says nothing.
  CDynamicStreamBuf codec(256);
  COStream out(codec);
  converter<Mixed>::instance().Write(out, &m);
  // The sizes are compared first, so memcmp runs only over a length both forms have written.
  if (HandWritten::Write(m, bytes) != codec.Size() || std::memcmp(bytes, codec.Data(), codec.Size()) != 0) {
    state.SkipWithError("the hand-written form differs from the codec's");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(HandWritten::Write(m, bytes));
    // DoNotOptimize sees just the returned size here. ClobberMemory acts as a read of memory, to
    // keep the copies into bytes from being dropped.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HandWrittenWrite);

void BM_RecordStreamRead(benchmark::State& state) {
  const Mixed m = Sample();
  CDynamicStreamBuf buffer(256);
  COStream out(buffer);
  converter<Mixed>::instance().Write(out, &m);
  // The buffer is written once, before the timing, and a new CIStream reads it again in each run.
  // The fresh record puts the making and freeing of its strings and vector into the time, and
  // gives the appending read an empty vector.
  for (auto _ : state) {
    CIStream in(buffer);
    Mixed back;
    converter<Mixed>::instance().Read(in, &back);
    benchmark::DoNotOptimize(back);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordStreamRead);

void BM_HandWrittenRead(benchmark::State& state) {
  const Mixed m = Sample();
  std::uint8_t bytes[512];
  // Read trusts its input, which holds here because the bytes come from Write just above. As in
  // the codec's benchmark, a fresh record is built in each run.
  HandWritten::Write(m, bytes);
  for (auto _ : state) {
    Mixed back;
    HandWritten::Read(bytes, back);
    benchmark::DoNotOptimize(back);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HandWrittenRead);

// Encode and decode through the codecs beside the same by hand with the
// codecs' checks, and beside the unchecked hand-written pair (the limit),
// each into a record kept across runs (its vector emptied first, as reads
// append).
void BM_Goal_RecordCodec(benchmark::State& state) {
  const Mixed m = Sample();
  constexpr int kRecords = 100;
  CDynamicStreamBuf buffer(256);
  std::uint8_t bytes[512];
  // Kept outside the timed blocks, so storage the strings and vectors already have can be used
  // again, and the time is more that of the codec than of the allocator.
  Mixed back, by_hand;
  {
    // The same bytes, or the comparison says nothing.
    CDynamicStreamBuf codec(256);
    COStream out(codec);
    converter<Mixed>::instance().Write(out, &m);
    std::size_t size = 0;
    // The checked pair must write the codec's bytes and accept them again before anything is
    // timed. This also fills by_hand, so its numbers have to be emptied before the next read.
    if (!CheckedByHand::Write(m, bytes, sizeof bytes, size) || size != codec.Size() ||
        std::memcmp(bytes, codec.Data(), size) != 0 || !CheckedByHand::Read(bytes, size, by_hand)) {
      state.SkipWithError("the checked hand-written form differs from the codec's");
      return;
    }
  }
  bench::CompareWithAnchors(
      state, 1.5,
      [&] {
        for (int i = 0; i < kRecords; ++i) {
          buffer.Clear();
          COStream out(buffer);
          converter<Mixed>::instance().Write(out, &m);
          CIStream in(buffer);
          // Without this the vector would grow by 8 numbers with each record, to 800 after one
          // block of 100, and the time would be that of the growth.
          back.numbers.clear();
          converter<Mixed>::instance().Read(in, &back);
          benchmark::DoNotOptimize(back);
        }
      },
      [&] {
        for (int i = 0; i < kRecords; ++i) {
          std::size_t size = 0;
          benchmark::DoNotOptimize(CheckedByHand::Write(m, bytes, sizeof bytes, size));
          by_hand.numbers.clear();
          benchmark::DoNotOptimize(CheckedByHand::Read(bytes, size, by_hand));
          benchmark::DoNotOptimize(by_hand);
        }
      },
      [&] {
        for (int i = 0; i < kRecords; ++i) {
          // This block shares bytes and by_hand with the one before it. That does no harm, as each
          // writes the record again before reading it.
          benchmark::DoNotOptimize(HandWritten::Write(m, bytes));
          by_hand.numbers.clear();
          HandWritten::Read(bytes, by_hand);
          benchmark::DoNotOptimize(by_hand);
        }
      });
}
BENCHMARK(BM_Goal_RecordCodec);

void BM_RecordVariantView(benchmark::State& state) {
  const Mixed m = Sample();
  for (auto _ : state) {
    // The unique_ptr owns the variant, so freeing it is part of each timed run.
    std::unique_ptr<variant> view(converter<Mixed>::instance().MakeVariant(&m));
    benchmark::DoNotOptimize(view.get());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordVariantView);

void BM_RecordFillFromVariant(benchmark::State& state) {
  const Mixed m = Sample();
  // Built once, so only the filling of a new record is timed. The variant is declared after m and
  // so goes away before the record it was made from.
  const std::unique_ptr<variant> view(converter<Mixed>::instance().MakeVariant(&m));
  for (auto _ : state) {
    Mixed back;
    benchmark::DoNotOptimize(converter<Mixed>::instance().FromVariant(view.get(), &back));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordFillFromVariant);

void BM_RecordToJson(benchmark::State& state) {
  const Mixed m = Sample();
  char pool[16384];
  for (auto _ : state) {
    // A new allocator in each run starts again at the head of the pool on the stack. It is
    // declared before the value that uses it, and so outlives it.
    rjson::Allocator allocator(pool, sizeof pool);
    rjson::Value json;
    rjson::ToJson(json, m, allocator);
    benchmark::DoNotOptimize(json.MemberCount());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordToJson);

void BM_PlainRapidjsonBuild(benchmark::State& state) {
  const Mixed m = Sample();
  char pool[16384];
  for (auto _ : state) {
    rjson::Allocator a(pool, sizeof pool);
    // AddMember needs a value that is already an object; a default one is null.
    rjson::Value json(rapidjson::kObjectType);
    json.AddMember("i0", m.i0, a).AddMember("i1", m.i1, a).AddMember("i2", m.i2, a);
    json.AddMember("i3", m.i3, a).AddMember("i4", m.i4, a);
    for (const auto& [name, value] : {std::pair{"l0", m.l0}, {"l1", m.l1}, {"l2", m.l2}, {"l3", m.l3}}) {
      // The name is a plain pointer here, not a literal, so StringRef is needed; it keeps the
      // pointer without a copy, which is fine for literals. The cast picks rapidjson's 64-bit
      // overload on platforms where int64_t is long and not long long.
      json.AddMember(rapidjson::StringRef(name), static_cast<std::int64_t>(value), a);
    }
    json.AddMember("f0", static_cast<double>(m.f0), a).AddMember("f1", static_cast<double>(m.f1), a);
    json.AddMember("f2", static_cast<double>(m.f2), a);
    json.AddMember("b0", m.b0, a).AddMember("b1", m.b1, a).AddMember("b2", m.b2, a);
    // The constructor that takes the allocator copies the characters into the pool, so the string
    // copies are part of the time.
    json.AddMember("s0", rjson::Value(m.s0.data(), static_cast<rapidjson::SizeType>(m.s0.size()), a), a);
    json.AddMember("s1", rjson::Value(m.s1.data(), static_cast<rapidjson::SizeType>(m.s1.size()), a), a);
    json.AddMember("s2", rjson::Value(m.s2.data(), static_cast<rapidjson::SizeType>(m.s2.size()), a), a);
    json.AddMember("tag", rjson::Value(m.tag, static_cast<rapidjson::SizeType>(::strnlen(m.tag, 13)), a), a);
    rjson::Value numbers(rapidjson::kArrayType);
    for (int n : m.numbers) numbers.PushBack(n, a);
    // AddMember moves the array into the object and leaves numbers null, so it has to be filled
    // before this line.
    json.AddMember("numbers", numbers, a);
    benchmark::DoNotOptimize(json.MemberCount());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainRapidjsonBuild);

void BM_RecordFromJson(benchmark::State& state) {
  const Mixed m = Sample();
  rapidjson::Document doc;
  // The document is built straight from the record, so no JSON text is written or parsed here and
  // the runs time only the walk from the value tree into a new record.
  rjson::ToJson(doc, m, doc.GetAllocator());
  for (auto _ : state) {
    Mixed back;
    rjson::FromJson(doc, back);
    benchmark::DoNotOptimize(back);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordFromJson);

}  // namespace
