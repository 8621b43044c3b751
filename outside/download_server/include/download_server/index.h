#pragma once
// The index the download server serves beside its files: a header line,
// then one line per file, "<size> <sha256 in lower-case hex> <store name>",
// names with '/' between folders, in byte order.
//
//   kvzk2-download-index 1
//   2048 9f86d0...0f00a08 ui/home/home_bg.dds
#include <cstdint>
#include <string>
#include <vector>

namespace download_server {

inline constexpr char kIndexPath[] = "/index";
inline constexpr char kFilesPrefix[] = "/files/";
inline constexpr char kIndexHeader[] = "kvzk2-download-index 1";

struct IndexEntry {
  std::string name;
  std::uint64_t size = 0;
  std::string sha256;  // 64 lower-case hex digits
};

// Every regular file below root (links not followed), by name.
std::vector<IndexEntry> ScanFolder(const std::string& root);
std::string FormatIndex(const std::vector<IndexEntry>& entries);
// The SHA-256 of bytes in lower-case hex.
std::string Sha256Hex(const void* bytes, std::size_t size);

}  // namespace download_server
