#pragma once
// The item service's round trips a path makes, recorded once and made
// again by hand: a player object that hands out faces of its own, each
// call passed on to the real service and written down (the faces asked for,
// the items and tables asked about), and the same calls made directly on
// the real service from the record, one call each.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "items/item_services.h"
#include "module_base/interface_ptr.h"
#include "module_base/wellknown.h"

namespace bench {

struct ItemCall {
  enum Kind : std::uint8_t {
    kQuery,         // a face asked of the player object (and released)
    kFindItem,      // the item player's, by id
    kItemType,      // GetItemTypeById
    kTableSex,      // GetTableSex of a table, with a sex
    kFaceAction,    // GetItemFaceAction
    kResMng,        // GetResMng
    kExquisite,     // GetExquisiteParams
    kCustomTexts,   // GetCustomTexts
    kMaskAway,      // KeepsMaskLookAway
    kItemConfig,    // the item configuration's GetItemConfig
    kMagicSuit,     // IsMagicSuitItem
    kSameSuit,      // IsSameSuit
    kSuitEffect,    // GetSuitEffect
    kDefaultItem,   // GetDefaultItem
    kCombineDress,  // GetCombineDresses of a table
  };
  Kind kind;
  std::int32_t number;  // the face's id, the sex, the position
  std::uint64_t id;     // the item (or the second item, as b)
  std::uint64_t other;
  std::size_t table;  // into the record's tables
};

class RecordedItemCalls {
 public:
  using Table = std::array<long long, items::kPositions>;

  explicit RecordedItemCalls(IWellknown* real) : real_(real) {}
  RecordedItemCalls(const RecordedItemCalls&) = delete;
  RecordedItemCalls& operator=(const RecordedItemCalls&) = delete;

  // What the path is handed in place of the real player object while it
  // is recorded.
  IWellknown* Recorder() { return &player_; }
  const std::vector<ItemCall>& Calls() const { return calls_; }
  // Calls the record has no way to make again (none, for a path it serves).
  int unrecorded = 0;

  // Every recorded call made again on the real service, one direct call
  // each; the sum of what they answered, for the caller to keep.
  std::uint64_t MakeAgain() const {
    std::uint64_t answered = 0;
    InterfacePtr<IZkItemPlayer> items(real_);
    IZkResMng* configs = items ? items->GetResMng() : nullptr;
    if (!items || configs == nullptr) return 0;
    for (const ItemCall& call : calls_) {
      switch (call.kind) {
        case ItemCall::kQuery: {
          void* face = nullptr;
          // Every face derives from IWellknown alone, first: released as
          // an InterfacePtr of its own type would release it.
          if (real_->QueryInterface(static_cast<std::uint32_t>(call.number), &face) == 0) {
            static_cast<IWellknown*>(face)->Release();
            ++answered;
          }
          break;
        }
        case ItemCall::kFindItem: answered += items->FindItem(call.id) != nullptr; break;
        case ItemCall::kItemType: answered += static_cast<std::uint64_t>(items->GetItemTypeById(call.id)); break;
        case ItemCall::kTableSex:
          answered += static_cast<std::uint64_t>(items->GetTableSex(AsItemTable(tables_[call.table]), call.number));
          break;
        case ItemCall::kFaceAction: {
          std::int32_t action = 0, value = 0;
          answered += items->GetItemFaceAction(call.id, action, value);
          break;
        }
        case ItemCall::kResMng: answered += items->GetResMng() != nullptr; break;
        case ItemCall::kExquisite: answered += items->GetExquisiteParams() != nullptr; break;
        case ItemCall::kCustomTexts: answered += items->GetCustomTexts() != nullptr; break;
        case ItemCall::kMaskAway: answered += items->KeepsMaskLookAway(); break;
        case ItemCall::kItemConfig: answered += configs->GetItemConfig(call.id) != nullptr; break;
        case ItemCall::kMagicSuit: answered += configs->IsMagicSuitItem(call.id); break;
        case ItemCall::kSameSuit:
          answered += static_cast<std::uint64_t>(configs->IsSameSuit(call.id, call.other));
          break;
        case ItemCall::kSuitEffect: answered += configs->GetSuitEffect(call.id).size(); break;
        case ItemCall::kDefaultItem:
          answered += configs->GetDefaultItem(call.number, static_cast<std::int32_t>(call.id));
          break;
        case ItemCall::kCombineDress:
          answered += items->GetCombineDresses(AsItemTable(tables_[call.table])).size();
          break;
      }
    }
    return answered;
  }

