// The global player's gateway text: 64 gateway entries of mixed net types
// made into "host:port;..." beside a hand-written loop that writes the same
// text into a buffer reserved for it (the anchor).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/ratio.h"
#include "ui_components/ui_main/global_community/global_player/cli_global_player.h"

namespace {

using KOV_CLIENT::GatewayInfo;

constexpr std::uint32_t kNetType = 2;

// Net types cycle 0 to 3 with the index, so a filter for type 2 keeps the entries of types 0 and
// 2, half of them: 32 of 64.
std::vector<GatewayInfo> Gateways(int n) {
  std::vector<GatewayInfo> gateways;
  for (int i = 0; i < n; ++i)
    gateways.push_back({"gcom" + std::to_string(i) + ".gateway.example", static_cast<std::uint32_t>(7000 + i * 37),
                        static_cast<std::uint32_t>(i % 4)});
  return gateways;
}

// Digits written backwards, then copied in order.
char* WritePort(char* at, std::uint32_t port) {
  // Ten digits hold the largest 32-bit value, 4294967295; the do-while still writes one digit for
  // port 0.
  char digits[10];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + port % 10);
    port /= 10;
  } while (port != 0);
  while (n > 0) *at++ = digits[--n];
  return at;
}

void AnchorText(const std::vector<GatewayInfo>& gateways, std::string& out) {
  // Growing to the capacity makes the whole reserved buffer writable without allocating. Nothing
  // checks bounds below, so the caller must have reserved enough for the full text.
  out.resize(out.capacity());
  char* at = out.data();
  for (const GatewayInfo& gateway : gateways) {
    // An entry of type 0 passes whatever type is asked for.
    if (gateway.net_type != 0 && gateway.net_type != kNetType) continue;
    std::memcpy(at, gateway.host.data(), gateway.host.size());
    at += gateway.host.size();
    *at++ = ':';
    at = WritePort(at, gateway.port);
    *at++ = ';';
  }
  // Drops the last ';'. With no entry kept, nothing was written and the text stays empty.
  if (at != out.data()) --at;
  out.resize(static_cast<std::size_t>(at - out.data()));
}

void BM_Goal_GatewayText(benchmark::State& state) {
  const std::vector<GatewayInfo> gateways = Gateways(64);
  std::string anchor;
  // Ample room: the longest entry, "gcom63.gateway.example:9331;", takes 28 bytes of its 48.
  anchor.reserve(64 * 48);
  AnchorText(gateways, anchor);
  if (anchor != KOV_CLIENT::CCliGlobalPlayer::GatewayText(gateways, kNetType)) {
    state.SkipWithError("the anchor writes another text");
    return;
  }
  bench::CompareWithAnchor(
      state, 1.5,
      [&] {
        std::string text = KOV_CLIENT::CCliGlobalPlayer::GatewayText(gateways, kNetType);
        benchmark::DoNotOptimize(text.data());
      },
      [&] {
        AnchorText(gateways, anchor);
        benchmark::DoNotOptimize(anchor.data());
      },
      [] {});
}
BENCHMARK(BM_Goal_GatewayText);

void BM_GatewayText(benchmark::State& state) {
  const std::vector<GatewayInfo> gateways = Gateways(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::string text = KOV_CLIENT::CCliGlobalPlayer::GatewayText(gateways, kNetType);
    benchmark::DoNotOptimize(text.data());
  }
  // Counts the entries given, including the half that the filter leaves out.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GatewayText)->Arg(4)->Arg(16)->Arg(64)->Arg(256);

}  // namespace
