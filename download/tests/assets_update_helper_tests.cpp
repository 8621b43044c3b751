/*
 * Tests the helper that checks a list of names when constructed, fetches the missing ones after
 * StartTasks and reports a state and a percent. The fixture puts one file in the store and four on
 * the server. The tests script task outcomes where they need to, advance the downloads with
 * Updates, and then read GetProgress, the VFS journal or the captured log. The number of updates
 * matters, because it decides how far each task has come.
 */
#include "download/assets_update_helper.h"

#include <gtest/gtest.h>

#include "corekit/stand_in.h"
#include "download/tests/download_fixture.h"

namespace {

using Helper = VFS::AssetsUpdateHelper;

class AssetsUpdateHelperTest : public download_test::DownloadTest {
 protected:
  void SetUp() override {
    DownloadTest::SetUp();
    InStore("ui/here.dds", "here");
    // Each file's content is its own name, so a test can tell from the stored text that the right
    // file arrived.
    for (const char* name : {"ui/a.dds", "ui/b.dds", "ui/c.dds", "gameround/touch/t.xml"}) OnServer(name, name);
  }
};

// A downloader that takes no task.
class RefusingDownload final : public VFS::IDownLoad {
 public:
  // Leaves the id unwritten, so only the false result tells the caller that there is no task.
  bool AddTask(const char*, std::uint32_t*, int, int, int) override { return false; }
  bool AddUrlTask(const char*, const char*, std::uint32_t*, int, int, int) override { return false; }
  void Reserved() override {}
  void CancelTask(std::uint32_t) override {}
  void Release() override {}
};

TEST_F(AssetsUpdateHelperTest, NamesPresentOrEmptyLeaveNothingPending) {
  Helper helper({"ui/here.dds", "", "ui/none.dds"}, 0, errors, nullptr);
  EXPECT_FALSE(helper.HasPendingFiles());
  helper.StartTasks();  // not in the pending state: nothing starts
  // A start value other than 100 shows that GetProgress writes the percent.
  std::uint32_t percent = 7;
  EXPECT_EQ(helper.GetProgress(&percent), Helper::kDone);
  EXPECT_EQ(percent, 100u);
  // The empty name is dropped without asking the store. The name that the server lacks is asked
  // about but does not become pending.
  EXPECT_EQ(Calls("FileNeedToUpdate"),
            (std::vector<std::string>{"FileNeedToUpdate(ui\\here.dds)", "FileNeedToUpdate(ui\\none.dds)"}));
  EXPECT_EQ(Calls("CreateDownload"), (std::vector<std::string>{"CreateDownload(1024,100)"}));
  EXPECT_TRUE(Calls("AddTask").empty());
}

TEST_F(AssetsUpdateHelperTest, NamesWithSlashesAreCheckedAndFetchedWithBackslashes) {
  corekit::LogCapture log;
  Helper helper({"ui/a.dds", "ui/here.dds", "gameround/touch/t.xml"}, 0, errors, nullptr);
  ASSERT_TRUE(helper.HasPendingFiles());
  EXPECT_TRUE(Calls("AddTask").empty());
  helper.StartTasks();
  const std::vector<std::string> added = Calls("AddTask");
  // Three names less the one already in the store leave two tasks, added in list order.
  ASSERT_EQ(added.size(), 2u);
  // Only the beginning is compared, because the entry ends with the task id.
  EXPECT_EQ(added[0].rfind("AddTask(ui\\a.dds)=", 0), 0u);
  EXPECT_EQ(added[1].rfind("AddTask(gameround\\touch\\t.xml)=", 0), 0u);
  EXPECT_TRUE(log.Contains("for gameround\\touch : gameround\\touch\\t.xml"));
  std::uint32_t percent = 0;
  EXPECT_EQ(helper.GetProgress(&percent), Helper::kRunning);
  EXPECT_EQ(percent, 0u);
  Updates(4);
  EXPECT_EQ(helper.GetProgress(&percent), Helper::kDone);
  EXPECT_EQ(percent, 100u);
  EXPECT_EQ(StoreFile("gameround/touch/t.xml"), "gameround/touch/t.xml");
}

TEST_F(AssetsUpdateHelperTest, ThePercentAveragesTheTasks) {
  VFS::SetUpdatesPerTask(2);
  VFS::SetTaskOutcome("ui/c.dds", VFS::TaskOutcome::kHold);
  Helper helper({"ui/a.dds", "ui/b.dds", "ui/c.dds"}, 0, errors, nullptr);
  helper.StartTasks();
  Updates(1);
  // At two updates per task, a and b stand at 50 after the first one. Holding b now keeps it there
  // while a goes on to 100, and 150 over three tasks gives 50.
  VFS::SetTaskOutcome("ui/b.dds", VFS::TaskOutcome::kHold);
  Updates(1);
  // 100, 50 and 0.
  std::uint32_t percent = 0;
  EXPECT_EQ(helper.GetProgress(&percent), Helper::kRunning);
  EXPECT_EQ(percent, 50u);
}

TEST_F(AssetsUpdateHelperTest, AFailureCountsOnlyOnceNothingRuns) {
  VFS::SetUpdatesPerTask(1);
  VFS::SetTaskOutcome("ui/a.dds", VFS::TaskOutcome::kFail);
  VFS::SetTaskOutcome("ui/b.dds", VFS::TaskOutcome::kHold);
  corekit::LogCapture log;
  Helper helper({"ui/a.dds", "ui/b.dds"}, 0, errors, nullptr);
  helper.StartTasks();
  Updates(1);
  EXPECT_TRUE(log.Contains("download failed[ui\\a.dds]"));
  std::uint32_t percent = 0;
  // The failed task does not end the run while b is still held, and neither adds to the percent.
  EXPECT_EQ(helper.GetProgress(&percent), Helper::kRunning);
  EXPECT_EQ(percent, 0u);
  VFS::SetTaskOutcome("ui/b.dds", VFS::TaskOutcome::kFetch);
  Updates(1);
  EXPECT_EQ(helper.GetProgress(&percent), Helper::kFailed);
  // The failed file counts 0 and the fetched one 100, so the average over two is 50.
  EXPECT_EQ(percent, 50u);
  // A plain failure does not reach the host's handler, unlike error code 7 in the next test.
  EXPECT_EQ(ErrorCalls(), 0);
}

TEST_F(AssetsUpdateHelperTest, ErrorCode7ReachesTheHostsErrorHandler) {
  VFS::SetUpdatesPerTask(1);
  VFS::SetTaskOutcome("ui/a.dds", VFS::TaskOutcome::kError7);
  corekit::LogCapture log;
  {
    Helper helper({"ui/a.dds"}, 0, errors, nullptr);
    helper.StartTasks();
    Updates(1);
    EXPECT_EQ(ErrorCalls(), 1);
    EXPECT_EQ(helper.GetProgress(nullptr), Helper::kFailed);
  }
  // The library assigns the task id, so it is cut out of the journal entry to build the expected
  // log line.
  const std::string task = Calls("AddTask")[0].substr(std::string("AddTask(ui\\a.dds)=").size());
  EXPECT_TRUE(
      log.Contains("download error with task_id[" + task + "] error code[7]detail_error[0] filename[ui\\a.dds]"));
  // Without a handler only the line is written.
  Helper quiet({"ui/a.dds"}, 0, nullptr, nullptr);
  quiet.StartTasks();
  Updates(1);
  // Still the one call from the first helper, as the journal keeps counting through the whole
  // test.
  EXPECT_EQ(ErrorCalls(), 1);
}

TEST_F(AssetsUpdateHelperTest, CountsComeFromTheLibrarysReports) {
  Helper helper({"ui/a.dds", "ui/b.dds"}, 0, errors, nullptr);
  int first = 0;
  std::uint32_t second = 0;
  // The counts can be read before StartTasks, and both stand at 1 then.
  helper.GetCounts(&first, &second);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1u);
  helper.StartTasks();
  Updates(4);
  helper.GetCounts(&first, &second);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 2u);
}

