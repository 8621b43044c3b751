// Dressing one item at one position, clearing a position, and asking the
// avatar's download helper for files.
#include <algorithm>
#include <cstring>
#include <memory>

#include "actor/custom_text_manager.h"
#include "actor/human_actor_ex.h"
#include "appearance/avatar_appearance_helper.h"
#include "core/log/log.h"
#include "engine/skeleton.h"
#include "host/host_ui.h"
#include "items/item_services.h"
#include "module_base/interface_ptr.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "scene/avatar_entity.h"
#include "scene/entity_factory.h"
#include "scene/model_entity.h"
#include "scene/skeleton_model_entity.h"

namespace KOV_CLIENT {
namespace {

// The category of the accessory animation line.
constexpr int kAccessoryLogCategory = 260;

// At most three of values, in order; the others keep what out held.
void TakeThree(const std::vector<float>& values, float* out) {
  // An empty list changes nothing, and two values leave out[2] as it was. The fourth place is the
  // caller's, for saturation or brightness.
  std::copy_n(values.begin(), std::min<std::size_t>(values.size(), 3), out);
}

}  // namespace

// For callers that hold only an id, such as OnResourcesDownloaded; ApplyPosition already has the
// item and calls the other overload, which saves a second look-up.
void AvatarAppearanceHelperImpl::DressItem(std::int32_t position, std::int64_t id, const TProcessParam* param,
                                           const ExquisiteProcessParam* exquisite, const SubPartColour* colour,
                                           CustomTextMap customTexts) {
  DressItem(FindItem(id), position, id, param, exquisite, colour, customTexts);
}

void AvatarAppearanceHelperImpl::DressItem(const IItem* item, std::int32_t position, std::int64_t id,
                                           const TProcessParam* param, const ExquisiteProcessParam* exquisite,
                                           const SubPartColour* colour, const CustomTextMap& customTexts) {
  if (item != nullptr && IsEffectAdornmentPosition(position)) {
    // Positions 33 and 36 share effect slot 33, so the effect there is removed before the one of
    // the item at 36 is put up.
    if (position == 36) {
      RemoveSlotEffect(33);
      ApplyAdornmentEffect(33, item, 0);
    } else {
      ApplyAdornmentEffect(position, item, 0);
    }
  }
  ApplyItemResources(item, position, id, param, exquisite, colour, customTexts);
  setCosmeticMaterialByPos(position, id);
  setComplexion(position, id);
  AttachDressAttachEffects(item, id, position);
  AttachFollowStandEffects(item, id);
}

void AvatarAppearanceHelperImpl::ApplyItemResources(std::int32_t position, std::int64_t id, const TProcessParam* param,
                                                    const ExquisiteProcessParam* exquisite, const SubPartColour* colour,
                                                    const CustomTextMap& customTexts) {
  ApplyItemResources(FindItem(id), position, id, param, exquisite, colour, customTexts);
}

// Puts on the part of the item that belongs to the given position. An item with resources for
// positions 2 and 3 therefore needs two calls, one for each, and its entries for other positions
// are skipped.
void AvatarAppearanceHelperImpl::ApplyItemResources(const IItem* item, std::int32_t position, std::int64_t id,
                                                    const TProcessParam* param, const ExquisiteProcessParam* exquisite,
                                                    const SubPartColour* colour, const CustomTextMap& customTexts) {
  if (item == nullptr || m_avatar == nullptr) return;
  const IDressInfo* dress = item->GetDressInfo();
  if (position == 2) {
    // Only a dress of sub-type 2 changes the cosmetics switch; another item at position 2 leaves
    // it as it was last set.
    if (dress != nullptr && item->GetSubType() == 2) {
      m_cosmeticsAllowed = dress->AllowsCosmetics() ? 1 : 0;
      m_avatar->setAvatarEntityOption(m_cosmeticsAllowed != 0);
    }
    // Stands before the null check on dress, so the face action runs for an item without dress
    // info too.
    ApplyItemFaceAction(id);
  }
  if (dress == nullptr) return;
  for (const DressResource& entry : dress->GetResourceList()) {
    if (entry.position != position) continue;
    const std::int32_t p = entry.position;
    if (IsSubPartPosition(p)) {
      SetSubPart(p, entry.name.c_str(), colour);
      CustomTextDefinition definition;
      if (item->GetCustomTextDefinition(definition)) {
        auto text = std::make_unique<CustomTextInfo>();
        text->part_name = definition.texts[0];
        text->sub_part_name = definition.texts[1];
        text->texture_name = definition.texts[2];
        text->font = definition.texts[3];
        text->content = definition.texts[4];
        text->text_b = definition.texts[6];
        text->value = static_cast<std::int32_t>(definition.last);
        // The player's own text, kept by item id, replaces the content the item defines; the part,
        // texture and font remain the item's.
        if (const auto own = customTexts.find(id); own != customTexts.end()) text->content = own->second;
        m_avatar->adoptCustomText(SubPartIndex(p), std::move(text));
      }
    } else if (IsUnderwearPosition(p)) {
      // Underwear comes in the variant read from the player's record, so the file name is derived
      // from the entry's and not used as listed.
      const std::string name =
          MakeVariantResourcePath(p == 55 ? m_underwearVariant55 : m_underwearVariant56, entry.name.c_str());
      SetBodyPart(p, name.c_str());
    } else if (!IsResourceHolderPosition(p)) {
      // At position 2 a loaded no-brow face takes the place of the item's own file.
      SetBodyPart(p, position == 2 && !m_noBrowFace.empty() ? m_noBrowFace.c_str() : entry.name.c_str());
      if (position == 5 && item->GetSubType() != 9) {
        if (CSkeletonModelEntity* entity = m_avatar->getEntity()) entity->SetLayerVisible(EngineBodyPartIndex(5));
      }
    }
    ApplyProcessParam(position, id, param);
    ApplyPartColour(position, id, exquisite);
  }
}

void AvatarAppearanceHelperImpl::ApplyProcessParam(std::int32_t position, std::int64_t id, const TProcessParam* param) {
  // BuildPaintAndAccessories appends to this list, so layers from the previous position must go
  // first. The list is handed to the entity even when empty, which keeps old paint from staying on
  // a part that has none.
  m_colourLayers.clear();
  // Paint and accessories wait while the position is pending, because the default outfit's item
  // may be worn there in the meantime and they belong to the other one. A later call without the
  // pending mark adds them.
  if (m_pendingPositions.count(static_cast<std::uint32_t>(position)) == 0 && param != nullptr && id != kNoProcessItem)
    BuildPaintAndAccessories(position, *param);
  if (AvatarEntity* entity = m_avatar != nullptr ? m_avatar->getAvatarEntity() : nullptr)
    entity->SetBodyPartColorSets(EngineBodyPartIndex(position), m_colourLayers);
}

void AvatarAppearanceHelperImpl::BuildPaintAndAccessories(std::int32_t position, const TProcessParam& param) {
  InterfacePtr<IZkItemPlayer> items(m_wellknown);
  IZkResMng* configs = items ? items->GetResMng() : nullptr;
  if (configs == nullptr || m_avatar == nullptr) return;
  const bool sync = m_sync != 0;
  const std::int32_t index = EngineBodyPartIndex(position);
  for (const TAccessoryData& accessory : param.accessories.accessories) {
    // Accessories are filtered by body part; the paint bottles further down are not, and each
    // known one goes to this position.
    if (accessory.bodypart != position) continue;
    const IItem* config = configs->GetItemConfig(static_cast<std::uint64_t>(accessory.accessory));
    if (config == nullptr) continue;
    const IItemDetail* detail = config->GetDetail();
    ZARO::AttachRecord record;
    std::copy(std::begin(accessory.org), std::end(accessory.org), record.offset_a);
    std::copy(std::begin(accessory.dir), std::end(accessory.dir), record.offset_b);
    record.mode = 1;
    // The record's colour field carries the scale in its first three values and rotate_angel in
    // the fourth.
    std::copy(std::begin(accessory.scale), std::end(accessory.scale), record.colour);
    record.colour[3] = accessory.rotate_angel;
    std::copy(std::begin(accessory.offset), std::end(accessory.offset), record.offset_c);
    // Cut to leave room for the terminator written below: a 16-byte name field would keep 15
    // characters.
    const std::size_t length = std::min<std::size_t>(accessory.mesh_name.size(), sizeof(record.name) - 1);
    std::memcpy(record.name, accessory.mesh_name.data(), length);
    record.name[length] = '\0';
    record.value = accessory.obj_idx;
    record.bone_key = EngineBodyPartIndex(accessory.bodypart);
    record.id = accessory.equip_access_idx;
    if (detail != nullptr) {
      record.strings = detail->GetAnimationNames();
      record.entity = MakeAccessoryEntity(*detail);
    }
    m_avatar->addAccessory(record, sync);
  }
  for (const TPaintData& paint : param.paint_bottles.bottles) {
    const IItem* config = configs->GetItemConfig(static_cast<std::uint64_t>(paint.paint_bottle));
    if (config == nullptr) continue;
    BodyPartColorPair layer;
    if (const IItemDetail* detail = config->GetDetail()) {
      TakeThree(detail->GetColourFactors(), layer.factorA);
      TakeThree(detail->GetColourOffsets(), layer.factorB);
    }
    layer.factorA[3] = paint.saturation;
    layer.factorB[3] = paint.brightness;
    // Each bottle is applied at once and also kept as a layer, in bottle order, for
    // ApplyProcessParam to hand over.
    m_avatar->setColorFactor(layer.factorA, 4, layer.factorB, 4, static_cast<float>(index), true);
    m_colourLayers.push_back(layer);
  }
}

// Returns null when there is no factory or the skeleton model cannot be made; the caller stores
// that null in the attach record as it is.
C3DEntity* AvatarAppearanceHelperImpl::MakeAccessoryEntity(const IItemDetail& detail) {
  CEntityFactory* factory = CEntityFactory::Instance(nullptr);
  if (factory == nullptr) return nullptr;
  IEngineObject* engine = m_wndMng != nullptr ? m_wndMng->GetEngine() : nullptr;
  const int quality = engine != nullptr ? engine->GetRenderLod() : 0;
  const bool sync = m_sync != 0;
  const std::string& file = detail.GetModelFile();
  // Only kind 1 has a skeleton and plays an action; other kinds are returned as plain models.
  if (detail.GetModelKind() != 1) return factory->CreateModelEntity(file, file, quality, sync, 0);
  CSkeletonModelEntity* model = factory->CreateSkeletonModelEntity(file, file, quality, sync, 0, 1, nullptr, 0);
  if (model == nullptr) return nullptr;
  log_pieces("", kAccessoryLogCategory, LogLevel::debug, 0, 0, detail.GetAnimationName().c_str());
  model->SetChannelTransitionMode(0, 0);
  model->PlayAction(0, detail.GetAnimationName().c_str(), true, true);
  return model;
}

// The tests are independent, since a position can need more than one of these steps. Position 9
// has engine index -1, so part effects and colour are left alone for it. An ordinary body part
// keeps its model here; SetBodyPart replaces it later.
void AvatarAppearanceHelperImpl::ClearPosition(std::int32_t position) {
  if (m_avatar == nullptr) return;
  const std::int32_t index = EngineBodyPartIndex(position);
  if (index != -1) {
    m_avatar->dropPartEffects(index);
    if ((m_sync != 0 || m_resetPartColour != 0) && m_avatar->getEntity() != nullptr)
      m_avatar->getEntity()->SetColorFactor(static_cast<float>(index));
  }
  if (IsEffectAdornmentPosition(position)) RemoveSlotEffect(position);
  if (IsSubPartPosition(position)) SetSubPart(position, nullptr, nullptr);
  if (IsCosmeticPosition(position)) m_avatar->setCosmetic(position - 51, nullptr, nullptr, m_sync != 0);
}

// A null name empties the sub-part: the code is then 0 and the colour is ignored.
void AvatarAppearanceHelperImpl::SetSubPart(std::int32_t position, const char* name, const SubPartColour* colour) {
  if (!IsSubPartPosition(position) || m_avatar == nullptr) return;
  if (name != nullptr) {
    m_avatar->setSubPart(SubPartIndex(position), name, AdornmentResourceCode(name), m_sync != 0, colour);
  } else {
    m_avatar->setSubPart(SubPartIndex(position), nullptr, 0, m_sync != 0, nullptr);
  }
}

// A null name is ignored here, while SetSubPart takes it as a request to clear. The position is
// passed on unconverted, not as an engine index.
void AvatarAppearanceHelperImpl::SetBodyPart(std::int32_t position, const char* name) {
  if (name != nullptr && m_avatar != nullptr) m_avatar->setBodyPart(position, name, m_sync != 0);
}

// Gives 0 when there are no tables or no name, the same code SetSubPart passes when clearing.
std::uint32_t AvatarAppearanceHelperImpl::AdornmentResourceCode(const char* name) {
  InterfacePtr<IGameDataService> data(m_wellknown);
  const IGameTableSet* tables = data ? data->GetTableSet() : nullptr;
  return tables != nullptr && name != nullptr ? tables->GetResourceCode(name) : 0;
}

void AvatarAppearanceHelperImpl::RemoveSlotEffect(std::int32_t position) {
  if (DancerEffectsMng* effects = m_avatar != nullptr ? m_avatar->getDancerEffects() : nullptr)
    effects->clearFixedEffect(position);
}

// The three request methods go through here; null tells them to drop the request. The services are
// handed over only when the helper asks for them.
ActorDownloadHelper* AvatarAppearanceHelperImpl::PrepareDownloads() {
  ActorDownloadHelper* downloads = m_avatar != nullptr ? m_avatar->getDownloads() : nullptr;
  if (downloads == nullptr) return nullptr;
  if (downloads->NeedsContext()) {
    downloads->SetWellKnown(m_wellknown);
    downloads->SetWndMng(m_wndMng);
  }
  return downloads;
}

// The helper gets its own copy, because the files can arrive after this builder is gone.
void AvatarAppearanceHelperImpl::HandSnapshot(ActorDownloadHelper& downloads) {
  downloads.SetEffectFilterSnapshot(
      std::make_unique<ActorEffectFilterSnapshot>(ActorEffectFilterSnapshot{m_exceptOnly, m_exceptIds}));
}

void AvatarAppearanceHelperImpl::RequestPartDownload(std::int32_t position, std::int64_t id,
                                                     const ActorDownloadHelper::Files& files,
                                                     const ActorDownloadRequestParams& params) {
  ActorDownloadHelper* downloads = PrepareDownloads();
  if (downloads == nullptr) return;
  // Parameters and snapshot are in place before the start, so the request does not begin with
  // those of an earlier one.
  downloads->SetRequestParams(params);
  HandSnapshot(*downloads);
  downloads->StartPartDownload(static_cast<std::uint32_t>(position), id, files);
}

// For work on a whole player, not one item: the task number takes the position's place and the id
// is 0.
void AvatarAppearanceHelperImpl::RequestInfoDownload(std::int32_t task, const ActorDownloadHelper::Files& files,
                                                     const PlayerFullInfo& info,
                                                     const ActorDownloadRequestParams& params) {
  ActorDownloadHelper* downloads = PrepareDownloads();
  if (downloads == nullptr) return;
  downloads->SetPlayerInfo(info);
  downloads->SetRequestParams(params);
  HandSnapshot(*downloads);
  downloads->StartPartDownload(static_cast<std::uint32_t>(task), 0, files);
}

void AvatarAppearanceHelperImpl::DeferPartDownload(std::int32_t position, std::int64_t id,
                                                   const ActorDownloadHelper::Files& files,
                                                   const ActorDownloadRequestParams& params,
                                                   const TProcessParam* param) {
  ActorDownloadHelper* downloads = PrepareDownloads();
  if (downloads == nullptr) return;
  HandSnapshot(*downloads);
  // Both pointers are to the caller's objects, and params is a local in RequestItemResources, so
  // they can be relied on only during this call.
  downloads->DeferPartDownload(static_cast<std::uint32_t>(position), id, files, &params, param);
}

}  // namespace KOV_CLIENT
