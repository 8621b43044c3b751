/*
 * Works out where the full client and its digest file lie, prepares a command line for it and
 * starts it when the digests agree. LaunchFullClient reads the expected digest first, hashes the
 * program, and only then splits the line into arguments. The same splitter serves MaskCommandLine,
 * so the log shows the words just as the program would receive them. Failures along the way come
 * back as empty strings, which the launch turns into a refusal.
 */
#include "client_flow/create_newrole/full_client_launch.h"

#include <openssl/evp.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <memory>

#include "core/log/log.h"
#include "os/launch.h"
#include "os/system_info.h"

namespace KOV_CLIENT {
namespace {

// SHA-256 yields 32 bytes, written as two hex digits each.
constexpr std::size_t kDigestHexDigits = 64;

std::string OwnFolder() {
  const std::string own = os::OwnExecutablePath();
  const std::size_t slash = own.rfind('/');
  return slash == std::string::npos ? std::string() : own.substr(0, slash);
}

bool IsSwitch(std::string_view word) { return !word.empty() && (word[0] == '-' || word[0] == '/'); }

// High half of the byte first: 0xA5 becomes "a5". The digits must stay lower case, because the
// result is compared as text with ShippedDigest.
std::string Hex(const unsigned char* bytes, unsigned length) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned i = 0; i < length; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

// The first 64 hex digits of the file, lower case; "" without them.
std::string ShippedDigest(const std::string& digest_file) {
  std::ifstream in(digest_file);
  std::string digest;
  char c = 0;
  while (digest.size() < kDigestHexDigits && in.get(c)) {
    // Stops at the first other character, so a file name after the digest does no harm, while 63
    // digits followed by a line break count as no digest.
    if (!std::isxdigit(static_cast<unsigned char>(c))) break;
    digest += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return digest.size() == kDigestHexDigits ? digest : std::string();
}

}  // namespace

std::string FullClientPath() { return OwnFolder() + "/" + os::ExecutableFileName("kvzk2_game.exe"); }

std::string FullClientDigestPath() { return OwnFolder() + "/../resources/config/client/kvzk2_game.sha256"; }

// With marker "MARK", the line "game --x MARK -u:1" has p = 9: the first half is "game --x", the
// tail starts at 9 + 4 + 1 = 14, and the result is "game --x -u:1". A marker at position 0 has
// nothing before it, and the test for that keeps p - 1 from wrapping around.
std::string RemoveCreateRoleMarker(const std::string& command_line, const std::string& marker,
                                   std::string* first_half) {
  first_half->clear();
  // An empty marker needs its own test, since find would report it at position 0.
  const std::size_t p = marker.empty() ? std::string::npos : command_line.find(marker);
  if (p == std::string::npos) return command_line;
  *first_half = command_line.substr(0, p == 0 ? 0 : p - 1);
  const std::size_t tail = p + marker.size() + 1;
  // A marker at the very end puts tail one past the size, where substr would throw.
  if (tail >= command_line.size()) return *first_half;
  return *first_half + " " + command_line.substr(tail);
}

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false, quoted = false;
  for (const char c : line) {
    // A quote also opens a word, so "" gives an empty argument, and a "b c"d gives a and b cd.
    // There is no escape character, and an unclosed quote runs to the end of the line.
    if (c == '"') {
      quoted = !quoted;
      in_word = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) words.push_back(word);
  return words;
}

// The line game -u:7 --servers a comes out as *** -u:*** --servers ***. A quoted value with blanks
// is one word and becomes a single ***.
std::string MaskCommandLine(std::string_view line) {
  std::string out;
  for (const std::string& word : SplitCommandLine(line)) {
    if (!out.empty()) out += ' ';
    if (!IsSwitch(word)) {
      out += "***";
      continue;
    }
    const std::size_t separator = word.find_first_of(":=");
    out += separator == std::string::npos ? word : word.substr(0, separator + 1) + "***";
  }
  return out;
}

std::string FileSha256(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return {};
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  bool ok = context != nullptr && EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) == 1;
  unsigned char buffer[1 << 14];
  while (ok) {
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
    if (n > 0) ok = EVP_DigestUpdate(context.get(), buffer, n) == 1;
    // A short read means either the end of the file or an error, and ferror tells which; a partly
    // read file must not yield a digest.
    if (n < sizeof buffer) {
      ok = ok && std::ferror(file) == 0;
      break;
    }
  }
  std::fclose(file);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  if (!ok || EVP_DigestFinal_ex(context.get(), digest, &length) != 1) return {};
  return Hex(digest, length);
}

LaunchResult LaunchFullClient(const std::string& program, const std::string& digest_file,
                              const std::string& command_line) {
  const std::string expected = ShippedDigest(digest_file);
  if (expected.empty()) {
    g_Log<LogCat::SystemLog, LogLevel::error>("[create_role] no digest of the full client: ", digest_file.c_str(),
                                              "; not started");
    return LaunchResult::kNoDigest;
  }
  // An unreadable program hashes to "", which cannot equal the non-empty expected digest, so it is
  // refused here as well.
  if (FileSha256(program) != expected) {
    g_Log<LogCat::SystemLog, LogLevel::error>(
        "[create_role] the full client is not the installed one: ", program.c_str(), "; not started");
    return LaunchResult::kDigestMismatch;
  }
  std::vector<std::string> arguments = SplitCommandLine(command_line);
  // The test matters for an empty line, as erasing from an empty vector is undefined.
  if (!arguments.empty()) arguments.erase(arguments.begin());
  if (os::LaunchProcess(program, arguments) < 0) {
    g_Log<LogCat::SystemLog, LogLevel::error>("[create_role] the full client did not start: ", program.c_str());
    return LaunchResult::kStartFailed;
  }
  return LaunchResult::kStarted;
}

}  // namespace KOV_CLIENT
