// The listener factory: which records and kinds make a listener, the name
// tokens, and what each reader's data step takes from its record.
#include "actor/action_period_listener_factory.h"

#include <memory>

#include "actor/change_reset_control.h"
#include "actor_test_support.h"
#include "core/log/log.h"
#include "corekit/stand_in.h"

namespace actor_test {
namespace {

using namespace KOV_CLIENT;
using namespace ZARO;

// Every kind answers a journal listener of the data's kind while installed.
class FactoryTest : public testing::Test {
 protected:
  // The creators are global to the process, so the fixture saves each one before installing its
  // own; a kind overwritten without being saved could not be put back for the tests that follow.
  void SetUp() override {
    for (std::int32_t kind = 0; kind < action_period_kind::kCount; ++kind) {
      previous[kind] = g_GetActionPeriodListenerCreator(kind);
      g_SetActionPeriodListenerCreator(kind, &Make);
    }
  }
  void TearDown() override {
    for (std::int32_t kind = 0; kind < action_period_kind::kCount; ++kind)
      g_SetActionPeriodListenerCreator(kind, previous[kind]);
  }
  // The listener takes its kind from the data it is given, so comparing that kind checks what the
  // factory wrote into the data and not just that some creator ran. No periods and no journal are
  // passed, because these tests never drive the listener.
  static IActionPeriodListener* Make(ActionPeriodEventBaseData* data) {
    return new JournalListener(data->kind, data->actionName, {}, nullptr);
  }
  // The kind of the listener made, -2 for none.
  static int KindMade(IActionPeriodListener* listener) {
    // Takes ownership, so the listener is freed on return. -2 stands for none because -1 is
    // already the kind a bare ActionPeriodBaseListener answers.
    const std::unique_ptr<IActionPeriodListener> owned(listener);
    return owned != nullptr ? owned->getKind() : -2;
  }

  ActionPeriodListenerCreator previous[action_period_kind::kCount] = {};
  // Declaration order matters from here on: the actor is built with the manager's address and the
  // factory with the actor's, and they are destroyed in the reverse order.
  ActorManager owner{nullptr, nullptr};
  CHumanActorEx actor{&owner, "dancer"};
  CActionPeriodEventListenerFactory factory{&actor};
};

// The counterpart of the fixture's plain actor, which counts as male: the gradient dissolve
// accepts a "pm" name for that one and a "pf" name for this one.
class FemaleActor : public CHumanActorEx {
 public:
  using CHumanActorEx::CHumanActorEx;
  bool isMale() override { return false; }
};

using VisiblePeriods = std::map<std::int32_t, std::list<ActionPeriodSpan>>;
using VisibleExtras = std::map<std::int32_t, std::list<ActionPeriodVisibleExtra>>;

TEST_F(FactoryTest, EachRecordClassMakesItsKindAndEveryOtherRecordOrKindNothing) {
  // The item names "act" while the record is read for "act_pm". A listener is still expected,
  // since a scale record without a matching item gives empty data rather than none.
  ActionPeriodChangeActorScaleItem scale;
  scale.actionNames = {"act"};
  const struct {
    const char* what;
    std::shared_ptr<ActionPeriodBaseEventInfo> record;
    int kind;  // -2: none
  } cases[] = {
      {"visible",
       std::make_shared<ActionPeriodHumanVisibleEventInfo>(VisiblePeriods{{0, {}}}, VisibleExtras{{0, {}}},
                                                           std::vector<std::string>{}, std::vector<std::string>{}),
       0},
      {"cut", std::make_shared<ActionPeriodHumanCutEventInfo>(std::vector<ActionPeriodCutItem>{}), 2},
      {"dress", std::make_shared<ActionPeriodDressActionEventInfo>(ActionPeriodDressItemList{}), 4},
      {"water", std::make_shared<ActionPeriodWaterLevelEventInfo>(std::vector<ActionPeriodWaterLevelItem>{}), 6},
      {"change effect",
       std::make_shared<ActionPeriodActionChangeEffectEventInfo>(std::vector<ActionPeriodChangeEffectItem>{}), 7},
      {"gradient dissolve",
       std::make_shared<ActionPeriodHumanGradientDissolveEventInfo>(std::vector<ActionPeriodGradientDissolveItem>{}),
       12},
      {"cloth", std::make_shared<ActionPeriodHumanChangeClothEventInfo>(std::vector<ActionPeriodChangeClothItem>{}),
       14},
      {"scale", std::make_shared<ActionPeriodHumanChangeActorScaleEventInfo>(std::vector{scale}), 15},
      {"appearance",
       std::make_shared<ActionPeriodHumanChangeAppearanceEventInfo>(std::vector<ActionPeriodChangeAppearanceItem>{}),
       16},
      {"silhouette", std::make_shared<ActionPeriodSilhouetteEventInfo>(ActionPeriodSilhouetteItem{}), 17},
      {"camera: the avatar's own",
       std::make_shared<ActionPeriodUICameraAnimationEventInfo>(0, std::vector<ActionPeriodUICameraAnimationItem>{}),
       -2},
      {"a module record", std::make_shared<ActionPeriodHumanMusicEventInfo>(), -2},
  };
  for (const auto& c : cases) {
    // The action is called "act_pm" for the sake of the gradient dissolve row: that reader answers
    // nothing unless the name carries the actor's sex, and the fixture's actor is male.
    EXPECT_EQ(KindMade(factory.createPeriodControlListener("act_pm", c.record.get())), c.kind) << c.what;
  }
  // A record of the wrong class for its code, and the codes without a reader.
  for (const std::int32_t code : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}) {
    // The code alone is not enough. A plain base record with code 2, for example, claims to be a
    // cut record but is not of the cut class, so no listener may come of it.
    ActionPeriodBaseEventInfo plain(code);
    EXPECT_EQ(KindMade(factory.createPeriodControlListener("act_pm", &plain)), -2) << code;
  }
  EXPECT_EQ(factory.createPeriodControlListener("act", nullptr), nullptr);

