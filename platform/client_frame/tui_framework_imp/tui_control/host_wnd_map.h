#pragma once
// The process-wide host window map: native window -> window, ordered by
// pointer value. One sorted vector rather than a tree, so that registering
// a window costs no node of its own: windows are registered and looked up
// far more often than many of them live at once.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace KOV_CLIENT {

class IUIWnd;
class TUIWnd;

class HostWndMap {
 public:
  using value_type = std::pair<IUIWnd*, TUIWnd*>;
  using const_iterator = std::vector<value_type>::const_iterator;

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }

  const_iterator find(IUIWnd* native) const {
    const auto it = LowerBound(native);
    return it != entries_.end() && it->first == native ? it : entries_.end();
  }
  // Sets native's window, adding the entry when native has none.
  void insert_or_assign(IUIWnd* native, TUIWnd* window) {
    const auto it = LowerBound(native);
    if (it != entries_.end() && it->first == native) {
      entries_[static_cast<std::size_t>(it - entries_.begin())].second = window;
    } else {
      entries_.insert(it, {native, window});
    }
  }
  const_iterator erase(const_iterator it) { return entries_.erase(it); }
  // The number of entries removed (0 or 1).
  std::size_t erase(IUIWnd* native) {
    const auto it = find(native);
    if (it == entries_.end()) return 0;
    entries_.erase(it);
    return 1;
  }

 private:
  const_iterator LowerBound(IUIWnd* native) const {
    return std::lower_bound(entries_.begin(), entries_.end(), native, [](const value_type& entry, IUIWnd* key) {
      return std::less<IUIWnd*>()(entry.first, key);
    });
  }

  std::vector<value_type> entries_;
};

}  // namespace KOV_CLIENT
