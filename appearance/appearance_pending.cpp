// The builder's own steps not yet built: each takes its arguments and
// changes nothing. They move out into their files as they are built.
#include "appearance/avatar_appearance_helper.h"

namespace KOV_CLIENT {

// The change-appearance listener calls this from both doHandle and undoHandle, with the entry's
// info and its flag word. It reads neither and leaves the avatar alone, so on that path the
// listener's own colour step does not depend on it.
void AvatarAppearanceHelperImpl::ApplyChangedAppearance(const PlayerFullInfo&, std::uint32_t) {}
void AvatarAppearanceHelperImpl::ApplyAppearance(AppearanceBuildRecord&, bool) {}
// The record comes back as it was, and m_male keeps its initial 1 unless other code writes that
// public field.
void AvatarAppearanceHelperImpl::ResolveSex(AppearanceBuildRecord&) {}
void AvatarAppearanceHelperImpl::ApplyAllPositions(const AppearanceBuildRecord&) {}
void AvatarAppearanceHelperImpl::ApplyPosition(const AppearanceBuildRecord&, std::int32_t) {}
void AvatarAppearanceHelperImpl::PreparePosition(std::int32_t, std::int64_t) {}

// The custom texts come by value, so the argument is a map of its own even though nothing reads
// it. ApplyItemResources takes the same map by reference and makes none.
void AvatarAppearanceHelperImpl::DressItem(std::int32_t, std::int64_t, const TProcessParam*,
                                           const ExquisiteProcessParam*, const SubPartColour*, CustomTextMap) {}
void AvatarAppearanceHelperImpl::ApplyItemResources(std::int32_t, std::int64_t, const TProcessParam*,
                                                    const ExquisiteProcessParam*, const SubPartColour*,
                                                    const CustomTextMap&) {}
void AvatarAppearanceHelperImpl::ApplyProcessParam(std::int32_t, std::int64_t, const TProcessParam*) {}
void AvatarAppearanceHelperImpl::BuildPaintAndAccessories(std::int32_t, const TProcessParam&) {}
void AvatarAppearanceHelperImpl::ClearPosition(std::int32_t) {}
void AvatarAppearanceHelperImpl::SetSubPart(std::int32_t, const char*, const SubPartColour*) {}
void AvatarAppearanceHelperImpl::SetBodyPart(std::int32_t, const char*) {}
// 0 is also the answer the header gives for an unknown name, so a caller cannot tell the two
// apart.
std::uint32_t AvatarAppearanceHelperImpl::AdornmentResourceCode(const char*) { return 0; }
void AvatarAppearanceHelperImpl::RemoveSlotEffect(std::int32_t) {}
void AvatarAppearanceHelperImpl::RequestPartDownload(std::int32_t, std::int64_t, const ActorDownloadHelper::Files&,
                                                     const ActorDownloadRequestParams&) {}
void AvatarAppearanceHelperImpl::RequestInfoDownload(std::int32_t, const ActorDownloadHelper::Files&,
                                                     const PlayerFullInfo&, const ActorDownloadRequestParams&) {}
void AvatarAppearanceHelperImpl::DeferPartDownload(std::int32_t, std::int64_t, const ActorDownloadHelper::Files&,
                                                   const ActorDownloadRequestParams&, const TProcessParam*) {}

// Null for every id, so the position loops of ApplyScales, SetupFollowEffectControl and
// ApplyWaterLevelControl pass over each position. With a non-zero cloth scale, ApplyScales then
// ends in its fallback of scale 1 and display mode 1.
const IItem* AvatarAppearanceHelperImpl::FindItem(std::int64_t) { return nullptr; }
void AvatarAppearanceHelperImpl::RequestItemResources(const PlayerFullInfo&, std::int32_t, std::int64_t) {}
void AvatarAppearanceHelperImpl::OnResourcesDownloaded(std::int32_t, std::int64_t, const TProcessParam*) {}
void AvatarAppearanceHelperImpl::RefreshWeaponEffect(const PlayerFullInfo&) {}
void AvatarAppearanceHelperImpl::AttachDressEffects(std::int32_t, std::int64_t) {}

void AvatarAppearanceHelperImpl::ApplyCombineDress(AppearanceBuildRecord&) {}
void AvatarAppearanceHelperImpl::ApplyFlyCombineDress(AppearanceBuildRecord&) {}
// The reference fixes the array's length: a pointer or an array of another size does not compile.
// Entries that are 0 stay 0.
void AvatarAppearanceHelperImpl::FillDefaultUnderwear(long long (&)[kBodyPartPositions], std::int32_t) {}
void AvatarAppearanceHelperImpl::ApplyDressHiddenPositions(AppearanceBuildRecord&) {}
// No position counts as hidden, whatever the number, including one outside 0..63.
bool AvatarAppearanceHelperImpl::IsPositionHiddenByDress(std::int32_t) { return false; }

}  // namespace KOV_CLIENT
