// The action-period control: action changes, listener replacement, the
// frame protocol on the entity's channel-0 time, its error lines and its
// destruction order.
#include "actor/action_period_control.h"

#include <climits>

#include "actor_test_support.h"
#include "core/log/log.h"
#include "corekit/stand_in.h"

namespace actor_test {
namespace {

using namespace KOV_CLIENT;

class ControlTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    actor = new CHumanActorEx(owner.get(), "dancer");
    control = new CActionPeriodControl(nullptr, kActionPeriodControlName);
    ASSERT_TRUE(actor->AddControl(control));
    ASSERT_EQ(control->getActor(), actor);
  }
  void TearDown() override {
    delete actor;
    ActorTest::TearDown();
  }
  JournalListener* Add(std::int32_t kind, const char* action, std::vector<ActionControlPeriod> periods) {
    auto* listener = new JournalListener(kind, action, std::move(periods), &journal);
    control->addListener(listener);
    return listener;
  }

  CHumanActorEx* actor = nullptr;
  CActionPeriodControl* control = nullptr;
  Lines journal;
};

TEST_F(ControlTest, TheFirstActionIsAChangeFromNothingAndARestartKeepsTheListeners) {
  CSkeletonModelEntity* entity = GiveEntity(*actor);
  Play(entity, "wave", 0.5f);
  JournalListener* wave = Add(4, "wave", {{400, 600}});
  // Added, bound, then updated at once: the change from "" and the period entered.
  EXPECT_EQ(journal, (Lines{"4.setActor", "4.onActionChange(,wave)", "4.doHandle"}));
  EXPECT_EQ(control->currentAction(), "wave");
  EXPECT_EQ(wave->lastTime(), 500);
  journal.clear();

  Play(entity, "wave", 0.0f);  // A to A: no change, the time jumps back
  control->update(16);
  EXPECT_EQ(journal, Lines{"4.undoHandle"});
  EXPECT_EQ(control->findListener(4), wave);
  EXPECT_EQ(wave->lastTime(), 0);
}

TEST_F(ControlTest, LeavingAnActionTellsEveryListenerInKindOrderThenDeletesItsListenersOnce) {
  CSkeletonModelEntity* entity = GiveEntity(*actor);
  Play(entity, "wave", 1.0f);
  Add(7, "wave", {{0, 2000}});
  Add(2, "bow", {{0, 2000}});
  Add(5, "wave", {{5000, 6000}});
  journal.clear();

  Play(entity, "bow", 1.0f);
  control->update(16);
  // Every listener hears of the change; the handled wave listener is undone
  // once (by its own onActionChange), then both wave listeners go and the
  // bow listener applies in the same frame.
  EXPECT_EQ(journal, (Lines{"2.onActionChange(wave,bow)", "5.onActionChange(wave,bow)", "7.onActionChange(wave,bow)",
                            "7.undoHandle", "5.deleted", "7.deleted", "2.doHandle"}));
  EXPECT_EQ(control->listeners().size(), 1u);
  EXPECT_NE(control->findListener(2), nullptr);
}

TEST_F(ControlTest, AListenerOfARegisteredKindReplacesTheOldOneAfterUndoingIt) {
  CSkeletonModelEntity* entity = GiveEntity(*actor);
  Play(entity, "wave", 1.0f);
  Add(3, "wave", {{0, 2000}});
  journal.clear();
  auto* second = new JournalListener(3, "wave", {{0, 2000}}, &journal);
  control->addListener(second);
  EXPECT_EQ(journal, (Lines{"3.undoHandle", "3.deleted", "3.setActor", "3.doHandle"}));
  EXPECT_EQ(control->findListener(3), second);
  EXPECT_TRUE(second->isHandled());
  control->addListener(nullptr);
  EXPECT_EQ(control->listeners().size(), 1u);

  // A listener reporting kind -1 (the silhouette's) is filed under -1.
  Add(-1, "wave", {});
  EXPECT_NE(control->findListener(-1), nullptr);
}

// A listener whose effect drops the listeners of an action, as one that
// makes its actor leave an action could.
class DroppingListener : public JournalListener {
 public:
  DroppingListener(CActionPeriodControl* control, std::int32_t kind, Lines* journal)
      : JournalListener(kind, "wave", {{1500, 2000}}, journal), m_control(control) {}
  void doHandle() override {
    JournalListener::doHandle();
    m_control->removeListenersOfAction("bow");
  }

 private:
  CActionPeriodControl* m_control;
};

TEST_F(ControlTest, EachKindCountsTheTimesItsListenerApplied) {
  CSkeletonModelEntity* entity = GiveEntity(*actor);
  Play(entity, "wave", 0.5f);
  Add(-1, "wave", {{400, 600}});
  Add(17, "wave", {{400, 600}});
  Add(18, "wave", {{400, 600}});  // a kind past the tally's
  Add(3, "wave", {{900, 1000}});
  Play(entity, "wave", 0.0f);  // undone: no count
  control->update(16);
  Play(entity, "wave", 0.5f);  // applied again
  control->update(16);
  EXPECT_EQ(control->appliedCount(-1), 2);
  EXPECT_EQ(control->appliedCount(17), 2);
  EXPECT_EQ(control->appliedCount(18), 0);
  EXPECT_EQ(control->appliedCount(3), 0);
  EXPECT_EQ(control->appliedCount(-2), 0);
}