  // Period data: the kinds without a listener, and a kind whose creator is missing.
  for (const std::int32_t kind : {-1, 9, 11, 18}) {
    ActionPeriodEventBaseData data;
    data.kind = kind;
    // Make is installed for every kind from 0 up to kCount, so getting nothing for 9 and 11 comes
    // from the factory's own choice and not from an empty creator slot.
    EXPECT_EQ(KindMade(factory.createListener(&data)), -2) << kind;
  }
  ActionPeriodEventBaseData visible;
  visible.kind = 0;
  EXPECT_EQ(KindMade(factory.createListener(&visible)), 0);
  // The same data made a listener one step earlier, so only the removed creator can explain the
  // null. The creator is therefore looked up on each call and not remembered; TearDown puts the
  // saved one back.
  g_SetActionPeriodListenerCreator(0, nullptr);
  EXPECT_EQ(factory.createListener(&visible), nullptr);
  EXPECT_EQ(factory.createListener(nullptr), nullptr);
  EXPECT_EQ(factory.readReserved("act", nullptr, false), nullptr);
  // The change-reset factory knows kind 1 only.
  CActorChangeResetListenerFactory resets;
  const std::unique_ptr<IActorChangeResetListener> scaleReset(resets.createListener(1));
  EXPECT_NE(dynamic_cast<CActorChangeScaleResetListener*>(scaleReset.get()), nullptr);
  for (int kind : {0, 2, -1}) EXPECT_EQ(resets.createListener(kind), nullptr) << kind;
}

// A token counts only when the name ends after it or another "_" follows. Side is 1 or 0, while
// role and sex answer -1 for no token. In "x_zz_b" the "_z" runs into a letter and is passed over,
// so "_b" gives role 1; in "dance_m_f" the "_m" decides before "_f", giving sex 0.
TEST_F(FactoryTest, TheNameTokensGiveTheSideTheRoleAndTheSex) {
  const struct {
    const char* name;
    int side, role, sex;
  } cases[] = {
      {"x_b_y", 1, 1, -1},    // "_b" followed by "_"
      {"x_bb", 0, -1, -1},    // "_b" followed by a letter
      {"x_bb_b", 1, -1, -1},  // every occurrence counts for the side, only the first for the role
      {"x_b_z", 1, 0, -1},    // "_z" is tested first
      {"x_zz_b", 1, 1, -1},   //
      {"dance_m", 0, -1, 0},  //
      {"dance_mf_f", 0, -1, 1}, {"dance_m_f", 0, -1, 0}, {"", 0, -1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CActionPeriodEventListenerFactory::sideKeyOfActionName(c.name), c.side) << c.name;
    EXPECT_EQ(CActionPeriodEventListenerFactory::roleOfActionName(c.name), c.role) << c.name;
    EXPECT_EQ(CActionPeriodEventListenerFactory::sexOfActionName(c.name), c.sex) << c.name;
  }
}

TEST_F(FactoryTest, TheVisibilityDataTakesTheSideKeysListsAndTheActorsVisibilityNow) {
  ActionPeriodVisibleExtra extra;
  extra.endEffect = "end.spe";
  extra.effectsOn = 0;
  ActionPeriodHumanVisibleEventInfo record(VisiblePeriods{{0, {{0, 10}}}, {1, {{5, 6}, {7, 8}}}},
                                           VisibleExtras{{0, {}}, {1, {extra}}}, {"zero.spe"}, {"one.spe"});
  // Hidden before the data is built, because actorWasVisible is a snapshot taken at that moment.
  actor.SetVisible(false);
  // "x_b_y" has side key 1, so the periods must be {5,6} and {7,8} and the effect list the second
  // one, "one.spe". The last argument comes back as skipEffect.
  const auto data = factory.makeVisibleData("x_b_y", &record, true);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->kind, 0);
  EXPECT_EQ(data->actionName, "x_b_y");
  EXPECT_TRUE(data->skipEffect);
  ASSERT_EQ(data->periods.size(), 2u);
  EXPECT_EQ(data->periods.back().begin, 7);
  ASSERT_EQ(data->m_extra_event_data_vector.size(), 1u);
  EXPECT_EQ(data->m_extra_event_data_vector[0].endEffect, "end.spe");
  EXPECT_FALSE(data->m_extra_event_data_vector[0].effectsOn);
  // Never set on the extra above, so this checks that the default arrives as true while effectsOn,
  // set to 0, arrives as false.
  EXPECT_TRUE(data->m_extra_event_data_vector[0].keepAvatarState);
  EXPECT_EQ(data->effectNames, std::vector<std::string>{"one.spe"});
  EXPECT_FALSE(data->actorWasVisible);

