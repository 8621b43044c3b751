#include "core/assert.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "os/console_stand_in.h"

namespace {

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Assert, FailureIsPrintedAndAppendedToTheLog) {
  // Other test processes append to the same log: look for this record.
  const std::string expected = "AssertFailed: , line: 0\nexpression: assert_test_marker";
  void* assert_test_marker = nullptr;
  os::ClearConsoleLines();
  KOV_ASSERT(assert_test_marker);
  EXPECT_EQ(os::LastConsoleLines(), std::vector<std::string>{expected});
  EXPECT_NE(Contents("../logs/assert.log").find(expected + "\n"), std::string::npos);
  // A condition that holds records nothing.
  os::ClearConsoleLines();
  KOV_ASSERT(assert_test_marker == nullptr);
  EXPECT_TRUE(os::LastConsoleLines().empty());
}

TEST(Assert, UnwritableLogMakesTheAssertionSilent) {
  const auto saved = std::filesystem::current_path();
  const auto dir = std::filesystem::temp_directory_path() / ("kov_assert_" + std::to_string(getpid())) / "bin";
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);  // ../logs does not exist here
  os::ClearConsoleLines();
  const int result = g_WriteAssertFailure("file.cpp", 12, "x != 0");
  // The breaking writer is as silent, and its break lets the process go on.
  g_WriteAssertFailureAndBreak("file.cpp", 13, "y != 0");
  std::filesystem::current_path(saved);
  std::filesystem::remove_all(dir.parent_path());
  EXPECT_NE(result, 0);
  EXPECT_TRUE(os::LastConsoleLines().empty());
}

TEST(Assert, BreakingWriterRecordsTheFailureAndTheProcessGoesOn) {
  const std::string expected = "AssertFailed: appearance.cpp, line: 77\nexpression: break_test_marker";
  os::ClearConsoleLines();
  g_WriteAssertFailureAndBreak("appearance.cpp", 77, "break_test_marker");
  EXPECT_EQ(os::LastConsoleLines(), std::vector<std::string>{expected});
  EXPECT_NE(Contents("../logs/assert.log").find(expected + "\n"), std::string::npos);
}

}  // namespace
