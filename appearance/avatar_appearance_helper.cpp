/*
 * Makes and destroys the builder and the handle that owns it. The handle allocates the builder in
 * its constructor and deletes it in its destructor, while the builder only borrows the avatar,
 * services and window manager, which must outlive it.
 */
#include "appearance/avatar_appearance_helper.h"

#include "appearance/role_init_cloth.h"
#include "core/assert.h"

namespace KOV_CLIENT {

AvatarAppearanceHelperImpl::AvatarAppearanceHelperImpl(CHumanActorEx* avatar, IWellknown* iwellknown, HostUI* pWndMng,
                                                       std::uint8_t sync)
    : m_avatar(avatar),
      m_wellknown(iwellknown),
      m_wndMng(pWndMng),
      m_sync(sync),
      m_colourApplier(std::make_unique<ExquisiteColourApplier>(avatar, iwellknown)) {
  // The checks run after the initialisers, so the colour applier has already been given the same
  // pointers, null or not.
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
