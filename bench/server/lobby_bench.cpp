// A login server's LoadRole round trip over loopback TCP, from a client
// whose link proved its account, beside an echo of the same answer size on
// the same link (the anchor): what the role's lookup and its codec add to a
// call. The frame loop is this thread, as the host's frame thread would run
// it; the servers run in process.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/ratio.h"
#include "kvzk2_server/client_fixture.h"
#include "kvzk2_server/faults.h"

namespace {

using kvzk2_server::fixture::Answer;
using kvzk2_server::fixture::LoggedInClient;

std::vector<std::uint8_t> EchoArguments(std::uint32_t count) {
  return {static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8),
          static_cast<std::uint8_t>(count >> 16), static_cast<std::uint8_t>(count >> 24)};
}

void BM_Goal_LoadRole(benchmark::State& state) {
  LoggedInClient client;
  if (!client.ok()) return state.SkipWithError("the client did not log in");
  Answer role;
  if (client.Call(login_call::kLoadRole, {}, role) != 0 || role.result != 0)
    return state.SkipWithError("LoadRole did not answer");
  const auto size = static_cast<std::uint32_t>(role.bytes.size());
  const std::vector<std::uint8_t> echo = EchoArguments(size);
  bool failed = false;
  bench::CompareWithAnchor(
      state, 1.5,
      [&] {
        Answer answer;
        failed |= client.Call(login_call::kLoadRole, {}, answer) != 0 || answer.bytes.size() != size;
      },
      [&] {
        Answer answer;
        failed |= client.Call(kvzk2_server::kEchoCall, echo, answer) != 0 || answer.bytes.size() != size;
      },
      [] {});
  if (failed) return state.SkipWithError("a call failed");
  state.counters["record_bytes"] = size;
}
BENCHMARK(BM_Goal_LoadRole)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The echo's round trip as its answer grows: what a record's bytes cost.
void BM_EchoRoundTrip(benchmark::State& state) {
  LoggedInClient client;
  if (!client.ok()) return state.SkipWithError("the client did not log in");
  const auto size = static_cast<std::uint32_t>(state.range(0));
  const std::vector<std::uint8_t> echo = EchoArguments(size);
  for (auto _ : state) {
    Answer answer;
    if (client.Call(kvzk2_server::kEchoCall, echo, answer) != 0 || answer.bytes.size() != size)
      return state.SkipWithError("the echo failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * size);
}
BENCHMARK(BM_EchoRoundTrip)->Arg(64)->Arg(4096)->Arg(262144)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
