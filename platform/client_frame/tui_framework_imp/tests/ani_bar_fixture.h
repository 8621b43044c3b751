#pragma once
// An animated scroll bar over the headless host, in a parent that is its
// container.
#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"
#include "platform/client_frame/tui_framework_imp/tui_animation/tui_ani_scroll_bar.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_scroll_bar_ani.h"

namespace kit_test {

// A parent that hears of its animated bar.
class ContainerWnd : public PlainWnd, public KOV_CLIENT::IScrollBarAniContainer {
 public:
  void OnBarScrolled() override { ++scrolled; }
  void OnBarMoving(bool) override {}
  int scrolled = 0;
};

// An animated bar of total 1000 and page 100 (range 900) in a container.
class AniBarTest : public KitTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(parent.CreateTopLevel(ui), 0);
    ASSERT_EQ(bar.CreateChild(&parent), 0);
    bar.SetTotalLength(1000);
    bar.SetPageLength(100);
  }
  KOV_CLIENT::I_ScrollBar_Adv& Face() { return *dynamic_cast<KOV_CLIENT::I_ScrollBar_Adv*>(bar.GetNativeWnd()); }
  // The host moved the bar to position and reports code.
  void Scroll(int code, int position, int native_position) {
    Face().SetPosition(native_position);
    ASSERT_TRUE(Native(bar)->Fire("SetScrollCallback", code, position));
  }
  KOV_CLIENT::TUI_AniScrollBar* Step() { return dynamic_cast<KOV_CLIENT::TUI_AniScrollBar*>(bar.GetAnimation()); }
  KOV_CLIENT::TUI_AniScrollBarAutoMove* AutoMove() {
    return dynamic_cast<KOV_CLIENT::TUI_AniScrollBarAutoMove*>(bar.GetAnimation());
  }
  // Frames until the bar's animation has gone (at most 100).
  void RunOut() {
    for (int i = 0; i < 100 && bar.GetAnimation() != nullptr; ++i) control->StepFrame(20);
    ASSERT_EQ(bar.GetAnimation(), nullptr);
  }

  ContainerWnd parent;
  KOV_CLIENT::TUIScrollBarAni bar;
};

}  // namespace kit_test
