#include "vfs/download.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "packing_convertor.h"
#include "vfs/stand_in.h"
#include "vfs/vfs.h"

namespace fs = std::filesystem;

namespace {

// Every report as text, in order: "progress 3 25", "finished 3 1", ...
class Recorder final : public VFS::IDownloadMiniGameNotifier {
 public:
  void OnProgress(std::uint32_t task, std::uint32_t percent) override {
    Add("progress " + std::to_string(task) + " " + std::to_string(percent));
  }
  void OnFinished(std::uint32_t task, bool ok) override {
    Add("finished " + std::to_string(task) + " " + (ok ? "1" : "0"));
    // Called after the report is stored, because the hook may release the download that is
    // reporting.
    if (on_finished) on_finished(task);
  }
  void OnReport(std::uint32_t task, std::uint32_t value) override {
    Add("report " + std::to_string(task) + " " + std::to_string(value));
  }
  void OnError(std::uint32_t task, int code, int detail) override {
    Add("error " + std::to_string(task) + " " + std::to_string(code) + " " + std::to_string(detail));
  }
  // The first argument is left out of the text, so the tests compare only the ended and added
  // counts.
  void OnCounts(int, int ended, std::uint32_t added) override {
    Add("counts " + std::to_string(ended) + " " + std::to_string(added));
  }
  void Add(std::string report) { reports.push_back(std::move(report)); }
  std::vector<std::string> reports;
  std::function<void(std::uint32_t)> on_finished;
};

// Gives a test a fresh folder holding "store", "remote" and a file outside both. The process id in
// the name keeps parallel test processes apart.
class DownloadTest : public testing::Test {
 protected:
  void SetUp() override {
    base_ = fs::temp_directory_path() / ("kov_vfs_download_" + std::to_string(::getpid()));
    // Clears what a run that ended early under the same process id may have left.
    fs::remove_all(base_);
    fs::create_directories(base_ / "store");
    Write(base_ / "store" / "here.txt", "in the store");
    Write(base_ / "remote" / "here.txt", "newer on the server");
    Write(base_ / "remote" / "ui" / "a.dds", "image a");
    Write(base_ / "remote" / "ui" / "b.dds", "image b");
    Write(base_ / "secret", "outside both");
    VFS::SetStoreRoot((base_ / "store").string());
    VFS::SetRemoteRoot((base_ / "remote").string());
    VFS::ResetDownloads();
  }
  void TearDown() override {
    // A test that forgets Release fails here, before the reset could hide it.
    EXPECT_EQ(VFS::LiveDownloads(), 0);
    VFS::ResetDownloads();
    VFS::SetStoreRoot("");
    VFS::SetRemoteRoot("");
    fs::remove_all(base_);
  }
  static void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string InStore(const std::string& relative) const {
    std::ifstream in(base_ / "store" / relative, std::ios::binary);
    // The marker tells a missing file from an empty one.
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "(absent)";
  }
  // Every file below the test's folder.
  std::vector<std::string> Files() const {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(base_)) files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
  }
  // For names that must be accepted. Refusals are tested with AddTask directly, since this fails
  // the test on them.
  static std::uint32_t Add(VFS::IDownLoad* download, const char* name) {
    std::uint32_t id = 0;
    EXPECT_TRUE(download->AddTask(name, &id, 0, 0, 3)) << name;
    return id;
  }
  static void Updates(int n) {
    for (int i = 0; i < n; ++i) VFS::Update(0, 0);
  }
  static std::string S(std::uint32_t id) { return std::to_string(id); }

  fs::path base_;
};

