// The message box's animation through the kit's frame step: its opacity and
// place at the start and the end, its finish, nested draws, Reverse, a total
// of 0, the pop-up counter, and hiding the box.
#include "platform/client_frame/tui_framework_imp/tui_animation/tui_ani_message_box.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "corekit/stand_in.h"
#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace {

using KOV_CLIENT::TUI_AniMessageBox;
namespace wnd_signal = KOV_CLIENT::wnd_signal;

// A box of 200 x 100 at (100, 50).
class MessageBoxTest : public kit_test::KitTest {
 protected:
  MessageBoxTest() {
    box.CreateTopLevel(ui);
    box.MoveTo(100, 50);
    box.SetRect(0, 99, 199, 0);
  }
  TUI_AniMessageBox* Start(int total, int mode = 0) { return TUI_AniMessageBox::Start(&box, total, 20, mode); }
  std::string Destination() { return headless_host::FormatValue(&control->Device().last_shown.rect); }
  float Opacity() { return control->Device().last_shown.opacity; }

  kit_test::PlainWnd box;
};

TEST_F(MessageBoxTest, AWindowNotCreatedGetsNoAnimationAndKeepsNone) {
  kit_test::PlainWnd uncreated;
  EXPECT_EQ(TUI_AniMessageBox::Start(&uncreated, 200, 20, 0), nullptr);
  EXPECT_EQ(TUI_AniMessageBox::Start(nullptr, 200, 20, 0), nullptr);
  EXPECT_EQ(uncreated.GetAnimation(), nullptr);
  EXPECT_EQ(control->PopupCount(), 0);
  // Init on such a window leaves the animation its caller's.
  TUI_AniMessageBox kept;
  EXPECT_FALSE(kept.Init(&uncreated, 200, 20, 0));
  EXPECT_EQ(kept.GetWindow(), nullptr);
}

TEST_F(MessageBoxTest, TheBoxFadesInWhileItRisesAndFinishesAfterItsTotal) {
  TUI_AniMessageBox* animation = Start(200);
  EXPECT_EQ(box.GetAnimation(), animation);
  EXPECT_EQ(control->PopupCount(), 1);
  const long self_draws = control->Counts().self_draws;
  // At 0 ms: transparent, 20 pixels below its place (the device's rectangle
  // has its top and bottom raised by 1).
  control->StepFrame(0);
  EXPECT_EQ(Opacity(), 0.0f);
  EXPECT_EQ(Destination(), "100,130,299,31");
  EXPECT_EQ(control->Counts().self_draws, self_draws);  // the texture, not the box
  // Halfway: fade sqrt(0.5), 20 * 0.25 below.
  control->StepFrame(100);
  EXPECT_FLOAT_EQ(Opacity(), 1.0f - std::sqrt(0.5f));
  EXPECT_EQ(Destination(), "100,145,299,46");
  // At the total: opaque in place, still running.
  control->StepFrame(100);
  EXPECT_EQ(Opacity(), 1.0f);
  EXPECT_EQ(Destination(), "100,150,299,51");
  EXPECT_EQ(box.GetAnimation(), animation);
  // The update that takes it beyond the total ends it at its EndUpdate; the
  // box is drawn by the host again, and the counter is lowered once.
  const long draws = control->Counts().item_draws;
  control->StepFrame(1);
  EXPECT_EQ(box.GetAnimation(), nullptr);
  EXPECT_EQ(control->Counts().item_draws, draws);
  EXPECT_GT(control->Counts().self_draws, self_draws);
  EXPECT_EQ(control->PopupCount(), 0);
  EXPECT_EQ(journal().With("notices."), (std::vector<std::string>{"notices.Increase", "notices.Decrease"}));
}

