// Both ends of the download loop: an item's files asked of the avatar's
// download helper (or the item recorded as complete), and the item put on
// by a fresh builder once they have arrived.
#include "actor/human_actor_ex.h"
#include "appearance/avatar_appearance_helper.h"
#include "appearance/item_resource_finder.h"
#include "core/log/log.h"
#include "host/host_ui.h"
#include "items/item_services.h"
#include "module_base/interface_ptr.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"

namespace KOV_CLIENT {

// Null means either an unknown id or no item service. The -1 of a refused adornment becomes the
// largest unsigned id and finds nothing.
const IItem* AvatarAppearanceHelperImpl::FindItem(std::int64_t id) {
  InterfacePtr<IZkItemPlayer> items(m_wellknown);
  return items ? items->FindItem(static_cast<std::uint64_t>(id)) : nullptr;
}

// Leaves one of two marks: a record in the helper when no file is missing, or the position in
// m_pendingPositions once a download is asked for. ApplyPosition reads the first and
// ApplyProcessParam the second.
void AvatarAppearanceHelperImpl::RequestItemResources(const PlayerFullInfo& record, std::int32_t position,
                                                      std::int64_t id) {
  ActorDownloadHelper* downloads = m_avatar != nullptr ? m_avatar->getDownloads() : nullptr;
  if (downloads == nullptr) return;
  const auto found = record.m_avatar.process_params.find(id);
  const TProcessParam* param = found != record.m_avatar.process_params.end() ? &found->second : nullptr;
  IEngineObject* engine = m_wndMng != nullptr ? m_wndMng->GetEngine() : nullptr;
  ResourceList names;
  Item_Resource_Finder::Instance(nullptr, m_wellknown, engine)
      ->get_bodypart_res(param, names, static_cast<std::uint64_t>(id));
  const ActorDownloadHelper::Files files(names.begin(), names.end());
  if (!downloads->AnyFileNeedsUpdate(files)) {
    if (id != 0) downloads->SetRecord(static_cast<std::uint32_t>(position), id);
    return;
  }
  const ActorDownloadRequestParams params;
  // The deferred request carries param with it; the immediate one has no place for it, so param
  // goes to the helper before the start.
  if (m_immediateDownloads == 0) {
    DeferPartDownload(position, id, files, params, param);
  } else {
    if (param != nullptr) downloads->SetProcessParam(position, *param);
    RequestPartDownload(position, id, files, params);
  }
  m_pendingPositions.insert(static_cast<std::uint32_t>(position));
}

void AvatarAppearanceHelperImpl::OnResourcesDownloaded(std::int32_t position, std::int64_t id,
                                                       const TProcessParam* param) {
  if (m_avatar == nullptr) return;
  // Such an item's download is finished without a change to the avatar.
  if (m_avatar->getNoRefreshItems().count(id) != 0) {
    log_pieces("", LogCat::SystemLog, LogLevel::info, 0, 0, id, "的资源本次下载完不需要刷新。");
    return;
  }
  // Declared outside the block below because exquisite points into its map and is used by
  // DressItem after the service pointer is gone.
  PlayerFullInfo work;
  CustomTextMap customTexts;
  const ExquisiteProcessParam* exquisite = nullptr;
  if (InterfacePtr<IZkItemPlayer> items(m_wellknown); items) {
    EquipmentConfigInfo equipment;
    (void)items->GetCurrentEquipment(equipment);
    if (const auto* params = items->GetExquisiteParams()) work.m_exquisite_params = *params;
    if (const auto found = work.m_exquisite_params.find(id); found != work.m_exquisite_params.end())
      exquisite = &found->second;
    if (const auto* texts = items->GetCustomTexts()) customTexts = *texts;
  }
  SubPartColour colour;
  // No player record comes with a finished download, so a sub-part's colour is read back from the
  // avatar.
  if (IsSubPartPosition(position)) (void)m_avatar->getSubPartColor(SubPartIndex(position), colour);
  DressItem(position, id, param, exquisite, &colour, customTexts);
  m_avatar->refreshEntity();
  m_avatar->Update(0);
}

void AvatarAppearanceHelperImpl::RefreshWeaponEffect(const PlayerFullInfo& info) {
  if (m_avatar == nullptr) return;
  AppearanceBuildRecord record;
  record = info;
  // This is 0 in a new record, so a weapon refresh has to switch it on itself.
  record.m_weapon = 1;
  ResolveSex(record);
  ApplyPveWeaponEffect(record);
  m_avatar->refreshEntity();
  m_avatar->Update(0);
}

void AvatarAppearanceHelperImpl::AttachDressEffects(std::int32_t form, std::int64_t id) {
  if (m_avatar == nullptr) return;
  const IItem* item = FindItem(id);
  const IDressInfo* dress = item != nullptr ? item->GetDressInfo() : nullptr;
  // A dress with no resource for form 1 has nothing to switch to, so even a request for form 0
  // stops here.
  if (dress == nullptr || dress->GetFormResource(1).empty()) return;
  const std::string& resource = dress->GetFormResource(form == 0 ? 0 : 1);
  // Reached with form 0 only, since form 1 was found non-empty above; the effects and the helper's
  // pending form are left as they were.
  if (resource.empty()) {
    m_avatar->refreshEntity();
    m_avatar->Update(0);
    return;
  }
  const std::vector<std::int32_t>& positions = dress->GetFormPositions();
  // A single listed position is used; none or several fall back to 15, so {3} gives 3 and {3, 4}
  // gives 15.
  const std::int32_t target = positions.size() == 1 ? positions.front() : 15;
  // The only position item data hands the avatar as it stands.
  if (target < 0 || target >= kBodyPartPositions) {
    log_pieces("", LogCat::SystemLog, LogLevel::error, 0, 0, "[AvatarAppearanceHelper] dress ", id, " names position ",
               target, ", outside 0 to 63: its form is not switched");
    return;
  }
  if (IsSubPartPosition(target)) {
    if (IsPositionHiddenByDress(target)) return;
    // A load still under way for this sub-part could otherwise finish later and replace the new
    // form.
    m_avatar->cancelAdornmentLoad(SubPartIndex(target));
    SubPartColour colour;
    (void)m_avatar->getSubPartColor(SubPartIndex(target), colour);
    SetSubPart(target, resource.c_str(), colour.valid != 0 ? &colour : nullptr);
  } else {
    SetBodyPart(target, resource.c_str());
  }
  if (DancerEffectsMng* effects = m_avatar->getDancerEffects()) {
    const auto attach = [&](const std::string& file) {
      effects->addEffect(file.c_str(), kDressAttachGroup, -1.0f, 0, 0, 0.0f, nullptr, false, false, true, m_sync != 0,
                         1.0f, 1.0f, 1.0f);
    };
    // The other form's effects go before this form's are attached; form 0 has a list of them, the
    // other form at most one.
    if (form == 0) {
      effects->removeEffect(dress->GetFormOneEffect().c_str());
      for (const std::string& file : dress->GetFormZeroEffects()) attach(file);
    } else {
      for (const std::string& file : dress->GetFormZeroEffects()) effects->removeEffect(file.c_str());
      if (!dress->GetFormOneEffect().empty()) attach(dress->GetFormOneEffect());
    }
  }
  if (ActorDownloadHelper* downloads = m_avatar->getDownloads()) {
    // Set only after a real switch: the early returns above leave the helper's pending form and
    // item alone.
    downloads->SetPendingDressForm(form);
    downloads->SetPendingDressItem(id);
  }
  m_avatar->refreshEntity();
  m_avatar->Update(0);
}

}  // namespace KOV_CLIENT
