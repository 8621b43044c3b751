// The stream writer and reader over 1 MB of mixed fields (ints, long longs,
// floats and texts of 1 to 17 characters), beside the same fields copied one
// by one with memcpy into a vector and read back by a bounds-checked decoder
// written by hand: the distance to the physical limit of this form.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bench/ratio.h"
#include "core/stream/stream.h"

namespace {

// Groups of four fields: int, long long, float, text.
struct Fields {
  Fields() {
    for (std::size_t i = 0; bytes < (1u << 20); ++i) {
      ints.push_back(static_cast<int>(i * 2654435761u));
      longs.push_back(static_cast<long long>(i) << 33 | i);
      floats.push_back(static_cast<float>(i) * 0.25f);
      texts.emplace_back(1 + i % 17, static_cast<char>('a' + i % 26));
      bytes += 4 + 8 + 4 + 4 + texts.back().size() + 1;
    }
  }
  std::size_t Groups() const { return ints.size(); }

  std::vector<int> ints;
  std::vector<long long> longs;
  std::vector<float> floats;
  std::vector<std::string> texts;
  std::size_t bytes = 0;
};

const Fields& TheFields() {
  static const Fields fields;
  return fields;
}

void WriteStream(const Fields& f, CDynamicStreamBuf& buffer) {
  buffer.Clear();
  COStream out(buffer);
  for (std::size_t i = 0; i < f.Groups(); ++i) out << f.ints[i] << f.longs[i] << f.floats[i] << f.texts[i];
}

// The anchor: each field's bytes copied into a vector that already has room.
void WriteByHand(const Fields& f, std::vector<std::uint8_t>& block) {
  std::uint8_t* p = block.data();
  const auto put = [&p](const void* value, std::size_t n) {
    std::memcpy(p, value, n);
    p += n;
  };
  for (std::size_t i = 0; i < f.Groups(); ++i) {
    put(&f.ints[i], 4);
    put(&f.longs[i], 8);
    put(&f.floats[i], 4);
    const auto n = static_cast<std::uint32_t>(f.texts[i].size());
    put(&n, 4);
    put(f.texts[i].c_str(), n + 1);
  }
}

void BM_Goal_StreamWrite(benchmark::State& state) {
  const Fields& f = TheFields();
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
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes * 2));
}
BENCHMARK(BM_Goal_StreamWrite)->Unit(benchmark::kMicrosecond);

struct Sink {
  int i = 0;
  long long l = 0;
  float f = 0;
  std::string text;
};

// The anchor: every length checked against the bytes that remain.
bool ReadByHand(const std::uint8_t* p, const std::uint8_t* end, std::size_t groups, Sink& sink) {
  const auto get = [&p, end](void* value, std::size_t n) {
    if (static_cast<std::size_t>(end - p) < n) return false;
    std::memcpy(value, p, n);
    p += n;
    return true;
  };
  for (std::size_t i = 0; i < groups; ++i) {
    std::uint32_t n = 0;
    if (!get(&sink.i, 4) || !get(&sink.l, 8) || !get(&sink.f, 4) || !get(&n, 4)) return false;
    if (static_cast<std::size_t>(end - p) <= n || p[n] != 0) return false;
    sink.text.assign(reinterpret_cast<const char*>(p), n);
    p += n + 1;
    benchmark::DoNotOptimize(sink);
  }
  return true;
}

void ReadStream(CDynamicStreamBuf& buffer, std::size_t groups, Sink& sink) {
  CIStream in(buffer);
  for (std::size_t i = 0; i < groups; ++i) {
    in >> sink.i >> sink.l >> sink.f >> sink.text;
    benchmark::DoNotOptimize(sink);
  }
}

void BM_Goal_StreamRead(benchmark::State& state) {
  const Fields& f = TheFields();
  CDynamicStreamBuf buffer(static_cast<std::uint32_t>(f.bytes));
  WriteStream(f, buffer);
  Sink a, b;
  bench::CompareWithAnchor(
      state, 1.2, [&] { ReadStream(buffer, f.Groups(), a); },
      [&] {
        if (!ReadByHand(buffer.Data(), buffer.Data() + buffer.Size(), f.Groups(), b)) state.SkipWithError("decoder");
      });
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes * 2));
}
BENCHMARK(BM_Goal_StreamRead)->Unit(benchmark::kMicrosecond);

}  // namespace
