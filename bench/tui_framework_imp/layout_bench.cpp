// The layout factory's whole load of a layout of 500 controls with their
// property groups (parse through the outside XML DOM, create the controls
// over the headless host's native windows, apply the groups) beside
// pugixml's own load of the same file (anchor), and the heap allocations of
// a load a control. The file is bench/data/layout_500.xml: a dialog's worth
// of controls of the common kinds under one window, each with a group of
// four to six properties, every tenth caption Chinese. The windows a load
// made are deleted between loads, untimed.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>
#include <string>

#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "host/headless_host.h"
#include "platform/client_frame/tui_framework_imp/tests/tui_factory/layout_windows.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"
#include "platform/client_frame/tui_framework_imp/tui_factory/tui_factory.h"
#include "platform/client_frame/tui_framework_imp/tui_factory/tui_widget_reflection.h"

namespace {

constexpr std::size_t kControls = 500;

struct Bench {
  Bench() {
    KOV_CLIENT::InitTUIWidgetReflection();
    host.journal().SetEnabled(false);
    host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    parent.CreateTopLevel(ui);
  }
  std::string path = KOV_BENCH_DATA_DIR "/layout_500.xml";
  headless_host::Host host;
  KOV_CLIENT::HostUI* ui = nullptr;
  KOV_CLIENT::TUIWindow parent;
  KOV_CLIENT::TUIFactory factory;
};

void BM_Goal_LayoutLoad(benchmark::State& state) {
  Bench bench;
  std::size_t made = 0;
  bench::CompareWithAnchor(
      state, 5.0,
      [&] {
        KOV_CLIENT::TUIControlMap controls;
        KOV_CLIENT::TUILayout layout;
        bench.factory.Load(bench.path.c_str(), &bench.parent, &controls, &layout);
        made = controls.size();
      },
      [&] {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_file(bench.path.c_str()));
      },
      [&] { kit_test::DeleteLayoutWindows(bench.parent); });
  if (made != kControls) state.SkipWithError("the layout did not make its 500 controls");
}
BENCHMARK(BM_Goal_LayoutLoad)->Unit(benchmark::kMillisecond);

// The heap allocations of a whole load (the structures given back
// included), a control.
void BM_Goal_LayoutLoadAllocations(benchmark::State& state) {
  Bench bench;
  std::int64_t allocations = 0;
  std::int64_t loads = 0;
  for (auto _ : state) {
    const std::int64_t before = AllocationCount();
    {
      KOV_CLIENT::TUIControlMap controls;
      KOV_CLIENT::TUILayout layout;
      bench.factory.Load(bench.path.c_str(), &bench.parent, &controls, &layout);
    }
    allocations += AllocationCount() - before;
    ++loads;
    state.PauseTiming();
    kit_test::DeleteLayoutWindows(bench.parent);
    state.ResumeTiming();
  }
  state.counters["allocs"] =
      AllocationCount() < 0 ? -1 : static_cast<double>(allocations) / static_cast<double>(loads * kControls);
  state.counters["goal_allocs"] = 8;
}
BENCHMARK(BM_Goal_LayoutLoadAllocations)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
