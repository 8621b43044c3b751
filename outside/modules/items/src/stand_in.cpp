/*
 * Answers queries for items, game data and astrolabe effects out of one catalogue held in memory,
 * which is read from XML or filled entry by entry through the Add and Set calls. A caller takes
 * the object from Player(), asks it for an interface id, and gets one of three faces that all
 * refer back to the same Impl. That Impl holds the shared state: the catalogue, the ids to be
 * answered as missing, the borrowed player record and the reference counter. Setters change this
 * state in place, so a face handed out earlier shows the change at its next call. Pointers and
 * references handed out mostly lead into the Impl, so they must not be used after the StandIn is
 * gone.
 */
#include "items/stand_in.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "catalogue.h"
#include "corekit/program_log.h"
#include "records/appearance_records.h"
#include "records/player_full_info.h"

namespace items {

class StandIn::Impl {
 public:
  // The counted face every answer shares: a query adds one, a release takes
  // one away.
  template <class Face>
  class Counted : public Face {
   public:
    // Only stores the reference. The faces are built while the Impl itself is still being
    // constructed, so nothing may be called on it here.
    explicit Counted(Impl& impl) : impl_(impl) {}
    std::int32_t QueryInterface(std::uint32_t interface_id, void** out) override {
      return impl_.Query(interface_id, out);
    }
    // All faces share one counter: after two queries it stands at 2, and an AddRef on either face
    // returns 3. With counting off the answer is a fixed 1 and the counter stays as it was.
    std::int32_t AddRef() override { return impl_.counting_ ? ++impl_.open_ : 1; }
    // Frees nothing, whatever the count reaches, because the faces are members of the Impl. The
    // count has no floor, so one Release too many shows up as -1 in OpenReferences().
    std::int32_t Release() override { return impl_.counting_ ? --impl_.open_ : 0; }

   protected:
    // Protected, so a face cannot be deleted through a Counted pointer; it ends together with the
    // Impl.
    ~Counted() = default;
    Impl& impl_;
  };

  class ResMng final : public IZkResMng {
   public:
    explicit ResMng(Impl& impl) : impl_(impl) {}
    const IItem* GetItemConfig(std::uint64_t id) const override { return impl_.catalogue_.Find(id); }
    bool IsMagicSuitItem(std::uint64_t id) const override {
      const ItemEntry* item = impl_.catalogue_.Find(id);
      return item != nullptr && item->magic_suit != 0;
    }
    // A magic_suit of 0 means no suit, so two plain items are not a match although their values
    // are equal: 7 and 7 give 1, 0 and 0 give 0. An unknown id also gives 0.
    std::int32_t IsSameSuit(std::uint64_t a, std::uint64_t b) const override {
      const ItemEntry* first = impl_.catalogue_.Find(a);
      const ItemEntry* second = impl_.catalogue_.Find(b);
      return first != nullptr && second != nullptr && first->magic_suit != 0 && first->magic_suit == second->magic_suit
                 ? 1
                 : 0;
    }
    const std::string& GetSuitEffect(std::uint64_t id) const override {
      // The method returns a reference, so the empty answer needs a string that outlives the call.
      static const std::string kNone;
      const ItemEntry* item = impl_.catalogue_.Find(id);
      if (item == nullptr) return kNone;
      const auto found = impl_.catalogue_.suit_effects.find(item->magic_suit);
      return found == impl_.catalogue_.suit_effects.end() ? kNone : found->second;
    }
    // Position and sex must both match an entry; there is no falling back to the other sex. 0
    // means no default.
    std::uint64_t GetDefaultItem(std::int32_t position, std::int32_t sex) const override {
      const auto found = impl_.catalogue_.defaults.find({position, sex});
      return found == impl_.catalogue_.defaults.end() ? 0 : found->second;
    }

   private:
    Impl& impl_;
  };

  class ItemBag final : public IItemBag {
   public:
    explicit ItemBag(Impl& impl) : impl_(impl) {}
    // The id must be in the bag and in the catalogue. AddToBag takes ids without checking them, so
    // a bagged id with no item behind it gives null here.
    const IItem* GetItem(std::uint64_t id) const override {
      return impl_.catalogue_.bag.count(id) != 0 ? impl_.catalogue_.Find(id) : nullptr;
    }

