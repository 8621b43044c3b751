// The full web loading window's frame while its bar runs, beside a
// hand-written loop doing the same tween and fill arithmetic on a plain
// struct and telling the same native windows the same changes; and the heap
// allocations per frame once warm of it and of the role-creation loading
// window's frame.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>

#include "bench/alloc_count.h"
#include "bench/ratio.h"
#include "client_flow/loading/tui_create_role_loading.h"
#include "client_flow/loading/tui_web_full_loading.h"
#include "host/game_host.h"
#include "host/headless_host.h"
#include "os/tick.h"

namespace {

constexpr int kFrameMs = 16;

KOV_CLIENT::TUIWnd* Child(KOV_CLIENT::TUIWnd& window, const std::string& name) {
  for (KOV_CLIENT::TUIWnd* child : window.GetChildren())
    if (child->GetName() == name) return child;
  return nullptr;
}

// The tween, the fill and the percentage line over the window's own native
// bar, fill and text.
struct PlainBar {
  KOV_CLIENT::IUIWnd* window = nullptr;
  KOV_CLIENT::IUIWnd* back = nullptr;
  KOV_CLIENT::IUIImage* fill = nullptr;
  KOV_CLIENT::IUIStaticText* text = nullptr;
  float from = 0, to = 0;
  int elapsed = 0, duration = 0;
  double rate = 0;
  int percent = 0;
  int shown_fill = -1, shown_value = -1;

  void Start(int target) {
    from = static_cast<float>(percent);
    to = static_cast<float>(target);
    elapsed = 0;
    duration = 1000;
    rate = static_cast<double>(to - from) / 1000.0;
    percent = target;
  }
  void Frame(int ms) {
    if (!window->IsVisible()) return;
    int value = percent;
    if (elapsed < duration) {
      elapsed += ms;
      value = static_cast<int>(elapsed < duration ? static_cast<float>(from + elapsed * rate) : to);
    }
    KOV_CLIENT::UIRect rect{};
    back->CopyArea(&rect);
    const int width = (rect.right - rect.left) * value / 100;
    if (width != shown_fill) {
      shown_fill = width;
      fill->SetVisibleRange(0, width);
    }
    if (value != shown_value) {
      shown_value = value;
      wchar_t line[16];
      char digits[12];
      char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
      int n = 0;
      for (const char* c = digits; c != end; ++c) line[n++] = static_cast<wchar_t>(*c);
      line[n++] = L'%';
      line[n] = 0;
      text->SetText(line);
    }
  }
};

struct LoadingWorld {
  LoadingWorld() {
    os::UseManualClock(5000);
    host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    host.journal().SetEnabled(false);
    // A show puts the note on the line: no tips file in the timing.
    host.options().Set("Debug.no_vfs_service", "0");
  }
  ~LoadingWorld() { os::UseRealClock(); }
  headless_host::Host host;
  KOV_CLIENT::HostUI* ui = nullptr;
};

void BM_Goal_WebFullLoadingUpdate(benchmark::State& state) {
  LoadingWorld world;
  KOV_CLIENT::TUIweb_full_loading window;
  if (window.CreateTopLevel(world.ui) != 0) {
    state.SkipWithError("the window was not created");
    return;
  }
  PlainBar plain;
  plain.window = window.GetNativeWnd();
  plain.back = Child(window, "progress_img_back")->GetNativeWnd();
  plain.fill = dynamic_cast<KOV_CLIENT::IUIImage*>(Child(window, "progress_img")->GetNativeWnd());
  plain.text = dynamic_cast<KOV_CLIENT::IUIStaticText*>(Child(window, "progress_text")->GetNativeWnd());

  // Each run goes from 0 to 100 and is started again once it ends, outside
  // the timing.
  auto restart = [&] {
    window.ShowWindow(false);
    window.SetProgress(100);
  };
  restart();
  state.counters["allocs_per_frame"] = AllocationsPerRun(10, 40, [&] { window.Update(kFrameMs); });
  restart();
  plain.Start(100);
  bench::CompareWithAnchor(
      state, 2.0, [&] { window.Update(kFrameMs); },
      [&] {
        plain.Frame(kFrameMs);
        if (plain.elapsed >= plain.duration) {
          plain.percent = 0;
          plain.Start(100);
        }
      },
      [&] {
        if (!window.GetTween().IsRunning()) restart();
      });
  benchmark::DoNotOptimize(plain.shown_fill);
}
BENCHMARK(BM_Goal_WebFullLoadingUpdate);

// The role-creation loading window's frame: the main run, the timed chunk
// bar, the size line; allocations only.
void BM_CreateRoleLoadingUpdate(benchmark::State& state) {
  LoadingWorld world;
  KOV_CLIENT::TUIcreate_role_loading window;
  if (window.CreateTopLevel(world.ui) != 0) {
    state.SkipWithError("the window was not created");
    return;
  }
  window.SetProgress(60);
  window.OnDownloadProgress(3 << 20, 20 << 20);
  state.counters["allocs_per_frame"] = AllocationsPerRun(10, 40, [&] { window.Update(kFrameMs); });
  for (auto _ : state) window.Update(kFrameMs);
}
BENCHMARK(BM_CreateRoleLoadingUpdate);

}  // namespace
