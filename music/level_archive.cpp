/*
 * Unpacks a zip archive through minizip into files under a prefix. The entry point opens the
 * archive, the declared sizes are added up before anything is written, and then each member has
 * its name, resolved path and size checked before it is inflated into a ".part" file and renamed.
 * Failures take two ways: a non-zero error ends the walk, while a skipped member only sets a flag
 * in Budget and the walk goes on; both end as kExtractIncomplete, and members already written
 * stay. The zip handle holds the current member, so the functions rely on where the one before
 * left it.
 */
#include "music/level_archive.h"

#include <unzip.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/owner.h"
#include "os/file_time.h"

namespace KOV_CLIENT {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kCopyBufferBytes = 8192;
constexpr std::size_t kNameBytes = 256;  // with its terminator

// One Budget is passed by reference through the whole walk and its flag is not cleared, so a
// single skipped member decides the final result.
struct Budget {
  bool incomplete = false;  // a member was refused or not written
};

// A member's name with '\' read as '/', or "" when it may not be written:
// empty, absolute, a ':' (drive letter, stream), a ".." segment.
std::string SafeInnerName(std::string_view inner) {
  std::string name(inner);
  for (char& c : name)
    if (c == '\\') c = '/';
  // Tested after the backslashes are turned, so a name starting with '\' counts as absolute too.
  if (name.empty() || name.front() == '/' || name.find(':') != std::string::npos) return {};
  std::size_t start = 0;
  while (start <= name.size()) {
    // find gives npos after the last '/', and min turns that into the name's end. For "a/../b" the
    // segments are "a" and "..", which refuses it; "a..b" is one segment and passes.
    const std::size_t end = std::min(name.find('/', start), name.size());
    if (std::string_view(name).substr(start, end - start) == "..") return {};
    start = end + 1;
  }
  return name;
}

// Whether prefix + name stays inside the prefix once links are resolved.
bool StaysInside(const std::string& prefix, const std::string& name) {
  std::error_code error;
  const fs::path root = fs::weakly_canonical(prefix.empty() ? fs::path(".") : fs::path(prefix), error);
  if (error) return false;
  // weakly_canonical accepts a path whose last parts do not exist yet. The name is joined as plain
  // text: prefix "out" without its separator and member "a" give "outa", which is not inside "out"
  // and is refused.
  const fs::path target = fs::weakly_canonical(fs::path(prefix + name), error);
  if (error) return false;
  auto r = root.begin(), t = target.begin();
  // Compared folder by folder, since as text "/x/levels2" would seem to lie inside "/x/levels". A
  // trailing separator can leave an empty last part in root, where the comparison stops.
  for (; r != root.end() && !r->empty(); ++r, ++t)
    if (t == target.end() || *r != *t) return false;
  // A target equal to the prefix folder itself, as from the name ".", is not inside it.
  return t != target.end();
}

// The date is the high half of the DOS value and the time the low half. If either conversion
// fails, the file keeps the time it got when written.
void g_SetFileTimeFromDos(const char* path, std::uint32_t dos_date_time) {
  std::uint64_t local = 0, utc = 0;
  if (!os::DosDateTimeToFileTime(static_cast<std::uint16_t>(dos_date_time >> 16),
                                 static_cast<std::uint16_t>(dos_date_time & 0xffff), &local) ||
      !os::LocalFileTimeToFileTime(local, &utc))
    return;
  os::SetFileTime(path, &utc, nullptr, &utc);
}

// Copies the open member into the file at part, at most declared bytes.
// 0, or the error the loop prints.
int CopyMember(unzFile zip, std::FILE* out, std::uint64_t declared, const std::string& inner,
               std::vector<char>& buffer) {
  std::uint64_t copied = 0;
  for (;;) {
    const int read = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
    if (read < 0) {
      std::printf("error %d with zipfile in unzReadCurrentFile\n", read);
      return read;
    }
    // Zero marks the member's end, and only an exact total is accepted: with 10000 declared, reads
    // of 8192 and 1808 pass, while a total of 9999 is an error.
    if (read == 0) {
      if (copied == declared) return UNZ_OK;
      std::printf("error in member %s: shorter than its declared size\n", inner.c_str());
      return UNZ_BADZIPFILE;
    }
    copied += static_cast<std::uint64_t>(read);
    // Checked before the write, so the file does not grow past the declared size, which the caller
    // has already held to kMaxMemberBytes.
    if (copied > declared) {
      std::printf("error in member %s: it inflates past its size\n", inner.c_str());
      return UNZ_BADZIPFILE;
    }
    if (std::fwrite(buffer.data(), 1, static_cast<std::size_t>(read), out) != static_cast<std::size_t>(read)) {
      std::printf("error in writing extracted file\n");
      return -1;
    }
  }
}

// One member. A non-zero result ends the extraction; a member skipped
// (refused, or its file not opened) marks the budget incomplete instead.
int g_ExtractCurrentMember(unzFile zip, const std::string& prefix, const char* password, Budget& budget) {
  unz_file_info64 info{};
  // The extra byte stays zero: minizip adds no terminator when the name fills the whole
  // kNameBytes.
  char raw_name[kNameBytes + 1] = {};
  int error = unzGetCurrentFileInfo64(zip, &info, raw_name, kNameBytes, nullptr, 0, nullptr, 0);
  if (error != UNZ_OK) {
    std::printf("error %d with zipfile in unzGetCurrentFileInfo\n", error);
    return error;
  }
  // A name cut at the buffer's end or at a zero byte is not the member's.
  const bool whole = info.size_filename < kNameBytes && std::strlen(raw_name) == info.size_filename;
  const std::string inner = whole ? SafeInnerName(raw_name) : std::string();
  if (inner.empty() || !StaysInside(prefix, inner)) {
    std::printf("refused member %s: its path leaves the destination\n", raw_name);
    budget.incomplete = true;
    return UNZ_OK;
  }
  std::vector<char> buffer(kCopyBufferBytes);

  // Only the last folder of the name is made, and a failure does not count, because a file whose
  // folder is missing has it made when its first open fails.
  if (inner.back() == '/') {
    std::error_code ignored;
    fs::create_directory(prefix + inner, ignored);
    return UNZ_OK;
  }
  if (info.uncompressed_size > kMaxMemberBytes) {
    std::printf("refused member %s: %llu bytes, over the limit\n", inner.c_str(),
                static_cast<unsigned long long>(info.uncompressed_size));
    budget.incomplete = true;
    return UNZ_OK;
  }

  error = unzOpenCurrentFilePassword(zip, password);
  if (error != UNZ_OK) {
    std::printf("error %d with zipfile in unzOpenCurrentFilePassword\n", error);
    return error;
  }
  const std::string path = prefix + inner;
  const std::string part = path + ".part";
  gsl::owner<std::FILE*> out = std::fopen(part.c_str(), "wb");
  if (out == nullptr) {
    // Folders are made only after a failed open, so later files in the same folder skip this. For
    // "a/b.ogg" the folder is prefix + "a"; a name without '/' is not retried.
    if (const std::size_t slash = inner.rfind('/'); slash != std::string::npos) {
      g_MakeDirPath((prefix + inner.substr(0, slash)).c_str());
      out = std::fopen(part.c_str(), "wb");
    }
  }
  if (out == nullptr) {
    std::printf("error opening %s\n", path.c_str());
    budget.incomplete = true;
  } else {
    error = CopyMember(zip, out, info.uncompressed_size, inner, buffer);
    // fclose writes out what is still buffered, so a full disk may show only here. It stands first
    // in the condition so that it runs after a failed copy too.
    if (std::fclose(out) != 0 && error == UNZ_OK) {
      std::printf("error in writing extracted file\n");
      error = -1;
    }
  }
  // minizip reports a checksum mismatch on closing a fully read member, so this must come before
  // the rename. An earlier error is kept over this one.
  const int closed = unzCloseCurrentFile(zip);
  if (closed != UNZ_OK) {
    std::printf("error %d with zipfile in unzCloseCurrentFile\n", closed);
    if (error == UNZ_OK) error = closed;
  }
  if (out != nullptr) {
    std::error_code fs_error;
    if (error == UNZ_OK) {
      // Until this step a file already at path is untouched. A failed rename marks the budget but
      // leaves error at UNZ_OK, so the next members are still extracted.
      fs::rename(part, path, fs_error);
      if (fs_error) {
        std::printf("error opening %s\n", path.c_str());
        budget.incomplete = true;
      } else {
        g_SetFileTimeFromDos(path.c_str(), static_cast<std::uint32_t>(info.dosDate));
      }
    }
    if (error != UNZ_OK || fs_error) fs::remove(part, fs_error);
  }
  return error;
}

// Whether the archive's member count and the sizes its members declare
// (those over the member limit aside, which are refused one by one) are
// within bounds; a line says which is not. Leaves the first member current.
bool WithinBounds(unzFile zip, std::uint64_t members) {
  if (members > kMaxMembers) {
    std::printf("refused archive: %llu members, over the limit\n", static_cast<unsigned long long>(members));
    return false;
  }
  std::uint64_t declared = 0;
  for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) break;
    // Exactly four members of 64 MiB reach kMaxArchiveBytes and pass; one more byte refuses the
    // archive.
    if (info.uncompressed_size <= kMaxMemberBytes) declared += info.uncompressed_size;
  }
  // The loop has moved the current member, and the extraction starts from whichever is current.
  unzGoToFirstFile(zip);
  if (declared > kMaxArchiveBytes) {
    std::printf("refused archive: %llu bytes, over the limit\n", static_cast<unsigned long long>(declared));
    return false;
  }
  return true;
}

