// The dress-action listener: the one-frame look-ahead at two frame steps,
// the first look-ahead after a dress call, overlapping items, and the calls
// the engine's avatar model is given on apply and undo.
#include "actor/listeners/dress_action_listener.h"

#include "listener_test_support.h"

namespace actor_test {
namespace {

using namespace KOV_CLIENT;

// Runs the dress-action listener over frames and watches two things: the times at which isHandled
// changes, and the PlayDressAction calls in the engine's journal. An item gives a number, its
// begin and end, and the actions by slot; that number comes back as the last argument of the play
// call. The listener estimates the next frame from the step between frames, so the times a test
// feeds it, and their spacing, decide when a period ends.
ActionControlHumanDressActionData Data(std::vector<ActionControlHumanDressActionDataItem> items) {
  ActionControlHumanDressActionData data;
  data.kind = action_period_kind::kDressAction;
  data.actionName = data.dressActionName = "dance";
  data.items = std::move(items);
  return data;
}

using DressTest = ListenerTest;

TEST_F(DressTest, APeriodIsLeftOneFrameBeforeTheNextFrameWouldPassItsEnd) {
  struct Case {
    std::int32_t step, entered, left;
  };
  // With step 100 the frame at 2000 looks ahead to 2100 and leaves; at 1900 the next frame is
  // 2000, still inside. With step 300 the frames fall on 1200, 1500 and 1800, and 1800 looks ahead
  // to 2100.
  for (const Case c : {Case{100, 1000, 2000}, Case{300, 1200, 1800}}) {
    auto data = Data({{0, 1000, 2000, {{3, "wave"}}}});
    CActionHumanDressActionControlListener listener(&data);
    listener.setActor(human);
    std::int32_t entered = -1, left = -1;
    for (std::int32_t t = 900; t <= 2400 && left < 0; t += c.step) {
      // Taken before the frame, so that a change of state can be pinned to the frame that caused
      // it.
      const bool was = listener.isHandled();
      Frame(listener, "dance", t);
      if (!was && listener.isHandled()) entered = t;
      if (was && !listener.isHandled()) left = t;
    }
    EXPECT_EQ(entered, c.entered) << c.step;
    EXPECT_EQ(left, c.left) << c.step;
  }
}

TEST_F(DressTest, TheFirstLookAheadAfterADressCallTakesNoStep) {
  auto data = Data({{0, 1000, 2000, {{3, "wave"}}}});
  CActionHumanDressActionControlListener listener(&data);
  listener.setActor(human);
  Frame(listener, "dance", 1000);
  // No step is added here, so 2000 is judged as it stands, and the end counts as inside.
  Frame(listener, "dance", 2000);  // a step of 1000 would pass the end
  EXPECT_TRUE(listener.isHandled());
  Frame(listener, "dance", 2001);
  EXPECT_FALSE(listener.isHandled());
}

TEST_F(DressTest, OverlappingItemsBothPlayAndAllGoBackToIdleWithFlagOne) {
  // Slot 5 is listed before slot 3 and the items overlap from 500 to 1000; the calls still come
  // out by slot within an item.
  auto data = Data({{2, 0, 1000, {{5, "swing"}, {3, "wave"}}}, {4, 500, 1500, {{6, "flap"}}}});
  CActionHumanDressActionControlListener listener(&data);
  listener.setActor(human);
  Frame(listener, "dance", 600);
  EXPECT_EQ(ModelCalls("PlayDressAction"), (Lines{human->model().name + ".PlayDressAction(3,wave,0.3,2)",
                                                  human->model().name + ".PlayDressAction(5,swing,0.3,2)",
                                                  human->model().name + ".PlayDressAction(6,flap,0.3,4)"}));
  // Cleared so that the next check sees the undo alone. It sends "idle" to the slots of both
  // items, with 1 in place of their own 2 and 4.
  engine.journal().Clear();
  Frame(listener, "dance", 2000);
  EXPECT_EQ(ModelCalls("PlayDressAction"), (Lines{human->model().name + ".PlayDressAction(3,idle,0.3,1)",
                                                  human->model().name + ".PlayDressAction(5,idle,0.3,1)",
                                                  human->model().name + ".PlayDressAction(6,idle,0.3,1)"}));
  EXPECT_EQ(human->model().dress_actions.at(6), "idle,0.3,1");
}

}  // namespace
}  // namespace actor_test
