#pragma once
// Text and broken-down forms of a time value (seconds since 1970). Both keep
// process-wide storage without a lock: frame thread only.
#include <cstdint>
#include <ctime>

// "YYYY-MM-DD hh:mm:ss" in local time, in a buffer the next call overwrites.
// A time of 0 or less gives "1970-01-01 08:00:00".
const char* g_TimeToString(std::int64_t time);

// The local time of a value; converting the same value twice in a row
// reuses the first result.
const std::tm& g_LocalTime(std::int64_t time);
