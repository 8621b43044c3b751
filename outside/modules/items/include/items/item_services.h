#pragma once
// The game's item services as a player's object (its logic component 52)
// answers them: IZkItemPlayer (26372), the game data service (32001) and the
// astrolabe table (36609). Each answer of QueryInterface is a reference the
// caller releases with Release; the objects handed out by an answer (items,
// dress infos, tables, records) live as long as the services and are never
// released. Ids that name nothing give null, false or 0.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "module_base/wellknown.h"

namespace ZARO {
class ActionPeriodBaseEventInfo;
class ActionPeriodHumanCutEventInfo;
}  // namespace ZARO

class ChangePlayerWalkActionClothInfoStruct;
class EquipmentConfigInfo;
struct ExquisiteProcessDefinition;
struct ExquisiteProcessEntry;
class ExquisiteProcessParam;
class PlayerFullInfo;

namespace items {
// Item types and sub-types the callers test.
constexpr std::int32_t kDressType = 1000;
constexpr std::int32_t kAdornmentType = 1003;
constexpr std::int32_t kSuitSubType = 9;
constexpr std::int32_t kFakeAdornmentSubType = 31;
constexpr int kPositions = 64;
}  // namespace items

// The player's shown pet: its id, nickname (GB18030), sex (0 male, 1
// female) and the item of each of its eight slots (0 for none).
struct PetLook {
  std::uint64_t id = 0;
  std::string nickname;
  std::int32_t sex = 0;
  std::uint64_t items[8] = {};
};

// A bone's scale as a dress sets it.
struct BoneScale {
  float x = 1, y = 1, z = 1;
};

// One (position, resource name) entry of a dress.
struct DressResource {
  std::int32_t position = 0;
  std::string name;
};

// What a combine dress produces: the resulting item, and its kind (1 a fly
// combine).
struct CombineRecord {
  std::uint64_t result_id = 0;
  std::uint32_t kind = 0;
};

// What a worn dress puts on and how it treats the rest of the outfit.
class IDressInfo {
 public:
  virtual const std::vector<DressResource>& GetResourceList() const = 0;
  // The whole outfit stays as it is while this dress is worn.
  virtual bool KeepsOutfit() const = 0;
  virtual bool CoversAllPositions() const = 0;
  virtual bool HasNightVersion() const = 0;
  virtual std::uint64_t GetNightVersion() const = 0;
  virtual bool HasSecondNightVersion() const = 0;
  virtual std::uint64_t GetSecondNightVersion() const = 0;
  virtual bool HasToLandProperty() const = 0;
  // A face dress (sub-type 2) lets cosmetics be worn with it.
  virtual bool AllowsCosmetics() const = 0;
  // Effect files the dress attaches to its parts, and those that follow it
  // standing.
  virtual const std::vector<std::string>& GetDressAttachEffects() const = 0;
  virtual const std::vector<std::string>& GetFollowStandEffects() const = 0;
  // The effect shown while the wearer is in a love relation; "" for none.
  virtual const std::string& GetLoveEffectFile() const = 0;
  // The record of a combine dress; false (out untouched) for any other.
  virtual bool GetCombineRecord(CombineRecord& out) const = 0;
  // The fly-combine item the dress names; 0 for none.
  virtual std::uint64_t GetFlyCombineItem() const = 0;
  // The body-part positions the dress hides, as the item data lists them
  // (unchecked).
  virtual const std::vector<std::int32_t>& GetHiddenPositions() const = 0;
  // A two-form dress: the resource of form 0 and of form 1 (any other form
  // reads as 1; "" for none: a dress without a form-1 resource has one
  // form), the effects worn in form 0, the one worn in form 1, and the
  // positions it lists (unchecked).
  virtual const std::string& GetFormResource(std::int32_t form) const = 0;
  virtual const std::vector<std::string>& GetFormZeroEffects() const = 0;
  virtual const std::string& GetFormOneEffect() const = 0;
  virtual const std::vector<std::int32_t>& GetFormPositions() const = 0;
  // The water line of a wading dress, a fraction of the wearer's height;
  // false (ratio untouched) for any other dress.
  virtual bool GetWaterLevelRatio(float& ratio) const = 0;
  // The bones the dress scales, by name, and the height offset that goes
  // with them.
  virtual const std::map<std::string, BoneScale>& GetBoneScales() const = 0;
  virtual float GetHeightOffset() const = 0;
  // A cosmetic: its layer (the avatar has 0 to 3), its two materials (0 and
  // 1; "" for none) and its effect files.
  virtual std::int32_t GetCosmeticLayer() const = 0;
  virtual const std::string& GetCosmeticMaterial(std::int32_t which) const = 0;
  virtual const std::vector<std::string>& GetCosmeticEffects() const = 0;
  // A body's skin: whether its complexion follows the alternative rule, and
  // its colours by that rule or the standard one (false, colours untouched,
  // when it has none).
  virtual bool UsesAlternativeComplexion() const = 0;
  virtual bool GetComplexionColours(bool alternative, std::vector<float>& colours) const = 0;
  // The colour variant the dress gives underwear position 55 or 56; false
  // (variant untouched) when it gives none.
  virtual bool GetUnderwearVariant(std::int32_t position, std::uint32_t& variant) const = 0;
  // Dyeing: the position the dress counts as its own, its exquisite process
  // definition and its plain-colour channels by position (each null when
  // it has none; they live as long as the services).
  virtual std::int32_t GetMainPosition() const = 0;
  virtual const ExquisiteProcessDefinition* GetExquisiteDefinition() const = 0;
  virtual const std::map<std::int32_t, std::vector<ExquisiteProcessEntry>>* GetPlainColourChannels() const = 0;

