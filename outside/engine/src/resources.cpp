/*
 * Turns a caller's resource name into a store name, then probes or reads the store with it. The
 * existence check and the descriptor load both go through StoreNameOf first, so they agree on
 * which names are refused.
 */
#include "resources.h"

#include <memory>

#include "vfs/vfs.h"

namespace headless_engine {
namespace {

struct FileCloser {
  // unique_ptr skips its deleter for a null pointer, so a failed open closes nothing, and an
  // opened file is closed on every return path.
  void operator()(VFS::IFile* file) const { VFS::Hfclose(file); }
};

bool StartsWithData(const std::string& name) {
  return name.size() > 8 && name.compare(0, 3, "../") == 0 && name.compare(3, 4, "data") == 0 &&
         (name[7] == '/' || name[7] == '\\');
}

}  // namespace

std::string StoreNameOf(const char* name) {
  if (name == nullptr) return {};
  std::string store(name);
  // Slashes are turned before the prefix test and the store's own check: "..\data\a.cat" becomes
  // "../data/a.cat", then loses three characters and ends as "data/a.cat".
  for (char& c : store)
    if (c == '\\') c = '/';
  if (StartsWithData(store)) store.erase(0, 3);
  return VFS::IsStoreName(store.c_str()) ? store : std::string();
}

bool ResourceExists(const std::string& name) {
  const std::string store = StoreNameOf(name.c_str());
  if (store.empty()) return false;
  std::unique_ptr<VFS::IFile, FileCloser> file(VFS::Hfopen(store.c_str(), "rb", nullptr));
  return file != nullptr;
}

bool LoadDescriptor(const std::string& name, DescriptorKind kind, Descriptor* out, std::string* error) {
  const std::string store = StoreNameOf(name.c_str());
  if (store.empty()) {
    *error = "refused by the store";
    return false;
  }
  std::unique_ptr<VFS::IFile, FileCloser> file(VFS::Hfopen(store.c_str(), "rb", nullptr));
  if (file == nullptr) {
    *error = "not found";
    return false;
  }
  const std::size_t size = file->GetSize();
  // Tested before the buffer is allocated, so an oversized file costs no memory.
  if (size > kMaxDescriptorBytes) {
    *error = "over " + std::to_string(kMaxDescriptorBytes) + " bytes";
    return false;
  }
  std::string text(size, '\0');
  if (size != 0 && VFS::Hfread(text.data(), 1, size, file.get()) != size) {
    *error = "a short read";
    return false;
  }
  // Parsed into a local, so *out keeps its old value on every failure.
  Descriptor parsed;
  if (!ParseDescriptor(text, &parsed, error)) return false;
  if (parsed.kind != kind) {
    *error = std::string("a ") + KindName(parsed.kind) + ", not a " + KindName(kind);
    return false;
  }
  *out = std::move(parsed);
  return true;
}

}  // namespace headless_engine
