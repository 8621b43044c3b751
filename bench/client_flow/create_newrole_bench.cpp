// The role-creation page's per-frame step while it is shown, beside a
// hand-written loop doing the same timer arithmetic over a plain struct:
// the engine timer read through the window manager, the frame time, the
// stay and tip counters and the hint's countdown; and its heap allocations
// per frame once warm (no stay report falls in the count).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "client_flow/create_newrole/tui_wnd_create_newrole.h"
#include "corekit/stand_in.h"
#include "host/game_host.h"
#include "host/headless_host.h"
#include "os/tick.h"

namespace {

constexpr std::uint32_t kFrameMs = 16;

struct PlainPage {
  KOV_CLIENT::HostUI* ui = nullptr;
  bool shown = true;
  std::uint32_t last = 0;
  std::int32_t stay_report = 0, stay_total = 0, tip = 0, hint = 0;
  int reports = 0;

  void Frame() {
    KOV_CLIENT::IHostTimer* timer = ui->GetEngine()->GetTimer();
    const std::uint32_t now = timer->GetElapsedTime();
    const std::uint32_t ms = now - last;
    last = now;
    if (shown) {
      stay_report += static_cast<std::int32_t>(ms);
      stay_total += static_cast<std::int32_t>(ms);
      if (stay_report > 60000) {
        stay_report = 0;
        ++reports;
      }
      if (tip > 0) tip -= static_cast<std::int32_t>(ms);
    }
    if (hint >= 0) hint += static_cast<std::int32_t>(ms);
  }
};

void BM_Goal_CreateNewRoleUpdate(benchmark::State& state) {
  os::UseManualClock(5000);
  headless_host::Host host;
  KOV_CLIENT::HostUI* ui = nullptr;
  host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
  host.journal().SetEnabled(false);
  {
    KOV_CLIENT::TUIwnd_create_newrole page(nullptr, ui);
    if (page.CreateTopLevel(ui) != 0) {
      state.SkipWithError("the page was not created");
      return;
    }
    page.ShowWindow(true);
    corekit::RunTaskPass();
    PlainPage plain;
    plain.ui = ui;
    auto frame = [&] {
      os::AdvanceManualClock(kFrameMs);
      page.Update();
    };
    // 100 frames of 16 ms stay within the first minute after the warm ones.
    state.counters["allocs_per_frame"] = AllocationsPerRun(10, 100, frame);
    bench::CompareWithAnchor(
        state, 2.0, frame,
        [&] {
          os::AdvanceManualClock(kFrameMs);
          plain.Frame();
        },
        [] {});
    benchmark::DoNotOptimize(plain.stay_total);
  }
  os::UseRealClock();
}
BENCHMARK(BM_Goal_CreateNewRoleUpdate);

}  // namespace
