/*
 * Turns argv into a flat word list in which "--name=value" and "--name value" look alike, stopping
 * at the first request for help or the version.
 */
#include "corekit/command_line.h"

namespace corekit {

Option SplitOption(const std::string& argument) {
  // Splits at the first "=": "--a=b=c" gives "--a" and "b=c", while "a=b" stays whole.
  const std::size_t equals = argument.rfind("--", 0) == 0 ? argument.find('=') : std::string::npos;
  if (equals == std::string::npos) return {argument, std::nullopt};
  return {argument.substr(0, equals), argument.substr(equals + 1)};
}

Asked SplitArguments(int argc, char** argv, std::vector<std::string>* words) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help" || argument == "-h") return Asked::kHelp;
    if (argument == "--version") return Asked::kVersion;
    Option option = SplitOption(argument);
    words->push_back(std::move(option.name));
    if (option.value) words->push_back(std::move(*option.value));
  }
  return Asked::kRun;
}

}  // namespace corekit
