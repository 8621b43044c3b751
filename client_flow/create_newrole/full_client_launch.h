#pragma once
// The role-creation client's start of the full client: the marker of a
// role-creation start taken out of the command line, the line split into an
// argument vector (no shell reads it), its values masked wherever it is
// logged, and the program started by its absolute path only when its
// SHA-256 is the one the installation ships for it.
#include <string>
#include <string_view>
#include <vector>

namespace KOV_CLIENT {

// The installation's full client, beside the own binary, and the digest
// file the build writes for it ("../resources/..." from the binary's folder).
std::string FullClientPath();
std::string FullClientDigestPath();

// The command line without marker and the separator on each side of it: the
// part before it less its last character, joined by one blank with the part
// that starts two characters after it (blank and tail dropped when nothing
// follows). first_half receives the part before. Unchanged, with first_half
// empty, for an empty marker or one that does not occur.
std::string RemoveCreateRoleMarker(const std::string& command_line, const std::string& marker, std::string* first_half);

// Words split at blanks and tabs; double quotes group a word and are taken
// out.
std::vector<std::string> SplitCommandLine(std::string_view line);

// The line as it may be logged: every word that is no switch becomes "***",
// a switch keeps its name and loses what follows its first ':' or '='
// ("-u:***", "--servers ***").
std::string MaskCommandLine(std::string_view line);

// The lower-case hex SHA-256 of the file; "" when it cannot be read.
std::string FileSha256(const std::string& path);

enum class LaunchResult { kStarted, kNoDigest, kDigestMismatch, kStartFailed };

// Checks program against the first 64 hex digits of digest_file, then
// starts it with the words of command_line after the first (the running
// program's own name). Every refusal is logged; nothing is started then.
LaunchResult LaunchFullClient(const std::string& program, const std::string& digest_file,
                              const std::string& command_line);

}  // namespace KOV_CLIENT
