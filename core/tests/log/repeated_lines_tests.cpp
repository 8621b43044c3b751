#include "core/log/repeated_lines.h"

#include <gtest/gtest.h>

#include "os/tick.h"

namespace {

// Senders that are all loud at once are remembered up to a bound; beyond it
// they share one count, so that neither the lines nor the memory grow with
// the number of ids a peer can name.
TEST(RepeatedLines, ManyLoudSendersShareACountBeyondTheBound) {
  os::UseManualClock(1000);
  CRepeatedLines lines;
  std::uint32_t more = 0;
  int written = 0;
  for (int round = 0; round < 3; ++round)
    for (std::int64_t id = 0; id < 1000; ++id) written += lines.Due(ComponentUserID(1, 0, id), 0, &more);
  EXPECT_EQ(written, 257);
  // A second on, a remembered sender's line tells its count, and the
  // others, quiet since, make room for a new one.
  os::AdvanceManualClock(1000);
  EXPECT_TRUE(lines.Due(ComponentUserID(1, 0, 7), 0, &more));
  EXPECT_EQ(more, 2u);  // its two further rounds
  EXPECT_TRUE(lines.Due(ComponentUserID(1, 0, 5000), 0, &more));
  EXPECT_EQ(more, 0u);
  EXPECT_FALSE(lines.Due(ComponentUserID(1, 0, 5000), 0, &more));
  os::UseRealClock();
}

}  // namespace
