// Putting a completed request's item on the actor: an avatar through a
// short-lived appearance builder (sync 0), which takes the kept player
// info, process parameter, dress effect and effect filter; a pet through
// its look helper (sync 1), after which its entities load what it set.
#include "actor/common_pet_actor.h"
#include "actor/human_actor_ex.h"
#include "actor_download/actor_download_helper_impl.h"
#include "appearance/avatar_appearance_helper.h"
#include "appearance/pet_appearance_helper.h"
#include "scene/skeleton_model_entity.h"

namespace KOV_CLIENT {

void ActorDownloadHelperImpl::ApplyRequest(std::uint32_t kind, std::int64_t id) {
  SetRecord(kind, id);
  if (m_requests.count(kind) == 0) return;
  if (IsPet()) {
    ApplyToPet(kind, id);
  } else {
    ApplyToAvatar(kind, id);
  }
  // Also when the actor was not of the expected class.
  FinishRequest(kind);
}

void ActorDownloadHelperImpl::ApplyToAvatar(std::uint32_t kind, std::int64_t id) {
  auto* human = dynamic_cast<CHumanActorEx*>(m_actor);
  if (human == nullptr) return;
  AvatarAppearanceHelperEx handle(human, m_wellknown, m_wndMng, 0);
  AvatarAppearanceHelperImpl* builder = handle.m_pImpl;
  if (kind == kKindBuffLooks) {
    if (builder != nullptr) builder->ApplyBuffLooks(m_playerInfo);
    return;
  }
  if (kind == kKindWeaponEffect) {
    if (builder != nullptr) builder->RefreshWeaponEffect(m_playerInfo);
    return;
  }
  ApplyEffectFilterSnapshot(&handle, false);
  const auto position = static_cast<std::int32_t>(kind);
  const auto param = m_processParams.find(position);
  if (builder != nullptr)
    builder->OnResourcesDownloaded(position, id, param != m_processParams.end() ? &param->second : nullptr);
  m_processParams.erase(position);
  if (id == m_pendingDressItem && m_pendingDressForm != -1) {
    if (builder != nullptr) builder->AttachDressEffects(m_pendingDressForm, id);
    m_pendingDressForm = -1;
    m_pendingDressItem = 0;
  }
}

void ActorDownloadHelperImpl::ApplyToPet(std::uint32_t kind, std::int64_t id) {
  auto* pet = dynamic_cast<CCommonPetActorEx*>(m_actor);
  if (pet == nullptr) return;
  PetAppearanceHelperNewEx looks(pet, m_wellknown, 1);
  looks.ApplyAppearance(static_cast<std::uint64_t>(id), static_cast<std::int32_t>(kind));
  for (const auto& [form, entity] : pet->getFormEntities()) entity->Update(0);
  for (const auto& [form, entity] : pet->getFormEntities()) entity->CommitOperations(true);
}

void ActorDownloadHelperImpl::ApplyEffectFilterSnapshot(AvatarAppearanceHelperEx* handle, bool drop) {
  if (handle == nullptr) return;
  if (handle->m_pImpl != nullptr && m_snapshot != nullptr) {
    handle->m_pImpl->m_exceptOnly = m_snapshot->except_only;
    handle->m_pImpl->m_exceptIds = m_snapshot->except_ids;
  }
  if (drop) m_snapshot.reset();
}

}  // namespace KOV_CLIENT
