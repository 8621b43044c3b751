/*
 * Checks the life of the manager's current download, of which there is at most one at a time. A
 * task asks for a scene, a window or a named file list and sleeps while files are missing; Update
 * moves the download on, ends it and emits the signals, and the following scheduler pass gives the
 * task its answer. Frame does these steps in that order, while tests that call RunTaskPass or
 * Update alone stop in between to look at the half-way state. Results, emitted payloads and what
 * the windows were told are then compared.
 */
#include "platform/client_frame/tui_framework_imp/download_resource/download_resource_manager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/client_frame/tui_framework_imp/tests/download_resource/download_fixture.h"

namespace {

namespace ds = download_state;
using download_test::FileList;
using download_test::ResWnd;
using kit_test::Bytes;
using Payload = std::vector<std::uint8_t>;
namespace a_resource = KOV_CLIENT::a_resource;

// The ended signal's payload.
Payload Ended(const char* name, a_resource::Outcome outcome, int kind) {
  return Bytes(name, static_cast<int>(outcome), kind);
}

// Start value of the results; a result that still holds it belongs to a task that has not
// returned.
constexpr std::uint32_t kUnset = 99;

class CurrentDownloadTest : public download_test::ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    // A file takes two store updates, so one frame brings a download to 50 percent and the second
    // ends it. The frame counts and percentages in the tests rest on this.
    VFS::SetUpdatesPerTask(2);
    // Each file's content is its own path, so a stored file shows which one was fetched.
    for (const char* file : {"ui/a.dds", "ui/b.dds", "ui/c.dds"}) OnServer(file, file);
    AList("one.xml", Entry("scene", {"ui/a.dds", "ui/b.dds"}) + Entry("other", {"ui/c.dds"}) +
                         Entry("wnd", {"ui/a.dds"}) + Entry("mg", {"mini_game"}) + Entry("present", {"ui/here.dds"}));
    // Already in the store, so the scene "present" has nothing to download.
    InStore("ui/here.dds", "here");
  }
  // Starts a task that downloads scene and keeps the answer in *result.
  void SceneTask(const std::string& scene, std::uint32_t kind, std::uint32_t* result) {
    // The name and kind are copied because the task may run on after this call has returned. The
    // variable behind result must outlive the task, as it is written only when DownloadScene comes
    // back.
    corekit::StartTask(
        [this, scene, kind, result](TaskToken& token) { *result = manager->DownloadScene(token, scene, kind); });
  }
  void WindowTask(ResWnd* window, std::uint32_t* result) {
    corekit::StartTask([this, window, result](TaskToken& token) { *result = manager->DownloadWindow(token, window); });
  }
  // Pairs of signal and payload, so that one comparison covers order, ids and contents.
  std::vector<std::pair<int, Payload>> Emitted() const {
    std::vector<std::pair<int, Payload>> out;
    for (const auto& e : signals.emissions()) out.emplace_back(e.signal, e.payload);
    return out;
  }
};

// A name never seen counts as still to be downloaded, while an empty name, a window without one
// and a null window need nothing and are ready. Forgetting an unknown name does no harm.
TEST_F(CurrentDownloadTest, StatesOfUnknownAndEmptyNames) {
  auto& m = Make();
  EXPECT_EQ(m.GetState("never"), a_resource::kDownloading);
  EXPECT_EQ(m.GetState(""), a_resource::kReady);
  m.ForgetState("never");
  ResWnd nameless;
  EXPECT_EQ(m.GetWindowState(&nameless), a_resource::kReady);
  EXPECT_EQ(m.GetWindowState(nullptr), a_resource::kReady);
}

