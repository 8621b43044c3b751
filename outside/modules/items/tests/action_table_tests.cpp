// The 32001 object's action table: the event records of a period key, the
// lift answer, the action records and sets, made by the records' own
// constructors.
#include <gtest/gtest.h>

#include <memory>

#include "corekit/stand_in.h"
#include "engine/action_period_events.h"
#include "items/item_services.h"
#include "items/stand_in.h"

namespace {

constexpr const char* kActions = R"(<catalogue>
  <action id="5" name="period12_dance" lifts="1">
    <link which="1" id="6"/>
    <file kind="0" path="../resources/art/Dance.ani"/><file kind="1" path=""/>
    <effect sex="0" name="glow_m"/><effect sex="1" name="glow_f"/>
    <effect_name key="2" name="spark"/><named_file key="1" name="pose.ani"/>
    <extra path="extra.eff"/>
    <period_entry id="3" first="a" second="period_res"/>
    <cut begin="0" end="500" side="1" bone="seat" from="1,2,3" to="4,5" dir="0,0,1"/>
  </action>
  <action id="6" name="stand"/>
  <period key="12">
    <water index="4"><item begin="0" end="900" start="0.1" end_level="0.5" effect_a="wave"/></water>
    <visible index="1"><span side="0" begin="100" end="200"/><effect sex="1" name="vanish"/></visible>
    <cut index="2"><item begin="10" end="20" bone="b"/></cut>
    <event index="3" type="13" enabled="0"/>
    <silhouette index="7" begin="5" end="6" effect="s.eff" node="n"/>
    <appearance index="8"><item begin="1" end="2" bag="9"/></appearance>
  </period>
  <period key="bad"><visible/></period>
  <action_set id="2" flag="1"><name a="1" b="0" c="2" action="sit_pair"/></action_set>
</catalogue>)";

class ActionTable : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(stand_in.LoadText(kActions));
    void* out = nullptr;
    ASSERT_EQ(stand_in.Player()->QueryInterface(IActionLibrary::kInterfaceId, &out), 0);
    library = static_cast<IActionLibrary*>(out);
  }
  void TearDown() override {
    library->Release();
    EXPECT_EQ(stand_in.OpenReferences(), 0);
  }

  corekit::LogCapture log;
  items::StandIn stand_in;
  IActionLibrary* library = nullptr;
};

TEST_F(ActionTable, ThePeriodKeysEventsInIndexOrderAsTheirOwnClasses) {
  const IActionTable* table = library->GetActionTable();
  ASSERT_NE(table, nullptr);
  std::map<std::int32_t, ZARO::ActionPeriodBaseEventInfo*> events;
  table->GetPeriodEvents("12", events);
  std::vector<std::pair<std::int32_t, std::int32_t>> types;
  for (const auto& [index, event] : events) types.emplace_back(index, event->getType());
  EXPECT_EQ(types,
            (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 0}, {2, 2}, {3, 13}, {4, 6}, {7, 17}, {8, 16}}));
  const auto* visible = dynamic_cast<ZARO::ActionPeriodHumanVisibleEventInfo*>(events[1]);
  ASSERT_NE(visible, nullptr);
  EXPECT_EQ(visible->periodsBySide.at(0).front().end, 200);
  EXPECT_EQ(visible->effectNames1, (std::vector<std::string>{"vanish"}));
  const auto* water = dynamic_cast<ZARO::ActionPeriodWaterLevelEventInfo*>(events[4]);
  ASSERT_NE(water, nullptr);
  EXPECT_FLOAT_EQ(water->items.at(0).endLevel, 0.5f);
  EXPECT_EQ(water->items.at(0).effectA, "wave");
  EXPECT_FALSE(events[3]->isEnabled());
  EXPECT_EQ(dynamic_cast<ZARO::ActionPeriodHumanCutEventInfo*>(events[3]), nullptr);
  EXPECT_EQ(dynamic_cast<ZARO::ActionPeriodHumanChangeAppearanceEventInfo*>(events[8])->items.at(0).bagId, 9);
  // An unknown key adds nothing; the bad period was skipped with its line.
  std::map<std::int32_t, ZARO::ActionPeriodBaseEventInfo*> none;
  table->GetPeriodEvents("13", none);
  table->GetPeriodEvents("bad", none);
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(log.Contains("[items] item catalogue line 20: <period> skipped, a number of it does not parse"));
  // A record of a kind the catalogue form does not write, added by a test.
  stand_in.AddPeriodEvent(
      "12", 2,
      std::make_unique<ZARO::ActionPeriodHumanChangeClothEventInfo>(std::vector<ZARO::ActionPeriodChangeClothItem>(1)));
  events.clear();
  table->GetPeriodEvents("12", events);
  EXPECT_EQ(events.at(2)->getType(), 14);

  EXPECT_TRUE(table->IsLiftAction("period12_dance"));
  EXPECT_FALSE(table->IsLiftAction("stand"));
  EXPECT_FALSE(table->IsLiftAction("nothing"));
}