TEST_F(MessageBoxTest, DrawsInsideTheOverrunUpdateAndNestedDrawsDrawNothing) {
  TUI_AniMessageBox* animation = Start(200);
  const long draws = control->Counts().item_draws;
  EXPECT_FALSE(animation->BeginDraw());
  EXPECT_FALSE(animation->BeginDraw());  // nested: nothing more
  EXPECT_EQ(control->Counts().item_draws, draws + 1);
  animation->EndDraw();
  animation->EndDraw();
  // Between the begin and the end of the overrunning update the host draws.
  animation->BeginUpdate(201);
  animation->BeginUpdate(500);  // nested: adds nothing
  EXPECT_EQ(animation->GetElapsed(), 201);
  EXPECT_TRUE(animation->BeginDraw());
  animation->EndDraw();
  animation->EndUpdate();
  EXPECT_EQ(box.GetAnimation(), animation);
  animation->EndUpdate();
  EXPECT_EQ(box.GetAnimation(), nullptr);
}

TEST_F(MessageBoxTest, ReverseTurnsTheRunAroundFromTheSamePictureButNotInsideADraw) {
  TUI_AniMessageBox* animation = Start(200);
  control->StepFrame(50);
  const float shown = Opacity();
  animation->BeginDraw();
  animation->Reverse();  // inside a draw: nothing
  EXPECT_FALSE(animation->IsReversed());
  EXPECT_EQ(animation->GetElapsed(), 50);
  animation->EndDraw();
  animation->Reverse();
  EXPECT_TRUE(animation->IsReversed());
  EXPECT_EQ(animation->GetElapsed(), 150);
  // The same opacity now that it fades the other way.
  control->StepFrame(0);
  EXPECT_FLOAT_EQ(Opacity(), shown);
  // Reversed at the end: opaque and falling, fastest at the start.
  animation->SetReversed(false);
  animation->Reverse();
  EXPECT_EQ(animation->GetElapsed(), 50);
  control->StepFrame(150);
  EXPECT_EQ(Opacity(), 0.0f);
}

TEST_F(MessageBoxTest, ATotalOf0IsLoggedAndLastsAMillisecondAndMode1MovesUp) {
  {
    corekit::LogCapture capture;
    TUI_AniMessageBox* animation = Start(0);
    EXPECT_TRUE(capture.Contains("m_tot_time set as zero"));
    EXPECT_EQ(animation->GetTotal(), 1);
    control->StepFrame(1);
    EXPECT_EQ(box.GetAnimation(), animation);
    control->StepFrame(1);
    EXPECT_EQ(box.GetAnimation(), nullptr);
  }
  // Mode 1 starts at rest and moves up by the distance.
  Start(200, 1);
  control->StepFrame(0);
  EXPECT_EQ(Destination(), "100,150,299,51");
  control->StepFrame(100);
  EXPECT_EQ(Destination(), "100,155,299,56");
  control->StepFrame(100);
  EXPECT_EQ(Destination(), "100,170,299,71");
  EXPECT_EQ(control->PopupCount(), 1);
}

TEST_F(MessageBoxTest, HidingTheBoxRemovesItsAnimationBeforeTheHideSignal) {
  Start(200);
  signals.Watch(box, wnd_signal::kAnimationCleared);
  signals.Watch(box, wnd_signal::kHidden);
  box.ShowWindow(false);
  EXPECT_EQ(box.GetAnimation(), nullptr);
  EXPECT_EQ(control->PopupCount(), 0);
  ASSERT_EQ(signals.emissions().size(), 2u);
  EXPECT_EQ(signals.emissions()[0].signal, wnd_signal::kAnimationCleared);
  EXPECT_EQ(signals.emissions()[1].signal, wnd_signal::kHidden);
  // A box hidden already keeps one; another animation stays on hiding.
  TUI_AniMessageBox* kept = Start(200);
  box.ShowWindow(false);
  EXPECT_EQ(box.GetAnimation(), kept);
  box.ShowWindow(true);
  auto* other = new KOV_CLIENT::TUI_AniUpdate();
  box.SetAnimation(other);
  box.ShowWindow(false);
  EXPECT_EQ(box.GetAnimation(), other);
}

}  // namespace
