// A remote call written into a pipe message and decoded back into an event on
// the other end, as two event pipes do it; beside a copy of the same message
// bytes. Reports the heap allocations per event once the pool is warm.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/alloc_count.h"
#include "core/registry/rumo_registry_access.h"
#include "module_base/event_pipe.h"
#include "module_base/framework_events.h"

namespace {

class Receiver final : public IEventPipeNotifier {
 public:
  void OnEvent(const ComponentUserID&, IEvent* event) override { benchmark::DoNotOptimize(event->GetSubClsid()); }
};

// A wire without a network: the message goes straight to the other pipe.
class Wire final : public IPipeSender {
 public:
  explicit Wire(IPipeNotifier& peer) : peer_(peer) {}
  std::int32_t Send(const ComponentUserID& to, const std::uint8_t* bytes, std::uint32_t length) override {
    last_length = length;
    peer_.OnReceive(to, bytes, length);
    return 0;
  }
  std::uint32_t last_length = 0;

 private:
  IPipeNotifier& peer_;
};

CDynamicStreamBuf Arguments() {
  CDynamicStreamBuf arguments(32);
  COStream out(arguments);
  out << 1001 << 7LL << 3.5f << 42;  // 20 bytes, a typical small call
  return arguments;
}

void BM_RemoteCallEncodeDecode(benchmark::State& state) {
  g_RegisterFrameworkEventFactories(*g_GetRumoRegistry()->GetEventFactoryRegistry());
  const ComponentUserID user(1, 0, 1001);
  Receiver receiver;
  CEventPipeApp server(ComponentUserID(51, 0, 0), &receiver, nullptr);
  Wire wire(server);
  CEventPipeApp client(user, nullptr, &wire);
  CEventRemoteCall call(user, user, 0x5001, 1, Arguments());
  client.SendEvent(user, &call);  // warms the pool
  const std::int64_t before = AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(client.SendEvent(user, &call));
  const std::int64_t allocations = AllocationCount() - before;
  state.counters["bytes"] = wire.last_length;
  state.counters["allocs_per_event"] =
      before < 0 ? -1.0 : static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RemoteCallEncodeDecode);

void BM_CopyMessageBytes(benchmark::State& state) {
  std::vector<std::uint8_t> message(60, 0x5A), copy(60);
  for (auto _ : state) {
    std::memcpy(copy.data(), message.data(), message.size());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyMessageBytes);

}  // namespace
