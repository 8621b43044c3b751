// The stand-in programs' shared command-line split: which arguments carry a
// value after '=', and where --help and --version stop the split.
#include "corekit/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Only a leading "--" makes an argument splittable: "-u:5=6" and "name=value" come back whole as
// names, while "--set=singlemode=1" gives "--set" and "singlemode=1".
TEST(CommandLine, SplitsOnlyTheFirstEqualsOfADoubleDashArgument) {
  struct Case {
    const char* argument;
    const char* name;
    // Empty and absent differ: "--port=" holds an empty string, "--port" holds nullopt.
    std::optional<std::string> value;
  };
  const Case cases[] = {
      {"--port=0", "--port", "0"},
      {"--set=singlemode=1", "--set", "singlemode=1"},
      {"--port=", "--port", ""},
      {"--=x", "--", "x"},
      {"--port", "--port", std::nullopt},
      {"-u:5=6", "-u:5=6", std::nullopt},
      {"name=value", "name=value", std::nullopt},
      {"", "", std::nullopt},
  };
  for (const Case& c : cases) {
    const corekit::Option option = corekit::SplitOption(c.argument);
    EXPECT_EQ(option.name, c.name) << c.argument;
    EXPECT_EQ(option.value, c.value) << c.argument;
  }
}

// Lays the arguments out as main receives them, program name first; that name never shows up in
// the expected words. Taking the vector by value gives writable strings that outlive the call.
corekit::Asked Split(std::vector<std::string> arguments, std::vector<std::string>* words) {
  std::string program = "program";
  std::vector<char*> argv{program.data()};
  // By reference, since the pointers must reach into the vector's own strings, not a loop copy
  // that dies each turn.
  for (std::string& a : arguments) argv.push_back(a.data());
  return corekit::SplitArguments(static_cast<int>(argv.size()), argv.data(), words);
}

TEST(CommandLine, SplitsEveryArgumentUntilHelpOrVersion) {
  std::vector<std::string> words;
  EXPECT_EQ(Split({"--port=0", "--fault", "a=b", "--keep="}, &words), corekit::Asked::kRun);
  // Four arguments become six words: "--keep=" still yields its empty value, and "a=b" stays one.
  EXPECT_EQ(words, (std::vector<std::string>{"--port", "0", "--fault", "a=b", "--keep", ""}));

  // The first of them decides, wherever it stands; a value that looks like one is not one.
  struct Case {
    std::vector<std::string> arguments;
    corekit::Asked asked;
  };
  // An unknown name such as "--bogus" does not end the search for --help.
  const Case cases[] = {
      {{"--port", "1", "--version", "--help"}, corekit::Asked::kVersion},
      {{"-h", "--version"}, corekit::Asked::kHelp},
      {{"--bogus", "--help"}, corekit::Asked::kHelp},
      {{"--port=--help", "--record=--version"}, corekit::Asked::kRun},
  };
  for (const Case& c : cases) {
    std::vector<std::string> ignored;
    EXPECT_EQ(Split(c.arguments, &ignored), c.asked) << c.arguments.front();
  }
}

}  // namespace
