#include "os/file_time.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

namespace os {

bool GetFileWriteTime(const char* path, std::uint64_t* file_time) {
  if (path == nullptr || file_time == nullptr) return false;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  const bool known = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  ::close(fd);
  // Times before 1601 cannot be expressed; no file of ours has one.
  if (!known || info.st_mtim.tv_sec < -static_cast<long long>(kFileTimeUnixEpoch / kFileTimeTicksPerSecond)) {
    return false;
  }
  *file_time = static_cast<std::uint64_t>(info.st_mtim.tv_sec) * kFileTimeTicksPerSecond + kFileTimeUnixEpoch +
               static_cast<std::uint64_t>(info.st_mtim.tv_nsec) / 100;
  return true;
}

}  // namespace os

namespace os {

bool SetFileTime(const char* path, const std::uint64_t* creation, const std::uint64_t* last_access,
                 const std::uint64_t* last_write) {
  static_cast<void>(creation);
  if (path == nullptr) return false;
  const int fd = ::open(path, O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  auto to_timespec = [](const std::uint64_t* file_time) {
    timespec at{0, UTIME_OMIT};
    if (file_time != nullptr) {
      const std::int64_t since_unix = static_cast<std::int64_t>(*file_time - kFileTimeUnixEpoch);
      at.tv_sec = static_cast<time_t>(since_unix / static_cast<std::int64_t>(kFileTimeTicksPerSecond));
      at.tv_nsec = static_cast<long>(since_unix % static_cast<std::int64_t>(kFileTimeTicksPerSecond)) * 100;
      if (at.tv_nsec < 0) {
        at.tv_nsec += 1000000000L;
        --at.tv_sec;
      }
    }
    return at;
  };
  const timespec times[2] = {to_timespec(last_access), to_timespec(last_write)};
  const bool set = ::futimens(fd, times) == 0;
  ::close(fd);
  return set;
}

bool DosDateTimeToFileTime(std::uint16_t dos_date, std::uint16_t dos_time, std::uint64_t* file_time) {
  if (file_time == nullptr) return false;
  std::tm fields{};
  fields.tm_year = 80 + (dos_date >> 9);
  fields.tm_mon = ((dos_date >> 5) & 15) - 1;
  fields.tm_mday = dos_date & 31;
  fields.tm_hour = dos_time >> 11;
  fields.tm_min = (dos_time >> 5) & 63;
  fields.tm_sec = (dos_time & 31) * 2;
  if (fields.tm_mon < 0 || fields.tm_mon > 11 || fields.tm_mday < 1 || fields.tm_hour > 23 || fields.tm_min > 59 ||
      fields.tm_sec > 59)
    return false;
  // The fields are of no zone; timegm keeps them as they are.
  const time_t seconds = ::timegm(&fields);
  *file_time = static_cast<std::uint64_t>(seconds) * kFileTimeTicksPerSecond + kFileTimeUnixEpoch;
  return true;
}

bool LocalFileTimeToFileTime(std::uint64_t local, std::uint64_t* utc) {
  if (utc == nullptr || local < kFileTimeUnixEpoch) return false;
  const std::uint64_t since_unix = local - kFileTimeUnixEpoch;
  const time_t as_if_utc = static_cast<time_t>(since_unix / kFileTimeTicksPerSecond);
  std::tm fields{};
  if (::gmtime_r(&as_if_utc, &fields) == nullptr) return false;
  fields.tm_isdst = -1;
  const time_t seconds = ::mktime(&fields);
  if (seconds == static_cast<time_t>(-1)) return false;
  *utc = static_cast<std::uint64_t>(seconds) * kFileTimeTicksPerSecond + kFileTimeUnixEpoch +
         since_unix % kFileTimeTicksPerSecond;
  return true;
}

}  // namespace os
