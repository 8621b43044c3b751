/*
 * Walks a folder, hashes the files in it and turns the list into the index text. ScanFolder does
 * the sorting; FormatIndex writes entries in the order it is given.
 */
#include <openssl/evp.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "download_server/index.h"

namespace download_server {
namespace {

namespace fs = std::filesystem;

std::string Hex(const unsigned char* bytes, unsigned size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  // The high four bits come first: 0x9f gives 9, then 15, so "9f".
  for (unsigned i = 0; i < size; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

// "" when the file cannot be read whole.
std::string Sha256OfFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr);
  std::vector<char> buffer(1 << 16);
  // The last read usually comes up short and ends the loop, yet gcount still counts its bytes: a
  // file of 70000 bytes is hashed as 65536 and then 4464. An empty file gets the digest of no
  // bytes, not "".
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    EVP_DigestUpdate(context.get(), buffer.data(), static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) return {};
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned size = 0;
  EVP_DigestFinal_ex(context.get(), digest, &size);
  return Hex(digest, size);
}

}  // namespace

std::string Sha256Hex(const void* bytes, std::size_t size) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  EVP_Digest(bytes, size, digest, &length, EVP_sha256(), nullptr);
  return Hex(digest, length);
}

std::vector<IndexEntry> ScanFolder(const std::string& root) {
  std::vector<IndexEntry> entries;
  std::error_code error;
  // increment resets error when it succeeds, so trouble with one file skips only that file, while
  // a failed step ends the walk. A root that cannot be opened gives an empty list.
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    // is_regular_file follows links, hence the separate is_symlink test.
    if (!it->is_regular_file(error) || it->is_symlink(error)) continue;
    IndexEntry entry;
    entry.name = it->path().lexically_relative(root).generic_string();
    entry.size = it->file_size(error);
    entry.sha256 = Sha256OfFile(it->path());
    if (!error && !entry.sha256.empty()) entries.push_back(std::move(entry));
  }
  std::sort(entries.begin(), entries.end(), [](const IndexEntry& a, const IndexEntry& b) { return a.name < b.name; });
  return entries;
}

std::string FormatIndex(const std::vector<IndexEntry>& entries) {
  std::string text = std::string(kIndexHeader) + "\n";
  // The name goes last, so spaces in it cannot be confused with the two separators before it.
  for (const IndexEntry& entry : entries)
    text += std::to_string(entry.size) + " " + entry.sha256 + " " + entry.name + "\n";
  return text;
}

}  // namespace download_server
