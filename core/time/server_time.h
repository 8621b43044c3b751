#pragma once
// The server clock: the seconds of the registry's clock record plus the
// milliseconds elapsed since its base tick, in whole seconds. The elapsed
// time is counted on the 64-bit tick, so the clock never goes back and stays
// exact past 2^31 ms and past the wrap of the 32-bit tick (49.7 days).
#include <cstdint>

#include "corekit/clock.h"

// The current server time in seconds. The first call takes the registry's
// clock record and keeps it for the process.
std::int64_t g_GetServerTime();

// The clock over one record. The record holds only the low 32 bits of its
// base tick: the base is taken as the last 64-bit tick at or before now
// with those bits, that is, at most 2^32 - 1 ms before the clock is made.
class ServerClock {
 public:
  ServerClock(const ClockRecord& record, std::uint64_t now_tick)
      : base_seconds_(record.base_time),
        base_tick_(now_tick - static_cast<std::uint32_t>(static_cast<std::uint32_t>(now_tick) - record.tick_count)) {}

  // The seconds at a tick not before the one the clock was made at.
  std::int64_t Seconds(std::uint64_t now_tick) const {
    return base_seconds_ + static_cast<std::int64_t>((now_tick - base_tick_) / 1000);
  }

 private:
  std::int64_t base_seconds_;
  std::uint64_t base_tick_;
};
