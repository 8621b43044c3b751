/*
 * Drives one download task over real downloaders and simulated file downloads. Downloader()
 * prepares an initialised list of remote files; a test adds such lists to a
 * CBackstageDownloadTask, starts it, and lets Updates deliver results, which the task passes on to
 * the downloader that owns the file. Moving on to the next downloader takes a call of
 * CheckCurrentDownloader. What was requested, and in which order, is read from the recorded calls.
 */
#include "backstage_download/backstage_download_task.h"

#include <gtest/gtest.h>

#include <memory>

#include "backstage_download/tests/backstage_fixture.h"

namespace {

using KOV_CLIENT::BackstageDownloadListEntry;
using KOV_CLIENT::CBackstageDownloadTask;
using KOV_CLIENT::SingleDownloaderEx;

class BackstageTaskTest : public backstage_test::BackstageTest {
 protected:
  // A downloader of priority over the named remote files, initialised.
  SingleDownloaderEx* Downloader(int priority, const std::vector<std::string>& files) {
    // The number of downloaders so far makes the name unique, so a later list does not overwrite
    // an earlier one in the shared source.
    const std::string scene = "scene" + std::to_string(downloaders_.size());
    lists.lists[scene] = files;
    downloaders_.push_back(std::make_unique<SingleDownloaderEx>(nullptr, &lists));
    BackstageDownloadListEntry entry;
    entry.TaskId = 1;
    entry.Priority = priority;
    entry.SceneList = {scene};
    // The task refers to the local entry, so the passes below must finish it before this method
    // returns. Each pass of 1 ms covers the sleep after a full batch.
    RunInTask([&, d = downloaders_.back().get()](TaskToken& token) { d->Initialize(token, entry, nullptr); });
    for (int i = 0; i < 5 && !TaskDone(); ++i) Pass(1);
    return downloaders_.back().get();
  }
  static std::vector<std::string> Added() {
    std::vector<std::string> names;
    // "AddTask(" has 8 characters, so the name starts at 8 and its length is the position of the
    // bracket less 8: "AddTask(ui/low0.dds)" gives "ui/low0.dds".
    for (const std::string& call : Calls("AddTask(")) names.push_back(call.substr(8, call.find(')') - 8));
    return names;
  }

  // Owns the downloaders, while the tasks get raw pointers. Growth of the vector moves the
  // unique_ptrs but not the objects, so pointers handed out earlier stay valid.
  std::vector<std::unique_ptr<SingleDownloaderEx>> downloaders_;
};

TEST_F(BackstageTaskTest, DownloadersRunFromTheHighestPriorityDownOnePerFrame) {
  VFS::SetUpdatesPerTask(1);
  // The server's index is read once: every file is there before the first.
  const std::vector<std::string> low_files = Remote("ui/low", 1);
  const std::vector<std::string> high_files = Remote("ui/high", 2);
  const std::vector<std::string> mid_files = Remote("ui/mid", 1);
  SingleDownloaderEx* low = Downloader(1, low_files);
  SingleDownloaderEx* high = Downloader(5, high_files);
  SingleDownloaderEx* middle = Downloader(3, mid_files);
  CBackstageDownloadTask task(nullptr, errors, 1, 2, 50);
  for (SingleDownloaderEx* d : {low, high, middle}) task.AddDownloader(d);
  EXPECT_FALSE(task.IsFinished());  // not started yet
  task.Start();
  corekit::LogCapture log;
  EXPECT_EQ(task.CurrentDownloader(), high);
  EXPECT_EQ(Added(), (std::vector<std::string>{"ui/high0.dds", "ui/high1.dds"}));
  Updates(1);
  EXPECT_EQ(high->state(), KOV_CLIENT::DS_Complete);
  EXPECT_TRUE(task.in_flight().empty());
  task.CheckCurrentDownloader();
  EXPECT_TRUE(log.Contains("[BackstageDownload] CurrentDownloader DS_Finished"));
  EXPECT_TRUE(log.Contains("backstage_downloader correlation : task id = 1"));
  EXPECT_EQ(task.CurrentDownloader(), middle);
  task.CheckCurrentDownloader();  // middle is still downloading
  EXPECT_EQ(task.CurrentDownloader(), middle);
  Updates(1);
  task.CheckCurrentDownloader();
  EXPECT_EQ(task.CurrentDownloader(), low);
  Updates(1);
  // The last file has ended, but the task still stands on its last downloader; the next check
  // steps past it and makes the task finished.
  EXPECT_FALSE(task.IsFinished());
  task.CheckCurrentDownloader();
  EXPECT_EQ(task.CurrentDownloader(), nullptr);
  EXPECT_TRUE(task.IsFinished());
  EXPECT_EQ(Added(), (std::vector<std::string>{"ui/high0.dds", "ui/high1.dds", "ui/mid0.dds", "ui/low0.dds"}));

  // A task without downloaders is finished at once, and Start does nothing.
  CBackstageDownloadTask empty(nullptr, errors, 2, 0, 60);
  EXPECT_TRUE(empty.IsFinished());
  empty.Start();
  EXPECT_EQ(empty.state(), CBackstageDownloadTask::kIdle);
}

TEST_F(BackstageTaskTest, ARepeatedPriorityIsLoggedAndItsSecondDownloaderNeverRuns) {
  const std::vector<std::string> first_files = Remote("ui/first", 1);
  const std::vector<std::string> second_files = Remote("ui/second", 1);
  SingleDownloaderEx* first = Downloader(5, first_files);
  SingleDownloaderEx* second = Downloader(5, second_files);
  CBackstageDownloadTask task(nullptr, errors, 1, 0, 60);
  corekit::LogCapture log;
  task.AddDownloader(first);
  // Priorities are unique within a task: the second 5 is refused with one error line, and the null
  // after it is ignored without a line.
  task.AddDownloader(second);
  task.AddDownloader(nullptr);
  const std::vector<corekit::LoggedLine> lines = log.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, 400);
  EXPECT_EQ(lines[0].text,
            "[BackstageDownload] priority repeated........................................................ \n");
  task.Start();
  Updates(4);
  task.CheckCurrentDownloader();
  EXPECT_TRUE(task.IsFinished());
  EXPECT_EQ(second->state(), KOV_CLIENT::DS_Idle);
  EXPECT_EQ(Added(), (std::vector<std::string>{"ui/first0.dds"}));
}

