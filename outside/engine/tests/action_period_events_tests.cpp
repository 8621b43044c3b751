// Action-period event records: the type code each factory gives, the dress
// record's item list and the enabled switch.
#include "engine/action_period_events.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace ZARO;

// Each record is built with empty contents, so the checks concern the class alone. The expected
// codes are written out one by one because they have gaps: 0, 2, 4, 6, 7, 10, 12 and 14 to 17.
TEST(ActionPeriodEvents, EachRecordClassCarriesItsTypeCode) {
  std::vector<std::pair<std::unique_ptr<ActionPeriodBaseEventInfo>, int>> records;
  records.emplace_back(
      std::make_unique<ActionPeriodHumanVisibleEventInfo>(std::map<std::int32_t, std::list<ActionPeriodSpan>>{},
                                                          std::map<std::int32_t, std::list<ActionPeriodVisibleExtra>>{},
                                                          std::vector<std::string>{}, std::vector<std::string>{}),
      0);
  records.emplace_back(std::make_unique<ActionPeriodHumanCutEventInfo>(std::vector<ActionPeriodCutItem>{}), 2);
  records.emplace_back(std::make_unique<ActionPeriodDressActionEventInfo>(ActionPeriodDressItemList{}), 4);
  records.emplace_back(std::make_unique<ActionPeriodWaterLevelEventInfo>(std::vector<ActionPeriodWaterLevelItem>{}), 6);
  records.emplace_back(
      std::make_unique<ActionPeriodActionChangeEffectEventInfo>(std::vector<ActionPeriodChangeEffectItem>{}), 7);
  // The 2 here is the constructor's own first argument; the type code expected of this record is
  // the 10 below.
  records.emplace_back(
      std::make_unique<ActionPeriodUICameraAnimationEventInfo>(2, std::vector<ActionPeriodUICameraAnimationItem>{}),
      10);
  records.emplace_back(
      std::make_unique<ActionPeriodHumanGradientDissolveEventInfo>(std::vector<ActionPeriodGradientDissolveItem>{}),
      12);
  records.emplace_back(
      std::make_unique<ActionPeriodHumanChangeClothEventInfo>(std::vector<ActionPeriodChangeClothItem>{}), 14);
  records.emplace_back(
      std::make_unique<ActionPeriodHumanChangeActorScaleEventInfo>(std::vector<ActionPeriodChangeActorScaleItem>{}),
      15);
  records.emplace_back(
      std::make_unique<ActionPeriodHumanChangeAppearanceEventInfo>(std::vector<ActionPeriodChangeAppearanceItem>{}),
      16);
  records.emplace_back(std::make_unique<ActionPeriodSilhouetteEventInfo>(ActionPeriodSilhouetteItem{}), 17);
  for (const auto& [record, code] : records) {
    EXPECT_EQ(record->getType(), code);
    // No constructor above is given a switch, so this also holds that records start enabled.
    EXPECT_TRUE(record->isEnabled()) << code;
    // Only the dress record hands out a list: the others leave the pointer alone.
    const ActionPeriodDressItemList* list = nullptr;
    // The dress record above holds no items, so its list is empty but its address is not null.
    // That is why the pointer is compared and not the size.
    record->getItemList(&list);
    EXPECT_EQ(list != nullptr, code == 4) << code;
  }
}

TEST(ActionPeriodEvents, TheDressRecordHandsOutItsOwnItemsAndTheSwitchHolds) {
  ActionPeriodDressItem item;
  item.begin = 10;
  item.end = 20;
  item.role1Female = {{3, "wave"}};
  // The second argument turns the record off from the start, against the default.
  ActionPeriodDressActionEventInfo record({item}, false);
  EXPECT_FALSE(record.isEnabled());
  record.setEnabled(true);
  EXPECT_TRUE(record.isEnabled());
  const ActionPeriodDressItemList* list = nullptr;
  record.getItemList(&list);
  // The address must be that of the record's own member, so the pointer is good only as long as
  // the record lives.
  ASSERT_EQ(list, &record.items);
  // Stops the test here if the list is empty, since front() on an empty list is undefined.
  ASSERT_EQ(list->size(), 1u);
  EXPECT_EQ(list->front().role1Female.at(3), "wave");
}

}  // namespace
