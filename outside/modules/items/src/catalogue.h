/*
 * Keeps item, suit and action data in memory and answers the item interfaces straight from it. The
 * entry classes hold plain fields, and their const getters copy those out or lend references and
 * pointers into them. A lookup by id starts at the catalogue: Find gives an ItemEntry, which hands
 * out itself or one of its optional parts as a narrower interface, with null for a part it lacks.
 * Changes to the items must keep the map that owns them and the flat index that points into it in
 * step. Lent pointers last no longer than the entry behind them.
 */
#pragma once
// The stand-in's catalogue: every item, suit, default, combine dress and
// table entry it answers from, and its reader.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/action_period_events.h"
#include "items/item_services.h"
#include "items/stand_in.h"

namespace items {

// Answers come from the inherited field block. The has_ flags are stored apart from the data they
// speak of: setting partner_item, for instance, does not make HasPartnerItem true, so both have to
// be filled.
class ResInfoEntry final : public IItemResInfo, public ResInfoFields {
 public:
  explicit ResInfoEntry(ResInfoFields fields = {}) : ResInfoFields(std::move(fields)) {}
  const NumberedFileList& GetFileList() const override { return files; }
  const LinkRecordA& GetLinkRecordA() const override { return link_a; }
  const LinkRecordB& GetLinkRecordB() const override { return link_b; }
  const std::vector<std::string>& GetArtFileList() const override { return art_files; }
  const std::vector<std::string>& GetFileListA() const override { return files_a; }
  const std::vector<std::string>& GetFileListB() const override { return files_b; }
  bool HasPairActions() const override { return has_pair_actions; }
  bool HasFileSet() const override { return has_file_set; }
  void GetFileSet(FileSetRecord& record) const override { record = file_set; }
  bool HasAttributeActions() const override { return has_attribute_actions; }
  bool HasAttributeActions2() const override { return has_attribute_actions2; }
  void GetTransformBackSource(std::string& out) const override { out = back_source; }
  void GetTransformBackFileA(std::string& out) const override { out = back_file_a; }
  void GetTransformBackFileB(std::string& out) const override { out = back_file_b; }
  bool HasActionA() const override { return has_action_a; }
  bool NeedsActionA() const override { return needs_action_a; }
  bool HasActionB() const override { return has_action_b; }
  std::int32_t GetActionA() const override { return action_a; }
  void GetGroupMap(FileGroupMap& out) const override { out = groups; }
  bool GetLinkedItemInfo(LinkedItemInfo& info) const override { return Give(linked, info); }
  std::int32_t GetActionB() const override { return action_b; }
  bool HasNameTriple() const override { return has_name_triple; }
  void GetNameTriple(NameTripleRecord& record) const override { record = name_triple; }
  const NumberedFileList& GetGroupFileList() const override { return group_files; }
  bool HasKind13Files() const override { return has_kind13_files; }
  std::uint64_t GetLinkedItemId() const override { return linked_item; }
  void GetLinkedItemFile(std::string& out) const override { out = linked_file; }
  bool GetWalkActionCloth(ChangePlayerWalkActionClothInfoStruct& cloth) const override;
  bool HasActionC() const override { return has_action_c; }
  std::int32_t GetActionC() const override { return action_c; }
  bool HasGroupFiles() const override { return has_group_files; }
  bool HasPartnerItem() const override { return has_partner_item; }
  void GetPartnerGroups(ResourceGroupMap& out) const override { out = partner_groups; }
  std::uint64_t GetPartnerItemId() const override { return partner_item; }
  std::int32_t GetPairActionA() const override { return pair_action_a; }
  std::int32_t GetPairActionB() const override { return pair_action_b; }
  void GetPairFile(std::string& out) const override { out = pair_file; }
  // Null when no pair is kept. HasFilePair reads its own flag, so whoever fills the one has to set
  // the other to match.
  const std::pair<std::string, std::string>* GetFilePair() const override { return file_pair ? &*file_pair : nullptr; }
  bool HasFilePair() const override { return has_file_pair; }
  std::int64_t GetKind13ActionId() const override { return kind13_action; }
  void GetKind13FileA(std::string& out) const override { out = kind13_file_a; }
  void GetKind13FileB(std::string& out) const override { out = kind13_file_b; }
  void GetTailFile(std::string& out) const override { out = tail_file; }
  const std::vector<std::string>& GetTailFileList() const override { return tail_files; }
  bool HasActionInfo() const override { return has_action_info; }
  bool GetActionInfo(ActionInfo& info) const override { return Give(action_info, info); }

