#include "stage/replace_all.h"

namespace KOV_CLIENT {

void replace_all(std::string& text, const std::string& from, const std::string& to) {
  // An empty pattern matches everywhere, also after each insertion: it would never end.
  if (from.empty()) return;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace KOV_CLIENT
