// The listener bases and the standard forms, driven as the control drives
// them: inclusive periods, the enabled switch, and actors that are not human.
#include "actor/action_period_listener.h"

#include "actor_test_support.h"

namespace actor_test {
namespace {

using namespace KOV_CLIENT;

// The control's frame protocol on one listener.
void Frame(IActionPeriodListener& listener, const std::string& action, std::int32_t t) {
  if (listener.needHandle(action, t)) {
    listener.doHandle();
  } else if (listener.needUndoHandle(action, t)) {
    listener.undoHandle();
  }
  listener.setCurAction(action, t);
}

class ListenerTest : public testing::Test {
 protected:
  ActorManager owner{nullptr, nullptr};
  CHumanActorEx human{&owner, "dancer"};
  CSkeletonActorEx pet{&owner, "pet"};
  Lines journal;
};

TEST_F(ListenerTest, TheEffectIsAppliedOnceInsideThePeriodAndRevertedOnceAfterIt) {
  JournalListener listener(0, "wave", {{100, 200}}, &journal);
  listener.setActor(&human);
  journal.clear();
  for (const std::int32_t t : {-1, 99, 100, 150, 200, 201, 300}) Frame(listener, "wave", t);
  // Both ends lie in the period.
  EXPECT_EQ(journal, (Lines{"0.doHandle", "0.undoHandle"}));
  EXPECT_EQ(listener.lastTime(), 300);
  EXPECT_EQ(listener.lastAction(), "wave");

  // Another action never applies, even inside the period, nor one of the
  // same length that differs in its last letter; each is recorded as the
  // frame's action.
  journal.clear();
  Frame(listener, "bow", 150);
  EXPECT_TRUE(journal.empty());
  Frame(listener, "wavy", 150);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(listener.lastAction(), "wavy");
}

TEST_F(ListenerTest, AnAppliedEffectIsRevertedOnlyInItsOwnAction) {
  JournalListener listener(0, "wave", {{100, 200}}, &journal);
  listener.setActor(&human);
  Frame(listener, "wave", 150);
  journal.clear();
  // Outside the period, but another action's frame: the effect stays.
  Frame(listener, "bow", 300);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(listener.isHandled());
  Frame(listener, "wave", 300);
  EXPECT_EQ(journal, (Lines{"0.undoHandle"}));
}

TEST_F(ListenerTest, LeavingTheActionRevertsAndDisablesAndADisabledListenerStaysUnhandled) {
  JournalListener listener(0, "wave", {{0, 1000}}, &journal);
  listener.setActor(&human);
  Frame(listener, "wave", 10);
  ASSERT_TRUE(listener.isHandled());
  listener.onActionChange("wave", "bow");
  EXPECT_FALSE(listener.isHandled());
  EXPECT_FALSE(listener.enabled());
  listener.doHandle();  // the base leaves the flag of a disabled listener
  EXPECT_FALSE(listener.isHandled());
  EXPECT_FALSE(listener.needHandle("wave", 10));
  listener.onActionChange("bow", "wave");
  EXPECT_TRUE(listener.enabled());
  Frame(listener, "wave", 10);
  EXPECT_TRUE(listener.isHandled());
}

TEST_F(ListenerTest, AListenerOfAPetOrOfNoActorStaysInert) {
  JournalListener unbound(0, "wave", {{0, 1000}}, &journal);
  unbound.doHandle();
  Frame(unbound, "wave", 10);
  EXPECT_FALSE(unbound.isHandled());
  EXPECT_EQ(unbound.lastTime(), -1);  // setCurAction keeps nothing without an actor

  JournalListener petListener(0, "wave", {{0, 1000}}, &journal);
  petListener.setActor(&pet);
  Frame(petListener, "wave", 10);
  EXPECT_FALSE(petListener.isHandled());
  EXPECT_EQ(petListener.lastTime(), 10);
  petListener.onActionChange("wave", "bow");
  EXPECT_TRUE(petListener.enabled());  // the standard change needs a human actor too
}

TEST_F(ListenerTest, TheBaseAnswersItsDefaults) {
  ActionPeriodBaseListener base;
  base.setActor(&human);
  EXPECT_EQ(base.getKind(), -1);
  EXPECT_FALSE(base.needHandle("", 0));
  EXPECT_FALSE(base.needUndoHandle("", 0));
  EXPECT_FALSE(base.isActionMatch(""));
  EXPECT_FALSE(base.isInPeriod(0));
  EXPECT_FALSE(base.queryReserved());
  base.doHandle();
  EXPECT_TRUE(base.isHandled());
  base.undoHandle();
  EXPECT_FALSE(base.isHandled());
}

}  // namespace
}  // namespace actor_test