TEST_F(CurrentDownloadTest, ASceneWithoutEntryEndsAtTheNextUpdateWithoutQualityValues) {
  auto& m = Make();
  std::uint32_t result = kUnset;
  SceneTask("no_entry", 4, &result);
  corekit::RunTaskPass();
  EXPECT_EQ(result, a_resource::kReady);  // not suspended
  EXPECT_EQ(corekit::LiveTaskCount(), 0);
  // The task already has its answer, but the manager stays occupied until Update has sent the
  // closing signals. No started signal is sent on this path.
  EXPECT_TRUE(m.HasCurrentDownload());
  EXPECT_TRUE(signals.emissions().empty());
  m.Update(16);
  EXPECT_FALSE(m.HasCurrentDownload());
  EXPECT_EQ(Emitted(), (std::vector<std::pair<int, Payload>>{
                           {ds::kProgress, Bytes(100, 4)}, {ds::kEnded, Ended("no_entry", a_resource::kEndDone, 4)}}));
  // A scene whose files are all present goes the same way.
  signals.Clear();
  SceneTask("present", 4, &result);
  corekit::RunTaskPass();
  EXPECT_EQ(result, a_resource::kReady);
  m.Update(16);
  EXPECT_EQ(SignalIds(), (std::vector<int>{ds::kProgress, ds::kEnded}));
}

// The entry's one name is not put on the server, yet the task sleeps and the started signal goes
// out, unlike for a scene with nothing to fetch. One frame is enough to end it as ready.
TEST_F(CurrentDownloadTest, AListNamingMiniGameAlwaysWaits) {
  auto& m = Make();
  std::uint32_t result = kUnset;
  SceneTask("mg", 0, &result);
  corekit::RunTaskPass();
  EXPECT_EQ(result, kUnset);
  EXPECT_EQ(m.GetState("mg"), a_resource::kDownloading);
  EXPECT_EQ(Emitted().front(), (std::pair<int, Payload>{ds::kStarted, Bytes(0, "mg")}));
  Frame();
  EXPECT_EQ(result, a_resource::kReady);
}

TEST_F(CurrentDownloadTest, ASecondTaskRetriesEveryPassUntilTheFirstIsCleared) {
  auto& m = Make();
  std::uint32_t first = kUnset, second = kUnset;
  SceneTask("scene", 1, &first);
  SceneTask("other", 1, &second);
  corekit::RunTaskPass();
  // This alone does not show that "other" has started, since an unknown name gives the same state.
  EXPECT_EQ(m.GetState("other"), a_resource::kDownloading);
  // While the first runs the second sleeps a pass at a time: each pass runs it.
  for (int pass = 0; pass < 3; ++pass) EXPECT_GE(corekit::RunTaskPass(), 1);
  Frames(2);  // the first ends and is cleared
  EXPECT_EQ(first, a_resource::kReady);
  EXPECT_EQ(second, kUnset);
  // The second task first has to wake and find the manager free, and its file then needs two
  // updates, hence more frames than the first.
  Frames(3);
  EXPECT_EQ(second, a_resource::kReady);
  // Progress and quality signals are left out; what counts is that the first download's end comes
  // before the second one's start.
  std::vector<std::pair<int, Payload>> ends;
  for (const auto& e : Emitted())
    if (e.first == ds::kStarted || e.first == ds::kEnded) ends.push_back(e);
  EXPECT_EQ(ends, (std::vector<std::pair<int, Payload>>{{ds::kStarted, Bytes(1, "scene")},
                                                        {ds::kEnded, Ended("scene", a_resource::kEndDone, 1)},
                                                        {ds::kStarted, Bytes(1, "other")},
                                                        {ds::kEnded, Ended("other", a_resource::kEndDone, 1)}}));
  EXPECT_EQ(StoreFile("ui/c.dds"), "ui/c.dds");
}

TEST_F(CurrentDownloadTest, OutsideATaskABusyManagerAnswersAtOnce) {
  auto& m = Make();
  std::uint32_t first = kUnset;
  SceneTask("scene", 1, &first);
  corekit::RunTaskPass();
  // With a null token there is no task to put to sleep, so the call fails instead of waiting for
  // its turn. The running download is not disturbed.
  TaskToken none(nullptr);
  EXPECT_EQ(m.DownloadScene(none, "other", 1), a_resource::kFailed);
  Frames(2);
  EXPECT_EQ(first, a_resource::kReady);
}

