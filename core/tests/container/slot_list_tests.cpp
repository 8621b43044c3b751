#include "core/container/slot_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using KOV_CLIENT::ListSlot;

struct Item {
  ListSlot slot;
};
ListSlot& SlotOf(Item& item) { return item.slot; }
using List = KOV_CLIENT::SlotList<Item, &SlotOf>;

// Random additions and removals over two lists sharing their items, each
// list beside a std::vector holding what it must: the same items in the
// same order after every step, duplicates and items of both lists included,
// and through the compactions that many removals bring.
TEST(SlotList, AgreesWithAVectorThroughDuplicatesSharedItemsAndCompactions) {
  std::vector<Item> items(24);
  List lists[2];
  std::vector<Item*> models[2];
  std::uint32_t seed = 12345;
  const auto next = [&seed](std::uint32_t below) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % below;
  };
  for (int step = 0; step < 20000; ++step) {
    const std::uint32_t which = next(2);
    Item* item = &items[next(static_cast<std::uint32_t>(items.size()))];
    List& list = lists[which];
    std::vector<Item*>& model = models[which];
    // Additions a little rarer than removals once the list is long, so that
    // it fills and empties again.
    if (next(100) < (model.size() < 40 ? 60u : 35u)) {
      list.push_back(item);
      model.push_back(item);
    } else {
      const std::size_t present = static_cast<std::size_t>(std::count(model.begin(), model.end(), item));
      ASSERT_EQ(list.erase(item), present) << "step " << step;
      std::erase(model, item);
    }
    ASSERT_EQ(list.Items(), model) << "step " << step;
    ASSERT_EQ(list.size(), model.size());
    if (!model.empty()) {
      ASSERT_EQ(list.back(), model.back());
    }
  }
}

// A removal takes the item's neighbours along with nothing; what is left
// keeps its order, and an item added again goes to the end.
TEST(SlotList, ARemovedItemLeavesItsNeighboursInOrder) {
  Item a, b, c, d;
  List list;
  for (Item* item : {&a, &b, &c, &d}) list.push_back(item);
  EXPECT_EQ(list.erase(&b), 1u);
  EXPECT_EQ(list.Items(), (std::vector<Item*>{&a, &c, &d}));
  EXPECT_EQ(list.erase(&b), 0u);  // already gone
  list.push_back(&b);
  EXPECT_EQ(list.erase(&d), 1u);
  EXPECT_EQ(list.Items(), (std::vector<Item*>{&a, &c, &b}));
  EXPECT_EQ(list.back(), &b);
  list.push_back(nullptr);
  EXPECT_EQ(list.size(), 3u);
  for (Item* item : {&a, &c, &b}) list.erase(item);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.begin(), list.end());
}

}  // namespace
