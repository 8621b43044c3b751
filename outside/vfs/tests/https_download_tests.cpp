// Downloads against a download server of the test's own, with its faults.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "corekit/stand_in.h"
#include "download_server/server.h"
#include "os/tick.h"
#include "vfs/download.h"
#include "vfs/stand_in.h"
#include "vfs/vfs.h"

namespace fs = std::filesystem;

namespace {

// Runs the VFS download queue against a local HTTPS server and checks three things after each
// transfer: what the notifier was told, which files are in the store, and what the totals, log or
// server recorded. The fixture gives every test its own folder with a served tree and a store
// beside it, starts a server on the first and points VFS at it. A test then queues tasks and calls
// VFS::Update, which is where transfers advance and the notifier's lists get filled. VFS settings
// are global, so the fixture sets them before each test and puts several back afterwards.
class Reports final : public VFS::IDownloadNotifier {
 public:
  // The task id is dropped, so progress of several tasks would mix in one list; the test that
  // reads it runs a single task.
  void OnProgress(std::uint32_t, std::uint32_t percent) override { progress.push_back(percent); }
  // Appends in callback order, so comparing the whole list checks the order in which tasks ended
  // as well as their results.
  void OnFinished(std::uint32_t task, bool ok) override { finished.emplace_back(task, ok); }
  void OnReport(std::uint32_t, std::uint32_t) override {}
  void OnError(std::uint32_t, int code, int) override { errors.push_back(code); }
  std::vector<std::uint32_t> progress;
  std::vector<std::pair<std::uint32_t, bool>> finished;
  std::vector<int> errors;
};

class HttpsDownloadTest : public testing::Test {
 protected:
  // The order matters: the served files exist before the server starts, and the store root and
  // server address are set before the download object is created.
  void SetUp() override {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep test processes running at the same time out of each
    // other's folders.
    base_ = fs::temp_directory_path() / ("kov_vfs_https_" + std::to_string(::getpid()) + "_" + test->name());
    // Clears what a crashed run with the same process id could have left, since the tests compare
    // the store's complete contents.
    fs::remove_all(base_);
    Write("served/ui/a.dds", "image a");
    Write("served/audio/Music/7.ogg", std::string(200000, 's'));
    fs::create_directories(base_ / "store");
    VFS::SetStoreRoot((base_ / "store").string());
    VFS::ResetDownloads();
    VFS::SetUpdatesPerTask(1);  // each task's one Update waits for its end
    VFS::ResetTransferTotals();
    server_ = Serve();
    Use(*server_);
    download_ = VFS::CreateDownload(&reports_, 1024, 100);
  }
  // Releases the download object first, while the notifier it was given and the server are still
  // alive. The folder goes last, after the store root no longer points into it.
  void TearDown() override {
    download_->Release();
    VFS::SetDownloadServer("", "");
    VFS::ResetDownloads();
    VFS::SetStoreRoot("");
    // Needed for the test that installs a manual clock; without it the next test in the process
    // would run on a clock that stands still.
    os::UseRealClock();
    server_.reset();
    fs::remove_all(base_);
  }
  void Write(const std::string& relative, const std::string& bytes) {
    fs::create_directories((base_ / relative).parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before the next one runs.
    std::ofstream(base_ / relative, std::ios::binary) << bytes;
  }
  std::unique_ptr<download_server::Server> Serve() {
    auto server = std::make_unique<download_server::Server>(
        download_server::Config{(base_ / "served").string(), "127.0.0.1", 0, "", {}});
    std::string error;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
    // function has to return the server.
    EXPECT_TRUE(server->Start(&error)) << error;
    return server;
  }
  // Pairs an address with the certificate of the same server. The refusal test skips this helper
  // to combine one server's address with another's certificate.
  static void Use(const download_server::Server& server) {
    VFS::SetDownloadServer(server.BaseUrl(), server.CertificatePem());
  }
  // Checks only that the task was accepted; whether the transfer works shows up in the notifier
  // after VFS::Update.
  std::uint32_t Add(const char* name) {
    std::uint32_t id = 0;
    EXPECT_TRUE(download_->AddTask(name, &id, 0, 0, 3)) << name;
    return id;
  }
  // The store's files, below its root.
  std::vector<std::string> Store() const {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(base_ / "store"))
      if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(base_ / "store").string());
    // Directory iteration has no specified order, so sorting makes the list comparable.
    std::sort(files.begin(), files.end());
    return files;
  }
  // Returns a marker for a missing file, so that a test can tell it from an empty one.
  std::string InStore(const std::string& relative) const {
    std::ifstream in(base_ / "store" / relative, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "(absent)";
  }

  fs::path base_;
  std::unique_ptr<download_server::Server> server_;
  // Handed to CreateDownload by address, so it has to outlive download_; TearDown releases that
  // before the members are destroyed.
  Reports reports_;
  VFS::IDownLoad* download_ = nullptr;
};

TEST_F(HttpsDownloadTest, FetchesWhatTheIndexListsIntoTheStore) {
  EXPECT_TRUE(VFS::FileNeedToUpdate("ui/a.dds"));
  // Backslashes find the same index entry as the forward slashes used when the task is added
  // below.
  EXPECT_TRUE(VFS::FileNeedToUpdate("audio\\Music\\7.ogg"));
  // A name the index does not list counts as needing no update.
  EXPECT_FALSE(VFS::FileNeedToUpdate("ui/none.dds"));
  const std::uint32_t a = Add("ui/a.dds");
  const std::uint32_t song = Add("audio/Music/7.ogg");
  // One call finishes both tasks, because SetUp allows each task a single Update.
  VFS::Update(0, 0);
  EXPECT_EQ(reports_.finished, (std::vector<std::pair<std::uint32_t, bool>>{{a, true}, {song, true}}));
  EXPECT_EQ(InStore("ui/a.dds"), "image a");
  EXPECT_EQ(InStore("audio/Music/7.ogg"), std::string(200000, 's'));
  EXPECT_FALSE(VFS::FileNeedToUpdate("ui/a.dds"));
  // The index once, then each file.
  const std::vector<download_server::RequestRecord> requests = server_->Requests();
  // Three update checks and two tasks cost one index request and two file requests, so the index
  // is kept after its first use.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].path, "/index");
  // Both counted as they landed, each checked against the index.
  const VFS::TransferTotals totals = VFS::CurrentTransferTotals();
  EXPECT_EQ(totals.files, 2);
  // "image a" is 7 bytes and the song 200000, together 200007.
  EXPECT_EQ(totals.bytes, 200007u);
  EXPECT_EQ(totals.verified, 2);
  EXPECT_EQ(totals.failed, 0);
}

TEST_F(HttpsDownloadTest, UnpacedTasksReportAsTheBytesArrive) {
  // With 0 an Update no longer waits for the task's end, so the loop below has to keep calling it
  // and can see progress in between.
  VFS::SetUpdatesPerTask(0);
  server_->SetFault("audio/Music/7.ogg", download_server::Fault::kSlow);  // about a second
  Add("audio/Music/7.ogg");
  // Bounds the loop at 60 seconds, so a transfer that never ends fails the test instead of hanging
  // it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (reports_.finished.empty() && std::chrono::steady_clock::now() < deadline) {
    VFS::Update(0, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(reports_.finished.size(), 1u);
  EXPECT_TRUE(reports_.finished[0].second);
  // A lone report of 100 at the end would not pass: at least three are needed to show that they
  // came during the transfer.
  ASSERT_GE(reports_.progress.size(), 3u);
  EXPECT_TRUE(std::is_sorted(reports_.progress.begin(), reports_.progress.end()));
  // Together with the sort check this means strictly rising: 0, 50, 50, 100 is sorted but fails
  // here on the repeated 50.
  EXPECT_EQ(std::adjacent_find(reports_.progress.begin(), reports_.progress.end()), reports_.progress.end());
  EXPECT_EQ(reports_.progress.back(), 100u);
  EXPECT_EQ(InStore("audio/Music/7.ogg"), std::string(200000, 's'));
}

TEST_F(HttpsDownloadTest, AWrongDigestAShortBodyOrADroppedConnectionFailsTheTaskAndLeavesNothing) {
  using download_server::Fault;
  for (const Fault fault : {Fault::kCorruptByte, Fault::kShortBody, Fault::kDrop, Fault::kNotFound}) {
    SCOPED_TRACE(download_server::FaultName(fault));
    server_->SetFault("audio/Music/7.ogg", fault);
    // The notifier gathers over the whole test, so each fault starts from an empty list.
    reports_.finished.clear();
    const std::uint32_t song = Add("audio/Music/7.ogg");
    VFS::Update(0, 0);
    EXPECT_EQ(reports_.finished, (std::vector<std::pair<std::uint32_t, bool>>{{song, false}}));
    EXPECT_EQ(Store(), std::vector<std::string>{});
  }
  EXPECT_TRUE(reports_.errors.empty());  // none of them is a write failure
  const VFS::TransferTotals totals = VFS::CurrentTransferTotals();
  EXPECT_EQ(totals.files, 0);
  // One failure for each of the four faults in the loop.
  EXPECT_EQ(totals.failed, 4);
}

TEST_F(HttpsDownloadTest, ALargeBodyIsCheckedWholeAgainstTheIndex) {
  // Large enough to be hashed behind the writer, in pieces of every length.
  std::string song(3 << 20, '\0');
  // Varied bytes make the digest depend on the order of the pieces, which a run of one character
  // would not: the first three are 0, 187 and 119.
  for (std::size_t i = 0; i < song.size(); ++i) song[i] = static_cast<char>((i * 2654435761u) >> 13);
  // Written before anything has asked for the index, so the index lists it and its digest can be
  // checked; UnlistedDownloadTest does it the other way round.
  Write("served/audio/Music/8.ogg", song);
  const std::uint32_t whole = Add("audio/Music/8.ogg");
  VFS::Update(0, 0);
  EXPECT_EQ(reports_.finished, (std::vector<std::pair<std::uint32_t, bool>>{{whole, true}}));
  // A plain comparison keeps a mismatch from printing megabytes of binary data.
  EXPECT_TRUE(InStore("audio/Music/8.ogg") == song);

  // One byte in its middle changed: refused, nothing left.
  fs::remove(base_ / "store" / "audio" / "Music" / "8.ogg");
  // The file was removed behind the store's back, so the store has to look at its folder again
  // before the second download.
  VFS::RescanStore();
  server_->SetFault("audio/Music/8.ogg", download_server::Fault::kCorruptByte);
  const std::uint32_t corrupt = Add("audio/Music/8.ogg");
  VFS::Update(0, 0);
  // Looks at the last entry, since the first download's success is still in the list.
  EXPECT_EQ(reports_.finished.back(), (std::pair<std::uint32_t, bool>{corrupt, false}));
  EXPECT_EQ(Store(), std::vector<std::string>{});
  const VFS::TransferTotals totals = VFS::CurrentTransferTotals();
  EXPECT_EQ(totals.verified, 1);
  EXPECT_EQ(totals.failed, 1);
}

TEST_F(HttpsDownloadTest, AStalledTransferFailsAfterTheIdleLimitOnTheTickClock) {
  // Time moves only when the test advances it, so the idle limit is reached without waiting for
  // it.
  os::UseManualClock(1000);
  // An Update that waited for the task's end would be stuck on a transfer that has stalled.
  VFS::SetUpdatesPerTask(0);
  server_->SetFault("audio/Music/7.ogg", download_server::Fault::kStall);
  Add("audio/Music/7.ogg");
  // The request goes out and the head comes back, which resets the idle
  // clock; the head is not visible from here, so the wait is generous for a
  // loaded machine.
  for (int i = 0; i < 400; ++i) {
    VFS::Update(0, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Brackets the limit: after 29000 ticks the task still runs, and after 1001 more, 30001 in all,
  // it has failed.
  os::AdvanceManualClock(29000);
  VFS::Update(0, 0);
  EXPECT_TRUE(reports_.finished.empty());
  EXPECT_EQ(Store().size(), 1u);  // the part file
  EXPECT_EQ(fs::path(Store().front()).extension(), ".part");
  os::AdvanceManualClock(1001);
  VFS::Update(0, 0);
  ASSERT_EQ(reports_.finished.size(), 1u);
  EXPECT_FALSE(reports_.finished[0].second);
  EXPECT_EQ(Store(), std::vector<std::string>{});
}

TEST_F(HttpsDownloadTest, AVanishedServerFailsTheTask) {
  EXPECT_TRUE(VFS::FileNeedToUpdate("ui/a.dds"));  // the index arrived
  // Stopped only once the index is in, so the failure belongs to the file's own request and not to
  // a missing index.
  server_->Stop();
  const std::uint32_t a = Add("ui/a.dds");
  VFS::Update(0, 0);
  EXPECT_EQ(reports_.finished, (std::vector<std::pair<std::uint32_t, bool>>{{a, false}}));
  EXPECT_EQ(Store(), std::vector<std::string>{});
}

TEST_F(HttpsDownloadTest, AServerWithoutTheTrustedCertificateOrOverHttpIsRefused) {
  // Serves the same folder, so the certificate is what differs between the two.
  const std::unique_ptr<download_server::Server> other = Serve();
  VFS::SetDownloadServer(server_->BaseUrl(), other->CertificatePem());
  EXPECT_FALSE(VFS::FileNeedToUpdate("ui/a.dds"));  // no index from an untrusted server
  const std::uint32_t a = Add("ui/a.dds");
  std::uint32_t url_task = 0;
  // The URL is well formed, so the task is accepted here; it fails when Update tries to connect.
  ASSERT_TRUE(download_->AddUrlTask((server_->BaseUrl() + "/files/ui/a.dds").c_str(), "ui/u.dds", &url_task, 0, 0, 3));
  VFS::Update(0, 0);
  EXPECT_EQ(reports_.finished, (std::vector<std::pair<std::uint32_t, bool>>{{a, false}, {url_task, false}}));
  // The connection is refused during the TLS handshake, before any HTTP request reaches the
  // server.
  EXPECT_TRUE(server_->Requests().empty());

  std::string http = server_->BaseUrl();
  // Swaps the five characters "https" for "http" and leaves host and port as they were.
  http.replace(0, 5, "http");
  VFS::SetDownloadServer(http, server_->CertificatePem());
  EXPECT_FALSE(VFS::FileNeedToUpdate("ui/a.dds"));
  EXPECT_TRUE(server_->Requests().empty());
  EXPECT_EQ(Store(), std::vector<std::string>{});
}

TEST_F(HttpsDownloadTest, UrlTasksTakeHttpsIntoTheStoreOnly) {
  const std::string url = server_->BaseUrl() + "/files/audio/Music/7.ogg";
  std::string http = url;
  http.replace(0, 5, "http");
  // A recognisable value: it must still be 77 after the refusals, which shows that a refused task
  // leaves the caller's id alone.
  std::uint32_t id = 77;
  // The first three rows have a source that is not https or lacks a host. The other four have a
  // good source and a local name that climbs out of the store, is absolute or is empty;
  // "audio/../../7.ogg" climbs only once its parts are resolved.
  for (const auto& [source, local] :
       std::vector<std::pair<std::string, std::string>>{{http, "../resources/audio/Music/7.ogg"},
                                                        {"ftp://127.0.0.1/7.ogg", "audio/7.ogg"},
                                                        {"https://", "audio/7.ogg"},
                                                        {url, "../outside.ogg"},
                                                        {url, "/tmp/7.ogg"},
                                                        {url, "audio/../../7.ogg"},
                                                        {url, ""}}) {
    EXPECT_FALSE(download_->AddUrlTask(source.c_str(), local.c_str(), &id, 0, 0, 3)) << source << " " << local;
  }
  EXPECT_FALSE(download_->AddUrlTask(nullptr, "a.ogg", &id, 0, 0, 3));
  EXPECT_FALSE(download_->AddUrlTask(url.c_str(), nullptr, &id, 0, 0, 3));
  EXPECT_EQ(id, 77u);
  // Entry 0 was journalled before the loop, so the first refused row is entry 1.
  EXPECT_EQ(VFS::DownloadJournal()[1], "AddUrlTask(" + http + ",../resources/audio/Music/7.ogg)=refused");

  // The client's spelling of its folder, and the index's check of a server file.
  ASSERT_TRUE(download_->AddUrlTask(url.c_str(), "../resources/audio/Music/7.ogg", &id, 0, 0, 3));
  VFS::Update(0, 0);
  EXPECT_EQ(reports_.finished, (std::vector<std::pair<std::uint32_t, bool>>{{id, true}}));
  EXPECT_EQ(InStore("audio/Music/7.ogg"), std::string(200000, 's'));
  // Removes the good copy, so that an empty store at the end shows the corrupt one was not kept.
  fs::remove(base_ / "store" / "audio" / "Music" / "7.ogg");
  server_->SetFault("audio/Music/7.ogg", download_server::Fault::kCorruptByte);
  ASSERT_TRUE(download_->AddUrlTask(url.c_str(), "audio/Music/7.ogg", &id, 0, 0, 3));
  VFS::Update(0, 0);
  EXPECT_FALSE(reports_.finished.back().second);
  EXPECT_EQ(Store(), std::vector<std::string>{});
}

// A URL task of a file the index does not list (written after the index
// came), as a song's is.
class UnlistedDownloadTest : public HttpsDownloadTest {
 protected:
  void SetUp() override {
    HttpsDownloadTest::SetUp();
    // Asking about any file makes VFS fetch the index. It has to happen before the next line, or
    // the song would be listed.
    EXPECT_TRUE(VFS::FileNeedToUpdate("ui/a.dds"));  // the index came
    Write("served/songs/9.ogg", std::string(300, 'n'));
    url_ = server_->BaseUrl() + "/files/songs/9.ogg";
  }
  // Adds the task, runs it to its end: whether it succeeded.
  bool Fetch() {
    std::uint32_t id = 0;
    EXPECT_TRUE(download_->AddUrlTask(url_.c_str(), "audio/Music/9.ogg", &id, 0, 0, 3));
    reports_.finished.clear();
    VFS::Update(0, 0);
    EXPECT_EQ(reports_.finished.size(), 1u);
    // True only if the reported task is the one just added and it succeeded; an empty list gives
    // false without reading its first entry.
    return !reports_.finished.empty() && reports_.finished[0].first == id && reports_.finished[0].second;
  }
  std::string url_;
};

// Only a 2xx answer's body becomes the file: another answer fails the task
// with its status in the line and leaves nothing; a redirect is followed
// only to https on the same host, and only a few hops.
TEST_F(UnlistedDownloadTest, AnAnswerOtherThanTheFileFailsWithItsStatusAndLeavesNothing) {
  using download_server::Fault;
  // The expected texts stop before the port, which differs from server to server.
  const struct {
    Fault fault;
    std::string line;
  } refused[] = {
      {Fault::kRedirectHttp, "failed: answered 302 to http://127.0.0.1:"},
      {Fault::kRedirectHost, "failed: answered 302 to https://localhost:"},
      {Fault::kRedirectLoop, "after 3 redirects"},
      {Fault::kNotFound, "failed: answered 404"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(download_server::FaultName(r.fault));
    server_->SetFault("songs/9.ogg", r.fault);
    // A new capture for each fault, so a line logged for an earlier one cannot satisfy this check.
    corekit::LogCapture log;
    EXPECT_FALSE(Fetch());
    EXPECT_TRUE(log.Contains(r.line)) << testing::PrintToString(log.Texts());
    EXPECT_EQ(Store(), std::vector<std::string>{});
  }
  // Over https on the same host it is the file.
  server_->SetFault("songs/9.ogg", Fault::kRedirect);
  EXPECT_TRUE(Fetch());
  EXPECT_EQ(InStore("audio/Music/9.ogg"), std::string(300, 'n'));
  EXPECT_EQ(server_->Requests().back().path, "/files/songs/9.ogg");
}

// Past the size cap a transfer fails: before the body when its answer
// announces more, as the bytes come when it announces nothing.
TEST_F(UnlistedDownloadTest, ATransferPastTheSizeCapFailsBeforeItsBodyOrAsItsBytesCome) {
  // Pins the default cap, 268435456 bytes, before the test lowers it.
  EXPECT_EQ(VFS::CurrentTransferLimits().max_bytes, std::uint64_t{256} << 20);
  VFS::TransferLimits limits = VFS::CurrentTransferLimits();
  // 64 << 10 is 65536, the number both expected log lines quote.
  limits.max_bytes = 64 << 10;
  VFS::SetTransferLimits(limits);
  using download_server::Fault;
  const struct {
    Fault fault;
    std::string line;
  } over[] = {
      {Fault::kHuge, "failed: its answer announces 2147483648 bytes, more than the 65536 it may have"},
      {Fault::kEndless, "failed: more than the 65536 bytes it may have"},
  };
  for (const auto& o : over) {
    SCOPED_TRACE(download_server::FaultName(o.fault));
    server_->SetFault("songs/9.ogg", o.fault);
    corekit::LogCapture log;
    EXPECT_FALSE(Fetch());
    EXPECT_TRUE(log.Contains(o.line)) << testing::PrintToString(log.Texts());
    EXPECT_EQ(Store(), std::vector<std::string>{});
  }
  // What the server got out before the client left.
  for (const download_server::RequestRecord& r : server_->Requests()) EXPECT_LT(r.sent, 16u << 20) << r.fault;
}

// A byte a second fails under the minimum rate, and, with no minimum, at
// the deadline.
TEST_F(UnlistedDownloadTest, ADripFailsUnderTheMinimumRateOrAtTheDeadline) {
  // At a byte a second the 300-byte file would take about five minutes, so one of the limits has
  // to end it.
  server_->SetFault("songs/9.ogg", download_server::Fault::kDrip);
  VFS::TransferLimits limits = VFS::CurrentTransferLimits();
  limits.min_rate = 100;
  limits.min_rate_seconds = 1;
  VFS::SetTransferLimits(limits);
  {
    // The inner scope ends this capture before the second one starts, which keeps the two
    // failures' lines apart.
    corekit::LogCapture log;
    EXPECT_FALSE(Fetch());
    EXPECT_TRUE(log.Contains("Less than 100 bytes/sec transferred the last 1 seconds"))
        << testing::PrintToString(log.Texts());
  }
  // Zero turns the rate check off, leaving the one-second deadline to stop the transfer.
  limits.min_rate = 0;
  limits.deadline_seconds = 1;
  VFS::SetTransferLimits(limits);
  corekit::LogCapture log;
  EXPECT_FALSE(Fetch());
  EXPECT_TRUE(log.Contains("timed out after 1")) << testing::PrintToString(log.Texts());
  EXPECT_EQ(Store(), std::vector<std::string>{});
}

TEST_F(HttpsDownloadTest, AFileThatCannotBeWrittenIsErrorSeven) {
  // A regular file named "ui" makes it impossible to create the folder that ui/a.dds needs.
  std::ofstream(base_ / "store" / "ui") << "a file where the folder goes";
  const std::uint32_t a = Add("ui/a.dds");
  VFS::Update(0, 0);
  // A write failure reaches OnError as well as OnFinished, unlike the transfer faults tested
  // above, which leave the error list empty.
  EXPECT_EQ(reports_.errors, std::vector<int>{7});
  EXPECT_EQ(reports_.finished, (std::vector<std::pair<std::uint32_t, bool>>{{a, false}}));
  EXPECT_EQ(InStore("ui/a.dds"), "(absent)");
}

}  // namespace
