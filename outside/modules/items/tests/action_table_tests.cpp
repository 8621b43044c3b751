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

// The tests below expect log messages with line numbers of this text, 20 for the key "bad" and 35
// for "bad_list". The first line is the one with the opening tag, so adding or removing a line
// above those periods means changing the expected numbers too.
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
  <period key="11">
    <visible index="0"><span side="1" begin="0" end="9"/><extra side="1" keep_state="0" start_effect="in.spe"/></visible>
    <dress index="1"><item flag="1" begin="5" end="6"><part slot="4" action="swing"/>
      <part slot="4" role="1" sex="1" action="swing_f"/></item></dress>
    <change_effect index="2"><item begin="1" end="2"><add variant="1" file="a.spe"/><hide name="b.spe"/></item></change_effect>
    <camera index="3" mode="2"><step begin="1" end="2" camera="c" offset="0,1,2" lock="0" aspect="1.5"/></camera>
    <gradient_dissolve index="4"><item mode="1" colour="1,0.5,0" a="0.2" name="edge" parts="13 4"/></gradient_dissolve>
    <cloth index="5"><item side="0" scale="2,2,2"><part sex="1" slot="4" path="coat.pce"/>
      <add file="glow.spe"/><remove sex="1" file="old.spe"/></item></cloth>
    <scale index="6"><item><factor value="1.2" begin="3" end="4"/><action name="grow"/></item></scale>
    <appearance index="7"><item bag="1" emptied="10 11"/></appearance>
    <silhouette index="8"><corner name="ru" at="0.5,0,1.8"/></silhouette>
  </period>
  <period key="bad_list"><appearance index="0"><item emptied="10 x"/></appearance></period>
</catalogue>)";

// Each test gets a freshly loaded catalogue and one counted reference, taken in SetUp and given
// back in TearDown.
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
    // The count must return to zero, so a test that makes further queries has to release what it
    // gets.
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
  // Pairs of index and type. The text lists index 4 first, but the map is ordered by index, so the
  // water event with type 6 comes fourth.
  EXPECT_EQ(types,
            (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 0}, {2, 2}, {3, 13}, {4, 6}, {7, 17}, {8, 16}}));
  // The type number alone would not show which class was built; the cast does.
  const auto* visible = dynamic_cast<ZARO::ActionPeriodHumanVisibleEventInfo*>(events[1]);
  ASSERT_NE(visible, nullptr);
  EXPECT_EQ(visible->periodsBySide.at(0).front().end, 200);
  // The effect was given with sex 1, which puts it in the list ending in 1.
  EXPECT_EQ(visible->effectNames1, (std::vector<std::string>{"vanish"}));
  const auto* water = dynamic_cast<ZARO::ActionPeriodWaterLevelEventInfo*>(events[4]);
  ASSERT_NE(water, nullptr);
  EXPECT_FLOAT_EQ(water->items.at(0).endLevel, 0.5f);
  EXPECT_EQ(water->items.at(0).effectA, "wave");
  EXPECT_FALSE(events[3]->isEnabled());
  // Index 3 comes from the plain event form with type 13, so it must not be a cut record.
  EXPECT_EQ(dynamic_cast<ZARO::ActionPeriodHumanCutEventInfo*>(events[3]), nullptr);
  EXPECT_EQ(dynamic_cast<ZARO::ActionPeriodHumanChangeAppearanceEventInfo*>(events[8])->items.at(0).bagId, 9);
  // An unknown key adds nothing; the bad period was skipped with its line.
  std::map<std::int32_t, ZARO::ActionPeriodBaseEventInfo*> none;
  table->GetPeriodEvents("13", none);
  table->GetPeriodEvents("bad", none);
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(log.Contains("[items] item catalogue line 20: <period> skipped, a number of it does not parse"));
  // A record added by a test takes its index's place.
  stand_in.AddPeriodEvent(
      "12", 2,
      std::make_unique<ZARO::ActionPeriodHumanChangeClothEventInfo>(std::vector<ZARO::ActionPeriodChangeClothItem>(1)));
  // The entry for index 2 still points at the record just destroyed, so the map is emptied and
  // filled again before it is read.
  events.clear();
  table->GetPeriodEvents("12", events);
  EXPECT_EQ(events.at(2)->getType(), 14);

  EXPECT_TRUE(table->IsLiftAction("period12_dance"));
  // "stand" has no lifts attribute and "nothing" is no action at all; both give the same answer.
  EXPECT_FALSE(table->IsLiftAction("stand"));
  EXPECT_FALSE(table->IsLiftAction("nothing"));
}

