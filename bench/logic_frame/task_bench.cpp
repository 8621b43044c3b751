// The scheduler's cost of letting a waiting task run once more: a resume, a
// pass that switches into the task, and the task's suspend that switches back
// (two stack switches); beside a plain function call.
#include <benchmark/benchmark.h>

#include "corekit/stand_in.h"
#include "module_base/task.h"

namespace {

void BM_TaskResumeAndSuspend(benchmark::State& state) {
  bool stop = false;
  long runs = 0;
  const std::uint32_t task = corekit::StartTask([&](TaskToken& token) {
    while (!stop) {
      ++runs;
      g_SuspendCurrentTask(token);
    }
  });
  corekit::RunTaskPass();
  for (auto _ : state) {
    g_ResumeTask(task);
    corekit::RunTaskPass();
  }
  stop = true;
  g_ResumeTask(task);
  corekit::RunTaskPass();
  state.counters["switches_per_iteration"] = 2;
  benchmark::DoNotOptimize(runs);
}
BENCHMARK(BM_TaskResumeAndSuspend);

[[gnu::noinline]] int PlainCall(int value) {
  benchmark::ClobberMemory();
  return value + 1;
}

void BM_PlainFunctionCall(benchmark::State& state) {
  int value = 0;
  for (auto _ : state) benchmark::DoNotOptimize(value = PlainCall(value));
}
BENCHMARK(BM_PlainFunctionCall);

}  // namespace