  // A key missing from either table, or a disabled record: no data.
  ActionPeriodHumanVisibleEventInfo noExtras(VisiblePeriods{{1, {}}}, VisibleExtras{{0, {}}}, {}, {});
  // Side key 1 has periods but no extras.
  EXPECT_EQ(factory.makeVisibleData("x_b", &noExtras, false), nullptr);
  // Side key 0 is the opposite case, with extras but no periods. Both tables must hold the key.
  EXPECT_EQ(factory.makeVisibleData("x", &noExtras, false), nullptr);
  // This record and name gave data earlier in the test, so the switch is the only difference.
  record.setEnabled(false);
  EXPECT_EQ(factory.makeVisibleData("x_b_y", &record, false), nullptr);
}

TEST_F(FactoryTest, CutAndClothItemsAreTakenBySide) {
  ActionPeriodCutItem side0, side1;
  side1.side = 1;
  side1.boneName = "Bone02";
  side1.direction = {0, 1, 0};
  ActionPeriodHumanCutEventInfo cut({side0, side1, side0});
  // The record holds one item of side 1 and two of side 0. "_b" at the end of the name selects
  // side 1 and so one item; in "_bz" a letter follows, the token does not count, and the two items
  // of side 0 are taken.
  for (const auto& [name, count] : {std::pair{"period3_sit_b", 1u}, {"period3_sit_bz", 2u}, {"period3_sit", 2u}}) {
    const auto data = factory.makeCutData(name, &cut, false);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->items.size(), count) << name;
    // No actor called "chair" has been added to the manager yet, and its absence does not stop the
    // data from being made.
    EXPECT_EQ(data->chairActor, nullptr);
  }
  // Only side1 points along y, which shows that the single item kept is the right one and not
  // merely that the count fits.
  EXPECT_EQ(factory.makeCutData("period3_sit_b", &cut, false)->items[0].direction.y, 1.0f);

  // The avatar's manager's "chair" is kept only when it is a skeleton actor.
  auto* chair = new CSkeletonActorEx(&owner, "chair");
  ASSERT_TRUE(owner.AddActor(chair));  // the manager's from now on
  EXPECT_EQ(factory.makeCutData("period3_sit", &cut, false)->chairActor, chair);
  ActorManager otherOwner(nullptr, nullptr);
  // The name matches but the class is a plain Actor, so the data must leave the chair null.
  ASSERT_TRUE(otherOwner.AddActor(new Actor(&otherOwner, "chair")));
  CHumanActorEx elsewhere(&otherOwner, "dancer");
  EXPECT_EQ(CActionPeriodEventListenerFactory(&elsewhere).makeCutData("period3_sit", &cut, false)->chairActor, nullptr);

  // The item called both keeps its default side and is taken whichever side the name gives.
  // "wear_b" yields both and second, "wear" yields both and first, so the two counts are 2.
  ActionPeriodChangeClothItem both, first, second;
  first.side = 0;
  second.side = 1;
  second.scale[1] = 2;
  ActionPeriodHumanChangeClothEventInfo cloth({both, first, second});
  const auto data = factory.makeChangeClothData("wear_b", &cloth, false);
  ASSERT_EQ(data->items.size(), 2u);
  // The scale of 2 belongs to second, so the items keep the record's order after the filtering.
  EXPECT_EQ(data->items[1].scale[1], 2.0f);
  EXPECT_EQ(factory.makeChangeClothData("wear", &cloth, false)->items.size(), 2u);
}

