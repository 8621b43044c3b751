// A completed switch between two bound statuses (the request, the target's
// task, the completion) over a recording frame, with the headless host's
// journal off, beside the same work by hand (the input lock and cursor, the
// switch's log lines, the frame's calls, a task started and run, the two
// windows hidden and shown, their states told, the conditioned-window
// manager told) and beside the limit, the windows and the manager alone;
// and the same with more conditioned windows, whose manager's work grows
// with them.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/ratio.h"
#include "bench/same_work.h"
#include "client_flow/common/client_uistate.h"
#include "client_flow/star_uistage.h"
#include "client_flow/tests/support/recording_ui_main.h"
#include "client_flow/tests/support/static_kit.h"
#include "corekit/stand_in.h"
#include "host/headless_host.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/ui_global_share.h"
#include "ui_components/ui_conditioned_wnd/conditioned_wnd_base.h"
#include "ui_components/ui_conditioned_wnd/status_strategies.h"

namespace {

class StatusWindow final : public KOV_CLIENT::TUIWindow, public KOV_CLIENT::I_State_TUI {};

// A conditioned window shown in every status.
class Notice final : public KOV_CLIENT::ConditionedWndBase {
 public:
  Notice() {
    SetCondWndName("notice");
    GetCondInfo()->retain = &retain;
    GetCondInfo()->change = &change;
  }
  bool IsCondWndVisible() override { return visible; }
  void ShowCondWnd(bool show) override { visible = show; }
  KOV_CLIENT::CommonStatusRetainStrategy retain;
  KOV_CLIENT::CommonStatusChangeStrategy change;
  bool visible = false;
};

void Switch(benchmark::State& state, double goal) {
  const int notices = static_cast<int>(state.range(0));
  headless_host::Host host;
  KOV_CLIENT::HostUI* ui = nullptr;
  host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
  host.journal().SetEnabled(false);
  KOV_CLIENT::UIGlobalSharedInterface* share = GetUIGlobalSharedInterface();
  g_SetUIGlobalShare(share);
  {
    stage_test::Calls calls;
    calls.SetEnabled(false);
    stage_test::RecordingUIMain ui_main(calls);
    StatusWindow room;
    StatusWindow palace;
    ui_main.windows = {{33, &room}, {35, &palace}};
    ui_main.states = {{33, &room}, {35, &palace}};
    KOV_CLIENT::UIStgage stage(0, ui, nullptr, nullptr, true);
    stage.init();
    stage.AdoptUIMain(&ui_main);
    stage.BindUIMain();
    std::vector<std::unique_ptr<Notice>> windows;
    KOV_CLIENT::ConditionedWndMng anchor_manager, same_manager;
    std::vector<std::unique_ptr<Notice>> anchor_windows, same_windows;
    for (int i = 0; i < notices; ++i) {
      windows.push_back(std::make_unique<Notice>());
      stage.GetConditionedWndMng().RegisterWnd(windows.back().get());
      anchor_windows.push_back(std::make_unique<Notice>());
      anchor_manager.RegisterWnd(anchor_windows.back().get());
      same_windows.push_back(std::make_unique<Notice>());
      same_manager.RegisterWnd(same_windows.back().get());
    }
    // The anchor's two windows, created and shown as the stage's are.
    StatusWindow shown_a;
    StatusWindow shown_b;
    shown_a.CreateTopLevel(ui);
    shown_b.CreateTopLevel(ui);
    int target = 33;
    int anchor_target = 33;
    const auto project = [&] {
      stage.OnSwitchStatus(0, static_cast<std::uint32_t>(target));
      corekit::RunTaskPass();
      stage.FrameWndSwitch(0, static_cast<std::uint32_t>(target));
      target = target == 33 ? 35 : 33;
    };
    // The lines of a switch each way, as the project writes them.
    project();
    const bench::LogLines to_room = bench::LinesOf(project);
    const bench::LogLines to_palace = bench::LinesOf(project);
    ILogger* logger = g_GetRumoRegistry()->ObtainLogger();
    stage_test::RecordingFrame& frame = ui_main.frame;
    int same_target = 33;
    const auto same_work = [&] {
      const int to = same_target, from = to == 33 ? 35 : 33;
      ui->SetCursor(L"LoadingCursor", 0);
      ui->SetInputBlocked(true);
      corekit::StartTask([](TaskToken&) {});
      corekit::RunTaskPass();
      frame.OnSwitchMusicB();
      frame.BeginFrameSwitch(to);
      frame.GetSwitchCover();
      frame.SetSwitchFlag(1);
      frame.SetSwitchOption(0);
      StatusWindow& leaving = to == 33 ? shown_b : shown_a;
      StatusWindow& entering = to == 33 ? shown_a : shown_b;
      leaving.OnLeaveState(static_cast<KOV_CLIENT::ClientUIStatus>(from), static_cast<KOV_CLIENT::ClientUIStatus>(to));
      leaving.ShowWindow(false);
      same_manager.OnUIStatusChanged(from, to);
      frame.OnSwitchTo(to, from);
      frame.OnSwitchFromTo(from, to);
      frame.SetFrameVisible(true);
      entering.ShowWindow(true);
      entering.OnEnterState(static_cast<KOV_CLIENT::ClientUIStatus>(to), static_cast<KOV_CLIENT::ClientUIStatus>(from));
      ui->SetInputBlocked(false);
      ui->SetCursor(L"NormalCursor", 0);
      frame.OnSwitchUnlocked();
      frame.AfterSwitchStepA();
      frame.AfterSwitchStepB();
      frame.AfterSwitchStepC();
      frame.EndFrameSwitch(0);
      bench::WriteLines(logger, to == 33 ? to_room : to_palace);
      same_target = from;
    };
    bench::CompareWithAnchors(state, goal, project, same_work, [&] {
      StatusWindow& from = anchor_target == 33 ? shown_b : shown_a;
      StatusWindow& to = anchor_target == 33 ? shown_a : shown_b;
      from.ShowWindow(false);
      anchor_manager.OnUIStatusChanged(anchor_target == 33 ? 35 : 33, anchor_target);
      to.ShowWindow(true);
      anchor_target = anchor_target == 33 ? 35 : 33;
    });
    for (auto& window : windows) stage.GetConditionedWndMng().UnregisterWnd(window.get());
    for (auto& window : anchor_windows) anchor_manager.UnregisterWnd(window.get());
    for (auto& window : same_windows) same_manager.UnregisterWnd(window.get());
  }
  g_SetUIGlobalShare(nullptr);
  share->Release();
}

void BM_Goal_StatusSwitch(benchmark::State& state) { Switch(state, 2.0); }
BENCHMARK(BM_Goal_StatusSwitch)->Arg(0);

void BM_StatusSwitchWithConditionedWindows(benchmark::State& state) { Switch(state, 0); }
BENCHMARK(BM_StatusSwitchWithConditionedWindows)->Arg(8)->Arg(64);

}  // namespace
