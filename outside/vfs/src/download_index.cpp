/*
 * Turns the text of a download index into a map from store path to size and hash. Lines are cut
 * off the front one at a time; the first must be the header, and each later one goes through
 * ParseLine. A refused line costs only itself, while a text too long or without the header sets
 * error and leaves files empty.
 */
#include "download_index.h"

#include <charconv>

#include "download_server/index.h"
#include "store.h"

namespace VFS {
namespace {

bool IsSha256(std::string_view text) {
  if (text.size() != 64) return false;
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// The reason a line is no entry, or "" with *name and *file filled.
const char* ParseLine(std::string_view line, std::string* name, IndexFile* file) {
  const std::size_t first = line.find(' ');
  const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
  if (second == std::string_view::npos) return "not \"<size> <sha256> <name>\"";
  const std::string_view size = line.substr(0, first);
  // from_chars takes no sign or leading space and reports overflow in ec; the end check refuses
  // digits with a tail, such as "12x".
  const auto [end, ec] = std::from_chars(size.data(), size.data() + size.size(), file->size);
  if (size.empty() || ec != std::errc() || end != size.data() + size.size()) return "bad size";
  const std::string_view sha = line.substr(first + 1, second - first - 1);
  if (!IsSha256(sha)) return "bad sha256";
  file->sha256 = std::string(sha);
  // All after the second space is the name, so it may hold spaces itself. The copy supplies the
  // terminator that StoreRelativePath needs.
  const std::string raw(line.substr(second + 1));
  // Without this a name would be cut at its first NUL and pass as another file's.
  if (raw.find('\0') != std::string::npos) return "not a store name";
  *name = StoreRelativePath(raw.c_str());
  if (name->empty()) return "not a store name";
  return "";
}

}  // namespace

DownloadIndex ParseDownloadIndex(std::string_view text) {
  DownloadIndex index;
  if (text.size() > kMaxIndexBytes) {
    index.error = "larger than " + std::to_string(kMaxIndexBytes) + " bytes";
    return index;
  }
  const auto next_line = [&text]() {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  };
  if (next_line() != download_server::kIndexHeader) {
    index.error = "no index header";
    return index;
  }
  const auto skip = [&index](std::size_t number, const std::string& reason) {
    if (index.skipped.size() < DownloadIndex::kMaxSkipReasons)
      index.skipped.push_back("line " + std::to_string(number) + ": " + reason);
    ++index.skipped_count;
  };
  for (std::size_t number = 2; !text.empty(); ++number) {
    const std::string_view line = next_line();
    std::string name;
    IndexFile file;
    if (const char* reason = ParseLine(line, &name, &file); *reason != '\0') {
      skip(number, reason);
    } else if (index.files.size() == kMaxIndexEntries) {
      skip(number, "more than " + std::to_string(kMaxIndexEntries) + " entries");
    } else if (!index.files.emplace(std::move(name), std::move(file)).second) {
      skip(number, "a name listed twice");
    }
  }
  return index;
}

}  // namespace VFS
