// The action-period dispatch of a human actor: the period key of an action
// name, the event records of that key asked of the action data source and
// dispatched in ascending index, the UI camera record kept from the
// factory, and the listeners stored in the actor's control with the
// actor's listener permission.
#include <memory>
#include <string>

#include "actor/action_period_control.h"
#include "actor/action_period_listener_factory.h"
#include "actor/human_actor_ex.h"
#include "actor_test_support.h"
#include "items/stand_in.h"

namespace actor_test {
namespace {

using namespace KOV_CLIENT;

// The prefix must open the name and match in case. A name that has it but no underscore, such as
// "periodA", still counts as a period name, with the empty key.
TEST(PeriodKey, ComesFromBetweenPeriodAndTheFirstUnderscore) {
  const struct {
    const char* name;
    bool period;
    const char* key;
  } cases[] = {
      {"period12_dance", true, "12"}, {"period_dance", true, ""},   {"periodA", true, ""},
      {"period7_a_b", true, "7"},     {"dance_period1", false, ""}, {"Period1_x", false, ""},
  };
  for (const auto& c : cases) {
    // The key starts out filled to show that it is emptied even when the answer is false. The copy
    // receives the whole name in either case.
    std::string key = "stale";
    std::string copy;
    EXPECT_EQ(periodKeyFromActionName(c.name, key, copy), c.period) << c.name;
    EXPECT_EQ(key, c.key) << c.name;
    EXPECT_EQ(copy, c.name);
  }
}

// The indices stand out of order on purpose: 5 is written before 2, so a dispatch in document
// order would make kind 17 first. The two water entries, 2 and 9, both end up as kind 6.
constexpr const char* kCatalogue = R"(<catalogue>
  <period key="12">
    <silhouette index="5" begin="0" end="900" effect="shadow.eff" node="Bip01"/>
    <water index="2"><item begin="0" end="900" start="0" end_level="0.4" effect_a="splash.eff"/></water>
    <event index="3" type="10"/>
    <event index="4" type="3"/>
    <event index="7" type="13"/>
    <water index="9"><item begin="100" end="200" start="0" end_level="0.8" effect_a="wave.eff"/></water>
  </period>
  <period key=""><event index="0" type="10"/></period>
</catalogue>)";

// Creators are installed as static functions with no fixture at hand, so the journal is shared by
// all tests here and SetUp has to clear it.
Lines& Journal() {
  static Lines journal;
  return journal;
}

// Journals its making, its permission and its deletion.
class MadeListener : public JournalListener {
 public:
  // The period list is empty, so these listeners never apply and no doHandle or undoHandle line
  // can appear in the journal.
  explicit MadeListener(ActionPeriodEventBaseData* data)
      : JournalListener(data->kind, data->actionName, {}, &Journal()) {
    Journal().push_back("made " + std::to_string(data->kind));
  }
  void setAllowed(bool allowed) override { Journal().push_back(allowed ? "allowed" : "refused"); }
  static IActionPeriodListener* Make(ActionPeriodEventBaseData* data) { return new MadeListener(data); }
};

// Type 10 records end in this override, which turns them into a journal line with the full action
// name and the record's type.
class CameraHuman : public CHumanActorEx {
 public:
  using CHumanActorEx::CHumanActorEx;
  void handleUICameraAnimationEvent(const std::string& actionName, ZARO::ActionPeriodBaseEventInfo* record) override {
    Journal().push_back("camera " + actionName + " " + std::to_string(record->getType()));
  }
};

class DispatchTest : public ActorTest {
 protected:
  // The creators installed before come back after each test.
  const SavedCreators saved;
  // Creators stand ready for 3, 10 and 13 as well. Their absence from the journal therefore comes
  // from the dispatch, not from a creator that was never installed.
  static constexpr std::int32_t kKinds[] = {3, 6, 10, 13, 17};
  void SetUp() override {
    ActorTest::SetUp();
    ASSERT_TRUE(services.LoadText(kCatalogue));
    for (std::int32_t kind : kKinds) g_SetActionPeriodListenerCreator(kind, &MadeListener::Make);
    Journal().clear();
    human = std::make_unique<CameraHuman>(owner.get(), "dancer", services.Player());
    control = new CActionPeriodControl(nullptr, kActionPeriodControlName);
    ASSERT_TRUE(human->AddControl(control));
  }
  void TearDown() override {
    // The actor goes before the count, so a reference still open afterwards is one that its
    // destruction did not give back.
    human.reset();
    EXPECT_EQ(services.OpenReferences(), 0);
    ActorTest::TearDown();
  }

