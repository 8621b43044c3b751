// The SHA-256 read back behind a file's writer.
#include "trailing_sha256.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// FIPS 180-2's digest of a million 'a'.
constexpr const char* kMillionA = "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0";
constexpr const char* kEmpty = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

class TrailingSha256Test : public testing::Test {
 protected:
  void SetUp() override {
    path_ = fs::temp_directory_path() / ("kov_vfs_trailing_" + std::to_string(::getpid()));
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd_, 0);
  }
  void TearDown() override {
    ::close(fd_);
    fs::remove(path_);
  }
  void Append(const std::string& bytes) { ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }

  fs::path path_;
  int fd_ = -1;
};

TEST_F(TrailingSha256Test, DigestsEveryByteWrittenWhateverThePiecesAndReports) {
  VFS::TrailingSha256 sha(fd_);
  // Pieces below, at and across the thread's read size, some reported
  // together, the last one only by Finish.
  std::size_t written = 0;
  for (const std::size_t piece : {1u, 16383u, 65536u, 100000u, 7u, 300000u, 65536u, 1u}) {
    Append(std::string(piece, 'a'));
    written += piece;
    if (piece != 7) sha.Written(written);
  }
  const std::size_t rest = 1000000 - written;
  Append(std::string(rest, 'a'));
  std::string hex;
  ASSERT_TRUE(sha.Finish(1000000, &hex));
  EXPECT_EQ(hex, kMillionA);
}

TEST_F(TrailingSha256Test, AnEmptyFileAndBytesThatCannotBeReadBack) {
  {
    VFS::TrailingSha256 sha(fd_);
    std::string hex;
    ASSERT_TRUE(sha.Finish(0, &hex));
    EXPECT_EQ(hex, kEmpty);
  }
  {
    // More reported than the file holds: no digest of bytes never read.
    Append("abc");
    VFS::TrailingSha256 sha(fd_);
    sha.Written(3);
    std::string hex = "unchanged";
    EXPECT_FALSE(sha.Finish(70000, &hex));
    EXPECT_EQ(hex, "");
  }
  {
    // Given up without Finish while it waits: the thread ends.
    VFS::TrailingSha256 sha(fd_);
    sha.Written(3);
  }
}

}  // namespace