   private:
    Impl& impl_;
  };

  class ItemPlayer final : public Counted<IZkItemPlayer> {
   public:
    using Counted::Counted;
    const IItem* FindItem(std::uint64_t id) override { return Items().Find(id); }
    std::int32_t GetItemTypeById(std::uint64_t id) override {
      const ItemEntry* item = Items().Find(id);
      return item == nullptr ? 0 : item->type;
    }
    // The first item in slot order that is made for 0 or 1 decides, and the passed sex is only the
    // answer when there is none. With made_for 2 in slot 0, 1 in slot 3 and 0 in slot 5, the
    // result is 1. Empty slots and unknown ids are passed over.
    std::int32_t GetTableSex(const ItemTable& table, std::int32_t sex) override {
      for (const long long id : table) {
        const ItemEntry* item = id != 0 ? Items().Find(static_cast<std::uint64_t>(id)) : nullptr;
        if (item != nullptr && (item->made_for == 0 || item->made_for == 1)) return item->made_for;
      }
      return sex;
    }
    void CorrectRecordSex(PlayerFullInfo& record, std::int32_t sex) override { record.m_sex = sex; }
    // The missing set is looked up at each call, so SetMissing also works on a face the caller
    // already holds.
    IZkResMng* GetResMng() override { return impl_.missing_.count(kResMngMissing) != 0 ? nullptr : &impl_.res_mng_; }
    bool GetCurrentEquipment(EquipmentConfigInfo& out) override {
      // A player record takes precedence over the table given to SetEquipment. With neither of
      // them the method returns false and leaves the output as it was.
      const long long* table = impl_.record_ != nullptr       ? impl_.record_->m_avatar.avatar.body_parts
                               : impl_.equipment_.has_value() ? impl_.equipment_->data()
                                                              : nullptr;
      if (table == nullptr) return false;
      for (int i = 0; i < kPositions; ++i) out.equipment_typeid[i] = table[i];
      return true;
    }
    bool GetCurrentPet(PetLook& out) override {
      if (!impl_.pet_.has_value()) return false;
      out = *impl_.pet_;
      return true;
    }
    // Points into the caller's own record, not into a copy, so it is valid only as long as that
    // record is.
    const std::map<long long, ExquisiteProcessParam>* GetExquisiteParams() override {
      return impl_.record_ == nullptr ? nullptr : &impl_.record_->m_exquisite_params;
    }
    const std::map<long long, std::string>* GetCustomTexts() override {
      return impl_.record_ == nullptr ? nullptr : &impl_.record_->m_id_texts;
    }
    // A face_action of 0 counts as having none. Both outputs are written only when the answer is
    // true.
    bool GetItemFaceAction(std::uint64_t id, std::int32_t& face_action, std::int32_t& value) override {
      const ItemEntry* item = Items().Find(id);
      if (item == nullptr || item->face_action == 0) return false;
      face_action = item->face_action;
      value = item->face_value;
      return true;
    }
    std::vector<std::uint64_t> GetCombineDresses(const ItemTable& table) override {
      std::vector<std::uint64_t> found;
      for (const CombineDress& combine : Items().combines) {
        if (Wears(table, combine)) found.push_back(combine.id);
      }
      // Sorted by id, so the result does not depend on the order in which the catalogue keeps its
      // combinations.
      std::sort(found.begin(), found.end());
      return found;
    }
    // Takes the first combination in catalogue order whose pieces are all worn, not the lowest id.
    // With pieces 11 and 12 in slots 1 and 2, and a dress 90 that has a resource at position 1,
    // the output has 90 in slot 1 and 0 in slot 2. Without a match the output is not touched.
    bool ComputeCombineDress(const ItemTable& table, EquipmentConfigInfo& out) override {
      for (const CombineDress& combine : Items().combines) {
        if (!Wears(table, combine)) continue;
        for (int i = 0; i < kPositions; ++i) out.equipment_typeid[i] = table[i];
        // The pieces are cleared before the dress is written, since the dress may take the very
        // slots they leave. A piece is cleared in whichever slot it sits.
        for (long long& id : out.equipment_typeid) {
          for (const std::uint64_t piece : combine.pieces) {
            if (static_cast<std::uint64_t>(id) == piece) id = 0;
          }
        }
        // A combination whose id has no item still succeeds; the output is then the table without
        // the pieces.
        if (const ItemEntry* dress = Items().Find(combine.id)) {
          for (const DressResource& resource : dress->resources) {
            if (resource.position >= 0 && resource.position < kPositions) {
              out.equipment_typeid[resource.position] = static_cast<long long>(combine.id);
            }
          }
        }
        return true;
      }
      return false;
    }
    // Writes the suit over the given table, leaving slots the suit does not name as they are. An
    // unknown suit returns false before anything is changed. The unnamed parameters have no effect
    // on the result.
    bool DressSuit(std::uint64_t suit, std::uint64_t, EquipmentConfigInfo& table, std::int32_t, std::int32_t,
                   std::int32_t, const InitialClothes* initial, std::int32_t) override {
      const ItemEntry* item = Items().Find(suit);
      if (item == nullptr) return false;
      long long* ids = table.equipment_typeid;
      // A suit made of pieces puts each piece's own id at its position. One without pieces is a
      // single item, so the suit's id is repeated at each position it has a resource for.
      if (!item->pieces.empty()) {
        for (const auto& [position, id] : item->pieces) {
          if (position >= 0 && position < kPositions) ids[position] = static_cast<long long>(id);
        }
      } else {
        for (const DressResource& resource : item->resources) {
          if (resource.position >= 0 && resource.position < kPositions) {
            ids[resource.position] = static_cast<long long>(suit);
          }
        }
      }
      // Must come after the suit is written, because only slots still at 0 are filled. If the suit
      // takes position 3 and the initial clothes name 3 and 4, only 4 can receive one.
      if (initial != nullptr) {
        for (const auto& [position, id] : *initial) {
          if (position >= 0 && position < kPositions && ids[position] == 0) ids[position] = static_cast<long long>(id);
        }
      }
      return true;
    }
    // Empty slots pass, so a table of zeros is accepted; one unknown id refuses the whole table.
    bool TestItemTable(const ItemTable& table) override {
      for (const long long id : table) {
        if (id != 0 && Items().Find(static_cast<std::uint64_t>(id)) == nullptr) return false;
      }
      return true;
    }
    // Fills only empty slots from 0 to 8, and a slot without a default stays 0. The sex is read
    // from the record, so a call to CorrectRecordSex has to come first if it is to count. The
    // defaults come straight from res_mng_, so kResMngMissing does not affect them.
    void FillEquipment(PlayerFullInfo& record, std::int32_t, std::int32_t) override {
      long long* ids = record.m_avatar.avatar.body_parts;
      for (int position = 0; position <= 8; ++position) {
        if (ids[position] == 0)
          ids[position] = static_cast<long long>(impl_.res_mng_.GetDefaultItem(position, record.m_sex));
      }
    }
    bool KeepsMaskLookAway() override { return impl_.keeps_mask_away_; }
    const IShopItemList* GetShopItemList() override {
      return impl_.missing_.count(kShopListMissing) != 0 ? nullptr : &impl_.shop_;
    }
    const IItemBag* GetItemBag() override { return impl_.missing_.count(kItemBagMissing) != 0 ? nullptr : &impl_.bag_; }
    bool IsTransformableBack(std::uint64_t id) override {
      const ItemEntry* item = Items().Find(id);
      return item != nullptr && item->transform_back;
    }
    void GetItemGroup(ActionResGroup& group) override {
      // Cleared before the lookup, so an unknown group leaves an empty list and not the entries of
      // an earlier call.
      group.items.clear();
      const auto found = Items().groups.find(group.group);
      if (found == Items().groups.end()) return;
      for (const auto& [key, id] : found->second) group.items[key].item_id = id;
    }

