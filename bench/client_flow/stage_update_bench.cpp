// The stage's per-frame update on the headless host with its partners
// present and idle, beside a hand-written loop doing the update's fourteen
// tick reads and thirteen subtractions into a plain struct; and its heap
// allocations per frame once warm (no frame-time line falls in the count).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "client_flow/common/client_uistate.h"
#include "client_flow/star_uistage.h"
#include "client_flow/tests/support/static_kit.h"
#include "host/headless_host.h"
#include "os/tick.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/ui_global_share.h"

namespace {

struct PlainSections {
  std::uint32_t mark = 0;
  std::uint32_t s[13] = {};
  std::uint32_t frames = 0;

  void Frame() {
    std::uint32_t now = os::GetTickCount();
    for (std::uint32_t& section : s) {
      now = os::GetTickCount();
      section = now - mark;
      mark = now;
    }
    ++frames;
  }
};

void BM_Goal_StageUpdate(benchmark::State& state) {
  headless_host::Host host;
  KOV_CLIENT::HostUI* ui = nullptr;
  host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
  host.journal().SetEnabled(false);
  KOV_CLIENT::UIGlobalSharedInterface* share = GetUIGlobalSharedInterface();
  g_SetUIGlobalShare(share);
  {
    KOV_CLIENT::UIStgage stage(0, ui, nullptr, nullptr, true);
    stage.init();
    PlainSections plain;
    for (int i = 0; i < 10; ++i) stage.Update(0);  // warm
    constexpr int kCounted = 100;
    const std::int64_t before = AllocationCount();
    for (int i = 0; i < kCounted; ++i) stage.Update(0);
    const std::int64_t allocations = AllocationCount() - before;
    bench::CompareWithAnchor(
        state, 2.0, [&] { stage.Update(0); }, [&] { plain.Frame(); }, [] {});
    state.counters["allocs_per_frame"] = before < 0 ? -1.0 : static_cast<double>(allocations) / kCounted;
    benchmark::DoNotOptimize(plain.s);
  }
  g_SetUIGlobalShare(nullptr);
  share->Release();
}
BENCHMARK(BM_Goal_StageUpdate);

}  // namespace