  items::StandIn services;
  std::unique_ptr<CameraHuman> human;
  CActionPeriodControl* control = nullptr;  // the actor's
};

// Index 9 is again kind 6. The new listener is made and given its permission first, and only then
// does the control delete the old one and bind the new, which leaves two of the three listeners
// made.
TEST_F(DispatchTest, RecordsGoInAscendingIndexAndTheSecondOfAKindReplacesTheFirst) {
  human->collectActionPeriodEvents("period12_dance");
  // Types 3 and 13 make no listener; type 10 never reaches the factory.
  EXPECT_EQ(Journal(), (Lines{"made 6", "allowed", "6.setActor", "camera period12_dance 10", "made 17", "allowed",
                              "17.setActor", "made 6", "allowed", "6.deleted", "6.setActor"}));
  ASSERT_EQ(control->listeners().size(), 2u);
  EXPECT_NE(control->findListener(6), nullptr);
  EXPECT_NE(control->findListener(17), nullptr);
}

// "period_dance" and "periodA" both lead to the catalogue's period with the empty key, while
// "dance_period12" is no period name and asks for nothing.
TEST_F(DispatchTest, TheEmptyKeyIsAskedForAndOtherNamesCollectNothing) {
  human->collectActionPeriodEvents("period_dance");
  human->collectActionPeriodEvents("periodA");
  human->collectActionPeriodEvents("dance_period12");
  EXPECT_EQ(Journal(), (Lines{"camera period_dance 10", "camera periodA 10"}));
  EXPECT_TRUE(control->listeners().empty());
}

TEST_F(DispatchTest, TheListenerPermissionIsHandedOverAndWithoutControlTheListenerGoes) {
  human->setListenerAllowed(false);
  // Default event data has kind -1, hence "made -1". The temporary data dies at the end of this
  // statement, so the listener must not hold on to its pointer.
  human->addActionPeriodListener(MadeListener::Make(std::make_unique<ActionPeriodEventBaseData>().get()));
  EXPECT_EQ(Journal(), (Lines{"made -1", "refused", "-1.setActor"}));
  // Removing the control hands it back to the test, which has to delete it. That deletion journals
  // the listener's end, so the journal is cleared afterwards.
  ASSERT_TRUE(human->RemoveControl(control));
  delete control;
  Journal().clear();
  human->addActionPeriodListener(nullptr);
  human->collectActionPeriodEvents("period12_dance");
  // Without a control each listener is deleted at once, with neither a permission nor a setActor
  // line. The camera record does not pass through the control and still arrives.
  EXPECT_EQ(Journal(),
            (Lines{"made 6", "6.deleted", "camera period12_dance 10", "made 17", "17.deleted", "made 6", "6.deleted"}));
}

TEST_F(DispatchTest, AMissingSourceInterfaceOrTableCollectsNothing) {
  // Three gaps are tried in turn: an actor made without a source, a source without the interface,
  // and an interface without the action table.
  CameraHuman without(owner.get(), "plain");
  without.collectActionPeriodEvents("period12_dance");
  services.SetMissing(IGameDataService::kInterfaceId, true);
  human->collectActionPeriodEvents("period12_dance");
  // The interface is put back so that the last call can fail on the table alone.
  services.SetMissing(IGameDataService::kInterfaceId, false);
  services.SetMissing(items::StandIn::kActionTableMissing, true);
  human->collectActionPeriodEvents("period12_dance");
  EXPECT_TRUE(Journal().empty());
  EXPECT_TRUE(control->listeners().empty());
}

}  // namespace
}  // namespace actor_test
