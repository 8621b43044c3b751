#include "os/file_attributes.h"

#include <sys/stat.h>

#include <string>

namespace os {

std::uint32_t GetFileAttributes(const char* path) {
  if (path == nullptr || *path == '\0') return kInvalidFileAttributes;
  std::string native(path);
  for (char& c : native)
    if (c == '\\') c = '/';
  struct stat info {};
  if (::stat(native.c_str(), &info) != 0) return kInvalidFileAttributes;
  return S_ISDIR(info.st_mode) ? kFileAttributeDirectory : kFileAttributeNormal;
}

}  // namespace os
