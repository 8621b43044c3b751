// The move animation driven through the headless host's frame step.
#include "platform/client_frame/tui_framework_imp/tui_animation/tui_ani_move_adv.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/client_frame/tui_framework_imp/tests/kit_fixture.h"

namespace {

using kit_test::KitTest;
using kit_test::PlainWnd;
using KOV_CLIENT::TUI_AniMoveAdv;

// Counts the releases of its animations.
class MovingWnd final : public PlainWnd {
 public:
  // The test compares this count with the number of finished moves, so a move that ended without
  // being released, or was released twice, would show.
  void OnAnimationReleased() override { ++released; }
  int released = 0;
};

class MoveTest : public KitTest {
 protected:
  MoveTest() {
    window.CreateTopLevel(ui);
    window.MoveTo(100, 50);
  }
  int X() { return Native(window)->position().x; }
  int Y() { return Native(window)->position().y; }
  // The move is allocated with new and handed to the window, which releases it when it finishes,
  // so the returned pointer must not be used after that.
  TUI_AniMoveAdv* Start(bool horizontal, int distance, int duration) {
    auto* move = new TUI_AniMoveAdv();
    move->Init(&window, horizontal, distance, duration);
    window.SetAnimation(move);
    return move;
  }
  // Asks the window instead of the move, because a finished move has already been released and
  // taken out of its window.
  bool Running() { return window.GetAnimation() != nullptr; }

  MovingWnd window;
};

TEST_F(MoveTest, MovesFrameByFrameAndFinishesExactlyAtTheEnd) {
  // Each place is the start plus distance * elapsed / duration, cut to a whole number: 50 * 25 /
  // 100 = 12.5 gives 112. Elapsed time beyond the duration counts as the duration, so -30 after 3
  // x 40 ms stops at 70 and not at 64.
  const struct {
    const char* name;
    bool horizontal;
    int distance, duration;
    std::vector<int> frames, places;  // the coordinate after each frame
    int finished_after;               // frames until it is gone
  } cases[] = {
      {"right", true, 50, 100, {25, 25, 25, 25}, {112, 125, 137, 150}, 4},
      {"left, ending exactly", true, -30, 100, {40, 40, 40}, {88, 76, 70}, 3},
      {"a frame past the end", true, 50, 100, {60, 60}, {130, 150}, 2},
      {"no distance", true, 0, 100, {50, 40, 10}, {100, 100, 100}, 3},
      {"up", false, 20, 100, {50, 50}, {60, 70}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case left the window at its end, while the expected places count from (100,
    // 50).
    window.MoveTo(100, 50);
    Start(c.horizontal, c.distance, c.duration);
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      // Checked before each step, so together with the check after the loop it pins the end to the
      // last listed frame.
      EXPECT_TRUE(Running()) << i;
      control->StepFrame(c.frames[i]);
      EXPECT_EQ(c.horizontal ? X() : Y(), c.places[i]) << i;
      EXPECT_EQ(c.horizontal ? Y() : X(), c.horizontal ? 50 : 100) << i;
    }
    EXPECT_FALSE(Running());
    EXPECT_EQ(static_cast<int>(c.frames.size()), c.finished_after);
  }
  EXPECT_EQ(window.released, 5);
}

TEST_F(MoveTest, TheDistanceIsScaledUnlessTheScreenSizeHasItsOwn) {
  answers().scale_x = 1.5f;
  answers().scale_y = 2.0f;
  TUI_AniMoveAdv move;
  move.Init(&window, true, 3, 100);
  EXPECT_EQ(move.GetScreenDistance(), 4);  // 4.5 toward zero
  // -4.5 becomes -4, which tells truncation from rounding down.
  move.Init(&window, true, -3, 100);
  EXPECT_EQ(move.GetScreenDistance(), -4);
  move.Init(&window, false, 3, 100);
  EXPECT_EQ(move.GetScreenDistance(), 6);

  // The entry is filed under the current screen size and is used as it stands, without the scale.
  move.SetDistanceForResolution(77);
  EXPECT_EQ(move.GetScreenDistance(), 77);
  move.SetDistanceForResolution(33);  // replaces the entry for 1024 x 768
  EXPECT_EQ(move.GetScreenDistance(), 33);
  // No entry exists for a width of 800, so the scaled 3 * 2.0 applies again. The entry for 1024
  // outlives both Init calls.
  answers().screen_width = 800;
  move.Init(&window, false, 3, 100);
  EXPECT_EQ(move.GetScreenDistance(), 6);
  answers().screen_width = 1024;
  move.Init(&window, false, 3, 100);
  EXPECT_EQ(move.GetScreenDistance(), 33);
}

TEST_F(MoveTest, WithoutAWindowOrAPositiveDurationTheMoveStaysInert) {
  // The fixture's constructor has moved the window already; clearing here leaves the journal to
  // the moves made by the animations.
  journal().Clear();
  Start(true, 50, 0);
  control->StepFrame(500);
  EXPECT_TRUE(Running());
  EXPECT_EQ(X(), 100);
  auto* orphan = new TUI_AniMoveAdv();
  orphan->Init(nullptr, true, 50, 100);
  window.SetAnimation(orphan);
  control->StepFrame(500);
  EXPECT_TRUE(Running());
  EXPECT_TRUE(journal().With("wnd" + std::to_string(Native(window)->id()) + ".MoveTo").empty());
}

}  // namespace
