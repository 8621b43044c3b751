// Scroll bars, sliders and progress bars: the animated bar's reaction to
// every event code, its snapping, SetPos and its container, the parameter
// sets of SetStep, and the plain widgets' creation and layout keys.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/client_frame/tui_framework_imp/tests/ani_bar_fixture.h"
#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"
#include "platform/client_frame/tui_framework_imp/tui_animation/tui_ani_scroll_bar.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_progress_bar.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_scroll_bar_adv_h.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_scroll_bar_ani.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_slider.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace {

using kit_test::AniBarTest;
using kit_test::Bytes;
using kit_test::KitTest;
using kit_test::PlainWnd;
using KOV_CLIENT::I_UI_Animation_Ani;
using KOV_CLIENT::TUI_AniScrollBar;
using KOV_CLIENT::TUI_AniScrollBarAutoMove;
using KOV_CLIENT::TUIScrollBarAni;
namespace wnd_signal = KOV_CLIENT::wnd_signal;

// Fires scroll and release callbacks as the host would and checks the animation then attached to
// the bar, the signals emitted and what the container heard. With its flag on, a bar answers a
// scroll by attaching a step animation or an auto-move; starting one turns the flag off, and its
// end turns it on again. Time moves only when a test steps frames. The animated bars have a
// default step of 138 and a range of 1000 - 100 = 900, so the boundaries used are 138, 276, 414
// and so on. The last two tests cover the plain bars, the slider and the progress bar.
TEST_F(AniBarTest, CreateSetsTheBarUpAndReadsNoSectionAsTheDefaults) {
  EXPECT_EQ(parent.created, 1);
  EXPECT_EQ(Native(bar)->kind(), 11);
  EXPECT_EQ(bar.GetContainer(), &parent);
  EXPECT_EQ(bar.GetStep(), TUIScrollBarAni::kDefaultStep);
  // These durations hold until SetStep picks a parameter set. The animation tests below never call
  // SetStep, so they expect 100 for a click, 200 for a page and 50 for the wheel.
  EXPECT_EQ(bar.GetClickDuration(), 100);
  EXPECT_EQ(bar.GetPageDuration(), 200);
  EXPECT_EQ(bar.GetWheelDuration(), 50);
  EXPECT_EQ(bar.GetMaxUpdateTime(), 20);  // before any SetStep: the sets' default
  EXPECT_TRUE(bar.AreParamSetsEnabled());
  EXPECT_EQ(*Native(bar)->Value("SetPosition"), "0");
  // Every set without the section: click 30, page 90, wheel 30, 20 ms.
  for (int step : {20, 50, 100, 200}) {
    // The four steps fall into the four different sets, and each replaces the durations the bar
    // was created with.
    bar.SetStep(step);
    EXPECT_EQ(bar.GetClickDuration(), 30) << step;
    EXPECT_EQ(bar.GetPageDuration(), 90) << step;
    EXPECT_EQ(bar.GetWheelDuration(), 30) << step;
    EXPECT_EQ(bar.GetMaxUpdateTime(), 20) << step;
  }
}

