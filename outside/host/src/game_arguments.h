#pragma once
// kvzk2_game's command line: "-u:<id>", "--name value" or "--name=value"
// options, "--help" and "--version" anywhere among them.
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace kvzk2_game {

struct Arguments {
  std::int64_t user_id = 0;  // 0: none given (the module chooses)
  std::string servers;
  bool has_servers = false;
  long frames = -1;                                       // -1: no limit
  double seconds = -1;                                    // -1: no limit
  std::vector<std::pair<std::string, std::string>> sets;  // --set name=value, in order
  std::string press;                                      // --press: a button's caption or ID, "" none
  std::vector<std::string> plays;                         // --play: play files, run one after another
  std::string journal;                                    // --journal: where the host's journal goes, "" nowhere
};

enum class Parsed { kRun, kHelp, kVersion, kBad };

// The arguments after the program's name. kBad with *error naming the
// argument and what is wrong with it.
Parsed ParseArguments(const std::vector<std::string>& arguments, Arguments* out, std::string* error);

// The usage text, every option with its default; options_file is named.
void PrintUsage(std::FILE* out, const char* options_file);

}  // namespace kvzk2_game
