// A log call that its level turns off, against its goal in nanoseconds, and
// an enabled line handed to a sink that keeps nothing, beside snprintf of the
// same text handed to the same sink.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "corekit/logger.h"

namespace {

constexpr int kBenchCategory = 77;
// Many calls share one pair of clock reads, so the cost of reading the clock is spread thin over
// them.
constexpr int kCalls = 1000;  // per timed block

void BM_Goal_LogDisabled(benchmark::State& state) {
  g_GetRumoRegistry()->ObtainLogger()->SetLevel(kBenchCategory, LogLevel::error);
  // One call before the timing, so that work done only on a first call stays out of the counts.
  log_pieces("", kBenchCategory, LogLevel::debug, 0, 0, "warm");
  std::chrono::steady_clock::duration spent{};
  std::int64_t allocations = 0;
  for (auto _ : state) {
    // The allocation count is read outside the two clock reads, so its own cost is not in the
    // time.
    const std::int64_t before = AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCalls; ++i)
      benchmark::DoNotOptimize(log_pieces("", kBenchCategory, LogLevel::debug, 0, 0, "value ", i, " of ", 7u));
    spent += std::chrono::steady_clock::now() - start;
    allocations += AllocationCount() - before;
  }
  const double calls = static_cast<double>(state.iterations()) * kCalls;
  // Worked out from the clock reads above, as the benchmark's own time is for a block of 1000
  // calls with the counting around it.
  state.counters["ns_per_call"] = std::chrono::duration<double, std::nano>(spent).count() / calls;
  state.counters["goal_ns"] = 2;
  // A negative count is passed on as -1; the difference of two such readings could otherwise pass
  // for no allocations.
  state.counters["allocs_per_call"] = AllocationCount() < 0 ? -1.0 : static_cast<double>(allocations) / calls;
}
BENCHMARK(BM_Goal_LogDisabled);

void BM_Goal_LogEnabled(benchmark::State& state) {
  ILogger* logger = g_GetRumoRegistry()->ObtainLogger();
  // The benchmark above leaves this category at error, so the level must be lowered again or the
  // lines would be dropped.
  logger->SetLevel(kBenchCategory, LogLevel::debug);
  logger->SetCategoryMode(kBenchCategory, 0, 1);
  logger->AttachSink(kBenchCategory, logger->CreateSink("bench"));
  constexpr int kLines = 100;
  bench::CompareWithAnchor(
      state, 1.5,
      [&] {
        for (int i = 0; i < kLines; ++i)
          benchmark::DoNotOptimize(log_pieces("", kBenchCategory, LogLevel::debug, 0, 0, "value ", i, " of ", 7u));
      },
      [&] {
        char line[1024];
        for (int i = 0; i < kLines; ++i) {
          // Gives, for i = 5, "value 5 of 7" and a line end. The line then goes through the same
          // logger and category as the project's.
          benchmark::DoNotOptimize(std::snprintf(line, sizeof line, "%s%d%s%u\n", "value ", i, " of ", 7u));
          logger->Write(kBenchCategory, LogLevel::debug, 0, 0, line);
        }
      });
}
BENCHMARK(BM_Goal_LogEnabled);

}  // namespace
