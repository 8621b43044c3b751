/*
 * Finds, adds and removes clip records with their modifiers, and puts them in record order for a
 * walk. Up to kFew entries, order_ is kept sorted and searched by halving; the next one builds
 * slots_, an open-addressed table probed slot by slot, and new entries then just join the end of
 * order_. Both point to the same nodes, so a change has to keep slots_, order_, size_ and the
 * nodes' places in step.
 */
#include "scene/clip_modifier_map.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <tuple>

#include "core/container/text_hash.h"

namespace KOV_CLIENT {
namespace {

// Room for the few and a few more, under 5/8 full.
constexpr std::size_t kFirstSlots = 32;

// A product's low bits depend only on its factors' low bits, while a word's first text byte is its
// highest. The shifts bring the high bits down to where SlotOf's mask reads them.
std::uint64_t Mix(std::uint64_t hash) {
  hash ^= hash >> 31;
  hash *= 0xBF58476D1CE4E5B9ull;
  return hash ^ (hash >> 29);
}

// The lengths count too: missing bytes are zero, so a text and the same text with a zero byte
// after it can have equal words.
bool SameWords(const ClipRecordWords& a, const ClipRecordWords& b) {
  return a.keyWords[0] == b.keyWords[0] && a.keyWords[1] == b.keyWords[1] && a.nameWords[0] == b.nameWords[0] &&
         a.nameWords[1] == b.nameWords[1] && a.keyLength == b.keyLength && a.nameLength == b.nameLength;
}

// Past the words: the bytes beyond them, the path, the parameters, the flag.
bool SameRest(const ClipRecordWords& words, const StageClipRecord& a, const StageClipRecord& b) {
  if (words.keyLength > ClipRecordWords::kBytes && !SameText(a.key, b.key)) return false;
  if (words.nameLength > ClipRecordWords::kBytes && !SameText(a.entityName, b.entityName)) return false;
  return a.curve == b.curve && SameText(a.actorPath, b.actorPath) && SameText(a.fixedParam, b.fixedParam);
}

bool Before(const ClipModifierMap::Node* a, const ClipModifierMap::Node* b) {
  return ClipRecordKeyOrder{}(a->entry.first, b->entry.first);
}

}  // namespace

ClipModifierMap::~ClipModifierMap() {
  for (Node* node : order_)
    if (node != nullptr) node->~Node();
}

std::uint32_t ClipModifierMap::Hash(const ClipRecordWords& words, const StageClipRecord& record) {
  // The multipliers differ so that the same text as key and as name does not cancel out under the
  // exclusive or.
  std::uint64_t hash = words.keyWords[0] * 0x9E3779B97F4A7C15ull;
  hash ^= words.keyWords[1] * 0xC2B2AE3D27D4EB4Full;
  hash ^= words.nameWords[0] * 0x165667B19E3779F9ull;
  hash ^= words.nameWords[1] * 0xD6E8FEB86659FD93ull;
  // Lengths 5 (key) and 3 (name) with the flag set give 0x10503.
  hash ^= std::uint64_t{words.keyLength} << 8 | words.nameLength | std::uint64_t{record.curve} << 16;
  // What the words leave out, only where there is any: most records have
  // short texts and no path or parameters. A long text is hashed whole:
  // numbered objects' children ("/stage_hall_part_1000/light_a") are alike
  // at both ends.
  if (words.keyLength > ClipRecordWords::kBytes) hash ^= NameHash{}(record.key);
  if (words.nameLength > ClipRecordWords::kBytes) hash ^= NameHash{}(record.entityName) * 3;
  if (!record.actorPath.empty()) hash ^= NameHash{}(record.actorPath) * 5;
  if (!record.fixedParam.empty()) hash ^= NameHash{}(record.fixedParam) * 7;
  return static_cast<std::uint32_t>(Mix(hash));
}

bool ClipModifierMap::SameKey(const Node& node, const ClipRecordWords& words, const StageClipRecord& record) {
  return SameWords(node.entry.first, words) && SameRest(words, node.entry.first, record);
}

std::size_t ClipModifierMap::SlotOf(std::uint32_t hash, const ClipRecordWords& words,
                                    const StageClipRecord& record) const {
  // The mask needs a power of two for the slot count, and the loop ends because a table at most
  // 5/8 full keeps an empty slot.
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.node == nullptr || (slot.hash == hash && SameKey(*slot.node, words, record))) return at;
  }
}

ClipModifierMap::Node* ClipModifierMap::Find(const ClipRecordProbe& probe) const {
  if (size_ == 0) return nullptr;
  if (Hashed()) return slots_[SlotOf(Hash(probe.words, probe.record), probe.words, probe.record)].node;
  Node* const* at = Place(probe);
  // Place answers the first entry not before the probe; it holds the probe's own record if the
  // probe is not before it either.
  return at != order_.end() && !ClipRecordKeyOrder{}(probe, (*at)->entry.first) ? *at : nullptr;
}

ClipModifierMap::Node** ClipModifierMap::Place(const ClipRecordProbe& probe) const {
  return std::lower_bound(order_.begin(), order_.end(), probe, [](const Node* node, const ClipRecordProbe& record) {
    return ClipRecordKeyOrder{}(node->entry.first, record);
  });
}