// The options are written before the bar exists, so the result does not depend on when the bar
// reads them. The values encode their set: a click duration of 21 can only come from set 2, since
// 10 * 2 + 1 = 21.
TEST_F(KitTest, SetStepPicksTheParameterSetOnEachSideOfItsThresholds) {
  // Set n: click 10n+1, page 10n+2, wheel 10n+3, maximum update 10n+4; set
  // 3 leaves its page out.
  for (int n = 1; n <= 4; ++n) {
    const std::string i = std::to_string(n);
    host.options().Set("ScrollbarAni.ClickOne" + i, std::to_string(10 * n + 1));
    if (n != 3) host.options().Set("ScrollbarAni.Page" + i, std::to_string(10 * n + 2));
    host.options().Set("ScrollbarAni.Wheel" + i, std::to_string(10 * n + 3));
    host.options().Set("ScrollbarAni.MaxUpdateTime" + i, std::to_string(10 * n + 4));
  }
  PlainWnd parent;
  parent.CreateTopLevel(ui);
  TUIScrollBarAni bar;
  ASSERT_EQ(bar.CreateChild(&parent), 0);
  EXPECT_EQ(bar.GetContainer(), nullptr);  // a plain parent is none
  // Each threshold belongs to the lower set: 20 still picks set 1 and 21 picks set 2, with the
  // same split after 50 and after 100. Above 100 every step here uses set 4.
  for (const auto& [step, set] :
       std::vector<std::pair<int, int>>{{1, 1}, {20, 1}, {21, 2}, {50, 2}, {51, 3}, {100, 3}, {101, 4}, {5000, 4}}) {
    bar.SetStep(step);
    EXPECT_EQ(bar.GetStep(), step);
    EXPECT_EQ(bar.GetClickDuration(), 10 * set + 1) << step;
    // A key left out falls back by itself, not with its whole set: set 3 gives 31, 90, 33 and 34.
    EXPECT_EQ(bar.GetPageDuration(), set == 3 ? 90 : 10 * set + 2) << step;
    EXPECT_EQ(bar.GetWheelDuration(), 10 * set + 3) << step;
    EXPECT_EQ(bar.GetMaxUpdateTime(), 10 * set + 4) << step;
  }
  // A step of 0 or less changes nothing.
  for (int step : {0, -138}) {
    bar.SetStep(step);
    // 5000 is the last step of the table above, and 41 is the click duration of its set 4.
    EXPECT_EQ(bar.GetStep(), 5000);
    EXPECT_EQ(bar.GetClickDuration(), 41);
  }
  // With the sets disabled only the step changes.
  bar.SetAniParams(7, 8, 9, 10, false);
  // Step 20 would pick set 1 and a click duration of 11, so the 7 below shows that the sets were
  // not consulted.
  bar.SetStep(20);
  EXPECT_EQ(bar.GetStep(), 20);
  EXPECT_EQ(bar.GetClickDuration(), 7);
  EXPECT_EQ(bar.GetPageDuration(), 8);
  EXPECT_EQ(bar.GetWheelDuration(), 9);
  EXPECT_EQ(bar.GetMaxUpdateTime(), 10);
  EXPECT_FALSE(bar.AreParamSetsEnabled());
}

// What a scroll event starts: no animation, a step animation (start,
// target, duration) or an auto-move (speed); an extension keeps the
// running step animation and moves its target.
struct ScrollCase {
  const char* name;
  // In the cases below 4 and 5 are a click back and forward, 7 and 8 the wheel, 0 and 1 a page, 9
  // and 10 a held button.
  int code;
  int position;  // the host's position of the event
  int current;   // where the host bar is
  // The state the bar is put into before the event. The two running states attach an animation and
  // turn the flag back on.
  enum Before { kIdle, kFlagOff, kStepRunning, kMoveRunning, kClickZero } before;
  // The expected outcome, which also decides which of the fields below are compared.
  enum After { kNothing, kStep, kExtended, kMove, kMovedAtOnce } after;
  // A new step animation is checked against all three. An extension and a move at once are checked
  // only against the target, an auto-move only against the speed.
  int from = 0, to = 0, duration = 0;
  float speed = 0.0f;
};

