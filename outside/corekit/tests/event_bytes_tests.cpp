#include "net/event_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using corekit::net::EventBytes;

std::vector<std::uint8_t> Frame(std::size_t size, std::uint8_t seed) {
  std::vector<std::uint8_t> frame(size);
  for (std::size_t i = 0; i < size; ++i) frame[i] = static_cast<std::uint8_t>(seed + i * 7);
  return frame;
}

// Every copy stays where it was put and whole while more are added: across
// chunk ends, with long frames among short ones, and after a Clear reuses
// the kept chunks.
TEST(EventBytes, CopiesStayPutAndWholeUntilClear) {
  EventBytes store;
  for (int round = 0; round < 3; ++round) {
    std::vector<std::vector<std::uint8_t>> frames;
    std::vector<const std::uint8_t*> copies;
    for (std::size_t i = 0; i < 700; ++i) {
      const std::size_t size = i % 97 == 5 ? EventBytes::kChunk + 300 : 40 + i % 150;
      frames.push_back(Frame(size, static_cast<std::uint8_t>(i + round)));
      copies.push_back(store.Add(frames.back().data(), size));
    }
    for (std::size_t i = 0; i < frames.size(); ++i)
      ASSERT_EQ(std::vector<std::uint8_t>(copies[i], copies[i] + frames[i].size()), frames[i]) << round << " " << i;
    store.Clear();
    // What is kept for the next list: a few chunks of the usual size, none of the long frames'.
    EXPECT_LE(store.Capacity(), EventBytes::kKeptChunks * EventBytes::kChunk);
  }
  EXPECT_EQ(store.Add(nullptr, 0), nullptr);
}

// A kept chunk too small for a long frame that comes first is made to hold it.
TEST(EventBytes, ALongFrameFirstAfterClearTakesAKeptChunk) {
  EventBytes store;
  const auto small = Frame(100, 1), long_frame = Frame(3 * EventBytes::kChunk, 2);
  store.Add(small.data(), small.size());
  store.Clear();
  const std::uint8_t* copy = store.Add(long_frame.data(), long_frame.size());
  const std::uint8_t* next = store.Add(small.data(), small.size());
  EXPECT_EQ(std::vector<std::uint8_t>(copy, copy + long_frame.size()), long_frame);
  EXPECT_EQ(std::vector<std::uint8_t>(next, next + small.size()), small);
  store.Clear();
  EXPECT_LE(store.Capacity(), EventBytes::kKeptChunks * EventBytes::kChunk);
}

// A reader's block taken whole holds its frames until Clear, which keeps
// one block for the next hand-over (the same memory, not made anew) and
// lets the others go; what the store holds counts copies and blocks alike.
TEST(EventBytes, BlocksTakenWholeHoldUntilClearWhichKeepsOneForTheNext) {
  EventBytes store;
  const auto copied = Frame(100, 1);
  store.Add(copied.data(), copied.size());
  const auto filled = Frame(64 << 10, 3);
  std::vector<std::uint8_t> block = filled;
  const std::uint8_t* frames = block.data();
  store.Adopt(std::move(block));
  store.Adopt(Frame(1000, 4));
  EXPECT_EQ(store.Held(), 100u + (64u << 10) + 1000u);
  EXPECT_TRUE(store.TakeSpare().empty());  // nothing is spare before a Clear
  EXPECT_EQ(std::vector<std::uint8_t>(frames, frames + filled.size()), filled);

  EventBytes other;
  other.swap(store);  // the inbox and the delivered list trade places
  EXPECT_EQ(store.Held(), 0u);
  EXPECT_EQ(other.Held(), 100u + (64u << 10) + 1000u);
  other.Clear();
  EXPECT_EQ(other.Held(), 0u);
  EXPECT_LE(other.Capacity(), EventBytes::kKeptChunks * EventBytes::kChunk + (64u << 10));
  const std::vector<std::uint8_t> spare = other.TakeSpare();
  EXPECT_EQ(spare.data(), frames);
  EXPECT_TRUE(other.TakeSpare().empty());
}

}  // namespace
