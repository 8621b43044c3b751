#pragma once
// The last texts of a kind the stand-in keeps for tests (at most 64, oldest
// first), from any thread.
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace os {

class KeptTexts {
 public:
  void Add(std::string text) {
    std::lock_guard lock(mutex_);
    texts_.push_back(std::move(text));
    if (texts_.size() > kKept) texts_.pop_front();
  }
  std::vector<std::string> Last() const {
    std::lock_guard lock(mutex_);
    return {texts_.begin(), texts_.end()};
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    texts_.clear();
  }

 private:
  static constexpr std::size_t kKept = 64;
  mutable std::mutex mutex_;
  std::deque<std::string> texts_;
};

}  // namespace os
