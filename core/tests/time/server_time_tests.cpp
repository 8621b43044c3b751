#include "core/time/server_time.h"

#include <gtest/gtest.h>

#include "core/registry/rumo_registry_access.h"
#include "os/tick.h"

namespace {

constexpr std::uint64_t k2To31 = std::uint64_t{1} << 31;
constexpr std::uint64_t k2To32 = std::uint64_t{1} << 32;

TEST(ServerClock, ElapsedTicksCountInWholeSecondsAcrossEveryWrap) {
  // The record's tick lies 1000 ms before the 32-bit tick wraps.
  const ClockRecord record{0xFFFFFC18u, 1'700'000'000};
  const ServerClock clock(record, 0xFFFFFC18u);
  const struct {
    std::uint64_t elapsed;
    std::int64_t seconds;
  } cases[] = {
      {0, 0},
      {999, 0},
      {1000, 1},
      {3500, 3},  // the 32-bit tick wrapped after 1000 ms
      {k2To31 - 1, 2147483},
      {k2To31 + 1000, 2147484},  // a 32-bit signed difference turns back here
      {k2To32 + 1000, 4294968},
      {10 * k2To32, 42949672},
  };
  for (const auto& c : cases)
    EXPECT_EQ(clock.Seconds(0xFFFFFC18u + c.elapsed), record.base_time + c.seconds) << c.elapsed;
}

TEST(ServerClock, BaseIsTheLastTickWithTheRecordsLowWord) {
  // Made 70 days into a process whose 32-bit tick has wrapped once: the
  // record's tick lies 5000 ms before the clock's first tick.
  const std::uint64_t now = k2To32 + 0x100;
  const ClockRecord record{static_cast<std::uint32_t>(now - 5000), 40};
  const ServerClock clock(record, now);
  EXPECT_EQ(clock.Seconds(now), 45);
  EXPECT_EQ(clock.Seconds(now + k2To32), 45 + 4294967);
}

TEST(ServerTime, OnTheManualClockTheServerTimeIsBasePlusElapsed) {
  const ClockRecord& record = *g_GetRumoRegistry()->GetClock();
  os::UseManualClock(record.tick_count);
  const std::int64_t first = g_GetServerTime();
  EXPECT_EQ(first, record.base_time);
  // Two reads less than a second apart.
  os::AdvanceManualClock(999);
  EXPECT_LE(g_GetServerTime() - first, 1);
  os::AdvanceManualClock(1);
  EXPECT_EQ(g_GetServerTime(), record.base_time + 1);
  // Past 2^31 ms and past the wrap of the 32-bit tick, the time goes on.
  os::AdvanceManualClock(k2To31);
  EXPECT_EQ(g_GetServerTime(), record.base_time + 2147484);
  os::AdvanceManualClock(k2To31);
  EXPECT_EQ(g_GetServerTime(), record.base_time + 4294968);
  os::UseRealClock();
}

}  // namespace