   private:
    const Catalogue& Items() const { return impl_.catalogue_; }
    // Slots do not matter, only that each piece is somewhere in the table. A piece listed twice is
    // satisfied by one slot, and a combination with no pieces is worn by any table.
    static bool Wears(const ItemTable& table, const CombineDress& combine) {
      for (const std::uint64_t piece : combine.pieces) {
        if (std::find(std::begin(table), std::end(table), static_cast<long long>(piece)) == std::end(table)) {
          return false;
        }
      }
      return true;
    }
  };

  class TableSet final : public IGameTableSet {
   public:
    explicit TableSet(Impl& impl) : impl_(impl) {}
    std::uint32_t GetResourceCode(std::string_view name) const override {
      const auto found = impl_.catalogue_.resource_codes.find(name);
      return found == impl_.catalogue_.resource_codes.end() ? 0 : found->second;
    }
    const IBuffRecord* GetBuffRecord(std::int64_t id) const override {
      const auto found = impl_.catalogue_.buffs.find(id);
      return found == impl_.catalogue_.buffs.end() ? nullptr : &found->second;
    }
    const IFaceActionRecord* GetFaceAction(std::int32_t id) const override {
      const auto found = impl_.catalogue_.face_actions.find(id);
      return found == impl_.catalogue_.face_actions.end() ? nullptr : &found->second;
    }

