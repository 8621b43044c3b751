// The water-level listener over a human with a water-level display control
// and a journalling effect manager: the level along a period with the base
// added and taken off, the crossing into the next item, the variant's
// effect, the missing control and the undo after the control went.
#include "actor/listeners/water_level_listener.h"

#include "actor/water_level_display_control.h"
#include "corekit/stand_in.h"
#include "listener_test_support.h"

namespace actor_test {
namespace {

using namespace KOV_CLIENT;

// Moves the water-level listener through one or two items and reads the level from the control,
// the item's values through listener.data() and the effect calls from the journal. The fixture
// gives the human a control with a base level of 0.2. On entering an item the listener adds that
// base to both of its levels, and on leaving it takes the base off again, so an item is absolute
// while current and relative otherwise. Most expected levels follow from that shift plus the
// progress through the item.
ActionControlHumanWaterLevelDataItem Item(std::int32_t begin, std::int32_t end, float start, float finish,
                                          std::string a, std::string b) {
  ActionControlHumanWaterLevelDataItem item;
  item.begin = begin;
  item.end = end;
  item.startLevel = start;
  item.endLevel = finish;
  item.effectA = std::move(a);
  item.effectB = std::move(b);
  return item;
}

ActionControlHumanWaterLevelData Data(std::vector<ActionControlHumanWaterLevelDataItem> items) {
  ActionControlHumanWaterLevelData data;
  data.kind = action_period_kind::kWaterLevel;
  data.actionName = "dance";
  data.items = std::move(items);
  return data;
}

const char* const kAdd = "addEffect(a.spe,water_level_eff,-1,0,0,0,null,0,0,1,1,1,1,1)";

class WaterLevelListenerTest : public ListenerTest {
 protected:
  void SetUp() override {
    ListenerTest::SetUp();
    // The human holds the control after AddControl. A test that removes it also has to delete it,
    // and must do so in that order, or the human would be left with a dangling pointer.
    control = new CAvatarWaterLevelDisplayControl(human, 0.2f);
    ASSERT_TRUE(human->AddControl(control));
  }
  // The model's box height, which the effect's offset scales.
  float Height() {
    float box[7];
    human->getSkeletonModel()->GetBoundingBox(box);
    // The lower and upper bounds lie three places apart in the box, hence elements 1 and 4.
    return box[4] - box[1];
  }
  CAvatarWaterLevelDisplayControl* control = nullptr;  // the human's
};

TEST_F(WaterLevelListenerTest, TheLevelRunsFromTheBasePlusTheStartAndTheItemsLevelsComeBack) {
  auto data = Data({Item(0, 1000, 0, 0.5f, "a.spe", "b.spe")});
  CActionHumanWaterLevelControlListener listener(&data);
  listener.setActor(human);
  Frame(listener, "dance", 0);
  EXPECT_FLOAT_EQ(control->getLevel(), 0.2f);
  Frame(listener, "dance", 500);
  // Halfway from 0 to 0.5 is 0.25, and the base of 0.2 makes it 0.45.
  EXPECT_FLOAT_EQ(control->getLevel(), 0.45f);
  EXPECT_FLOAT_EQ(listener.data().items[0].startLevel, 0.2f) << "absolute while current";
  std::ostringstream offset;
  offset << "setEffectOffset(a.spe,0,0," << Height() * control->getLevel() << ")";
  EXPECT_EQ(journal.back(), offset.str());
  EXPECT_EQ(std::count(journal.begin(), journal.end(), kAdd), 2) << "on entering and in doHandle";
  journal.clear();
  Frame(listener, "dance", 1001);
  EXPECT_FALSE(listener.isHandled());
  EXPECT_FLOAT_EQ(control->getLevel(), 0.2f);
  // Compared exactly and not with FLOAT_EQ: a rounding rest left in the item would add up over
  // repeated entries.
  EXPECT_EQ(listener.data().items[0].startLevel, 0.0f);
  EXPECT_EQ(listener.data().items[0].endLevel, 0.5f);
  EXPECT_EQ(journal, Lines{"removeEffectGroup(water_level_eff)"});
  // If the base had stayed in the item, the levels would now run from 0.4 to 0.9 and give 0.65
  // here.
  Frame(listener, "dance", 500);  // a second entry adds the base once
  EXPECT_FLOAT_EQ(control->getLevel(), 0.45f);
}

TEST_F(WaterLevelListenerTest, CrossingIntoTheNextItemSwapsTheShiftAndTheEffectWithoutAnUndo) {
  // The items meet at 1000 and 1001 with no time between them, so no frame falls outside and the
  // listener stays handled.
  auto data = Data({Item(0, 1000, 0, 0.5f, "a.spe", "b.spe"), Item(1001, 2000, 0.1f, 0.3f, "c.spe", "d.spe")});
  CActionHumanWaterLevelControlListener listener(&data);
  listener.setActor(human);
  Frame(listener, "dance", 1000);
  journal.clear();
  Frame(listener, "dance", 1001);
  EXPECT_TRUE(listener.isHandled());
  EXPECT_EQ(listener.currentIndex(), 1);
  EXPECT_EQ(listener.data().items[0].endLevel, 0.5f);
  EXPECT_FLOAT_EQ(listener.data().items[1].startLevel, 0.3f);
  // The second item starts at 0.1, and with the base that is 0.3.
  EXPECT_FLOAT_EQ(control->getLevel(), 0.3f);
  // One add here against two on a first entry, because the handling does not run again while the
  // listener is handled.
  ASSERT_EQ(journal.size(), 3u);
  EXPECT_EQ(journal[0], "removeEffectGroup(water_level_eff)");
  EXPECT_EQ(journal[1], "addEffect(c.spe,water_level_eff,-1,0,0,0,null,0,0,1,1,1,1,1)");
  EXPECT_EQ(journal[2].rfind("setEffectOffset(c.spe,", 0), 0u) << journal[2];
}

TEST_F(WaterLevelListenerTest, TheVariantFlagPicksTheSecondEffectForTheAddAndTheOffset) {
  control->setVariant(1);
  auto data = Data({Item(0, 1000, 0, 0.5f, "a.spe", "b.spe")});
  CActionHumanWaterLevelControlListener listener(&data);
  listener.setActor(human);
  Frame(listener, "dance", 500);
  ASSERT_FALSE(journal.empty());
  // The add is expected at index 1, the place it has in the crossing test, where the removal of
  // the group comes first.
  EXPECT_EQ(journal[1], "addEffect(b.spe,water_level_eff,-1,0,0,0,null,0,0,1,1,1,1,1)");
  EXPECT_EQ(journal.back().rfind("setEffectOffset(b.spe,", 0), 0u) << journal.back();
}

TEST_F(WaterLevelListenerTest, WithoutAControlEachFrameLogsAndNothingEnters) {
  human->RemoveControl(control);
  delete control;
  corekit::LogCapture log;
  auto data = Data({Item(0, 1000, 0, 0.5f, "a.spe", "b.spe")});
  CActionHumanWaterLevelControlListener listener(&data);
  listener.setActor(human);
  Frame(listener, "dance", 100);
  Frame(listener, "dance", 200);
  EXPECT_FALSE(listener.isHandled());
  // An index of -1 means that no item is current, so no base has been added that would have to
  // come off.
  EXPECT_EQ(listener.currentIndex(), -1);
  const std::string line =
      "CActionHumanWaterLevelControlListener::isInPeriod [WaterLevelDisplay] no CAvatarWaterLevelDisplayControl!";
  EXPECT_EQ(log.Texts(), (Lines{line, line}));
  EXPECT_TRUE(journal.empty());
}

TEST_F(WaterLevelListenerTest, AnUndoAfterTheControlWentLeavesTheItemRelativeForItsNextEntry) {
  auto data = Data({Item(0, 1000, 0.25f, 0.5f, "", "")});
  CActionHumanWaterLevelControlListener listener(&data);
  listener.setActor(human);
  Frame(listener, "dance", 500);
  ASSERT_TRUE(listener.isHandled());
  human->RemoveControl(control);
  delete control;
  // The control can no longer be asked for its base at this point, yet the item must return to
  // 0.25 and 0.5.
  listener.undoHandle();
  EXPECT_FALSE(listener.isHandled());
  EXPECT_EQ(listener.data().items[0].startLevel, 0.25f);
  EXPECT_EQ(listener.data().items[0].endLevel, 0.5f);
  control = new CAvatarWaterLevelDisplayControl(human, 0.2f);
  ASSERT_TRUE(human->AddControl(control));
  Frame(listener, "dance", 0);
  // 0.25 plus 0.2 gives 0.45; a base left over from the first entry would make it 0.65.
  EXPECT_FLOAT_EQ(control->getLevel(), 0.45f) << "the base added once";
  EXPECT_TRUE(std::none_of(journal.begin(), journal.end(), [](const std::string& e) {
    return e.rfind("addEffect", 0) == 0;
  })) << "an empty effect name adds nothing";
}

}  // namespace
}  // namespace actor_test