// Without a role in the name the neutral map is used, whatever the sex: in "dress_m_bz" the "_b"
// is followed by a letter, so "neutral" wins despite "_m". With a role, only "_m" selects the male
// map.
TEST_F(FactoryTest, DressMapsAreChosenByRoleAndSexAndBothNamesFilled) {
  ActionPeriodDressItem item;
  item.flag = 3;
  item.neutral = {{1, "neutral"}};
  item.role0Male = {{1, "z-male"}};
  item.role0Female = {{1, "z-female"}};
  item.role1Male = {{1, "b-male"}};
  item.role1Female = {{1, "b-female"}};
  ActionPeriodDressActionEventInfo record({item});
  const struct {
    const char* name;
    const char* chosen;
  } cases[] = {{"dress", "neutral"},    {"dress_z_m", "z-male"},   {"dress_z_f", "z-female"}, {"dress_z", "z-female"},
               {"dress_b_m", "b-male"}, {"dress_b_f", "b-female"}, {"dress_m_bz", "neutral"}};
  for (const auto& c : cases) {
    // The sex comes from the name and not from the actor. The actor here is male, yet "dress_z",
    // which has no sex token, gets the female map.
    const auto data = factory.makeDressActionData(c.name, &record, false);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->actionName, c.name);
    EXPECT_EQ(data->dressActionName, c.name);
    ASSERT_EQ(data->items.size(), 1u);
    EXPECT_EQ(data->items[0].flag, 3);
    EXPECT_EQ(data->items[0].dressMap.at(1), c.chosen) << c.name;
  }
  // Any record without a list makes no dress listener, whatever its class.
  ActionPeriodHumanCutEventInfo cut({});
  EXPECT_EQ(factory.makeDressActionData("dress", &cut, false), nullptr);
}

