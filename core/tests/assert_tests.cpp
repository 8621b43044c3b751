#include "core/assert.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Tail(const std::string& path, std::size_t n) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  const std::string all = s.str();
  return all.size() > n ? all.substr(all.size() - n) : all;
}

TEST(Assert, FailureIsPrintedAndAppendedToTheLog) {
  const std::string expected = "AssertFailed: , line: 0\nexpression: m_notifier\n";
  void* m_notifier = nullptr;
  testing::internal::CaptureStdout();
  KOV_ASSERT(m_notifier);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
  EXPECT_EQ(Tail("../logs/assert.log", expected.size()), expected);
  // A condition that holds records nothing.
  testing::internal::CaptureStdout();
  KOV_ASSERT(m_notifier == nullptr);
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
  std::filesystem::current_path(saved);
  std::filesystem::remove_all(dir.parent_path());
  EXPECT_NE(result, 0);
  EXPECT_EQ(printed, "");
}

}  // namespace
