// Menus and number texts: a chosen item's two signals, the item routes of a
// gone menu, the numbers shown outside and during a roll.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_menu.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_number_text.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace {

using kit_test::Bytes;
using kit_test::KitTest;
using kit_test::PlainWnd;
using KOV_CLIENT::IUIMenuItem;
namespace wnd_signal = KOV_CLIENT::wnd_signal;

TEST_F(KitTest, AChosenItemEmitsItsIdThenTheWindowAndTheItem) {
  PlainWnd parent;
  parent.CreateTopLevel(ui);
  auto menu = std::make_unique<KOV_CLIENT::TUIMenu>();
  auto* data = dynamic_cast<KOV_CLIENT::MenuData*>(menu->GetWndData());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->values_m[1], 125);
  EXPECT_EQ(data->size_pair[0], 8);
  EXPECT_EQ(std::wstring(data->resource_id), L"NshopCardDLlist");
  ASSERT_EQ(menu->CreateChild(&parent), 0);
  EXPECT_EQ(Native(*menu)->kind(), 13);
  IUIMenuItem* item = menu->AppendMenuItem(5, "选项");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(*Native(*menu)->Value("AppendItem"), std::string("5,") + reinterpret_cast<const char*>(u8"选项"));
  for (int signal : {wnd_signal::kMenuItemA, wnd_signal::kMenuItemChosen, wnd_signal::kMenuItemB})
    signals.Watch(*menu, signal);
  ASSERT_TRUE(Native(*menu)->FireAs<IUIMenuItem::Callback>("item5.SetItemCallbackA", item));
  ASSERT_EQ(signals.emissions().size(), 2u);
  EXPECT_EQ(signals.emissions()[0].signal, wnd_signal::kMenuItemA);
  EXPECT_EQ(signals.emissions()[0].payload, Bytes(5));
  EXPECT_EQ(signals.emissions()[1].signal, wnd_signal::kMenuItemChosen);
  EXPECT_EQ(signals.emissions()[1].payload, Bytes(menu->GetInstanceID(), 5));
  ASSERT_TRUE(Native(*menu)->FireAs<IUIMenuItem::Callback>("item5.SetItemCallbackB", item));
  EXPECT_EQ(signals.emissions().back().signal, wnd_signal::kMenuItemB);
  EXPECT_EQ(signals.emissions().back().payload, Bytes(5));
  menu->SetItemIsArrow(5, true);
  menu->SetItemFont(5, "宋体");
  EXPECT_EQ(*Native(*menu)->Value("SetItemIsArrow"), "5,1");
  EXPECT_EQ(*Native(*menu)->Value("SetItemFont"), std::string("5,") + reinterpret_cast<const char*>(u8"宋体"));
  // The item of a menu that is no longer a window of the kit does nothing.
  const std::size_t seen = signals.emissions().size();
  KOV_CLIENT::TUIWnd::UnregisterHostWnd(menu->GetNativeWnd());
  Native(*menu)->FireAs<IUIMenuItem::Callback>("item5.SetItemCallbackA", item);
  EXPECT_EQ(signals.emissions().size(), seen);
  KOV_CLIENT::TUIWnd::RegisterHostWnd(menu->GetNativeWnd(), menu.get());
}

class NumberTextTest : public KitTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(parent.CreateTopLevel(ui), 0);
    ASSERT_EQ(number.CreateChild(&parent), 0);
  }
  std::string Shown() { return *Native(number)->Value("SetText"); }
  PlainWnd parent;
  KOV_CLIENT::TUINumberText number;
};

TEST_F(NumberTextTest, NumbersShowAllTheirDigitsAndSign) {
  for (const auto& [n, shown] : std::vector<std::pair<std::int64_t, std::string>>{
           {-42, "-42"},
           {0, "0"},
           {12345678901234, "12345678901234"},
           {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
           {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"}}) {
    number.SetNumber(n);
    EXPECT_EQ(Shown(), shown);
    EXPECT_EQ(number.GetCurrent(), n);
  }
}

TEST_F(NumberTextTest, ARollStepsOverFramesAndSetNumberOnlyMovesItsTarget) {
  number.SetNumber(0);
  number.StartRoll(100, 1000);
  control->StepFrame(500);
  EXPECT_EQ(Shown(), "50");
  // During the roll only the target moves; the start stays.
  number.SetNumber(200);
  EXPECT_EQ(number.GetTarget(), 200);
  EXPECT_EQ(number.GetCurrent(), 0);
  control->StepFrame(250);
  EXPECT_EQ(Shown(), "150");
  control->StepFrame(250);
  EXPECT_EQ(Shown(), "200");
  EXPECT_FALSE(number.IsRolling());
  EXPECT_EQ(number.GetCurrent(), 200);
  control->StepFrame(250);  // stopped: nothing more
  EXPECT_EQ(Shown(), "200");
  // Downward through zero.
  number.StartRoll(-200, 100);
  control->StepFrame(75);
  EXPECT_EQ(Shown(), "-100");
  // A duration of 0 shows the target at the next update.
  number.StartRoll(7, 0);
  control->StepFrame(16);
  EXPECT_EQ(Shown(), "7");
}

TEST_F(NumberTextTest, RolledValuesBeyond32BitsShowTheirLow32Bits) {
  number.SetNumber(0);
  const std::int64_t target = (std::int64_t{1} << 32) + 10;  // low 32 bits: 10
  number.StartRoll(target, 1000);
  control->StepFrame(500);  // 2^31 + 5: low 32 bits as a signed value
  EXPECT_EQ(Shown(), "-2147483643");
  control->StepFrame(500);
  EXPECT_EQ(Shown(), "10");
  EXPECT_EQ(number.GetCurrent(), target);
  number.SetNumber(target);  // outside a roll: all 64 bits
  EXPECT_EQ(Shown(), "4294967306");
}

}  // namespace