TEST_F(AssetsUpdateHelperTest, RefusedTasksAreNotWaitedFor) {
  corekit::LogCapture log;
  // Declared before the helper, so it outlives the helper that uses it.
  RefusingDownload refusing;
  Helper helper({"ui/a.dds", "ui/b.dds"}, 0, errors, &refusing);
  helper.StartTasks();
  EXPECT_TRUE(log.Contains("启动下载任务失败 ui\\a.dds"));
  std::uint32_t percent = 0;
  // With every task refused nothing is left to wait for, and the state is done, not failed.
  EXPECT_EQ(helper.GetProgress(&percent), Helper::kDone);
  EXPECT_EQ(percent, 100u);
  EXPECT_TRUE(Calls("CreateDownload").empty());  // the shared one serves
}

TEST_F(AssetsUpdateHelperTest, DestroyingTheHelperStopsItsDownloads) {
  // Created on the heap so that the test picks the moment of destruction, while both tasks are
  // still live.
  auto* helper = new Helper({"ui/a.dds", "ui/b.dds"}, 0, errors, nullptr);
  helper->StartTasks();
  Updates(1);
  EXPECT_EQ(VFS::LiveTasks(), 2);
  delete helper;
  EXPECT_EQ(VFS::LiveTasks(), 0);
  EXPECT_EQ(VFS::LiveDownloads(), 0);
  // Enough updates to finish both tasks had they survived, so the absent file shows that they were
  // really stopped.
  Updates(4);
  EXPECT_EQ(StoreFile("ui/a.dds"), "(absent)");
}

}  // namespace