 protected:
  ~IDressInfo() = default;
};

// A seat dresses its sitters in suits, by sex.
class ISeatInfo {
 public:
  virtual const std::map<std::int32_t, std::vector<std::uint64_t>>& GetSeatSuits() const = 0;

 protected:
  ~ISeatInfo() = default;
};

// A group of resources: an id, two names and two maps of (number, name)
// lists. An action's period entries and an item's partner groups.
struct ResourceGroupRecord {
  std::int32_t id = 0;
  std::string first_name;
  std::string second_name;
  std::map<std::int32_t, std::list<std::pair<std::int32_t, std::string>>> maps[2];
};

// The item tables of the resource finders. Texts handed out as C strings
// are never null; "" stands for none.

// A (number, path) pair of an item's file lists.
using NumberedFile = std::pair<std::int32_t, std::string>;
using NumberedFileList = std::vector<NumberedFile>;

// A path and the action that goes with it.
struct LinkRecordA {
  std::string path;
  std::int32_t action_id = 0;
};
struct LinkRecordB {
  std::int32_t action_id = 0;
  std::string path;
};

// Only the first four texts tell files.
struct FileSetRecord {
  std::string files[4];
  std::int32_t value = 0;
  std::string more_files[4];
};

struct NameTripleRecord {
  std::string names[3];
  std::int32_t value_a = 0;
  std::int32_t value_b = 0;
  std::int32_t value_c = 1;
};

// A file group of an item: a number, a name and its (number, path) files.
struct FileGroupRecord {
  std::int32_t number = 0;
  std::string name;
  std::list<NumberedFile> files;
};
using FileGroupMap = std::map<std::int32_t, FileGroupRecord>;
using ResourceGroupMap = std::map<std::int32_t, ResourceGroupRecord>;

// The item an item links to, with two actions and a file.
struct LinkedItemInfo {
  bool linked = false;
  std::int32_t first_action_id = 0;
  std::uint64_t item_id = 0;
  std::int32_t second_action_id = 0;
  std::vector<std::int32_t> values;
  std::string file;
};

