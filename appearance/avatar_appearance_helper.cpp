#include "appearance/avatar_appearance_helper.h"

#include "core/assert.h"

namespace KOV_CLIENT {

AvatarAppearanceHelperImpl::AvatarAppearanceHelperImpl(CHumanActorEx* avatar, IWellknown* iwellknown, HostUI* pWndMng,
                                                       std::uint8_t sync)
    : m_avatar(avatar), m_wellknown(iwellknown), m_wndMng(pWndMng), m_sync(sync) {
  KOV_ASSERT(avatar);
  KOV_ASSERT(iwellknown);
  KOV_ASSERT(pWndMng);
}

void AvatarAppearanceHelperImpl::ApplyBuffLooks(const PlayerFullInfo&) {}

void AvatarAppearanceHelperImpl::RefreshWeaponEffect(const PlayerFullInfo&) {}

void AvatarAppearanceHelperImpl::OnResourcesDownloaded(std::int32_t, std::int64_t, const TProcessParam*) {}

void AvatarAppearanceHelperImpl::AttachDressEffects(std::int32_t, std::int64_t) {}

AvatarAppearanceHelperEx::AvatarAppearanceHelperEx(CHumanActorEx* avatar, IWellknown* iwellknown, HostUI* pWndMng,
                                                   std::uint8_t sync, int)
    : m_pImpl(new AvatarAppearanceHelperImpl(avatar, iwellknown, pWndMng, sync)) {
  KOV_ASSERT(m_pImpl);
}

AvatarAppearanceHelperEx::~AvatarAppearanceHelperEx() {
  delete m_pImpl;
  m_pImpl = nullptr;
}

}  // namespace KOV_CLIENT
