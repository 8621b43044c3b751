/*
 * Checks how a window that needs downloaded resources deals with the download manager of its host
 * UI. A task asks the manager for the window's files and waits while the download goes on over
 * several passes; meanwhile the tests hide, show or destroy windows and look at the manager's
 * state and the task's result. The manager drops a cancelled download at once, but the waiting
 * task learns of it in the next task pass, so the order of passes and checks matters.
 */
#include "platform/client_frame/tui_framework_imp/tui_control/tui_a_resource_wnd.h"

#include <gtest/gtest.h>

#include "platform/client_frame/tui_framework_imp/tests/download_resource/download_fixture.h"

namespace {

namespace a_resource = KOV_CLIENT::a_resource;
using download_test::FileList;
using download_test::ResWnd;

// The starting value of a result, so that a task which never finished is not taken for one that
// reported something.
constexpr std::uint32_t kUnset = 99;

class ResourceWndTest : public download_test::ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    // Makes each download last more than one update, so that it is still running after a single
    // task pass and can be interrupted there.
    VFS::SetUpdatesPerTask(2);
    for (const char* file : {"ui/a.dds", "ui/b.dds", "ui/f.dds"}) OnServer(file, file);
    // The "wnd-f" entry belongs to "wnd" as well: it is used when the window's avatar gender is
    // female.
    AList("one.xml", Entry("wnd", {"ui/a.dds"}) + Entry("other", {"ui/b.dds"}) + Entry("wnd-f", {"ui/f.dds"}));
  }
  // A created top-level window of host_ui.
  static std::unique_ptr<ResWnd> Created(const std::string& name, KOV_CLIENT::HostUI* host_ui) {
    auto window = std::make_unique<ResWnd>(name);
    EXPECT_EQ(window->CreateTopLevel(host_ui), 0);
    return window;
  }
  // The task writes through the result pointer when DownloadWindow returns, in some later pass, so
  // the variable has to live until then.
  void WindowTask(ResWnd* window, std::uint32_t* result) {
    corekit::StartTask([this, window, result](TaskToken& token) { *result = manager->DownloadWindow(token, window); });
  }
};

TEST_F(ResourceWndTest, TheBaseAnswers) {
  KOV_CLIENT::TUIAResourceWnd* base = nullptr;
  ResWnd window;
  base = &window;
  // The qualified calls go past the overrides in ResWnd and reach the base class's own answers.
  EXPECT_EQ(base->KOV_CLIENT::TUIAResourceWnd::GetAResourceName(), "");
  EXPECT_FALSE(base->KOV_CLIENT::TUIAResourceWnd::IsAResourceForced());
  EXPECT_TRUE(base->KOV_CLIENT::TUIAResourceWnd::UseQuickLoading());
  EXPECT_TRUE(base->KOV_CLIENT::TUIAResourceWnd::ReportFailure());
  EXPECT_TRUE(base->ResetStateOnShow());
  EXPECT_TRUE(base->AResourceQueryA());
  EXPECT_TRUE(base->AResourceQueryB());
  EXPECT_EQ(base->KOV_CLIENT::TUIAResourceWnd::GetAvatarGender(), "");
  EXPECT_FALSE(base->GetAResourceFlag());
  // The setter answers the value just set, not the one before it.
  EXPECT_TRUE(base->SetAResourceFlag(true));
  EXPECT_TRUE(base->GetAResourceFlag());
  EXPECT_FALSE(base->SetAResourceFlag(false));
}

