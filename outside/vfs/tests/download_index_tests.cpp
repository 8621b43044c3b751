/*
 * Checks how the text of a download index is parsed: which lines become files, how the rest are
 * reported, and where its size limits cut in.
 */
#include "download_index.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kSha(64, 'a');

TEST(DownloadIndex, TakesEntriesUnderStoreNamesAndSkipsTheRestWithReasons) {
  const VFS::DownloadIndex index = VFS::ParseDownloadIndex(
      "kvzk2-download-index 1\r\n"
      "7 " +
      kSha +
      " ui/a.dds\r\n"
      "0 " +
      kSha +
      " with space.txt\n"
      "\n"
      "x " +
      kSha +
      " b\n"
      "3 " +
      std::string(64, 'A') +
      " c\n"
      "3 " +
      kSha +
      " ../x\n"
      "3 " +
      kSha +
      " ui\\a.dds\n"
      "99999999999999999999999 " +
      kSha +
      " big\n"
      "3 " +
      kSha);
  EXPECT_EQ(index.error, "");
  ASSERT_EQ(index.files.size(), 2u);
  EXPECT_EQ(index.files.at("ui/a.dds").size, 7u);
  EXPECT_EQ(index.files.at("ui/a.dds").sha256, kSha);
  EXPECT_EQ(index.files.count("with space.txt"), 1u);
  EXPECT_EQ(index.skipped,
            (std::vector<std::string>{"line 4: not \"<size> <sha256> <name>\"", "line 5: bad size",
                                      "line 6: bad sha256", "line 7: not a store name", "line 8: a name listed twice",
                                      "line 9: bad size", "line 10: not \"<size> <sha256> <name>\""}));
  EXPECT_EQ(index.skipped_count, 7u);
}

TEST(DownloadIndex, IsBounded) {
  EXPECT_EQ(VFS::ParseDownloadIndex("").error, "no index header");
  EXPECT_EQ(VFS::ParseDownloadIndex("kvzk2-download-index 2\n1 " + kSha + " a\n").error, "no index header");
  // The header's 23 bytes put this text over the limit, which covers the whole text.
  const std::string huge = "kvzk2-download-index 1\n" + std::string(VFS::kMaxIndexBytes, 'x');
  const VFS::DownloadIndex refused = VFS::ParseDownloadIndex(huge);
  EXPECT_EQ(refused.error, "larger than 16777216 bytes");
  EXPECT_TRUE(refused.files.empty());

  std::string many = "kvzk2-download-index 1\n";
  for (std::size_t i = 0; i < VFS::kMaxIndexEntries + 30; ++i) many += "1 " + kSha + " f" + std::to_string(i) + "\n";
  const VFS::DownloadIndex bounded = VFS::ParseDownloadIndex(many);
  EXPECT_EQ(bounded.files.size(), VFS::kMaxIndexEntries);
  EXPECT_EQ(bounded.skipped_count, 30u);
  EXPECT_EQ(bounded.skipped.size(), VFS::DownloadIndex::kMaxSkipReasons);
  EXPECT_EQ(bounded.skipped.front(), "line 200002: more than 200000 entries");
}

}  // namespace