TEST_F(DownloadTest, AFileNeedsUpdatingWhenOnlyTheServerHasIt) {
  EXPECT_TRUE(VFS::FileNeedToUpdate("ui/a.dds"));
  EXPECT_TRUE(VFS::FileNeedToUpdate("ui\\a.dds"));
  // A leading "../resources/" stands for the store itself and is dropped.
  EXPECT_TRUE(VFS::FileNeedToUpdate("../resources/ui/a.dds"));
  EXPECT_FALSE(VFS::FileNeedToUpdate("here.txt"));     // the store has it
  EXPECT_FALSE(VFS::FileNeedToUpdate("ui/none.dds"));  // nobody has it
  // Some of these would reach a real file if joined to a folder, such as "../remote/ui/a.dds", so
  // the answer comes from the name's form and not from a missing file.
  for (const char* refused : {"../remote/ui/a.dds", "ui/../ui/a.dds", "/ui/a.dds", "c:ui\\a.dds", "", "../secret"})
    EXPECT_FALSE(VFS::FileNeedToUpdate(refused)) << refused;
  EXPECT_FALSE(VFS::FileNeedToUpdate(nullptr));
  EXPECT_TRUE(VFS::IsStoreName("ui\\a.dds"));
  EXPECT_FALSE(VFS::IsStoreName("..\\secret"));
  // Names at the edges of the plain form: dotted names are names, and "."
  // and empty segments drop out; only a climb out of the store is refused.
  for (const char* taken : {"a", ".a/b", "a/..b", "a/...", "a/b.", "a//b", "./a", "a/./b", "a/", "../resources/a"})
    EXPECT_TRUE(VFS::IsStoreName(taken)) << taken;
  for (const char* refused : {".", "..", "a/..", "a/../b", "./", "../resources", "a:b", "/a"})
    EXPECT_FALSE(VFS::IsStoreName(refused)) << refused;
}

// The convertor maps "ui/c.xml" to "ui/c.xm6", so lookups and landings use the packed name, while
// callers and outcomes keep the name asked for. It maps "leave.xml" to a path that climbs out of
// the store, which is refused.
TEST_F(DownloadTest, WithAConvertorTheServersPackedFilesAreFetchedUnderTheirPackedNames) {
  Write(base_ / "remote" / "ui" / "c.xm6", "packed c");
  Write(base_ / "remote" / "ui" / "d.xm6", "packed d");
  Write(base_ / "store" / "ui" / "e.xm6", "packed e");
  Write(base_ / "remote" / "ui" / "e.xm6", "packed e, newer");
  // Not named again, yet the lookups below go by packed names: it has to stay alive to the end of
  // the test.
  PackingConvertor convertor;
  EXPECT_TRUE(VFS::FileNeedToUpdate("ui/c.xml"));
  EXPECT_FALSE(VFS::FileNeedToUpdate("ui/e.xml"));  // held under its packed name
  EXPECT_FALSE(VFS::FileNeedToUpdate("leave.xml"));
  VFS::SetTaskOutcome("ui/d.xml", VFS::TaskOutcome::kFail);  // the name asked for counts
  Recorder recorder;
  VFS::IDownLoad* download = VFS::CreateDownload(&recorder, 1024, 100);
  const std::uint32_t c = Add(download, "ui/c.xml");
  const std::uint32_t d = Add(download, "ui/d.xml");
  // Four updates are the whole life of a task here, at 25, 50, 75 and 100 percent.
  Updates(4);
  EXPECT_EQ(InStore("ui/c.xm6"), "packed c");
  EXPECT_EQ(InStore("ui/c.xml"), "(absent)");
  EXPECT_EQ(InStore("ui/d.xm6"), "(absent)");
  // Searched for one by one, because this test is about the two results and not the order of the
  // other reports.
  EXPECT_NE(std::find(recorder.reports.begin(), recorder.reports.end(), "finished " + S(c) + " 1"),
            recorder.reports.end());
  EXPECT_NE(std::find(recorder.reports.begin(), recorder.reports.end(), "finished " + S(d) + " 0"),
            recorder.reports.end());
  const std::vector<std::string> journal = VFS::DownloadJournal();
  EXPECT_NE(std::find(journal.begin(), journal.end(), "ToPackedName(ui/c.xml)=ui/c.xm6"), journal.end());
  EXPECT_NE(std::find(journal.begin(), journal.end(), "ToPackedName(leave.xml)=../leave.xm6 refused"), journal.end());
  download->Release();
}

