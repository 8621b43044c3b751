#include "records/appearance_records.h"

#include <algorithm>
#include <iterator>

#include "core/reflection/register.h"
#include "records/declarations.h"

LocationData::LocationData(const std::int32_t (&from)[kValues]) { std::copy(std::begin(from), std::end(from), values); }

void EquipmentConfigInfo::SetSlot(std::uint32_t slot, long long type_id, long long pst_id) {
  if (slot >= kSlots) return;
  equipment_typeid[slot] = type_id;
  equipment_pstid[slot] = TGenericID<long long, 2>(pst_id);
}

void EquipmentConfigInfo::ClearSlot(std::uint32_t slot) {
  if (slot >= kSlots) return;
  equipment_typeid[slot] = -1;
  equipment_pstid[slot] = TGenericID<long long, 2>(0);
}

void EquipmentConfigInfo::Clear() {
  std::fill(std::begin(equipment_desc), std::end(equipment_desc), '\0');
  std::fill(std::begin(equipment_typeid), std::end(equipment_typeid), 0);
  std::fill(std::begin(equipment_pstid), std::end(equipment_pstid), TGenericID<long long, 2>());
}

namespace records_detail {

void DeclareAppearanceRecords() {
  using oxa::reflection::Record;
  Record<DressSeatInfoStruct>("DressSeatInfoStruct")
      .Field("seat_value", &DressSeatInfoStruct::seat_value)
      .Field("seat_flag", &DressSeatInfoStruct::seat_flag)
      .Creator();
  using Cloth = ChangePlayerWalkActionClothInfoStruct;
  Record<Cloth>("ChangePlayerWalkActionClothInfoStruct")
      .Field("value_a", &Cloth::value_a)
      .Field("res_name", &Cloth::res_name)
      .Field("text_b", &Cloth::text_b)
      .Field("float_a", &Cloth::float_a)
      .Field("float_b", &Cloth::float_b)
      .Field("value_b", &Cloth::value_b)
      .Field("value_c", &Cloth::value_c)
      .Field("value_d", &Cloth::value_d)
      .Field("text_c", &Cloth::text_c)
      .Creator();
  Record<DyeColorBottleData>("DyeColorBottleData")
      .Field("dye_bottle_id", &DyeColorBottleData::dye_bottle_id)
      .Field("paint_area_id", &DyeColorBottleData::paint_area_id)
      .Creator();
  Record<DyeColorBottles>("DyeColorBottles").Field("bottles", &DyeColorBottles::bottles).Creator();
  Record<ExquisiteProcessParam>("ExquisiteProcessParam")
      .Field("dye_bottles", &ExquisiteProcessParam::dye_bottles)
      .Field("glow_bottles", &ExquisiteProcessParam::glow_bottles)
      .Creator();
  Record<TPaintData>("TPaintData")
      .Field("paint_bottle", &TPaintData::paint_bottle)
      .Field("equip_bottle_idx", &TPaintData::equip_bottle_idx)
      .Field("brightness", &TPaintData::brightness)
      .Field("saturation", &TPaintData::saturation)
      .Creator();
  Record<TAccessoryData>("TAccessoryData")
      .Field("accessory", &TAccessoryData::accessory)
      .Field("equip_access_idx", &TAccessoryData::equip_access_idx)
      .Field("bodypart", &TAccessoryData::bodypart)
      .Field("scale", &TAccessoryData::scale)
      .Field("rotate_angel", &TAccessoryData::rotate_angel)
      .Field("offset", &TAccessoryData::offset)
      .Field("org", &TAccessoryData::org)
      .Field("dir", &TAccessoryData::dir)
      .Field("obj_idx", &TAccessoryData::obj_idx)
      .Field("mesh_name", &TAccessoryData::mesh_name)
      .Creator();
  Record<TPaintBottles>("TPaintBottles").Field("bottles", &TPaintBottles::bottles).Creator();
  Record<TAccessorise>("TAccessorise").Field("accessories", &TAccessorise::accessories).Creator();
  Record<TProcessParam>("TProcessParam")
      .Field("paint_bottles", &TProcessParam::paint_bottles)
      .Field("accessories", &TProcessParam::accessories)
      .Creator();
  // No default of its own: the creator makes it from zeros.
  Record<LocationData>("LocationData").Field("values", &LocationData::values).Creator(+[]() -> void* {
    const std::int32_t zeros[LocationData::kValues] = {};
    return new (std::nothrow) LocationData(zeros);
  });
}

}  // namespace records_detail
