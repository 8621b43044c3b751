#include "core/container/small_vector.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using KOV_CLIENT::SmallVector;

// Every step applied to a small vector of two inline places and to a
// std::vector: the two agree after each, across the move to the heap.
TEST(SmallVector, AgreesWithAVectorAcrossTheMoveToTheHeap) {
  enum Op { kPushBack, kInsertAt, kEraseAt, kEraseValue, kEraseOdd, kClear };
  const struct {
    Op op;
    std::size_t at;  // index, or the value for kEraseValue
    int value;
  } steps[] = {
      {kPushBack, 0, 1}, {kInsertAt, 0, 0}, {kInsertAt, 1, 5},    // grows at the third
      {kPushBack, 0, 7}, {kInsertAt, 4, 9}, {kEraseAt, 0, 0},     // erase the first
      {kEraseAt, 3, 0},  {kInsertAt, 2, 5}, {kEraseValue, 5, 0},  // both fives
      {kPushBack, 0, 3}, {kEraseOdd, 0, 0}, {kPushBack, 0, 4},    //
      {kClear, 0, 0},    {kPushBack, 0, 8}, {kInsertAt, 0, 6},
  };
  SmallVector<int, 2> small;
  std::vector<int> model;
  for (const auto& step : steps) {
    switch (step.op) {
      case kPushBack:
        small.push_back(step.value);
        model.push_back(step.value);
        break;
      case kInsertAt:
        EXPECT_EQ(*small.insert(small.begin() + step.at, step.value), step.value);
        model.insert(model.begin() + static_cast<long>(step.at), step.value);
        break;
      case kEraseAt: {
        int* next = small.erase(small.begin() + step.at);
        EXPECT_EQ(next, small.begin() + step.at);
        model.erase(model.begin() + static_cast<long>(step.at));
        break;
      }
      case kEraseValue:
        EXPECT_EQ(erase(small, static_cast<int>(step.at)), std::erase(model, static_cast<int>(step.at)));
        break;
      case kEraseOdd: {
        const auto odd = [](int v) { return v % 2 != 0; };
        EXPECT_EQ(erase_if(small, odd), std::erase_if(model, odd));
        break;
      }
      case kClear:
        small.clear();
        model.clear();
        break;
    }
    ASSERT_EQ(std::vector<int>(small.begin(), small.end()), model) << "after step " << (&step - steps);
    EXPECT_EQ(small.empty(), model.empty());
  }
  EXPECT_GE(small.capacity(), 4u);  // cleared, the heap storage stays
}

TEST(SmallVector, AValueTakenFromItselfIsCopiedBeforeTheStorageMoves) {
  SmallVector<int, 2> small;
  small.push_back(1);
  small.push_back(2);
  small.push_back(small[0]);              // inline to heap
  small.push_back(small[1]);              // full again
  small.insert(small.begin(), small[3]);  // heap to heap: the old block is freed
  EXPECT_EQ(std::vector<int>(small.begin(), small.end()), (std::vector<int>{2, 1, 2, 1, 2}));
}

}  // namespace
