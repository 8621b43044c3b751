#include "platform/client_frame/tui_framework_imp/tui_control/tui_effect_number_res.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_effect_res.h"

namespace {

using kit_test::KitTest;
using kit_test::PlainWnd;

class EffectNumberTest : public KitTest {
 protected:
  EffectNumberTest() {
    parent.CreateTopLevel(ui);
    number.CreateChild(&parent);
  }
  // The numbers the host was told since the last call.
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    const std::string prefix = "wnd" + std::to_string(Native(number)->id()) + ".SetNumber(";
    for (const std::string& e : journal().With(prefix))
      out.push_back(e.substr(prefix.size(), e.size() - prefix.size() - 1));
    journal().Clear();
    return out;
  }
  PlainWnd parent;
  KOV_CLIENT::TUIEffectNumberRes number;
};

TEST_F(EffectNumberTest, CountsOverSeveralFramesAndEndsOnTheTarget) {
  number.SetNumber(0);
  Shown();
  number.StartCount(100, 1000);
  for (int frame = 0; frame < 5; ++frame) control->StepFrame(250);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"25", "50", "75", "100"}));
  EXPECT_FALSE(number.IsCounting());
  EXPECT_EQ(*Native(number)->Value("RefreshNumber"), "");
}

TEST_F(EffectNumberTest, SetNumberDuringACountMovesItsTargetAndWhileIdleShowsAtOnce) {
  number.SetNumber(0);
  number.StartCount(100, 1000);
  control->StepFrame(250);
  number.SetNumber(40);  // heads for 40 from the elapsed 250 on
  control->StepFrame(250);
  control->StepFrame(500);
  Shown();
  EXPECT_EQ(number.GetCurrent(), 40);
  EXPECT_FALSE(number.IsCounting());
  number.SetNumber(7);
  EXPECT_EQ(Shown(), std::vector<std::string>{"7"});
}

TEST_F(EffectNumberTest, TheCountFollowsTheNewTargetFromTheElapsedTime) {
  number.SetNumber(0);
  number.StartCount(100, 1000);
  control->StepFrame(250);
  number.SetNumber(40);
  control->StepFrame(250);
  control->StepFrame(250);
  control->StepFrame(250);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"0", "25", "20", "30", "40"}));
}

TEST_F(KitTest, AnEffectPathThatIsNullCallsNothingAndRecordTextsAreCut) {
  PlainWnd parent;
  parent.CreateTopLevel(ui);
  KOV_CLIENT::TUIEffectRes effect;
  effect.SetDataEffectPath(std::string(300, 'p').c_str());
  ASSERT_NE(effect.GetWndData(), nullptr);
  EXPECT_EQ(std::string(dynamic_cast<KOV_CLIENT::EffectResData*>(effect.GetWndData())->effect_path),
            std::string(260, 'p'));
  effect.CreateChild(&parent);
  effect.SetEffectPath(nullptr);
  EXPECT_EQ(Native(effect)->Value("SetEffectPath"), nullptr);
  effect.SetEffectPath("a.spe");
  EXPECT_EQ(*Native(effect)->Value("SetEffectPath"), "a.spe");
}

}  // namespace
