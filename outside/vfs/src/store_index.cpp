#include "store_index.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "name_hash.h"
#include "spin_lock.h"
#include "store.h"
#include "vfs/stand_in.h"

namespace VFS {
namespace {

// Locked: the root may be set from any thread.
struct StoreIndex {
  SpinLock latch;
  // The folders read, by relative path ("" the root), and how many of the
  // files below belong to each.
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> folders;
  std::unordered_set<std::string, NameHash, std::equal_to<>> files;  // by relative path
  // The folder asked about last: the names of one list mostly share theirs,
  // and a list's files mostly lie in folders the store has not got yet.
  std::string last_folder;
  std::size_t* last_count = nullptr;  // its entry in folders; null: none
  // Names as callers spelt them whose files the store holds: a name asked
  // about again is answered without being split or its folder found. Only
  // a removal or a forgotten index can make an entry untrue.
  std::unordered_set<std::string, NameHash, std::equal_to<>> held_names;
};

// Bounds held_names over a long run of distinct names.
constexpr std::size_t kMaxHeldNames = 1u << 16;

// Never destroyed: downloads may be released by owners that outlive statics.
StoreIndex& Index() {
  static StoreIndex* index = new StoreIndex;
  return *index;
}

std::string_view FolderOf(std::string_view relative) {
  const std::size_t slash = relative.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : relative.substr(0, slash);
}

// The regular files of folder, links followed; a folder that cannot be read
// (missing, a file, no access) holds none.
std::size_t& ReadFolder(StoreIndex& index, std::string_view folder) {
  std::size_t& count = index.folders.emplace(folder, 0).first->second;
  std::string path = StoreRoot();
  if (!folder.empty()) path.append("/").append(folder);
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) return count;
  std::string name(folder);
  if (!name.empty()) name += '/';
  const std::size_t base = name.size();
  while (const dirent* entry = ::readdir(dir)) {
    bool regular = entry->d_type == DT_REG;
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      struct stat info {};
      regular = ::fstatat(::dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
    }
    if (!regular) continue;
    name.resize(base);
    name += entry->d_name;
    if (index.files.insert(name).second) ++count;
  }
  ::closedir(dir);
  return count;
}

bool HoldsLocked(StoreIndex& index, std::string_view relative) {
  const std::string_view folder = FolderOf(relative);
  if (index.last_count == nullptr || folder != index.last_folder) {
    const auto found = index.folders.find(folder);
    index.last_count = found != index.folders.end() ? &found->second : &ReadFolder(index, folder);
    index.last_folder.assign(folder);
  }
  return *index.last_count != 0 && index.files.contains(relative);
}

}  // namespace

bool StoreHolds(std::string_view relative) {
  StoreIndex& index = Index();
  const std::lock_guard lock(index.latch);
  return HoldsLocked(index, relative);
}

bool StoreHoldsName(const char* name) {
  if (name == nullptr) return false;
  const std::string_view given(name);
  StoreIndex& index = Index();
  const std::lock_guard lock(index.latch);
  if (index.held_names.contains(given)) return true;
  std::string room;
  const std::string_view relative = StoreRelativeName(name, room);
  if (relative.empty() || !HoldsLocked(index, relative)) return false;
  if (index.held_names.size() >= kMaxHeldNames) index.held_names.clear();
  index.held_names.emplace(given);
  return true;
}

void NoteStorePath(const std::string& path, bool exists) {
  const std::string root = StoreRoot();
  if (path.size() <= root.size() || path.compare(0, root.size(), root) != 0 || path[root.size()] != '/') return;
  const std::string relative = StoreRelativePath(path.c_str() + root.size() + 1);
  if (relative.empty()) return;
  StoreIndex& index = Index();
  const std::lock_guard lock(index.latch);
  // A folder not read yet is read from the disk when first asked about.
  const auto folder = index.folders.find(FolderOf(relative));
  if (folder == index.folders.end()) return;
  if (exists) {
    if (index.files.insert(relative).second) ++folder->second;
  } else if (const auto found = index.files.find(relative); found != index.files.end()) {
    index.files.erase(found);
    --folder->second;
    index.held_names.clear();
  }
}

void ForgetStoreIndex() {
  StoreIndex& index = Index();
  const std::lock_guard lock(index.latch);
  index.folders.clear();
  index.files.clear();
  index.last_count = nullptr;
  index.held_names.clear();
}

void RescanStore() { ForgetStoreIndex(); }

}  // namespace VFS
