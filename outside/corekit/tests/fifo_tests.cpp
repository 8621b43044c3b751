#include "net/fifo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <random>
#include <vector>

namespace {

// Pushes and pops against a deque, through every compaction: the order and
// the items stay, and what leaves the front is let go at once.
TEST(Fifo, KeepsOrderThroughItsCompactions) {
  corekit::net::Fifo<std::vector<int>> fifo;
  std::deque<std::vector<int>> reference;
  std::mt19937 random(3);
  for (int step = 0; step < 5000; ++step) {
    if (!reference.empty() && random() % 3 == 0) {
      ASSERT_EQ(fifo.front(), reference.front());
      fifo.pop_front();
      reference.pop_front();
    } else {
      fifo.push_back({step, step + 1});
      reference.push_back({step, step + 1});
    }
    ASSERT_EQ(fifo.size(), reference.size());
    ASSERT_EQ(fifo.empty(), reference.empty());
    if (step % 97 == 0) {
      ASSERT_TRUE(std::equal(fifo.begin(), fifo.end(), reference.begin(), reference.end()));
    }
  }
  fifo.clear();
  EXPECT_TRUE(fifo.empty());
}

// Runs taken at once, of every length up to the whole list, against a
// deque: the order stays, and each item taken is let go of then.
TEST(Fifo, TakesRunsAtOnceThroughItsCompactions) {
  corekit::net::Fifo<std::shared_ptr<int>> fifo;
  std::deque<std::shared_ptr<int>> reference;
  std::mt19937 random(5);
  for (int step = 0; step < 5000; ++step) {
    if (!reference.empty() && random() % 4 == 0) {
      const std::size_t n = random() % (reference.size() + 1);
      std::vector<std::weak_ptr<int>> taken(reference.begin(), reference.begin() + static_cast<std::ptrdiff_t>(n));
      fifo.pop_front(n);
      reference.erase(reference.begin(), reference.begin() + static_cast<std::ptrdiff_t>(n));
      for (const auto& item : taken) ASSERT_TRUE(item.expired());
    } else {
      auto item = std::make_shared<int>(step);
      fifo.push_back(item);
      reference.push_back(std::move(item));
    }
    ASSERT_EQ(fifo.size(), reference.size());
    ASSERT_TRUE(std::equal(fifo.begin(), fifo.end(), reference.begin(), reference.end()));
  }
}

}  // namespace
