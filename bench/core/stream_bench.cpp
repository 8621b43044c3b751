// The stream writer and reader over 1 MB of items in two mixes of fields,
// beside the same fields copied one by one with memcpy into a block that has
// room and read back by a bounds-checked decoder written by hand from the
// byte form: the distance to the physical limit of this form. The 4-field
// items are (int, long long, float, text); the 7-field ones (i32, i64, u16,
// f32, bool, text, u8). Texts are 1 to 17 characters.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bench/ratio.h"
#include "core/stream/stream.h"

namespace {

// Holds the fields of both mixes. The four-field mix leaves u16, b and u8 out of its bytes.
struct Item {
  std::int32_t i = 0;
  long long l = 0;
  std::uint16_t u16 = 0;
  float f = 0;
  bool b = false;
  std::string text;
  std::uint8_t u8 = 0;
};

// The fields of one mix, in stream order.
struct FourFields {
  // The last 4 and 1 are the text's length and its 0 byte, so an item takes 21 bytes and its
  // characters: 26 for a text of 5. Items counts with this, so it must follow any change to the
  // fields.
  static constexpr std::size_t kFixedBytes = 4 + 8 + 4 + 4 + 1;
  static void Write(COStream& out, const Item& x) { out << x.i << x.l << x.f << x.text; }
  static void Read(CIStream& in, Item& x) { in >> x.i >> x.l >> x.f >> x.text; }
  template <class Put, class PutText>
  static void ByHand(const Item& x, Put& put, PutText& put_text) {
    put(&x.i, 4);
    put(&x.l, 8);
    put(&x.f, 4);
    put_text(x.text);
  }
  // The reading twin of the overload above. A const Item can only go to the writing one, while for
  // an Item that may be changed this one is the closer match.
  template <class Get, class GetText>
  static bool ByHand(Item& x, Get& get, GetText& get_text) {
    return get(&x.i, 4) && get(&x.l, 8) && get(&x.f, 4) && get_text(x.text);
  }
};

struct SevenFields {
  // In stream order i, l, u16, f, b, the text's length and 0 byte, and u8: 25 bytes and the
  // characters.
  static constexpr std::size_t kFixedBytes = 4 + 8 + 2 + 4 + 1 + 4 + 1 + 1;
  static void Write(COStream& out, const Item& x) { out << x.i << x.l << x.u16 << x.f << x.b << x.text << x.u8; }
  static void Read(CIStream& in, Item& x) { in >> x.i >> x.l >> x.u16 >> x.f >> x.b >> x.text >> x.u8; }
  template <class Put, class PutText>
  static void ByHand(const Item& x, Put& put, PutText& put_text) {
    put(&x.i, 4);
    put(&x.l, 8);
    put(&x.u16, 2);
    put(&x.f, 4);
    const std::uint8_t b = x.b ? 1 : 0;
    put(&b, 1);
    put_text(x.text);
    put(&x.u8, 1);
  }
  template <class Get, class GetText>
  static bool ByHand(Item& x, Get& get, GetText& get_text) {
    std::uint8_t b = 0;
    if (!get(&x.i, 4) || !get(&x.l, 8) || !get(&x.u16, 2) || !get(&x.f, 4) || !get(&b, 1)) return false;
    // Taken through a byte and its lowest bit, so that no odd value is ever stored in a bool.
    x.b = (b & 1) != 0;
    return get_text(x.text) && get(&x.u8, 1);
  }
};

template <class Mix>
struct Items {
  Items() {
    // Adds items until their bytes reach 1 MiB, so the total passes it by less than one item.
    // Texts average 9 characters, which makes about 35000 items of the four-field mix.
    for (std::size_t i = 0; bytes < (1u << 20); ++i) {
      Item& x = items.emplace_back();
      x.i = static_cast<std::int32_t>(i * 2654435761u);
      // The shift binds tighter than the or, so i = 1 gives 2^33 + 1 and both halves of the value
      // are in use.
      x.l = static_cast<long long>(i) << 33 | i;
      x.u16 = static_cast<std::uint16_t>(i * 40503u);
      x.f = static_cast<float>(i) * 0.25f;
      x.b = i % 3 == 0;
      // Lengths go round from 1 to 17 and letters from a to z: item 16 is 17 times q, item 26 is
      // 10 times a.
      x.text.assign(1 + i % 17, static_cast<char>('a' + i % 26));
      x.u8 = static_cast<std::uint8_t>(i);
      bytes += Mix::kFixedBytes + x.text.size();
    }
  }
  std::vector<Item> items;
  std::size_t bytes = 0;
};

template <class Mix>
const Items<Mix>& TheItems() {
  // One set for each mix, built on the first call and shared by its write and read benchmarks.
  // Both call this before they start timing.
  static const Items<Mix> items;
  return items;
}

template <class Mix>
void WriteStream(const Items<Mix>& f, CDynamicStreamBuf& buffer) {
  buffer.Clear();
  COStream out(buffer);
  for (const Item& x : f.items) Mix::Write(out, x);
}

// The anchor: each field's bytes copied into a block that already has room.
template <class Mix>
void WriteByHand(const Items<Mix>& f, std::vector<std::uint8_t>& block) {
  // The block must already be f.bytes long, as nothing is checked here.
  std::uint8_t* p = block.data();
  const auto put = [&p](const void* value, std::size_t n) {
    std::memcpy(p, value, n);
    p += n;
  };
  const auto put_text = [&put](const std::string& text) {
    const auto n = static_cast<std::uint32_t>(text.size());
    put(&n, 4);
    // c_str ends in a 0 byte, so one copy of n + 1 bytes takes the characters and the end mark
    // together.
    put(text.c_str(), n + 1);
  };
  for (const Item& x : f.items) Mix::ByHand(x, put, put_text);
}

template <class Mix>
void BM_Write(benchmark::State& state) {
  const Items<Mix>& f = TheItems<Mix>();
  // Both sides start with the full size, so neither is measured while it grows.
  CDynamicStreamBuf buffer(static_cast<std::uint32_t>(f.bytes));
  std::vector<std::uint8_t> block(f.bytes);
  WriteStream(f, buffer);
  WriteByHand(f, block);
  if (buffer.Size() != f.bytes || std::memcmp(buffer.Data(), block.data(), f.bytes) != 0) {
    state.SkipWithError("the hand-written bytes differ from the stream's");
    return;
  }
  bench::CompareWithAnchor(
      state, 1.5,
      [&] {
        WriteStream(f, buffer);
        benchmark::DoNotOptimize(buffer.Data());
        benchmark::ClobberMemory();
      },
      [&] {
        WriteByHand(f, block);
        benchmark::DoNotOptimize(block.data());
        benchmark::ClobberMemory();
      });
  // Twice the bytes, once for the stream and once for the copy by hand.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes * 2));
}

// The anchor: every length checked against the bytes that remain.
template <class Mix>
bool ReadByHand(const std::uint8_t* p, const std::uint8_t* end, std::size_t count, Item& sink) {
  // p is captured by reference, so get and get_text move the same position; it is the function's
  // own copy, and the caller's pointer stays.
  const auto get = [&p, end](void* value, std::size_t n) {
    if (static_cast<std::size_t>(end - p) < n) return false;
    std::memcpy(value, p, n);
    p += n;
    return true;
  };
  const auto get_text = [&p, end, &get](std::string& text) {
    std::uint32_t n = 0;
    // The text needs n + 1 bytes, so exactly n left is already too few: a length of 5 with 5 bytes
    // left fails. Written without n + 1, the test cannot wrap, and it comes before p[n] is read.
    if (!get(&n, 4) || static_cast<std::size_t>(end - p) <= n || p[n] != 0) return false;
    text.assign(reinterpret_cast<const char*>(p), n);
    p += n + 1;
    return true;
  };
  for (std::size_t i = 0; i < count; ++i) {
    if (!Mix::ByHand(sink, get, get_text)) return false;
    benchmark::DoNotOptimize(sink);
  }
  return true;
}

template <class Mix>
void ReadStream(CDynamicStreamBuf& buffer, std::size_t count, Item& sink) {
  // A new reader for each pass, so each one starts at the buffer's first item.
  CIStream in(buffer);
  for (std::size_t i = 0; i < count; ++i) {
    Mix::Read(in, sink);
    benchmark::DoNotOptimize(sink);
  }
}

template <class Mix>
void BM_Read(benchmark::State& state) {
  const Items<Mix>& f = TheItems<Mix>();
  CDynamicStreamBuf buffer(static_cast<std::uint32_t>(f.bytes));
  WriteStream(f, buffer);
  // Each side reads all its items into one record of its own, so the storage of the text is used
  // again from item to item.
  Item a, b;
  bench::CompareWithAnchor(
      state, 1.2, [&] { ReadStream<Mix>(buffer, f.items.size(), a); },
      [&] {
        // A false return means the decoder met bytes it does not accept; the benchmark is then
        // reported as an error and not as a time.
        if (!ReadByHand<Mix>(buffer.Data(), buffer.Data() + buffer.Size(), f.items.size(), b))
          state.SkipWithError("decoder");
      });
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes * 2));
}

void BM_Goal_StreamWrite(benchmark::State& state) { BM_Write<FourFields>(state); }
void BM_Goal_StreamWrite7(benchmark::State& state) { BM_Write<SevenFields>(state); }
void BM_Goal_StreamRead(benchmark::State& state) { BM_Read<FourFields>(state); }
void BM_Goal_StreamRead7(benchmark::State& state) { BM_Read<SevenFields>(state); }
// One pass handles about 1 MB, so microseconds give readable figures.
BENCHMARK(BM_Goal_StreamWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Goal_StreamWrite7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Goal_StreamRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Goal_StreamRead7)->Unit(benchmark::kMicrosecond);

}  // namespace
