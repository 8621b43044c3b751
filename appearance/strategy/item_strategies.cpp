// The strategies that look the record's items up in the item services.
#include "appearance/default_avatars.h"
#include "appearance/strategy/outfit_steps.h"
#include "appearance/strategy/strategies.h"
#include "appearance/strategy/strategy_config.h"
#include "core/log/log.h"
#include "module_base/interface_ptr.h"
#include "module_base/player_account.h"

namespace KOV_CLIENT {
namespace {

// The adornment positions, in the order the no-fake and custom-hide steps walk them.
constexpr int kAdornments[] = {24, 25, 26, 27, 28, 29, 30, 31, 58, 59, 60, 61};

// Covers the same positions as kAdornments, written as ranges; a change to one has to be made in
// the other, or hot spring and no-fake would disagree on what an adornment is.
bool IsAdornmentPosition(int position) {
  return (position >= 24 && position <= 31) || (position >= 58 && position <= 61);
}

bool IsFake(const IItem& item) {
  return item.GetType() == items::kAdornmentType && item.GetSubType() == items::kFakeAdornmentSubType;
}

const IItem* ItemAt(IZkItemPlayer& items, const AppearanceBuildRecord& record, int position) {
  return items.FindItem(static_cast<std::uint64_t>(record.Items()[position]));
}

// Both ids name dresses whose resources stand at other positions.
bool CoverDifferentPositions(IZkItemPlayer& items, std::uint64_t a, std::uint64_t b) {
  // An id without an item or without dress info gives false, and night cloth then just writes the
  // night id at the dress's own position.
  const IItem* first = items.FindItem(a);
  const IItem* second = items.FindItem(b);
  if (first == nullptr || second == nullptr || first->GetDressInfo() == nullptr || second->GetDressInfo() == nullptr) {
    return false;
  }
  const std::vector<DressResource>& x = first->GetDressInfo()->GetResourceList();
  const std::vector<DressResource>& y = second->GetDressInfo()->GetResourceList();
  // The lists are compared entry by entry, so order counts: positions 4, 6 against 6, 4 are
  // different, as are lists of unequal length.
  if (x.size() != y.size()) return true;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (x[i].position != y[i].position) return true;
  }
  return false;
}

}  // namespace

void CAppearanceStrategyNoFake::Execute(AppearanceBuildRecord& record, IWellknown* player) {
  InterfacePtr<IZkItemPlayer> items(player);
  if (!items || !items->TestItemTable(record.Items())) return;
  for (const int position : kAdornments) {
    const IItem* item = ItemAt(*items, record, position);
    if (item != nullptr && IsFake(*item)) {
      record.Items()[position] = 0;
      // Stops at the first hit, so one execution removes at most one fake adornment.
      return;
    }
  }
}

void CAppearanceStrategyArmor::Execute(AppearanceBuildRecord& record, IWellknown* player) {
  InterfacePtr<IZkItemPlayer> items(player);
  // The test is the reverse of the one in no-fake: a table that passes is left alone here.
  if (items && !items->TestItemTable(record.Items())) items->FillEquipment(record, 1, 0);
}

void CAppearanceStrategyOnlyInitCloth::Execute(AppearanceBuildRecord& record, IWellknown* player) {
  InterfacePtr<IZkItemPlayer> items(player);
  // The services are only a condition here; the items themselves come from DefaultAvatars.
  if (!items) return;
  DefaultAvatars& avatars = DefaultAvatars::Instance();
  for (int position = 0; position < kBodyPartPositions; ++position) {
    // Positions 0 to 8, 55 and 56 get a picked item and the rest become 0, weapons and adornments
    // included. Pick receives true for sex 0 and false for every other value.
    const bool clothes = position <= 8 || position == 55 || position == 56;
    record.Items()[position] = clothes ? avatars.Pick(position, record.m_sex == 0) : 0;
  }
}

void CAppearanceStrategyClothNight::Execute(AppearanceBuildRecord& record, IWellknown* player) {
  InterfacePtr<IZkItemPlayer> items(player);
  if (!items) return;
  // A nonzero suit_night is the night suit to be dressed as a whole after the loop; found makes
  // sure that only one dress is considered for it.
  std::uint64_t suit_night = 0;
  bool found = false;
  for (int position = 0; position <= kLastDressPosition; ++position) {
    const IItem* item = DressAt(*items, record, position);
    if (item == nullptr) continue;
    const std::uint64_t id = item->GetId();
    // The id and dress info are taken before any write, so both night blocks below work from the
    // dress that stood here at the start.
    const IDressInfo& dress = *item->GetDressInfo();
    if (dress.HasNightVersion() && record.GetDayAndNightType(item->GetSubType()) == 2) {
      const std::uint64_t night = dress.GetNightVersion();
      if (!found && item->GetSubType() == items::kSuitSubType) {
        found = true;
        if (CoverDifferentPositions(*items, id, night)) suit_night = night;
      }
      // Say suit 100 has night version 200 covering other positions: suit_night becomes 200 and
      // 200 is not written here, nor at later positions that lead to it. With equal positions
      // suit_night stays 0 and 200 is written directly. A night version of 0 is not written while
      // suit_night is 0.
      if (night != suit_night) record.Items()[position] = static_cast<long long>(night);
    }
    // Depends on type 9 instead of the dress's own sub type, and may run after the block above for
    // the same dress, replacing the id just written. Here the first dress of any sub type can
    // become the suit, provided none was found before.
    if (dress.HasSecondNightVersion() && record.GetDayAndNightType(9) == 2) {
      const std::uint64_t night = dress.GetSecondNightVersion();
      if (!found) {
        found = true;
        if (CoverDifferentPositions(*items, id, night)) suit_night = night;
      }
      if (night != suit_night) record.Items()[position] = static_cast<long long>(night);
    }
  }
  // No whole suit is needed, so the ids written in the loop are the result.
  if (suit_night == 0) return;
  // The player's own role dresses without initial clothes.
  InterfacePtr<IPlayerAccount> account(player);
  const PlayerRoleInfo* role = account ? account->GetRoleInfo() : nullptr;
  // Without an account or role this is false, and the initial clothes of the record's sex are
  // used.
  const bool own = role != nullptr && role->sex == record.m_sex;
  DressWithSuit(*items, record, suit_night, own ? InitialClothesMap() : InitialClothesOf(record.m_sex));
}