// Follows two tasks through their four updates and checks that nothing reaches the store early.
TEST_F(DownloadTest, ATaskReportsOverSeveralUpdatesAndWritesTheFileAtItsEnd) {
  Recorder recorder;
  VFS::IDownLoad* download = VFS::CreateDownload(&recorder, 1024, 100);
  const std::uint32_t a = Add(download, "ui\\a.dds");
  const std::uint32_t b = Add(download, "ui/b.dds");
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  EXPECT_TRUE(recorder.reports.empty());  // reports come from Update alone
  // At 75 percent the file must still be absent; the fourth update writes it.
  Updates(3);
  EXPECT_EQ(InStore("ui/a.dds"), "(absent)");
  Updates(1);
  // Within an update the tasks report in the order added, then one line of counts follows: ended,
  // then added. A task's "finished" comes right after its own 100, before the next task's
  // progress.
  EXPECT_EQ(recorder.reports,
            (std::vector<std::string>{"progress " + S(a) + " 25", "progress " + S(b) + " 25", "counts 0 2",
                                      "progress " + S(a) + " 50", "progress " + S(b) + " 50", "counts 0 2",
                                      "progress " + S(a) + " 75", "progress " + S(b) + " 75", "counts 0 2",
                                      "progress " + S(a) + " 100", "finished " + S(a) + " 1",
                                      "progress " + S(b) + " 100", "finished " + S(b) + " 1", "counts 2 2"}));
  EXPECT_EQ(InStore("ui/a.dds"), "image a");
  EXPECT_EQ(InStore("ui/b.dds"), "image b");
  EXPECT_FALSE(VFS::FileNeedToUpdate("ui/a.dds"));
  EXPECT_FALSE(fs::exists(base_ / "store" / "ui" / "a.dds.part"));
  EXPECT_EQ(VFS::LiveTasks(), 0);
  recorder.reports.clear();
  // Ended tasks leave nothing to report, not even counts.
  Updates(2);
  EXPECT_TRUE(recorder.reports.empty());
  download->Release();
  EXPECT_EQ(VFS::DownloadJournal().front(), "CreateDownload(1024,100)");
  EXPECT_EQ(VFS::DownloadJournal().back(), "Release");
}

TEST_F(DownloadTest, OutcomesSetByTheControlHeader) {
  // Two updates a task, so the first reports 50 and the second ends it.
  VFS::SetUpdatesPerTask(2);
  Recorder recorder;
  VFS::IDownLoad* download = VFS::CreateDownload(&recorder, 1024, 100);
  VFS::SetTaskOutcome("ui/a.dds", VFS::TaskOutcome::kFail);
  VFS::SetTaskOutcome("ui\\b.dds", VFS::TaskOutcome::kError7);
  const std::uint32_t a = Add(download, "ui/a.dds");
  const std::uint32_t b = Add(download, "ui/b.dds");
  const std::uint32_t missing = Add(download, "ui/none.dds");
  Updates(2);
  // A failing task reports no 100: its last update gives "finished" with 0, after an "error" line
  // in the case of kError7. A name the server lacks ends like kFail without any outcome set.
  EXPECT_EQ(recorder.reports,
            (std::vector<std::string>{"progress " + S(a) + " 50", "progress " + S(b) + " 50",
                                      "progress " + S(missing) + " 50", "counts 0 3", "finished " + S(a) + " 0",
                                      "error " + S(b) + " 7 0", "finished " + S(b) + " 0",
                                      "finished " + S(missing) + " 0", "counts 3 3"}));
  EXPECT_EQ(InStore("ui/a.dds"), "(absent)");
  EXPECT_EQ(InStore("ui/b.dds"), "(absent)");

  // A held task makes no step until it is let go.
  recorder.reports.clear();
  VFS::SetTaskOutcome("ui/a.dds", VFS::TaskOutcome::kHold);
  const std::uint32_t held = Add(download, "ui/a.dds");
  // Five updates are more than a task's normal life, so silence here shows that the hold works.
  // Counts are silent too, though the task is live.
  Updates(5);
  EXPECT_TRUE(recorder.reports.empty());
  EXPECT_EQ(VFS::LiveTasks(), 1);
  VFS::SetTaskOutcome("ui/a.dds", VFS::TaskOutcome::kFetch);
  Updates(2);
  // The task goes on from its start once let go. The counts carry over from the three ended before
  // it: 3 of 4, then 4 of 4.
  EXPECT_EQ(recorder.reports,
            (std::vector<std::string>{"progress " + S(held) + " 50", "counts 3 4", "progress " + S(held) + " 100",
                                      "finished " + S(held) + " 1", "counts 4 4"}));

  // A task keeps the order value it was added with while it lives.
  std::uint32_t ordered = 0;
  ASSERT_TRUE(download->AddTask("ui/a.dds", &ordered, 0, 9997, 3));
  EXPECT_EQ(VFS::TaskOrder(ordered), 9997);
  download->CancelTask(ordered);
  EXPECT_EQ(VFS::TaskOrder(ordered), -1);

  // A refused name gets no task, though the store lacks it.
  VFS::SetTaskOutcome("ui/b.dds", VFS::TaskOutcome::kRefuse);
  // 77 is a marker: a refused AddTask must leave the caller's id as it was.
  std::uint32_t refused = 77;
  EXPECT_TRUE(VFS::FileNeedToUpdate("ui/b.dds"));
  EXPECT_FALSE(download->AddTask("ui/b.dds", &refused, 0, 0, 3));
  EXPECT_EQ(refused, 77u);
  EXPECT_EQ(VFS::DownloadJournal().back(), "AddTask(ui/b.dds)=refused");
  download->Release();
}

