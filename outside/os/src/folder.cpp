#include "os/folder.h"

#include <algorithm>
#include <filesystem>

namespace os {

bool ListFolder(const char* path, std::vector<FolderEntry>* out) {
  if (out == nullptr) return false;
  out->clear();
  if (path == nullptr || *path == '\0') return false;
  std::string folder(path);
  std::replace(folder.begin(), folder.end(), '\\', '/');
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  if (error) return false;
  for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
    std::error_code kind_error;
    out->push_back({it->path().filename().string(), it->is_directory(kind_error)});
  }
  if (error) {
    out->clear();
    return false;
  }
  return true;
}

}  // namespace os