void CAppearanceStrategyCustomHideAdors::Execute(AppearanceBuildRecord& record, IWellknown* player) {
  CustomHideLists& lists = CustomHideValues();
  // The lists are shared and outlast the strategy; they are read again only while no positions are
  // held.
  if (lists.positions.empty()) ReadCustomHideConfig();
  for (const std::int32_t position : lists.positions) {
    // The positions come from configuration, so they are checked before they index the table; a
    // bad one is logged and the others still apply.
    if (position < 0 || position >= kBodyPartPositions) {
      g_LogInfo1("[CAppearanceStrategyCustomHideAdors::Execute]配置的id超过了最大值");
      continue;
    }
    // Only the low 32 bits are compared: id 4294967301 (0x100000005) has low word 5 and is kept
    // when 5 is excepted.
    if (lists.excepted.count(LowWord(record.Items()[position])) == 0) record.Items()[position] = 0;
  }
  // The configured positions are already cleared by now, even without item services; only the sub
  // type check below needs them.
  InterfacePtr<IZkItemPlayer> items(player);
  if (!items) return;
  constexpr int kRingPositions[] = {24, 25, 26, 27, 28, 29, 30, 31, 58, 59, 60, 61, 32, 33, 48, 49, 50};
  for (const int position : kRingPositions) {
    const IItem* item = ItemAt(*items, record, position);
    if (item != nullptr && lists.ring_sub_types.count(item->GetSubType()) != 0 &&
        lists.excepted.count(LowWord(record.Items()[position])) == 0) {
      record.Items()[position] = 0;
    }
  }
}

// The values are shared by all hot-spring strategies, so resetting them here makes the next
// Execute read the configuration afresh.
CAppearanceStrategyHotSpring::CAppearanceStrategyHotSpring() { HotSpringValues() = HotSpringItems(); }

void CAppearanceStrategyHotSpring::Execute(AppearanceBuildRecord& record, IWellknown* player) {
  InterfacePtr<IZkItemPlayer> items(player);
  if (!items) return;
  HotSpringItems& values = HotSpringValues();
  if (!values.AllRead()) ReadHotSpringConfig();
  const bool girl = record.m_sex == 1;
  // Shoes are written only when both sexes' values were read, so a missing girl value also leaves
  // a boy's shoes as they are. Socks follow the same rule on their own. Any sex other than 1 takes
  // the boy's item.
  if (values.boy_shoes != kNotRead && values.girl_shoes != kNotRead) {
    record.Items()[8] = static_cast<long long>(girl ? values.girl_shoes : values.boy_shoes);
  }
  if (values.boy_socks != kNotRead && values.girl_socks != kNotRead) {
    record.Items()[7] = static_cast<long long>(girl ? values.girl_socks : values.boy_socks);
  }
  for (int position = 10; position < kBodyPartPositions; ++position) {
    // Positions 51 to 56 keep their items.
    if ((position >= 51 && position <= 54) || position == 55 || position == 56) continue;
    const IItem* item = ItemAt(*items, record, position);
    // Fake adornments survive the stripping, and so does an id for which no item is found.
    if (item == nullptr || (IsAdornmentPosition(position) && IsFake(*item))) continue;
    record.Items()[position] = 0;
  }
}

void CAppearanceStrategyToLand::Execute(AppearanceBuildRecord& record, IWellknown* player) {
  InterfacePtr<IZkItemPlayer> items(player);
  if (!items || record.GetDayAndNightType(9) != 2) return;
  for (int position = 0; position <= kLastDressPosition; ++position) {
    const IItem* item = ItemAt(*items, record, position);
    if (item != nullptr && item->GetDressInfo() != nullptr && item->GetDressInfo()->HasToLandProperty()) {
      // One landing dress is enough. Night cloth has run before this, so the dresses looked at are
      // the ones it put in place.
      record.SetDayAndNightType(9, 1);
      return;
    }
  }
}

}  // namespace KOV_CLIENT
