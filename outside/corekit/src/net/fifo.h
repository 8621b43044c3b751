#pragma once
// A first-in first-out list over one vector that keeps its room: taking
// from the front only moves a mark, and the taken part goes once it is the
// larger part, so that a list that fills and empties again allocates nothing.
#include <cstddef>
#include <iterator>
#include <vector>

namespace corekit::net {

template <class T>
class Fifo {
 public:
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  bool empty() const { return head_ == items_.size(); }
  std::size_t size() const { return items_.size() - head_; }
  T& front() { return items_[head_]; }
  const T& front() const { return items_[head_]; }
  iterator begin() { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
  const_iterator end() const { return items_.end(); }

  void push_back(T item) { items_.push_back(std::move(item)); }
  void pop_front() { pop_front(1); }
  // Takes the first n at once (n <= size()): one compaction for a run,
  // rather than a check for each item.
  void pop_front(std::size_t n) {
    for (const std::size_t end = head_ + n; head_ < end; ++head_) items_[head_] = T{};  // what they hold goes now
    if (head_ == items_.size()) {
      clear();
    } else if (2 * head_ >= items_.size()) {
      items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
      head_ = 0;
    }
  }
  void clear() {
    items_.clear();
    head_ = 0;
  }

 private:
  std::vector<T> items_;
  std::size_t head_ = 0;
};

}  // namespace corekit::net