// The action an item plays; only the action id tells.
struct ActionInfo {
  bool enabled = false;
  std::int32_t action_id = 0;
  std::int32_t value = 0;
  std::int32_t index = -1;
  bool loops = false;
};

// A resource description of an item: its file, and the effects of an
// adornment for a male and a female wearer.
struct ItemResourceDesc {
  std::vector<std::int32_t> values;
  std::string file_name;
  std::uint32_t value_a = 0;
  std::uint32_t value_b = 0;
  std::string male_effect;
  std::string female_effect;
  std::string text_d;
  std::string text_e;
  std::string text_f;
  std::map<std::int32_t, std::string> maps[2];
};

// What an adornment adds beyond its resources.
class IAdornmentInfo {
 public:
  // The exclusive groups the adornment belongs to, one bit each.
  virtual std::uint32_t GetExclusiveMask() const = 0;
  // The career of a weapon; 0 for none.
  virtual std::int32_t GetWeaponCareer() const = 0;
  virtual bool IsRing() const = 0;
  // The resource description of a career (desc untouched without one).
  virtual void GetResourceDesc(std::int32_t career, ItemResourceDesc& desc) const = 0;
  // The effect shown for a male or a female wearer, and a weapon's for a
  // career; "" for none.
  virtual const std::string& GetEffectFile(bool male) const = 0;
  virtual const std::string& GetCareerEffectFile(std::int32_t career, bool male) const = 0;

 protected:
  ~IAdornmentInfo() = default;
};

// A colour item's colour.
class IColourInfo {
 public:
  // Red, green, blue and alpha, then whatever the item adds.
  virtual void GetColourValues(std::vector<float>& values) const = 0;
  virtual float GetColourStrength() const = 0;
  virtual float GetRed() const = 0;
  virtual float GetGreen() const = 0;
  virtual float GetBlue() const = 0;
  virtual float GetAlpha() const = 0;

 protected:
  ~IColourInfo() = default;
};

// The main resource information of an item, in its declared order. The
// Get operations that answer false leave their record as it was; the other
// fills replace what the record or map held.
class IItemResInfo {
 public:
  virtual const NumberedFileList& GetFileList() const = 0;
  virtual const LinkRecordA& GetLinkRecordA() const = 0;
  virtual const LinkRecordB& GetLinkRecordB() const = 0;
  virtual const std::vector<std::string>& GetArtFileList() const = 0;
  virtual const std::vector<std::string>& GetFileListA() const = 0;
  virtual const std::vector<std::string>& GetFileListB() const = 0;
  virtual bool HasPairActions() const = 0;
  virtual bool HasFileSet() const = 0;
  virtual void GetFileSet(FileSetRecord& record) const = 0;
  virtual bool HasAttributeActions() const = 0;
  virtual bool HasAttributeActions2() const = 0;
  virtual void GetTransformBackSource(std::string& out) const = 0;
  virtual void GetTransformBackFileA(std::string& out) const = 0;
  virtual void GetTransformBackFileB(std::string& out) const = 0;
  virtual bool HasActionA() const = 0;
  virtual bool NeedsActionA() const = 0;
  virtual bool HasActionB() const = 0;
  virtual std::int32_t GetActionA() const = 0;
  virtual void GetGroupMap(FileGroupMap& groups) const = 0;
  // False when the item links to no item.
  virtual bool GetLinkedItemInfo(LinkedItemInfo& info) const = 0;
  virtual std::int32_t GetActionB() const = 0;
  virtual bool HasNameTriple() const = 0;
  virtual void GetNameTriple(NameTripleRecord& record) const = 0;
  virtual const NumberedFileList& GetGroupFileList() const = 0;
  virtual bool HasKind13Files() const = 0;
  // 0 for none.
  virtual std::uint64_t GetLinkedItemId() const = 0;
  virtual void GetLinkedItemFile(std::string& out) const = 0;
  // False when the item changes no walk action.
  virtual bool GetWalkActionCloth(ChangePlayerWalkActionClothInfoStruct& cloth) const = 0;
  virtual bool HasActionC() const = 0;
  virtual std::int32_t GetActionC() const = 0;
  virtual bool HasGroupFiles() const = 0;
  virtual bool HasPartnerItem() const = 0;
  virtual void GetPartnerGroups(ResourceGroupMap& groups) const = 0;
  virtual std::uint64_t GetPartnerItemId() const = 0;
  virtual std::int32_t GetPairActionA() const = 0;
  virtual std::int32_t GetPairActionB() const = 0;
  virtual void GetPairFile(std::string& out) const = 0;
  // Null when the item has no file pair.
  virtual const std::pair<std::string, std::string>* GetFilePair() const = 0;
  virtual bool HasFilePair() const = 0;
  virtual std::int64_t GetKind13ActionId() const = 0;
  virtual void GetKind13FileA(std::string& out) const = 0;
  virtual void GetKind13FileB(std::string& out) const = 0;
  virtual void GetTailFile(std::string& out) const = 0;
  virtual const std::vector<std::string>& GetTailFileList() const = 0;
  virtual bool HasActionInfo() const = 0;
  // False when the item names no action info.
  virtual bool GetActionInfo(ActionInfo& info) const = 0;

