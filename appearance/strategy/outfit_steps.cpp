/*
 * Holds the outfit work shared by the night-cloth and seat strategies, all of it on the record's
 * item table. ResetOutfit puts default items back, InitialClothesOf supplies the clothes of a sex,
 * and DressWithSuit lays a suit over the table. The scene seat resets first and then dresses, so
 * the suit goes over the defaults and not over the old outfit.
 */
#include "appearance/strategy/outfit_steps.h"

#include "records/appearance_records.h"

namespace KOV_CLIENT {

const IItem* DressAt(IZkItemPlayer& items, const AppearanceBuildRecord& record, int position) {
  const auto id = static_cast<std::uint64_t>(record.Items()[position]);
  const IItem* item = items.FindItem(id);
  if (item == nullptr || items.GetItemTypeById(id) != items::kDressType || item->GetDressInfo() == nullptr) {
    return nullptr;
  }
  return item;
}

OutfitReset ResetOutfit(IZkItemPlayer& items, AppearanceBuildRecord& record) {
  IZkResMng* res_mng = items.GetResMng();
  for (int position = 0; position <= kLastDressPosition; ++position) {
    const IItem* item = DressAt(items, record, position);
    if (item == nullptr) continue;
    const IDressInfo& dress = *item->GetDressInfo();
    // Keeping is tested before covering, so a dress with both properties leaves the table
    // untouched.
    if (dress.KeepsOutfit()) return OutfitReset::kKept;
    if (dress.CoversAllPositions()) {
      for (int p = 0; p < kBodyPartPositions; ++p) {
        // Without a resource manager the positions are emptied instead. The old ids are gone after
        // this loop, so the search ends here.
        record.Items()[p] = res_mng != nullptr ? static_cast<long long>(res_mng->GetDefaultItem(p, record.m_sex)) : 0;
      }
      return OutfitReset::kReset;
    }
    if (item->GetSubType() == items::kSuitSubType) {
      for (const DressResource& resource : dress.GetResourceList()) {
        // The positions come from outside: only those of the table are written.
        if (resource.position < 0 || resource.position >= kBodyPartPositions) continue;
        record.Items()[resource.position] =
            res_mng != nullptr ? static_cast<long long>(res_mng->GetDefaultItem(resource.position, record.m_sex)) : 0;
      }
      return OutfitReset::kReset;
    }
  }
  return OutfitReset::kNothing;
}

InitialClothesMap InitialClothesOf(std::int32_t sex) {
  InitialClothesMap clothes;
  if (!ReadInitialClothesFirstWins(clothes, sex)) clothes.clear();
  return clothes;
}

void DressWithSuit(IZkItemPlayer& items, AppearanceBuildRecord& record, std::uint64_t suit,
                   const InitialClothesMap& initial) {
  // The suit is tried on a copy, so a refusal leaves the record as it was.
  EquipmentConfigInfo table;
  table.Clear();
  for (int p = 0; p < kBodyPartPositions; ++p) table.equipment_typeid[p] = record.Items()[p];
  // An empty map is passed as null, which is how a caller asks for no initial clothes.
  if (!items.DressSuit(suit, 0, table, 0, 1, 0, initial.empty() ? nullptr : &initial, 0)) return;
  for (int p = 0; p < kBodyPartPositions; ++p) record.Items()[p] = table.equipment_typeid[p];
}

}  // namespace KOV_CLIENT
