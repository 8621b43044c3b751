// Check boxes and buttons: enabling and checking from the kit's side.
#include <gtest/gtest.h>

#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_button.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_check_box.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace {

using kit_test::KitTest;
using kit_test::PlainWnd;
namespace wnd_signal = KOV_CLIENT::wnd_signal;

TEST_F(KitTest, SetEnableTellsTheNativeControlEnableOrDisable) {
  PlainWnd parent;
  ASSERT_EQ(parent.CreateTopLevel(ui), 0);
  KOV_CLIENT::TUICheckBox box;
  KOV_CLIENT::TUIButton button;
  ASSERT_EQ(box.CreateChild(&parent), 0);
  ASSERT_EQ(button.CreateChild(&parent), 0);
  EXPECT_EQ(EnableState(box), "never");
  for (bool enable : {false, true, false}) {
    box.SetEnable(enable);
    button.SetEnable(!enable);
    EXPECT_EQ(EnableState(box), enable ? "enabled" : "disabled");
    EXPECT_EQ(EnableState(button), enable ? "disabled" : "enabled");
  }
  // Without native controls nothing is told.
  KOV_CLIENT::TUICheckBox loose_box;
  KOV_CLIENT::TUIButton loose_button;
  const std::size_t before = journal().Entries().size();
  loose_box.SetEnable(true);
  loose_button.SetEnable(false);
  loose_box.SetChecked(true);
  EXPECT_EQ(journal().Entries().size(), before);
  EXPECT_FALSE(loose_box.IsChecked());
}

TEST_F(KitTest, SetCheckedChangesTheStateAndReportsNothing) {
  PlainWnd parent;
  ASSERT_EQ(parent.CreateTopLevel(ui), 0);
  KOV_CLIENT::TUICheckBox box;
  ASSERT_EQ(box.CreateChild(&parent), 0);
  signals.Watch(box, wnd_signal::kCheckEventA);
  const std::size_t observed = control->ObserverCalls().size();
  box.SetChecked(true);
  EXPECT_TRUE(box.IsChecked());
  box.SetChecked(false);
  EXPECT_FALSE(box.IsChecked());
  EXPECT_TRUE(signals.emissions().empty());
  EXPECT_EQ(control->ObserverCalls().size(), observed);
}

}  // namespace
