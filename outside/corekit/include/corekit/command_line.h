#pragma once
// The stand-in programs' command lines (kvzk2_game, kvzk2_server,
// kvzk2_qos_server): an option's value either follows it as the next
// argument or stands after its first '=' ("--port=0").
#include <optional>
#include <string>
#include <vector>

namespace corekit {

// An argument that begins with "--" and holds a '=' is the option's name and
// the value after that '=' (which may be empty); any other argument is all
// name, with no value.
struct Option {
  std::string name;
  std::optional<std::string> value;
};
Option SplitOption(const std::string& argument);

enum class Asked { kRun, kHelp, kVersion };

// The arguments after the program's name (argv[1] on) into *words, each
// "--name=value" as the two words "--name" and "value". kHelp or kVersion as
// soon as "--help", "-h" or "--version" stands among them (the first of
// them decides); *words is then incomplete.
Asked SplitArguments(int argc, char** argv, std::vector<std::string>* words);

}  // namespace corekit
