#pragma once
// A clip's modifiers by record, walked in the records' order. A few are
// kept in that order as they come and searched one by one. Past those, a
// hash of the record's words finds an entry, and an entry goes in without
// being placed among the others (a tree walk was a cache miss a level): a
// stage load enters thousands of records into its stage clip and walks them
// seldom, so the walk order is made when next asked for, by sorting what
// came since the last walk into the rest. Entries never move while they
// stay, so a record's key may be kept by address. Not for sharing between
// threads.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "core/container/node_blocks.h"
#include "core/container/small_vector.h"
#include "scene/clip_record_key.h"

namespace KOV_CLIENT {

class ClipModifierMap {
 public:
  using value_type = std::pair<const ClipRecordKey, IPropertyModifier*>;
  // An entry and where the index and the walk hold it.
  struct Node {
    std::uint32_t hash;   // once indexed
    std::uint32_t place;  // in the walk order, holes and all, once indexed
    value_type entry;
  };

  // The entries in record order; whatever changes the map ends a walk.
  class const_iterator {
   public:
    using value_type = ClipModifierMap::value_type;
    using reference = const value_type&;
    using difference_type = std::ptrdiff_t;
    const_iterator() = default;
    explicit const_iterator(Node* const* at) : at_(at) {}
    reference operator*() const { return (*at_)->entry; }
    const value_type* operator->() const { return &(*at_)->entry; }
    const_iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator==(const const_iterator& other) const { return at_ == other.at_; }

   private:
    Node* const* at_ = nullptr;
  };

  ClipModifierMap() = default;
  ClipModifierMap(const ClipModifierMap&) = delete;
  ClipModifierMap& operator=(const ClipModifierMap&) = delete;
  // Frees the entries; the modifiers are the caller's.
  ~ClipModifierMap();

  // The entry of the probe's record; null when absent.
  Node* Find(const ClipRecordProbe& probe) const;
  // A new entry of record (the probe's) and modifier; null, record left as
  // it is, when the record is present.
  Node* Insert(const ClipRecordProbe& probe, StageClipRecord&& record, IPropertyModifier* modifier);
  // Takes node out and frees it.
  void Erase(Node* node);
  // Takes out and frees every entry, in record order, for which keep(entry)
  // is false (keep may not change the map).
  template <class Keep>
  void Filter(Keep&& keep);
  // Takes every entry out, then frees each in record order and calls
  // gone(its modifier); what gone adds goes the same way after.
  template <class Gone>
  void Drain(Gone&& gone);

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const_iterator begin() const {
    Order();
    return const_iterator(order_.data());
  }
  const_iterator end() const {
    Order();
    return const_iterator(order_.data() + order_.size());
  }
  // The entry at that place of the walk; null past the end.
  const value_type* At(std::size_t place) const {
    Order();
    return place < order_.size() ? &order_[place]->entry : nullptr;
  }

  // The index's hash of a record; a search starts at its low bits.
  static std::uint32_t Hash(const ClipRecordWords& words, const StageClipRecord& record);

 private:
  struct Slot {
    Node* node;
    std::uint32_t hash;
  };
  // Entries searched one by one and kept in order as they come.
  static constexpr std::size_t kFew = 16;

  static bool SameKey(const Node& node, const ClipRecordWords& words, const StageClipRecord& record);
  bool Hashed() const { return !slots_.empty(); }
  // While not hashed: the first entry of the walk not before the probe's.
  Node** Place(const ClipRecordProbe& probe) const;
  // The slot of the probe's record, or the empty one where it would go.
  std::size_t SlotOf(std::uint32_t hash, const ClipRecordWords& words, const StageClipRecord& record) const;
  void Grow();
  void Unlink(Node* node);
  void Free(Node* node);
  // The walk order whole: the holes closed, the entries added since the
  // last walk sorted into the rest.
  void Order() const {
    if (holes_ != 0 || sorted_ != order_.size()) MakeOrder();
  }
  void MakeOrder() const;

  NodeBlocks nodes_;
  // A power of two, at most 5/8 full; empty while the entries are few.
  std::vector<Slot> slots_;
  std::size_t size_ = 0;
  // Every entry by its place; [0, sorted_) in record order, with holes
  // (null) where entries left once hashed, the rest as they came.
  mutable SmallVector<Node*, 4> order_;
  mutable std::size_t sorted_ = 0;
  mutable std::size_t holes_ = 0;
};

template <class Keep>
void ClipModifierMap::Filter(Keep&& keep) {
  Order();
  for (std::size_t i = 0; i < order_.size();) {
    Node* node = order_[i];
    if (node == nullptr || keep(std::as_const(node->entry))) {
      ++i;
      continue;
    }
    // A few entries close up over the one gone; hashed ones leave a hole.
    const bool closes = !Hashed();
    Unlink(node);
    Free(node);
    if (!closes) ++i;
  }
}

template <class Gone>
void ClipModifierMap::Drain(Gone&& gone) {
  const auto release = [&](Node* const* taken, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      IPropertyModifier* modifier = taken[i]->entry.second;
      Free(taken[i]);
      gone(modifier);
    }
  };
  while (size_ != 0) {
    Order();
    // Every entry out before the first call: one may look the map up.
    const std::size_t count = order_.size();
    Node* few[kFew];
    std::vector<Node*> many;
    Node** taken = few;
    if (count > kFew) {
      many.assign(order_.begin(), order_.end());
      taken = many.data();
    } else {
      std::copy(order_.begin(), order_.end(), few);
    }
    slots_.clear();
    order_.clear();
    size_ = sorted_ = holes_ = 0;
    release(taken, count);
  }
}

}  // namespace KOV_CLIENT
