#pragma once
#include <cstdint>

// The registry's clock: the tick count and wall-clock seconds of one moment,
// taken when the registry was created. Server time is base_time plus the
// ticks elapsed since tick_count.
struct ClockRecord {
  std::uint32_t tick_count;
  std::int64_t base_time;
};
