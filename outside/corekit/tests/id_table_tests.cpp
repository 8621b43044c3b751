#include "id_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

namespace {

// Inserts and erases against a map, with ids that share home slots (64
// apart) and runs that wrap around the table's end, and every id checked
// after every step: a wrong shift on erase loses an id a later search needs.
TEST(IdTable, FindsWhatStaysThroughInsertsAndErasesOfCollidingIds) {
  corekit::IdTable<int> table;
  std::map<std::uint32_t, int> reference;
  int values[4096];
  std::mt19937 random(7);
  const auto check = [&] {
    ASSERT_EQ(table.Size(), reference.size());
    for (std::uint32_t id = 1; id < 600; ++id) {
      auto it = reference.find(id);
      ASSERT_EQ(table.Find(id), it != reference.end() ? &values[it->second] : nullptr) << id;
    }
  };
  for (int step = 0; step < 3000; ++step) {
    // Few distinct homes: 1..8 plus multiples of 64, and ids near the end of a 64-slot table.
    const std::uint32_t id = 1 + random() % 8 + 64 * (random() % 9) + (random() % 4 == 0 ? 55 : 0);
    if (reference.count(id) != 0 && random() % 2 == 0) {
      table.Erase(id);
      reference.erase(id);
    } else if (reference.count(id) == 0) {
      values[step] = step;
      table.Insert(id, &values[step]);
      reference[id] = step;
    }
    check();
  }
  EXPECT_EQ(table.Find(0), nullptr);
  table.Erase(12345);  // not there: nothing changes
  check();
}

}  // namespace
