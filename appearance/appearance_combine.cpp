// The record rewrites before a build: combine and fly-combine dresses, the
// default underwear and the positions worn dresses hide.
#include <algorithm>
#include <utility>

#include "actor/human_actor_ex.h"
#include "appearance/avatar_appearance_helper.h"
#include "appearance/role_init_cloth.h"
#include "items/item_services.h"
#include "module_base/interface_ptr.h"

namespace KOV_CLIENT {
namespace {

constexpr std::int32_t kFlyCombineKind = 1;

// The equipment the item produces from the record's table, written back
// only when the service produced one.
void DressInto(IZkItemPlayer& items, AppearanceBuildRecord& record, std::uint64_t produced) {
  EquipmentConfigInfo equipment;
  equipment.Clear();
  std::copy(std::begin(record.Items()), std::end(record.Items()), equipment.equipment_typeid);
  if (items.DressSuit(produced, 0, equipment, 1, 1, 0, nullptr, 0))
    std::copy(std::begin(equipment.equipment_typeid), std::end(equipment.equipment_typeid), record.Items());
}

}  // namespace

// Takes the first combine result that is a known item. A worn item without a combine record, or
// with an unknown result, is passed over; the two returns inside the loop end the search with
// nothing dressed.
void AvatarAppearanceHelperImpl::ApplyCombineDress(AppearanceBuildRecord& record) {
  if (record.m_combine_dress == 0 || m_avatar == nullptr) return;
  InterfacePtr<IZkItemPlayer> items(m_wellknown);
  if (!items) return;
  std::uint64_t produced = 0;
  for (const std::uint64_t id : items->GetCombineDresses(record.Items())) {
    // Read as signed, so 0 and ids with the top bit set both end the list.
    if (static_cast<std::int64_t>(id) <= 0) return;
    const IItem* item = items->FindItem(id);
    const IDressInfo* dress = item != nullptr ? item->GetDressInfo() : nullptr;
    CombineRecord combine;
    if (dress == nullptr || !dress->GetCombineRecord(combine)) continue;
    // Ends the search instead of skipping: candidates after a barred fly combine are not tried.
    if (combine.kind == kFlyCombineKind && record.m_fly_combine_dress == 0) return;
    if (items->FindItem(combine.result_id) != nullptr) {
      produced = combine.result_id;
      break;
    }
  }
  if (produced != 0) DressInto(*items, record, produced);
}

// Runs after ApplyCombineDress, so a suit that step produced can be exchanged for its fly-combine
// item here too.
void AvatarAppearanceHelperImpl::ApplyFlyCombineDress(AppearanceBuildRecord& record) {
  if (record.m_fly_combine_dress == 0 || m_avatar == nullptr) return;
  InterfacePtr<IZkItemPlayer> items(m_wellknown);
  if (!items) return;
  for (std::int32_t position = 0; position <= kLastDressPosition; ++position) {
    const IItem* item = items->FindItem(static_cast<std::uint64_t>(record.Items()[position]));
    if (item == nullptr || item->GetType() != items::kDressType || item->GetSubType() != items::kSuitSubType) continue;
    const IDressInfo* dress = item->GetDressInfo();
    if (dress == nullptr || static_cast<std::int64_t>(dress->GetFlyCombineItem()) <= 0) continue;
    // DressInto rewrites the table this loop is walking, so the method returns after the first
    // suit it converts.
    DressInto(*items, record, dress->GetFlyCombineItem());
    return;
  }
}

// Fills only the empty places, where 0 and negative ids count as empty. Item position 47 takes the
// cloth asked for as 55, and 48 the one asked for as 56.
void AvatarAppearanceHelperImpl::FillDefaultUnderwear(long long (&items)[kBodyPartPositions], std::int32_t sex) {
  if (m_wellknown == nullptr || (items[47] > 0 && items[48] > 0)) return;
  if (m_initCloth == nullptr) m_initCloth = std::make_unique<UIRoleInitCloth>();
  if (items[47] <= 0) items[47] = static_cast<long long>(UIRoleInitCloth::GetInitClothId(55, sex));
  if (items[48] <= 0) items[48] = static_cast<long long>(UIRoleInitCloth::GetInitClothId(56, sex));
  m_initCloth.reset();
}

void AvatarAppearanceHelperImpl::ApplyDressHiddenPositions(AppearanceBuildRecord& record) {
  InterfacePtr<IZkItemPlayer> items(m_wellknown);
  if (!items) return;
  DressHideMap hidden;
  for (std::int32_t position = 0; position <= 9; ++position) {
    const long long id = record.Items()[position];
    const IItem* item = items->FindItem(static_cast<std::uint64_t>(id));
    const IDressInfo* dress = item != nullptr ? item->GetDressInfo() : nullptr;
    // Keyed by item id, so one dress found at two positions gives one entry. The lists are
    // gathered before anything is cleared.
    if (dress != nullptr) hidden[id] = dress->GetHiddenPositions();
  }
  // A cleared sub-part reaches ApplyPosition as id 0 and is taken off. Hidden positions that are
  // no sub-parts keep their items but stay in the map.
  for (const auto& [id, positions] : hidden)
    for (const std::int32_t position : positions)
      if (IsSubPartPosition(position)) record.Items()[position] = 0;
  if (m_avatar != nullptr) m_avatar->setDressHideMap(std::move(hidden));
}

// Reads the map ApplyDressHiddenPositions left on the avatar, so a later form switch does not
// bring back a hidden sub-part.
bool AvatarAppearanceHelperImpl::IsPositionHiddenByDress(std::int32_t position) {
  if (m_avatar == nullptr) return false;
  for (const auto& [id, positions] : m_avatar->getDressHideMap())
    if (std::find(positions.begin(), positions.end(), position) != positions.end()) return true;
  return false;
}

}  // namespace KOV_CLIENT
