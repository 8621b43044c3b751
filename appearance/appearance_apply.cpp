// The build: a record made from the player's info and rewritten, then the
// 64-position pass and the steps around it.
#include <iterator>

#include "actor/human_actor_ex.h"
#include "appearance/avatar_appearance_helper.h"
#include "appearance/default_avatars.h"
#include "appearance/strategy/appearance_strategy.h"
#include "items/item_services.h"
#include "module_base/interface_ptr.h"

namespace KOV_CLIENT {
namespace {

// The two mask bits that keep the hand sub-parts as they are; no strategy
// is made for them.
constexpr std::uint32_t kKeepHandSubParts = 0x4000 | 0x80000;

}  // namespace

// The rewrites come in a fixed order: default underwear first, so that the strategies see it, then
// the strategies, then the hidden positions, taken from the dresses the strategies left in the
// record.
void AvatarAppearanceHelperImpl::ApplyChangedAppearance(const PlayerFullInfo& info, std::uint32_t strategyMask) {
  AppearanceBuildRecord record;
  record = info;
  FillDefaultUnderwear(record.Items(), record.m_sex);
  AppearanceStrategyList strategies;
  strategies.player = m_wellknown;
  BuildAppearanceStrategies(strategyMask, strategies);
  ExecuteAppearanceStrategies(strategies, record);
  ApplyDressHiddenPositions(record);
  if (record.m_no_dress_effect != 0) {
    // Unlike m_resetPartColour this is not put back after the build: HandSnapshot still passes the
    // flag and the ids to the download helper.
    m_exceptOnly = 1;
    m_exceptIds = {record.m_excepted_dress_ids.begin(), record.m_excepted_dress_ids.end()};
  }
  if (record.m_dress_seat_dressed != 0) m_resetPartColour = 1;
  ApplyAppearance(record, (strategyMask & kKeepHandSubParts) != 0);
  m_resetPartColour = 0;
  DestroyAppearanceStrategies(strategies);
}

// The order matters: the sex check and the two combine steps may rewrite the item table, and the
// no-brow face is used at position 2, so they precede the pass over the positions.
void AvatarAppearanceHelperImpl::ApplyAppearance(AppearanceBuildRecord& record, bool keepHandSubParts) {
  if (m_avatar == nullptr) return;
  if (m_sync == 0) m_avatar->beginBatch();
  ResolveSex(record);
  ApplyCombineDress(record);
  ApplyFlyCombineDress(record);
  LoadNoBrowFace(record);
  ResetEffects(keepHandSubParts);
  ApplyAllPositions(record);
  ApplyPveWeaponEffect(record);
  ApplyTransferEffect(static_cast<std::int32_t>(record.m_pve_career), record.m_transfer_effect != 0);
  ApplyFaceBuffs(record);
  AttachAstrolabeEffects(record);
  ApplyScales(record);
  ApplyWaterLevelControl(record);
  SetupFollowEffectControl(record);
  ApplyEyeClosedAction(record);
  m_avatar->endBatch();
  m_avatar->refreshEntity();
}

void AvatarAppearanceHelperImpl::ResolveSex(AppearanceBuildRecord& record) {
  InterfacePtr<IZkItemPlayer> items(m_wellknown);
  if (!items) return;
  const std::int32_t sex = items->GetTableSex(record.Items(), record.m_sex);
  // Chooses the male or female default outfit in ApplyPosition; without the item service it keeps
  // its earlier value.
  m_male = sex == 0 ? 1 : 0;
  if (sex != record.m_sex) items->CorrectRecordSex(record, sex);
}

void AvatarAppearanceHelperImpl::ApplyAllPositions(const AppearanceBuildRecord& record) {
  // Read before the pass, since positions 55 and 56 build their file names from the variants.
  ReadUnderwearVariants(record);
  m_appliedIds.clear();
  m_appliedIds.reserve(kBodyPartPositions);
  m_pendingPositions.clear();
  m_exclusiveMask = 0;
  // Ascending order decides who wins when adornments exclude each other: the lower position is
  // dressed first.
  for (std::int32_t position = 0; position < kBodyPartPositions; ++position) ApplyPosition(record, position);
  if (m_exceptOnly == 0) SetMagicDressAttachEffect(ActorDownloadRequestParams{});
}

void AvatarAppearanceHelperImpl::ApplyPosition(const AppearanceBuildRecord& record, std::int32_t position) {
  if (position < 0 || position >= kBodyPartPositions || m_avatar == nullptr) return;
  std::int64_t id = record.Items()[position];
  if (id == 0) {
    ClearPosition(position);
    return;
  }
  m_appliedIds.push_back(id);
  // Without the barcer the wrist positions stay as they are, neither
  // cleared nor dressed.
  if (record.m_barcer == 0 && (position == 33 || position == 36)) return;
  PreparePosition(position, id);
  // One look-up per id the position takes.
  const IItem* item = FindItem(id);
  if (IsEffectAdornmentPosition(position)) {
    if (position != 23 && item != nullptr && item->GetAdornmentInfo() != nullptr) {
      const std::uint32_t mask = item->GetAdornmentInfo()->GetExclusiveMask();
      // Masks are collected from the positions already dressed. With masks 1, 3 and 2 in that
      // order, 3 clashes with 1 and is refused without being added, so 2 still goes on. Position
      // 36 goes on despite a clash, but its mask is not added either.
      if ((mask & m_exclusiveMask) == 0) {
        m_exclusiveMask |= mask;
      } else if (position != 36) {
        id = -1;  // finds no item: nothing is put on
        item = nullptr;
      }
    }
  }
  if (IsSubPartPosition(position) && item == nullptr) {
    if (m_sync == 0) SetSubPart(position, nullptr, nullptr);
    return;
  }
  if (m_sync == 0 && IsCosmeticPosition(position) && item == nullptr) {
    m_avatar->setCosmetic(position - 51, nullptr, nullptr, false);
    return;
  }
  SubPartColour colour;
  // The values are copied even for an item that does not take a record colour; valid is then not
  // set.
  if (const auto found = record.m_item_colours.find(id); found != record.m_item_colours.end()) {
    std::copy(std::begin(found->second.m_values), std::end(found->second.m_values), colour.values);
    if (item != nullptr && item->TakesRecordColour()) colour.valid = 1;
  }
  RequestItemResources(record, position, id);
  ActorDownloadHelper* downloads = m_avatar->getDownloads();
  if (downloads != nullptr && !downloads->HasRecord(static_cast<std::uint32_t>(position))) {
    // No record means the files are still to come, so the default outfit's item is worn meanwhile.
    // From here id is that item's: the parameter look-ups below use it, and it may match no item.
    id = DefaultAvatars::Instance().Pick(position, m_male != 0);
    item = FindItem(id);
  }

  const auto& params = record.m_avatar.process_params;
  const auto param = params.find(id);
  const auto exquisite = record.m_exquisite_params.find(id);
  if (item != nullptr && item->GetSubType() == 32 && item->GetAdornmentInfo() != nullptr &&
      item->GetAdornmentInfo()->IsRing()) {
    // A ring gets just an effect, at 33 or 23, and no DressItem call; at other positions this
    // branch puts nothing on.
    if (position == 33) ApplyAdornmentEffect(33, item, static_cast<std::int32_t>(record.m_pve_career));
    if (position == 23) ApplyAdornmentEffect(23, item, 0);
  } else {
    DressItem(item, position, id, param != params.end() ? &param->second : nullptr,
              exquisite != record.m_exquisite_params.end() ? &exquisite->second : nullptr, &colour, record.m_id_texts);
  }
  if (m_exceptOnly == 0) ApplyLoveDressEffect(record, item, position);
}

void AvatarAppearanceHelperImpl::PreparePosition(std::int32_t position, std::int64_t id) {
  // An item at 36 shows its effect in slot 33, as in DressItem, so 33 is what gets cleared; an
  // unknown id clears 36 itself.
  const bool heldAt36 = position == 36 && FindItem(id) != nullptr;
  ClearPosition(heldAt36 ? 33 : position);
  if (IsEffectAdornmentPosition(position)) RemoveSlotEffect(heldAt36 ? 33 : position);
}

}  // namespace KOV_CLIENT