 private:
  // On a miss the caller's value is left as it was, so a preset survives and the bool is the sole
  // sign that nothing was copied.
  template <class T>
  static bool Give(const std::optional<T>& kept, T& out) {
    if (!kept) return false;
    out = *kept;
    return true;
  }
};

class AttachEntry final : public IItemAttachInfo, public AttachFields {
 public:
  explicit AttachEntry(AttachFields fields = {}) : AttachFields(std::move(fields)) {}
  void GetAttachRecord(AttachRecord& out) const override { out = record; }
  void GetAttachFiles(std::vector<std::string>& out) const override { out = files; }
};

class ExtraEntry final : public IItemExtraInfo, public ExtraFields {
 public:
  explicit ExtraEntry(ExtraFields fields = {}) : ExtraFields(std::move(fields)) {}
  // A missing index gives "" and never null, so the result can go straight into string code. The
  // pointer belongs to the string in part_files and dies when that string is changed or erased.
  const char* GetPartFile(std::int32_t index) const override {
    const auto found = part_files.find(index);
    return found == part_files.end() ? "" : found->second.c_str();
  }
  // A miss clears out, so a name left from an earlier call cannot pass for this pair's. The order
  // of a and b counts: {1, 2} and {2, 1} are different keys.
  void GetComposedFile(std::string& out, std::int32_t a, std::int32_t b) const override {
    const auto found = composed_files.find({a, b});
    out = found == composed_files.end() ? std::string() : found->second;
  }
  void Prepare() const override { ++prepared; }
  // An unknown index leaves desc as the caller filled it, with no result to tell the two cases
  // apart, so defaults have to be in place before the call.
  void GetResourceDesc(std::int32_t index, ItemResourceDesc& desc) const override {
    const auto found = descs.find(index);
    if (found != descs.end()) desc = found->second;
  }
  const char* GetMainFile() const override { return main_file.c_str(); }
  const char* GetBaseFile() const override { return base_file.c_str(); }
  void GetKind42File(std::string& out) const override { out = kind42_file; }

  // Mutable because Prepare is const, yet has to leave a count of its calls.
  mutable int prepared = 0;
};

class ChairEntry final : public IChairInfo, public ChairFields {
 public:
  explicit ChairEntry(ChairFields fields = {}) : ChairFields(std::move(fields)) {}
  std::int32_t GetChairKind() const override { return kind; }
  // One value an index, whatever the form asked for.
  std::int32_t GetParam(std::int32_t index, std::int32_t) const override {
    // An unknown index reads 0, the same as a stored 0; a caller cannot tell them apart.
    const auto found = params.find(index);
    return found == params.end() ? 0 : found->second;
  }
  void GetChairRecord(ChairRecord& out) const override { out = record; }
  void GetScriptName(std::string& out) const override { out = script; }
};

// Keeps its fields itself instead of inheriting a field block, so they are set one by one after
// construction. Factors and offsets are separate vectors, and nothing here ties their lengths
// together.
class DetailEntry final : public IItemDetail {
 public:
  std::int32_t GetModelKind() const override { return model_kind; }
  const std::string& GetModelFile() const override { return model_file; }
  const std::string& GetAnimationName() const override { return animation; }
  const std::vector<std::string>& GetAnimationNames() const override { return animations; }
  const std::vector<float>& GetColourFactors() const override { return factors; }
  const std::vector<float>& GetColourOffsets() const override { return offsets; }

