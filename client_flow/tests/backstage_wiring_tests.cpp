// The UI stage's background download manager: made only under the running
// settings, initialised in its own task, and run, frozen and stopped by the
// stage's switches.
#include <gtest/gtest.h>

#include <memory>

#include "backstage_download/backstage_download_manager.h"
#include "client_flow/star_uistage.h"
#include "corekit/stand_in.h"
#include "host/headless_host.h"
#include "os/tick.h"
#include "vfs/file_fixture.h"

namespace {

using KOV_CLIENT::CBackstageDownloadManager;

// One task and an empty DownloadList: after Init the tests find a single entry in tasks(), and
// since that entry has no downloaders, a later step drops it.
constexpr const char* kConfig =
    R"(<c><DownloadPara EnableRetry="false" RetryInterval="60"/><DownloadTask><t TaskId="1" TaskPriority="1")"
    R"( SpeedPercent="50"/></DownloadTask><DownloadList/></c>)";

class StageBackstageTest : public FileFixture {
 protected:
  void SetUp() override {
    FileFixture::SetUp();
    // The manual clock stands still unless a test advances it, so no retry or timeout comes due by
    // itself.
    os::UseManualClock(1000);
    InStore("config/client/backstage_download/backstage_download.xml", kConfig);
    host.GetWndManagerFactory()->CreateWndManager(&ui, nullptr, 0, 0, 1024, 768, 0, nullptr, 0, nullptr);
  }
  // Init tasks still queued are run out before the clock and the files they may use go away. The
  // cap of ten passes keeps a task that never ends from hanging the run; the expectation then
  // reports it.
  void TearDown() override {
    for (int i = 0; i < 10 && corekit::LiveTaskCount() > 0; ++i) corekit::RunTaskPass();
    EXPECT_EQ(corekit::LiveTaskCount(), 0);
    os::UseRealClock();
    FileFixture::TearDown();
  }
  std::unique_ptr<KOV_CLIENT::UIStgage> Stage(bool with_backstage = true) {
    return std::make_unique<KOV_CLIENT::UIStgage>(0, ui, nullptr, nullptr, with_backstage);
  }

  headless_host::Host host;
  KOV_CLIENT::HostUI* ui = nullptr;
};

TEST_F(StageBackstageTest, OnlyTheFullClientInARunningEnvironmentMakesTheManager) {
  // The stage is a temporary that lasts until the end of the statement, so its manager pointer may
  // be compared here but not kept.
  EXPECT_EQ(Stage()->GetBackstageDownloadManager(), nullptr);  // Game.RunningEnv 0
  host.options().Set("Game.RunningEnv", "2");
  EXPECT_EQ(Stage(false)->GetBackstageDownloadManager(), nullptr);  // the role-creation client
  // Capturing starts before the stage is made, because the line looked for below is logged while
  // the stage is being constructed.
  corekit::LogCapture log;
  auto stage = Stage();
  CBackstageDownloadManager* manager = stage->GetBackstageDownloadManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(log.Contains("backstage_downloader correlation : 初始化"));
  EXPECT_FALSE(manager->IsInitialised());
  corekit::RunTaskPass();
  EXPECT_TRUE(manager->IsInitialised());
  EXPECT_EQ(manager->tasks().size(), 1u);
}

TEST_F(StageBackstageTest, TheStageStartsFreezesAndStopsItsDownloads) {
  host.options().Set("Game.RunningEnv", "1");
  auto stage = Stage();
  CBackstageDownloadManager* manager = stage->GetBackstageDownloadManager();
  ASSERT_NE(manager, nullptr);
  stage->NewRoleBackDldMngRun(true);  // before Init ran: pending
  EXPECT_TRUE(manager->IsStartPending());
  // This one pass runs Init and then carries out the start that was left pending; no second run
  // request is made.
  corekit::RunTaskPass();
  EXPECT_TRUE(manager->IsDownloadStarted());
  stage->FrameWndSwitch(0, KOV_CLIENT::CUS_Zk2_InGame);
  EXPECT_TRUE(manager->IsFrozen());
  EXPECT_FALSE(manager->IsDownloadStarted());
  // Leaving the game status thaws the manager and resumes the download without another
  // NewRoleBackDldMngRun(true).
  stage->FrameWndSwitch(0, KOV_CLIENT::CUS_Zk2_New_HomePage);
  EXPECT_FALSE(manager->IsFrozen());
  EXPECT_TRUE(manager->IsDownloadStarted());
  stage->NewRoleBackDldMngRun(false);
  EXPECT_FALSE(manager->IsDownloadStarted());
  stage->Update(0);  // steps the manager: the task without downloaders goes
  EXPECT_TRUE(manager->tasks().empty());
}

TEST_F(StageBackstageTest, DebugBackstageOffLeavesTheManagerUninitialisedAndAnInitOutlivesItsStage) {
  host.options().Set("Game.RunningEnv", "1");
  // With this switch off the manager is still made, as the dereference below needs, but a task
  // pass leaves it uninitialised.
  host.options().Set("Debug.Backstage", "false");
  {
    auto stage = Stage();
    corekit::RunTaskPass();
    EXPECT_FALSE(stage->GetBackstageDownloadManager()->IsInitialised());
  }
  host.options().Set("Debug.Backstage", "true");
  Stage().reset();  // its Init task has not run yet
  EXPECT_EQ(corekit::LiveTaskCount(), 1);
  corekit::RunTaskPass();  // runs on the manager the task kept
  EXPECT_EQ(corekit::LiveTaskCount(), 0);
}

}  // namespace