// Tries names that climb out, are absolute or name the store folder itself, then checks that
// neither the disk nor the reports changed.
TEST_F(DownloadTest, ARefusedNameIsNeverFetchedOrWritten) {
  // Lands beside the "remote" folder, exactly where "../outside.txt" would lead, so a refusal
  // cannot be put down to a missing file.
  Write(base_ / "remote" / ".." / "outside.txt", "beside the server");
  Recorder recorder;
  VFS::IDownLoad* download = VFS::CreateDownload(&recorder, 1024, 100);
  const std::string absolute = (base_ / "remote" / "ui" / "a.dds").string();
  for (const char* name : {"../outside.txt", "ui/../../outside.txt", "..\\resources\\..\\secret", absolute.c_str(),
                           "c:\\ui\\a.dds", "", "../resources"}) {
    std::uint32_t id = 77;
    EXPECT_FALSE(download->AddTask(name, &id, 0, 0, 3)) << name;
    EXPECT_EQ(id, 77u);
  }
  EXPECT_FALSE(download->AddTask(nullptr, nullptr, 0, 0, 3));
  const std::vector<std::string> before = Files();
  // Twice a task's normal life, enough for a wrongly accepted one to finish and write.
  Updates(8);
  EXPECT_TRUE(recorder.reports.empty());
  EXPECT_EQ(Files(), before);
  // Entry 0 is the CreateDownload call, so entry 1 is the first name tried.
  EXPECT_EQ(VFS::DownloadJournal()[1], "AddTask(../outside.txt)=refused");
  download->Release();
}

// Tasks belong to their download: both may hold "ui/a.dds" at once, and cancelling or releasing
// one leaves the other's alone.
TEST_F(DownloadTest, CancelAndReleaseEndTasksWithoutReports) {
  Recorder recorder;
  VFS::IDownLoad* first = VFS::CreateDownload(&recorder, 1024, 100);
  VFS::IDownLoad* second = VFS::CreateDownload(nullptr, 0, 100);
  const std::uint32_t a = Add(first, "ui/a.dds");
  Add(first, "ui/b.dds");
  Add(second, "ui/a.dds");
  EXPECT_EQ(VFS::LiveTasks(), 3);
  first->CancelTask(a);
  // An id that no task has is ignored, and the count below drops by one only.
  first->CancelTask(999999);
  EXPECT_EQ(VFS::LiveTasks(), 2);
  second->Release();
  EXPECT_EQ(VFS::LiveTasks(), 1);

  // A notifier may release its download from a report.
  VFS::SetUpdatesPerTask(1);
  // The release happens inside Update, while the task's own report is being delivered. The second
  // update then runs with no download left.
  recorder.on_finished = [&](std::uint32_t) { first->Release(); };
  Updates(2);
  EXPECT_EQ(recorder.reports.size(), 2u);  // progress 100, finished; no counts after the release
  EXPECT_EQ(VFS::LiveDownloads(), 0);
  EXPECT_EQ(InStore("ui/b.dds"), "image b");
  EXPECT_EQ(InStore("ui/a.dds"), "(absent)");
}