TEST_F(ResourceWndTest, WithoutAManagerNothingTouchesOne) {
  auto& m = Make();
  // A window of a second host UI object, which has no manager.
  KOV_CLIENT::HostUI* bare = nullptr;
  host.GetWndManagerFactory()->CreateWndManager(&bare, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
  auto stranger = Created("wnd", bare);
  std::uint32_t result = kUnset;
  // It bears the same name as the stranger, so if any of the stranger's calls reached the manager,
  // this download or its state would be disturbed.
  ResWnd downloading("wnd");
  WindowTask(&downloading, &result);
  corekit::RunTaskPass();
  ASSERT_TRUE(m.HasCurrentDownload());
  stranger->ShowWindow(false);
  stranger->ShowWindow(true);
  FileList files;
  stranger->RequestAResource(&files);
  EXPECT_TRUE(files.empty());
  stranger.reset();
  EXPECT_TRUE(m.HasCurrentDownload());
  EXPECT_EQ(m.GetState("wnd"), a_resource::kDownloading);
  Frames(3);
  EXPECT_EQ(result, a_resource::kReady);
}

TEST_F(ResourceWndTest, HidingCancelsOnlyTheWindowsOwnCurrentDownload) {
  auto& m = Make();
  auto window = Created("wnd", ui);
  auto other = Created("other", ui);
  std::uint32_t result = kUnset;
  WindowTask(window.get(), &result);
  corekit::RunTaskPass();
  // This window uses the same manager but is not the one being downloaded, so hiding it must leave
  // the download alone.
  other->ShowWindow(false);
  EXPECT_TRUE(m.HasCurrentDownload());
  window->ShowWindow(false);
  EXPECT_FALSE(m.HasCurrentDownload());
  // The task is still waiting at this point; it needs another pass to resume and store its result.
  corekit::RunTaskPass();
  EXPECT_EQ(result, a_resource::kCancelled);
  EXPECT_EQ(m.GetState("wnd"), a_resource::kCancelled);
  EXPECT_FALSE(Native(*window)->visible());
}

TEST_F(ResourceWndTest, ShowingForgetsTheStateAlsoAfterAFailure) {
  // The outcome has to be set before the download starts.
  VFS::SetTaskOutcome("ui/a.dds", VFS::TaskOutcome::kFail);
  auto& m = Make();
  auto window = Created("wnd", ui);
  std::uint32_t result = kUnset;
  WindowTask(window.get(), &result);
  corekit::RunTaskPass();
  Frames(3);
  EXPECT_EQ(result, a_resource::kFailed);
  EXPECT_EQ(m.GetState("wnd"), a_resource::kFailed);
  window->ShowWindow(true);
  // The recorded failure is gone after the show, so an old result does not stick to the name.
  EXPECT_EQ(m.GetState("wnd"), a_resource::kDownloading);
  EXPECT_TRUE(Native(*window)->visible());
}

TEST_F(ResourceWndTest, DestroyingTheWindowCancelsItsDownload) {
  auto& m = Make();
  auto window = Created("wnd", ui);
  std::uint32_t result = kUnset;
  WindowTask(window.get(), &result);
  corekit::RunTaskPass();
  // The task still holds the plain pointer to this window, so destruction has to cancel the
  // download before the task runs again.
  window.reset();
  EXPECT_FALSE(m.HasCurrentDownload());
  EXPECT_EQ(VFS::LiveTasks(), 0);
  corekit::RunTaskPass();
  EXPECT_EQ(result, a_resource::kCancelled);
}

TEST_F(ResourceWndTest, RequestedResourcesComeFromTheNameAndItsGenderEntries) {
  auto& m = Make();
  auto window = Created("wnd", ui);
  window->avatar_gender = "female";
  // The list already has an entry, which shows that requested files are appended and not put in
  // place of what was there.
  FileList files{"first"};
  window->RequestAResource(&files);
  EXPECT_EQ(files, (FileList{"first", "ui/a.dds", "ui/f.dds"}));
  FileList collected;
  m.CollectWindowFiles(window.get(), &collected);
  // Duplicates are kept here: "ui/a.dds" is collected twice, so a caller cannot count on distinct
  // names.
  EXPECT_EQ(collected, (FileList{"ui/a.dds", "ui/a.dds", "ui/f.dds"}));
  m.CollectWindowFiles(nullptr, &collected);
  EXPECT_EQ(collected.size(), 3u);
  // An empty name stands for no resources and adds nothing to the list.
  auto nameless = Created("", ui);
  FileList none;
  nameless->RequestAResource(&none);
  EXPECT_TRUE(none.empty());
}

}  // namespace