// Forward rows go to the next boundary above, cut at the end: from 850 that would be 966, so the
// target is 900. Back rows land one step below the boundary nearest the position: 275, 277 and 300
// are all nearest 276 and go to 138, while 100 is nearest 138 and goes to 0. Page rows run from 0,
// where the new bar stood, to the host's current position, so "page back" targets 300 although its
// event says 0.
TEST_F(AniBarTest, EveryEventCodeAtBetweenAndNearStepBoundaries) {
  const std::vector<ScrollCase> cases = {
      {"click forward between", 5, 200, 200, ScrollCase::kIdle, ScrollCase::kStep, 200, 276, 100},
      {"click forward at a boundary", 5, 276, 276, ScrollCase::kIdle, ScrollCase::kStep, 276, 414, 100},
      {"click back at a boundary", 4, 276, 276, ScrollCase::kIdle, ScrollCase::kStep, 276, 138, 100},
      {"click back near the start", 4, 100, 100, ScrollCase::kIdle, ScrollCase::kStep, 100, 0, 100},
      {"click back just past a boundary", 4, 277, 277, ScrollCase::kIdle, ScrollCase::kStep, 277, 138, 100},
      {"click back just before a boundary", 4, 275, 275, ScrollCase::kIdle, ScrollCase::kStep, 275, 138, 100},
      {"click forward at the end", 5, 900, 900, ScrollCase::kIdle, ScrollCase::kNothing},
      {"click forward with the host ahead", 5, 200, 300, ScrollCase::kIdle, ScrollCase::kNothing},
      {"wheel forward near the end", 8, 850, 850, ScrollCase::kIdle, ScrollCase::kStep, 850, 900, 50},
      {"wheel forward at the end", 8, 900, 900, ScrollCase::kIdle, ScrollCase::kNothing},
      {"wheel back between", 7, 300, 300, ScrollCase::kIdle, ScrollCase::kStep, 300, 138, 50},
      {"wheel back at 0", 7, 0, 0, ScrollCase::kIdle, ScrollCase::kNothing},
      {"page", 1, 500, 500, ScrollCase::kIdle, ScrollCase::kStep, 0, 500, 200},
      {"page back", 0, 0, 300, ScrollCase::kIdle, ScrollCase::kStep, 0, 300, 200},
      {"held forward", 10, 276, 276, ScrollCase::kIdle, ScrollCase::kMove, 0, 0, 0, 1.38f},
      {"held back", 9, 276, 276, ScrollCase::kIdle, ScrollCase::kMove, 0, 0, 0, -1.38f},
      {"held with a click duration of 0", 10, 276, 276, ScrollCase::kClickZero, ScrollCase::kMovedAtOnce, 0, 414},
      {"another code", 3, 276, 276, ScrollCase::kIdle, ScrollCase::kNothing},
      {"flag off: click", 5, 200, 200, ScrollCase::kFlagOff, ScrollCase::kNothing},
      {"flag off: wheel", 8, 200, 200, ScrollCase::kFlagOff, ScrollCase::kNothing},
      {"flag off: held", 10, 200, 200, ScrollCase::kFlagOff, ScrollCase::kNothing},
      {"step running: wheel forward extends", 8, 200, 200, ScrollCase::kStepRunning, ScrollCase::kExtended, 0, 414},
      {"step running: wheel back extends", 7, 200, 200, ScrollCase::kStepRunning, ScrollCase::kExtended, 0, 138},
      {"step running: click", 5, 200, 200, ScrollCase::kStepRunning, ScrollCase::kNothing},
      {"step running: page", 1, 200, 200, ScrollCase::kStepRunning, ScrollCase::kNothing},
      {"step running: held", 10, 200, 200, ScrollCase::kStepRunning, ScrollCase::kNothing},
      {"auto-move running: held", 9, 200, 200, ScrollCase::kMoveRunning, ScrollCase::kNothing},
      {"auto-move running: wheel", 8, 200, 200, ScrollCase::kMoveRunning, ScrollCase::kStep, 200, 276, 50},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bar for each case, so no flag, animation or earlier position carries over from the
    // case before.
    TUIScrollBarAni b;
    ASSERT_EQ(b.CreateChild(&parent), 0);
    b.SetTotalLength(1000);
    b.SetPageLength(100);
    // The host's side of the bar. Setting the position here places the native bar without going
    // through SetPos.
    auto& face = *dynamic_cast<KOV_CLIENT::I_ScrollBar_Adv*>(b.GetNativeWnd());
    I_UI_Animation_Ani* running = nullptr;
    switch (c.before) {
      case ScrollCase::kFlagOff: b.SetAniEnable(false); break;
      // The held speed is the step over the click duration, 138 / 100 = 1.38 positions a
      // millisecond. A duration of 0 allows no speed, so the bar goes straight to 414.
      case ScrollCase::kClickZero: b.SetAniParams(0, 200, 50, 20, true); break;
      case ScrollCase::kStepRunning: {
        auto* step = new TUI_AniScrollBar();
        // Init attaches the animation to the bar. The wheel rows extend its target of 276 by one
        // step, to 414 or 138, rather than starting from the bar's position of 200.
        step->Init(&b, 0, 276, 100, 20, false);
        // With the flag off the event would start nothing for that reason alone, and the case
        // would not show what the running animation does.
        b.SetAniEnable(true);  // turned on again while it runs
        running = step;
        break;
      }
      case ScrollCase::kMoveRunning: {
        auto* move = new TUI_AniScrollBarAutoMove();
        // The auto-move starts at 200 between the bounds 0 and 900. A held event leaves it alone,
        // but a wheel event replaces it with a step animation.
        move->Init(&b, 200, 0, 900, 1.0f, 20);
        b.SetAutoMoveDirection(1);
        b.SetAniEnable(true);
        running = move;
        break;
      }
      default: break;
    }
    // The log is opened after the setup, so that a start emitted there is not taken for one caused
    // by the event.
    kit_test::SignalLog log(journal());
    log.Watch(b, wnd_signal::kScrollAnimation);
    face.SetPosition(c.current);
    ASSERT_TRUE(Native(b)->Fire("SetScrollCallback", c.code, c.position));
    auto* step = dynamic_cast<TUI_AniScrollBar*>(b.GetAnimation());
    auto* move = dynamic_cast<TUI_AniScrollBarAutoMove*>(b.GetAnimation());
    const bool started = !log.emissions().empty();
    switch (c.after) {
      case ScrollCase::kNothing:
        // Either no animation at all or the very one attached before, depending on the case.
        EXPECT_EQ(b.GetAnimation(), running);
        EXPECT_FALSE(started);
        EXPECT_EQ(face.GetPosition(), c.current);
        break;
      case ScrollCase::kStep:
        ASSERT_NE(step, nullptr);
        EXPECT_NE(step, running);
        EXPECT_EQ(step->GetStart(), c.from);
        EXPECT_EQ(step->GetTarget(), c.to);
        EXPECT_EQ(step->GetDuration(), c.duration);
        EXPECT_FALSE(b.IsAniEnabled());
        EXPECT_TRUE(started);
        // The second value is the animation state, 1 for a start; the end emits 0.
        EXPECT_EQ(log.emissions()[0].payload, Bytes(b.GetInstanceID(), 1));
        break;
      case ScrollCase::kExtended:
        // The same object must still be attached: only its target moves and its duration becomes
        // the wheel's 50.
        EXPECT_EQ(step, running);
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->GetTarget(), c.to);
        EXPECT_EQ(step->GetDuration(), 50);
        EXPECT_FALSE(started);
        break;
      case ScrollCase::kMove:
        ASSERT_NE(move, nullptr);
        EXPECT_FLOAT_EQ(move->GetSpeed(), c.speed);
        EXPECT_EQ(move->GetLowerBound(), 0);
        EXPECT_EQ(move->GetUpperBound(), 900);
        // The direction kept in the bar has the sign of the speed. The release callback needs it
        // to choose the boundary to end on.
        EXPECT_EQ(b.GetAutoMoveDirection(), c.speed > 0 ? 1 : -1);
        EXPECT_TRUE(started);
        break;
      case ScrollCase::kMovedAtOnce:
        EXPECT_EQ(b.GetAnimation(), nullptr);
        EXPECT_EQ(face.GetPosition(), c.to);
        EXPECT_FALSE(started);
        break;
    }
  }
}