  std::int32_t model_kind = 0;
  std::string model_file, animation;
  std::vector<std::string> animations;
  std::vector<float> factors, offsets;
};

class NameEntry final : public IItemNameInfo {
 public:
  const char* GetName() const override { return name.c_str(); }
  std::string name;
};

// One object plays five interfaces, so the dress, seat, adornment and colour answers share the
// item's fields without a second record. The bases are separate parts of the object and may lie at
// different addresses: go from one to another by normal C++ conversion, not by reinterpreting the
// pointer.
class ItemEntry final : public IItem, public IDressInfo, public ISeatInfo, public IAdornmentInfo, public IColourInfo {
 public:
  // IItem
  std::uint64_t GetId() const override { return id; }
  std::int32_t GetType() const override { return type; }
  std::int32_t GetSubType() const override { return sub_type; }
  // The dress flag alone decides. Filling resources without setting it still leaves callers with
  // null.
  const IDressInfo* GetDressInfo() const override { return dress ? this : nullptr; }
  // One key in seat_suits is enough for a non-null answer, even if its list of suits is empty.
  const ISeatInfo* GetSeatInfo() const override { return seat_suits.empty() ? nullptr : this; }
  // Depends on the type alone: adornment fields filled on an item of another type cannot be
  // reached through IItem.
  const IAdornmentInfo* GetAdornmentInfo() const override { return type == kAdornmentType ? this : nullptr; }
  bool TakesRecordColour() const override { return takes_colour; }
  bool GetCustomTextDefinition(CustomTextDefinition& out) const override {
    if (!custom_text) return false;
    out = *custom_text;
    return true;
  }
  bool GetAttribute(const char* key, std::string& value) const override;
  // Sex 0 picks the male name and any other value, -1 included, the female one. An empty name is
  // returned as it is, with no fall back to the other.
  const std::string& GetName(std::int32_t sex) const override { return sex == 0 ? name_male : name_female; }
  const IItemResInfo* GetResInfo() const override { return Of(res_info); }
  const IItemAttachInfo* GetAttachInfo() const override { return Of(attach); }
  const IItemExtraInfo* GetExtraInfo() const override { return Of(extra); }
  const IChairInfo* GetChairInfo() const override { return Of(chair); }
  // Reads the stored name_info, not the two names, so changing name_male or name_female later does
  // not alter this answer.
  const IItemNameInfo* GetNameInfo() const override { return name_info.name.empty() ? nullptr : &name_info; }
  const IColourInfo* GetColourInfo() const override { return look.colour ? this : nullptr; }
  const IItemDetail* GetDetail() const override { return Of(detail); }
  // IDressInfo
  const std::vector<DressResource>& GetResourceList() const override { return resources; }
  bool KeepsOutfit() const override { return keeps_outfit; }
  bool CoversAllPositions() const override { return covers_all; }
  // Id 0 stands for no night version. Deriving the answer from the id means that flag and id
  // cannot disagree; the second night version works the same way.
  bool HasNightVersion() const override { return night != 0; }
  std::uint64_t GetNightVersion() const override { return night; }
  bool HasSecondNightVersion() const override { return second_night != 0; }
  std::uint64_t GetSecondNightVersion() const override { return second_night; }
  bool HasToLandProperty() const override { return to_land; }
  bool AllowsCosmetics() const override { return cosmetics; }
  const std::vector<std::string>& GetDressAttachEffects() const override { return attach_effects; }
  const std::vector<std::string>& GetFollowStandEffects() const override { return follow_effects; }
  const std::string& GetLoveEffectFile() const override { return love_effect; }
  bool GetWaterLevelRatio(float& ratio) const override { return Give(look.water_level, ratio); }
  const std::map<std::string, BoneScale>& GetBoneScales() const override { return look.bone_scales; }
  float GetHeightOffset() const override { return look.height_offset; }
  std::int32_t GetCosmeticLayer() const override { return look.cosmetic_layer; }
  // Folds the argument onto the two slots, so no value can index past the array: 0 reads slot 0,
  // while 1, 5 or -1 read slot 1. GetFormResource does the same with form.
  const std::string& GetCosmeticMaterial(std::int32_t which) const override {
    return look.cosmetic_materials[which == 0 ? 0 : 1];
  }
  const std::vector<std::string>& GetCosmeticEffects() const override { return look.cosmetic_effects; }
  bool UsesAlternativeComplexion() const override { return look.alternative_complexion; }
  // The flag picks which set is tried, and there is no fall back: asking for the alternative
  // colours of an item that has just the plain ones returns false and leaves colours untouched.
  bool GetComplexionColours(bool alternative, std::vector<float>& colours) const override {
    return Give(alternative ? look.alternative_complexion_colours : look.complexion, colours);
  }
  bool GetUnderwearVariant(std::int32_t position, std::uint32_t& variant) const override {
    const auto found = look.underwear_variants.find(position);
    if (found == look.underwear_variants.end()) return false;
    variant = found->second;
    return true;
  }
  std::int32_t GetMainPosition() const override { return look.main_position; }
  const ExquisiteProcessDefinition* GetExquisiteDefinition() const override { return Of(look.exquisite); }
  // Null means no channels were given; a stored but empty map comes back as a valid pointer to an
  // empty map.
  const std::map<std::int32_t, std::vector<ExquisiteProcessEntry>>* GetPlainColourChannels() const override {
    return Of(look.plain_channels);
  }
  bool GetCombineRecord(CombineRecord& out) const override {
    if (!combine) return false;
    out = *combine;
    return true;
  }
  std::uint64_t GetFlyCombineItem() const override { return fly_combine; }
  const std::vector<std::int32_t>& GetHiddenPositions() const override { return hidden; }
  const std::string& GetFormResource(std::int32_t form) const override { return form_resources[form == 0 ? 0 : 1]; }
  const std::vector<std::string>& GetFormZeroEffects() const override { return form_zero_effects; }
  const std::string& GetFormOneEffect() const override { return form_one_effect; }
  const std::vector<std::int32_t>& GetFormPositions() const override { return form_positions; }
  // ISeatInfo
  const std::map<std::int32_t, std::vector<std::uint64_t>>& GetSeatSuits() const override { return seat_suits; }
  // IAdornmentInfo
  std::uint32_t GetExclusiveMask() const override { return exclusive_mask; }
  std::int32_t GetWeaponCareer() const override { return weapon_career; }
  bool IsRing() const override { return ring; }
  void GetResourceDesc(std::int32_t career, ItemResourceDesc& desc) const override {
    const auto found = look.career_descs.find(career);
    if (found != look.career_descs.end()) desc = found->second;
  }
  const std::string& GetEffectFile(bool male) const override { return male ? look.effect_male : look.effect_female; }
  // Returns a reference, so the answer for an unknown career must be an object that outlives the
  // call; a temporary empty string would dangle. In the stored pair the male file comes first and
  // the female file second.
  const std::string& GetCareerEffectFile(std::int32_t career, bool male) const override {
    static const std::string kNone;
    const auto found = look.career_effects.find(career);
    return found == look.career_effects.end() ? kNone : male ? found->second.first : found->second.second;
  }
  // IColourInfo
  void GetColourValues(std::vector<float>& values) const override { values = look.colour->values; }
  // Like GetColourValues, this reads look.colour without a test, so call either one only when
  // GetColourInfo gave non-null. The four component getters do test it.
  float GetColourStrength() const override { return look.colour->strength; }
  float GetRed() const override { return Component(0); }
  float GetGreen() const override { return Component(1); }
  float GetBlue() const override { return Component(2); }
  float GetAlpha() const override { return Component(3); }