   private:
    Impl& impl_;
  };

  class ActionTable final : public IActionTable {
   public:
    explicit ActionTable(Impl& impl) : impl_(impl) {}
    const IActionRecord* GetAction(std::int32_t id) const override {
      const auto found = impl_.catalogue_.actions.find(id);
      return found == impl_.catalogue_.actions.end() ? nullptr : &found->second;
    }
    // Adds to the caller's map without clearing it, replacing entries of the same index. The
    // catalogue keeps ownership: a pointer goes stale once AddPeriodEvent puts another record at
    // its key and index.
    void GetPeriodEvents(const std::string& key,
                         std::map<std::int32_t, ZARO::ActionPeriodBaseEventInfo*>& events) const override {
      const auto found = impl_.catalogue_.periods.find(key);
      if (found == impl_.catalogue_.periods.end()) return;
      for (const auto& [index, event] : found->second) events[index] = event.get();
    }
    // Actions are keyed by id, so a name needs a walk through them; the first action with that
    // name decides.
    bool IsLiftAction(const std::string& name) const override {
      for (const auto& [id, action] : impl_.catalogue_.actions) {
        if (action.name == name) return action.lifts;
      }
      return false;
    }

   private:
    Impl& impl_;
  };

  class GameData final : public Counted<IGameDataService> {
   public:
    using Counted::Counted;
    const IGameTableSet* GetTableSet() override {
      return impl_.missing_.count(kTableSetMissing) != 0 ? nullptr : &impl_.tables_;
    }
    const IActionTable* GetActionTable() override {
      return impl_.missing_.count(kActionTableMissing) != 0 ? nullptr : &impl_.actions_;
    }
    // The flag is part of the key: a set stored as 2 with true is not found as 2 with false.
    const IActionSet* GetActionSet(std::int32_t id, bool flag) override {
      const auto found = impl_.catalogue_.action_sets.find({id, flag});
      return found == impl_.catalogue_.action_sets.end() ? nullptr : &found->second;
    }
  };

  class Astrolabe final : public Counted<IAstrolabeTable> {
   public:
    using Counted::Counted;
    bool GetEffect(std::uint32_t key, std::string& effect) override {
      const auto found = impl_.catalogue_.astrolabe.find(key);
      if (found == impl_.catalogue_.astrolabe.end()) return false;
      effect = found->second;
      return true;
    }
  };

  // The catalogue's shop items in id order.
  class ShopList final : public IShopItemList {
   public:
    explicit ShopList(Impl& impl) : impl_(impl) {}
    // Appends to the caller's list. kShopListFails makes this call fail with the list untouched,
    // whereas kShopListMissing withholds the list object itself.
    bool FillItemKeys(std::list<std::pair<std::uint32_t, std::uint32_t>>& keys) const override {
      if (impl_.missing_.count(kShopListFails) != 0) return false;
      // Collected into a set first to get ascending ids whatever order the catalogue holds them
      // in.
      std::set<std::uint64_t> ids;
      for (const auto& [id, item] : impl_.catalogue_.Items())
        if (item.in_shop) ids.insert(id);
      for (const std::uint64_t id : ids)
        keys.emplace_back(static_cast<std::uint32_t>(id), static_cast<std::uint32_t>(id >> 32));
      return true;
    }

   private:
    Impl& impl_;
  };