 protected:
  ~IItemResInfo() = default;
};

// What an item attaches: one record (number, path, text) and its files.
struct AttachRecord {
  std::int32_t number = 0;
  std::string path;
  std::string text;
};

class IItemAttachInfo {
 public:
  virtual void GetAttachRecord(AttachRecord& record) const = 0;
  // Replaces files with the attached files.
  virtual void GetAttachFiles(std::vector<std::string>& files) const = 0;

 protected:
  ~IItemAttachInfo() = default;
};

// The further files of an item: its main and base files, its part files by
// index, its composed files by two numbers and its resource descriptions.
class IItemExtraInfo {
 public:
  virtual const char* GetPartFile(std::int32_t index) const = 0;
  virtual void GetComposedFile(std::string& out, std::int32_t a, std::int32_t b) const = 0;
  // Readies the base file and the descriptions.
  virtual void Prepare() const = 0;
  // Leaves desc as it is for an index the item has none of.
  virtual void GetResourceDesc(std::int32_t index, ItemResourceDesc& desc) const = 0;
  virtual const char* GetMainFile() const = 0;
  virtual const char* GetBaseFile() const = 0;
  virtual void GetKind42File(std::string& out) const = 0;

 protected:
  ~IItemExtraInfo() = default;
};

// A chair's record: only the first and the fifth text tell files.
struct ChairRecord {
  std::vector<std::int32_t> values;
  std::string texts[10];
  std::vector<std::int32_t> more_values;
  std::string more_texts[2];
};

class IChairInfo {
 public:
  // 0, or a kind that brings the seat poses; 5 also has an action script.
  virtual std::int32_t GetChairKind() const = 0;
  // A number of the chair by index (2 its action set, 8 its seat action
  // set); 0 for an index it has none of.
  virtual std::int32_t GetParam(std::int32_t index, std::int32_t form) const = 0;
  virtual void GetChairRecord(ChairRecord& record) const = 0;
  virtual void GetScriptName(std::string& out) const = 0;

 protected:
  ~IChairInfo() = default;
};

class IItemNameInfo {
 public:
  // The item's name, UTF-8.
  virtual const char* GetName() const = 0;

 protected:
  ~IItemNameInfo() = default;
};

