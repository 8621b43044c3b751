// Images: the visible range a progress bar's fill is drawn with.
#include <gtest/gtest.h>

#include <string>

#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_image.h"

namespace {

using kit_test::KitTest;
using kit_test::PlainWnd;

TEST_F(KitTest, SetVisibleRangeTellsTheNativeImageAndNothingWithoutOne) {
  PlainWnd parent;
  ASSERT_EQ(parent.CreateTopLevel(ui), 0);
  KOV_CLIENT::TUIImage image;
  ASSERT_EQ(image.CreateChild(&parent), 0);
  image.SetVisibleRange(0, 1553);
  const std::string prefix = "wnd" + std::to_string(Native(image)->id()) + ".";
  EXPECT_EQ(journal().Entries().back(), prefix + "SetVisibleRange(0,1553)");

  KOV_CLIENT::TUIImage loose;
  const std::size_t before = journal().Entries().size();
  loose.SetVisibleRange(0, 10);
  EXPECT_EQ(journal().Entries().size(), before);

  // Asked before its native window existed, the image still reaches the one
  // it is given later.
  ASSERT_EQ(loose.CreateChild(&parent), 0);
  loose.SetVisibleRange(0, 20);
  EXPECT_EQ(journal().Entries().back(), "wnd" + std::to_string(Native(loose)->id()) + ".SetVisibleRange(0,20)");
}

}  // namespace