  // What Player() hands out: the three faces, then the fallback.
  class Player final : public IWellknown {
   public:
    explicit Player(Impl& impl) : impl_(impl) {}
    std::int32_t QueryInterface(std::uint32_t interface_id, void** out) override {
      return impl_.Query(interface_id, out);
    }
    // Holding the player object is not counted, so a caller that only takes Player() owes no
    // Release.
    std::int32_t AddRef() override { return 1; }
    std::int32_t Release() override { return 0; }

   private:
    Impl& impl_;
  };

  // On success the caller owes one Release, as the count is raised here. An id marked missing
  // fails at once and is not offered to the fallback. Queries that go to the fallback change
  // neither counter, and queries_ goes up even while reference counting is off.
  std::int32_t Query(std::uint32_t interface_id, void** out) {
    if (out == nullptr || missing_.count(interface_id) != 0) return kWellknownFail;
    IWellknown* face = nullptr;
    if (interface_id == IZkItemPlayer::kInterfaceId) face = static_cast<IZkItemPlayer*>(&item_player_);
    if (interface_id == IGameDataService::kInterfaceId) face = static_cast<IGameDataService*>(&game_data_);
    if (interface_id == IAstrolabeTable::kInterfaceId) face = static_cast<IAstrolabeTable*>(&astrolabe_);
    if (face == nullptr) return fallback_ != nullptr ? fallback_->QueryInterface(interface_id, out) : kWellknownFail;
    if (counting_) ++open_;
    ++queries_;
    *out = face;
    return 0;
  }

  Catalogue catalogue_;
  // Holds two kinds of value side by side: interface ids, tested in Query, and the k...Missing and
  // k...Fails values tested by the single getters.
  std::set<std::uint32_t> missing_;
  // Borrowed from the caller and read at each call, so later changes to the record are seen.
  const PlayerFullInfo* record_ = nullptr;
  std::optional<std::array<long long, kPositions>> equipment_;
  std::optional<PetLook> pet_;
  // Borrowed as well; no reference is taken on it.
  IWellknown* fallback_ = nullptr;
  bool keeps_mask_away_ = false;
  bool counting_ = true;
  int open_ = 0;
  int queries_ = 0;
  // The faces keep a reference to this very Impl, so it must stay at one address. Holding it
  // through a unique_ptr sees to that.
  ResMng res_mng_{*this};
  ItemBag bag_{*this};
  ShopList shop_{*this};
  TableSet tables_{*this};
  ActionTable actions_{*this};
  ItemPlayer item_player_{*this};
  GameData game_data_{*this};
  Astrolabe astrolabe_{*this};
  Player player_{*this};
};

StandIn::StandIn() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which callers of the
// header do not see.
StandIn::~StandIn() = default;

bool StandIn::LoadText(std::string_view xml) { return ReadCatalogue(xml, impl_->catalogue_); }

// Checks the size before reading, so an oversized file is not pulled into memory. Both refusals
// are logged and return false with the catalogue unchanged.
bool StandIn::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    corekit::ProgramLog("items", 400, "item catalogue refused: cannot open " + path);
    return false;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // tellg gives -1 on failure, and testing for that first keeps the cast from turning it into a
  // huge number. A file of exactly kMaxCatalogueBytes is still accepted.
  if (size < 0 || static_cast<std::uint64_t>(size) > kMaxCatalogueBytes) {
    corekit::ProgramLog(
        "items", 400, "item catalogue refused: " + path + " is over " + std::to_string(kMaxCatalogueBytes) + " bytes");
    return false;
  }
  // Finding the size left the position at the end, where the iterators below would read nothing.
  in.seekg(0);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return LoadText(text);
}

IWellknown* StandIn::Player() { return &impl_->player_; }
void StandIn::SetFallback(IWellknown* fallback) { impl_->fallback_ = fallback; }
std::int32_t StandIn::Query(std::uint32_t interface_id, void** out) { return impl_->Query(interface_id, out); }