// A missing window, owner or name is a failure, but a window with an empty resource name is ready,
// as it has nothing to load. None of these calls occupies the manager or emits a signal.
TEST_F(CurrentDownloadTest, WindowFormsWithoutWindowOrName) {
  auto& m = Make();
  std::uint32_t result = kUnset;
  WindowTask(nullptr, &result);
  corekit::RunTaskPass();
  EXPECT_EQ(result, a_resource::kFailed);
  ResWnd nameless;
  WindowTask(&nameless, &result);
  corekit::RunTaskPass();
  EXPECT_EQ(result, a_resource::kReady);
  EXPECT_FALSE(m.HasCurrentDownload());
  ResWnd owner("named");
  const FileList files{"ui/a.dds"};
  corekit::StartTask([&](TaskToken& token) {
    EXPECT_EQ(m.DownloadNamed(token, nullptr, "named", &files, 1), a_resource::kFailed);
    EXPECT_EQ(m.DownloadNamed(token, &owner, nullptr, &files, 1), a_resource::kFailed);
  });
  corekit::RunTaskPass();
  EXPECT_TRUE(signals.emissions().empty());
  EXPECT_TRUE(nameless.told.empty());
}

TEST_F(CurrentDownloadTest, ANamedListWaitsForItsFilesOnly) {
  auto& m = Make();
  ResWnd owner("owner");
  const FileList present{"ui/here.dds"};
  const FileList missing{"ui/c.dds"};
  std::uint32_t at_once = kUnset, waited = kUnset;
  // "named" has no A-list entry; the list passed in decides. The first call leaves the manager
  // free, so the same task can go on to the second at once. The lists and results are captured by
  // reference and must live until the task ends.
  corekit::StartTask([&](TaskToken& token) {
    at_once = m.DownloadNamed(token, &owner, "named", &present, 3);
    waited = m.DownloadNamed(token, &owner, "named", &missing, 3);
  });
  corekit::RunTaskPass();
  EXPECT_EQ(at_once, a_resource::kReady);  // no entry: nothing was set
  EXPECT_EQ(waited, kUnset);
  EXPECT_EQ(Emitted().front(), (std::pair<int, Payload>{ds::kStarted, Bytes(3, "named")}));
  Frames(2);
  EXPECT_EQ(waited, a_resource::kReady);
  EXPECT_EQ(owner.told.back(), "notify done named");
}

TEST_F(CurrentDownloadTest, TheTimeOutFailsTheDownloadOnTheFrameItIsReached) {
  // Must be stored before Make, because the constructor reads the limit, here 1 second or 1000 ms.
  InStore("config/client/alist_download.xml", "<s><enable>true</enable><time>1</time></s>");
  // Held files never finish, so only the time-out can end this download.
  VFS::SetTaskOutcome("ui/c.dds", VFS::TaskOutcome::kHold);
  Make();
  std::uint32_t result = kUnset;
  SceneTask("other", 6, &result);
  corekit::RunTaskPass();
  // 600 + 399 = 999 ms is still below the limit; the next frame of 1 ms reaches 1000 and fails the
  // download in that same frame.
  Frame(600);
  Frame(399);
  EXPECT_EQ(result, kUnset);
  signals.Clear();
  corekit::LogCapture log;
  Frame(1);
  EXPECT_EQ(result, a_resource::kFailed);
  EXPECT_TRUE(log.Contains("alist [other] loading time out\n"));
  EXPECT_EQ(Emitted(), (std::vector<std::pair<int, Payload>>{
                           {ds::kQosValue, Bytes(73, 1000)},
                           {ds::kQosValue, Bytes(74, static_cast<int>(a_resource::kProgressFailed))},
                           {ds::kQosText, Bytes(75, "other")},
                           {ds::kQosReport, Bytes(11)},
                           {ds::kProgress, Bytes(0, 6)},
                           {ds::kEnded, Ended("other", a_resource::kEndFailed, 6)},
                       }));
  EXPECT_EQ(VFS::LiveTasks(), 0);  // the helper's downloads ended with it
  // Switched off, the same wait goes on.
  InStore("config/client/alist_download.xml", "<s><enable>false</enable><time>1</time></s>");
  // Frame drives the fixture's manager, so this one is updated by hand: 4 x 1000 ms is well past
  // the limit, and the download still runs.
  KOV_CLIENT::CDownloadResourceManager off(errors, ui);
  corekit::StartTask([&](TaskToken& token) { result = off.DownloadScene(token, "other", 6); });
  corekit::RunTaskPass();
  for (int i = 0; i < 4; ++i) off.Update(1000);
  EXPECT_TRUE(off.HasCurrentDownload());
  // The task waits inside off, which is local, so it is cancelled and resumed before off goes out
  // of scope.
  off.CancelSceneDownload("other");
  corekit::RunTaskPass();
  EXPECT_EQ(result, a_resource::kCancelled);
}

