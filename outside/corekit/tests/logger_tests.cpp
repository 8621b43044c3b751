// The log sinks as a person reads them: UTF-8 lines with their level and
// process id, a file that cannot be opened or written said once, and files
// rotated past their size, also when two processes share one.
#include "logger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// "中文" in the system's encoding, and as UTF-8.
constexpr char kGbText[] = "\xD6\xD0\xCE\xC4";
constexpr char kUtf8Text[] = "\xE4\xB8\xAD\xE6\x96\x87";

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class SinkTest : public ::testing::Test {
 protected:
  SinkTest() : folder_(fs::temp_directory_path() / ("kov_sink_" + std::to_string(getpid()))) {
    fs::create_directories(folder_);
  }
  ~SinkTest() override { fs::remove_all(folder_); }

  // What the sink wrote on standard error while f ran.
  template <class F>
  static std::string Stderr(F&& f) {
    testing::internal::CaptureStderr();
    f();
    return testing::internal::GetCapturedStderr();
  }

  const fs::path folder_;
};

TEST_F(SinkTest, FileAndConsoleLinesAreUtf8WithTheirLevel) {
  corekit::Sink sink("game", folder_.string(), 0);
  sink.Configure(corekit::Sink::kFile | corekit::Sink::kConsole, 0, 0);
  const std::string console = Stderr([&] {
    sink.WriteLine(10, 400, (std::string("$HI_RED$refused: ") + kGbText + "\n").c_str());
    sink.WriteLine(30, 700, "plain\n");
  });
  // Not a terminal: the colour tag is dropped, the level stays.
  EXPECT_EQ(console, std::string("error   refused: ") + kUtf8Text + "\ninfo    plain\n");
  const std::string pid = std::to_string(getpid());
  EXPECT_EQ(Read(folder_ / "game.log"),
            pid + " error    10 refused: " + kUtf8Text + "\n" + pid + " info     30 plain\n");
}

TEST_F(SinkTest, TimeStampsBeginEveryLine) {
  corekit::Sink sink("stamped", folder_.string(), 0);
  sink.Configure(corekit::Sink::kFile | corekit::Sink::kTimeStamp, 0, 0);
  sink.WriteLine(10, 700, "line\n");
  EXPECT_THAT(Read(folder_ / "stamped.log"),
              testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3} [0-9]+ info +10 "
                                    "line\n"));
}

TEST_F(SinkTest, AFileThatCannotBeOpenedIsSaidOnceAndTheConsoleGoesOn) {
  corekit::Sink sink("game", (folder_ / "missing").string(), 0);
  sink.Configure(corekit::Sink::kFile | corekit::Sink::kConsole, 0, 0);
  const std::string said = Stderr([&] {
    EXPECT_EQ(sink.OpenFile(), "");
    sink.WriteLine(10, 700, "first\n");
    sink.WriteLine(10, 700, "second\n");
  });
  EXPECT_THAT(said, testing::HasSubstr("cannot open the log file " + (folder_ / "missing" / "game.log").string() +
                                       ": No such file or directory; its lines go to the console only\n"));
  EXPECT_EQ(said.find("cannot open", said.find("cannot open") + 1), std::string::npos) << said;
  EXPECT_THAT(said, testing::HasSubstr("info    first\ninfo    second\n"));
}

TEST_F(SinkTest, AFileThatCannotBeWrittenIsSaidOnce) {
  fs::create_symlink("/dev/full", folder_ / "full.log");
  corekit::Sink sink("full", folder_.string(), 0);
  sink.Configure(corekit::Sink::kFile, 0, 0);
  const std::string said = Stderr([&] {
    EXPECT_EQ(sink.OpenFile(), (folder_ / "full.log").string());
    sink.WriteLine(10, 700, "lost\n");
    sink.WriteLine(10, 700, "lost too\n");
  });
  EXPECT_THAT(said, testing::EndsWith(": cannot write the log file " + (folder_ / "full.log").string() +
                                      ": No space left on device; its lines are not kept\n"));
  EXPECT_EQ(said.find("cannot write", said.find("cannot write") + 1), std::string::npos) << said;
}

TEST_F(SinkTest, AFilePastItsSizeIsRotatedAlsoWhenTwoProcessesShareIt) {
  // Two sinks of one name stand for two processes appending to one file.
  corekit::Sink first("shared", folder_.string(), 64), second("shared", folder_.string(), 64);
  first.Configure(corekit::Sink::kFile, 0, 0);
  second.Configure(corekit::Sink::kFile, 0, 0);
  const std::string line(40, 'a');
  first.WriteLine(10, 700, (line + "1\n").c_str());
  second.WriteLine(10, 700, (line + "2\n").c_str());  // passes 64 bytes: rotated
  first.WriteLine(10, 700, (line + "3\n").c_str());   // still in the old file, which is past its size
  second.WriteLine(10, 700, (line + "4\n").c_str());
  const std::string old_file = Read(folder_ / "shared.log.1");
  const std::string new_file = Read(folder_ / "shared.log");
  EXPECT_THAT(old_file, testing::HasSubstr(line + "1\n"));
  EXPECT_THAT(old_file, testing::HasSubstr(line + "2\n"));
  // The first sink wrote its line after the rotation into the old file, then
  // found it renamed and left the name alone.
  EXPECT_THAT(old_file, testing::HasSubstr(line + "3\n"));
  EXPECT_THAT(new_file, testing::HasSubstr(line + "4\n"));
  EXPECT_FALSE(fs::exists(folder_ / "shared.log.1.1"));
  EXPECT_THAT(new_file, testing::Not(testing::HasSubstr(line + "1\n")));
}

}  // namespace
