#pragma once
// The download server's index as the store reads it (the format is in
// download_server/index.h), bounded: a text over kMaxIndexBytes is refused
// whole, entries past kMaxIndexEntries are dropped, and a line that does
// not parse or names no store name is skipped with a reason.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "name_hash.h"

namespace VFS {

inline constexpr std::size_t kMaxIndexBytes = 16u << 20;
inline constexpr std::size_t kMaxIndexEntries = 200000;

struct IndexFile {
  std::uint64_t size = 0;
  std::string sha256;  // 64 lower-case hex digits
};

struct DownloadIndex {
  std::unordered_map<std::string, IndexFile, NameHash, std::equal_to<>> files;  // by the store's relative path
  std::string error;                                                            // why nothing was taken, or ""
  std::vector<std::string> skipped;  // "line N: <reason>", the first kMaxSkipReasons
  std::size_t skipped_count = 0;
  static constexpr std::size_t kMaxSkipReasons = 20;
};

DownloadIndex ParseDownloadIndex(std::string_view text);

}  // namespace VFS
