// Equipment and favourites: their fixed forms and the slot operations.
#include "records/appearance_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "records/tests/record_test_support.h"

namespace {

using namespace record_tests;

// The form is the bare id in eight bytes, with no header around it.
TEST(FavoriteInfo, WritesExactlyItsId) {
  RegisterAll();
  FavoriteInfo favorite;
  favorite.id = -2;
  EXPECT_EQ(WriteBytes(favorite), Le().I64(-2).bytes);
  FavoriteInfo back;
  // 1 << 40 does not fit in 32 bits, so a read that dropped the upper half would show here.
  EXPECT_EQ(ReadBytes(back, Le().I64(1LL << 40).bytes), 8u);
  EXPECT_EQ(back.id, 1LL << 40);
}

TEST(EquipmentConfigInfo, ANewRecordWritesAnEmptyTextAndZeros) {
  RegisterAll();
  const EquipmentConfigInfo equipment;
  Bytes expected = Le().Text("").bytes;
  // Five bytes for the empty text, then 1024 for two tables of 64 eight-byte values.
  expected.resize(5 + 1024, 0);
  EXPECT_EQ(WriteBytes(equipment), expected);
}

TEST(EquipmentConfigInfo, TheFormIsTextThenTypesThenIdsAndALongTextIsCut) {
  RegisterAll();
  Le le;
  // The text has 23 characters and the record keeps the first 12. The read still has to consume
  // the whole text, or the tables behind it would be read from the wrong place.
  le.Text("a description of twenty");
  for (int i = 0; i < 64; ++i) le.I64(100 + i);
  for (int i = 0; i < 64; ++i) le.I64(-i);
  EquipmentConfigInfo equipment;
  EXPECT_EQ(ReadBytes(equipment, le.bytes), le.bytes.size());
  EXPECT_STREQ(equipment.equipment_desc, "a descriptio");
  EXPECT_EQ(equipment.equipment_typeid[0], 100);
  EXPECT_EQ(equipment.equipment_typeid[63], 163);
  EXPECT_EQ(equipment.equipment_pstid[63].value, -63);

  // Writing gives the cut text, so a record read from a longer one does not reproduce its bytes.
  Le again;
  again.Text("a descriptio");
  for (int i = 0; i < 64; ++i) again.I64(100 + i);
  for (int i = 0; i < 64; ++i) again.I64(-i);
  EXPECT_EQ(WriteBytes(equipment), again.bytes);
}

TEST(EquipmentConfigInfo, SlotOperationsStopAtTheLastSlot) {
  EquipmentConfigInfo equipment;
  IEquipmentConfigInfo& slots = equipment;
  std::strcpy(equipment.equipment_desc, "text");

  slots.SetSlot(63, 5, 6);
  EXPECT_EQ(equipment.equipment_typeid[63], 5);
  EXPECT_EQ(equipment.equipment_pstid[63].value, 6);
  // This copy is the state to compare with: index 64 is one past the last slot, and neither call
  // may change a byte of the two tables.
  const EquipmentConfigInfo before = equipment;
  slots.SetSlot(64, 9, 9);
  slots.ClearSlot(64);
  EXPECT_EQ(std::memcmp(&before.equipment_typeid, &equipment.equipment_typeid, sizeof before.equipment_typeid), 0);
  EXPECT_EQ(std::memcmp(&before.equipment_pstid, &equipment.equipment_pstid, sizeof before.equipment_pstid), 0);

  // A cleared slot has type id -1 and pstid 0. Clear, further down, sets the type ids to 0
  // instead, so code looking for unused slots meets both values.
  slots.ClearSlot(63);
  EXPECT_EQ(equipment.equipment_typeid[63], -1);
  EXPECT_EQ(equipment.equipment_pstid[63].value, 0);
  slots.ClearSlot(5);
  EXPECT_EQ(equipment.equipment_typeid[5], -1);

  // Slots 5 and 63 hold -1 at this point, so the zeros below come from Clear and not from the
  // initial state.
  slots.Clear();
  EXPECT_STREQ(equipment.equipment_desc, "");
  EXPECT_EQ(equipment.equipment_typeid[5], 0);
  EXPECT_EQ(equipment.equipment_typeid[63], 0);
}

TEST(AppearanceRecords, DefaultsAndMoves) {
  const TPaintData paint;
  EXPECT_EQ(paint.paint_bottle, -1);
  EXPECT_EQ(paint.equip_bottle_idx, -1);
  EXPECT_EQ(paint.brightness, 1.0f);
  EXPECT_EQ(paint.saturation, 1.0f);
  TAccessoryData accessory;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(accessory.scale[i], 1.0f);
    EXPECT_EQ(accessory.offset[i] + accessory.org[i] + accessory.dir[i], 0.0f);
  }
  EXPECT_EQ(accessory.accessory, -1);
  EXPECT_EQ(accessory.bodypart, -1);
  const ChangePlayerWalkActionClothInfoStruct cloth;
  EXPECT_EQ(cloth.float_a, 1.0f);
  EXPECT_EQ(cloth.value_c, -1);
  const DyeColorBottleData dye;
  EXPECT_EQ(dye.dye_bottle_id, -1);
  EXPECT_EQ(dye.paint_area_id, -1);

  // Moves take over strings and vectors.
  accessory.mesh_name = std::string(40, 'm');
  const TAccessoryData moved_accessory(std::move(accessory));
  // Only the target is checked, because the standard leaves the content of a moved-from string
  // unspecified.
  EXPECT_EQ(moved_accessory.mesh_name, std::string(40, 'm'));
  TProcessParam param;
  param.paint_bottles.bottles.resize(2);
  param.accessories.accessories.resize(1);
  const TProcessParam moved(std::move(param));
  EXPECT_EQ(moved.paint_bottles.bottles.size(), 2u);
  // A moved-from vector is empty after move construction, so these two lines tell a real move from
  // a silent copy, which would leave 2 and 1 elements behind.
  EXPECT_TRUE(param.paint_bottles.bottles.empty());
  EXPECT_TRUE(param.accessories.accessories.empty());
}

}  // namespace