// Builds a whole entry and hands it to the catalogue. made_for, magic_suit, face_action and
// face_value have no counterpart here and keep the defaults of ItemEntry.
void StandIn::AddItem(const ItemFields& fields) {
  ItemEntry item;
  item.id = fields.id;
  item.type = fields.type;
  item.sub_type = fields.sub_type;
  // Having resources makes an item a dress even when the flag is not set.
  item.dress = fields.dress || !fields.resources.empty();
  item.resources = fields.resources;
  item.keeps_outfit = fields.keeps_outfit;
  item.covers_all = fields.covers_all;
  item.night = fields.night;
  item.second_night = fields.second_night;
  item.to_land = fields.to_land;
  item.seat_suits = fields.seat_suits;
  item.pieces = fields.pieces;
  item.name_male = item.name_info.name = fields.name;
  // Without a female name both sexes share the one name; an empty female name that was given is
  // kept as empty.
  item.name_female = fields.female_name.value_or(fields.name);
  item.in_shop = fields.in_shop;
  item.attributes = fields.attributes;
  item.transform_back = fields.transform_back;
  if (fields.res_info) item.res_info.emplace(*fields.res_info);
  if (fields.attach) item.attach.emplace(*fields.attach);
  if (fields.extra) item.extra.emplace(*fields.extra);
  if (fields.chair) item.chair.emplace(*fields.chair);
  item.look = fields.look;
  item.exclusive_mask = fields.exclusive_mask;
  item.weapon_career = fields.weapon_career;
  item.ring = fields.ring;
  // Last, since the entry is moved from.
  impl_->catalogue_.PutItem(fields.id, std::move(item));
}

void StandIn::AddToBag(std::uint64_t id) { impl_->catalogue_.bag.insert(id); }

void StandIn::AddToGroup(std::int32_t group, std::int32_t key, std::uint64_t id) {
  impl_->catalogue_.groups[group][key] = id;
}

// Reads the counter kept by the item's extra part; an unknown item and one without that part both
// give 0.
int StandIn::PrepareCalls(std::uint64_t id) const {
  const ItemEntry* item = impl_->catalogue_.Find(id);
  return item != nullptr && item->extra ? item->extra->prepared : 0;
}

void StandIn::RemoveItem(std::uint64_t id) { impl_->catalogue_.RemoveItem(id); }

void StandIn::AddBuff(std::int64_t id, const std::string& face_male, const std::string& face_female) {
  // Creates the buff when the id is new. For a known id only the two faces change.
  BuffEntry& buff = impl_->catalogue_.buffs[id];
  buff.face_male = face_male;
  buff.face_female = face_female;
}

void StandIn::AddPeriodEvent(const std::string& key, std::int32_t index,
                             std::unique_ptr<ZARO::ActionPeriodBaseEventInfo> event) {
  // A null event is dropped before the maps are touched, so it creates no empty key. Otherwise the
  // catalogue takes ownership and destroys the record that held this index.
  if (event != nullptr) impl_->catalogue_.periods[key][index] = std::move(event);
}

void StandIn::SetDefaultItem(std::int32_t position, std::int32_t sex, std::uint64_t id) {
  impl_->catalogue_.defaults[{position, sex}] = id;
}

void StandIn::SetMissing(std::uint32_t what, bool missing) {
  if (missing) {
    impl_->missing_.insert(what);
  } else {
    impl_->missing_.erase(what);
  }
}

// Keeps the pointer, so the record must outlive its use here. Null brings the table from
// SetEquipment back into effect.
void StandIn::SetPlayerRecord(const PlayerFullInfo* record) { impl_->record_ = record; }
// Copies the table, unlike SetPlayerRecord, so the caller may change or drop its own afterwards.
// Null removes it.
void StandIn::SetEquipment(const ItemTable* table) {
  if (table == nullptr) {
    impl_->equipment_.reset();
    return;
  }
  impl_->equipment_.emplace();
  std::copy(std::begin(*table), std::end(*table), impl_->equipment_->begin());
}

void StandIn::SetPet(const PetLook* pet) {
  if (pet == nullptr) {
    impl_->pet_.reset();
  } else {
    impl_->pet_ = *pet;
  }
}

void StandIn::SetKeepsMaskLookAway(bool keeps) { impl_->keeps_mask_away_ = keeps; }
// Best switched before the first query: a Release made while counting is off does not take back a
// reference counted earlier.
void StandIn::CountReferences(bool on) { impl_->counting_ = on; }
int StandIn::OpenReferences() const { return impl_->open_; }
int StandIn::Queries() const { return impl_->queries_; }
bool StandIn::HasItem(std::uint64_t id) const { return impl_->catalogue_.Find(id) != nullptr; }
std::size_t StandIn::ItemCount() const { return impl_->catalogue_.Items().size(); }

}  // namespace items
