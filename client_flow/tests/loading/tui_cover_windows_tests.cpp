// The two cover windows: their layouts as the host receives them, and the
// topmost full window's show condition and its way through the
// conditioned-window manager.
#include "client_flow/loading/tui_cover_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_flow/tests/support/stage_fixture.h"
#include "client_flow/tests/support/static_kit.h"
#include "host/headless_services.h"
#include "host/headless_ui.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/client_ui_status.h"

namespace {

using KOV_CLIENT::TUILostFocusWnd;
using KOV_CLIENT::TUITopmostFullWindow;

class CoverWindowsTest : public stage_test::StageFixture {
 protected:
  // Gives null when the wrapper has no headless native window behind it, so a test asserts on the
  // result before reading recorded values from it.
  static headless_host::NativeWindow* Native(KOV_CLIENT::TUIWnd& window) {
    return dynamic_cast<headless_host::NativeWindow*>(window.GetNativeWnd());
  }
  // The match is exact and minds the case: Sys_Black and Sys_black, expected from the two windows,
  // count as different images.
  bool Registered(const std::string& image) {
    for (const std::string& name : headless_host::ServicesOf(ui_)->Images())
      if (name == image) return true;
    return false;
  }
};

TEST_F(CoverWindowsTest, TheLostFocusWindowIsABlackScreenWithItsHintImage) {
  TUILostFocusWnd window;
  ASSERT_EQ(window.CreateTopLevel(ui_), 0);
  EXPECT_EQ(window.GetName(), "LostFocusWnd");
  ASSERT_NE(Native(window.GetHintImage()), nullptr);
  EXPECT_EQ(window.GetHintImage().GetName(), "Image0");
  EXPECT_EQ(window.GetHintImage().GetParent(), &window);
  EXPECT_TRUE(Registered("loading_tipstis"));
  EXPECT_TRUE(Registered("Sys_Black"));
}

TEST_F(CoverWindowsTest, TheTopmostWindowShowsOnlyWhenTheManagerLetsIt) {
  TUITopmostFullWindow window;
  ASSERT_EQ(window.CreateTopLevel(ui_), 0);
  EXPECT_STREQ(window.GetCondWndName(), "TUIDialog_TopmostFullWindow");
  EXPECT_EQ(window.GetCondInfo()->type, 21);
  // The vectors are compared element by element, so the order counts too. The list is not sorted
  // (11 comes after 34), and sorting it in the window would fail here.
  EXPECT_EQ(window.GetChangeStrategy().GetStatusList(),
            (std::vector<std::int32_t>{13, 32, 33, 34, 11, 54, 52, 58, 59, 60, 67}));
  EXPECT_EQ(window.GetRetainStrategy().GetStatusList(), (std::vector<std::int32_t>{34, 62, 67}));
  EXPECT_TRUE(Registered("Sys_black"));
  ASSERT_NE(Native(window)->Value("SetMRRect"), nullptr);

  // Without a manager nothing changes.
  KOV_CLIENT::SetConditionedWndMng(nullptr);
  window.ShowAnimated(true);
  EXPECT_FALSE(window.IsCondWndVisible());

  KOV_CLIENT::ConditionedWndMng manager;
  manager.SetHostUI(ui_);
  // From here ShowAnimated has a manager to hand the window to. The test checks that the window
  // was taken in, then calls ShowCondWnd itself, so the result does not hang on when the manager
  // would choose to show it.
  KOV_CLIENT::SetConditionedWndMng(&manager);
  // Hiding a hidden window does nothing.
  window.ShowCondWnd(false);
  EXPECT_TRUE(window.IsHidden());
  window.ShowAnimated(true);
  EXPECT_TRUE(manager.IsManaged(&window));
  window.ShowCondWnd(true);
  EXPECT_TRUE(window.IsCondWndVisible());
  // One call has to do both: take the window out of the manager and hide it, with no separate
  // ShowCondWnd(false).
  window.ShowAnimated(false);
  EXPECT_FALSE(manager.IsManaged(&window));
  EXPECT_FALSE(window.IsCondWndVisible());
}

}  // namespace
