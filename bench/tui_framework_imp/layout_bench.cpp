// The layout factory's whole load of a layout of 500 controls with their
// property groups (parse through the outside XML DOM, create the controls
// over the headless host's native windows, apply the groups) beside
// pugixml's own load of the same file (anchor). The windows a load made are
// deleted between loads, untimed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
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

// A dialog's worth of controls of the common kinds under one window, each
// with a group of four to six properties; every tenth caption is Chinese.
std::string LayoutText(int controls) {
  static const char* const kTypes[] = {"TUIButton", "TUIStaticText", "TUIImage", "TUICheckBox", "TUIEditBox"};
  std::string widgets = "<W Type=\"TUIWindow\" ID=\"root\">\n";
  std::string groups = "<root><Rect>0 600 800 0</Rect><ResourceID>bg_main</ResourceID><Show>true</Show></root>\n";
  for (int i = 1; i < controls; ++i) {
    const std::string id = "control_" + std::to_string(i);
    const char* type = kTypes[i % 5];
    widgets += "  <W Type=\"" + std::string(type) + "\" ID=\"" + id + "\"/>\n";
    const int x = i % 20 * 40, y = i / 20 * 24;
    groups += "<" + id + "><Rect>" + std::to_string(x) + " " + std::to_string(y + 22) + " " + std::to_string(x + 38) +
              " " + std::to_string(y) + "</Rect><ZLevel>" + std::to_string(i % 7) + "</ZLevel><ResourceID>res_" +
              std::to_string(i % 30) + "</ResourceID><Caption>" +
              (i % 10 == 0 ? std::string(reinterpret_cast<const char*>(u8"确定 按钮")) : "Caption " + id) +
              "</Caption>";
    if (type == std::string("TUIStaticText")) groups += "<Text>label " + id + "</Text><TextAlign_ST>1 1</TextAlign_ST>";
    if (type == std::string("TUIButton")) groups += "<Enable_BT>True</Enable_BT>";
    groups += "</" + id + ">\n";
  }
  return "<Layout>\n<Widgets>\n" + widgets + "</W>\n</Widgets>\n<Groups>\n" + groups + "</Groups>\n</Layout>\n";
}

struct Bench {
  Bench()
      : path((std::filesystem::temp_directory_path() / ("layout_bench_" + std::to_string(::getpid()) + ".xml"))
                 .string()) {
    std::ofstream(path, std::ios::binary) << LayoutText(500);
    KOV_CLIENT::InitTUIWidgetReflection();
    host.journal().SetEnabled(false);
    host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    parent.CreateTopLevel(ui);
  }
  ~Bench() { std::remove(path.c_str()); }
  std::string path;
  headless_host::Host host;
  KOV_CLIENT::HostUI* ui = nullptr;
  KOV_CLIENT::TUIWindow parent;
  KOV_CLIENT::TUIFactory factory;
};

void BM_Goal_LayoutLoad(benchmark::State& state) {
  Bench bench;
  std::size_t made = 0;
  bench::CompareWithAnchor(
      state, 3.0,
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
  if (made != 500) state.SkipWithError("the layout did not make its 500 controls");
  // One more load, untimed, for the heap allocations of a whole load (the
  // structures given back included).
  const std::int64_t before = AllocationCount();
  {
    KOV_CLIENT::TUIControlMap controls;
    KOV_CLIENT::TUILayout layout;
    bench.factory.Load(bench.path.c_str(), &bench.parent, &controls, &layout);
  }
  state.counters["allocs_per_load"] = before < 0 ? -1 : static_cast<double>(AllocationCount() - before);
  kit_test::DeleteLayoutWindows(bench.parent);
}
BENCHMARK(BM_Goal_LayoutLoad)->Unit(benchmark::kMillisecond);

}  // namespace
