#include "store.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <vector>

#include "journal.h"
#include "os/module.h"
#include "remote.h"
#include "store_index.h"
#include "vfs/stand_in.h"
#include "vfs/vfs.h"

namespace VFS {
namespace {

// A folder of the stand-in: the one set, else the environment variable's,
// else the named folder beside the folder of this library (dist/<folder>
// for dist/bin).
class Folder {
 public:
  Folder(const char* variable, const char* beside) : variable_(variable), beside_(beside) {}
  void Set(const std::string& path) {
    std::lock_guard lock(mutex_);
    set_ = path;
  }
  std::string Get() {
    std::lock_guard lock(mutex_);
    if (!set_.empty()) return set_;
    if (const char* env = std::getenv(variable_); env != nullptr && *env != '\0') return env;
    // This library's folder does not move while it is loaded: resolving it
    // (a realpath) on every open was most of the cost of a small read.
    if (beside_path_.empty()) {
      beside_path_ = os::ModuleDirectoryOf(reinterpret_cast<const void*>(&StoreRoot)) + "/../" + beside_;
    }
    return beside_path_;
  }

 private:
  std::mutex mutex_;
  std::string set_;          // empty: the default
  std::string beside_path_;  // the default, once resolved
  const char* variable_;
  const char* beside_;
};

Folder g_store("KOV_VFS_ROOT", "resources");
Folder g_remote("KOV_VFS_REMOTE", "remote");

std::atomic<IFileNameConvertor*> g_convertor{nullptr};
constexpr int kPackedNameBytes = 1024;

}  // namespace

void SetStoreRoot(const std::string& root) {
  g_store.Set(root);
  ForgetStoreIndex();
}
std::string StoreRoot() { return g_store.Get(); }
void SetRemoteRoot(const std::string& root) {
  g_remote.Set(root);
  ForgetServer();
}
std::string RemoteRoot() { return g_remote.Get(); }

namespace {

// Whether name already has the form StoreRelativePath gives: segments
// between single '/', none empty, "." or "..", and no '\\' or ':'.
// Most names asked for are, and take no splitting.
bool IsPlainRelative(std::string_view name) {
  const char* segment = name.data();  // the current segment's first byte
  const char* const end = segment + name.size();
  for (const char* c = segment;; ++c) {
    if (c == end || *c == '/') {
      const std::size_t length = static_cast<std::size_t>(c - segment);
      if (length == 0 || (segment[0] == '.' && (length == 1 || (length == 2 && segment[1] == '.')))) return false;
      if (c == end) return true;
      segment = c + 1;
    } else if (*c == '\\' || *c == ':') {
      return false;
    }
  }
}

}  // namespace

std::string_view StoreRelativeName(const char* name, std::string& room) {
  if (name == nullptr || *name == '\0') return {};
  const std::string_view whole(name);
  if (IsPlainRelative(whole)) return whole;
  if (*name == '/' || *name == '\\' || whole.find(':') != std::string_view::npos) return {};
  std::vector<std::string_view> segments;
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
  room.clear();
  for (std::size_t i = first; i < segments.size(); ++i) {
    if (segments[i] == "..") return {};
    if (!room.empty()) room += '/';
    room += segments[i];
  }
  return room;
}

std::string StoreRelativePath(const char* name) {
  std::string room;
  return std::string(StoreRelativeName(name, room));
}

std::string StorePath(const char* name) {
  const std::string relative = StoreRelativePath(name);
  return relative.empty() ? std::string() : StoreRoot() + "/" + relative;
}

bool IsStoreName(const char* name) { return !StoreRelativePath(name).empty(); }

void SetFileNameConvertor(IFileNameConvertor* convertor) { g_convertor.store(convertor); }

std::string PackedRelativePath(const char* name) {
  IFileNameConvertor* convertor = g_convertor.load();
  if (convertor == nullptr || name == nullptr) return {};
  char packed[kPackedNameBytes];
  // A convertor that answers 0 without a terminator within the buffer has
  // given no name.
  if (convertor->ToPackedName(name, packed, kPackedNameBytes) != 0 ||
      ::strnlen(packed, kPackedNameBytes) == kPackedNameBytes) {
    JournalCall({"ToPackedName(", name, ")=-1"});
    return {};
  }
  std::string relative = StoreRelativePath(packed);
  JournalCall({"ToPackedName(", name, ")=", packed, relative.empty() ? " refused" : ""});
  return relative;
}

}  // namespace VFS
