#pragma once
// The item services stand-in over an in-memory catalogue, and its controls.
// The lobby fixture's component 52 answers the item ids with one of these;
// tests make one directly. Catalogue files are of the stand-in's own form
// (resources/config/lgc/item_catalogue.xml shows every element).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/action_period_events.h"
#include "items/item_services.h"
#include "records/exquisite_process.h"

class PlayerFullInfo;

namespace items {

// Bounds of a catalogue: larger files, or files of more elements, are
// refused whole.
constexpr std::size_t kMaxCatalogueBytes = 16u << 20;
constexpr std::size_t kMaxCatalogueEntries = 100000;

// The resource information of an item, as the catalogue's <res_info>
// gives it; each Has operation answers its flag.
struct ResInfoFields {
  NumberedFileList files;
  NumberedFileList group_files;
  FileGroupMap groups;
  LinkRecordA link_a;
  LinkRecordB link_b;
  std::vector<std::string> art_files, files_a, files_b, tail_files;
  FileSetRecord file_set;
  NameTripleRecord name_triple;
  // The Get operations that answer false without them.
  std::optional<LinkedItemInfo> linked;
  std::optional<std::pair<std::string, std::string>> walk_cloth;  // the two action names
  std::optional<std::pair<std::string, std::string>> file_pair;
  std::optional<ActionInfo> action_info;
  ResourceGroupMap partner_groups;
  std::int32_t action_a = 0, action_b = 0, action_c = 0, pair_action_a = 0, pair_action_b = 0;
  std::int64_t kind13_action = 0;
  std::uint64_t linked_item = 0, partner_item = 0;
  std::string back_source, back_file_a, back_file_b, linked_file, pair_file, kind13_file_a, kind13_file_b, tail_file;
  bool has_pair_actions = false, has_file_set = false, has_attribute_actions = false, has_attribute_actions2 = false,
       has_action_a = false, needs_action_a = false, has_action_b = false, has_name_triple = false,
       has_kind13_files = false, has_action_c = false, has_group_files = false, has_partner_item = false,
       has_file_pair = false, has_action_info = false;
};

struct AttachFields {
  AttachRecord record;
  std::vector<std::string> files;
};

struct ExtraFields {
  std::string main_file, base_file, kind42_file;
  std::map<std::int32_t, std::string> part_files;
  std::map<std::pair<std::int32_t, std::int32_t>, std::string> composed_files;
  std::map<std::int32_t, ItemResourceDesc> descs;
};

struct ChairFields {
  std::int32_t kind = 0;
  std::map<std::int32_t, std::int32_t> params;
  ChairRecord record;
  std::string script;
};

// A colour item's colour: red, green, blue and alpha first.
struct ColourFields {
  std::vector<float> values;
  float strength = 1;
};

// What the appearance reads of an item beyond its dress: the water line,
// bone scales, cosmetic, complexion, underwear variants and dyeing of its
// dress info, its colour, and the effects of its adornment info.
struct LookFields {
  std::optional<float> water_level;
  std::map<std::string, BoneScale> bone_scales;
  float height_offset = 0;
  std::int32_t cosmetic_layer = 0;
  std::string cosmetic_materials[2];
  std::vector<std::string> cosmetic_effects;
  bool alternative_complexion = false;
  std::optional<std::vector<float>> complexion, alternative_complexion_colours;
  std::map<std::int32_t, std::uint32_t> underwear_variants;
  std::int32_t main_position = 0;
  std::optional<ExquisiteProcessDefinition> exquisite;
  std::optional<std::map<std::int32_t, std::vector<ExquisiteProcessEntry>>> plain_channels;
  std::optional<ColourFields> colour;
  std::string effect_male, effect_female;
  // A weapon's effects by career: (male, female).
  std::map<std::int32_t, std::pair<std::string, std::string>> career_effects;
  std::map<std::int32_t, ItemResourceDesc> career_descs;
};

// An item as a test adds it; the catalogue's <item> carries the same.
struct ItemFields {
  std::uint64_t id = 0;
  std::int32_t type = 0;
  std::int32_t sub_type = 0;
  bool dress = false;  // whether it has dress info
  std::vector<DressResource> resources;
  bool keeps_outfit = false;
  bool covers_all = false;
  std::uint64_t night = 0;         // 0: no night version
  std::uint64_t second_night = 0;  // 0: no second night version
  bool to_land = false;
  // Seat suits by sex; a seat has seat info when this is not empty.
  std::map<std::int32_t, std::vector<std::uint64_t>> seat_suits;
  // The pieces a suit dresses, position to item.
  std::map<std::int32_t, std::uint64_t> pieces;
  std::string name;                        // both sexes'; the name info's when not empty
  std::optional<std::string> female_name;  // the female one instead
  bool in_shop = false;
  std::map<std::string, std::string> attributes;
  bool transform_back = false;
  // The tables of the resource finders; each absent one answers null.
  std::optional<ResInfoFields> res_info;
  std::optional<AttachFields> attach;
  std::optional<ExtraFields> extra;
  std::optional<ChairFields> chair;
  LookFields look;
  // An adornment's exclusive groups, weapon career and ring flag.
  std::uint32_t exclusive_mask = 0;
  std::int32_t weapon_career = 0;
  bool ring = false;
};

class StandIn {
 public:
  StandIn();
  ~StandIn();
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;

