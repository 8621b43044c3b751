#include "net/wire_frame.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace corekit::net
