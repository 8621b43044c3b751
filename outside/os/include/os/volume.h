#pragma once
// The volume a path lies on, as GetVolumePathNameA gives it: on Linux the
// mount point that holds the path.
#include <string>

namespace os {

// The mount point holding path (absolute, or relative to the working
// folder; symbolic links followed), ending in "/"; "" when path cannot be
// examined.
std::string MountPointOf(const std::string& path);

}  // namespace os
