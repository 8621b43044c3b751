#include "run_summary.h"

#include <cstdio>
#include <cstdlib>

namespace kvzk2_game {
namespace {

// The whole numbers of a journal line's values, "Object.Operation(a,1,2)".
std::vector<long> Numbers(const std::string& line) {
  std::vector<long> numbers;
  const std::size_t open = line.find('(');
  if (open == std::string::npos) return numbers;
  std::size_t at = open + 1;
  while (at < line.size()) {
    const std::size_t end = line.find_first_of(",)", at);
    const std::string value = line.substr(at, end - at);
    char* stop = nullptr;
    const long number = std::strtol(value.c_str(), &stop, 10);
    if (!value.empty() && *stop == '\0') numbers.push_back(number);
    if (end == std::string::npos || line[end] == ')') break;
    at = end + 1;
  }
  return numbers;
}

std::string Appearance(const std::vector<std::string>& ui_main) {
  // "HomeScene.Dressed(name,items,strategies)" for each actor dressed.
  long actors = 0, items = 0, strategies = 0;
  for (const std::string& line : ui_main) {
    if (line.rfind("HomeScene.Dressed(", 0) != 0) continue;
    const std::vector<long> numbers = Numbers(line);
    if (numbers.size() != 2) continue;
    ++actors;
    items += numbers[0];
    strategies += numbers[1];
  }
  char text[128];
  std::snprintf(text, sizeof text, "appearance: %ld actor%s built, %ld item%s, %ld strateg%s", actors,
                actors == 1 ? "" : "s", items, items == 1 ? "" : "s", strategies, strategies == 1 ? "y" : "ies");
  return text;
}

}  // namespace

std::vector<std::string> SubsystemSummary(const std::vector<std::string>& ui_main_journal,
                                          const headless_host::Journal&) {
  return {Appearance(ui_main_journal)};
}

}  // namespace kvzk2_game
