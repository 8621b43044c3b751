/*
 * Searches the journal's entries and turns values into their journal text.
 */
#include "engine/journal.h"

#include <cstdio>

namespace headless_engine {

// rfind from position 0 can match at the start alone, so this is a prefix test.
std::vector<std::string> Journal::With(const std::string& prefix) const {
  std::vector<std::string> found;
  for (const auto& e : entries_)
    if (e.rfind(prefix, 0) == 0) found.push_back(e);
  return found;
}

int Journal::IndexOf(const std::string& entry) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i] == entry) return static_cast<int>(i);
  return -1;
}

std::string FormatValue(int value) { return std::to_string(value); }
std::string FormatValue(unsigned value) { return std::to_string(value); }
// %g keeps six significant digits: 0.5 gives "0.5", 1234567 gives "1.23457e+06".
std::string FormatValue(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}
std::string FormatValue(bool value) { return value ? "1" : "0"; }
std::string FormatValue(const char* text) { return text != nullptr ? text : "null"; }
std::string FormatValue(const std::string& text) { return text; }
// Hides the address, which would differ between runs.
std::string FormatValue(const void* pointer) { return pointer != nullptr ? "set" : "null"; }

}  // namespace headless_engine