// minizip cannot open an archive whose end record is its first byte, which
// is what an archive without members is: that one is told apart here.
bool IsEmptyArchive(const std::string& path) {
  const gsl::owner<std::FILE*> file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  unsigned char record[22] = {};
  const std::size_t read = std::fread(record, 1, sizeof record, file);
  std::fseek(file, 0, SEEK_END);
  const long size = std::ftell(file);
  std::fclose(file);
  static constexpr unsigned char kEndSignature[4] = {'P', 'K', 5, 6};
  if (read != sizeof record || std::memcmp(record, kEndSignature, 4) != 0) return false;
  // These bytes hold the disk numbers, member counts, and the directory's size and offset, all
  // zero when there are no members.
  for (int i = 4; i < 20; ++i)
    if (record[i] != 0) return false;
  // The comment length is little-endian: bytes 5 and 1 give 5 + 256 = 261, so the file must be 22
  // + 261 = 283 bytes long.
  const long comment = record[20] | (record[21] << 8);
  return size == static_cast<long>(sizeof record) + comment;
}

// Every member in turn; false when one ended the walk early.
bool g_ExtractAllMembers(unzFile zip, const std::string& prefix, const char* password, Budget& budget) {
  unz_global_info64 global{};
  const int error = unzGetGlobalInfo64(zip, &global);
  if (error != UNZ_OK) std::printf("error %d with zipfile in unzGetGlobalInfo \n", error);
  if (!WithinBounds(zip, global.number_entry)) return false;
  for (std::uint64_t i = 0; i < global.number_entry; ++i) {
    if (g_ExtractCurrentMember(zip, prefix, password, budget) != UNZ_OK) return false;
    // No step after the last member, where unzGoToNextFile answers with an end-of-list code that
    // would count as a failure.
    if (i + 1 < global.number_entry) {
      const int next = unzGoToNextFile(zip);
      if (next != UNZ_OK) {
        std::printf("error %d with zipfile in unzGoToNextFile\n", next);
        return false;
      }
    }
  }
  return true;
}

}  // namespace

