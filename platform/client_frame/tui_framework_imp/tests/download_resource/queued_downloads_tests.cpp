/*
 * Drives the download manager's queue frame by frame and checks what notifiers, signals, logs and
 * waiting tasks see of it. A test queues file lists, which wait as queued records until an update
 * starts them, and then steps frames until they end or are cancelled. The fixture sets up two
 * missing files and one present file, and Notifier turns callbacks into strings, so that order, id
 * and result can be compared together. Ids are given out in rising order, and several tests rely
 * on the exact next value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "download/resource_download_notifier.h"
#include "platform/client_frame/tui_framework_imp/tests/download_resource/download_fixture.h"

namespace {

namespace ds = download_state;
using download_test::FileList;
using kit_test::Bytes;

// What the manager tells it: "progress <id> <percent>", "end <id> <ok>".
class Notifier final : public KOV_CLIENT::IResoureDownloadNotifier {
 public:
  void OnResourceDownloaded(std::uint32_t id, bool ok) override {
    told.push_back("end " + std::to_string(id) + " " + (ok ? "1" : "0"));
  }
  void OnDownloadProgress(std::uint32_t id, std::uint32_t percent) override {
    told.push_back("progress " + std::to_string(id) + " " + std::to_string(percent));
  }
  std::vector<std::string> told;
};

class QueuedDownloadTest : public download_test::ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    // With two updates per task, a missing file needs about three frames: one to start its record
    // and two to transfer. That is where the Frames(3) calls, and the Frame() plus Frames(2)
    // pairs, come from.
    VFS::SetUpdatesPerTask(2);
    // Each file's content is its own path, so a finished download of ui/a.dds reads back as
    // "ui/a.dds".
    for (const char* file : {"ui/a.dds", "ui/b.dds", "gameround/touch/n.xml"}) OnServer(file, file);
    InStore("ui/here.dds", "here");
  }
  // Returns the id the manager wrote. The notifier may be null, and via_type selects the type
  // downloader for the record.
  std::uint32_t Queue(const FileList& files, Notifier* notifier, bool busy = false, bool via_type = false) {
    std::uint32_t id = 0;
    manager->QueueDownload(files, notifier, busy, &id, 0, 7, via_type);
    return id;
  }
  static std::string S(std::uint32_t id) { return std::to_string(id); }
  // The order matters: the same two files the other way round count as a different list.
  const FileList missing{"ui/a.dds", "ui/b.dds"};
  const FileList present{"ui/here.dds"};
};

// Queuing the same list again renames the existing record instead of adding one, whether it is
// queued or running. The ids go 1, 2, 3 for one record, so cancelling 1 or 2 afterwards finds
// nothing and the download carries on as 3.
TEST_F(QueuedDownloadTest, TheSameListAndNotifierQueuedTwiceIsOneRecordUnderTheNewId) {
  auto& m = Make();
  Notifier notifier;
  const std::uint32_t first = Queue(missing, &notifier);
  const std::uint32_t second = Queue(missing, &notifier);
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(second, 2u);
  EXPECT_EQ(m.QueuedCount(), 1u);
  Frame();  // running now; the same again finds it there
  corekit::LogCapture log;
  const std::uint32_t third = Queue(missing, &notifier);
  EXPECT_TRUE(log.Contains("CDownloadResourceManager::IsFileDownloading 2 old_download_id=2"));
  EXPECT_EQ(m.RunningCount(), 1u);
  m.CancelDownload(first);
  m.CancelDownload(second);
  EXPECT_EQ(m.RunningCount(), 1u);
  // Another notifier, or another order, is another download.
  Notifier other;
  Queue(missing, &other);
  Queue({"ui/b.dds", "ui/a.dds"}, &notifier);
  EXPECT_EQ(m.QueuedCount(), 2u);
  Frames(3);
  EXPECT_NE(std::find(notifier.told.begin(), notifier.told.end(), "end " + S(third) + " 1"), notifier.told.end());
  EXPECT_EQ(std::count_if(notifier.told.begin(), notifier.told.end(),
                          [](const std::string& t) { return t.rfind("end ", 0) == 0; }),
            2);  // the renewed record and the other order
}

// Busy records are not merged, even with the same list and notifier: both stay queued and each
// raises the indicator once and lowers it once. The cancelled one has to lower it too, or the
// raises and lowerings would not balance.
TEST_F(QueuedDownloadTest, TheBusyIndicatorIsRaisedAndLoweredByEveryBusyRecord) {
  auto& m = Make();
  Notifier notifier;
  const std::uint32_t cancelled = Queue(missing, &notifier, true);
  Queue(missing, &notifier, true);
  EXPECT_EQ(m.QueuedCount(), 2u);
  m.CancelDownload(cancelled);
  Frames(3);
  EXPECT_EQ(SignalIds(), (std::vector<int>{ds::kBusy, ds::kBusy, ds::kBusy, ds::kBusy}));
  std::vector<std::vector<std::uint8_t>> flags;
  for (const auto& e : signals.emissions()) flags.push_back(e.payload);
  // Bytes is the kit's packing function here, and a bool packs to one byte.
  EXPECT_EQ(flags, (std::vector<std::vector<std::uint8_t>>{Bytes(true), Bytes(true), Bytes(false), Bytes(false)}));
  EXPECT_EQ(notifier.told.back(), "end 2 1");
}

// One failed file makes the whole record end with 0, although the other file has no failure set.
// The record still leaves the running list.
TEST_F(QueuedDownloadTest, ARunningRecordReportsProgressAndItsEnd) {
  VFS::SetTaskOutcome("ui/b.dds", VFS::TaskOutcome::kFail);
  Make();
  Notifier notifier;
  const std::uint32_t id = Queue(missing, &notifier);
  Frame();  // started: the helper's tasks begin with the next store update
  Frames(2);
  EXPECT_EQ(notifier.told, (std::vector<std::string>{"progress " + S(id) + " 0", "progress " + S(id) + " 50",
                                                     "progress " + S(id) + " 75", "end " + S(id) + " 0"}));
  EXPECT_EQ(manager->RunningCount(), 0u);
}

// The two routes differ in their only progress report: an ordinary record says 100 before its end,
// one through the type downloader says 0. Both end with 1.
TEST_F(QueuedDownloadTest, AnUpToDateListEndsInOneUpdate) {
  auto& m = Make();
  Notifier own, typed;
  const std::uint32_t own_id = Queue(present, &own);
  const std::uint32_t typed_id = Queue(present, &typed, false, true);
  m.Update(16);
  EXPECT_EQ(own.told, (std::vector<std::string>{"progress " + S(own_id) + " 100", "end " + S(own_id) + " 1"}));
  EXPECT_EQ(typed.told, (std::vector<std::string>{"progress " + S(typed_id) + " 0", "end " + S(typed_id) + " 1"}));
  EXPECT_EQ(m.RunningCount(), 0u);
}

// No frame is run, so the lines must come from queuing itself. ui/a.dds sits between the two note
// files to show that other files are not logged.
TEST_F(QueuedDownloadTest, SongNoteFilesAreLoggedOnceEachWhenQueued) {
  Make();
  corekit::LogCapture log;
  const FileList files{"gameround\\touch\\n.xml", "ui/a.dds", "gameround\\touch\\m.xml"};
  Queue(files, nullptr);
  // Only the lines naming the files: the QoS reporter the music hub starts
  // when the library loads logs from its own thread meanwhile.
  std::vector<std::string> about_files;
  for (const std::string& text : log.Texts())
    if (std::any_of(files.begin(), files.end(), [&](const std::string& f) { return text.find(f) != text.npos; }))
      about_files.push_back(text);
  EXPECT_EQ(about_files, (std::vector<std::string>{"歌曲音符资源 : gameround\\touch\\n.xml",
                                                   "歌曲音符资源 : gameround\\touch\\m.xml"}));
}

// An id of 0 means that nothing was queued.
TEST_F(QueuedDownloadTest, TypeDownloadsSwitchedOffOrUpToDateQueueNothing) {
  host.options().Set("Debug.EnableCDownload", "false");
  auto& m = Make();
  Notifier notifier;
  EXPECT_EQ(m.StartTypeDownload("cards", &notifier, missing, 1), 0u);
  EXPECT_EQ(m.QueuedCount(), 0u);
  host.options().Remove("Debug.EnableCDownload");
  // A second manager, built with the option gone, shows the normal behaviour.
  KOV_CLIENT::CDownloadResourceManager on(errors, ui);
  EXPECT_EQ(on.StartTypeDownload("cards", &notifier, present, 1), 0u);
  EXPECT_EQ(on.QueuedCount(), 0u);
  const std::uint32_t id = on.StartTypeDownload("cards", &notifier, missing, 1);
  // The up-to-date call above used up no id, so the first real download gets 1.
  EXPECT_EQ(id, 1u);
  EXPECT_FALSE(on.CancelTypeDownload(id + 1));
  EXPECT_TRUE(on.CancelTypeDownload(id));
  // A cancelled id is forgotten, so the second cancel reports false.
  EXPECT_FALSE(on.CancelTypeDownload(id));
  EXPECT_EQ(on.QueuedCount(), 0u);
  EXPECT_TRUE(notifier.told.empty());
  EXPECT_TRUE(on.NeedsUpdate(missing));
  EXPECT_FALSE(on.NeedsUpdate(present));
}

TEST_F(QueuedDownloadTest, ATypeDownloadFetchesThroughTheTypeDownloader) {
  auto& m = Make();
  Notifier notifier;
  corekit::LogCapture log;
  const std::uint32_t id = m.StartTypeDownload("cards", &notifier, missing, 1);
  Frame();
  EXPECT_TRUE(log.Contains("download mgr start c update[" + S(id) + "]"));
  EXPECT_TRUE(log.Contains("CTypeDownloader::startAssetUpdate[" + S(id) + "]"));
  Frames(2);
  EXPECT_EQ(notifier.told.back(), "end " + S(id) + " 1");
  EXPECT_EQ(StoreFile("ui/a.dds"), "ui/a.dds");
  EXPECT_FALSE(m.CancelTypeDownload(id));  // its name went with it

  // A failure of such a record has no helper of its own to blame.
  OffStore("ui/a.dds");
  VFS::SetTaskOutcome("ui/a.dds", VFS::TaskOutcome::kFail);
  const std::uint32_t failing = m.StartTypeDownload("cards", &notifier, {"ui/a.dds"}, 1);
  Frames(3);
  EXPECT_EQ(notifier.told.back(), "end " + S(failing) + " 0");
  EXPECT_TRUE(log.Contains("CDownloadResourceManager::UpdateDownloadingResource update_helper null "));
}

// Queuing the same list and notifier with via_type set finds the running type record and gives it
// a new id. The helper started under the first id must still be followed to its end, and later
// cancelled, through the new one.
TEST_F(QueuedDownloadTest, AReidentifiedTypeRecordEndsWithItsFilesAndLeavesNoHelper) {
  auto& m = Make();
  Notifier notifier;
  const std::uint32_t first = m.StartTypeDownload("cards", &notifier, missing, 1);
  Frame();  // started under the first id
  std::uint32_t renewed = 0;
  m.QueueDownload(missing, &notifier, false, &renewed, 0, 1, true);
  EXPECT_NE(renewed, first);
  Frame();
  EXPECT_EQ(notifier.told.back(), "progress " + S(renewed) + " 50");
  // At 50 percent ui/b.dds has not reached the store; it is there once the end is reported.
  EXPECT_EQ(StoreFile("ui/b.dds"), "(absent)");
  Frame();
  EXPECT_EQ(notifier.told.back(), "end " + S(renewed) + " 1");
  EXPECT_EQ(StoreFile("ui/b.dds"), "ui/b.dds");
  EXPECT_EQ(VFS::LiveTasks(), 0);

  // Its cancel ends the helper's downloads.
  OffStore("ui/b.dds");
  const std::uint32_t again = m.StartTypeDownload("cards", &notifier, {"ui/b.dds"}, 1);
  Frame();
  m.QueueDownload({"ui/b.dds"}, &notifier, false, &renewed, 0, 1, true);
  EXPECT_NE(renewed, again);
  // The live task was started under the old id. Cancelling the new id has to stop it, otherwise
  // the file would still arrive in the frames below.
  EXPECT_EQ(VFS::LiveTasks(), 1);
  m.CancelDownload(renewed);
  EXPECT_EQ(VFS::LiveTasks(), 0);
  Frames(3);
  EXPECT_EQ(StoreFile("ui/b.dds"), "(absent)");
}

// The log tells the two cases apart: 1 for a record still queued, 2 for one already running. An
// unknown id such as 12345 is ignored.
TEST_F(QueuedDownloadTest, CancellingTellsNoNotifierAndResumesTheWaiters) {
  auto& m = Make();
  Notifier notifier;
  corekit::LogCapture log;
  const std::uint32_t queued = Queue(missing, &notifier);
  m.CancelDownload(queued);
  EXPECT_TRUE(log.Contains("CDownloadResourceManager::CancelDownload 1 download_id=" + S(queued)));
  const std::uint32_t running = Queue(missing, &notifier);
  Frame();
  // A copy, since starting the record may already have reported progress; only later additions
  // would be wrong.
  const std::vector<std::string> before = notifier.told;
  m.CancelDownload(running);
  m.CancelDownload(12345);
  EXPECT_TRUE(log.Contains("CDownloadResourceManager::CancelDownload 2 download_id=" + S(running)));
  EXPECT_EQ(VFS::LiveTasks(), 0);
  Frames(3);
  EXPECT_EQ(notifier.told, before);

  bool resumed = false;
  // The task holds references to locals of this test, so it has to finish before the test returns.
  corekit::StartTask([&](TaskToken& token) {
    m.DownloadFiles(token, &missing);
    resumed = true;
  });
  corekit::RunTaskPass();
  EXPECT_FALSE(resumed);
  ASSERT_EQ(m.QueuedCount(), 1u);
  // Ids so far were 1 and 2, so the waiting download is 3. Cancelling it must release the task,
  // which continues in the next pass.
  m.CancelDownload(running + 1);  // the task's download took the next id
  corekit::RunTaskPass();
  EXPECT_TRUE(resumed);
}

// A single task pass is enough for both calls, since a present list and a null one return 0
// without suspending or queuing.
TEST_F(QueuedDownloadTest, DownloadFilesWaitsOnlyForFilesThatAreMissing) {
  auto& m = Make();
  bool returned = false;
  corekit::StartTask([&](TaskToken& token) {
    EXPECT_EQ(m.DownloadFiles(token, &present), 0u);
    EXPECT_EQ(m.DownloadFiles(token, nullptr), 0u);
    returned = true;
  });
  corekit::RunTaskPass();
  EXPECT_TRUE(returned);
  EXPECT_EQ(m.QueuedCount(), 0u);
}

// Both tasks share one record, and its end has to wake each of them. After two frames the transfer
// is unfinished and neither has moved; the third resumes both.
TEST_F(QueuedDownloadTest, TwoTasksWaitingOnOneListBothResume) {
  auto& m = Make();
  int resumed = 0;
  for (int i = 0; i < 2; ++i)
    corekit::StartTask([&](TaskToken& token) {
      m.DownloadFiles(token, &missing);
      ++resumed;
    });
  corekit::RunTaskPass();
  EXPECT_EQ(m.QueuedCount(), 1u);
  Frames(2);
  EXPECT_EQ(resumed, 0);
  Frame();
  EXPECT_EQ(resumed, 2);
  EXPECT_EQ(StoreFile("ui/a.dds"), "ui/a.dds");
}

}  // namespace
