/*
 * Drives the download manager against the fixture's server, store and manual clock, and checks
 * what a registered recorder hears, which task records stay and what reaches the download library.
 * Some tests let a real download run to its end; others call the manager's OnDownload methods
 * directly to stage reports in a chosen order. The level tests first make a level current through
 * GetLevelFile and then pass server digests and archives to VerifyLevelFileMd5ToMatchRes, whose
 * verdicts arrive at the same recorder.
 */
#include "music/music_download_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "music/md5_digest.h"
#include "music/music_download_base.h"
#include "music/tools/zip_writer.h"
#include "music_download_fixture.h"
#include "os/tick.h"
#include "vfs/download.h"
#include "vfs/stand_in.h"

namespace {

namespace fs = std::filesystem;
using music_test::Bytes;
using music_test::MusicDownloadTest;
using music_test::Recorder;

class MusicDownloadManagerTest : public MusicDownloadTest {
 protected:
  // The base SetUp comes first because it initializes the manager. The base TearDown shuts the
  // manager down while the recorder, a member of this class, is still alive.
  void SetUp() override {
    MusicDownloadTest::SetUp();
    manager.RegisterCallBack(&recorder);
  }
  // Song ogg_id on the server with size bytes, downloaded to its end.
  int Fetch(std::uint32_t ogg_id, std::size_t size) {
    OnServer("songs/" + std::to_string(ogg_id) + ".ogg", std::string(size, 'o'));
    const int task = manager.DownLoadOgg(500, ogg_id);
    // One update is enough because the fixture ends a task at its first one. The id stays useful
    // to the caller for matching reports and journal lines after the record is gone.
    VFS::Update(0, 0);
    return task;
  }
  std::size_t Cancels(int task) const {
    const std::string line = "CancelTask(" + std::to_string(task) + ")";
    std::size_t count = 0;
    for (const std::string& call : VFS::DownloadJournal()) count += call == line;
    return count;
  }
  Recorder recorder;
};

TEST_F(MusicDownloadManagerTest, ASongIsFetchedOverHttpsIntoTheOggFolderAndItsRecordLeaves) {
  const int task = Fetch(1001, 4000);
  ASSERT_GT(task, 0);
  EXPECT_EQ(StoreFile("audio/Music/1001.ogg"), std::string(4000, 'o'));
  EXPECT_EQ(recorder.reports.back(), "completed " + std::to_string(task) + " 0");
  EXPECT_TRUE(manager.Tasks().empty());
  // Completion also cancels the task in the library, exactly once.
  EXPECT_EQ(Cancels(task), 1u);
  EXPECT_TRUE(log.Contains("DownLoadOgg  id: 1001 taskid: " + std::to_string(task)));
  const std::vector<std::string> journal = VFS::DownloadJournal();
  EXPECT_NE(std::find(journal.begin(), journal.end(),
                      "AddUrlTask(" + VFS::DownloadServerUrl() +
                          "/files/songs/1001.ogg,../resources/audio/Music/1001.ogg)=" + std::to_string(task)),
            journal.end());
}

TEST_F(MusicDownloadManagerTest, SpeedZeroHandsTheDefaultToTheDownloader) {
  OnServer("songs/1001.ogg", std::string(200, 'o'));
  hub->SetHttpSpeed(0);
  manager.DownLoadOgg(500, 1001);
  EXPECT_EQ(manager.GetDownloader()->GetSpeed(), 4096000);
  hub->SetHttpSpeed(2048);
  manager.DownLoadOgg(501, 1001);
  EXPECT_EQ(manager.GetDownloader()->GetSpeed(), 2048);
  // The units differ: the hub's 2048 reaches the downloader unchanged, while SetDownloadSpeed
  // multiplies its argument by 1024, so 3 becomes 3072.
  manager.SetDownloadSpeed(3);
  EXPECT_EQ(manager.GetDownloader()->GetSpeed(), 3 * 1024);
}

TEST_F(MusicDownloadManagerTest, AFinishedSongUnderOneHundredBytesIsDeletedAndFails) {
  // The two sizes lie on either side of the limit: 99 bytes, as song 2099, are deleted and
  // reported as -1, while 100 bytes, as song 2100, are kept and reported as 0.
  for (const auto& [size, code] : std::vector<std::pair<std::size_t, int>>{{99, -1}, {100, 0}}) {
    const std::uint32_t ogg = 2000 + static_cast<std::uint32_t>(size);
    const int task = Fetch(ogg, size);
    EXPECT_EQ(recorder.reports.back(), "completed " + std::to_string(task) + " " + std::to_string(code)) << size;
    EXPECT_EQ(fs::exists(Song(std::to_string(ogg) + ".ogg")), code == 0) << size;
  }
  EXPECT_TRUE(log.Contains("ProceeCompleteTask GetFileSize  ERROR :../resources/audio/Music/2099.ogg"));
}

TEST_F(MusicDownloadManagerTest, CompletingTwiceLogsTheUnknownTaskAndStillCancelsIt) {
  const int task = Fetch(1001, 400);
  log.Clear();
  // The record left with the first completion, so this one finds nothing to report to the
  // listeners, yet the library gets a second cancel.
  manager.OnDownloadCompleted(static_cast<std::uint32_t>(task), 0);
  EXPECT_TRUE(log.Contains("OnDownloadCompleted can not find dwtaskid: " + std::to_string(task)));
  EXPECT_EQ(Cancels(task), 2u);
  EXPECT_EQ(std::count(recorder.reports.begin(), recorder.reports.end(), "completed " + std::to_string(task) + " 0"),
            1);
}

TEST_F(MusicDownloadManagerTest, ReportsOfUnknownTasksCreateNoRecordAndEndTheirTask) {
  manager.OnDownloadFileSize(42, 100);
  manager.OnDownloadProgress(42, 10);  // ends as -2, which nobody knows
  manager.OnDownloadFilename(42, "x.ogg");
  EXPECT_TRUE(manager.Tasks().empty());
  // A file name is passed on even for an unknown task, whereas its size, progress and completion
  // reach no listener.
  EXPECT_EQ(recorder.reports, (std::vector<std::string>{"name 42 x.ogg"}));
  EXPECT_TRUE(log.Contains("MusicDownloadManager::OnDownloadCompleted taskid:42 nCode: -2"));
  EXPECT_TRUE(log.Contains("OnDownloadCompleted can not find dwtaskid: 42"));
  EXPECT_TRUE(log.Contains("OnDownloadFilename can not find dwtaskid: 42"));
  EXPECT_EQ(Cancels(42), 1u);
}

TEST_F(MusicDownloadManagerTest, PercentsFromByteCountsIn64BitsAndZeroWithoutATotal) {
  OnServer("songs/1001.ogg", std::string(200, 'o'));
  const auto task = static_cast<std::uint32_t>(manager.DownLoadOgg(500, 1001));
  // No size is known yet, so the percentage is 0 instead of a division by zero.
  manager.OnDownloadProgress(task, 12345);
  manager.OnDownloadFileSize(task, 50'000'000);
  manager.OnDownloadProgress(task, 25'000'000);
  // 49,999,999 * 100 is 4,999,999,900, past the 32-bit limit of 4,294,967,295; in 64 bits,
  // dividing by 50,000,000 gives 99, rounded down.
  manager.OnDownloadProgress(task, 49'999'999);
  hub->SetRunningEnvZero(false);
  // With the flag off the value is passed on as it is, 61, and the stored byte count keeps its
  // last value.
  manager.OnDownloadProgress(task, 61);
  hub->SetRunningEnvZero(true);
  const std::string id = std::to_string(task);
  EXPECT_EQ(recorder.reports,
            (std::vector<std::string>{"progress " + id + " 0", "size " + id + " 50000000", "progress " + id + " 50",
                                      "progress " + id + " 99", "progress " + id + " 61"}));
  EXPECT_EQ(manager.Tasks().at(task).received, 49'999'999u);
}

TEST_F(MusicDownloadManagerTest, AStartThatFailsLeavesNoRecord) {
  hub->SetOggFolder("/tmp/");  // outside the store: the library refuses the task
  EXPECT_EQ(manager.DownLoadOgg(500, 1001), -1);
  // The folder is put back so that the second refusal can come only from the ftp address.
  hub->SetOggFolder("../resources/audio/Music/");
  hub->SetSongInfoHttpUrl("ftp://127.0.0.1/songs/");
  EXPECT_EQ(manager.DownLoadOgg(500, 1001), -1);
  EXPECT_TRUE(manager.Tasks().empty());
  EXPECT_EQ(VFS::LiveTasks(), 0);
}

TEST_F(MusicDownloadManagerTest, ADownloadStillReportingAfter180SecondsTimesOut) {
  OnServer("songs/1001.ogg", std::string(200, 'o'));
  const auto task = static_cast<std::uint32_t>(manager.DownLoadOgg(77, 1001));
  os::AdvanceManualClock(180'000);
  // Exactly 180 seconds still counts as in time, so the record stays.
  manager.OnDownloadProgress(task, 10);
  EXPECT_EQ(manager.Tasks().size(), 1u);
  os::AdvanceManualClock(1'000);
  manager.OnDownloadProgress(task, 20);
  const std::string id = std::to_string(task);
  // The late progress report is still delivered before the -3. Both percentages are 0 because no
  // size was ever reported.
  EXPECT_EQ(recorder.reports,
            (std::vector<std::string>{"progress " + id + " 0", "progress " + id + " 0", "completed " + id + " -3"}));
  // The number logged is the first argument of DownLoadOgg, 77, not the song id 1001.
  EXPECT_TRUE(log.Contains("MusicDownloadManager down ogg time out : 77"));
  EXPECT_TRUE(manager.Tasks().empty());
  EXPECT_EQ(VFS::LiveTasks(), 0);
}

// Unregisters itself at its first report.
class LeavingRecorder : public Recorder {
 public:
  explicit LeavingRecorder(KOV_CLIENT::MusicDownloadManager& manager) : manager_(manager) {}
  void Add(std::string report) override {
    // The report is stored before leaving, so the one that triggers the removal is kept too.
    Recorder::Add(std::move(report));
    manager_.UnregisterCallBack(this);
  }

 private:
  KOV_CLIENT::MusicDownloadManager& manager_;
};

TEST_F(MusicDownloadManagerTest, NullIsNotRegisteredAndACallbackMayLeaveDuringABroadcast) {
  manager.RegisterCallBack(nullptr);
  LeavingRecorder leaving(manager);
  Recorder last;
  // SetUp registered the recorder already; taking it out and adding it again puts it between the
  // other two.
  manager.UnregisterCallBack(&recorder);
  manager.RegisterCallBack(&leaving);
  manager.RegisterCallBack(&recorder);
  manager.RegisterCallBack(&last);
  manager.UnregisterCallBack(&recorder);  // the first entry only
  // In the first round the leaving callback removes itself while the manager is going through its
  // callbacks, and the one after it must not be skipped. The second round reaches only the last.
  for (int round = 0; round < 2; ++round) manager.OnDownloadFilename(5, "a.ogg");
  EXPECT_EQ(leaving.reports, (std::vector<std::string>{"name 5 a.ogg"}));
  EXPECT_EQ(last.reports, (std::vector<std::string>{"name 5 a.ogg", "name 5 a.ogg"}));
  EXPECT_TRUE(recorder.reports.empty());
  // This recorder is a local that dies before TearDown, so the manager must not keep its pointer.
  manager.UnregisterCallBack(&last);
}

TEST_F(MusicDownloadManagerTest, OperationsWithoutADownloaderAnswerMinusOne) {
  // Never initialized, so it has no downloader. SetP2PSpeed is the exception that answers 0, and
  // the option is kept all the same.
  KOV_CLIENT::MusicDownloadManager bare;
  EXPECT_EQ(bare.DownLoadOgg(1, 1001), -1);
  EXPECT_EQ(bare.PauseTask(1), -1);
  EXPECT_EQ(bare.CancelTask(1), -1);
  EXPECT_EQ(bare.SetP2PSpeed(1, 2), 0);
  bare.SetOption(9);
  EXPECT_EQ(bare.GetOption(), 9);
  EXPECT_TRUE(bare.Tasks().empty());
  EXPECT_EQ(manager.PauseTask(3), 0);
  EXPECT_EQ(manager.ResumeTask(3), 0);
}

class LevelCheckTest : public MusicDownloadManagerTest {
 protected:
  static std::string Archive(const std::vector<zip_writer::Member>& members) {
    // The process id keeps test processes running side by side from overwriting each other's
    // archive.
    const fs::path path = fs::temp_directory_path() / ("kov_level_" + std::to_string(::getpid()) + ".zip");
    EXPECT_TRUE(zip_writer::Write(path.string(), members));
    std::string bytes = FileFixture::Read(path);
    fs::remove(path);
    return bytes;
  }
  static std::string Md5(const std::string& bytes) {
    KOV_CLIENT::Md5Digest digest;
    digest.Compute(bytes.data(), bytes.size());
    return digest.ToHex();
  }
  // Makes 900001.xml the current level, read from the resources.
  void CurrentLevel(const std::string& bytes) {
    InStore("level/900001/900001.xml", bytes);
    CDynamicStreamBuf buffer;
    std::string digest;
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(manager.GetLevelFile(900001, 0, "900001.xml", buffer, &digest));
    EXPECT_EQ(digest, Md5(bytes));
    // Cleared so that a test's expected list starts with its own verdicts.
    recorder.reports.clear();
  }
  fs::path Target() { return manager.GetSongFileManager().GetTargetFolder(); }
};

TEST_F(LevelCheckTest, TheServersDigestAgainstTheCurrentLevel) {
  CurrentLevel("<level old/>");
  const CDynamicStreamBuf none;
  manager.VerifyLevelFileMd5ToMatchRes("900002.xml", "abc", none);
  manager.VerifyLevelFileMd5ToMatchRes("900001.xml", "", none);
  manager.VerifyLevelFileMd5ToMatchRes("900001.xml", Md5("<level old/>").c_str(), none);
  // The wrong name is answered with -1 under the current level's name, not the one asked for. The
  // matching digest gives 0 although the buffer is empty, as there is nothing to save.
  EXPECT_EQ(recorder.reports,
            (std::vector<std::string>{"level 900001.xml -1", "level 900001.xml -2", "level 900001.xml 0"}));
  EXPECT_TRUE(log.Contains("MusicDownloadManager::VerifyLevelFileMd5ToMatchRes level_name error: 900002.xml"));
  EXPECT_TRUE(log.Contains("MusicDownloadManager::VerifyLevelFileMd5ToMatchRes server md5 为空"));
  EXPECT_TRUE(log.Contains("MusicDownloadManager::VerifyLevelFileMd5ToMatchRes same level:900001.xml"));
}

TEST_F(LevelCheckTest, ANewLevelIsSavedExtractedAndQueuedForTheResources) {
  CurrentLevel("<level old/>");
  const std::string zip = Archive({{"900001.xml", "<level new/>"}, {"900001.xm6", "six"}});
  // The digest is taken over the zip bytes, not over the level file inside.
  manager.VerifyLevelFileMd5ToMatchRes("900001.xml", Md5(zip).c_str(), Bytes(zip));
  EXPECT_EQ(recorder.reports, (std::vector<std::string>{"level 900001.xml 0"}));
  EXPECT_EQ(Read(Target() / "900001" / "900001.zip"), zip);
  EXPECT_EQ(Read(Target() / "900001" / "900001.xml"), "<level new/>");
  // One copy is queued for each of the two archive members.
  EXPECT_EQ(manager.GetSongFileManager().PendingCopies().size(), 2u);
  EXPECT_TRUE(log.Contains("MusicDownloadManager::VerifyLevelFileMd5ToMatchRes save success level:900001.xml"));
  // The saved level is current now: the same digest again is 0 without a save.
  manager.VerifyLevelFileMd5ToMatchRes("900001.xml", Md5(zip).c_str(), CDynamicStreamBuf());
  EXPECT_EQ(recorder.reports.back(), "level 900001.xml 0");
  EXPECT_EQ(manager.GetSongFileManager().PendingCopies().size(), 2u);
}

TEST_F(LevelCheckTest, AWrongDigestWritesNothingAndACorruptArchiveIsMinusThree) {
  CurrentLevel("<level old/>");
  const std::string zip = Archive({{"900001.xml", "<level new/>"}});
  // The archive itself is intact; the digest mismatch alone stops it before anything is written.
  manager.VerifyLevelFileMd5ToMatchRes("900001.xml", Md5("something else").c_str(), Bytes(zip));
  EXPECT_FALSE(fs::exists(Target() / "900001" / "900001.zip"));

  std::string corrupt = zip;
  corrupt.resize(corrupt.size() / 2);
  // The digest is computed from the halved bytes, so it matches and the failure comes from the
  // extraction.
  manager.VerifyLevelFileMd5ToMatchRes("900001.xml", Md5(corrupt).c_str(), Bytes(corrupt));
  EXPECT_EQ(Read(Target() / "900001" / "900001.xml"), "<level old/>");
  // Both failures share the code -3; the unzip error in the log belongs to the second.
  EXPECT_EQ(recorder.reports, (std::vector<std::string>{"level 900001.xml -3", "level 900001.xml -3"}));
  EXPECT_TRUE(manager.GetSongFileManager().PendingCopies().empty());
  EXPECT_TRUE(log.Contains("CSongFileManager::SaveLevelFileXml  unzipfile error: " +
                           (Target() / "900001" / "900001.zip").string()));
}

}  // namespace
