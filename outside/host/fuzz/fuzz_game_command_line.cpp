// Random bytes as kvzk2_game's options file and command line, as the host
// takes them: the bytes up to the first 0 byte are the options text, the
// rest the command line's words split at 0 bytes. Every --set the command
// line gives is checked against the options and, when taken, reads back as
// given. No crash, no leak; a problem names a line of the text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/journal.h"
#include "game_arguments.h"
#include "host/headless_host.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t zero = bytes.find('\0');
  const std::string text = bytes.substr(0, zero);
  std::vector<std::string> words;
  for (std::size_t at = zero; at != std::string::npos && at < bytes.size();) {
    const std::size_t next = bytes.find('\0', at + 1);
    words.push_back(bytes.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
    at = next;
  }

  headless_engine::Journal journal;
  journal.SetEnabled(false);
  headless_host::Options options(journal);
  std::size_t lines = 1;
  for (const char c : text) lines += c == '\n';
  for (const headless_host::Options::Problem& problem : options.LoadText(text))
    Check(problem.line >= 0 && static_cast<std::size_t>(problem.line) <= lines);

  kvzk2_game::Arguments arguments;
  std::string error;
  const kvzk2_game::Parsed parsed = kvzk2_game::ParseArguments(words, &arguments, &error);
  Check((parsed == kvzk2_game::Parsed::kBad) == !error.empty());
  if (parsed != kvzk2_game::Parsed::kRun) return 0;
  for (const auto& [name, value] : arguments.sets) {
    if (!options.CheckSetting(name, value).empty()) continue;
    options.Set(name, value);
    const std::string* read = options.Peek(name);
    Check(read != nullptr && *read == value);
  }
  return 0;
}