TEST_F(AniBarTest, AScrollEmitsItsSignalsInOrderAndTellsTheContainer) {
  for (int signal :
       {wnd_signal::kScrollAnimation, wnd_signal::kScroll, wnd_signal::kScrolled, wnd_signal::kScrollPosChanged})
    signals.Watch(bar, signal);
  // The container was already told of scrolls during the setup, so only the increase is compared.
  const int heard = parent.scrolled;
  Scroll(5, 200, 200);
  const int id = bar.GetInstanceID();
  // The start of the animation comes first, then the scroll with its code and position, then a
  // signal that carries the id alone.
  ASSERT_EQ(signals.emissions().size(), 3u);
  EXPECT_EQ(signals.emissions()[0].payload, Bytes(id, 1));
  EXPECT_EQ(signals.emissions()[1].signal, wnd_signal::kScroll);
  EXPECT_EQ(signals.emissions()[1].payload, Bytes(id, 5, 200));
  EXPECT_EQ(signals.emissions()[2].payload, Bytes(id));
  // The animation turned the flag off (one), then the scroll (one).
  EXPECT_EQ(parent.scrolled, heard + 2);
  // While it runs scroll events only emit.
  signals.Clear();
  Scroll(5, 276, 276);
  // Without a new animation there is no start signal, and the flag is not touched, so the
  // container is told once instead of twice.
  EXPECT_EQ(signals.emissions().size(), 2u);
  EXPECT_EQ(parent.scrolled, heard + 3);
}