// Looks at what counts as held by the store, and at when a change on disk is noticed: a landing by
// a task at once, a change from outside after RescanStore.
TEST_F(DownloadTest, TheStoreHoldsRegularFilesAndFollowsItsOwnLandingsAndARescan) {
  Write(base_ / "remote" / "ui" / "behind.dds", "written behind");
  Write(base_ / "remote" / "ui" / "link.dds", "a link");
  Write(base_ / "remote" / "ui" / "folder_link.dds", "a link to a folder");
  Write(base_ / "remote" / "ui" / "folder.dds", "a folder");
  fs::create_directories(base_ / "store" / "ui" / "folder.dds");
  fs::create_symlink(base_ / "store" / "ui" / "folder.dds", base_ / "store" / "ui" / "folder_link.dds");
  // This link leads to a file outside the store, which still counts as held since its target is a
  // regular file.
  fs::create_symlink(base_ / "remote" / "ui" / "link.dds", base_ / "store" / "ui" / "link.dds");
  // Only regular files count, links followed.
  EXPECT_TRUE(VFS::FileNeedToUpdate("ui/a.dds"));
  EXPECT_FALSE(VFS::FileNeedToUpdate("ui/link.dds"));
  // A folder under the wanted name is no file, so the file still needs fetching; a link to a
  // folder is treated alike.
  EXPECT_TRUE(VFS::FileNeedToUpdate("ui/folder.dds"));
  EXPECT_TRUE(VFS::FileNeedToUpdate("ui/folder_link.dds"));

  // A landing in a folder read already is seen at once.
  Recorder recorder;
  VFS::IDownLoad* download = VFS::CreateDownload(&recorder, 1024, 100);
  Add(download, "ui/a.dds");
  Updates(4);
  download->Release();
  ASSERT_EQ(InStore("ui/a.dds"), "image a");
  EXPECT_FALSE(VFS::FileNeedToUpdate("ui/a.dds"));
  // The other spelling must agree after the landing, and it is asked here so that the rescan below
  // has an earlier answer to overturn.
  EXPECT_FALSE(VFS::FileNeedToUpdate("..\\resources\\ui\\a.dds"));
  EXPECT_TRUE(VFS::FileNeedToUpdate("ui/b.dds"));

  // Files written or removed behind the stand-in, once it is told.
  Write(base_ / "store" / "ui" / "behind.dds", "written behind");
  fs::remove(base_ / "store" / "ui" / "a.dds");
  VFS::RescanStore();
  EXPECT_FALSE(VFS::FileNeedToUpdate("ui/behind.dds"));
  EXPECT_TRUE(VFS::FileNeedToUpdate("ui/a.dds"));
  EXPECT_TRUE(VFS::FileNeedToUpdate("..\\resources\\ui\\a.dds"));  // every spelling asked before
  EXPECT_FALSE(VFS::FileNeedToUpdate("ui/link.dds"));
}

// The journal keeps 4096 entries and drops the oldest: after 5000 calls the first one left is
// "n904", as 5000 - 4096 is 904.
TEST_F(DownloadTest, TheJournalKeepsTheLatestCallsInOrder) {
  for (int i = 0; i < 5000; ++i) VFS::FileNeedToUpdate(("n" + std::to_string(i)).c_str());
  std::vector<std::string> journal = VFS::DownloadJournal();
  ASSERT_EQ(journal.size(), 4096u);
  for (std::size_t i = 0; i < journal.size(); ++i)
    ASSERT_EQ(journal[i], "FileNeedToUpdate(n" + std::to_string(5000 - 4096 + i) + ")") << i;
  VFS::ResetDownloads();
  // A null name is journalled as well, and the reset before it leaves this as the sole entry.
  VFS::FileNeedToUpdate(nullptr);
  EXPECT_EQ(VFS::DownloadJournal(), std::vector<std::string>{"FileNeedToUpdate(null)"});
}

}  // namespace
