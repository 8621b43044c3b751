// The cost of a log line that its level turns off, one that is written, and
// snprintf of the same values.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/log/log.h"
#include "core/registry/rumo_registry_access.h"
#include "corekit/logger.h"

namespace {

constexpr int kBenchCategory = 77;

void BM_LogDisabled(benchmark::State& state) {
  g_GetRumoRegistry()->ObtainLogger()->SetLevel(kBenchCategory, LogLevel::error);
  for (auto _ : state)
    benchmark::DoNotOptimize(log_pieces("", kBenchCategory, LogLevel::debug, 0, 0, "value ", 42, " of ", 7u));
}
BENCHMARK(BM_LogDisabled);

void BM_LogEnabled(benchmark::State& state) {
  ILogger* logger = g_GetRumoRegistry()->ObtainLogger();
  logger->SetLevel(kBenchCategory, LogLevel::debug);
  // A sink that keeps nothing: the formatting and the hand-over are measured, not disk writes.
  logger->SetCategoryMode(kBenchCategory, 0, 1);
  logger->AttachSink(kBenchCategory, logger->CreateSink("bench"));
  for (auto _ : state)
    benchmark::DoNotOptimize(log_pieces("", kBenchCategory, LogLevel::debug, 0, 0, "value ", 42, " of ", 7u));
}
BENCHMARK(BM_LogEnabled);

void BM_Snprintf(benchmark::State& state) {
  char line[1024];
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(line, sizeof line, "%s%d%s%u\n", "value ", 42, " of ", 7u));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Snprintf);

}  // namespace
