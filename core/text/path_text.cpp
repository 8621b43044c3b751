#include "core/text/path_text.h"

#include <cstring>

void normalise_path(std::string& path) {
  for (std::size_t i = 0; i < path.size(); ++i) {
    const auto byte = static_cast<unsigned char>(path[i]);
    if (byte >= 0x81) {
      ++i;  // a trail byte (the digit of a four-byte character's pair too)
    } else if (byte == '\\') {
      path[i] = '/';
    } else if (byte >= 'A' && byte <= 'Z') {
      path[i] = static_cast<char>(byte - 'A' + 'a');
    }
  }
}

bool IsPlainFileName(const char* name) {
  if (name == nullptr || *name == '\0' || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  return std::strpbrk(name, "/\\:") == nullptr;
}