TEST_F(FactoryTest, TheGradientDissolveNeedsTheNameOfTheActorsSex) {
  ActionPeriodGradientDissolveItem item;
  item.colour = {1, 0, 0};
  item.partSlots = {2, 4};
  ActionPeriodHumanGradientDissolveEventInfo record({item});
  FemaleActor female(&owner, "her");
  CActionPeriodEventListenerFactory forFemale(&female);
  // The rule is a match between name and actor: each factory accepts the name of its own actor's
  // sex and refuses the other with null, so the same record yields data for one actor and none for
  // the other.
  EXPECT_NE(factory.makeGradientDissolveData("fade_pm", &record, false), nullptr);
  EXPECT_NE(factory.makeGradientDissolveData("fade_pmx", &record, false), nullptr);  // a plain substring
  EXPECT_EQ(factory.makeGradientDissolveData("fade_pf", &record, false), nullptr);
  EXPECT_EQ(forFemale.makeGradientDissolveData("fade_pm", &record, false), nullptr);
  const auto data = forFemale.makeGradientDissolveData("fade_pf", &record, false);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->items[0].partSlots, (std::list<std::int32_t>{2, 4}));
}

TEST_F(FactoryTest, ScaleItemsAreNumberedAcrossTheItemsOfTheActionInKeyOrder) {
  ActionPeriodChangeActorScaleItem other, first, second;
  other.actionNames = {"walk"};
  other.scaleTable = {{1.5f, {0, 10}}};
  first.actionNames = {"walk", "grow"};
  // Written with the larger scale first on purpose: the table is ordered by its scale key, so 0.5
  // is read before 2.0.
  first.scaleTable = {{2.0f, {20, 30}}, {0.5f, {0, 10}}};
  second.actionNames = {"grow"};
  second.scaleTable = {{1.0f, {40, 50}}};
  // The item that does not name "grow" stands first, so a numbering that counted skipped items
  // would not start at 1.
  ActionPeriodHumanChangeActorScaleEventInfo record({other, first, second});
  const auto data = factory.makeChangeActorScaleData("grow", &record, false);
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->items.size(), 3u);
  const float scales[] = {0.5f, 2.0f, 1.0f};
  const std::int32_t begins[] = {0, 20, 40};
  // "grow" takes 0.5 and 2.0 from first and 1.0 from second. The sequence runs on as 1, 2, 3 and
  // does not restart at the second item.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(data->items[i].scale, scales[i]);
    EXPECT_EQ(data->items[i].sequence, i + 1);
    EXPECT_EQ(data->items[i].begin, begins[i]);
  }
  // Action names are compared whole, so the beginning of "grow" matches nothing. The result is
  // data with an empty list, not null.
  EXPECT_TRUE(factory.makeChangeActorScaleData("gro", &record, false)->items.empty());
}