// What the configuration entry of a paint or an accessory details: an
// accessory's model (kind 1 a skeleton model that plays an animation, any
// other a plain model), its file and animation, and the names of its
// animations; a paint's colour factors and offsets (up to three each).
class IItemDetail {
 public:
  virtual std::int32_t GetModelKind() const = 0;
  virtual const std::string& GetModelFile() const = 0;
  virtual const std::string& GetAnimationName() const = 0;
  virtual const std::vector<std::string>& GetAnimationNames() const = 0;
  virtual const std::vector<float>& GetColourFactors() const = 0;
  virtual const std::vector<float>& GetColourOffsets() const = 0;

 protected:
  ~IItemDetail() = default;
};

// The custom text an item shows: a number, seven texts and a last number.
struct CustomTextDefinition {
  std::uint32_t number = 0;
  std::string texts[7];
  std::uint32_t last = 0;
};

class IItem {
 public:
  virtual std::uint64_t GetId() const = 0;
  virtual std::int32_t GetType() const = 0;
  virtual std::int32_t GetSubType() const = 0;
  // Null when the item is no dress, no seat, no adornment.
  virtual const IDressInfo* GetDressInfo() const = 0;
  virtual const ISeatInfo* GetSeatInfo() const = 0;
  virtual const IAdornmentInfo* GetAdornmentInfo() const = 0;
  // The item is tinted with the record's colour.
  virtual bool TakesRecordColour() const = 0;
  // The custom text the item shows; false (out untouched) when none.
  virtual bool GetCustomTextDefinition(CustomTextDefinition& out) const = 0;
  // The text attribute of that key into value; false (value untouched) when absent.
  virtual bool GetAttribute(const char* key, std::string& value) const = 0;
  // The item's name for a sex (0 male, else female), UTF-8.
  virtual const std::string& GetName(std::int32_t sex) const = 0;
  // The tables of the resource finders; null when the item has none.
  virtual const IItemResInfo* GetResInfo() const = 0;
  virtual const IItemAttachInfo* GetAttachInfo() const = 0;
  virtual const IItemExtraInfo* GetExtraInfo() const = 0;
  virtual const IChairInfo* GetChairInfo() const = 0;
  virtual const IItemNameInfo* GetNameInfo() const = 0;
  // Null when the item details nothing.
  virtual const IItemDetail* GetDetail() const = 0;
  // Null when the item is no colour item.
  virtual const IColourInfo* GetColourInfo() const = 0;

 protected:
  ~IItem() = default;
};

// The item configuration: the entries of paints, accessories and weapons,
// the magic suits and the default items.
class IZkResMng {
 public:
  virtual const IItem* GetItemConfig(std::uint64_t id) const = 0;
  virtual bool IsMagicSuitItem(std::uint64_t id) const = 0;
  // 1 when both ids belong to one magic suit, else 0.
  virtual std::int32_t IsSameSuit(std::uint64_t a, std::uint64_t b) const = 0;
  // The effect file of the magic suit of id; "" for none.
  virtual const std::string& GetSuitEffect(std::uint64_t id) const = 0;
  // The item a position shows by default for a sex; 0 for none.
  virtual std::uint64_t GetDefaultItem(std::int32_t position, std::int32_t sex) const = 0;

 protected:
  ~IZkResMng() = default;
};

// The initial clothes DressSuit puts where the suit leaves a position empty.
using InitialClothes = std::map<std::int32_t, std::uint64_t>;
// An item table: the 64 item ids by body-part position.
using ItemTable = long long[items::kPositions];

// The shop's items, each key an id as two 32-bit words, low first.
class IShopItemList {
 public:
  // Appends the keys in the shop's order; false when the list could not.
  virtual bool FillItemKeys(std::list<std::pair<std::uint32_t, std::uint32_t>>& keys) const = 0;

 protected:
  ~IShopItemList() = default;
};

// The items the player owns, by id.
class IItemBag {
 public:
  // Null when the player owns no item of that id.
  virtual const IItem* GetItem(std::uint64_t id) const = 0;

 protected:
  ~IItemBag() = default;
};

