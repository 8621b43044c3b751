#include "net/wire_frame.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace corekit::net {
namespace {

// Frames let go of together go back to the pool when the batch ends, and
// only those it held last: a buffer somebody else still holds stays out
// until that holder lets go, and one too long for the pool is freed.
TEST(WireFrame, ReleasesGiveBackTheBuffersTheyHeldLastWhenTheyEnd) {
  WireFrame a = WireFrame::Make(100), b = WireFrame::Make(300), c = WireFrame::Make(4000);
  WireFrame huge = WireFrame::Make(1u << 17);
  WireFrame other_holder = b;
  const std::size_t pooled = WireFrame::Pooled();
  {
    WireFrame::Releases releases;
    for (WireFrame* frame : {&a, &b, &c, &huge}) releases.Add(*frame);
    EXPECT_FALSE(a || b || c || huge);
    EXPECT_EQ(WireFrame::Pooled(), pooled);
  }
  EXPECT_EQ(WireFrame::Pooled(), pooled + 2);
  EXPECT_EQ(other_holder.size(), 300u);
  other_holder.Reset();
  EXPECT_EQ(WireFrame::Pooled(), pooled + 3);
}

// A twin is a holder like a copy: the buffer goes back once, when the last
// of the two lets go, whichever goes first, and also when the other holder
// is on another thread.
TEST(WireFrame, ATwinHoldsTheBufferUntilTheLastHolderLetsGo) {
  for (const bool twin_first : {true, false}) {
    WireFrame frame = WireFrame::Make(100);
    frame.data()[0] = 42;
    WireFrame twin = frame.Twin();
    const std::size_t pooled = WireFrame::Pooled();
    (twin_first ? twin : frame).Reset();
    EXPECT_EQ(WireFrame::Pooled(), pooled) << twin_first;
    const WireFrame& left = twin_first ? frame : twin;
    EXPECT_EQ(left.data()[0], 42) << twin_first;
    (twin_first ? frame : twin).Reset();
    EXPECT_EQ(WireFrame::Pooled(), pooled + 1) << twin_first;
  }
  WireFrame frame = WireFrame::Make(100);
  WireFrame twin = frame.Twin();
  std::thread([&] { twin.Reset(); }).join();
  const std::size_t pooled = WireFrame::Pooled();
  frame.Reset();
  EXPECT_EQ(WireFrame::Pooled(), pooled + 1);
}

// The pool keeps a burst's worth of small buffers (ten thousand messages in
// flight come back whole) and only a few long ones.
TEST(WireFrame, ThePoolKeepsManySmallBuffersAndFewLongOnes) {
  const auto kept_of = [](std::size_t size, int n) {
    std::size_t kept = 0;
    std::thread([&] {
      std::vector<WireFrame> frames;
      for (int i = 0; i < n; ++i) frames.push_back(WireFrame::Make(size));
      const std::size_t made = WireFrame::Pooled();
      {
        WireFrame::Releases releases;
        for (WireFrame& frame : frames) releases.Add(frame);
      }
      kept = WireFrame::Pooled() - made;
    }).join();
    return kept;
  };
  EXPECT_EQ(kept_of(200, 10000), 10000u);
  EXPECT_LE(kept_of(60000, 100), 64u);
}

// What a thread keeps of its own it takes first, and it goes to the pool of
// the process when the thread ends, not lost with it.
TEST(WireFrame, AThreadsOwnBuffersGoToThePoolWhenItEnds) {
  const std::size_t pooled = WireFrame::Pooled();
  std::size_t taken_from_pool = 0, kept = 0, kept_after_make = 0;
  std::thread([&] {
    const std::size_t before = WireFrame::Pooled();
    std::vector<WireFrame> frames;
    for (int i = 0; i < 10; ++i) frames.push_back(WireFrame::Make(200));
    const std::size_t made = WireFrame::Pooled();
    taken_from_pool = before - made;
    frames.clear();
    kept = WireFrame::Pooled() - made;
    const WireFrame again = WireFrame::Make(200);
    kept_after_make = WireFrame::Pooled() - made;
  }).join();
  EXPECT_EQ(kept, 10u);
  EXPECT_EQ(kept_after_make, 9u);
  EXPECT_EQ(WireFrame::Pooled(), pooled - taken_from_pool + 10);
}

}  // namespace
}  // namespace corekit::net
