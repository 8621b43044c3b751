#pragma once
// An ordered list of pointers from which an item leaves in constant time,
// for the lists that hold hundreds of items and lose them one by one (a
// scene's entities, a window's children). Each item keeps a ListSlot: the
// list that indexes it and its place there. A leaving item leaves a hole;
// the holes go when they outnumber the items, so a removal costs a constant
// amortised and the order stays the order of adding. An item listed twice,
// or listed here while another list indexes it, is found by a scan. SlotOf
// gives an item's slot; it is called only by the list's changes, so the
// item type may be incomplete where the list is declared.
//
// The items must leave before the list goes (their slots then name a list
// that no longer exists, which only costs later lists a scan). The list is
// not changed while it is walked.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace KOV_CLIENT {

struct ListSlot {
  std::uint64_t list = 0;  // the serial of the list indexing the item; 0 for none
  std::size_t index = 0;
};

template <class T, ListSlot& (*SlotOf)(T&)>
class SlotList {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using pointer = T* const*;
    using reference = T* const&;

    const_iterator() = default;
    T* const& operator*() const { return *at_; }
    const_iterator& operator++() {
      ++at_;
      Skip();
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const const_iterator& other) const { return at_ == other.at_; }

   private:
    friend class SlotList;
    const_iterator(T* const* at, T* const* end) : at_(at), end_(end) { Skip(); }
    void Skip() {
      while (at_ != end_ && *at_ == nullptr) ++at_;
    }
    T* const* at_ = nullptr;
    T* const* end_ = nullptr;
  };

  SlotList() : serial_(NextSerial()) {}
  SlotList(const SlotList&) = delete;
  SlotList& operator=(const SlotList&) = delete;

  const_iterator begin() const { return {slots_.data() + head_, slots_.data() + slots_.size()}; }
  const_iterator end() const { return {slots_.data() + slots_.size(), slots_.data() + slots_.size()}; }
  std::size_t size() const { return slots_.size() - holes_; }
  bool empty() const { return size() == 0; }
  // The last item; the list must not be empty.
  T* back() const { return slots_.back(); }
  std::vector<T*> Items() const { return std::vector<T*>(begin(), end()); }

  // A null item is not listed.
  void push_back(T* item) {
    if (item == nullptr) return;
    ListSlot& slot = SlotOf(*item);
    if (slot.list == serial_ && slot.index != kScanned) {
      // Listed twice: both are found by a scan from now on.
      slot.index = kScanned;
      unindexed_ += 2;
    } else if (slot.list == 0 && (unindexed_ == 0 || !Contains(item))) {
      slot = {serial_, slots_.size()};
    } else {
      if (slot.list == 0) slot = {serial_, kScanned};
      ++unindexed_;
    }
    slots_.push_back(item);
  }

  // Every occurrence of item leaves; answers how many there were.
  std::size_t erase(T* item) {
    if (item == nullptr) return 0;
    ListSlot& slot = SlotOf(*item);
    std::size_t removed = 0;
    if (slot.list == serial_ && slot.index != kScanned) {
      slots_[slot.index] = nullptr;
      removed = 1;
    } else if (slot.list == serial_ || unindexed_ != 0) {
      for (T*& listed : slots_)
        if (listed == item) {
          listed = nullptr;
          ++removed;
        }
      unindexed_ -= removed;
    }
    if (slot.list == serial_) slot = {};
    holes_ += removed;
    if (removed != 0) Tidy();
    return removed;
  }

 private:
  static constexpr std::size_t kScanned = static_cast<std::size_t>(-1);

  static std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
  }

  bool Contains(const T* item) const {
    for (const T* listed : slots_)
      if (listed == item) return true;
    return false;
  }

  // Trailing holes go at once, so that back() is an item, and leading ones
  // are stepped over, so that begin() is found at once; the rest go once
  // they outnumber the items.
  void Tidy() {
    while (head_ < slots_.size() && slots_[head_] == nullptr) ++head_;
    while (!slots_.empty() && slots_.back() == nullptr) {
      slots_.pop_back();
      --holes_;
    }
    if (head_ > slots_.size()) head_ = slots_.size();
    if (holes_ <= slots_.size() / 2) return;
    std::size_t kept = 0;
    for (T* item : slots_) {
      if (item == nullptr) continue;
      ListSlot& slot = SlotOf(*item);
      if (slot.list == serial_ && slot.index != kScanned) slot.index = kept;
      slots_[kept++] = item;
    }
    slots_.resize(kept);
    holes_ = 0;
    head_ = 0;
  }

  std::uint64_t serial_;
  std::vector<T*> slots_;
  std::size_t holes_ = 0;
  std::size_t head_ = 0;       // no item before it
  std::size_t unindexed_ = 0;  // occurrences no slot points at
};

}  // namespace KOV_CLIENT
