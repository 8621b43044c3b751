#include "core/text/path_text.h"

#include <algorithm>
#include <cstring>

void normalise_path(std::string& path) { normalise_path(path.data(), path.size()); }

void normalise_path(char* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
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
