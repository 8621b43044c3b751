#pragma once
// Values by name, for the tables asked far more often than they change (a
// property name per property read, an actor's name per custom text a
// frame): one flat array of slots, a power of two long and at most half
// full, probed in order from the name's hash. A look-up reads one or two
// neighbouring slots and divides nothing, where a node-based map walks its
// bucket's nodes and takes a remainder at each. Names are stored as given;
// Hash and Equal say which names are the same: FoldedNameTable ASCII
// letter case aside, ExactNameTable byte for byte.
#include <bit>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/container/text_hash.h"

namespace KOV_CLIENT {

template <class T, class Hash, class Equal>
class NameTable {
 public:
  std::size_t size() const { return count_; }
  // Every name goes; the room stays.
  void Clear() {
    for (Slot& slot : slots_) slot = Slot{};
    count_ = 0;
  }

  // False, nothing stored, when the name is there already.
  bool Insert(std::string name, T value) {
    if (Find(name) != nullptr) return false;
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    Place(Slot{Hash{}(name), std::move(name), std::move(value), true});
    ++count_;
    return true;
  }

  T* Find(std::string_view name) { return const_cast<T*>(std::as_const(*this).Find(name)); }
  const T* Find(std::string_view name) const {
    if (slots_.empty()) return nullptr;
    const std::size_t hash = Hash{}(name);
    for (std::size_t at = Start(hash);; at = (at + 1) & Mask()) {
      const Slot& slot = slots_[at];
      if (!slot.used) return nullptr;
      if (slot.hash == hash && Equal{}(slot.name, name)) return &slot.value;
    }
  }

  // The value the name had, nothing when it had none.
  std::optional<T> Erase(std::string_view name) {
    if (slots_.empty()) return std::nullopt;
    std::size_t at = Start(Hash{}(name));
    while (slots_[at].used && !Equal{}(slots_[at].name, name)) at = (at + 1) & Mask();
    if (!slots_[at].used) return std::nullopt;
    std::optional<T> value(std::move(slots_[at].value));
    slots_[at] = Slot{};
    --count_;
    // The names probed past the hole are placed again, so that none is cut
    // off from its start.
    for (std::size_t next = (at + 1) & Mask(); slots_[next].used; next = (next + 1) & Mask()) {
      Slot moved = std::move(slots_[next]);
      slots_[next] = Slot{};
      Place(std::move(moved));
    }
    return value;
  }

 private:
  struct Slot {
    std::size_t hash = 0;
    std::string name;
    T value{};
    bool used = false;
  };

  std::size_t Mask() const { return slots_.size() - 1; }
  // The hash's top bits, which its last multiplication mixes best.
  std::size_t Start(std::size_t hash) const { return hash >> shift_; }
  void Place(Slot&& slot) {
    std::size_t at = Start(slot.hash);
    while (slots_[at].used) at = (at + 1) & Mask();
    slots_[at] = std::move(slot);
  }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_ = std::vector<Slot>(old.empty() ? 16 : old.size() * 2);
    shift_ = static_cast<unsigned>(std::numeric_limits<std::size_t>::digits - std::countr_zero(slots_.size()));
    for (Slot& slot : old)
      if (slot.used) Place(std::move(slot));
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
  unsigned shift_ = 0;
};

struct SameTextEqual {
  bool operator()(std::string_view a, std::string_view b) const { return SameText(a, b); }
};

template <class T>
using FoldedNameTable = NameTable<T, FoldedTextHash, FoldedTextEqual>;
template <class T>
using ExactNameTable = NameTable<T, NameHash, SameTextEqual>;

}  // namespace KOV_CLIENT
