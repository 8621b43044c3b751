#include "client_flow/star_uistage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "host/headless_host.h"
#include "host/ui_factory.h"
#include "os/tick.h"
#include "platform/client_frame/tui_framework_imp/tests/tui_factory/layout_windows.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"
#include "platform/client_frame/tui_framework_imp/tui_factory/tui_factory.h"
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

TEST(UIStage, HandsTheWindowManagerOneFactoryThatLoadsEveryWidgetClass) {
  headless_host::Host host;
  KOV_CLIENT::HostUI* ui = nullptr;
  host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
  {
    KOV_CLIENT::UIStgage stage(0, ui, nullptr, nullptr, true);
    EXPECT_EQ(ui->GetUIFactory(), nullptr);
    EXPECT_TRUE(stage.init());
    KOV_CLIENT::I_UIFactroy* factory = ui->GetUIFactory();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory, stage.GetUIFactory());
    EXPECT_TRUE(stage.enter());
    EXPECT_EQ(ui->GetUIFactory(), factory);

    const std::vector<std::string> classes = {"TUIWindow",          "TUIDialog",
                                              "TUIFrameWnd",        "TUIStaticText",
                                              "TUIButton",          "TUISlider",
                                              "TUIScrollBar_Adv",   "TUIProgressBar",
                                              "TUINumberText",      "TUIMenu",
                                              "TUIImageText",       "TUIImage",
                                              "TUIDropList",        "TUIRichView",
                                              "TUIMultiEditor",     "TUIGroupContainer",
                                              "TUIContainerDD",     "TUIScrollBarContainerDD",
                                              "TUITabContainer",    "TUICheckBox",
                                              "TUITabBox",          "TUINavigationContainerDD",
                                              "TUIScrollBar_Adv_H", "TUIEditBox",
                                              "TUIComplex",         "TUINumberRes",
                                              "TUIEffectRes",       "TUIEffectNumberRes",
                                              "TUIScrollBarAni",    "TUICustomWnd",
                                              "TUICustomDrawWnd"};
    std::string text = "<Layout><Widgets><W Type='TUIWindow' ID='root'>";
    for (const std::string& cls : classes) text += "<W Type='" + cls + "' ID='" + cls + "'/>";
    text += "</W></Widgets><Groups><TUIButton><ZLevel>3</ZLevel></TUIButton></Groups></Layout>";
    const std::string path = ::testing::TempDir() + "stage_layout.xml";
    std::ofstream(path) << text;

    KOV_CLIENT::TUIWindow top;
    ASSERT_EQ(top.CreateTopLevel(ui), 0);
    KOV_CLIENT::TUIControlMap controls;
    KOV_CLIENT::TUILayout layout;
    factory->Load(path.c_str(), &top, &controls, &layout);
    std::remove(path.c_str());
    ASSERT_EQ(controls.size(), classes.size() + 1);
    KOV_CLIENT::TUIWnd* root = controls.at("root")->control;
    for (const std::string& cls : classes) {
      KOV_CLIENT::TUIWnd* control = controls.at(cls)->control;
      EXPECT_NE(control->GetNativeWnd(), nullptr) << cls;
      // A dialog is a top-level window wherever it is made.
      EXPECT_EQ(control->GetParent(), cls == "TUIDialog" ? nullptr : root) << cls;
    }
    auto* button = dynamic_cast<headless_host::NativeWindow*>(controls.at("TUIButton")->control->GetNativeWnd());
    EXPECT_EQ(*button->Value("SetZLevel"), "3");
    kit_test::DeleteLayoutWindows(top);
  }
  // The factory went with the stage.
  EXPECT_EQ(ui->GetUIFactory(), nullptr);
}

}  // namespace