TEST_F(AniBarTest, SetPosClampsAlwaysEmitsCodeMinusOneAndTheChangeOnlyOnAChange) {
  signals.Watch(bar, wnd_signal::kScroll);
  signals.Watch(bar, wnd_signal::kScrollPosChanged);
  const int id = bar.GetInstanceID();
  // The order of the rows matters, because each starts where the one before ended: asking for 900
  // is no change only after 5000 was clamped to 900, and 0 only after -5 was.
  for (const auto& [asked, at, changed] : std::vector<std::tuple<int, int, bool>>{
           {5000, 900, true}, {900, 900, false}, {-5, 0, true}, {0, 0, false}, {450, 450, true}}) {
    signals.Clear();
    const int heard = parent.scrolled;
    bar.SetPos(asked);
    EXPECT_EQ(Face().GetPosition(), at) << asked;
    ASSERT_EQ(signals.emissions().size(), changed ? 2u : 1u) << asked;
    // Code -1 sets a position given by the program apart from the host's event codes, and the
    // position sent is the clamped one.
    EXPECT_EQ(signals.emissions()[0].payload, Bytes(id, -1, at));
    if (changed) {
      EXPECT_EQ(signals.emissions()[1].payload, Bytes(id));
    }
    // The container is told even when the position stays the same.
    EXPECT_EQ(parent.scrolled, heard + 1);
  }
  // SetAniEnable is told to the native bar and the container.
  const int heard = parent.scrolled;
  bar.SetAniEnable(false);
  EXPECT_EQ(*Native(bar)->Value("SetAniEnable"), "0");
  EXPECT_EQ(parent.scrolled, heard + 1);
}

TEST_F(AniBarTest, ReleasingAHeldButtonEndsOnTheNextBoundaryInTheDirectionOfTravel) {
  signals.Watch(bar, wnd_signal::kScrollAnimation);
  // Forward from 276: 1.38 positions a millisecond, 20 ms a frame.
  Scroll(10, 276, 276);
  control->StepFrame(20);
  control->StepFrame(20);
  // Two frames of 20 ms move it 40 * 1.38 = 55.2, from 276 to 331.2, which the bar shows as 331.
  EXPECT_EQ(Face().GetPosition(), 331);
  ASSERT_TRUE(Native(bar)->Fire("SetReleaseCallback", 0, 0));
  EXPECT_EQ(bar.GetAutoMoveDirection(), 0);
  ASSERT_NE(AutoMove(), nullptr);
  // The release does not stop the auto-move. It pulls the bound in from 900 to the next boundary,
  // and the movement runs on until it gets there.
  EXPECT_EQ(AutoMove()->GetUpperBound(), 414);
  RunOut();
  EXPECT_EQ(Face().GetPosition(), 414);
  EXPECT_TRUE(bar.IsAniEnabled());
  EXPECT_EQ(signals.emissions().back().payload, Bytes(bar.GetInstanceID(), 0));
  // Backward from 414 to 358, released: down to 276.
  Scroll(9, 414, 414);
  control->StepFrame(20);
  control->StepFrame(20);
  // The same 55.2 downwards gives 358.8, shown as 358. The boundary below it is 2 * 138 = 276.
  EXPECT_EQ(Face().GetPosition(), 358);
  Native(bar)->Fire("SetReleaseCallback", 0, 0);
  EXPECT_EQ(AutoMove()->GetLowerBound(), 276);
  RunOut();
  EXPECT_EQ(Face().GetPosition(), 276);
  // Released on a boundary: the bound moves onto the position and the next
  // update ends it there.
  Scroll(10, 276, 276);
  Native(bar)->Fire("SetReleaseCallback", 0, 0);
  // 276 is itself a boundary, so the bound is not pushed on to 414.
  EXPECT_EQ(AutoMove()->GetUpperBound(), 276);
  control->StepFrame(20);
  EXPECT_EQ(bar.GetAnimation(), nullptr);
  EXPECT_EQ(Face().GetPosition(), 276);
}

