// The builder's face and skin: the buff looks and their default faces and
// hair, the cosmetic materials of positions 51 to 54, the complexion, the
// face buffs, the face actions and the eyes-closed look, the face without
// eyebrows, the underwear's colour variants and the part colours.
#include <cctype>
#include <string>

#include "actor/human_actor_ex.h"
#include "appearance/avatar_appearance_helper.h"
#include "core/log/log.h"
#include "host/host_ui.h"
#include "items/item_services.h"
#include "module_base/interface_ptr.h"
#include "platform/client_frame/avatar/effectmng/effect_mng.h"
#include "records/social_records.h"
#include "scene/avatar_entity.h"

namespace KOV_CLIENT {
namespace {

// Changes the avatar's face, hair, skin and cosmetics from buffs and worn items. ApplyBuffLooks
// and ApplyFaceBuffs both walk a record's buffs, build resource paths from them and set body parts
// 2 and 3, but only ApplyFaceBuffs checks for files that must be downloaded first. Cosmetics
// combine a material layer with effects under this group name, and the two are cleared separately.
// The sex, m_noBrowFace and the underwear variants are kept in members, so they have to be set
// before the methods that read them.
constexpr const char* kCosmeticGroup = "COSMETIC_MATERIAL_ATTACH_EFFECT";
// Compared with a buff's effect_type. The 9 in IsRecordFaceType is a buff_id, a different field,
// so the two must not be merged.
constexpr std::int32_t kFaceBuffKind = 9;
constexpr std::int32_t kMaskBuffKind = 19;
constexpr std::int32_t kMaskType = 28;
constexpr std::int32_t kFaceRedressType = 29;
// The avatar entity's face layer.
constexpr int kFaceLayer = 1;

// These types read effect_value as the key of a buff record, those of IsDefaultFaceType as a
// number from 1 to 6 for DefaultFaceResource.
bool IsRecordFaceType(std::int32_t type) { return type == 9 || type == 68; }
bool IsDefaultFaceType(std::int32_t type) { return type == 18 || type == 27; }

const char* Flag(std::uint8_t sync) { return sync != 0 ? "true" : "false"; }

// The item sub-type each cosmetic position takes.
std::int32_t CosmeticSubType(std::int32_t position) { return 2000 + (position - 51); }

}  // namespace

// Body part 2 is the face and 3 the hair. ApplyFaceBuffs skips all but the four face types before
// it calls this, so it gets 2 there.
std::int32_t BuffBodyPartOf(std::int32_t type) { return IsRecordFaceType(type) || IsDefaultFaceType(type) ? 2 : 3; }

// Without the tables or the record the result is an empty string, not a default face.
std::string AvatarAppearanceHelperImpl::FaceFromBuffRecord(bool male, std::int64_t value) {
  InterfacePtr<IGameDataService> data(m_wellknown);
  const IGameTableSet* tables = data ? data->GetTableSet() : nullptr;
  const IBuffRecord* buff = tables != nullptr ? tables->GetBuffRecord(value) : nullptr;
  if (buff == nullptr) return {};
  const std::string& text = buff->GetFaceText(male ? 0 : 1);
  const std::size_t first = text.find(',');
  std::string id = text;
  if (first != std::string::npos) {
    const std::size_t last = text.rfind(',');
    // With the text "7,100,200" a male gets what lies between the first and last comma, "100", and
    // a female what follows the last comma, "200". Text without a comma is the id as a whole. The
    // id then serves as both folder and file name, as in "100/100.BPT".
    id = male ? text.substr(first + 1, last - first - (last > first ? 1 : 0)) : text.substr(last + 1);
  }
  return std::string(male ? "../resources/art/role/BodyPart/male/face/"
                          : "../resources/art/role/BodyPart/female/face/") +
         id + "/" + id + ".BPT";
}

std::string AvatarAppearanceHelperImpl::DefaultHairResource(bool male) {
  return male ? "../resources/art/role/BodyPart/male/hair/103999999/103999999.BPT"
              : "../resources/art/role/BodyPart/female/hair/113999999/113999999.BPT";
}

std::string AvatarAppearanceHelperImpl::DefaultFaceResource(bool male, std::int32_t number) {
  // The default faces are written in lower case, unlike the others.
  static constexpr const char* kIds[6] = {"2904001", "2903001", "2905001", "2907001", "2908001", "2906001"};
  // The number comes straight from the buff's value, so this range check also guards the array
  // index below.
  if (number < 1 || number > 6) return {};
  // The ids are not in ascending order, so the number is an index and not part of the id: male
  // number 3 gives "10" and "2905001", thus "102905001".
  const std::string id = std::string(male ? "10" : "11") + kIds[number - 1];
  return std::string("../resources/art/role/bodypart/") + (male ? "male" : "female") + "/face/" + id + "/" + id +
         ".bpt";
}

// Works on a copy of the player's info and applies its buffs in list order, so a later buff
// overrides the face of an earlier one.
void AvatarAppearanceHelperImpl::ApplyBuffLooks(const PlayerFullInfo& info) {
  InterfacePtr<IZkItemPlayer> items(m_wellknown);
  if (!items || m_avatar == nullptr) return;
  AppearanceBuildRecord copy;
  copy = info;
  // The sex is resolved before m_male is read below. LoadNoBrowFace also precedes the loop because
  // position 54 is refused while m_noBrowFace is empty.
  ResolveSex(copy);
  LoadNoBrowFace(copy);
  DancerEffectsMng* effects = m_avatar->getDancerEffects();
  // Slot 2 and the cosmetic effects are emptied even when there are no buffs, so that an earlier
  // look does not linger.
  if (effects != nullptr) effects->clearFixedEffect(2);
  ClearCosmeticMaterialEffects();
  const bool male = m_male != 0;
  for (const BuffInfo& buff : copy.m_buffs) {
    if (buff.effect_type == kFaceBuffKind) {
      ClearFaceAction();
      if (IsRecordFaceType(buff.buff_id) || IsDefaultFaceType(buff.buff_id)) {
        const std::string face = IsRecordFaceType(buff.buff_id)
                                     ? FaceFromBuffRecord(male, buff.effect_value)
                                     : DefaultFaceResource(male, static_cast<std::int32_t>(buff.effect_value));
        // The running load of part 2 is cancelled before the buff's face is set, so that it cannot
        // replace that face afterwards. The mask below and ApplyFaceBuffs do the same.
        m_avatar->cancelBodyPartLoad(2);
        SetBodyPart(2, face.c_str());
      }
      // The default hair is set for every buff of this kind, even when its type names no face.
      // ApplyFaceBuffs skips such buffs entirely.
      SetBodyPart(3, DefaultHairResource(male).c_str());
    } else if (buff.effect_type == kMaskBuffKind && buff.buff_id == kMaskType) {
      ClearFaceAction();
      // The mask is left out here, but the face action has already been cleared.
      if (items->KeepsMaskLookAway()) continue;
      // The worn pieces at 1, 17 and 2 are taken off before the mask's face goes on; clearing
      // position 2 afterwards would take the new face off again.
      ClearPosition(1);
      SetSubPart(17, nullptr, nullptr);
      ClearPosition(2);
      const std::string face = FaceFromBuffRecord(male, buff.effect_value);
      m_avatar->cancelBodyPartLoad(2);
      SetBodyPart(2, face.c_str());
      InterfacePtr<IGameDataService> data(m_wellknown);
      const IGameTableSet* tables = data ? data->GetTableSet() : nullptr;
      const IBuffRecord* record = tables != nullptr ? tables->GetBuffRecord(buff.effect_value) : nullptr;
      if (record != nullptr && effects != nullptr)
        for (const std::string& name : record->GetEffectNames(copy.m_sex))
          effects->setFixedEffect(2, name.c_str(), m_sync != 0);
    } else if (buff.effect_type == kMaskBuffKind && buff.buff_id == kFaceRedressType) {
      // From here on the dress effects are limited to the ids in m_exceptIds. The flag is not
      // lowered again in this method.
      if (buff.values_e[0] == -1) m_exceptOnly = 1;
      if (effects != nullptr) effects->clearFixedEffect(2);
      // The loop is still walking copy's buffs, so the combined dress is worked out on a separate
      // record.
      AppearanceBuildRecord redress;
      redress = copy;
      ApplyCombineDress(redress);
      // The face at position 2 comes before the cosmetics at 51 to 54, which belong on top of it.
      for (const std::int32_t position : {2, 17, 1, 51, 52, 53, 54}) ApplyPosition(redress, position);
    }
  }
  // Runs once after all the buffs, and also when there were none.
  m_avatar->refreshEntity();
  m_avatar->Update(0);
}

void AvatarAppearanceHelperImpl::setCosmeticMaterialByPos(std::int32_t position, std::int64_t id) {
  if (!IsCosmeticPosition(position) || m_cosmeticsAllowed == 0) return;
  g_Log<LogCat::SystemLog, LogLevel::info>("[AvatarApperance] setCosmeticMaterialByPos [", id, "] on position[",
                                           position, "] sync[", Flag(m_sync), "]");
  const IItem* item = FindItem(id);
  const IDressInfo* dress = item != nullptr ? item->GetDressInfo() : nullptr;
  // The item must be made for this very position: 52 takes only sub-type 2001, and 54 only 2003.
  if (dress == nullptr || item->GetSubType() != CosmeticSubType(position)) return;
  // Position 54 needs the face without eyebrows, which LoadNoBrowFace must have found beforehand.
  if (position == 54 && m_noBrowFace.empty()) return;
  const std::string& first = dress->GetCosmeticMaterial(0);
  const std::string& second = dress->GetCosmeticMaterial(1);
  AttachCosmeticMaterialEffects(dress->GetCosmeticEffects());
  // An empty first material is passed as null, and SetCosmeticLayer then drops the second one too.
  SetCosmeticLayer(dress->GetCosmeticLayer(), first.empty() ? nullptr : first.c_str(), second.c_str());
}

void AvatarAppearanceHelperImpl::setComplexion(std::int32_t position, std::int64_t id) {
  if (position != 0) return;
  const IItem* item = FindItem(id);
  if (item == nullptr) return;
  g_Log<LogCat::SystemLog, LogLevel::info>("[AvatarApperance] setComplexion [", id, "] on position[", position,
                                           "] sync[", Flag(m_sync), "]");
  const IDressInfo* dress = item->GetDressInfo();
  if (dress == nullptr) return;
  bool alternative = false;
  // Holds the item's id only while a complexion with an alternative is worn, and -1 for any other
  // dress. It is updated even if no colours are found or there is no avatar.
  m_complexionId = -1;
  if (dress->UsesAlternativeComplexion()) {
    IHostModeObject* mode = m_wndMng != nullptr ? m_wndMng->GetModeObject() : nullptr;
    // The alternative colours are used in mode 2 only. Without a window manager or mode object the
    // normal ones apply.
    alternative = mode != nullptr && mode->GetMode() == 2;
    m_complexionId = id;
  }
  std::vector<float> colours;
  if (!dress->GetComplexionColours(alternative, colours) || m_avatar == nullptr) return;
  // A shorter list leaves the rest at 0.
  colours.resize(4, 0.0f);
  m_avatar->setBaseValues(colours.data());
}

void AvatarAppearanceHelperImpl::SetCosmeticLayer(std::int32_t layer, const char* material1, const char* material2) {
  if (m_avatar == nullptr) return;
  m_avatar->setCosmetic(layer, material1, material1 != nullptr ? material2 : nullptr, m_sync != 0);
}

void AvatarAppearanceHelperImpl::AttachCosmeticMaterialEffects(const std::vector<std::string>& files) {
  DancerEffectsMng* effects = m_avatar != nullptr ? m_avatar->getDancerEffects() : nullptr;
  if (effects == nullptr) return;
  for (const std::string& file : files)
    effects->addEffect(file.c_str(), kCosmeticGroup, -1.0f, 0, 0, 0.0f, nullptr, false, false, true, m_sync != 0, 1.0f,
                       1.0f, 1.0f);
}

void AvatarAppearanceHelperImpl::ClearCosmeticMaterialEffects() {
  DancerEffectsMng* effects = m_avatar != nullptr ? m_avatar->getDancerEffects() : nullptr;
  if (effects != nullptr) effects->removeEffectGroup(kCosmeticGroup);
}

// Puts the face buffs of a record on the avatar, with the record's own parts standing in for files
// that still have to be downloaded.
void AvatarAppearanceHelperImpl::ApplyFaceBuffs(const AppearanceBuildRecord& record) {
  if (m_avatar == nullptr) return;
  // Requires a record with no buffs of any kind. If it has buffs but none for the face, the option
  // keeps its present value.
  if (record.m_buffs.empty() && m_cosmeticsAllowed != 0) m_avatar->setAvatarEntityOption(true);
  // The sex of the record, whatever the builder resolved.
  const bool male = record.m_sex == 0;
  ActorDownloadHelper* downloads = m_avatar->getDownloads();
  // Without a download helper no file counts as missing, and each is set directly.
  const auto missing = [downloads](const std::string& file) {
    return downloads != nullptr && downloads->FileNeedsUpdate(file);
  };
  // Collects the missing files of all buffs, so that one request at the end covers them.
  ActorDownloadHelper::Files files;
  for (const BuffInfo& buff : record.m_buffs) {
    if (buff.effect_type != kFaceBuffKind) continue;
    ClearFaceAction();
    std::string face;
    if (IsRecordFaceType(buff.buff_id)) {
      face = FaceFromBuffRecord(male, buff.effect_value);
    } else if (IsDefaultFaceType(buff.buff_id)) {
      face = DefaultFaceResource(male, static_cast<std::int32_t>(buff.effect_value));
    } else {
      continue;
    }
    if (missing(face)) {
      // The record's own face until the buff's arrives.
      files.push_back(face);
      ApplyPosition(record, BuffBodyPartOf(buff.buff_id));
      continue;
    }
    m_avatar->cancelBodyPartLoad(2);
    // These loads and sub part 16 are dropped only once the buff's face is at hand; the branch for
    // a missing face leaves them alone.
    m_avatar->cancelAdornmentLoad(6);
    SetSubPart(16, nullptr, nullptr);
    const std::string hair = DefaultHairResource(male);
    // Hair and face are judged separately: if only the hair is missing, the record's own hair
    // stays while the buff's face is still set.
    if (missing(hair)) {
      files.push_back(hair);
      ApplyPosition(record, 3);
    } else {
      m_avatar->cancelBodyPartLoad(3);
      SetBodyPart(3, hair.c_str());
    }
    // Clears the materials of layers 0 to 3. The effects belong to a group of their own and need
    // the separate call below.
    for (int layer = 0; layer < 4; ++layer) m_avatar->setCosmetic(layer, nullptr, nullptr, m_sync != 0);
    ClearCosmeticMaterialEffects();
    SetBodyPart(2, face.c_str());
    m_avatar->setAvatarEntityOption(false);
  }
  if (!files.empty()) RequestInfoDownload(-1, files, record, ActorDownloadRequestParams());
}

void AvatarAppearanceHelperImpl::ApplyItemFaceAction(std::int64_t id) {
  InterfacePtr<IZkItemPlayer> items(m_wellknown);
  if (!items || m_avatar == nullptr) return;
  std::int32_t faceAction = 0, value = 0;
  if (!items->GetItemFaceAction(static_cast<std::uint64_t>(id), faceAction, value)) {
    // An item without a face action ends the one left by an earlier item.
    ClearFaceAction();
    return;
  }
  InterfacePtr<IGameDataService> data(m_wellknown);
  const IGameTableSet* tables = data ? data->GetTableSet() : nullptr;
  const IFaceActionRecord* entry = tables != nullptr ? tables->GetFaceAction(faceAction) : nullptr;
  // An action that is missing from the tables leaves the current face action running, unlike an
  // item that has none.
  if (entry == nullptr) return;
  m_avatar->setFaceActionMode(true);
  // The argument is true for a female, the reverse of the male flag that the resource methods
  // take.
  std::vector<std::string> actions = entry->GetActions(m_male == 0);
  m_avatar->setFaceAction(true, actions, entry->GetActionName().c_str(), entry->GetValue(), value);
}

void AvatarAppearanceHelperImpl::ClearFaceAction() {
  if (m_avatar == nullptr) return;
  m_avatar->setFaceActionMode(false);
  std::vector<std::string> none;
  m_avatar->setFaceAction(false, none, "", 0, 0);
}

void AvatarAppearanceHelperImpl::LoadNoBrowFace(const AppearanceBuildRecord& record) {
  // The face without eyebrows matters only when something is worn at position 54. Otherwise
  // m_noBrowFace keeps its earlier value.
  if (record.Items()[54] <= 0) return;
  if (const IItem* face = FindItem(record.Items()[2])) face->GetAttribute("nobrowface", m_noBrowFace);
}

void AvatarAppearanceHelperImpl::ApplyEyeClosedAction(const AppearanceBuildRecord& record) {
  AvatarEntity* entity = m_avatar != nullptr ? m_avatar->getAvatarEntity() : nullptr;
  if (entity == nullptr || entity->GetAvatarModel() == nullptr) return;
  const IItem* face = FindItem(record.Items()[2]);
  if (face == nullptr) return;
  std::string action;
  face->GetAttribute("eye_closed_action", action);
  if (action.empty()) {
    // A face without the attribute releases the eyes, allows blinking again and plays an empty
    // action on the face layer in place of the closed one.
    m_avatar->setEyesHeldClosed(false);
    m_avatar->setBlinkAllowed(true);
    entity->PlayAction(kFaceLayer, "", false, true);
    return;
  }
  m_avatar->setBlinkEnabled(false);
  // Blinking is disallowed only on the change from open to closed, so the held state must be read
  // before the next line sets it.
  if (!m_avatar->areEyesHeldClosed()) m_avatar->setBlinkAllowed(false);
  m_avatar->setEyesHeldClosed(true);
  entity->PlayAction(kFaceLayer, action.c_str(), true, true);
}

// The item at position 4 decides the variant for 55, and the one at 6 the variant for 56.
void AvatarAppearanceHelperImpl::ReadUnderwearVariants(const AppearanceBuildRecord& record) {
  const auto read = [this, &record](std::int32_t from, std::int32_t position, std::uint32_t& variant) {
    if (record.Items()[from] <= 0) return;
    const IItem* item = FindItem(record.Items()[from]);
    const IDressInfo* dress = item != nullptr ? item->GetDressInfo() : nullptr;
    // The variant becomes 1 only when a dress is worn but names none. An empty position or an item
    // that is no dress leaves the member unchanged.
    if (dress != nullptr && !dress->GetUnderwearVariant(position, variant)) variant = 1;
  };
  read(4, 55, m_underwearVariant55);
  read(6, 56, m_underwearVariant56);
}

std::uint32_t AvatarAppearanceHelperImpl::UnderwearVariantOf(std::int32_t position) {
  if (position == 55) return m_underwearVariant55;
  if (position == 56) return m_underwearVariant56;
  g_Log<LogCat::SystemLog, LogLevel::error>("[getUnderwareBptRes] error:", position);
  // A position without a variant is logged and gets 1, the same value ReadUnderwearVariants falls
  // back to.
  return 1;
}

std::string AvatarAppearanceHelperImpl::MakeVariantResourcePath(std::uint32_t variant, const char* path) {
  if (path == nullptr) return {};
  std::string text = path;
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes outside ASCII can give.
  for (char& c : text) c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::size_t slash = text.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  // Measured from the last slash, so that a short file name cannot lead to a change in the folder
  // part.
  const std::size_t nameLength = text.size() - nameStart;
  // The digit six places before the name's end is the variant's.
  if (nameLength >= 6) text.replace(text.size() - 6, 1, std::to_string(variant));
  return text;
}

void AvatarAppearanceHelperImpl::ApplyPartColour(std::int32_t position, std::int64_t id,
                                                 const ExquisiteProcessParam* exquisite) {
  if (m_colourApplier == nullptr) return;
  // The reset comes first and is unconditional, so colours from an earlier item do not remain when
  // the new ones are held back.
  m_colourApplier->ResetPartColours(position, id);
  // Own colours are not applied while the position is still pending or when no parameters are
  // given; the part then stays at its reset colours.
  if (m_pendingPositions.count(static_cast<std::uint32_t>(position)) == 0 && exquisite != nullptr)
    m_colourApplier->ApplyPartColours(position, id, *exquisite);
}

}  // namespace KOV_CLIENT