TEST_F(BackstageTaskTest, PriorityAndSpeedOutsideTheirRangesAreReplaced) {
  struct Case {
    int priority, speed;
    const char* created;
  };
  // The first two cases lie outside on both sides and fall back to priority 0 and speed 60. The
  // other two sit on the limits, 0 and 10 for priority, 0 and 100 for speed, and pass unchanged.
  for (const Case& c : {Case{11, 101, "CreateDownload(0,60)"}, Case{-1, -5, "CreateDownload(0,60)"},
                        Case{10, 0, "CreateDownload(10,0)"}, Case{0, 100, "CreateDownload(0,100)"}}) {
    VFS::ResetDownloads();
    { CBackstageDownloadTask task(nullptr, errors, 1, c.priority, c.speed); }
    EXPECT_EQ(Calls("CreateDownload"), (std::vector<std::string>{c.created})) << c.priority << " " << c.speed;
    // The inner block has ended the task's life by now, and its download is released exactly once.
    EXPECT_EQ(Calls("Release").size(), 1u);
  }
}

TEST_F(BackstageTaskTest, StopThenStartAddsExactlyTheUnfinishedFilesAgainUnderNewIds) {
  VFS::SetUpdatesPerTask(1);
  const std::vector<std::string> files = Remote("ui/s", 3);
  VFS::SetTaskOutcome(files[1], VFS::TaskOutcome::kHold);
  VFS::SetTaskOutcome(files[2], VFS::TaskOutcome::kHold);
  SingleDownloaderEx* downloader = Downloader(0, files);
  CBackstageDownloadTask task(nullptr, errors, 1, 0, 60);
  task.AddDownloader(downloader);
  task.Start();
  Updates(1);
  // A copy, because the restart below replaces the ids in the task's own map.
  const std::map<std::uint32_t, std::string> held = task.in_flight();
  ASSERT_EQ(held.size(), 2u);
  task.Stop();
  task.Stop();  // stopped already: nothing more
  EXPECT_EQ(task.state(), CBackstageDownloadTask::kStopped);
  EXPECT_EQ(Calls("CancelTask").size(), 2u);
  // Stopping cancels the downloads but keeps the entries, as the names in them are what Start adds
  // again.
  EXPECT_EQ(task.in_flight(), held);

  VFS::SetTaskOutcome(files[1], VFS::TaskOutcome::kFetch);
  VFS::SetTaskOutcome(files[2], VFS::TaskOutcome::kFetch);
  task.Start();
  // The finished files[0] appears once; the two held files appear a second time.
  EXPECT_EQ(Added(), (std::vector<std::string>{files[0], files[1], files[2], files[1], files[2]}));
  for (const auto& [id, name] : task.in_flight()) EXPECT_FALSE(held.contains(id)) << name;
  Updates(1);
  EXPECT_EQ(downloader->state(), KOV_CLIENT::DS_Complete);
  EXPECT_TRUE(task.in_flight().empty());
}

TEST_F(BackstageTaskTest, FailuresReachTheDownloaderAndCode7TheErrorHandler) {
  VFS::SetUpdatesPerTask(1);
  const std::vector<std::string> files = Remote("ui/f", 2);
  VFS::SetTaskOutcome(files[0], VFS::TaskOutcome::kFail);
  VFS::SetTaskOutcome(files[1], VFS::TaskOutcome::kError7);
  SingleDownloaderEx* downloader = Downloader(0, files);
  CBackstageDownloadTask task(nullptr, errors, 1, 0, 60);
  task.AddDownloader(downloader);
  task.Start();
  Updates(1);
  // Both files fail, but only the one with code 7 reaches the handler. That file is also reported
  // as ended, so both stand in failed() and the list closes with failures.
  EXPECT_EQ(ErrorCalls(), 1);
  EXPECT_EQ(downloader->failed(), (std::set<std::string>{files[0], files[1]}));
  EXPECT_EQ(downloader->state(), KOV_CLIENT::DS_FinishedWithFailures);

  // Without a handler code 7 is only dropped; reports of unknown ids change nothing.
  CBackstageDownloadTask bare(nullptr, nullptr, 2, 0, 60);
  // The task has a null handler and no downloader, and no download with id 12345, so each report
  // must pass without effect; the handler's count stays at 1.
  bare.OnError(1, 7, 0);
  bare.OnFinished(12345, true);
  bare.OnProgress(12345, 50);
  EXPECT_EQ(ErrorCalls(), 1);
}

}  // namespace