TEST_F(AniBarTest, ADragReleasedBetweenBoundariesSnapsWithTheClickDuration) {
  // The previous position (0) below the release's second value: forward.
  Face().SetPosition(300);
  // The position is set on the native bar alone, so the bar still remembers 0. As 0 is below 301
  // the drag counts as forward, and the first boundary above 300 is 414.
  Native(bar)->Fire("SetReleaseCallback", 0, 301);
  ASSERT_NE(Step(), nullptr);
  EXPECT_EQ(Step()->GetStart(), 300);
  EXPECT_EQ(Step()->GetTarget(), 414);
  EXPECT_EQ(Step()->GetDuration(), 100);
  RunOut();
  EXPECT_EQ(Face().GetPosition(), 414);
  // Not below: back to the boundary below.
  Face().SetPosition(500);
  Native(bar)->Fire("SetReleaseCallback", 0, 0);
  ASSERT_NE(Step(), nullptr);
  // 3 * 138 = 414 is the boundary below 500. The nearer one, 552, is not taken, because the
  // direction decides and not the distance.
  EXPECT_EQ(Step()->GetTarget(), 414);
  RunOut();
  // On a boundary, with the flag off, or with an animation attached: nothing.
  Face().SetPosition(414);
  // The second value asks for forward, but 414 is already a boundary and there is nothing to snap.
  Native(bar)->Fire("SetReleaseCallback", 0, 1000);
  EXPECT_EQ(bar.GetAnimation(), nullptr);
  Face().SetPosition(450);
  bar.SetAniEnable(false);
  // 450 lies between boundaries, so only the flag keeps the bar where it is.
  Native(bar)->Fire("SetReleaseCallback", 0, 1000);
  EXPECT_EQ(bar.GetAnimation(), nullptr);
  // Forward beyond the end clamps onto the end.
  bar.SetAniEnable(true);
  Face().SetPosition(880);
  Native(bar)->Fire("SetReleaseCallback", 0, 1000);
  ASSERT_NE(Step(), nullptr);
  // The next boundary above 880 is 7 * 138 = 966, beyond the range of 900.
  EXPECT_EQ(Step()->GetTarget(), 900);
}

TEST_F(KitTest, ThePlainWidgetsAreChildrenOfTheirKindsWithTheirDefaults) {
  PlainWnd parent;
  parent.CreateTopLevel(ui);
  KOV_CLIENT::TUIScrollBar_Adv plain;
  KOV_CLIENT::TUIScrollBar_Adv_H horizontal;
  KOV_CLIENT::TUISlider slider;
  KOV_CLIENT::TUIProgressBar progress;
  // Records as the host reads them.
  auto* bar_data = dynamic_cast<KOV_CLIENT::ScrollBarDataAdv*>(plain.GetWndData());
  ASSERT_NE(bar_data, nullptr);
  EXPECT_EQ(std::wstring(bar_data->resource_id), L"NewScrBar");
  EXPECT_EQ(std::wstring(bar_data->scroll_back_resource), L"NewScrBarBackPic");
  EXPECT_EQ(std::wstring(bar_data->bar_resource), L"NewScrBar");
  auto* slider_data = dynamic_cast<KOV_CLIENT::SliderData*>(slider.GetWndData());
  ASSERT_NE(slider_data, nullptr);
  EXPECT_EQ(std::wstring(slider_data->resource_id), L"kvstar_SysDot01");
  EXPECT_EQ(slider_data->rect.top, 40);
  EXPECT_EQ(slider_data->rect.right, 80);
  EXPECT_EQ(slider_data->range_max, 100.0f);
  auto* progress_data = dynamic_cast<KOV_CLIENT::ProgressBarData*>(progress.GetWndData());
  ASSERT_NE(progress_data, nullptr);
  EXPECT_EQ(progress_data->value_d, 4);
  EXPECT_EQ(std::wstring(progress_data->piece_resources[2]), L"star_NewPrBarCenter");
  // Without a parent each is refused.
  {
    KOV_CLIENT::TUIScrollBar_Adv a;
    KOV_CLIENT::TUIScrollBar_Adv_H b;
    KOV_CLIENT::TUISlider c;
    KOV_CLIENT::TUIProgressBar d;
    // Separate objects are used for the refusals, so the widgets created below have not been
    // through a failed attempt.
    for (KOV_CLIENT::TUIWnd* w : std::initializer_list<KOV_CLIENT::TUIWnd*>{&a, &b, &c, &d}) {
      EXPECT_EQ(w->CreateTopLevel(ui), -1);
      EXPECT_EQ(w->GetNativeWnd(), nullptr);
    }
  }
  ASSERT_EQ(plain.CreateChild(&parent), 0);
  ASSERT_EQ(horizontal.CreateChild(&parent), 0);
  ASSERT_EQ(slider.CreateChild(&parent), 0);
  ASSERT_EQ(progress.CreateChild(&parent), 0);
  EXPECT_EQ(Native(plain)->kind(), 10);
  EXPECT_EQ(Native(horizontal)->kind(), 12);
  EXPECT_EQ(Native(slider)->kind(), 9);
  EXPECT_EQ(Native(progress)->kind(), 4);
  // CreateChild itself sends these three values; the test has set no length or position.
  EXPECT_EQ(*Native(plain)->Value("SetTotalLength"), "1");
  EXPECT_EQ(*Native(plain)->Value("SetPageLength"), "1");
  EXPECT_EQ(*Native(plain)->Value("SetPosition"), "0");
  // The end of a plain bar's animation clears it and emits state 0.
  signals.Watch(plain, wnd_signal::kScrollAnimation);
  // The end is reported by a direct call instead of by stepping frames, which checks the bar's
  // handler alone.
  plain.SetAnimation(new KOV_CLIENT::TUI_AniUpdate());
  plain.OnAnimationEnd(plain.GetAnimation());
  EXPECT_EQ(plain.GetAnimation(), nullptr);
  ASSERT_EQ(signals.emissions().size(), 1u);
  EXPECT_EQ(signals.emissions()[0].payload, Bytes(plain.GetInstanceID(), 0));
  // A second create answers -1.
  EXPECT_EQ(plain.CreateChild(&parent), -1);
}