TEST_F(CurrentDownloadTest, CancellingByAnotherNameDoesNothingAndByItsOwnResumesTheTask) {
  auto& m = Make();
  std::uint32_t result = kUnset;
  SceneTask("scene", 2, &result);
  corekit::RunTaskPass();
  m.CancelSceneDownload("other");
  // The window bears the same name as the running scene, but a window cancel does not touch a
  // scene's download.
  ResWnd window("scene");
  m.CancelWindowDownload(&window);
  m.CancelWindowDownload(nullptr);
  EXPECT_TRUE(m.HasCurrentDownload());
  signals.Clear();
  // The download is cleared and the ended signal sent within the call, with no progress or quality
  // signals. The waiting task learns of it only in the next pass, and the state stays cancelled
  // afterwards.
  m.CancelSceneDownload("scene");
  EXPECT_FALSE(m.HasCurrentDownload());
  EXPECT_EQ(Emitted(),
            (std::vector<std::pair<int, Payload>>{{ds::kEnded, Ended("scene", a_resource::kEndCancelled, 2)}}));
  EXPECT_EQ(VFS::LiveTasks(), 0);
  corekit::RunTaskPass();
  EXPECT_EQ(result, a_resource::kCancelled);
  EXPECT_EQ(m.GetState("scene"), a_resource::kCancelled);
}

TEST_F(CurrentDownloadTest, ASceneCancelLeavesAWindowsDownloadThatStartedLater) {
  auto& m = Make();
  std::uint32_t scene = kUnset, window_result = kUnset;
  SceneTask("present", 0, &scene);
  corekit::RunTaskPass();
  m.Update(16);  // the scene's download ended; the scene name stays the last one
  ResWnd window("wnd");
  WindowTask(&window, &window_result);
  corekit::RunTaskPass();
  ASSERT_TRUE(m.HasCurrentDownload());
  // The name matches the last scene, but the current download now belongs to the window, so the
  // name alone must not be enough to cancel it.
  m.CancelSceneDownload("present");
  EXPECT_TRUE(m.HasCurrentDownload());
  Frames(3);
  EXPECT_EQ(window_result, a_resource::kReady);
}

TEST_F(CurrentDownloadTest, PendingWindows) {
  auto& m = Make();
  ResWnd window("wnd");
  EXPECT_FALSE(m.IsWindowPending(nullptr));
  EXPECT_TRUE(m.IsWindowPending(&window));  // never downloaded
  std::uint32_t result = kUnset;
  WindowTask(&window, &result);
  corekit::RunTaskPass();
  Frames(3);
  EXPECT_EQ(result, a_resource::kReady);
  EXPECT_FALSE(m.IsWindowPending(&window));
  // A forced window is pending even when its files have been downloaded.
  window.forced = true;
  EXPECT_TRUE(m.IsWindowPending(&window));
}

