#pragma once
// AvatarAppearanceHelperEx: the handle through which other code makes the
// builder that dresses one human avatar, on the stack for one call (the
// change-appearance listener with sync 1, the actor downloads with sync 0
// when an item's files have arrived); nothing of a build outlives it but
// what was written into the avatar, its effects and its download helper.
//
// AvatarAppearanceHelperImpl turns an appearance build record into the
// avatar's look: for each of the 64 body-part positions it clears what the
// position showed, finds the item through the item services (asked for and
// released by every step; none is kept) and puts on its resources, colours,
// accessories and effects. An item whose files are not on disk is asked of
// the avatar's download helper and shown meanwhile as the default outfit's
// item; the helper makes a new builder when the files have arrived.
//
// Item ids are signed; 0 is no item, and -1 finds none. Positions are
// 0..63 (kBodyPartPositions); every step checks the ones it is handed.
// Everything runs on the frame thread. The fields are public: the download
// helper copies its effect filter into them, and tests read them.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actor/sub_part_colour.h"
#include "appearance/appearance_build_record.h"
#include "appearance/exquisite_colour_applier.h"
#include "download/actor_download_helper.h"
#include "scene/avatar_pieces.h"

class IItem;
class IItemDetail;
class IWellknown;

namespace KOV_CLIENT {

class C3DEntity;
class CHumanActorEx;
class HostUI;
class UIRoleInitCloth;

// How a position's item is put on. Every step of every position asks, so
// they are inline.
inline bool IsBodyPartPosition(std::int32_t position) {
  return (position >= 0 && position <= 9) || position == 34 || position == 35 || (position >= 37 && position <= 40) ||
         position == 62 || position == 63;
}
inline bool IsSubPartPosition(std::int32_t position) { return (position >= 10 && position <= 22) || position == 57; }
inline bool IsEffectAdornmentPosition(std::int32_t position) {
  return (position >= 23 && position <= 33) || position == 36 || (position >= 48 && position <= 50) ||
         (position >= 58 && position <= 61);
}
inline bool IsResourceHolderPosition(std::int32_t position) { return position >= 41 && position <= 47; }
inline bool IsCosmeticPosition(std::int32_t position) { return position >= 51 && position <= 54; }
inline bool IsUnderwearPosition(std::int32_t position) { return position == 55 || position == 56; }
// The sub-part index of a sub-part position (position - 10; 13 for 57), -1
// for any other.
inline std::int32_t SubPartIndex(std::int32_t position) {
  if (position == 57) return 13;
  return position >= 10 && position <= 22 ? position - 10 : -1;
}

// The part a face buff of that type changes: 2 (the face) for 9, 18, 27 and
// 68, else 3 (the hair).
std::int32_t BuffBodyPartOf(std::int32_t type);

// A player's custom texts by item id.
using CustomTextMap = std::map<long long, std::string>;

class AvatarAppearanceHelperImpl {
 public:
  // The item an accessory or paint never gets.
  static constexpr std::int64_t kNoProcessItem = 616419401;

  // Each null one of avatar, iwellknown and pWndMng writes the assertion
  // line of its name; the builder goes on. None is owned.
  AvatarAppearanceHelperImpl(CHumanActorEx* avatar, IWellknown* iwellknown, HostUI* pWndMng, std::uint8_t sync);
  virtual ~AvatarAppearanceHelperImpl();
  AvatarAppearanceHelperImpl(const AvatarAppearanceHelperImpl&) = delete;
  AvatarAppearanceHelperImpl& operator=(const AvatarAppearanceHelperImpl&) = delete;

  // The build (appearance_apply.cpp). A record copied from info, default
  // underwear, the mask's strategies, hidden positions, the dress-effect
  // filter, then ApplyAppearance; keepHandSubParts from bits 0x4000 and
  // 0x80000 of the mask.
  void ApplyChangedAppearance(const PlayerFullInfo& info, std::uint32_t strategyMask);
  // The batch is begun only when sync is 0, and always ended and refreshed.
  void ApplyAppearance(AppearanceBuildRecord& record, bool keepHandSubParts);
  void ResolveSex(AppearanceBuildRecord& record);
  void ApplyAllPositions(const AppearanceBuildRecord& record);
  void ApplyPosition(const AppearanceBuildRecord& record, std::int32_t position);
  void PreparePosition(std::int32_t position, std::int64_t id);