  // Replaces the catalogue with the one of the text or file. A text over the
  // bounds, or one that does not parse, is refused with an error line and
  // the catalogue stays as it was (false); an entry whose numbers do not
  // parse is skipped with a line naming its line.
  bool LoadText(std::string_view xml);
  bool LoadFile(const std::string& path);

  // The player's object: QueryInterface answers 26372, 32001 and 36609 (each
  // answer counted until released) and hands other ids to the fallback.
  IWellknown* Player();
  // The object asked for the ids the stand-in does not answer (the lobby's
  // interfaces, or a test's); null for none.
  void SetFallback(IWellknown* fallback);
  // The interfaces, for the fixture's query: 0 and *out set, or the
  // unspecified failure. Counted as Player()'s answers are.
  std::int32_t Query(std::uint32_t interface_id, void** out);

  // Test controls.
  void AddItem(const ItemFields& item);
  void RemoveItem(std::uint64_t id);
  // The buff record of id with its face texts by sex, in place of one there.
  void AddBuff(std::int64_t id, const std::string& face_male, const std::string& face_female);
  // An event record of a period key at index (replacing one there), of any
  // kind the catalogue form does not write.
  void AddPeriodEvent(const std::string& key, std::int32_t index,
                      std::unique_ptr<ZARO::ActionPeriodBaseEventInfo> event);
  void SetDefaultItem(std::int32_t position, std::int32_t sex, std::uint64_t id);
  // The player's bag holds the item of id; a group number's member at key.
  void AddToBag(std::uint64_t id);
  void AddToGroup(std::int32_t group, std::int32_t key, std::uint64_t id);
  // An interface id made missing answers nothing (not even through the
  // fallback); kResMngMissing, kTableSetMissing, kActionTableMissing and
  // kItemBagMissing make GetResMng, GetTableSet, GetActionTable and
  // GetItemBag answer null; kShopListMissing makes GetShopItemList answer
  // null, kShopListFails its list fail.
  static constexpr std::uint32_t kResMngMissing = 1u << 31 | 1;
  static constexpr std::uint32_t kTableSetMissing = 1u << 31 | 2;
  static constexpr std::uint32_t kActionTableMissing = 1u << 31 | 3;
  static constexpr std::uint32_t kItemBagMissing = 1u << 31 | 4;
  static constexpr std::uint32_t kShopListMissing = 1u << 31 | 5;
  static constexpr std::uint32_t kShopListFails = 1u << 31 | 6;
  void SetMissing(std::uint32_t what, bool missing);
  // The player's own record, from which the current equipment, the
  // exquisite parameters and the custom texts come (not owned; null: none).
  void SetPlayerRecord(const PlayerFullInfo* record);
  // Without a record: the equipment GetCurrentEquipment answers (copied;
  // null: none), as the lobby keeps its role's look.
  void SetEquipment(const ItemTable* table);
  // The pet GetCurrentPet answers (copied; null: none).
  void SetPet(const PetLook* pet);
  // What KeepsMaskLookAway answers (false at first).
  void SetKeepsMaskLookAway(bool keeps);
  // Whether the faces count their references (on at first). Off, AddRef and
  // Release answer 1 and 0, as the objects living inside a component do
  // (the lobby's interface centre hands them out without a reference).
  void CountReferences(bool on);
  // Answers of QueryInterface made and not yet released, and made in all.
  int OpenReferences() const;
  int Queries() const;

  // The Prepare calls the extra info of the item of id has had.
  int PrepareCalls(std::uint64_t id) const;

  bool HasItem(std::uint64_t id) const;
  std::size_t ItemCount() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace items