TEST_F(FactoryTest, AppearanceItemsCopyTheirBagLessTheEmptiedSlotsInRange) {
  ActionPeriodAppearanceEntry bag0, bag3;
  bag0.entryId = 100;
  bag3.entryId = 3;
  bag3.strategyFlags = 0x40;
  // Each slot gets its own non-zero value, so a slot that was cleared, swapped or left out shows
  // up when the whole avatar is compared.
  for (int slot = 0; slot < 64; ++slot) {
    bag3.info.m_avatar.avatar.body_parts[slot] = 1000 + slot;
    bag3.info.m_avatar.avatar.body_parts_extra[slot] = 2000 + slot;
  }
  actor.setBagAppearance(0, bag0);
  actor.setBagAppearance(3, bag3);
  // Shown from 10 to 20 with bag 3. Of the listed slots only 0 and 63 lie in the 64 slots of the
  // avatar; -1, 64 and 1000 must be ignored rather than written.
  ActionPeriodChangeAppearanceItem kept{10, 20, 3, {-1, 0, 63, 64, 1000}};
  ActionPeriodChangeAppearanceItem missing{30, 40, 5, {}};
  // The item with the missing bag 5 comes first, so finding the other one in the result shows that
  // a missing bag skips its own item and does not end the reading.
  ActionPeriodHumanChangeAppearanceEventInfo record({missing, kept});

  corekit::LogCapture capture;
  const auto data = factory.makeChangeAppearanceData("show", &record, false);
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::info);
  EXPECT_EQ(capture.Texts()[0], "createPeriodControlListener_ChangeAppearance can not find bag_appearence bag_id = 5");
  // Bag 0 is not named by either item; it supplies the default entry.
  EXPECT_EQ(data->defaultEntry.entryId, 100);
  ASSERT_EQ(data->items.size(), 1u);
  const ActionPeriodAppearanceEntry& entry = data->items[0].entry;
  EXPECT_EQ(data->items[0].begin, 10);
  EXPECT_EQ(entry.entryId, 3);
  EXPECT_EQ(entry.strategyFlags, 0x40);
  avatar_info expected = bag3.info.m_avatar.avatar;
  // An emptied slot is cleared in both arrays, and the other 62 slots keep their values.
  expected.body_parts[0] = expected.body_parts_extra[0] = 0;
  expected.body_parts[63] = expected.body_parts_extra[63] = 0;
  EXPECT_EQ(entry.info.m_avatar.avatar, expected);
  // The stored bag stays as it was.
  EXPECT_EQ(actor.findBagAppearance(3)->info.m_avatar.avatar.body_parts[0], 1000);

  // Without a bag 0 the default entry is empty; the contexts come from the actor.
  CHumanActorEx bare(&owner, "bare");
  // The address only serves as a recognisable non-null value that is compared below; no HostUI
  // exists behind it.
  bare.setContexts(nullptr, reinterpret_cast<HostUI*>(&owner));
  const auto none = CActionPeriodEventListenerFactory(&bare).makeChangeAppearanceData("show", &record, false);
  EXPECT_EQ(none->defaultEntry.entryId, -1);
  // This actor has neither bag 5 nor bag 3, so both items are skipped.
  EXPECT_TRUE(none->items.empty());
  EXPECT_EQ(none->pWndMng, reinterpret_cast<HostUI*>(&owner));
}

TEST_F(FactoryTest, ARecordOverTheBoundMakesNoListenerWithOneWarning) {
  corekit::LogCapture capture;
  // Exactly the permitted number of entries: the bound itself is accepted and logs nothing.
  ActionPeriodHumanCutEventInfo atBound{std::vector<ActionPeriodCutItem>(kMaxActionPeriodRecordEntries)};
  EXPECT_NE(factory.makeCutData("cut", &atBound, false), nullptr);
  EXPECT_TRUE(capture.Lines().empty());
  ActionPeriodHumanCutEventInfo past{std::vector<ActionPeriodCutItem>(kMaxActionPeriodRecordEntries + 1)};
  EXPECT_EQ(factory.createPeriodControlListener("cut", &past), nullptr);
  // The bound holds for each inner list too. Here the table has a single key, and it is the 4097
  // spans under it that exceed the limit.
  ActionPeriodHumanVisibleEventInfo periods(VisiblePeriods{{0, std::list<ActionPeriodSpan>(4097)}},
                                            VisibleExtras{{0, {}}}, {}, {});
  EXPECT_EQ(factory.makeVisibleData("v", &periods, false), nullptr);
  ActionPeriodChangeActorScaleItem wide;
  wide.actionNames = {"grow"};
  // The loop includes 4096, which makes 4097 different keys, one past the bound, inside a single
  // item.
  for (int i = 0; i <= 4096; ++i) wide.scaleTable[static_cast<float>(i)] = {i, i};
  ActionPeriodHumanChangeActorScaleEventInfo scale({wide});
  EXPECT_EQ(factory.makeChangeActorScaleData("grow", &scale, false), nullptr);
  const auto lines = capture.Lines();
  // Three refused records, three lines: one warning each, none repeated and none from the record
  // at the bound.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].level, LogLevel::warning);
  EXPECT_EQ(capture.Texts()[0],
            "createPeriodControlListener: a record of type 2 holds more than 4096 entries in one list");
}

}  // namespace
}  // namespace actor_test
