#include "download/type_downloader.h"

#include <gtest/gtest.h>

#include "corekit/stand_in.h"
#include "download/tests/download_fixture.h"

namespace {

using Helper = VFS::AssetsUpdateHelper;

class TypeDownloaderTest : public download_test::DownloadTest {
 protected:
  void SetUp() override {
    DownloadTest::SetUp();
    for (const char* name : {"ui/a.dds", "ui/b.dds"}) OnServer(name, name);
  }
};

TEST_F(TypeDownloaderTest, HelpersShareOneDownloaderAndHearOnlyTheirTasks) {
  // With two updates per task, the first puts ui/a.dds at 50 and the second finishes it. The held
  // ui/b.dds stays at 0, so helper 9 is still running after helper 5 is done.
  VFS::SetUpdatesPerTask(2);
  VFS::SetTaskOutcome("ui/b.dds", VFS::TaskOutcome::kHold);
  VFS::CTypeDownloader types;
  corekit::LogCapture log;
  types.startAssetUpdate(5, {"ui/a.dds"}, 0, errors);
  types.startAssetUpdate(9, {"ui/b.dds"}, 0, errors);
  EXPECT_TRUE(log.Contains("CTypeDownloader::startAssetUpdate[5]"));
  EXPECT_EQ(Calls("CreateDownload").size(), 1u);
  std::uint32_t percent = 0;
  Updates(1);
  EXPECT_EQ(types.GetHelperProgress(5, &percent), Helper::kRunning);
  EXPECT_EQ(percent, 50u);
  Updates(1);
  EXPECT_EQ(types.GetHelperProgress(5, &percent), Helper::kDone);
  EXPECT_EQ(types.GetHelperProgress(9, &percent), Helper::kRunning);
  EXPECT_EQ(percent, 0u);

  // A second start for a type id that has a helper only logs.
  log.Clear();
  types.startAssetUpdate(9, {"ui/a.dds", "ui/b.dds"}, 0, errors);
  EXPECT_TRUE(log.Contains("CTypeDownloader::startAssetUpdate[9]"));
  // These are still the tasks of the first two starts: the repeated one added none.
  EXPECT_EQ(Calls("AddTask").size(), 2u);

  // An unknown type id answers done and leaves the percent alone.
  percent = 33;
  EXPECT_EQ(types.GetHelperProgress(77, &percent), Helper::kDone);
  EXPECT_EQ(percent, 33u);

  // Removing a helper ends its downloads.
  EXPECT_EQ(VFS::LiveTasks(), 1);
  types.RemoveHelper(9);
  types.RemoveHelper(9);
  EXPECT_EQ(VFS::LiveTasks(), 0);
  EXPECT_EQ(types.GetHelperProgress(9, &percent), Helper::kDone);
}

TEST_F(TypeDownloaderTest, ErrorsStayWithTheTypeDownloader) {
  VFS::SetUpdatesPerTask(1);
  VFS::SetTaskOutcome("ui/a.dds", VFS::TaskOutcome::kError7);
  VFS::CTypeDownloader types;
  types.startAssetUpdate(1, {"ui/a.dds"}, 0, errors);
  Updates(1);
  // The failure shows in the helper's progress, while the handler passed to startAssetUpdate is
  // not called.
  EXPECT_EQ(types.GetHelperProgress(1, nullptr), Helper::kFailed);
  EXPECT_EQ(ErrorCalls(), 0);
}

TEST_F(TypeDownloaderTest, DestroyingItEndsEveryHelpersDownloads) {
  auto* types = new VFS::CTypeDownloader;
  types->startAssetUpdate(1, {"ui/a.dds"}, 0, errors);
  types->startAssetUpdate(2, {"ui/b.dds"}, 0, errors);
  EXPECT_EQ(VFS::LiveTasks(), 2);
  delete types;
  EXPECT_EQ(VFS::LiveTasks(), 0);
  // The shared downloader itself is gone too, not just its tasks.
  EXPECT_EQ(VFS::LiveDownloads(), 0);
}

}  // namespace