ClipModifierMap::Node* ClipModifierMap::Insert(const ClipRecordProbe& probe, StageClipRecord&& record,
                                               IPropertyModifier* modifier) {
  // A few entries need no hash until they are indexed.
  std::uint32_t hash = 0;
  Slot* slot = nullptr;
  Node** at = nullptr;
  if (Hashed()) {
    // Growing comes before the search because it replaces slots_, which slot points into. With 32
    // slots, 20 entries fit (160 against 160) and the 21st doubles them.
    if ((size_ + 1) * 8 > slots_.size() * 5) Grow();
    hash = Hash(probe.words, probe.record);
    slot = &slots_[SlotOf(hash, probe.words, probe.record)];
    if (slot->node != nullptr) return nullptr;
  } else {
    at = Place(probe);
    if (at != order_.end() && !ClipRecordKeyOrder{}(probe, (*at)->entry.first)) return nullptr;
  }
  // The record is moved from here and the probe refers to it, so the slot or place had to be found
  // first.
  auto* node = ::new (nodes_.Take(sizeof(Node)))
      Node{hash, static_cast<std::uint32_t>(order_.size()),
           value_type(std::piecewise_construct, std::forward_as_tuple(probe.words, std::move(record)),
                      std::forward_as_tuple(modifier))};
  ++size_;
  if (slot != nullptr) {
    *slot = {node, hash};
    order_.push_back(node);
    return node;
  }
  // The 17th entry starts the index. sorted_ stays at 16, so the next walk sorts the newcomer in.
  if (size_ > kFew) {
    // Too many to search one by one: indexed from now on, the walk as it is.
    order_.push_back(node);
    for (std::size_t i = 0; i < order_.size(); ++i) {
      Node& entry = *order_[i];
      entry.place = static_cast<std::uint32_t>(i);
      entry.hash = Hash(entry.entry.first, entry.entry.first);
    }
    // The first table is filled by the hashes in the nodes, so they are set before this.
    Grow();
    return node;
  }
  // In order as it comes: a few records need no sort.
  order_.insert(at, node);
  sorted_ = order_.size();
  return node;
}

void ClipModifierMap::Grow() {
  std::vector<Slot> grown(slots_.empty() ? kFirstSlots : slots_.size() * 2, Slot{nullptr, 0});
  const std::size_t mask = grown.size() - 1;
  const auto place = [&](Node* node, std::uint32_t hash) {
    std::size_t at = hash & mask;
    while (grown[at].node != nullptr) at = (at + 1) & mask;
    grown[at] = {node, hash};
  };
  if (slots_.empty()) {
    for (Node* node : order_)
      if (node != nullptr) place(node, node->hash);
  } else {
    for (const Slot& slot : slots_)
      if (slot.node != nullptr) place(slot.node, slot.hash);
  }
  slots_.swap(grown);
}

void ClipModifierMap::Erase(Node* node) {
  Unlink(node);
  Free(node);
}

void ClipModifierMap::Unlink(Node* node) {
  --size_;
  if (!Hashed()) {
    erase(order_, node);
    sorted_ = order_.size();
    return;
  }
  // The node must be in this table, or the search for it would not end.
  const std::size_t mask = slots_.size() - 1;
  std::size_t hole = node->hash & mask;
  while (slots_[hole].node != node) hole = (hole + 1) & mask;
  // The entries after it in its run move back over the hole where their
  // search would still find them.
  for (std::size_t at = (hole + 1) & mask; slots_[at].node != nullptr; at = (at + 1) & mask) {
    // With the hole at 5, an entry at 7 whose home is 4 moves into it (3 against 2), while one
    // whose home is 6 stays (1 against 2), since its search starts past 5. The mask keeps the
    // distances right across the table's end.
    const std::size_t home = slots_[at].hash & mask;
    if (((at - home) & mask) >= ((at - hole) & mask)) {
      slots_[hole] = slots_[at];
      hole = at;
    }
  }
  slots_[hole] = {nullptr, 0};
  // A null rather than a shift, so that the places kept in the other nodes, and the index Filter
  // walks by, still hold.
  order_[node->place] = nullptr;
  ++holes_;
}

void ClipModifierMap::Free(Node* node) {
  node->~Node();
  nodes_.Give(node);
}

void ClipModifierMap::MakeOrder() const {
  // The holes closed, counting those of the sorted part.
  std::size_t sorted = 0;
  for (std::size_t i = 0; i < sorted_; ++i) sorted += order_[i] != nullptr ? 1 : 0;
  erase(order_, nullptr);
  // With five sorted places, one of them a hole, and three newcomers, middle is at 4: the last
  // three are sorted, then merged with the first four.
  Node** middle = order_.begin() + sorted;
  std::sort(middle, order_.end(), Before);
  std::inplace_merge(order_.begin(), middle, order_.end(), Before);
  for (std::size_t i = 0; i < order_.size(); ++i) order_[i]->place = static_cast<std::uint32_t>(i);
  sorted_ = order_.size();
  holes_ = 0;
}

}  // namespace KOV_CLIENT