 private:
  static const ItemTable& AsItemTable(const Table& table) { return *reinterpret_cast<const ItemTable*>(table.data()); }
  void Add(ItemCall::Kind kind, std::int32_t number = 0, std::uint64_t id = 0, std::uint64_t other = 0,
           std::size_t table = 0) {
    calls_.push_back({kind, number, id, other, table});
  }
  // The table's place among the recorded ones; a table asked about again
  // is kept once.
  std::size_t TableOf(const ItemTable& table) {
    Table copy;
    for (std::size_t i = 0; i < copy.size(); ++i) copy[i] = table[i];
    for (std::size_t i = tables_.size(); i-- > 0;)
      if (tables_[i] == copy) return i;
    tables_.push_back(copy);
    return tables_.size() - 1;
  }

  class ResMng final : public IZkResMng {
   public:
    explicit ResMng(RecordedItemCalls& owner) : owner_(owner) {}
    void Attach(IZkResMng* real) { real_ = real; }
    const IItem* GetItemConfig(std::uint64_t id) const override {
      owner_.Add(ItemCall::kItemConfig, 0, id);
      return real_->GetItemConfig(id);
    }
    bool IsMagicSuitItem(std::uint64_t id) const override {
      owner_.Add(ItemCall::kMagicSuit, 0, id);
      return real_->IsMagicSuitItem(id);
    }
    std::int32_t IsSameSuit(std::uint64_t a, std::uint64_t b) const override {
      owner_.Add(ItemCall::kSameSuit, 0, a, b);
      return real_->IsSameSuit(a, b);
    }
    const std::string& GetSuitEffect(std::uint64_t id) const override {
      owner_.Add(ItemCall::kSuitEffect, 0, id);
      return real_->GetSuitEffect(id);
    }
    std::uint64_t GetDefaultItem(std::int32_t position, std::int32_t sex) const override {
      owner_.Add(ItemCall::kDefaultItem, position, static_cast<std::uint64_t>(sex));
      return real_->GetDefaultItem(position, sex);
    }

   private:
    RecordedItemCalls& owner_;
    IZkResMng* real_ = nullptr;
  };

  class ItemPlayer final : public IZkItemPlayer {
   public:
    explicit ItemPlayer(RecordedItemCalls& owner) : owner_(owner) {}
    void Attach(IZkItemPlayer* real) { real_ = real; }
    std::int32_t QueryInterface(std::uint32_t interface_id, void** out) override {
      return owner_.player_.QueryInterface(interface_id, out);
    }
    std::int32_t AddRef() override { return real_->AddRef(); }
    std::int32_t Release() override { return real_->Release(); }

