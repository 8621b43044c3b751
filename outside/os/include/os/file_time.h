#pragma once
// The times of a file, in the unit the Windows API keeps them.
#include <cstdint>

namespace os {

// 100-nanosecond intervals since 1601-01-01 00:00:00 UTC.
constexpr std::uint64_t kFileTimeUnixEpoch = 116444736000000000ull;
constexpr std::uint64_t kFileTimeTicksPerSecond = 10000000ull;

// Opens the regular file at path for reading and stores its last-write time
// into *file_time; false (nothing stored) when it cannot be opened or its
// time read.
bool GetFileWriteTime(const char* path, std::uint64_t* file_time);

// Sets the times given (null keeps one) of the regular file at path, which
// must open for reading and writing. The file system keeps no creation
// time: it is accepted and dropped. False when nothing could be set.
bool SetFileTime(const char* path, const std::uint64_t* creation, const std::uint64_t* last_access,
                 const std::uint64_t* last_write);

// An MS-DOS date (bits 9-15 years since 1980, 5-8 month, 0-4 day) and time
// (11-15 hours, 5-10 minutes, 0-4 seconds / 2) as a file time in the same
// zone. False for a month, day, hour, minute or second out of range.
bool DosDateTimeToFileTime(std::uint16_t dos_date, std::uint16_t dos_time, std::uint64_t* file_time);

// A file time of the local zone as UTC, with the zone's offset in force at
// that moment (its daylight-saving rule included).
bool LocalFileTimeToFileTime(std::uint64_t local, std::uint64_t* utc);

}  // namespace os
