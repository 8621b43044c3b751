// The builder's effects: the seven effect groups and the slot effects of
// adornments, the dress, suit and love effects, the pve weapon with its
// poses, and the career transfer effect.
#include <cstdlib>
#include <string>

#include "actor/human_actor_ex.h"
#include "appearance/avatar_appearance_helper.h"
#include "core/log/log.h"
#include "items/item_services.h"
#include "module_base/interface_ptr.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"

namespace KOV_CLIENT {
namespace {

// Puts effects on the avatar in two ways: named groups, filled through AttachGroupEffect and
// removed by name, and numbered slots, where setFixedEffect takes a file for a position.
// ResetEffects drops the groups and shows again what ApplyPveWeaponEffect and ApplyWeaponLinkPose
// hide, so it has to come before the effects of a new build, not after them. An absent avatar,
// effects manager or item means that nothing is attached. The suit and pve weapon effects are
// requested for download instead while their file needs an update.
constexpr const char* kFollowStandGroup = "DRESS_FOLLOW_STAND_EFFECT_GROUP_NAME";
constexpr const char* kLoveGroup = "LOVE_DRESS_EFFECT_A";
constexpr const char* kPveWeaponGroup = "pve_weapon_effect";
constexpr const char* kTransferGroup = "TransferEff";
// Must stay the same text as the constant in appearance_face.cpp, which attaches under this name;
// otherwise ResetEffects would leave the cosmetic effects on the avatar.
constexpr const char* kCosmeticGroup = "COSMETIC_MATERIAL_ATTACH_EFFECT";
constexpr const char* kAstrolabeGroup = "ASTROLABE_EFF_GROUP";

// The slot the pve weapon hides, and the suit pieces that make a magic suit.
constexpr int kWeaponSlot = 33;
// Counts distinct item ids and includes the piece the search starts from, so three further pieces
// are needed.
constexpr int kMagicSuitPieces = 4;

// The sub-types the effects look at.
constexpr std::int32_t kRingSubType = 32;
constexpr std::int32_t kPveWeaponSubType = 34;

// Has files for careers 5 to 12. Any other number gives null, which ApplyTransferEffect takes as
// no effect to attach.
const char* TransferEffectFile(std::int32_t career) {
  switch (career) {
    case 5: return "../resources/art/eff/pve/player/warrior/pve_warrior_kuangzhan_hubi.spe";
    case 6: return "../resources/art/eff/pve/player/warrior/pve_warrior_shengqi_hubi.spe";
    case 7: return "../resources/art/eff/pve/player/mage/pve_mage_modaoshi_hubi.spe";
    case 8: return "../resources/art/eff/pve/player/mage/pve_mage_shushi_hubi.spe";
    case 9: return "../resources/art/eff/pve/player/archer/pve_archer_youxia_hubi.spe";
    case 10: return "../resources/art/eff/pve/player/archer/pve_archer_cike_hubi.spe";
    case 11: return "../resources/art/eff/pve/player/priest/pve_priest_jisi_hubi.spe";
    case 12: return "../resources/art/eff/pve/player/priest/pve_priest_zhujiao_hubi.spe";
    default: return nullptr;
  }
}

// The item's "dress_eff_pos" read as the leading number: a dress that names
// another position than the worn one brings no effects there.
bool EffectsBelongElsewhere(const IItem& item, std::int32_t position) {
  std::string value;
  if (!item.GetAttribute("dress_eff_pos", value)) return false;
  // Reading stops at the first character that is not part of the number, so "36,40" names position
  // 36. Text without a leading number gives 0, which the next line treats as no restriction.
  const long named = std::strtol(value.c_str(), nullptr, 10);
  return named > 0 && named != position;
}

// A true result also guarantees that the adornment info is not null. ApplyAdornmentEffect relies
// on this when it uses the pointer without a check of its own.
bool IsRing(const IItem& item) {
  const IAdornmentInfo* adornment = item.GetAdornmentInfo();
  return adornment != nullptr && item.GetSubType() == kRingSubType && adornment->IsRing();
}

// Every group effect takes the same four values and no key; only the
// second flag, the synchronous load and the scale differ.
void AttachGroupEffect(DancerEffectsMng* effects, const std::string& file, const char* group, bool flag2, bool sync) {
  effects->addEffect(file.c_str(), group, -1.0f, 0, 0, 0.0f, nullptr, false, flag2, true, sync, 1.0f, 1.0f, 1.0f);
}

}  // namespace

// Undoes the hiding done for a pve weapon as well as removing the groups. Slot effects are not
// cleared here; slot 33 is only made visible again.
void AvatarAppearanceHelperImpl::ResetEffects(bool keepHandSubParts) {
  if (m_avatar == nullptr) return;
  if (ActorDownloadHelper* downloads = m_avatar->getDownloads()) downloads->Reset();
  DancerEffectsMng* effects = m_avatar->getDancerEffects();
  if (effects != nullptr)
    for (const char* group : {kLoveGroup, kDressAttachGroup, kPveWeaponGroup}) effects->removeEffectGroup(group);
  m_avatar->setHeldItemsVisible(true);
  // With keepHandSubParts the parts keep their present visibility, so parts hidden by
  // ApplyPveWeaponEffect stay hidden.
  if (!keepHandSubParts) m_avatar->setPartsVisible(true, false);
  // The visibility calls above need only the avatar, which is why a missing effects manager ends
  // the method here and not earlier.
  if (effects == nullptr) return;
  effects->showFixedEffect(kWeaponSlot, true);
  for (const char* group : {kTransferGroup, kCosmeticGroup, kAstrolabeGroup, kFollowStandGroup})
    effects->removeEffectGroup(group);
}

void AvatarAppearanceHelperImpl::ApplyAdornmentEffect(std::int32_t position, const IItem* item, std::int32_t career) {
  if (item == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::info>("[AvatarAppearanceHelper]ring is null pointer ");
    return;
  }
  const IAdornmentInfo* adornment = item->GetAdornmentInfo();
  std::string effect;
  // A ring in slot 33 takes its file from the resource of the given career. Everything else,
  // including a ring in another slot, goes by sex and ignores the career.
  if (position == 33 && IsRing(*item)) {
    ItemResourceDesc desc;
    adornment->GetResourceDesc(career, desc);
    effect = desc.file_name;
  } else if (adornment != nullptr) {
    effect = adornment->GetEffectFile(m_male != 0);
  }
  DancerEffectsMng* effects = m_avatar != nullptr ? m_avatar->getDancerEffects() : nullptr;
  // An empty file name leaves the slot as it is; it does not clear an effect set there before.
  if (!effect.empty() && effects != nullptr) effects->setFixedEffect(position, effect.c_str(), m_sync != 0);
}

void AvatarAppearanceHelperImpl::AttachDressAttachEffects(std::int64_t id, std::int32_t position) {
  // While m_exceptOnly is set, only the ids in m_exceptIds may bring effects. Testing before
  // FindItem saves the lookup for a refused id; the overload tests again because it can be entered
  // with an item already in hand.
  if (m_exceptOnly != 0 && m_exceptIds.count(id) == 0) return;
  AttachDressAttachEffects(FindItem(id), id, position);
}

void AvatarAppearanceHelperImpl::AttachDressAttachEffects(const IItem* item, std::int64_t id, std::int32_t position) {
  if (m_exceptOnly != 0 && m_exceptIds.count(id) == 0) return;
  const IDressInfo* dress = item != nullptr ? item->GetDressInfo() : nullptr;
  if (dress == nullptr || dress->GetDressAttachEffects().empty()) return;
  // Only suits are tied to a position. Other dresses bring their effects wherever they are worn.
  if (item->GetSubType() == items::kSuitSubType) {
    if (EffectsBelongElsewhere(*item, position)) return;
    // The first resource listed for this position decides. An empty name there means the suit has
    // nothing to show at the position, so no effects come either. A position that is not listed at
    // all does not block them.
    for (const DressResource& resource : dress->GetResourceList())
      if (resource.position == position) {
        if (resource.name.empty()) return;
        break;
      }
  }
  DancerEffectsMng* effects = m_avatar != nullptr ? m_avatar->getDancerEffects() : nullptr;
  if (effects == nullptr) return;
  for (const std::string& file : dress->GetDressAttachEffects())
    AttachGroupEffect(effects, file, kDressAttachGroup, false, m_sync != 0);
}

void AvatarAppearanceHelperImpl::AttachFollowStandEffects(std::int64_t id) {
  if (m_exceptOnly != 0 && m_exceptIds.count(id) == 0) return;
  AttachFollowStandEffects(FindItem(id), id);
}

void AvatarAppearanceHelperImpl::AttachFollowStandEffects(const IItem* item, std::int64_t id) {
  // The same filter by id as for the dress attach effects, so both kinds are let through or
  // refused together for an item.
  if (m_exceptOnly != 0 && m_exceptIds.count(id) == 0) return;
  const IDressInfo* dress = item != nullptr ? item->GetDressInfo() : nullptr;
  if (dress == nullptr || dress->GetFollowStandEffects().empty()) return;
  DancerEffectsMng* effects = m_avatar != nullptr ? m_avatar->getDancerEffects() : nullptr;
  if (effects == nullptr) return;
  for (const std::string& file : dress->GetFollowStandEffects())
    AttachGroupEffect(effects, file, kFollowStandGroup, false, m_sync != 0);
}

// For each applied magic suit item, collects the applied ids of the same suit and brings the
// suit's effect once enough pieces are worn. It reads m_appliedIds, so the pieces must have been
// entered there beforehand.
void AvatarAppearanceHelperImpl::SetMagicDressAttachEffect(const ActorDownloadRequestParams& params) {
  InterfacePtr<IZkItemPlayer> items(m_wellknown);
  IZkResMng* resMng = items ? items->GetResMng() : nullptr;
  if (resMng == nullptr) {
    g_Log<LogCat::SystemLog, LogLevel::error>(
        "AvatarAppearanceHelperImpl::SetMagicDressAttachEffect pIZkResMng == NULL ");
    return;
  }
  for (std::size_t i = 0; i < m_appliedIds.size(); ++i) {
    const std::int64_t a = m_appliedIds[i];
    if (a == 0 || !resMng->IsMagicSuitItem(static_cast<std::uint64_t>(a))) continue;
    // A set, so an id applied at two positions counts once: ids a, a, b, c of one suit give three
    // pieces and no effect, while a, b, c, d give four and pass.
    std::set<std::int64_t> suit{a};
    for (std::size_t j = 0; j < m_appliedIds.size(); ++j) {
      const std::int64_t b = m_appliedIds[j];
      if (j == i || suit.count(b) != 0) continue;
      if (resMng->IsSameSuit(static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(b)) == 1) suit.insert(b);
    }
    const std::string& file = resMng->GetSuitEffect(static_cast<std::uint64_t>(a));
    if (suit.size() < kMagicSuitPieces || file.empty() || m_avatar == nullptr) continue;
    ActorDownloadHelper* downloads = m_avatar->getDownloads();
    // Without a download helper the file is taken to be present and is attached directly.
    if (downloads == nullptr || !downloads->FileNeedsUpdate(file)) {
      g_Log<LogCat::SystemLog, LogLevel::info>("GetMagicAvatorEffect success :", file);
      if (DancerEffectsMng* effects = m_avatar->getDancerEffects())
        AttachGroupEffect(effects, file, kDressAttachGroup, false, m_sync != 0);
    } else {
      g_Log<LogCat::SystemLog, LogLevel::info>("GetMagicAvatorEffect need down:", file);
      // The helper gets its context and the request parameters before the download starts. Nothing
      // is attached on this path.
      if (downloads->NeedsContext()) {
        downloads->SetWellKnown(m_wellknown);
        downloads->SetWndMng(m_wndMng);
      }
      downloads->SetRequestParams(params);
      downloads->DownloadDressEffect({file});
    }
  }
}

void AvatarAppearanceHelperImpl::ApplyLoveDressEffect(const AppearanceBuildRecord& record, std::int64_t id,
                                                      std::int32_t position) {
  ApplyLoveDressEffect(record, FindItem(id), position);
}

void AvatarAppearanceHelperImpl::ApplyLoveDressEffect(const AppearanceBuildRecord& record, const IItem* item,
                                                      std::int32_t position) {
  const IDressInfo* dress = item != nullptr ? item->GetDressInfo() : nullptr;
  // A dress that is not null implies an item that is not null, which the dereference in the next
  // check depends on.
  if (dress == nullptr || record.m_love_relation.status != RoomLoveRelationInfo::kInRelation) return;
  if (EffectsBelongElsewhere(*item, position)) return;
  DancerEffectsMng* effects = m_avatar != nullptr ? m_avatar->getDancerEffects() : nullptr;
  if (!dress->GetLoveEffectFile().empty() && effects != nullptr)
    AttachGroupEffect(effects, dress->GetLoveEffectFile(), kLoveGroup, false, m_sync != 0);
}

void AvatarAppearanceHelperImpl::ApplyPveWeaponEffect(const AppearanceBuildRecord& record) {
  // Without a weapon in the record, neither the visibility nor the pose is touched.
  if (record.m_weapon == 0 || m_avatar == nullptr) return;
  m_avatar->setPartsVisible(false, false);
  DancerEffectsMng* effects = m_avatar->getDancerEffects();
  // The slot's effect is hidden, not removed, so ResetEffects can show it again without loading it
  // anew.
  if (effects != nullptr) effects->showFixedEffect(kWeaponSlot, false);
  const std::string effect = PveWeaponEffectName(record);
  if (effect.empty()) return;
  ActorDownloadHelper* downloads = m_avatar->getDownloads();
  if (downloads == nullptr || !downloads->AnyFileNeedsUpdate({effect})) {
    // The pve weapon loads at once, whatever the build's own sync.
    if (effects != nullptr) AttachGroupEffect(effects, effect, kPveWeaponGroup, false, true);
  } else {
    RequestInfoDownload(-2, {effect}, record, ActorDownloadRequestParams());
  }
  // The pose is applied whether the effect was attached or has only been requested.
  ApplyWeaponPose(record);
}

// Picks the file by the kind of weapon: sub-type 34 by career and sex, a ring by the pve career's
// resource and then sex, anything else by sex alone. An empty result stops ApplyPveWeaponEffect
// before its effect and pose.
std::string AvatarAppearanceHelperImpl::PveWeaponEffectName(const AppearanceBuildRecord& record) {
  const IItem* weapon = FindWeaponItem(record);
  const IAdornmentInfo* adornment = weapon != nullptr ? weapon->GetAdornmentInfo() : nullptr;
  if (adornment == nullptr) return {};
  const bool male = m_male != 0;
  if (weapon->GetSubType() == kPveWeaponSubType) {
    // The second career wins when it is set: with m_second_career 7 and m_pve_career 3 the file is
    // that of career 7. The ring branch below uses the pve career alone.
    const std::int32_t career =
        static_cast<std::int32_t>(record.m_second_career != 0 ? record.m_second_career : record.m_pve_career);
    return adornment->GetCareerEffectFile(career, male);
  }
  if (IsRing(*weapon)) {
    ItemResourceDesc desc;
    adornment->GetResourceDesc(static_cast<std::int32_t>(record.m_pve_career), desc);
    return male ? desc.male_effect : desc.female_effect;
  }
  return adornment->GetEffectFile(male);
}

const IItem* AvatarAppearanceHelperImpl::FindWeaponItem(const AppearanceBuildRecord& record) {
  InterfacePtr<IZkItemPlayer> items(m_wellknown);
  IZkResMng* resMng = items ? items->GetResMng() : nullptr;
  if (resMng == nullptr) return nullptr;
  // Position 36 comes first; position 33 is tried only when the id at 36 has no item config.
  const IItem* weapon = resMng->GetItemConfig(static_cast<std::uint64_t>(record.Items()[36]));
  return weapon != nullptr ? weapon : resMng->GetItemConfig(static_cast<std::uint64_t>(record.Items()[33]));
}

void AvatarAppearanceHelperImpl::ApplyWeaponPose(const AppearanceBuildRecord& record) {
  InterfacePtr<IZkItemPlayer> items(m_wellknown);
  if (!items || m_avatar == nullptr) return;
  // Held items are shown first, so a record without a weapon or finger action ends with them
  // visible. ApplyWeaponLinkPose hides them again when a pose is played.
  m_avatar->setHeldItemsVisible(true);
  if (record.m_weapon == 0) return;
  IZkResMng* resMng = items->GetResMng();
  const IItem* weapon =
      resMng != nullptr ? resMng->GetItemConfig(static_cast<std::uint64_t>(record.Items()[33])) : nullptr;
  const IAdornmentInfo* adornment = weapon != nullptr ? weapon->GetAdornmentInfo() : nullptr;
  const auto career = static_cast<std::int32_t>(record.m_pve_career);
  // A career mismatch is only logged. The pose still follows the record's career, not the
  // weapon's.
  if (adornment != nullptr && adornment->GetWeaponCareer() != career)
    g_Log<LogCat::SystemLog, LogLevel::error>("[appearance_helper] show info' career:", career,
                                              " weapon career:", adornment->GetWeaponCareer());
  if (record.m_weapon_finger_action != 0) ApplyWeaponLinkPose(career);
}

void AvatarAppearanceHelperImpl::ApplyWeaponLinkPose(std::int32_t career) {
  if (m_avatar == nullptr) return;
  // The right hand pose on layer 3 serves every career not named below. Career 7, for example,
  // keeps it, while career 9 gets the left hand stick and career 11 the book, both on layer 2.
  const char* pose = "link_rightHand_small_stick_pose";
  int layer = 3;
  if (career == 3 || career == 9 || career == 10) {
    pose = "link_leftHand_stick_pose";
    layer = 2;
  } else if (career == 4 || career == 11 || career == 12) {
    pose = "link_leftHand_book_pose";
    layer = 2;
  }
  m_avatar->playAction(layer, pose, true, true, true);
  m_avatar->setHeldItemsVisible(false);
}

void AvatarAppearanceHelperImpl::ApplyTransferEffect(std::int32_t career, bool enabled) {
  const char* file = TransferEffectFile(career);
  if (m_avatar == nullptr || !enabled || file == nullptr) return;
  if (DancerEffectsMng* effects = m_avatar->getDancerEffects())
    AttachGroupEffect(effects, file, kTransferGroup, true, true);
}

}  // namespace KOV_CLIENT