// A group of the player's items, asked for by its number.
struct ActionResGroupEntry {
  std::uint64_t item_id = 0;
};
struct ActionResGroup {
  std::int32_t group = 1;
  std::map<std::int32_t, ActionResGroupEntry> items;
};

class IZkItemPlayer : public IWellknown {
 public:
  static constexpr std::uint32_t kInterfaceId = 26372;

  virtual const IItem* FindItem(std::uint64_t id) = 0;
  // The type of the item of id; 0 when it names none.
  virtual std::int32_t GetItemTypeById(std::uint64_t id) = 0;
  // The sex a table's items are made for (0 male, 1 female); sex when its
  // items do not tell (no item of one sex only).
  virtual std::int32_t GetTableSex(const ItemTable& table, std::int32_t sex) = 0;
  // Makes record's sex the given one.
  virtual void CorrectRecordSex(PlayerFullInfo& record, std::int32_t sex) = 0;
  virtual IZkResMng* GetResMng() = 0;
  // The player's current equipment into out's first table; false (out
  // untouched) before the player is known.
  virtual bool GetCurrentEquipment(EquipmentConfigInfo& out) = 0;
  // The player's shown pet into out; false (out untouched) while the player
  // has none.
  virtual bool GetCurrentPet(PetLook& out) = 0;
  // The player's exquisite process parameters and custom texts by item id;
  // null before the player is known.
  virtual const std::map<long long, ExquisiteProcessParam>* GetExquisiteParams() = 0;
  virtual const std::map<long long, std::string>* GetCustomTexts() = 0;
  // The face action an item asks for: its face-action id and value.
  virtual bool GetItemFaceAction(std::uint64_t id, std::int32_t& face_action, std::int32_t& value) = 0;
  // The combine dresses whose every piece the table wears, in id order.
  virtual std::vector<std::uint64_t> GetCombineDresses(const ItemTable& table) = 0;
  // Writes the outfit of the first combine dress the table completes into
  // out's first table (the pieces' positions cleared, the dress's own
  // resources' positions given its id); false, out untouched, when none.
  virtual bool ComputeCombineDress(const ItemTable& table, EquipmentConfigInfo& out) = 0;
  // Writes the suit's items at their positions of table's first table, and
  // the initial clothes (may be null) at the positions the suit leaves
  // empty; false, table untouched, for an unknown suit.
  virtual bool DressSuit(std::uint64_t suit, std::uint64_t second, EquipmentConfigInfo& table, std::int32_t a,
                         std::int32_t b, std::int32_t c, const InitialClothes* initial, std::int32_t d) = 0;
  // True when every non-zero id of the table names an item.
  virtual bool TestItemTable(const ItemTable& table) = 0;
  // Fills the empty positions 0 to 8 of record's item table with
  // GetDefaultItem for record's sex.
  virtual void FillEquipment(PlayerFullInfo& record, std::int32_t a, std::int32_t b) = 0;
  // Yes while the player's mask look is to stay off.
  virtual bool KeepsMaskLookAway() = 0;
  // The shop's item list; null when it is missing.
  virtual const IShopItemList* GetShopItemList() = 0;
  // The player's item bag; null when it is missing.
  virtual const IItemBag* GetItemBag() = 0;
  // Whether the item of id turns back into what it was made from.
  virtual bool IsTransformableBack(std::uint64_t id) = 0;
  // Replaces group's items with those of its group number.
  virtual void GetItemGroup(ActionResGroup& group) = 0;

 protected:
  ~IZkItemPlayer() = default;
};

// A buff's look: a face for each sex and effects by sex.
class IBuffRecord {
 public:
  virtual const std::string& GetFaceText(std::int32_t sex) const = 0;
  virtual const std::vector<std::string>& GetEffectNames(std::int32_t sex) const = 0;

 protected:
  ~IBuffRecord() = default;
};

// A face action: its action name, a value and its actions for a sex.
class IFaceActionRecord {
 public:
  virtual const std::string& GetActionName() const = 0;
  virtual std::int32_t GetValue() const = 0;
  virtual const std::vector<std::string>& GetActions(bool female) const = 0;

