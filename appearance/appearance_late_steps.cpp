// The builder's late steps, still minimal: each takes its arguments and
// changes nothing (the names it answers are empty, the item none). The
// issue of the face, the effects, the colours, the scales and the water
// level grows them in place, in files of their own.
#include "appearance/avatar_appearance_helper.h"

namespace KOV_CLIENT {

std::int32_t BuffBodyPartOf(std::int32_t type) { return type == 9 || type == 18 || type == 27 || type == 68 ? 2 : 3; }

std::string AvatarAppearanceHelperImpl::FaceFromBuffRecord(bool, std::int64_t) { return {}; }
std::string AvatarAppearanceHelperImpl::DefaultHairResource(bool) { return {}; }
std::string AvatarAppearanceHelperImpl::DefaultFaceResource(bool, std::int32_t) { return {}; }
void AvatarAppearanceHelperImpl::ApplyBuffLooks(const PlayerFullInfo&) {}

void AvatarAppearanceHelperImpl::ResetEffects(bool) {}
void AvatarAppearanceHelperImpl::ApplyAdornmentEffect(std::int32_t, const IItem*, std::int32_t) {}
void AvatarAppearanceHelperImpl::AttachDressAttachEffects(std::int64_t, std::int32_t) {}
void AvatarAppearanceHelperImpl::AttachFollowStandEffects(std::int64_t) {}
void AvatarAppearanceHelperImpl::SetMagicDressAttachEffect(const ActorDownloadRequestParams&) {}
void AvatarAppearanceHelperImpl::ApplyLoveDressEffect(const AppearanceBuildRecord&, std::int64_t, std::int32_t) {}
void AvatarAppearanceHelperImpl::ApplyPveWeaponEffect(const AppearanceBuildRecord&) {}
std::string AvatarAppearanceHelperImpl::PveWeaponEffectName(const AppearanceBuildRecord&) { return {}; }
const IItem* AvatarAppearanceHelperImpl::FindWeaponItem(const AppearanceBuildRecord&) { return nullptr; }
void AvatarAppearanceHelperImpl::ApplyWeaponPose(const AppearanceBuildRecord&) {}
void AvatarAppearanceHelperImpl::ApplyWeaponLinkPose(std::int32_t) {}
void AvatarAppearanceHelperImpl::ApplyTransferEffect(std::int32_t, bool) {}

void AvatarAppearanceHelperImpl::setCosmeticMaterialByPos(std::int32_t, std::int64_t) {}
void AvatarAppearanceHelperImpl::setComplexion(std::int32_t, std::int64_t) {}
void AvatarAppearanceHelperImpl::SetCosmeticLayer(std::int32_t, const char*, const char*) {}
void AvatarAppearanceHelperImpl::AttachCosmeticMaterialEffects(const std::vector<std::string>&) {}
void AvatarAppearanceHelperImpl::ClearCosmeticMaterialEffects() {}
void AvatarAppearanceHelperImpl::ApplyFaceBuffs(const AppearanceBuildRecord&) {}
void AvatarAppearanceHelperImpl::ApplyItemFaceAction(std::int64_t) {}
void AvatarAppearanceHelperImpl::ClearFaceAction() {}
void AvatarAppearanceHelperImpl::LoadNoBrowFace(const AppearanceBuildRecord&) {}
void AvatarAppearanceHelperImpl::ApplyEyeClosedAction(const AppearanceBuildRecord&) {}
void AvatarAppearanceHelperImpl::ReadUnderwearVariants(const AppearanceBuildRecord&) {}
// Until the variants are read the path is handed on as it is.
std::string AvatarAppearanceHelperImpl::MakeVariantResourcePath(std::uint32_t, const char* path) {
  return path != nullptr ? path : "";
}
void AvatarAppearanceHelperImpl::ApplyPartColour(std::int32_t, std::int64_t, const ExquisiteProcessParam*) {}

void AvatarAppearanceHelperImpl::AttachAstrolabeEffects(const AppearanceBuildRecord&) {}
void AvatarAppearanceHelperImpl::ApplyScales(const AppearanceBuildRecord&) {}
void AvatarAppearanceHelperImpl::SetupFollowEffectControl(const AppearanceBuildRecord&) {}
bool AvatarAppearanceHelperImpl::ApplyWaterLevelControl(const AppearanceBuildRecord&) { return false; }

}  // namespace KOV_CLIENT
