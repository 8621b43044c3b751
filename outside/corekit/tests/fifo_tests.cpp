#include "net/fifo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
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

}  // namespace
