// Random bytes as the download server's index: the entries taken stay
// within bounds, each under a store name with a 64-digit digest, and the
// reasons kept for skipped lines are bounded too.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "download_index.h"
#include "store.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const VFS::DownloadIndex index = VFS::ParseDownloadIndex(std::string_view(reinterpret_cast<const char*>(data), size));
  Check(index.files.size() <= VFS::kMaxIndexEntries);
  Check(index.skipped.size() <= VFS::DownloadIndex::kMaxSkipReasons);
  Check(index.skipped.size() <= index.skipped_count);
  if (!index.error.empty()) Check(index.files.empty());
  for (const auto& [name, file] : index.files) {
    Check(VFS::StoreRelativePath(name.c_str()) == name);
    Check(file.sha256.size() == 64);
  }
  return 0;
}