int g_ExtractArchive(const char* archive_path, const char* destination_prefix) {
  return g_ExtractArchiveWithPassword(archive_path, destination_prefix, nullptr);
}

int g_ExtractArchiveWithPassword(const char* archive_path, const char* destination_prefix, const char* password) {
  if (archive_path == nullptr) {
    std::printf("Cannot open (null) or (null).zip\n");
    return kExtractNotOpened;
  }
  std::string name = archive_path;
  unzFile zip = unzOpen64(name.c_str());
  bool empty = zip == nullptr && IsEmptyArchive(name);
  if (zip == nullptr && !empty) {
    name += ".zip";
    zip = unzOpen64(name.c_str());
    empty = zip == nullptr && IsEmptyArchive(name);
  }
  // Must precede the null test below: an empty archive also has no handle, yet counts as done.
  if (empty) return kExtractDone;
  if (zip == nullptr) {
    std::printf("Cannot open %s or %s.zip\n", archive_path, archive_path);
    return kExtractNotOpened;
  }
  Budget budget;
  const bool walked =
      g_ExtractAllMembers(zip, destination_prefix != nullptr ? destination_prefix : "", password, budget);
  unzClose(zip);
  return walked && !budget.incomplete ? kExtractDone : kExtractIncomplete;
}

int g_MakeDirPath(const char* path) {
  if (path == nullptr || *path == '\0') return 0;
  std::string copy = path;
  if (copy.back() == '/') copy.pop_back();
  std::error_code error;
  // The common case first: the folder exists or only its last part is missing. create_directory
  // answers false for an existing folder, hence the second test.
  if (fs::create_directory(copy, error) || fs::is_directory(copy, error)) return 1;
  // Stops at each separator and at the end, so "a/b/c" tries "a", "a/b" and "a/b/c". Starting at 1
  // keeps a leading '/' from giving an empty folder name.
  for (std::size_t i = 1; i <= copy.size(); ++i) {
    if (i < copy.size() && copy[i] != '/' && copy[i] != '\\') continue;
    const std::string folder = copy.substr(0, i);
    if (fs::is_directory(folder, error)) continue;
    // The second test accepts a folder that something else made in the meantime.
    if (!fs::create_directory(folder, error) && !fs::is_directory(folder, error)) {
      std::printf("couldn't create directory %s\n", folder.c_str());
      return 0;
    }
  }
  return 1;
}

}  // namespace KOV_CLIENT
