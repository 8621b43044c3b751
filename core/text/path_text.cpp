#include "core/text/path_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

void normalise_path(std::string& path) { normalise_path(path.data(), path.size()); }

namespace {

// Whether any of the eight bytes of word is one the byte loop changes or
// skips after: 0x80 and up, a backslash or an upper-case letter. Most names
// are asked for in the normal form already, eight bytes at a time.
bool NeedsBytewise(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHigh = 0x8080808080808080u;
  if ((word & kHigh) != 0) return true;
  // Every byte is below 0x80 now, so no sum below carries into the next byte.
  const std::uint64_t fromA = word + kOnes * (0x80 - 'A');
  const std::uint64_t pastZ = word + kOnes * (0x80 - 'Z' - 1);
  const std::uint64_t slash = word ^ (kOnes * '\\');
  const std::uint64_t upper = fromA & ~pastZ;
  const std::uint64_t backslash = (slash - kOnes) & ~slash;
  return ((upper | backslash) & kHigh) != 0;
}

}  // namespace

void normalise_path(char* text, std::size_t length) {
  std::size_t i = 0;
  while (i < length) {
    if (length - i >= 8) {
      std::uint64_t word;
      std::memcpy(&word, text + i, sizeof word);
      if (!NeedsBytewise(word)) {
        i += 8;
        continue;
      }
    }
    // These eight bytes (or the tail) one by one; a trail byte may take the
    // loop one past them.
    const std::size_t end = std::min(length, i + 8);
    for (; i < end; ++i) {
      const auto byte = static_cast<unsigned char>(text[i]);
      if (byte >= 0x81) {
        ++i;  // a trail byte (the digit of a four-byte character's pair too)
      } else if (byte == '\\') {
        text[i] = '/';
      } else if (byte >= 'A' && byte <= 'Z') {
        text[i] = static_cast<char>(byte - 'A' + 'a');
      }
    }
  }
}

std::string normalizeSlashes(std::string_view path) {
  std::string slashed(path);
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  return slashed;
}

bool isRelativePath(const char* text) { return text != nullptr && text[0] == '.' && text[1] == '.'; }

std::string getFileStem(const char* path) {
  if (path == nullptr) return {};
  const std::string slashed = normalizeSlashes(path);
  const std::size_t slash = slashed.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = slashed.find('.', start);
  return slashed.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
}

bool IsPlainFileName(const char* name) {
  if (name == nullptr || *name == '\0' || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  return std::strpbrk(name, "/\\:") == nullptr;
}
