#pragma once
// Level archives: every member of a ".zip" written under a destination
// prefix, inner folders kept, existing files replaced, each file's time set
// from its DOS time read as local time. Messages go to standard output, one
// line each, and are not logged.
//
// A member is refused (and the others still extracted) when its name is
// empty, absolute, holds a ':' or a ".." segment ('\' read as '/'), or leads
// out of the prefix once links are resolved, and when it declares more than
// kMaxMemberBytes or more than is left of kMaxArchiveBytes. An archive of more
// than kMaxMembers members is refused whole. A member is written to
// "<path>.part" and renamed into place only when it read back whole with its
// checksum; one that cannot be read, inflates past its declared size or fails
// its checksum leaves no file and ends the extraction.
#include <cstdint>

namespace KOV_CLIENT {

inline constexpr std::uint64_t kMaxMemberBytes = 64ull << 20;
inline constexpr std::uint64_t kMaxArchiveBytes = 256ull << 20;
inline constexpr std::uint64_t kMaxMembers = 10000;

// The results of an extraction.
inline constexpr int kExtractDone = 0;        // opened, every member written
inline constexpr int kExtractNotOpened = 1;   // neither path nor path + ".zip" opened
inline constexpr int kExtractIncomplete = 2;  // opened, a member refused or failed

// g_ExtractArchiveWithPassword without a password.
[[nodiscard]] int g_ExtractArchive(const char* archive_path, const char* destination_prefix);

// Opens archive_path, else archive_path + ".zip", and extracts every member
// to destination_prefix + its inner name (the prefix ends with a separator).
[[nodiscard]] int g_ExtractArchiveWithPassword(const char* archive_path, const char* destination_prefix,
                                               const char* password);

// Creates every missing folder of path (one trailing '/' dropped). 1 when the
// whole path is a folder afterwards; 0 for an empty path or a failure, with
// "couldn't create directory <folder>".
int g_MakeDirPath(const char* path);

}  // namespace KOV_CLIENT