  // Dressing one item (appearance_dress.cpp).
  void DressItem(std::int32_t position, std::int64_t id, const TProcessParam* param,
                 const ExquisiteProcessParam* exquisite, const SubPartColour* colour, CustomTextMap customTexts);
  void ApplyItemResources(std::int32_t position, std::int64_t id, const TProcessParam* param,
                          const ExquisiteProcessParam* exquisite, const SubPartColour* colour,
                          const CustomTextMap& customTexts);
  void ApplyProcessParam(std::int32_t position, std::int64_t id, const TProcessParam* param);
  void BuildPaintAndAccessories(std::int32_t position, const TProcessParam& param);
  void ClearPosition(std::int32_t position);
  // Only for sub-part positions; a null name clears the sub-part.
  void SetSubPart(std::int32_t position, const char* name, const SubPartColour* colour);
  // Nothing for a null name.
  void SetBodyPart(std::int32_t position, const char* name);
  // 0 without the game data service or for a name it does not know.
  std::uint32_t AdornmentResourceCode(const char* name);
  void RemoveSlotEffect(std::int32_t position);
  // The three ways of asking the avatar's download helper for files; each
  // gives it the context objects when it lacks them and a fresh snapshot
  // of the dress-effect filter.
  void RequestPartDownload(std::int32_t position, std::int64_t id, const ActorDownloadHelper::Files& files,
                           const ActorDownloadRequestParams& params);
  void RequestInfoDownload(std::int32_t task, const ActorDownloadHelper::Files& files, const PlayerFullInfo& info,
                           const ActorDownloadRequestParams& params);
  void DeferPartDownload(std::int32_t position, std::int64_t id, const ActorDownloadHelper::Files& files,
                         const ActorDownloadRequestParams& params, const TProcessParam* param);

  // The download loop (appearance_download_loop.cpp). Null for an unknown
  // id or without the item services.
  const IItem* FindItem(std::int64_t id);
  void RequestItemResources(const PlayerFullInfo& record, std::int32_t position, std::int64_t id);
  // After a download: an item's position, the pve weapon effect (kind -2),
  // and the dress effects of a two-form dress in a form.
  void OnResourcesDownloaded(std::int32_t position, std::int64_t id, const TProcessParam* param);
  void RefreshWeaponEffect(const PlayerFullInfo& info);
  void AttachDressEffects(std::int32_t form, std::int64_t id);

  // Record rewrites (appearance_combine.cpp).
  void ApplyCombineDress(AppearanceBuildRecord& record);
  void ApplyFlyCombineDress(AppearanceBuildRecord& record);
  // Empty positions 47 and 48 get the initial clothes of keys 55 and 56.
  void FillDefaultUnderwear(long long (&items)[kBodyPartPositions], std::int32_t sex);
  void ApplyDressHiddenPositions(AppearanceBuildRecord& record);
  bool IsPositionHiddenByDress(std::int32_t position);

  // ---- Late steps: buff looks, cosmetics, face and underwear
  // ---- (appearance_face.cpp), effects (appearance_effects.cpp), astrolabe,
  // ---- scales, follow control and water level (appearance_scales.cpp).
  // Buff looks.
  std::string FaceFromBuffRecord(bool male, std::int64_t value);
  std::string DefaultHairResource(bool male);
  std::string DefaultFaceResource(bool male, std::int32_t number);
  // After the download of kind -1.
  void ApplyBuffLooks(const PlayerFullInfo& info);
  // Effects.
  void ResetEffects(bool keepHandSubParts);
  void ApplyAdornmentEffect(std::int32_t position, const IItem* item, std::int32_t career);
  void AttachDressAttachEffects(std::int64_t id, std::int32_t position);
  void AttachFollowStandEffects(std::int64_t id);
  void SetMagicDressAttachEffect(const ActorDownloadRequestParams& params);
  void ApplyLoveDressEffect(const AppearanceBuildRecord& record, std::int64_t id, std::int32_t position);
  void ApplyPveWeaponEffect(const AppearanceBuildRecord& record);
  std::string PveWeaponEffectName(const AppearanceBuildRecord& record);
  const IItem* FindWeaponItem(const AppearanceBuildRecord& record);
  void ApplyWeaponPose(const AppearanceBuildRecord& record);
  void ApplyWeaponLinkPose(std::int32_t career);
  void ApplyTransferEffect(std::int32_t career, bool enabled);
  // Cosmetics, face and skin.
  void setCosmeticMaterialByPos(std::int32_t position, std::int64_t id);
  void setComplexion(std::int32_t position, std::int64_t id);
  void SetCosmeticLayer(std::int32_t layer, const char* material1, const char* material2);
  void AttachCosmeticMaterialEffects(const std::vector<std::string>& files);
  void ClearCosmeticMaterialEffects();
  void ApplyFaceBuffs(const AppearanceBuildRecord& record);
  void ApplyItemFaceAction(std::int64_t id);
  void ClearFaceAction();
  void LoadNoBrowFace(const AppearanceBuildRecord& record);
  void ApplyEyeClosedAction(const AppearanceBuildRecord& record);
  void ReadUnderwearVariants(const AppearanceBuildRecord& record);
  // The path with "\\" as "/", in lower case, the character six places
  // before the file name's end the variant's number (a shorter name stays);
  // empty for null.
  std::string MakeVariantResourcePath(std::uint32_t variant, const char* path);
  // The variant read for underwear position 55 or 56; any other writes an
  // error line and gives 1.
  std::uint32_t UnderwearVariantOf(std::int32_t position);
  void ApplyPartColour(std::int32_t position, std::int64_t id, const ExquisiteProcessParam* exquisite);
  // Astrolabe, scales, follow control, water level.
  void AttachAstrolabeEffects(const AppearanceBuildRecord& record);
  void ApplyScales(const AppearanceBuildRecord& record);
  void SetupFollowEffectControl(const AppearanceBuildRecord& record);
  // True when a water-level control was added.
  bool ApplyWaterLevelControl(const AppearanceBuildRecord& record);
  // ---- End of the late steps.

