// The loading bars' one-second linear run.
#include "client_flow/loading/progress_tween.h"

#include <gtest/gtest.h>

namespace {

using KOV_CLIENT::ProgressTween;

TEST(ProgressTween, RunsLinearlyForOneSecondThenHoldsItsTarget) {
  ProgressTween idle;
  EXPECT_FALSE(idle.IsRunning());
  EXPECT_EQ(idle.Current(), 0.0f);

  struct Case {
    float from, to;
    int elapsed;
    float value;
  };
  // Each value is from + (to - from) * elapsed / 1000, held at the target from 1000 ms on: 20 to
  // 80 after 250 ms is 20 + 60 * 0.25 = 35, and 60 to 30 runs downward through 45.
  const Case cases[] = {
      {0, 40, 0, 0},     {0, 40, 500, 20},  {0, 40, 999, 39.96f}, {0, 40, 1000, 40},
      {0, 40, 5000, 40}, {20, 80, 250, 35}, {60, 30, 500, 45},    {0, 30, 33, 0.99f},
  };
  for (const Case& c : cases) {
    ProgressTween tween;
    tween.Start(c.from, c.to);
    tween.Advance(c.elapsed);
    EXPECT_FLOAT_EQ(tween.Current(), c.value) << c.from << "->" << c.to << " after " << c.elapsed;
    // The end is exclusive: at 999 ms the run is still on, at exactly 1000 it is over.
    EXPECT_EQ(tween.IsRunning(), c.elapsed < 1000);
  }

  // Stopping ends the run at its target.
  ProgressTween tween;
  tween.Start(0, 40);
  tween.Advance(100);
  tween.Stop();
  EXPECT_FALSE(tween.IsRunning());
  EXPECT_EQ(tween.Current(), 40.0f);
}

}  // namespace
