// The action effect listener through the actor's operations that make it and
// merge into it: whole actions as periods, the group removed on every frame
// of another action, and the wrong-data line.
#include "actor/listeners/action_effect_listener.h"

#include "corekit/stand_in.h"
#include "listener_test_support.h"

namespace actor_test {
namespace {

using namespace KOV_CLIENT;

// The line of one effect of the list attached.
std::string Added(const std::string& file) {
  return "addEffect(" + file + ",action_period_eff_group,-1,0,0,0,null,0,1,1,1,1,1,1)";
}

class ActionEffectTest : public ListenerTest {
 protected:
  void SetUp() override {
    ListenerTest::SetUp();
    for (const char* file : {"a.spe", "b.spe", "c.spe"}) InStore(file, "effect 1\nlength 1\n");
  }
  CActionPeriodEffect* Registered() {
    return dynamic_cast<CActionPeriodEffect*>(human->periodControl()->findListener(action_period_kind::kPeriodEffect));
  }
};

TEST_F(ActionEffectTest, AMappedActionKeepsItsFirstListAndReturningToItReattaches) {
  human->setEffectPeriodListener("wave", {"a.spe", "b.spe"});
  CActionPeriodEffect* listener = Registered();
  ASSERT_NE(listener, nullptr);
  human->setEffectPeriodListener("wave", {"c.spe"});  // merged: wave keeps its list
  human->setEffectPeriodListener("bow", {"c.spe"});
  ASSERT_EQ(Registered(), listener);
  using Table = std::map<std::string, std::vector<std::string>>;
  EXPECT_EQ(listener->data().effects, (Table{{"bow", {"c.spe"}}, {"wave", {"a.spe", "b.spe"}}}));
  EXPECT_FALSE(listener->isActionMatch("wave")) << "the control never drops it by action";

  journal.clear();
  Frame(*listener, "idle", 0);  // no mapped action seen yet
  Frame(*listener, "wave", 0);
  Frame(*listener, "wave", 16);
  EXPECT_EQ(journal, (Lines{"removeEffectGroup(action_period_eff_group)", Added("a.spe"), Added("b.spe")}));
  EXPECT_TRUE(listener->isHandled());

  journal.clear();
  listener->onActionChange("wave", "bow");  // undone, then marked
  Frame(*listener, "bow", 0);
  Frame(*listener, "bow", 16);
  listener->onActionChange("bow", "wave");
  Frame(*listener, "wave", 0);
  EXPECT_EQ(journal, (Lines{"removeEffectGroup(action_period_eff_group)", Added("c.spe"),
                            "removeEffectGroup(action_period_eff_group)", Added("a.spe"), Added("b.spe")}));
  EXPECT_EQ(listener->currentAction(), "wave");
}

TEST_F(ActionEffectTest, AnotherActionRemovesTheGroupOnEveryFrameAndAnEmptyListStillHandles) {
  human->addEffectPeriodListeners({{"wave", {}}});
  CActionPeriodEffect* listener = Registered();
  ASSERT_NE(listener, nullptr);
  journal.clear();
  Frame(*listener, "wave", 0);
  EXPECT_TRUE(listener->isHandled());
  EXPECT_TRUE(journal.empty());
  for (const std::int32_t t : {0, 16, 32}) Frame(*listener, "idle", t);
  EXPECT_EQ(journal, Lines(3, "removeEffectGroup(action_period_eff_group)"));
  EXPECT_FALSE(listener->isHandled());
}

TEST_F(ActionEffectTest, DataOfAnotherClassIsLoggedAndAttachesNothing) {
  corekit::LogCapture log;
  ActionControlHumanGradientData other;
  other.actionName = "wave";
  CActionPeriodEffect listener(&other);
  EXPECT_EQ(log.Texts(), (Lines{"CActionPeriodEffect created by wrong data"}));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, 400);
  EXPECT_EQ(listener.getKind(), action_period_kind::kPeriodEffect);
  listener.setActor(human);
  journal.clear();
  Frame(listener, "wave", 0);
  EXPECT_FALSE(listener.isHandled());
  // Another kind-13 data merges; any other class does not.
  listener.appendEventData(&other);
  EXPECT_TRUE(listener.data().effects.empty());
}

}  // namespace
}  // namespace actor_test
