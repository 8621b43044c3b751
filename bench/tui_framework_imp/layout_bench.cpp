// The layout factory's whole load of a layout of 500 controls with their
// property groups (parse through the outside XML DOM, create the controls
// over the headless host's native windows, apply the groups) beside
// pugixml's own load of the same file (anchor), and the heap allocations of
// a load a control. The file is bench/data/layout_500.xml: a dialog's worth
// of controls of the common kinds under one window, each with a group of
// four to six properties, every tenth caption Chinese. The windows a load
// made are deleted between loads, untimed. BM_Goal_LayoutLoadGrowth and
// BM_Goal_LayoutDeletion: the load of layouts of 500 and 2000 controls
// (bench/layout_file.h), and the deletion of the windows they made, a
// unit a control, beside the same of a layout of 100.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "bench/tui_framework_imp/layout_file.h"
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

namespace {

// The layout of controls in a file of the process's own.
struct LayoutFile {
  explicit LayoutFile(int count)
      : controls(static_cast<std::size_t>(count)),
        path((std::filesystem::temp_directory_path() /
              ("layout_bench_" + std::to_string(count) + "_" + std::to_string(::getpid()) + ".xml"))
                 .string()) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bench::LayoutOfControls(count);
  }
  ~LayoutFile() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  LayoutFile(const LayoutFile&) = delete;
  LayoutFile& operator=(const LayoutFile&) = delete;
  std::size_t controls;
  std::string path;
};

constexpr int kSmallLayout = 100;

// Loads file's layout under the bench's parent; false unless every control came.
bool LoadLayout(Bench& bench, const LayoutFile& file) {
  KOV_CLIENT::TUIControlMap controls;
  KOV_CLIENT::TUILayout layout;
  bench.factory.Load(file.path.c_str(), &bench.parent, &controls, &layout);
  return controls.size() == file.controls;
}

void BM_Goal_LayoutLoadGrowth(benchmark::State& state) {
  Bench bench;
  const LayoutFile large(static_cast<int>(state.range(0))), small(kSmallLayout);
  bool made = true;
  const auto cleared = [&] { kit_test::DeleteLayoutWindows(bench.parent); };
  bench::CompareGrowth(
      state, 1.25, static_cast<double>(large.controls), static_cast<double>(small.controls), cleared,
      [&] { made = LoadLayout(bench, large) && made; }, cleared, [&] { made = LoadLayout(bench, small) && made; },
      true);
  kit_test::DeleteLayoutWindows(bench.parent);
  if (!made) state.SkipWithError("a layout did not make its controls");
}
BENCHMARK(BM_Goal_LayoutLoadGrowth)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_Goal_LayoutDeletion(benchmark::State& state) {
  Bench bench;
  const LayoutFile large(static_cast<int>(state.range(0))), small(kSmallLayout);
  bool made = true;
  const auto loaded = [&](const LayoutFile& file) {
    kit_test::DeleteLayoutWindows(bench.parent);
    made = LoadLayout(bench, file) && made;
  };
  // The layouts make no dialogs: their windows are all below the parent.
  const auto deleted = [&] { kit_test::DeleteChildWindows(bench.parent); };
  bench::CompareGrowth(
      state, 1.25, static_cast<double>(large.controls), static_cast<double>(small.controls), [&] { loaded(large); },
      deleted, [&] { loaded(small); }, deleted, true);
  if (!made) state.SkipWithError("a layout did not make its controls");
}
BENCHMARK(BM_Goal_LayoutDeletion)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
