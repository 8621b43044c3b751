#pragma once
// AvatarAppearanceHelperEx: the handle through which other code makes the
// builder that dresses one human avatar, on the stack for one call (the
// change-appearance listener with sync 1, the actor downloads with sync 0
// when an item's files have arrived); nothing of a build outlives it but
// what was written into the avatar.
//
// Still minimal: the builder holds its context and its dress-effect filter,
// and the four operations the actor downloads call take their arguments and
// change nothing yet; the appearance builder's issue grows them in place.
#include <cstdint>
#include <set>

class IWellknown;
class PlayerFullInfo;
class TProcessParam;

namespace KOV_CLIENT {

class CHumanActorEx;
class HostUI;

class AvatarAppearanceHelperImpl {
 public:
  // Each null one of avatar, iwellknown and pWndMng writes the assertion
  // line of its name; the builder goes on.
  AvatarAppearanceHelperImpl(CHumanActorEx* avatar, IWellknown* iwellknown, HostUI* pWndMng, std::uint8_t sync);
  virtual ~AvatarAppearanceHelperImpl() = default;
  AvatarAppearanceHelperImpl(const AvatarAppearanceHelperImpl&) = delete;
  AvatarAppearanceHelperImpl& operator=(const AvatarAppearanceHelperImpl&) = delete;

  // After a download: the buff looks (kind -1) and the pve weapon effect
  // (kind -2) of info, an item's position, and the dress effects of an
  // item in a form.
  void ApplyBuffLooks(const PlayerFullInfo& info);
  void RefreshWeaponEffect(const PlayerFullInfo& info);
  void OnResourcesDownloaded(std::int32_t position, std::int64_t id, const TProcessParam* param);
  void AttachDressEffects(std::int32_t form, std::int64_t id);

  CHumanActorEx* avatar() const { return m_avatar; }
  IWellknown* wellknown() const { return m_wellknown; }
  HostUI* wndMng() const { return m_wndMng; }
  std::uint8_t sync() const { return m_sync; }

  // Set: only items of except ids may carry dress effects, and no love or
  // suit effect is attached.
  std::uint8_t m_exceptOnly = 0;
  std::set<std::int64_t> m_exceptIds;

 private:
  CHumanActorEx* m_avatar;  // not owned
  IWellknown* m_wellknown;  // not owned
  HostUI* m_wndMng;         // not owned
  std::uint8_t m_sync;
};

class AvatarAppearanceHelperEx {
 public:
  // The last argument is ignored.
  AvatarAppearanceHelperEx(CHumanActorEx* avatar, IWellknown* iwellknown, HostUI* pWndMng, std::uint8_t sync,
                           int unused = 0);
  virtual ~AvatarAppearanceHelperEx();
  AvatarAppearanceHelperEx(const AvatarAppearanceHelperEx&) = delete;
  AvatarAppearanceHelperEx& operator=(const AvatarAppearanceHelperEx&) = delete;

  // Owned; users call the builder through it.
  AvatarAppearanceHelperImpl* m_pImpl = nullptr;
};

}  // namespace KOV_CLIENT