TEST_F(ActionTable, AnActionRecordWithItsFilesEffectsAndCutData) {
  const IActionRecord* action = library->GetActionTable()->GetAction(5);
  ASSERT_NE(action, nullptr);
  EXPECT_STREQ(action->GetName(), "period12_dance");
  EXPECT_EQ(action->GetLinkedActionId(1), 6);
  // 0 stands for no link of that kind.
  EXPECT_EQ(action->GetLinkedActionId(2), 0);
  EXPECT_EQ(action->GetResourceFiles(0), (std::vector<std::string>{"../resources/art/Dance.ani"}));
  // An empty path is kept as an entry of its own, unlike kind 2 below, which has no file and gives
  // an empty list.
  EXPECT_EQ(action->GetResourceFiles(1), (std::vector<std::string>{""}));
  EXPECT_TRUE(action->GetResourceFiles(2).empty());
  EXPECT_EQ(action->GetEffectList(0), (std::vector<std::string>{"glow_m"}));
  EXPECT_EQ(action->GetEffectList(1), (std::vector<std::string>{"glow_f"}));
  ActionNameMap names;
  ASSERT_TRUE(action->GetEffectNames(names));
  EXPECT_EQ(names.at(2).name, "spark");
  action->GetNamedFiles(names);
  EXPECT_EQ(names.at(1).name, "pose.ani");
  // Starts with an entry to show that the call appends and does not replace.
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
  // The text gives only "4,5" for this point, so the third coordinate stays 0, while "1,2,3" above
  // fills all three.
  EXPECT_EQ(cut->items[0].to.z, 0.0f);
  EXPECT_EQ(cut->items[0].side, 1);

  // An action with nothing but an id and a name: the optional parts answer null or false, where
  // the unknown id 7 gives no record at all.
  const IActionRecord* bare = library->GetActionTable()->GetAction(6);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->GetCutData(), nullptr);
  EXPECT_FALSE(bare->GetEffectNames(names));
  EXPECT_FALSE(bare->GetPeriodEntries(entries));
  EXPECT_EQ(library->GetActionTable()->GetAction(7), nullptr);

  ASSERT_NE(library->GetActionSet(2, true), nullptr);
  // The three numbers are the a, b and c of the name entry. Changing only the last one to 3 finds
  // nothing.
  EXPECT_STREQ(library->GetActionSet(2, true)->GetActionName(1, 0, 2), "sit_pair");
  EXPECT_EQ(library->GetActionSet(2, true)->GetActionName(1, 0, 3), nullptr);
  // The set was stored with flag 1, and the flag is part of its key.
  EXPECT_EQ(library->GetActionSet(2, false), nullptr);
  // The same object is the game data service.
  EXPECT_NE(library->GetTableSet(), nullptr);
  // Set after the library was obtained, to show that a face already handed out follows the change.
  stand_in.SetMissing(items::StandIn::kActionTableMissing, true);
  EXPECT_EQ(library->GetActionTable(), nullptr);
}

