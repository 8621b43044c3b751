// The animated scroll bar's animations through the kit's frame step: the
// step animation's step limit, its end and Extend, the auto-move's bounds.
#include <gtest/gtest.h>

#include <vector>

#include "platform/client_frame/tui_framework_imp/tests/ani_bar_fixture.h"
#include "platform/client_frame/tui_framework_imp/tui_animation/tui_ani_scroll_bar.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_scroll_bar_ani.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace {

using kit_test::Bytes;
using KOV_CLIENT::TUI_AniScrollBar;
using KOV_CLIENT::TUI_AniScrollBarAutoMove;
namespace wnd_signal = KOV_CLIENT::wnd_signal;

// The animated bar, its animation-state signal watched.
class AniScrollBarTest : public kit_test::AniBarTest {
 protected:
  void SetUp() override {
    AniBarTest::SetUp();
    signals.Watch(bar, wnd_signal::kScrollAnimation);
  }
  int Position() { return Face().GetPosition(); }
};

TEST_F(AniScrollBarTest, AStepAnimationAddsAtMostItsStepLimitAndFinishesOnItsTarget) {
  auto* step = new TUI_AniScrollBar();
  step->Init(&bar, 0, 138, 100, 20, true);
  EXPECT_EQ(bar.GetAnimation(), step);
  EXPECT_FALSE(bar.IsAniEnabled());
  EXPECT_EQ(*Native(bar)->Value("SetAnimating"), "1");
  // 50 ms frames add 20 ms each: 138 * elapsed / 100, truncated.
  for (int expected : {27, 55, 82, 110, 138}) {
    control->StepFrame(50);
    ASSERT_EQ(bar.GetAnimation(), step);
    EXPECT_EQ(Position(), expected);
  }
  // The update that takes elapsed beyond 100 ends it.
  control->StepFrame(50);
  EXPECT_EQ(bar.GetAnimation(), nullptr);
  EXPECT_EQ(Position(), 138);
  EXPECT_TRUE(bar.IsAniEnabled());
  EXPECT_EQ(*Native(bar)->Value("SetAnimating"), "0");
  ASSERT_EQ(signals.emissions().size(), 1u);
  EXPECT_EQ(signals.emissions()[0].payload, Bytes(bar.GetInstanceID(), 0));
}

TEST_F(AniScrollBarTest, ExtendRestartsFromThePositionReachedOrFromTheOverrunTarget) {
  {
    auto* step = new TUI_AniScrollBar();
    step->Init(&bar, 0, 138, 100, 20, false);
    control->StepFrame(20);
    control->StepFrame(20);  // elapsed 40: at 55
    EXPECT_EQ(step->Extend(138, 50), 276);
    EXPECT_EQ(step->GetStart(), 55);
    EXPECT_EQ(step->GetElapsed(), 0);
    EXPECT_EQ(step->GetDuration(), 50);
    for (int i = 0; i < 4 && bar.GetAnimation() != nullptr; ++i) control->StepFrame(20);
    EXPECT_EQ(bar.GetAnimation(), nullptr);
    EXPECT_EQ(Position(), 276);
    EXPECT_EQ(Native(bar)->Value("SetAnimating"), nullptr);  // never noticed
  }
  {
    // Overrun inside an open update: from the old target.
    auto* step = new TUI_AniScrollBar();
    step->Init(&bar, 276, 414, 100, 1000, false);
    step->BeginUpdate(150);
    EXPECT_EQ(step->Extend(-138, 50), 276);
    EXPECT_EQ(step->GetStart(), 414);
    step->EndUpdate();
    EXPECT_EQ(bar.GetAnimation(), step);
  }
  {
    // Without a duration the position reached is the start.
    auto* step = new TUI_AniScrollBar();
    step->Init(&bar, 100, 400, 0, 20, false);
    step->BeginUpdate(20);
    EXPECT_EQ(step->Extend(10, 30), 410);
    EXPECT_EQ(step->GetStart(), 400);  // elapsed 20 is beyond the duration 0
    step->EndUpdate();
  }
}

TEST_F(AniScrollBarTest, AZeroDurationFinishesAtTheOutermostEndUpdateOnly) {
  auto* step = new TUI_AniScrollBar();
  step->Init(&bar, 0, 276, 0, 20, false);
  step->BeginUpdate(20);
  step->BeginUpdate(20);
  step->EndUpdate();
  ASSERT_EQ(bar.GetAnimation(), step);  // an inner end would free it under the outer call
  EXPECT_EQ(step->GetUpdateDepth(), 1);
  step->EndUpdate();
  EXPECT_EQ(bar.GetAnimation(), nullptr);
  EXPECT_EQ(Position(), 276);
}

TEST_F(AniScrollBarTest, AnAutoMoveStopsExactlyOnABoundAndEndsThere) {
  auto* move = new TUI_AniScrollBarAutoMove();
  move->Init(&bar, 100, 0, 900, -1.38f, 20);
  bar.SetAutoMoveDirection(-1);
  EXPECT_FALSE(bar.IsAniEnabled());
  // A long frame moves by the step limit only.
  control->StepFrame(500);
  EXPECT_EQ(Position(), 72);
  for (int expected : {44, 17}) {
    control->StepFrame(20);
    EXPECT_EQ(Position(), expected);
  }
  control->StepFrame(20);
  EXPECT_EQ(bar.GetAnimation(), nullptr);
  EXPECT_EQ(Position(), 0);
  EXPECT_TRUE(bar.IsAniEnabled());
  EXPECT_EQ(bar.GetAutoMoveDirection(), 0);
  EXPECT_EQ(signals.emissions().back().payload, Bytes(bar.GetInstanceID(), 0));
  // Forward to the upper bound, which the bar moved meanwhile.
  move = new TUI_AniScrollBarAutoMove();
  move->Init(&bar, 850, 0, 900, 1.38f, 20);
  control->StepFrame(20);
  EXPECT_EQ(Position(), 877);
  move->SetUpperBound(880);
  control->StepFrame(20);
  EXPECT_EQ(bar.GetAnimation(), nullptr);
  EXPECT_EQ(Position(), 880);
  // Between its bounds Finish does nothing.
  move = new TUI_AniScrollBarAutoMove();
  move->Init(&bar, 300, 0, 900, 1.0f, 20);
  control->StepFrame(20);
  move->Finish();
  EXPECT_EQ(bar.GetAnimation(), move);
}

}  // namespace
