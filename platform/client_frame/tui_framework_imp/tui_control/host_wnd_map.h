#pragma once
// The process-wide host window map: native window -> window. An open
// hash table of pairs in one array (linear probing, no tombstones: a
// removal shifts its followers back), so that registering a window costs
// no node of its own and a layout's hundreds of windows register and leave
// in constant time. The entries come in no particular order.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace KOV_CLIENT {

class IUIWnd;
class TUIWnd;

class HostWndMap {
 public:
  using value_type = std::pair<IUIWnd*, TUIWnd*>;

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = HostWndMap::value_type;
    using difference_type = std::ptrdiff_t;
    using pointer = const value_type*;
    using reference = const value_type&;

    const_iterator() = default;
    const value_type& operator*() const { return *at_; }
    const value_type* operator->() const { return at_; }
    const_iterator& operator++() {
      ++at_;
      Skip();
      return *this;
    }
    bool operator==(const const_iterator& other) const { return at_ == other.at_; }

   private:
    friend class HostWndMap;
    const_iterator(const value_type* at, const value_type* end) : at_(at), end_(end) { Skip(); }
    void Skip() {
      while (at_ != end_ && at_->first == nullptr) ++at_;
    }
    const value_type* at_ = nullptr;
    const value_type* end_ = nullptr;
  };

  const_iterator begin() const { return {slots_.data(), slots_.data() + slots_.size()}; }
  const_iterator end() const { return {slots_.data() + slots_.size(), slots_.data() + slots_.size()}; }
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }

  const_iterator find(IUIWnd* native) const {
    if (native == nullptr || slots_.empty()) return end();
    for (std::size_t i = Home(native);; i = Next(i)) {
      if (slots_[i].first == native) return {slots_.data() + i, slots_.data() + slots_.size()};
      if (slots_[i].first == nullptr) return end();
    }
  }
  // Sets native's window, adding the entry when native has none; a null
  // native window is not kept.
  void insert_or_assign(IUIWnd* native, TUIWnd* window) {
    if (native == nullptr) return;
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    std::size_t i = Home(native);
    while (slots_[i].first != nullptr && slots_[i].first != native) i = Next(i);
    if (slots_[i].first == nullptr) ++size_;
    slots_[i] = {native, window};
  }
  void erase(const_iterator it) { EraseAt(static_cast<std::size_t>(it.at_ - slots_.data())); }
  // The number of entries removed (0 or 1).
  std::size_t erase(IUIWnd* native) {
    const const_iterator it = find(native);
    if (it == end()) return 0;
    erase(it);
    return 1;
  }

 private:
  std::size_t Home(const IUIWnd* native) const {
    const auto bits = reinterpret_cast<std::uintptr_t>(native);
    return static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 20) & (slots_.size() - 1);
  }
  std::size_t Next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }

  void Grow() {
    std::vector<value_type> old(slots_.empty() ? 16 : slots_.size() * 2);
    old.swap(slots_);
    size_ = 0;
    for (const value_type& entry : old)
      if (entry.first != nullptr) insert_or_assign(entry.first, entry.second);
  }

  // Empties slot at and moves back each follower of its run whose home does
  // not lie between the hole and itself, so that every probe still finds it.
  void EraseAt(std::size_t at) {
    std::size_t hole = at;
    for (std::size_t i = Next(hole); slots_[i].first != nullptr; i = Next(i)) {
      const std::size_t home = Home(slots_[i].first);
      const bool stays = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
      if (stays) continue;
      slots_[hole] = slots_[i];
      hole = i;
    }
    slots_[hole] = {nullptr, nullptr};
    --size_;
  }

  std::vector<value_type> slots_;  // a power of two of them, at most half in use
  std::size_t size_ = 0;
};

}  // namespace KOV_CLIENT
