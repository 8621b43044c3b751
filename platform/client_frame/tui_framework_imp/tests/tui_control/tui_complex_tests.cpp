// The complex window: shown only while both switches are on.
#include <gtest/gtest.h>

#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_complex.h"

namespace {

using kit_test::KitTest;

TEST_F(KitTest, AComplexWindowShowsOnlyWhileBothSwitchesAreOn) {
  KOV_CLIENT::TUIComplex complex;
  ASSERT_EQ(complex.CreateTopLevel(ui), 0);
  EXPECT_EQ(complex.CreateChild(nullptr), -1);
  KOV_CLIENT::I_TUIComplex& face = complex;
  // switch, on, visible after it.
  const struct {
    char which;
    bool on;
    bool visible;
  } steps[] = {{'A', true, false},  {'B', true, true},   {'A', false, false}, {'A', true, true},
               {'B', false, false}, {'B', false, false}, {'A', false, false}, {'B', true, false}};
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(1, step.which) + (step.on ? " on" : " off"));
    if (step.which == 'A') {
      face.SetShowFlagA(step.on);
    } else {
      face.SetShowFlagB(step.on);
    }
    EXPECT_EQ(Native(complex)->visible(), step.visible);
  }
  EXPECT_EQ(face.ComplexOpB(), 0);
  EXPECT_EQ(face.ComplexOpC(), 0);
}

TEST_F(KitTest, AComplexWindowTheHostCannotMakeAnswersMinusOne) {
  answers().create_windows = false;
  KOV_CLIENT::TUIComplex complex;
  EXPECT_EQ(complex.CreateTopLevel(ui), -1);
}

}  // namespace
