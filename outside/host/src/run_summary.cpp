#include "run_summary.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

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

std::string Plural(long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string ActionPeriods(const std::map<std::int32_t, int>& applied) {
  long events = 0, kinds = 0;
  for (const auto& [kind, count] : applied) {
    events += count;
    kinds += count > 0;
  }
  return "action periods: " + Plural(events, "event", "events") + " of " + Plural(kinds, "kind", "kinds");
}

std::string Scene(const std::vector<std::string>& ui_main, const headless_host::Journal& journal) {
  // A click over an actor is the scene's pick answering with its signal
  // (the home page's "HomeScene.Pointer(name,2)").
  long picks = 0;
  for (const std::string& line : ui_main)
    if (line.rfind("HomeScene.Pointer(", 0) == 0 && line.size() > 3 && line.compare(line.size() - 3, 3, ",2)") == 0)
      ++picks;
  // The name labels drawn over the actors' heads, each text once; a camera
  // step is a camera looking from or at another place than before (a
  // drag's turn, a UI camera animation's framing).
  std::set<std::string> labels;
  std::map<std::string, std::string> looks;
  long steps = 0;
  for (const std::string& entry : journal.Entries()) {
    if (const std::size_t at = entry.find(".Draw3DText("); at != std::string::npos)
      labels.insert(entry.substr(at, entry.find(',', at) - at));
    if (const std::size_t at = entry.find(".LookAt("); at != std::string::npos) {
      const auto [look, first] = looks.try_emplace(entry.substr(0, at), entry.substr(at));
      if (!first && look->second != entry.substr(at)) {
        look->second = entry.substr(at);
        ++steps;
      }
    }
  }
  return "scene: " + Plural(picks, "pick", "picks") + ", " +
         Plural(static_cast<long>(labels.size()), "label", "labels") + ", " +
         Plural(steps, "camera step", "camera steps");
}

}  // namespace

std::vector<std::string> SubsystemSummary(const std::vector<std::string>& ui_main_journal,
                                          const std::map<std::int32_t, int>& action_periods,
                                          const headless_host::Journal& journal) {
  return {Appearance(ui_main_journal), ActionPeriods(action_periods), Scene(ui_main_journal, journal)};
}

}  // namespace kvzk2_game
