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
