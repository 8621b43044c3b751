#include "client_flow/star_uistage.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/headless_host.h"
#include "os/tick.h"
#include "ui_components/ui_conditioned_wnd/conditioned_wnd_base.h"
#include "ui_components/ui_conditioned_wnd/status_strategies.h"

namespace {

// A conditioned window that keeps the elapsed times it is updated with.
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

TEST(UIStage, PublishesItsConditionedWindowManagerAndTicksItWithTheFrameTime) {
  os::UseManualClock(5000);
  headless_host::Host host;
  KOV_CLIENT::HostUI* ui = nullptr;
  host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
  {
    KOV_CLIENT::UIStgage stage(0, ui, nullptr, nullptr, true);
    KOV_CLIENT::ConditionedWndMng& manager = stage.GetConditionedWndMng();
    EXPECT_EQ(manager.GetHostUI(), ui);
    EXPECT_TRUE(stage.init());
    EXPECT_EQ(KOV_CLIENT::GetConditionedWndMng(), &manager);
    KOV_CLIENT::ConditionedWndMng other;
    KOV_CLIENT::SetConditionedWndMng(&other);
    EXPECT_TRUE(stage.enter());
    EXPECT_EQ(KOV_CLIENT::GetConditionedWndMng(), &manager);

    Notice notice;
    manager.RegisterWnd(&notice);
    stage.Update(0);  // the first frame: shown, no time yet
    EXPECT_TRUE(notice.visible);
    os::AdvanceManualClock(16);
    stage.Update(0);
    os::AdvanceManualClock(33);
    stage.Update(0);
    EXPECT_EQ(notice.updates, (std::vector<int>{16, 33}));
  }
  // The stage's manager went with it.
  EXPECT_EQ(KOV_CLIENT::GetConditionedWndMng(), nullptr);
  os::UseRealClock();
}

}  // namespace