  std::uint64_t id = 0;
  std::int32_t type = 0;
  std::int32_t sub_type = 0;
  // The sex the item is made for; -1 both.
  std::int32_t made_for = -1;
  std::string name_male, name_female;
  bool dress = false;
  std::vector<DressResource> resources;
  bool keeps_outfit = false, covers_all = false, to_land = false, cosmetics = false, takes_colour = false;
  std::uint64_t night = 0, second_night = 0;
  std::vector<std::string> attach_effects, follow_effects;
  std::string love_effect;
  std::map<std::int32_t, std::vector<std::uint64_t>> seat_suits;
  std::map<std::int32_t, std::uint64_t> pieces;
  std::uint32_t exclusive_mask = 0;
  std::int32_t weapon_career = 0;
  std::optional<CustomTextDefinition> custom_text;
  std::map<std::string, std::string> attributes;
  std::optional<CombineRecord> combine;
  std::uint64_t fly_combine = 0;
  std::vector<std::int32_t> hidden;
  std::string form_resources[2];
  std::vector<std::string> form_zero_effects;
  std::string form_one_effect;
  std::vector<std::int32_t> form_positions;
  bool ring = false;
  std::optional<DetailEntry> detail;
  // The item's face action: id (0 for none) and value.
  std::int32_t face_action = 0, face_value = 0;
  // The magic suit it belongs to; 0 for none.
  std::uint32_t magic_suit = 0;
  // Neither this flag nor transform_back has a getter among the inline ones above; code that needs
  // them works on the ItemEntry itself, as Find returns it, not on an IItem.
  bool in_shop = false;
  bool transform_back = false;
  std::optional<ResInfoEntry> res_info;
  std::optional<AttachEntry> attach;
  std::optional<ExtraEntry> extra;
  std::optional<ChairEntry> chair;
  // The male name, else the female one.
  NameEntry name_info;
  // Its optional members become null or false in the getters above, so to say that an item lacks a
  // value, leave the member unset and do not fill it with zeros.
  LookFields look;