TEST_F(ActionTable, EveryRecordFormOfAPeriodKeyWithItsItems) {
  std::map<std::int32_t, ZARO::ActionPeriodBaseEventInfo*> events;
  library->GetActionTable()->GetPeriodEvents("11", events);
  std::vector<std::int32_t> types;
  for (const auto& entry : events) types.push_back(entry.second->getType());
  // Indexes 0 to 8 were given one form each, so this list shows in one go which type each form
  // reports.
  EXPECT_EQ(types, (std::vector<std::int32_t>{0, 4, 7, 10, 12, 14, 15, 16, 17}));

  // The casts in this test are mostly to references, which throw on a wrong class and so fail the
  // test without a separate null check.
  const auto& extra = dynamic_cast<ZARO::ActionPeriodHumanVisibleEventInfo&>(*events[0]).extrasBySide.at(1).front();
  EXPECT_EQ(extra.keepAvatarState, 0);
  // Not given in the text, so this is the default; keep_state="0" above is a value that was given.
  EXPECT_EQ(extra.effectsOn, 1);
  EXPECT_EQ(extra.startEffect, "in.spe");
  const ZARO::ActionPeriodDressItemList* dress = nullptr;
  // The dress items are reached through the base class's own getter, which sets the pointer,
  // instead of a cast.
  events[1]->getItemList(&dress);
  ASSERT_NE(dress, nullptr);
  EXPECT_EQ(dress->at(0).flag, 1);
  // A part without role and sex goes to the neutral table. The one with role 1 and sex 1 goes to
  // role1Female alone, although both name slot 4.
  EXPECT_EQ(dress->at(0).neutral.at(4), "swing");
  EXPECT_EQ(dress->at(0).role1Female.at(4), "swing_f");
  EXPECT_TRUE(dress->at(0).role0Male.empty());
  const auto& change = dynamic_cast<ZARO::ActionPeriodActionChangeEffectEventInfo&>(*events[2]).items.at(0);
  EXPECT_EQ(change.addEffects1, (std::list<std::string>{"a.spe"}));
  // The hide entry names no variant and lands in list 0, while the add entry with variant 1 lands
  // in list 1.
  EXPECT_EQ(change.hideEffects0, (std::list<std::string>{"b.spe"}));
  const auto& camera = dynamic_cast<ZARO::ActionPeriodUICameraAnimationEventInfo&>(*events[3]);
  EXPECT_EQ(camera.mode, 2);
  ASSERT_EQ(camera.items.size(), 1u);
  EXPECT_EQ(camera.items[0].cameraName, "c");
  EXPECT_EQ(camera.items[0].cameraOffset.z, 2.0f);
  EXPECT_FALSE(camera.items[0].lockSceneInput);
  // Left out of the text, so it keeps its default of true, next to the lock that was switched off
  // explicitly.
  EXPECT_TRUE(camera.items[0].followActor);
  EXPECT_FLOAT_EQ(camera.items[0].aspectRatio, 1.5f);
  const auto& dissolve = dynamic_cast<ZARO::ActionPeriodHumanGradientDissolveEventInfo&>(*events[4]).items.at(0);
  EXPECT_EQ(dissolve.mode, 1);
  EXPECT_EQ(dissolve.colour, (std::vector<float>{1, 0.5f, 0}));
  EXPECT_FLOAT_EQ(dissolve.valueA, 0.2f);
  EXPECT_EQ(dissolve.partSlots, (std::list<std::int32_t>{13, 4}));
  const auto& cloth = dynamic_cast<ZARO::ActionPeriodHumanChangeClothEventInfo&>(*events[5]).items.at(0);
  EXPECT_EQ(cloth.side, 0);
  EXPECT_EQ(cloth.femaleParts.at(4), "coat.pce");
  // The add entry has no sex and counts as male; the part and the remove entry carry sex 1 and go
  // to the female side.
  EXPECT_EQ(cloth.maleAdd, (std::vector<std::string>{"glow.spe"}));
  EXPECT_EQ(cloth.femaleRemove, (std::vector<std::string>{"old.spe"}));
  EXPECT_EQ(cloth.scale[2], 2.0f);
  const auto& scale = dynamic_cast<ZARO::ActionPeriodHumanChangeActorScaleEventInfo&>(*events[6]).items.at(0);
  // The table is keyed by the factor itself, so the lookup needs the parsed value to equal 1.2f
  // exactly. The pair is begin and end.
  EXPECT_EQ(scale.scaleTable.at(1.2f), (std::pair<std::int32_t, std::int32_t>{3, 4}));
  EXPECT_EQ(scale.actionNames, (std::vector<std::string>{"grow"}));
  EXPECT_EQ(dynamic_cast<ZARO::ActionPeriodHumanChangeAppearanceEventInfo&>(*events[7]).items.at(0).emptiedSlots,
            (std::set<std::int32_t>{10, 11}));
  EXPECT_EQ(dynamic_cast<ZARO::ActionPeriodSilhouetteEventInfo&>(*events[8]).item.corners.at("ru"),
            (std::vector<float>{0.5f, 0, 1.8f}));

  // A slot list with a word in it refuses its period.
  std::map<std::int32_t, ZARO::ActionPeriodBaseEventInfo*> none;
  // The number 10 in front of the word does not save the item: the whole period is dropped, so the
  // key gives no events.
  library->GetActionTable()->GetPeriodEvents("bad_list", none);
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(log.Contains("[items] item catalogue line 35: <period> skipped"));
}

}  // namespace
