#include "module_base/console_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "vfs/file_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class Capture final : public KOVTest::InputCaptureBase {};

class Command final : public IConsoleCommand {
 public:
  Command(const char* name, bool accepts) : name_(name), accepts_(accepts) {}
  bool Run(void* argument, const std::vector<std::string>& words) override {
    arguments.push_back(argument);
    runs.push_back(words);
    return accepts_;
  }
  const char* GetDescription() override { return description.c_str(); }
  const char* GetName() override { return name_; }
  const char* GetUsage() override { return "args"; }
  void Release() override { ++released; }

  std::vector<void*> arguments;
  std::vector<Strings> runs;
  std::string description = "does a thing";
  int released = 0;

 private:
  const char* name_;
  bool accepts_;
};

class ConsoleTest : public FileFixture {
 protected:
  void TearDown() override {
    CConsoleCommandTable::Instance().Clear();
    FileFixture::TearDown();
  }
  // What the frame thread prints for the line typed.
  std::string Typed(const std::string& line, void* argument = nullptr) {
    input.Submit(line.data(), static_cast<std::uint32_t>(line.size()));
    testing::internal::CaptureStdout();
    g_ProcessConsoleCommands(input, words, argument);
    return testing::internal::GetCapturedStdout();
  }

  Capture input;
  Strings words;
};

TEST_F(ConsoleTest, ALineBecomesItsWords) {
  const struct {
    const char* line;
    Strings words;
  } cases[] = {
      {"HELP\n", {"HELP"}}, {"say  hello\tworld\r\n", {"say", "hello", "world"}},
      {"\n", {""}},  // the first word is kept even when empty
      {"   \r\n", {""}},    {"x", {"x"}},
  };
  for (const auto& c : cases) {
    input.Submit(c.line, static_cast<std::uint32_t>(std::string(c.line).size()));
    Strings out;
    ASSERT_TRUE(input.TakeCommands(out)) << c.line;
    EXPECT_EQ(out, c.words) << c.line;
    EXPECT_FALSE(input.TakeCommands(out));
  }
  // A single blank is dropped; a later line replaces one not yet taken.
  input.Submit(" ", 1);
  Strings out{"kept"};
  EXPECT_FALSE(input.TakeCommands(out));
  EXPECT_EQ(out, Strings{"kept"});
  input.Submit("first\n", 6);
  input.Submit("second line\n", 12);
  ASSERT_TRUE(input.TakeCommands(out));
  EXPECT_EQ(out, (Strings{"second", "line"}));
}

TEST_F(ConsoleTest, WithAnEmptyTableOnlyHelpAnswers) {
  EXPECT_EQ(Typed("HELP\n"), "HELP :  command not found\n");
  EXPECT_EQ(Typed("\n"), " :  command not found\n");
  EXPECT_EQ(Typed("help\n"), "List information about the commands:\n\n");
  EXPECT_EQ(Typed("help me\n"), "List information about the commands:\n\n");
  // Nothing waits: nothing is printed.
  testing::internal::CaptureStdout();
  g_ProcessConsoleCommands(input, words, nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(ConsoleTest, CommandsAreFoundByTheirLowerCaseName) {
  Command accepting_command("go", true);
  Command refusing_command("stop", false);
  Command* accepting = &accepting_command;
  Command hidden("secret", true);
  CConsoleCommandTable& table = CConsoleCommandTable::Instance();
  ASSERT_TRUE(table.AddListed(accepting));
  ASSERT_TRUE(table.AddListed(&refusing_command));
  ASSERT_TRUE(table.AddUnlisted(&hidden));
  Command twin("go", true);
  EXPECT_FALSE(table.AddListed(&twin));  // a taken name keeps its command

  int argument = 0;
  EXPECT_EQ(Typed("GO Far Away\n", &argument), "");
  ASSERT_EQ(accepting->runs.size(), 1u);
  EXPECT_EQ(accepting->runs[0], (Strings{"GO", "Far", "Away"}));  // as typed
  EXPECT_EQ(accepting->arguments[0], &argument);
  EXPECT_EQ(Typed("Stop now\n"), "Stop : invalid option. Try 'help' for more information. \n");
  EXPECT_EQ(Typed("secret\n"), "");
  EXPECT_EQ(hidden.runs.size(), 1u);
  EXPECT_TRUE(twin.runs.empty());

  // The help lists the listed commands in name order; the hidden one not.
  EXPECT_EQ(Typed("help\n"),
            "List information about the commands:\ngo(args)\tdoes a thing\n"
            "stop(args)\tdoes a thing\n\n");
  // Every help line is cut at 254 characters.
  accepting->description = std::string(400, 'd');
  const std::string help = table.GetHelpText();
  const std::string first = help.substr(help.find("go("));
  EXPECT_EQ(first.find("stop("), 254u);

  // The listed commands go with the table; the others stay their owners'.
  table.Clear();
  EXPECT_EQ(accepting->released, 1);
  EXPECT_EQ(refusing_command.released, 1);
  EXPECT_EQ(hidden.released, 0);
  EXPECT_EQ(twin.released, 0);
  EXPECT_EQ(Typed("go\n"), "go :  command not found\n");
}

TEST_F(ConsoleTest, TheMarkerFileKeepsTheReaderFromStarting) {
  OnDisk(kNoConsoleMarker, "");
  testing::internal::CaptureStdout();
  const std::intptr_t started = input.Start();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "no_console.ini found, so no InputCapture\n");
  EXPECT_EQ(started, static_cast<std::intptr_t>(std::string("no_console.ini found, so no InputCapture\n").size()));
}

// The reader thread reads the process's standard input for good: this test
// gives it a pipe there, in a process of its own (CTest runs each test so).
TEST_F(ConsoleTest, WhatIsTypedReachesTheFrameThread) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::dup2(ends[0], STDIN_FILENO), STDIN_FILENO);
  ::close(ends[0]);
  auto* console = new KOVTest::InputCaptureWin32;  // never freed: its thread reads on
  console->Start();
  const auto answer = [&](const std::string& line) {
    EXPECT_EQ(::write(ends[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
    testing::internal::CaptureStdout();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    Strings taken;
    while (taken.empty() && std::chrono::steady_clock::now() < end) {
      g_ProcessConsoleCommands(*console, taken, nullptr);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return testing::internal::GetCapturedStdout();
  };
  EXPECT_EQ(answer("HELP\n"), "HELP :  command not found\n");
  EXPECT_EQ(answer("\n"), " :  command not found\n");
}

}  // namespace
