// The dissolve listener over a human that journals its dissolve calls:
// the blocks in their order, the sub-parts, the fraction, adjacent periods
// and the one-millisecond period.
#include "actor/listeners/dissolve_listener.h"

#include "actor/action_period_listener_factory.h"
#include "listener_test_support.h"

namespace actor_test {
namespace {

using namespace KOV_CLIENT;

// Feeds the dissolve listener frames and compares the fixture's journal, in which the recording
// human writes a dissolve or sub-part call before carrying it out. The expected text therefore
// fixes both the arguments and the order of the calls. Periods are built with a base number that
// marks their values, which shows whose values a call carried when two periods touch. The first
// three tests build the listener directly; the last takes it from the factory and leaves the
// action without a further frame.
ActionPeriodDissolveItem Item(std::int32_t begin, std::int32_t end, float base, std::list<std::int32_t> slots = {}) {
  ActionPeriodDissolveItem item;
  item.begin = begin;
  item.end = end;
  item.p1 = base + 1, item.p2 = base + 2, item.p3 = base + 3, item.p4 = base + 4, item.p5 = base + 5,
  item.p6 = base + 6;
  item.flag = 1;
  item.partSlots = std::move(slots);
  return item;
}

// The two part lists differ in slot and name, so the journal shows which goes where: both are sent
// on begin, but only toParts on end.
ActionControlHumanDissolveData Data(std::vector<ActionPeriodDissolveItem> items) {
  ActionControlHumanDissolveData data;
  data.kind = action_period_kind::kDissolve;
  data.dissolveActionName = "dance";
  data.items = std::move(items);
  data.fromParts = {{4, "coat.pce"}};
  data.toParts = {{7, "skirt.pce"}};
  return data;
}

using DissolveTest = ListenerTest;

TEST_F(DissolveTest, AnAdjacentPeriodRunsTheFirstDissolveOnUntilTheTimeLeavesThemAll) {
  // Slots 10, 22 and 57 stand for sub-parts 0, 12 and 13. Their neighbours 9, 23 and 58 stand for
  // none and must leave no call.
  auto data = Data({Item(1000, 2000, 0, {9, 10, 22, 23, 57, 58}), Item(2001, 3000, 10)});
  CActionHumanDissolveControlListener listener(&data);
  listener.setActor(human);
  for (const std::int32_t t : {500, 1000, 1500, 2000, 2500, 3500}) Frame(listener, "dance", t);
  // The fraction is counted from the first period and isn't capped: at 2500 it is (2500 - 1000) /
  // 1000 = 1.5. The end block repeats the first item's values, although the second item covers
  // that time.
  EXPECT_EQ(journal, (Lines{"beginDissolve(1,3,1,2|4,5,6|4=coat.pce|7=skirt.pce)", "showSubPart(0,0)",
                            "showSubPart(0,12)", "showSubPart(0,13)", "updateDissolve(0)", "updateDissolve(0.5)",
                            "updateDissolve(1)", "updateDissolve(1.5)", "endDissolve(1,3,1,2|4,5,6|7=skirt.pce)",
                            "showSubPart(1,0)", "showSubPart(1,12)", "showSubPart(1,13)"}));
  journal.clear();
  Frame(listener, "dance", 2500);  // the second period's own values, once the first has ended
  // The second item was built on base 10, hence 13, 11, 12 in the first block and 14, 15, 16 in
  // the second; the leading 1 is the flag.
  EXPECT_EQ(journal.front(), "beginDissolve(1,13,11,12|14,15,16|4=coat.pce|7=skirt.pce)");
  EXPECT_EQ(listener.currentItem().begin, 2001);
}

TEST_F(DissolveTest, AOneMillisecondPeriodHasFractionZeroAtItsBeginAndOneAfter) {
  // Begin equals end, so the length is zero and a plain division has no answer. The adjacent item
  // keeps the dissolve running past 1000, which lets the value after the begin be seen.
  auto data = Data({Item(1000, 1000, 0), Item(1001, 2000, 0)});
  CActionHumanDissolveControlListener listener(&data);
  listener.setActor(human);
  for (const std::int32_t t : {1000, 1000, 1001, 1500}) Frame(listener, "dance", t);
  // At 1500 the fraction is still 1 and not 500, so a period without length jumps from 0 to 1 and
  // stays there.
  EXPECT_EQ(journal, (Lines{"beginDissolve(1,3,1,2|4,5,6|4=coat.pce|7=skirt.pce)", "updateDissolve(0)",
                            "updateDissolve(0)", "updateDissolve(1)", "updateDissolve(1)"}));
}

TEST_F(DissolveTest, OtherActionsOtherDataAndADisabledListenerNeverDissolve) {
  auto data = Data({Item(0, 1000, 0)});
  CActionHumanDissolveControlListener other(&data);
  other.setActor(human);
  Frame(other, "stand", 500);
  ActionControlHumanCutData cut;
  cut.actionName = "dance";
  // Cut data carries the right action name but is of another type, so the listener ends up with no
  // items and has nothing to match.
  CActionHumanDissolveControlListener wrong(&cut);
  wrong.setActor(human);
  Frame(wrong, "dance", 500);
  EXPECT_TRUE(wrong.data().items.empty());
  CActionHumanDissolveControlListener left(&data);
  left.setActor(human);
  // Leaving the action disables the listener, so even a frame naming "dance" inside the period
  // does nothing.
  left.onActionChange("dance", "stand");
  Frame(left, "dance", 500);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(other.getKind(), action_period_kind::kDissolve);
}

TEST_F(DissolveTest, TheFactoryMakesItAndLeavingTheActionEndsTheDissolve) {
  auto data = Data({Item(0, 100000, 0)});
  CActionPeriodEventListenerFactory maker(human);
  std::unique_ptr<IActionPeriodListener> made(maker.createListener(&data));
  ASSERT_NE(dynamic_cast<CActionHumanDissolveControlListener*>(made.get()), nullptr);
  made->setActor(human);
  Frame(*made, "dance", 500);
  // No frame follows the change, so the end block must come from onActionChange itself. The
  // fraction before it is 500 / 100000 = 0.005.
  made->onActionChange("dance", "stand");
  EXPECT_EQ(journal, (Lines{"beginDissolve(1,3,1,2|4,5,6|4=coat.pce|7=skirt.pce)", "updateDissolve(0.005)",
                            "endDissolve(1,3,1,2|4,5,6|7=skirt.pce)"}));
  EXPECT_FALSE(made->isHandled());
}

}  // namespace
}  // namespace actor_test
