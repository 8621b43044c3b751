#include "records/appearance_records.h"

#include <algorithm>
#include <iterator>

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
