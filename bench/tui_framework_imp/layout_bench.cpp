// The layout factory's whole load of a layout of 500 controls with their
// property groups (parse through the outside XML DOM, create the controls
// over the headless host's native windows, apply the groups) beside the
// same work by hand (the file through the outside XML DOM into a plain
// list, each control's native window created with its record and given
// its callbacks, rectangle, level, caption and resource, the captions
// converted) and beside the limit, pugixml's own load of the same file,
// and the heap allocations of a load a control. The file is bench/data/layout_500.xml: a dialog's worth
// of controls of the common kinds under one window, each with a group of
// four to six properties, every tenth caption Chinese. The windows a load
// made are deleted between loads, untimed. BM_Goal_LayoutLoadGrowth and
// BM_Goal_LayoutDeletion: the load of layouts of 500 and 2000 controls
// (bench/layout_file.h), and the deletion of the windows they made, a
// unit a control, beside the same of a layout of 100.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "bench/alloc_count.h"
#include "bench/dom_document.h"
#include "bench/ratio.h"
#include "bench/tui_framework_imp/layout_file.h"
#include "host/headless_host.h"
#include "host/wnd_data.h"
#include "os/codepage.h"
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

// The load's work made directly: the layout's file through the DOM, and
// for each control a native window of its kind under a native parent of
// the benchmark's own, with what the groups give it. The windows go again
// untimed.
struct ByHand {
  explicit ByHand(KOV_CLIENT::HostUI* host) : ui(host) {
    KOV_CLIENT::WndData data;
    parent = ui->CreateWindow(16, &data, nullptr);
  }
  ~ByHand() {
    Clear();
    ui->DestroyTopLevel(parent);
  }
  ByHand(const ByHand&) = delete;
  ByHand& operator=(const ByHand&) = delete;

  struct Group {
    const char* rect = nullptr;
    const char* level = nullptr;
    const char* resource = nullptr;
    const char* caption = nullptr;
  };
  static int Kind(std::string_view type) {
    if (type == "TUIImage") return 0;
    if (type == "TUIStaticText") return 1;
    if (type == "TUIEditBox") return 2;
    if (type == "TUIButton") return 3;
    if (type == "TUICheckBox") return 5;
    return 16;
  }
  static void Wide(const char* text, wchar_t (&out)[KOV_CLIENT::kWideChars]) {
    out[0] = 0;
    if (text != nullptr) os::MultiByteToWideChar(65001, text, -1, out, KOV_CLIENT::kWideChars);
  }
  std::size_t Load(const char* path) {
    if (!reader.Read(path)) return 0;
    // The list's elements by depth: a W's attributes name a control, a
    // text inside a group's element is one of its values.
    const char* open[16] = {};
    std::vector<std::pair<const char*, const char*>> controls;  // type, ID
    std::unordered_map<std::string_view, Group> groups;
    for (const bench::DocumentReader::Entry& e : reader.Entries()) {
      if (e.depth >= 16) continue;
      if (e.name != nullptr && e.value == nullptr) {
        open[e.depth] = e.name;
      } else if (e.name != nullptr) {
        if (e.depth < 1 || std::strcmp(open[e.depth - 1], "W") != 0) continue;
        if (std::strcmp(e.name, "Type") == 0) controls.emplace_back(e.value, nullptr);
        if (std::strcmp(e.name, "ID") == 0 && !controls.empty()) controls.back().second = e.value;
      } else if (e.depth >= 2) {
        Group& group = groups[open[e.depth - 2]];
        const std::string_view field = open[e.depth - 1];
        if (field == "Rect") group.rect = e.value;
        if (field == "ZLevel") group.level = e.value;
        if (field == "ResourceID") group.resource = e.value;
        if (field == "Caption") group.caption = e.value;
      }
    }
    for (const auto& [type, id] : controls) {
      KOV_CLIENT::WndData data;
      Wide(id, data.name);
      KOV_CLIENT::IUIWnd* window = ui->CreateWindow(Kind(type), &data, parent);
      if (window == nullptr) continue;
      made.push_back(window);
      window->SetEventDCallback(this, &Ignore);
      window->SetWebLoadBeginCallback(this, &Ignore);
      window->SetWebLoadEndCallback(this, &Ignore);
      window->SetWebLoadProgressCallback(this, &IgnoreValue);
      const auto found = groups.find(id != nullptr ? id : "");
      if (found == groups.end()) continue;
      const Group& group = found->second;
      KOV_CLIENT::UIRect rect{};
      if (group.rect != nullptr)
        std::sscanf(group.rect, "%d %d %d %d", &rect.left, &rect.top, &rect.right, &rect.bottom);
      window->SetLayoutRect(&rect, false);
      window->Refresh();
      if (group.level != nullptr) window->SetZLevel(std::atoi(group.level));
      Wide(group.caption, data.caption);
      window->SetCaption(data.caption);
      Wide(group.resource, data.resource_id);
      window->SetResourceID(data.resource_id);
    }
    return controls.size();
  }
  void Clear() {
    for (KOV_CLIENT::IUIWnd* window : made) parent->DestroyChild(window);
    made.clear();
  }
  static void Ignore(KOV_CLIENT::IUIWnd*) {}
  static void IgnoreValue(KOV_CLIENT::IUIWnd*, int) {}

  KOV_CLIENT::HostUI* ui;
  KOV_CLIENT::IUIWnd* parent = nullptr;
  bench::DocumentReader reader;
  std::vector<KOV_CLIENT::IUIWnd*> made;
};

void BM_Goal_LayoutLoad(benchmark::State& state) {
  Bench bench;
  ByHand by_hand(bench.ui);
  std::size_t made = 0, made_by_hand = 0;
  bench::CompareWithAnchors(
      state, 2.0,
      [&] {
        KOV_CLIENT::TUIControlMap controls;
        KOV_CLIENT::TUILayout layout;
        bench.factory.Load(bench.path.c_str(), &bench.parent, &controls, &layout);
        made = controls.size();
      },
      [&] { made_by_hand = by_hand.Load(bench.path.c_str()); },
      [&] {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_file(bench.path.c_str()));
      },
      [&] {
        kit_test::DeleteLayoutWindows(bench.parent);
        by_hand.Clear();
      });
  if (made != kControls || made_by_hand != kControls) state.SkipWithError("the layout did not make its 500 controls");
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
