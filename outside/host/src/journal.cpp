/*
 * Searches the journal's entries one by one in their stored order, either by prefix or by whole
 * text.
 */
#include "host/headless_host.h"

namespace headless_host {

std::vector<std::string> Journal::With(const std::string& prefix) const {
  std::vector<std::string> found;
  for (const auto& e : entries_)
    if (e.rfind(prefix, 0) == 0) found.push_back(e);
  return found;
}

// Gives the first of equal entries, or -1 when none matches exactly.
int Journal::IndexOf(const std::string& entry) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i] == entry) return static_cast<int>(i);
  return -1;
}

}  // namespace headless_host
