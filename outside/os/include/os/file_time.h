#pragma once
// The last-write time of a file, in the unit the Windows API keeps it.
#include <cstdint>

namespace os {

// 100-nanosecond intervals since 1601-01-01 00:00:00 UTC.
constexpr std::uint64_t kFileTimeUnixEpoch = 116444736000000000ull;
constexpr std::uint64_t kFileTimeTicksPerSecond = 10000000ull;

// Opens the regular file at path for reading and stores its last-write time
// into *file_time; false (nothing stored) when it cannot be opened or its
// time read.
bool GetFileWriteTime(const char* path, std::uint64_t* file_time);

}  // namespace os
