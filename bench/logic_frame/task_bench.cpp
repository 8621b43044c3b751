// The scheduler's cost of letting a waiting task run once more: a resume, a
// pass that switches into the task, and the task's suspend that switches back
// (two stack switches); beside a bare Boost.Context fiber resumed into and
// back out of (the same two switches, nothing else).
#include <benchmark/benchmark.h>

#include <boost/context/fiber.hpp>

#include "bench/ratio.h"
#include "corekit/stand_in.h"
#include "module_base/task.h"

namespace {

namespace ctx = boost::context;

// The task resumed through its token, which its waker holds (the goal), or
// by its id, looked up by the scheduler.
template <bool kByToken>
void TaskSwitch(benchmark::State& state, double goal) {
  constexpr int kSwitches = 1000;  // per timed block
  bool stop = false;
  long runs = 0;
  const TaskToken* held = nullptr;
  const std::uint32_t task = corekit::StartTask([&](TaskToken& token) {
    held = &token;
    while (!stop) {
      ++runs;
      g_SuspendCurrentTask(token);
    }
  });
  corekit::RunTaskPass();
  const auto resume = [&] {
    if constexpr (kByToken) {
      g_ResumeTask(*held);
    } else {
      g_ResumeTask(task);
    }
  };
  long fiber_runs = 0;
  ctx::fiber fiber([&](ctx::fiber&& back) {
    for (;;) {
      ++fiber_runs;
      back = std::move(back).resume();
    }
    return std::move(back);
  });
  fiber = std::move(fiber).resume();
  bench::CompareWithAnchor(
      state, goal,
      [&] {
        for (int i = 0; i < kSwitches; ++i) {
          resume();
          corekit::RunTaskPass();
        }
      },
      [&] {
        for (int i = 0; i < kSwitches; ++i) fiber = std::move(fiber).resume();
      });
  stop = true;
  resume();
  corekit::RunTaskPass();
  state.counters["switches_per_iteration"] = 2;
  if (runs != fiber_runs) state.SkipWithError("the task and the fiber ran unequally");
}

void BM_Goal_TaskSwitch(benchmark::State& state) { TaskSwitch<true>(state, 2.5); }
BENCHMARK(BM_Goal_TaskSwitch);

void BM_TaskSwitchById(benchmark::State& state) { TaskSwitch<false>(state, 0); }
BENCHMARK(BM_TaskSwitchById);

// The same fiber with one call frame on each side between the two switches,
// as a scheduler has them at its face (the task's suspend call, the frame
// loop's pass call): after a switch, the return out of such a frame is
// mispredicted, since the return predictor still holds the other stack's
// calls. This is the floor of any scheduler behind a call on each side.
ctx::fiber* g_fiber_back = nullptr;
ctx::fiber* g_fiber = nullptr;
[[gnu::noinline]] void SuspendThroughAFrame() {
  *g_fiber_back = std::move(*g_fiber_back).resume();
  benchmark::ClobberMemory();  // keeps the frame from becoming a tail call
}
[[gnu::noinline]] void ResumeThroughAFrame() {
  *g_fiber = std::move(*g_fiber).resume();
  benchmark::ClobberMemory();
}

// Per round trip; BM_Goal_TaskSwitch's anchor_ns is that of 1000 bare ones.
void BM_FiberThroughAFrameEachSide(benchmark::State& state) {
  ctx::fiber back;
  g_fiber_back = &back;
  ctx::fiber fiber([&](ctx::fiber&& from) {
    back = std::move(from);
    for (;;) SuspendThroughAFrame();
    return std::move(back);
  });
  g_fiber = &fiber;
  fiber = std::move(fiber).resume();
  for (auto _ : state) ResumeThroughAFrame();
}
BENCHMARK(BM_FiberThroughAFrameEachSide);

}  // namespace
