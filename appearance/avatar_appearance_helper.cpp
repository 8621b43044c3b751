#include "appearance/avatar_appearance_helper.h"

#include "appearance/role_init_cloth.h"
#include "core/assert.h"

namespace KOV_CLIENT {

bool IsBodyPartPosition(std::int32_t position) {
  return (position >= 0 && position <= 9) || position == 34 || position == 35 || (position >= 37 && position <= 40) ||
         position == 62 || position == 63;
}

bool IsSubPartPosition(std::int32_t position) { return (position >= 10 && position <= 22) || position == 57; }

bool IsEffectAdornmentPosition(std::int32_t position) {
  return (position >= 23 && position <= 33) || position == 36 || (position >= 48 && position <= 50) ||
         (position >= 58 && position <= 61);
}

bool IsResourceHolderPosition(std::int32_t position) { return position >= 41 && position <= 47; }

bool IsCosmeticPosition(std::int32_t position) { return position >= 51 && position <= 54; }

bool IsUnderwearPosition(std::int32_t position) { return position == 55 || position == 56; }

std::int32_t SubPartIndex(std::int32_t position) {
  if (position == 57) return 13;
  return position >= 10 && position <= 22 ? position - 10 : -1;
}

AvatarAppearanceHelperImpl::AvatarAppearanceHelperImpl(CHumanActorEx* avatar, IWellknown* iwellknown, HostUI* pWndMng,
                                                       std::uint8_t sync)
    : m_avatar(avatar),
      m_wellknown(iwellknown),
      m_wndMng(pWndMng),
      m_sync(sync),
      m_colourApplier(std::make_unique<ExquisiteColourApplier>(avatar, iwellknown)) {
  KOV_ASSERT(avatar);
  KOV_ASSERT(iwellknown);
  KOV_ASSERT(pWndMng);
}

AvatarAppearanceHelperImpl::~AvatarAppearanceHelperImpl() = default;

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