TEST_F(KitTest, LayoutKeysReachTheirNativeOperations) {
  PlainWnd parent;
  parent.CreateTopLevel(ui);
  KOV_CLIENT::TUIScrollBar_Adv bar;
  KOV_CLIENT::TUIScrollBar_Adv_H horizontal;
  KOV_CLIENT::TUISlider slider;
  KOV_CLIENT::TUIProgressBar progress;
  for (KOV_CLIENT::TUIWnd* w : std::initializer_list<KOV_CLIENT::TUIWnd*>{&bar, &horizontal, &slider, &progress})
    ASSERT_EQ(w->CreateChild(&parent), 0);
  bar.SetHeadTailSize(3, 4);
  bar.SetScrollRes("滚动");
  bar.SetScrollAlways(true);
  EXPECT_EQ(*Native(bar)->Value("SetHeadTailSize"), "3,4");
  EXPECT_EQ(*Native(bar)->Value("SetScrollRes"), reinterpret_cast<const char*>(u8"滚动"));
  EXPECT_EQ(*Native(bar)->Value("SetScrollAlways"), "1");
  // The answer differs from the argument 5, so 17 can only be the host's reply passed back.
  Native(bar)->SetAnswer("PassA", 17);
  EXPECT_EQ(bar.PassA(5), 17);
  horizontal.SetCurrentPos(33);
  horizontal.EnableHandleWheel(true);
  EXPECT_EQ(*Native(horizontal)->Value("SetCurrentPos"), "33");
  EXPECT_EQ(*Native(horizontal)->Value("EnableHandleWheel"), "1");
  slider.SetRunLength(2.5f);
  slider.SetCursorNormalResource("cur");
  EXPECT_EQ(*Native(slider)->Value("SetRunLength"), "2.5");
  EXPECT_EQ(*Native(slider)->Value("SetCursorNormalResource"), "cur");
  progress.SetMRSequinOffsetX(1024, 768, 9);
  progress.SetShowEvenZero(true);
  EXPECT_EQ(*Native(progress)->Value("SetMRSequinOffsetX"), "1024,768,9");
  // A negative value is neither clamped nor changed on its way to the host, and the call returns
  // it as well.
  EXPECT_EQ(progress.SetIntValue(-7), -7);
  EXPECT_EQ(*Native(progress)->Value("SetIntValue"), "-7");
}

}  // namespace
