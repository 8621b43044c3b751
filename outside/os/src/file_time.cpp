#include "os/file_time.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
