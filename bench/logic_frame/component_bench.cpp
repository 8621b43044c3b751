// A remote call through the component framework over loopback TCP: a client
// task calls a slot of the component server "QUEUE" in another application
// of this process and is resumed by its result. The frame loop is this
// thread, as the host's frame thread would run it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "corekit/stand_in.h"
#include "platform/logic_frame/tests/loopback_processes.h"

namespace {

// The client registered with the server, and tasks that make one call each
// time they are resumed.
class Calls {
 public:
  explicit Calls(int tasks) {
    processes_.RunUntil([&] { return processes_.Linked(processes_.client); });
    processes_.queue_client->Register(loopback::QueueId());
    processes_.RunUntil([&] { return processes_.queue_client->GetState() == client_state::kRegistered; });
    for (int i = 0; i < tasks; ++i) {
      tasks_.push_back(corekit::StartTask([this](TaskToken& token) {
        for (;;) {
          g_SuspendCurrentTask(token);
          if (stop_) return;
          std::int32_t sum = 0;
          failed_ += loopback::CallAdd(token, *processes_.client, *processes_.queue_client, 3, 4, sum) ? 0 : 1;
          ++done_;
        }
      }));
    }
    corekit::RunTaskPass();
  }
  ~Calls() {
    stop_ = true;
    for (std::uint32_t task : tasks_) g_ResumeTask(task);
    corekit::RunTaskPass();
  }
  bool Ok() const { return processes_.queue_client->GetState() == client_state::kRegistered && failed_ == 0; }

  // Every task makes one call; returns when all have their result.
  bool Round() {
    const long target = done_ + static_cast<long>(tasks_.size());
    for (std::uint32_t task : tasks_) g_ResumeTask(task);
    corekit::RunTaskPass();  // the calls go out now
    return processes_.RunUntil([&] { return done_ == target; }, 10000, 10);
  }

 private:
  loopback::Processes processes_;
  std::vector<std::uint32_t> tasks_;
  bool stop_ = false;
  long done_ = 0;
  long failed_ = 0;
};

void BM_RemoteCallRoundTrip(benchmark::State& state) {
  Calls calls(1);
  if (!calls.Ok()) return state.SkipWithError("the client did not register");
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!calls.Round()) return state.SkipWithError("a call was not answered");
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}
BENCHMARK(BM_RemoteCallRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Calls per second with that many tasks calling at once.
void BM_ConcurrentRemoteCalls(benchmark::State& state) {
  Calls calls(static_cast<int>(state.range(0)));
  if (!calls.Ok()) return state.SkipWithError("the client did not register");
  for (auto _ : state)
    if (!calls.Round()) return state.SkipWithError("a call was not answered");
  state.counters["calls_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ConcurrentRemoteCalls)->Arg(1)->Arg(8)->Arg(64)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