TEST_F(ControlTest, AListenerThatDropsOthersInItsFrameLeavesTheWalkGoingOnInKindOrder) {
  CSkeletonModelEntity* entity = GiveEntity(*actor);
  Play(entity, "wave", 1.0f);
  Add(2, "bow", {});
  control->addListener(new DroppingListener(control, 5, &journal));
  Add(8, "wave", {{1500, 2000}});
  journal.clear();
  entity->SetActionTime(1.6f);
  control->update(16);
  // The bow listener before it goes; the next kind is still driven.
  EXPECT_EQ(journal, (Lines{"5.doHandle", "2.deleted", "8.doHandle"}));
  EXPECT_EQ(control->listeners().size(), 2u);
}

TEST_F(ControlTest, WithoutAnEntityTheTimeIsMinusOneAndTheListenersStillRunOnThePreviousAction) {
  corekit::LogCapture capture;
  JournalListener* wave = Add(0, "wave", {{0, 100}});
  // No entity: the error line, no action change, and t = -1 lies in no period.
  EXPECT_EQ(journal, Lines{"0.setActor"});
  EXPECT_EQ(wave->lastTime(), -1);
  EXPECT_EQ(control->actionTime(), -1);
  const auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].category, LogCat::SystemLog);
  EXPECT_EQ(lines[0].level, LogLevel::error);
  EXPECT_EQ(
      lines[0].text,
      "[CActionPeriodControl::checkActionChange] action_chr:\xBB\xF1\xC8\xA1\xB6\xAF\xD7\xF7\xCA\xA7\xB0\xDC!!!\n");

  // An entity playing nothing: the same line.
  capture.Clear();
  GiveEntity(*actor);
  control->update(16);
  EXPECT_EQ(
      capture.Texts(),
      Lines{
          "[CActionPeriodControl::checkActionChange] action_chr:\xBB\xF1\xC8\xA1\xB6\xAF\xD7\xF7\xCA\xA7\xB0\xDC!!!"});
  EXPECT_EQ(wave->lastAction(), "");
}

// The engine names every action it plays; an entity that reports an empty
// name stands for an engine that does not.
class NamelessEntity : public CSkeletonModelEntity {
 public:
  using CSkeletonModelEntity::CSkeletonModelEntity;
  const char* GetCurrentActionName(int) const override { return ""; }
};

TEST_F(ControlTest, AnEmptyActionNameHasItsOwnErrorLine) {
  corekit::LogCapture capture;
  ASSERT_TRUE(actor->setEntity(new NamelessEntity(resMng, "body", "npc.chr", 0, false)));
  Add(0, "wave", {{0, 100}});
  const auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::error);
  EXPECT_EQ(lines[0].text,
            "[CActionPeriodControl::checkActionChange] \xBB\xF1\xC8\xA1\xB6\xAF\xD7\xF7\xCA\xA7\xB0\xDC!!!\n");
  EXPECT_EQ(control->currentAction(), "");
}

TEST_F(ControlTest, AClockPastTheThirtyTwoBitRangeSaturates) {
  CSkeletonModelEntity* entity = GiveEntity(*actor);
  const struct {
    float seconds;
    std::int32_t ms;
  } cases[] = {{1.5f, 1500}, {0.0019f, 1}, {3.0e6f, INT32_MAX}, {-3.0e6f, INT32_MIN}};
  for (const auto& c : cases) {
    Play(entity, "wave", c.seconds);
    EXPECT_EQ(control->actionTime(), c.ms) << c.seconds;
  }
}

TEST_F(ControlTest, WithoutListenersTheControlAsksNothingAndLogsNothing) {
  corekit::LogCapture capture;
  control->update(16);  // no entity: with a listener this would log
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(ControlTest, TheDestructorUnbindsAndUndoesOnlyTheCameraListener) {
  CSkeletonModelEntity* entity = GiveEntity(*actor);
  Play(entity, "wave", 1.0f);
  Add(10, "wave", {{0, 2000}});
  Add(12, "wave", {{0, 2000}});
  journal.clear();
  ASSERT_TRUE(actor->RemoveControl(control));
  delete control;
  // Unbound first, the camera listener's undo changes nothing of the actor:
  // the base without an actor leaves its flag.
  EXPECT_EQ(journal, (Lines{"10.setActor(null)", "10.undoHandle", "10.deleted", "12.deleted"}));
}

TEST_F(ControlTest, TheControlBindsOnlyASkeletonActorAndOnlyOnce) {
  Actor plain(owner.get(), "plain");
  CActionPeriodControl unbound(nullptr, "c");
  unbound.setActor(&plain);
  EXPECT_EQ(unbound.getActor(), nullptr);
  unbound.setActor(actor);
  EXPECT_EQ(unbound.getActor(), actor);
  CSkeletonActorEx other(owner.get(), "other");
  unbound.setActor(&other);
  EXPECT_EQ(unbound.getActor(), actor);
}

TEST(ActionPeriodEventParam, SetGetAndClear) {
  ActionPeriodEventParam param;
  bool valid = true;
  ActionPeriodEventParam::PartList first{{9, "x"}}, second;
  param.get(&valid, &first, &second);
  EXPECT_FALSE(valid);
  EXPECT_TRUE(first.empty());
  param.set({{1, "a.dml"}}, {{2, "b.dml"}, {3, "c.dml"}});
  param.get(&valid, &first, &second);
  EXPECT_TRUE(valid);
  EXPECT_EQ(first, (ActionPeriodEventParam::PartList{{1, "a.dml"}}));
  EXPECT_EQ(second.size(), 2u);
  param.clear();
  param.get(&valid, &first, &second);
  EXPECT_FALSE(valid);
  EXPECT_TRUE(second.empty());
}

}  // namespace
}  // namespace actor_test
