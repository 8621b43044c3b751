// The strategies that dress a seat's outfit: the beach chair, the dress
// seat's suits and the scene seat's suit.
#include "appearance/strategy/outfit_steps.h"
#include "appearance/strategy/strategies.h"
#include "appearance/strategy/strategy_config.h"
#include "core/variant/variant_getters.h"
#include "module_base/interface_ptr.h"
#include "records/appearance_records.h"

namespace KOV_CLIENT {

CAppearanceStrategyBeachSeat::~CAppearanceStrategyBeachSeat() = default;

void CAppearanceStrategyBeachSeat::Execute(AppearanceBuildRecord& record, IWellknown* player) {
  InterfacePtr<IZkItemPlayer> items(player);
  // An outfit that must be kept ends the strategy before positions 4 and 6 are touched.
  if (!items || ResetOutfit(*items, record) == OutfitReset::kKept) return;
  // An unreadable file is tried again by the next Execute.
  if (settings_ == nullptr) settings_ = LoadUniversalSettings();
  long long chair = 0;
  const variant* ids = settings_ != nullptr ? settings_->ChildByName("beach_chair_equip_id") : nullptr;
  // Sex 0 reads boy_id and sex 1 girl_id; any other sex has no member and keeps chair at 0.
  const char* member = record.m_sex == 0 ? "boy_id" : record.m_sex == 1 ? "girl_id" : nullptr;
  if (ids != nullptr && member != nullptr) (void)ParseVariantText<long long>(ids->ChildByName(member), &chair);
  // Both positions get the same id. Without settings or an id entry that is 0, which empties them.
  record.Items()[4] = chair;
  record.Items()[6] = chair;
}

void CAppearanceStrategyDressSeat::Execute(AppearanceBuildRecord& record, IWellknown* player) {
  // A fighting player, or a record whose seat_flag is set, keeps its clothes.
  if (record.HasFlags(PlayerFullInfo::kFlagFightStatus) || record.m_dress_seat.seat_flag != 0) return;
  InterfacePtr<IZkItemPlayer> items(player);
  if (!items) return;
  const InitialClothesMap initial = InitialClothesOf(record.m_sex);
  const IItem* seat =
      items->FindItem(static_cast<std::uint64_t>(static_cast<long long>(record.m_dress_seat.seat_value)));
  const ISeatInfo* info = seat != nullptr ? seat->GetSeatInfo() : nullptr;
  if (info == nullptr) return;
  const auto suits = info->GetSeatSuits().find(record.m_sex);
  // A seat without suits for this sex changes nothing.
  if (suits == info->GetSeatSuits().end()) return;
  // The suits add up on one table.
  EquipmentConfigInfo table;
  table.Clear();
  for (int p = 0; p < kBodyPartPositions; ++p) table.equipment_typeid[p] = record.Items()[p];
  for (const std::uint64_t suit : suits->second) {
    // A suit that is refused is skipped and the next one is still tried.
    if (!items->DressSuit(suit, 0, table, 0, 1, 0, initial.empty() ? nullptr : &initial, 0)) continue;
    const auto param = record.m_avatar.process_params.find(static_cast<long long>(suit));
    // A dressed suit without process parameters still counts in the table, but does not set
    // m_dress_seat_dressed. Where there are some, they are removed once the flag is set.
    if (param == record.m_avatar.process_params.end()) continue;
    record.m_dress_seat_dressed = 1;
    record.m_avatar.process_params.erase(param);
  }
  // The table is copied back once, after the last suit, so the record's items do not change
  // between suits.
  for (int p = 0; p < kBodyPartPositions; ++p) record.Items()[p] = table.equipment_typeid[p];
}

// Both maps come from one load, made when the strategy is created. If it fails they stay empty for
// the strategy's life, and suits are dressed without initial clothes.
CAppearanceStrategySceneSeat::CAppearanceStrategySceneSeat() {
  (void)ReadInitialClothesFirstWins(clothes_[0], clothes_[1]);
}

void CAppearanceStrategySceneSeat::Execute(AppearanceBuildRecord& record, IWellknown* player) {
  InterfacePtr<IZkItemPlayer> items(player);
  if (!items) return;
  (void)ResetOutfit(*items, record);
  const std::uint64_t seat = record.m_scene_seat_suit_id;
  // The reset has already happened, so a seat id that names no dress still leaves the record in
  // its default items.
  if (items->FindItem(seat) == nullptr || items->GetItemTypeById(seat) != items::kDressType) return;
  // The sex is used as an index into two maps, so only 0 and 1 may reach it; others get an empty
  // map.
  const InitialClothesMap initial =
      record.m_sex == 0 || record.m_sex == 1 ? clothes_[record.m_sex] : InitialClothesMap();
  DressWithSuit(*items, record, seat, initial);
}

}  // namespace KOV_CLIENT
