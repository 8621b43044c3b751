#include "core/assert.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Assert, FailureIsPrintedAndAppendedToTheLog) {
  // Other test processes append to the same log: look for this record.
  const std::string expected = "AssertFailed: , line: 0\nexpression: assert_test_marker\n";
  void* assert_test_marker = nullptr;
  testing::internal::CaptureStdout();
  KOV_ASSERT(assert_test_marker);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
  EXPECT_NE(Contents("../logs/assert.log").find(expected), std::string::npos);
  // A condition that holds records nothing.
  testing::internal::CaptureStdout();
  KOV_ASSERT(assert_test_marker == nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(Assert, UnwritableLogMakesTheAssertionSilent) {
  const auto saved = std::filesystem::current_path();
  const auto dir = std::filesystem::temp_directory_path() / ("kov_assert_" + std::to_string(getpid())) / "bin";
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);  // ../logs does not exist here
  testing::internal::CaptureStdout();
  const int result = g_WriteAssertFailure("file.cpp", 12, "x != 0");
  const std::string printed = testing::internal::GetCapturedStdout();
  // The breaking writer is as silent, and its break lets the process go on.
  testing::internal::CaptureStdout();
  g_WriteAssertFailureAndBreak("file.cpp", 13, "y != 0");
  const std::string printed_before_break = testing::internal::GetCapturedStdout();
  std::filesystem::current_path(saved);
  std::filesystem::remove_all(dir.parent_path());
  EXPECT_NE(result, 0);
  EXPECT_EQ(printed, "");
  EXPECT_EQ(printed_before_break, "");
}

TEST(Assert, BreakingWriterRecordsTheFailureAndTheProcessGoesOn) {
  const std::string expected = "AssertFailed: appearance.cpp, line: 77\nexpression: break_test_marker\n";
  testing::internal::CaptureStdout();
  g_WriteAssertFailureAndBreak("appearance.cpp", 77, "break_test_marker");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
  EXPECT_NE(Contents("../logs/assert.log").find(expected), std::string::npos);
}

}  // namespace