  // The avatar's sex for resource choices; ResolveSex sets it.
  std::uint8_t m_male = 1;
  CHumanActorEx* m_avatar;  // not owned
  // The item services (26372) and the game data service (32001) are asked
  // of it for each use and released after it.
  IWellknown* m_wellknown;  // not owned
  // The graphics settings and the renderer of new entities.
  HostUI* m_wndMng;  // not owned
  // 1: every part, sub-part, layer and effect loads synchronously.
  std::uint8_t m_sync;
  // 0: part downloads are deferred rather than started.
  std::uint8_t m_immediateDownloads = 1;
  // The exclusive groups of the effect adornments of the current pass.
  std::uint32_t m_exclusiveMask = 0;
  // Positions whose files are being downloaded.
  std::set<std::uint32_t> m_pendingPositions;
  // The ids of the current pass, in position order.
  std::vector<std::int64_t> m_appliedIds;
  // Whether the worn face takes cosmetic materials.
  std::uint8_t m_cosmeticsAllowed = 1;
  // Put on at position 2 instead of the face's own resource when not empty.
  std::string m_noBrowFace;
  // Set: only items of except ids may carry dress effects, and no love or
  // suit effect is attached. Only ever set, so it holds for every later
  // call on the builder.
  std::uint8_t m_exceptOnly = 0;
  std::set<std::int64_t> m_exceptIds;
  // The paints of the item being put on, handed to the entity.
  std::vector<BodyPartColorPair> m_colourLayers;
  // 1 during a build of a dress-seat dressed record.
  std::uint8_t m_resetPartColour = 0;
  std::unique_ptr<ExquisiteColourApplier> m_colourApplier;
  // Only while FillDefaultUnderwear runs.
  std::unique_ptr<UIRoleInitCloth> m_initCloth;
  std::uint32_t m_underwearVariant55 = 1;
  std::uint32_t m_underwearVariant56 = 1;
  // The item whose complexion uses the alternative colour rule, or -1.
  std::int64_t m_complexionId = -1;

 private:
  // The steps of one position over the item it has already found for id
  // (null: none), so that a position asks the item services once.
  void DressItem(const IItem* item, std::int32_t position, std::int64_t id, const TProcessParam* param,
                 const ExquisiteProcessParam* exquisite, const SubPartColour* colour, const CustomTextMap& customTexts);
  void ApplyItemResources(const IItem* item, std::int32_t position, std::int64_t id, const TProcessParam* param,
                          const ExquisiteProcessParam* exquisite, const SubPartColour* colour,
                          const CustomTextMap& customTexts);
  void AttachDressAttachEffects(const IItem* item, std::int64_t id, std::int32_t position);
  void AttachFollowStandEffects(const IItem* item, std::int64_t id);
  void ApplyLoveDressEffect(const AppearanceBuildRecord& record, const IItem* item, std::int32_t position);

  // An accessory's model entity as its detail asks for it; null when none
  // could be made.
  C3DEntity* MakeAccessoryEntity(const IItemDetail& detail);
  // The avatar's download helper, given the context objects when it lacks
  // them; null without one.
  ActorDownloadHelper* PrepareDownloads();
  void HandSnapshot(ActorDownloadHelper& downloads);
};

class AvatarAppearanceHelperEx {
 public:
  // The last argument is ignored. A builder that could not be made writes
  // the assertion line "m_pImpl".
  AvatarAppearanceHelperEx(CHumanActorEx* avatar, IWellknown* iwellknown, HostUI* pWndMng, std::uint8_t sync,
                           int unused = 0);
  virtual ~AvatarAppearanceHelperEx();
  AvatarAppearanceHelperEx(const AvatarAppearanceHelperEx&) = delete;
  AvatarAppearanceHelperEx& operator=(const AvatarAppearanceHelperEx&) = delete;

  // Owned; users call the builder through it.
  AvatarAppearanceHelperImpl* m_pImpl = nullptr;
};

}  // namespace KOV_CLIENT
