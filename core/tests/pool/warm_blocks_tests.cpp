#include "core/pool/warm_blocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace KOV_CLIENT;

TEST(WarmBlocks, AFreedBlockIsTheNextOfItsSizeClassAndOfNoOther) {
  const std::size_t kept = WarmBlockBytesKept();
  void* first = TakeWarmBlock(120);
  void* second = TakeWarmBlock(120);
  std::memset(first, 1, 120);
  GiveWarmBlock(first, 120);
  GiveWarmBlock(second, 120);
  EXPECT_EQ(WarmBlockBytesKept(), kept + 2 * 120);
  // A size of another class passes them by.
  void* other = TakeWarmBlock(200);
  EXPECT_NE(other, first);
  EXPECT_NE(other, second);
  // The last freed first; a size rounded to the same class takes the other.
  EXPECT_EQ(TakeWarmBlock(105), second);
  EXPECT_EQ(TakeWarmBlock(120), first);
  EXPECT_EQ(WarmBlockBytesKept(), kept);
  GiveWarmBlock(first, 120);
  GiveWarmBlock(second, 105);
  GiveWarmBlock(other, 200);
  GiveWarmBlock(nullptr, 64);
  // Past the fine classes the step is coarser, and a block above the
  // largest is never kept.
  void* coarse = TakeWarmBlock(1400);
  GiveWarmBlock(coarse, 1400);
  EXPECT_EQ(TakeWarmBlock(1408), coarse);
  GiveWarmBlock(coarse, 1408);
  const std::size_t before = WarmBlockBytesKept();
  GiveWarmBlock(TakeWarmBlock(kWarmLargestBlock + 1), kWarmLargestBlock + 1);
  EXPECT_EQ(WarmBlockBytesKept(), before);
}

TEST(WarmBlocks, AThreadKeepsNoMoreThanItsBound) {
  std::thread([] {
    constexpr std::size_t kSize = 4000;
    std::vector<void*> blocks(kWarmKeptBytes / kSize + 100);
    for (void*& block : blocks) block = TakeWarmBlock(kSize);
    for (void* block : blocks) GiveWarmBlock(block, kSize);
    EXPECT_LE(WarmBlockBytesKept(), kWarmKeptBytes);
    EXPECT_GT(WarmBlockBytesKept(), kWarmKeptBytes - 2 * 4096);
  }).join();
}

TEST(WarmBlocks, ABlockFreedOnAnotherThreadIsKeptThereAndFreedWhenItEnds) {
  void* block = TakeWarmBlock(56);
  std::size_t keptThere = 0;
  std::thread([&] {
    // Room for the class comes with the thread's own first block of it.
    void* own = TakeWarmBlock(56);
    GiveWarmBlock(block, 56);
    keptThere = WarmBlockBytesKept();
    // Taken again there; the rest of what the thread keeps goes with it
    // (the sanitizer build reports a leak otherwise).
    EXPECT_EQ(TakeWarmBlock(56), block);
    GiveWarmBlock(block, 56);
    GiveWarmBlock(own, 56);
    for (int i = 0; i < 100; ++i) GiveWarmBlock(TakeWarmBlock(static_cast<std::size_t>(16 * i)), 16 * i);
  }).join();
  EXPECT_EQ(keptThere, 56u);
}

// A hierarchy deleted through its base gives back the block of the size it
// was made with.
struct Base : WarmHeapObject {
  virtual ~Base() = default;
  char bytes[24] = {};
};
struct Derived : Base {
  char more[500] = {};
};

TEST(WarmBlocks, AnObjectDeletedThroughItsBaseGivesBackItsOwnSize) {
  std::unique_ptr<Base> derived(new Derived());
  void* where = derived.get();
  derived.reset();
  std::unique_ptr<Base> base(new Base());
  EXPECT_NE(static_cast<void*>(base.get()), where);
  std::unique_ptr<Base> again(new Derived());
  EXPECT_EQ(static_cast<void*>(again.get()), where);
}

// A container's storage goes back with the size it was taken with, for the
// next container's of that size.
TEST(WarmBlocks, AContainersStorageIsKeptForTheNextOfItsSize) {
  const std::size_t kept = WarmBlockBytesKept();
  const void* storage = nullptr;
  {
    std::vector<double, WarmBlockAllocator<double>> values;
    values.reserve(40);
    values.assign(40, 1.5);
    storage = values.data();
  }
  EXPECT_GE(WarmBlockBytesKept(), kept + 40 * sizeof(double));
  std::vector<double, WarmBlockAllocator<double>> again;
  again.reserve(40);
  EXPECT_EQ(static_cast<const void*>(again.data()), storage);
  EXPECT_EQ(WarmBlockBytesKept(), kept);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(WarmBlocksDeathTest, AKeptBlockAndThePastTheEndOfATakenOneAreReported) {
  // 96 bytes of a 104-byte class: the tail is a whole shadow granule.
  auto* block = static_cast<char*>(TakeWarmBlock(96));
  block[95] = 1;
  EXPECT_DEATH(block[96] = 1, "use-after-poison");
  GiveWarmBlock(block, 96);
  EXPECT_DEATH(block[8] = 1, "use-after-poison");
  EXPECT_EQ(TakeWarmBlock(96), block);
  GiveWarmBlock(block, 96);
}
#endif

}  // namespace
