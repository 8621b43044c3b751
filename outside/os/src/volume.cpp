/*
 * Finds a path's mount point by climbing from its canonical form for as long as the parent folder
 * reports the same device number.
 */
#include "os/volume.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace os {

// The highest folder above the path that is still on its device.
std::string MountPointOf(const std::string& path) {
  std::error_code error;
  // Links are resolved first, so that parent_path climbs the real folders; a missing path fails
  // here and gives an empty string.
  std::filesystem::path at = std::filesystem::canonical(path, error);
  struct stat own {};
  if (error || ::stat(at.c_str(), &own) != 0) return "";
  if (!S_ISDIR(own.st_mode)) at = at.parent_path();
  while (at.has_relative_path()) {
    const std::filesystem::path parent = at.parent_path();
    struct stat above {};
    if (::stat(parent.c_str(), &above) != 0 || above.st_dev != own.st_dev) break;
    at = parent;
  }
  std::string text = at.string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

}  // namespace os
