// The cost of one frame of an idle single-mode game instance: what the host
// pays every frame before the test room has anything to run.
#include <benchmark/benchmark.h>

#include "corekit/program_log.h"
#include "host/headless_host.h"
#include "module_base/game_instance.h"

namespace {

void BM_IdleSingleModeTick(benchmark::State& state) {
  corekit::SetConsoleLogging(false);
  headless_host::Host host;
  host.options().Set("singlemode", "1");
  KOV_CLIENT::I_Game_Instance* game = create_game_instance();
  if (game == nullptr || game->init(&host, nullptr, nullptr, &host) != 0) {
    state.SkipWithError("init failed");
    return;
  }
  for (auto _ : state) {
    host.BeginFrame();
    benchmark::DoNotOptimize(game->Tick());
  }
  game->Release();
}
BENCHMARK(BM_IdleSingleModeTick);

}  // namespace
