#pragma once
// Test support: a conditioned window that keeps the elapsed times the
// conditioned-window manager updates it with.
#include <cstdint>
#include <vector>

#include "ui_components/ui_conditioned_wnd/conditioned_wnd_base.h"
#include "ui_components/ui_conditioned_wnd/status_strategies.h"

namespace stage_test {

class Notice final : public KOV_CLIENT::ConditionedWndBase {
 public:
  Notice() {
    SetCondWndName("notice");
    GetCondInfo()->retain = &retain;
    GetCondInfo()->change = &change;
  }
  bool IsCondWndVisible() override { return visible; }
  void ShowCondWnd(bool show) override { visible = show; }
  void UpdateCondWnd(std::int32_t elapsed_ms) override { updates.push_back(elapsed_ms); }
  KOV_CLIENT::CommonStatusRetainStrategy retain;
  KOV_CLIENT::CommonStatusChangeStrategy change;
  bool visible = false;
  std::vector<int> updates;
};

}  // namespace stage_test