    const IItem* FindItem(std::uint64_t id) override {
      owner_.Add(ItemCall::kFindItem, 0, id);
      return real_->FindItem(id);
    }
    std::int32_t GetItemTypeById(std::uint64_t id) override {
      owner_.Add(ItemCall::kItemType, 0, id);
      return real_->GetItemTypeById(id);
    }
    std::int32_t GetTableSex(const ItemTable& table, std::int32_t sex) override {
      owner_.Add(ItemCall::kTableSex, sex, 0, 0, owner_.TableOf(table));
      return real_->GetTableSex(table, sex);
    }
    void CorrectRecordSex(PlayerFullInfo& record, std::int32_t sex) override {
      ++owner_.unrecorded;
      real_->CorrectRecordSex(record, sex);
    }
    IZkResMng* GetResMng() override {
      owner_.Add(ItemCall::kResMng);
      IZkResMng* configs = real_->GetResMng();
      if (configs == nullptr) return nullptr;
      owner_.res_mng_.Attach(configs);
      return &owner_.res_mng_;
    }
    bool GetCurrentEquipment(EquipmentConfigInfo& out) override {
      ++owner_.unrecorded;
      return real_->GetCurrentEquipment(out);
    }
    bool GetCurrentPet(PetLook& out) override {
      ++owner_.unrecorded;
      return real_->GetCurrentPet(out);
    }
    const std::map<long long, ExquisiteProcessParam>* GetExquisiteParams() override {
      owner_.Add(ItemCall::kExquisite);
      return real_->GetExquisiteParams();
    }
    const std::map<long long, std::string>* GetCustomTexts() override {
      owner_.Add(ItemCall::kCustomTexts);
      return real_->GetCustomTexts();
    }
    bool GetItemFaceAction(std::uint64_t id, std::int32_t& face_action, std::int32_t& value) override {
      owner_.Add(ItemCall::kFaceAction, 0, id);
      return real_->GetItemFaceAction(id, face_action, value);
    }
    std::vector<std::uint64_t> GetCombineDresses(const ItemTable& table) override {
      owner_.Add(ItemCall::kCombineDress, 0, 0, 0, owner_.TableOf(table));
      return real_->GetCombineDresses(table);
    }
    bool ComputeCombineDress(const ItemTable& table, EquipmentConfigInfo& out) override {
      ++owner_.unrecorded;
      return real_->ComputeCombineDress(table, out);
    }
    bool DressSuit(std::uint64_t suit, std::uint64_t second, EquipmentConfigInfo& table, std::int32_t a, std::int32_t b,
                   std::int32_t c, const InitialClothes* initial, std::int32_t d) override {
      ++owner_.unrecorded;
      return real_->DressSuit(suit, second, table, a, b, c, initial, d);
    }
    bool TestItemTable(const ItemTable& table) override {
      ++owner_.unrecorded;
      return real_->TestItemTable(table);
    }
    void FillEquipment(PlayerFullInfo& record, std::int32_t a, std::int32_t b) override {
      ++owner_.unrecorded;
      real_->FillEquipment(record, a, b);
    }
    bool KeepsMaskLookAway() override {
      owner_.Add(ItemCall::kMaskAway);
      return real_->KeepsMaskLookAway();
    }
    const IShopItemList* GetShopItemList() override {
      ++owner_.unrecorded;
      return real_->GetShopItemList();
    }
    const IItemBag* GetItemBag() override {
      ++owner_.unrecorded;
      return real_->GetItemBag();
    }
    bool IsTransformableBack(std::uint64_t id) override {
      ++owner_.unrecorded;
      return real_->IsTransformableBack(id);
    }
    void GetItemGroup(ActionResGroup& group) override {
      ++owner_.unrecorded;
      real_->GetItemGroup(group);
    }

   private:
    RecordedItemCalls& owner_;
    IZkItemPlayer* real_ = nullptr;
  };

  // The player object: the item player is the recorder's own face; any
  // other face is the real one's, its asking recorded.
  class Player final : public IWellknown {
   public:
    explicit Player(RecordedItemCalls& owner) : owner_(owner) {}
    std::int32_t QueryInterface(std::uint32_t interface_id, void** out) override {
      owner_.Add(ItemCall::kQuery, static_cast<std::int32_t>(interface_id));
      if (interface_id != IZkItemPlayer::kInterfaceId) return owner_.real_->QueryInterface(interface_id, out);
      void* real = nullptr;
      const std::int32_t got = owner_.real_->QueryInterface(interface_id, &real);
      if (got != 0) return got;
      owner_.item_player_.Attach(static_cast<IZkItemPlayer*>(real));
      *out = static_cast<IZkItemPlayer*>(&owner_.item_player_);
      return 0;
    }
    std::int32_t AddRef() override { return owner_.real_->AddRef(); }
    std::int32_t Release() override { return owner_.real_->Release(); }

   private:
    RecordedItemCalls& owner_;
  };

  IWellknown* real_;
  std::vector<ItemCall> calls_;
  std::vector<Table> tables_;
  Player player_{*this};
  ItemPlayer item_player_{*this};
  ResMng res_mng_{*this};
};

}  // namespace bench