 protected:
  ~IFaceActionRecord() = default;
};

class IGameTableSet {
 public:
  // The code of a resource name; 0 for an unknown one.
  virtual std::uint32_t GetResourceCode(std::string_view name) const = 0;
  virtual const IBuffRecord* GetBuffRecord(std::int64_t id) const = 0;
  virtual const IFaceActionRecord* GetFaceAction(std::int32_t id) const = 0;

 protected:
  ~IGameTableSet() = default;
};

// A name an action's holder carries.
struct ActionNameEntry {
  std::string name;
};
using ActionNameMap = std::map<std::int32_t, ActionNameEntry>;

// One action of the action table.
class IActionRecord {
 public:
  // The id of the action linked under which (0 for none).
  virtual std::int32_t GetLinkedActionId(std::int32_t which) const = 0;
  // Never null.
  virtual const char* GetName() const = 0;
  // The action's files of kind 0 or 1 (empty for another kind).
  virtual const std::vector<std::string>& GetResourceFiles(std::int32_t kind) const = 0;
  // The effect names by key; false (names untouched) when it has none.
  virtual bool GetEffectNames(ActionNameMap& names) const = 0;
  // Fills files with the action's named files.
  virtual void GetNamedFiles(ActionNameMap& files) const = 0;
  // Appends the action's further files.
  virtual void GetExtraFiles(std::list<std::string>& files) const = 0;
  // The action's period entries; false (entries untouched) when none.
  virtual bool GetPeriodEntries(std::vector<ResourceGroupRecord>& entries) const = 0;
  // The effect names an action script shows with it, for sex 0 or 1.
  virtual const std::vector<std::string>& GetEffectList(std::int32_t sex) const = 0;
  // The action's cut data; null when it has none.
  virtual const ZARO::ActionPeriodHumanCutEventInfo* GetCutData() const = 0;

 protected:
  ~IActionRecord() = default;
};

// The actions by id, and the action-period events of each period key.
class IActionTable {
 public:
  virtual const IActionRecord* GetAction(std::int32_t id) const = 0;
  // Adds the event records of key by their index (records stay the table's).
  virtual void GetPeriodEvents(const std::string& key,
                               std::map<std::int32_t, ZARO::ActionPeriodBaseEventInfo*>& events) const = 0;
  // Whether the action of that name lifts the avatar.
  virtual bool IsLiftAction(const std::string& name) const = 0;

 protected:
  ~IActionTable() = default;
};

// A set of actions chosen by three numbers; null names for none.
class IActionSet {
 public:
  virtual const char* GetActionName(std::int32_t a, std::int32_t b, std::int32_t c) const = 0;

 protected:
  ~IActionSet() = default;
};

// One object in three roles: the game data service (its table set), the
// action data source of the actors (the action-period event table) and the
// action library of the resource finders; one table and one set of records
// serve all three.
class IGameDataService : public IWellknown {
 public:
  static constexpr std::uint32_t kInterfaceId = 32001;

  // Null when the tables are missing.
  virtual const IGameTableSet* GetTableSet() = 0;
  // Null when the action table is missing.
  virtual const IActionTable* GetActionTable() = 0;
  // The action set of id (flag chooses the second form); null when unknown.
  virtual const IActionSet* GetActionSet(std::int32_t id, bool flag) = 0;

 protected:
  ~IGameDataService() = default;
};
// The action library's name of the same interface.
using IActionLibrary = IGameDataService;

class IAstrolabeTable : public IWellknown {
 public:
  static constexpr std::uint32_t kInterfaceId = 36609;

  // The effect file of an astrolabe key into effect; false when unknown.
  virtual bool GetEffect(std::uint32_t key, std::string& effect) = 0;

 protected:
  ~IAstrolabeTable() = default;
};