// Both cases send the same signals in the same order and differ only in progress, percentage and
// outcome. When b.dds fails, a.dds stands at 100 and b.dds at 50, which averages to 75. The
// counters still end at 2 of 2, so a failed file counts as finished.
TEST_F(CurrentDownloadTest, TheSignalsOfASuccessfulAndOfAFailedDownload) {
  const struct {
    VFS::TaskOutcome second_file;
    a_resource::State state;
    a_resource::Progress progress;
    a_resource::Outcome outcome;
    int final_percent;
  } cases[] = {{VFS::TaskOutcome::kFetch, a_resource::kReady, a_resource::kProgressDone, a_resource::kEndDone, 100},
               {VFS::TaskOutcome::kFail, a_resource::kFailed, a_resource::kProgressFailed, a_resource::kEndFailed, 75}};
  for (const auto& c : cases) {
    VFS::SetTaskOutcome("ui/b.dds", c.second_file);
    // Files left from the previous case would count as present, and the download would not start.
    for (const char* file : {"ui/a.dds", "ui/b.dds"}) OffStore(file);
    Make();
    std::uint32_t state = kUnset;
    SceneTask("scene", 5, &state);
    corekit::RunTaskPass();
    Frames(2);
    EXPECT_EQ(state, c.state);
    EXPECT_EQ(Emitted(), (std::vector<std::pair<int, Payload>>{
                             {ds::kStarted, Bytes(5, "scene")},
                             {ds::kProgress, Bytes(50, 5)},
                             {ds::kCounters, Bytes(0, 2)},
                             {ds::kQosValue, Bytes(73, 16)},  // counted while it ran: one frame
                             {ds::kQosValue, Bytes(74, static_cast<int>(c.progress))},
                             {ds::kQosText, Bytes(75, "scene")},
                             {ds::kQosReport, Bytes(11)},
                             {ds::kProgress, Bytes(c.final_percent, 5)},
                             {ds::kCounters, Bytes(2, 2)},
                             {ds::kEnded, Ended("scene", c.outcome, 5)},
                         }))
        << c.outcome;
    // The log outlives each manager, so it is emptied for the next case.
    signals.Clear();
  }
  EXPECT_EQ(StoreFile("ui/a.dds"), "ui/a.dds");
}

TEST_F(CurrentDownloadTest, TheOwnerHearsEveryFrameAndMayKeepAFailureQuiet) {
  Make();
  ResWnd window("wnd");
  window.quick = false;
  std::uint32_t result = kUnset;
  WindowTask(&window, &result);
  corekit::RunTaskPass();
  // DownloadWindow takes no kind; its started signal carries 1.
  EXPECT_EQ(Emitted().front(), (std::pair<int, Payload>{ds::kStarted, Bytes(1, "wnd")}));
  Frames(2);
  EXPECT_EQ(result, a_resource::kReady);
  // In each frame the percentage comes first and the notification second.
  EXPECT_EQ(window.told,
            (std::vector<std::string>{"progress 50", "notify running wnd", "progress 100", "notify done wnd"}));

  VFS::SetTaskOutcome("ui/a.dds", VFS::TaskOutcome::kFail);
  // Without this the file fetched above would be found in the store and nothing could fail.
  OffStore("ui/a.dds");
  ResWnd quiet("wnd");
  // This holds back the ended signal only; the window itself is still told of the failure.
  quiet.report_failure = false;
  signals.Clear();
  WindowTask(&quiet, &result);
  corekit::RunTaskPass();
  Frames(2);
  EXPECT_EQ(result, a_resource::kFailed);
  EXPECT_EQ(quiet.told.back(), "notify failed wnd");
  EXPECT_EQ(SignalIds().back(), ds::kProgress);  // no finish signal
}

TEST_F(CurrentDownloadTest, AWindowDestroyedWhileItsTaskWaitsIsNotAskedAgain) {
  Make();
  // On the heap, so that the window can go away between two passes while its task sleeps.
  auto* window = new ResWnd("wnd");
  // Make gave the manager to this host UI object, which is how the window's destructor reaches it
  // to cancel.
  window->SetHostUI(ui);
  std::uint32_t result = kUnset;
  WindowTask(window, &result);
  corekit::RunTaskPass();
  delete window;  // cancels its download
  // The task wakes with the window gone, so DownloadWindow must return its answer without using
  // the pointer again.
  corekit::RunTaskPass();
  EXPECT_EQ(result, a_resource::kCancelled);
}

}  // namespace