 private:
  // The pointer leads into the optional inside this entry: resetting the optional ends the object
  // it points to.
  template <class T>
  static const T* Of(const std::optional<T>& part) {
    return part ? &*part : nullptr;
  }
  template <class T>
  static bool Give(const std::optional<T>& kept, T& out) {
    if (!kept) return false;
    out = *kept;
    return true;
  }
  // A colour value the item does not give reads 0.
  float Component(std::size_t index) const {
    // Both tests are needed, as the list may be shorter than four. With three values stored, index
    // 2 reads the last one and index 3, the alpha, reads 0.
    return look.colour && index < look.colour->values.size() ? look.colour->values[index] : 0.0f;
  }
};

class BuffEntry final : public IBuffRecord {
 public:
  // Sex 0 is male and any other value female, the same rule as for item names.
  const std::string& GetFaceText(std::int32_t sex) const override { return sex == 0 ? face_male : face_female; }
  const std::vector<std::string>& GetEffectNames(std::int32_t sex) const override {
    return sex == 0 ? effects_male : effects_female;
  }

  std::string face_male, face_female;
  std::vector<std::string> effects_male, effects_female;
};

class FaceActionEntry final : public IFaceActionRecord {
 public:
  const std::string& GetActionName() const override { return name; }
  std::int32_t GetValue() const override { return value; }
  // Takes a bool where the buff getters take a number. The two agree if a sex number is passed: 0
  // converts to false and gives the male list, any other number the female one.
  const std::vector<std::string>& GetActions(bool female) const override {
    return female ? actions_female : actions_male;
  }

  std::string name;
  std::int32_t value = 0;
  std::vector<std::string> actions_male, actions_female;
};

class ActionEntry final : public IActionRecord {
 public:
  // 0 stands for no linked action, so a link stored as 0 looks the same as none.
  std::int32_t GetLinkedActionId(std::int32_t which) const override {
    const auto found = linked.find(which);
    return found == linked.end() ? 0 : found->second;
  }
  const char* GetName() const override { return name.c_str(); }
  const std::vector<std::string>& GetResourceFiles(std::int32_t kind) const override {
    static const std::vector<std::string> kNone;
    // The test guards the two-element array: kind 2 or -1 gets the static empty list, which lives
    // on after the call and so can be returned by reference.
    return kind == 0 || kind == 1 ? files[kind] : kNone;
  }
  // An empty map counts as nothing to give: the result is false and names keeps its old content.
  // GetPeriodEntries follows the same rule.
  bool GetEffectNames(ActionNameMap& names) const override {
    if (effect_names.empty()) return false;
    names = effect_names;
    return true;
  }
  void GetNamedFiles(ActionNameMap& out) const override { out = named_files; }
  void GetExtraFiles(std::list<std::string>& out) const override {
    // Appends, where GetNamedFiles replaces. Calls on several actions can thus gather one list in
    // call order; a caller who wants this action's files alone must pass an empty list.
    out.insert(out.end(), extra_files.begin(), extra_files.end());
  }
  bool GetPeriodEntries(std::vector<ResourceGroupRecord>& out) const override {
    if (period_entries.empty()) return false;
    out = period_entries;
    return true;
  }
  const std::vector<std::string>& GetEffectList(std::int32_t sex) const override {
    return sex == 0 ? effects[0] : effects[1];
  }
  // Lends the pointer and keeps ownership; null when the action has no cut data.
  const ZARO::ActionPeriodHumanCutEventInfo* GetCutData() const override { return cut.get(); }

  std::string name;
  bool lifts = false;
  std::map<std::int32_t, std::int32_t> linked;
  std::vector<std::string> files[2];
  std::vector<std::string> effects[2];
  ActionNameMap effect_names, named_files;
  std::vector<std::string> extra_files;
  std::vector<ResourceGroupRecord> period_entries;
  // Sole owner of the cut data, which makes ActionEntry movable but not copyable.
  std::unique_ptr<ZARO::ActionPeriodHumanCutEventInfo> cut;
};

class ActionSetEntry final : public IActionSet {
 public:
  // A miss gives null, not an empty string, so test the result before using it as text.
  const char* GetActionName(std::int32_t a, std::int32_t b, std::int32_t c) const override {
    const auto found = names.find({a, b, c});
    return found == names.end() ? nullptr : found->second.c_str();
  }

