#include "core/text/path_text.h"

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
