#pragma once
// Objects by a 32-bit id that is never 0: open addressing over a power-of-two
// table with the id itself as the hash, so that ids given out in order (the
// scheduler's tasks) mostly sit in their own slots and a look-up is an index
// and a compare. Not owning; one thread.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace corekit {

template <class T>
class IdTable {
 public:
  T* Find(std::uint32_t id) const {
    if (id == 0 || slots_.empty()) return nullptr;
    for (std::size_t i = id & mask_;; i = (i + 1) & mask_) {
      if (slots_[i].id == id) return slots_[i].value;
      if (slots_[i].id == 0) return nullptr;
    }
  }

  // id must not be in the table.
  void Insert(std::uint32_t id, T* value) {
    if (2 * (size_ + 1) > slots_.size()) Grow();
    Place(id, value);
    ++size_;
  }

  void Erase(std::uint32_t id) {
    if (id == 0 || slots_.empty()) return;
    std::size_t hole = id & mask_;
    while (slots_[hole].id != id) {
      if (slots_[hole].id == 0) return;
      hole = (hole + 1) & mask_;
    }
    // Later entries of the run move back into the hole when their own slot
    // does not lie between the hole and them, so that no search stops early.
    for (std::size_t next = (hole + 1) & mask_; slots_[next].id != 0; next = (next + 1) & mask_) {
      const std::size_t home = slots_[next].id & mask_;
      if (((next - home) & mask_) >= ((next - hole) & mask_)) {
        slots_[hole] = slots_[next];
        hole = next;
      }
    }
    slots_[hole] = Slot{};
    --size_;
  }

  std::size_t Size() const { return size_; }

  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (const Slot& slot : slots_)
      if (slot.id != 0) visit(slot.value);
  }

 private:
  struct Slot {
    std::uint32_t id = 0;
    T* value = nullptr;
  };

  void Place(std::uint32_t id, T* value) {
    std::size_t i = id & mask_;
    while (slots_[i].id != 0) i = (i + 1) & mask_;
    slots_[i] = Slot{id, value};
  }

  void Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(old.empty() ? 64 : 2 * old.size(), Slot{});
    mask_ = slots_.size() - 1;
    for (const Slot& slot : old)
      if (slot.id != 0) Place(slot.id, slot.value);
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t size_ = 0;
};

}  // namespace corekit