  // Keyed by (a, b, c) in that order. All three are plain integers, so the compiler will not
  // notice two of them swapped.
  std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, std::string> names;
};

using PeriodEvents = std::map<std::int32_t, std::unique_ptr<ZARO::ActionPeriodBaseEventInfo>>;

// The pieces are a plain vector: their order is kept and a repeated id is not filtered out.
struct CombineDress {
  std::uint64_t id = 0;
  std::vector<std::uint64_t> pieces;
};

class Catalogue {
 public:
  Catalogue() = default;
  // The index points into the item nodes: moving keeps them, copying would not.
  Catalogue(Catalogue&&) = default;
  // Moving takes the slots but merely copies shift_, so the source is left with a shift that no
  // longer fits its table. Treat a moved-from catalogue as fit only to be assigned to or
  // destroyed.
  Catalogue& operator=(Catalogue&&) = default;
  // Copying is also ruled out by the members: the period events and the actions' cut data are held
  // by unique_ptr.
  Catalogue(const Catalogue&) = delete;
  Catalogue& operator=(const Catalogue&) = delete;

  // The pointer leads into a map node, so adding other items does not disturb it: growth of an
  // unordered_map rearranges buckets, not elements. Removing the item ends it.
  const ItemEntry* Find(std::uint64_t id) const;
  // Adds the item of id, or replaces the one it has.
  void PutItem(std::uint64_t id, ItemEntry item);
  // The index has to be corrected together with the map, or a slot would point at a destroyed
  // node. Simply freeing the slot is not enough in an open-addressed table: a search stops at a
  // free slot and would miss items placed further along the same run.
  void RemoveItem(std::uint64_t id);
  // By id, in no order.
  const std::unordered_map<std::uint64_t, ItemEntry>& Items() const { return items_; }

  // Default items by (position, sex).
  std::map<std::pair<std::int32_t, std::int32_t>, std::uint64_t> defaults;
  std::vector<CombineDress> combines;
  std::map<std::string, std::uint32_t, std::less<>> resource_codes;  // looked up by any text, without a copy
  std::map<std::int64_t, BuffEntry> buffs;
  std::map<std::int32_t, FaceActionEntry> face_actions;
  std::map<std::uint32_t, std::string> astrolabe;
  std::map<std::uint32_t, std::string> suit_effects;
  std::map<std::int32_t, ActionEntry> actions;
  // The action-period events of each period key, by index.
  std::map<std::string, PeriodEvents> periods;
  // The key is a number with a flag, so one number can have two separate action sets, one for
  // false and one for true.
  std::map<std::pair<std::int32_t, bool>, ActionSetEntry> action_sets;
  // The player's item bag, and the members of the item groups by number.
  std::set<std::uint64_t> bag;
  // The outer key is the group number, the inner one the member's number. The ids are bare values,
  // not links: nothing in the type ensures that the catalogue holds an item of that id.
  std::map<std::int32_t, std::map<std::int32_t, std::uint64_t>> groups;

 private:
  // The builder asks for items several times a body part, so Find looks in
  // a flat open-addressed table of the nodes rather than the map's buckets.
  struct Slot {
    // Held beside the pointer so that a search can compare ids within the table, without following
    // the pointer to each node it passes.
    std::uint64_t id = 0;
    // Being free is judged by this pointer and not by id, so an id of 0 needs no special
    // treatment.
    const ItemEntry* item = nullptr;  // null: free
  };
  // The pointer must be the address of the element inside items_, not of a local or moved-from
  // ItemEntry, since the table stores it as it stands.
  void Index(std::uint64_t id, const ItemEntry* item);
  // The slot count has to be a power of two, and shift_ must be set from it before any id is
  // placed. As each id's slot depends on the shift, a change of size means placing all the items
  // anew.
  void Reindex(std::size_t slots);
  // The product wraps at 64 bits, and its top bits choose the slot, since they depend on more of
  // the id than the low ones do. With 16 slots the shift is 60, and ids 1, 2 and 3 land on slots
  // 9, 3 and 13. This is where a search begins; ids may share it. The shift must be below 64, as a
  // full-width shift is undefined, so the table has to be sized first.
  std::size_t SlotOf(std::uint64_t id) const {
    return static_cast<std::size_t>((id * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  // Owns the items; index_ holds just addresses into its nodes.
  std::unordered_map<std::uint64_t, ItemEntry> items_;
  // Staying half empty keeps runs short and guarantees a free slot, which is what ends the search
  // for an absent id. A table of 16 slots thus takes 8 items, and the ninth calls for a larger
  // one.
  std::vector<Slot> index_;  // a power of two of slots, at most half used
  // 64 less the number of bits in a slot number: 60 for 16 slots, 54 for 1024. The starting 64
  // matches a table not yet sized.
  int shift_ = 64;
};

// Reads a catalogue text; false (out untouched) with the error line when
// it is refused.
bool ReadCatalogue(std::string_view xml, Catalogue& out);

}  // namespace items
