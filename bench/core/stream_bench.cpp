// Stream write and read of primitives and strings, beside a plain memcpy of
// the same bytes: the distance to the physical limit of this form.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/stream/stream.h"

namespace {

constexpr int kValues = 1024;

void BM_WritePrimitives(benchmark::State& state) {
  CDynamicStreamBuf buffer(128);
  for (auto _ : state) {
    buffer.Clear();
    COStream out(buffer);
    for (int i = 0; i < kValues; ++i) out << i << static_cast<long long>(i) << static_cast<float>(i) << true;
    benchmark::DoNotOptimize(buffer.Data());
  }
  state.SetBytesProcessed(state.iterations() * kValues * 17);
}
BENCHMARK(BM_WritePrimitives);

void BM_ReadPrimitives(benchmark::State& state) {
  CDynamicStreamBuf buffer(128);
  COStream out(buffer);
  for (int i = 0; i < kValues; ++i) out << i << static_cast<long long>(i) << static_cast<float>(i) << true;
  for (auto _ : state) {
    CIStream in(buffer);
    int a;
    long long b;
    float c;
    bool d;
    for (int i = 0; i < kValues; ++i) {
      in >> a >> b >> c >> d;
      benchmark::DoNotOptimize(a);
      benchmark::DoNotOptimize(b);
      benchmark::DoNotOptimize(c);
      benchmark::DoNotOptimize(d);
    }
  }
  state.SetBytesProcessed(state.iterations() * kValues * 17);
}
BENCHMARK(BM_ReadPrimitives);

void BM_MemcpyPrimitives(benchmark::State& state) {
  std::vector<unsigned char> block(kValues * 17);
  for (auto _ : state) {
    unsigned char* p = block.data();
    for (int i = 0; i < kValues; ++i) {
      const long long b = i;
      const float c = static_cast<float>(i);
      const bool d = true;
      std::memcpy(p, &i, 4);
      std::memcpy(p + 4, &b, 8);
      std::memcpy(p + 12, &c, 4);
      std::memcpy(p + 16, &d, 1);
      p += 17;
    }
    benchmark::DoNotOptimize(block.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kValues * 17);
}
BENCHMARK(BM_MemcpyPrimitives);

const std::string kText(48, 'x');

void BM_WriteStrings(benchmark::State& state) {
  CDynamicStreamBuf buffer(128);
  for (auto _ : state) {
    buffer.Clear();
    COStream out(buffer);
    for (int i = 0; i < kValues; ++i) out << kText;
    benchmark::DoNotOptimize(buffer.Data());
  }
  state.SetBytesProcessed(state.iterations() * kValues * (kText.size() + 5));
}
BENCHMARK(BM_WriteStrings);

void BM_ReadStrings(benchmark::State& state) {
  CDynamicStreamBuf buffer(128);
  COStream out(buffer);
  for (int i = 0; i < kValues; ++i) out << kText;
  std::string text;
  for (auto _ : state) {
    CIStream in(buffer);
    for (int i = 0; i < kValues; ++i) in >> text;
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(state.iterations() * kValues * (kText.size() + 5));
}
BENCHMARK(BM_ReadStrings);

void BM_MemcpyStrings(benchmark::State& state) {
  std::vector<char> block(kValues * (kText.size() + 5));
  for (auto _ : state) {
    char* p = block.data();
    for (int i = 0; i < kValues; ++i) {
      const auto n = static_cast<unsigned>(kText.size());
      std::memcpy(p, &n, 4);
      std::memcpy(p + 4, kText.data(), n + 1);
      p += n + 5;
    }
    benchmark::DoNotOptimize(block.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kValues * (kText.size() + 5));
}
BENCHMARK(BM_MemcpyStrings);

}  // namespace