TEST_F(ActionTable, AnActionRecordWithItsFilesEffectsAndCutData) {
  const IActionRecord* action = library->GetActionTable()->GetAction(5);
  ASSERT_NE(action, nullptr);
  EXPECT_STREQ(action->GetName(), "period12_dance");
  EXPECT_EQ(action->GetLinkedActionId(1), 6);
  EXPECT_EQ(action->GetLinkedActionId(2), 0);
  EXPECT_EQ(action->GetResourceFiles(0), (std::vector<std::string>{"../resources/art/Dance.ani"}));
  EXPECT_EQ(action->GetResourceFiles(1), (std::vector<std::string>{""}));
  EXPECT_TRUE(action->GetResourceFiles(2).empty());
  EXPECT_EQ(action->GetEffectList(0), (std::vector<std::string>{"glow_m"}));
  EXPECT_EQ(action->GetEffectList(1), (std::vector<std::string>{"glow_f"}));
  ActionNameMap names;
  ASSERT_TRUE(action->GetEffectNames(names));
  EXPECT_EQ(names.at(2).name, "spark");
  action->GetNamedFiles(names);
  EXPECT_EQ(names.at(1).name, "pose.ani");
  std::list<std::string> extra{"kept"};
  action->GetExtraFiles(extra);
  EXPECT_EQ(extra, (std::list<std::string>{"kept", "extra.eff"}));
  std::vector<ResourceGroupRecord> entries;
  ASSERT_TRUE(action->GetPeriodEntries(entries));
  EXPECT_EQ(entries.at(0).second_name, "period_res");
  const ZARO::ActionPeriodHumanCutEventInfo* cut = action->GetCutData();
  ASSERT_NE(cut, nullptr);
  ASSERT_EQ(cut->items.size(), 1u);
  EXPECT_EQ(cut->items[0].boneName, "seat");
  EXPECT_EQ(cut->items[0].from.z, 3.0f);
  EXPECT_EQ(cut->items[0].to.z, 0.0f);
  EXPECT_EQ(cut->items[0].side, 1);

  const IActionRecord* bare = library->GetActionTable()->GetAction(6);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->GetCutData(), nullptr);
  EXPECT_FALSE(bare->GetEffectNames(names));
  EXPECT_FALSE(bare->GetPeriodEntries(entries));
  EXPECT_EQ(library->GetActionTable()->GetAction(7), nullptr);

  ASSERT_NE(library->GetActionSet(2, true), nullptr);
  EXPECT_STREQ(library->GetActionSet(2, true)->GetActionName(1, 0, 2), "sit_pair");
  EXPECT_EQ(library->GetActionSet(2, true)->GetActionName(1, 0, 3), nullptr);
  EXPECT_EQ(library->GetActionSet(2, false), nullptr);
  // The same object is the game data service.
  EXPECT_NE(library->GetTableSet(), nullptr);
  stand_in.SetMissing(items::StandIn::kActionTableMissing, true);
  EXPECT_EQ(library->GetActionTable(), nullptr);
}

}  // namespace
