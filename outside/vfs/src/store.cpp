#include "store.h"

#include <cstdlib>
#include <mutex>
#include <string_view>
#include <vector>

#include "os/module.h"
#include "vfs/stand_in.h"

namespace VFS {
namespace {

std::mutex g_root_mutex;
std::string g_root;  // empty: the default

std::string DefaultRoot() {
  if (const char* env = std::getenv("KOV_VFS_ROOT"); env != nullptr && *env != '\0') return env;
  return os::ModuleDirectoryOf(reinterpret_cast<const void*>(&DefaultRoot)) + "/../resources";
}

}  // namespace

void SetStoreRoot(const std::string& root) {
  std::lock_guard lock(g_root_mutex);
  g_root = root;
}

std::string StoreRoot() {
  std::lock_guard lock(g_root_mutex);
  return g_root.empty() ? DefaultRoot() : g_root;
}

std::string StorePath(const char* name) {
  if (name == nullptr || *name == '\0' || *name == '/' || *name == '\\') return {};
  std::vector<std::string_view> segments;
  const std::string_view whole(name);
  if (whole.find(':') != std::string_view::npos) return {};
  std::size_t start = 0;
  while (start <= whole.size()) {
    std::size_t end = whole.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = whole.size();
    const std::string_view segment = whole.substr(start, end - start);
    if (!segment.empty() && segment != ".") segments.push_back(segment);
    start = end + 1;
  }
  // The client names the store as its resource folder seen from its bin folder.
  std::size_t first = 0;
  if (segments.size() >= 2 && segments[0] == ".." && segments[1] == "resources") first = 2;
  if (first == segments.size()) return {};
  std::string path = StoreRoot();
  for (std::size_t i = first; i < segments.size(); ++i) {
    if (segments[i] == "..") return {};
    path += '/';
    path += segments[i];
  }
  return path;
}

}  // namespace VFS
