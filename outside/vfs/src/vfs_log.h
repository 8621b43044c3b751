#pragma once
#include <string>

namespace VFS {

// One line "[vfs] <text>" into the registry's log at error level.
void LogError(const std::string& text);

}  // namespace VFS
