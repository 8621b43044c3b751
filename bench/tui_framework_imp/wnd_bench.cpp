// The window kit's hot paths: window signals to one and to eight observers
// beside direct calls of the same observer member (anchor), and one frame
// step over 1000 windows with their update animations beside the same step
// over 1000 native windows whose animations do nothing (the host kit's own
// cost). Each reports its ratio to the anchor and the heap allocations per
// emission or frame once warm.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/alloc_count.h"
#include "core/signal/slot.h"
#include "host/headless_host.h"
#include "platform/client_frame/tui_framework_imp/tui_animation/tui_animation.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace {

using Clock = std::chrono::steady_clock;

class Wnd final : public KOV_CLIENT::TUIWnd {
 public:
  Wnd() { SetWndData(std::make_unique<KOV_CLIENT::WndData>()); }
  ~Wnd() override { DeleteWndData(); }
  int Create(KOV_CLIENT::IUIWnd* parent) override {
    return GetNativeWnd() != nullptr ? -1 : CreateHostWnd(16, GetWndData(), parent);
  }
};

struct Target {
  void OnId(int id) { sum += id; }
  void OnIdAB(int id, int a, int b) { sum += id + a - b; }
  long long sum = 0;
};

// The headless host with a window manager and journalling off.
struct Kit {
  Kit() {
    host.journal().SetEnabled(false);
    KOV_CLIENT::HostUI* wm = nullptr;
    host.GetWndManagerFactory()->CreateWndManager(&wm, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
    ui = wm;
    control = headless_host::ControlOf(wm);
  }
  headless_host::Host host;
  KOV_CLIENT::HostUI* ui = nullptr;
  headless_host::UIControl* control = nullptr;
};

double Ns(Clock::duration d) { return std::chrono::duration<double, std::nano>(d).count(); }

void Report(benchmark::State& state, double kit_ns, double anchor_ns, std::int64_t allocations, const char* per) {
  const auto n = static_cast<double>(state.iterations());
  state.counters["x_anchor"] = anchor_ns > 0 ? kit_ns / anchor_ns : 0;
  state.counters[per] = allocations < 0 ? -1.0 : static_cast<double>(allocations) / n;
}

// range(0): payload bytes (4: the id; 12: id, a, b); range(1): observers.
void BM_WindowSignal(benchmark::State& state) {
  const bool wide = state.range(0) == 12;
  const int observers = static_cast<int>(state.range(1));
  Kit kit;
  Wnd w;
  w.CreateTopLevel(kit.ui);
  Target target;
  for (int i = 0; i < observers; ++i) {
    if (wide) {
      CSlot<KOV_CLIENT::wnd_signal::kEventF, Target>::Connect(w, &target, &Target::OnIdAB);
    } else {
      CSlot<KOV_CLIENT::wnd_signal::kSetFocus, Target>::Connect(w, &target, &Target::OnId);
    }
  }
  const auto emit = [&] {
    if (wide) {
      w.OnNativeEventF(3, 4);
    } else {
      w.OnSetFocus();
    }
  };
  emit();  // warm
  const std::int64_t before = AllocationCount();
  const auto start = Clock::now();
  for (auto _ : state) emit();
  const double kit_ns = Ns(Clock::now() - start);
  const std::int64_t allocations = before < 0 ? -1 : AllocationCount() - before;

  // The anchor: the same member called directly with the same values.
  const int id = w.GetInstanceID();
  Target* volatile direct = &target;
  const auto anchor_start = Clock::now();
  for (benchmark::IterationCount i = 0; i < state.iterations(); ++i)
    for (int k = 0; k < observers; ++k) {
      if (wide) {
        direct->OnIdAB(id, 3, 4);
      } else {
        direct->OnId(id);
      }
    }
  const double anchor_ns = Ns(Clock::now() - anchor_start);
  benchmark::DoNotOptimize(target.sum);
  Report(state, kit_ns, anchor_ns, allocations, "allocs_per_emission");
}
BENCHMARK(BM_WindowSignal)->Args({4, 1})->Args({4, 8})->Args({12, 1})->Args({12, 8});

// An inner animation that only counts its calls.
class Counting final : public KOV_CLIENT::TUI_Animation {
 public:
  int BeginUpdate(int t) override { return ++calls, t; }
  void EndUpdate() override { ++calls; }
  long calls = 0;
};

// A native window's animation that does nothing at all.
class Noop final : public KOV_CLIENT::I_UI_Animation_Ani {
 public:
  int BeginUpdate(int t) override { return t; }
  void EndUpdate() override {}
  bool BeginDraw() override { return true; }
  void EndDraw() override {}
  void Finish() override {}
  void Release() override { delete this; }
  void RefreshLayout() override {}
  void ReleaseDrawResources() override {}
};

constexpr int kTops = 20;
constexpr int kChildrenEach = 49;  // 20 + 20 * 49 = 1000 windows

double StepFrames(benchmark::State& state, Kit& kit, std::int64_t* allocations) {
  kit.control->StepFrame(16);  // warm
  const std::int64_t before = AllocationCount();
  const auto start = Clock::now();
  for (auto _ : state) kit.control->StepFrame(16);
  const double ns = Ns(Clock::now() - start);
  *allocations = before < 0 ? -1 : AllocationCount() - before;
  return ns;
}

// The anchor's windows: the same trees of native windows with animations
// that do nothing.
void BuildNativeTrees(Kit& kit) {
  KOV_CLIENT::WndData data;
  for (int t = 0; t < kTops; ++t) {
    KOV_CLIENT::IUIWnd* top = kit.ui->CreateWindow(16, &data, nullptr);
    top->SetAnimation(new Noop());
    for (int c = 0; c < kChildrenEach; ++c) kit.ui->CreateWindow(16, &data, top)->SetAnimation(new Noop());
  }
}

double AnchorFrames(benchmark::IterationCount frames) {
  Kit kit;
  BuildNativeTrees(kit);
  kit.control->StepFrame(16);
  const auto start = Clock::now();
  for (benchmark::IterationCount i = 0; i < frames; ++i) kit.control->StepFrame(16);
  return Ns(Clock::now() - start);
}

void BM_FrameStep1000Windows(benchmark::State& state) {
  Kit kit;
  std::vector<std::unique_ptr<Wnd>> windows;
  for (int t = 0; t < kTops; ++t) {
    windows.push_back(std::make_unique<Wnd>());
    Wnd* top = windows.back().get();
    top->CreateTopLevel(kit.ui);
    for (int c = 0; c < kChildrenEach; ++c) {
      windows.push_back(std::make_unique<Wnd>());
      windows.back()->CreateChild(top);
    }
  }
  for (std::size_t i = 0; i < windows.size(); i += 2) windows[i]->SetAnimation(new Counting());
  std::int64_t allocations = 0;
  const double kit_ns = StepFrames(state, kit, &allocations);
  const double anchor_ns = AnchorFrames(state.iterations());
  state.SetItemsProcessed(state.iterations());  // items per second: frames per second
  state.counters["windows"] = static_cast<double>(windows.size());
  Report(state, kit_ns, anchor_ns, allocations, "allocs_per_frame");
}
BENCHMARK(BM_FrameStep1000Windows)->Unit(benchmark::kMicrosecond);

void BM_FrameStep1000NativeWindowsAnchor(benchmark::State& state) {
  Kit kit;
  BuildNativeTrees(kit);
  std::int64_t allocations = 0;
  StepFrames(state, kit, &allocations);
  state.SetItemsProcessed(state.iterations());
  state.counters["allocs_per_frame"] =
      allocations < 0 ? -1.0 : static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameStep1000NativeWindowsAnchor)->Unit(benchmark::kMicrosecond);

}  // namespace
