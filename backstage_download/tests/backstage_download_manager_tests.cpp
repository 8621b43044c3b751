/*
 * Runs the download manager from its XML configuration to finished downloads. StartInit stores a
 * configuration and launches Init as a task; that task advances only in the passes a test makes,
 * so a test can step in between two batches with a start or a change of UI status. Updates then
 * moves the simulated downloads forward, while manager->Update lets the tasks step from one
 * downloader to the next. Results are read from the manager's state, the captured log and the
 * recorded download calls.
 */
#include "backstage_download/backstage_download_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "backstage_download/tests/backstage_fixture.h"
#include "host/host_ui.h"
#include "platform/client_frame/tui_framework_imp/ui_global_share/client_ui_status.h"

namespace {

using KOV_CLIENT::CBackstageDownloadManager;

constexpr const char* kConfig = "config/client/backstage_download/backstage_download.xml";

// Wraps the entries in a configuration with every required part, so a test spells out only what it
// is about. The upper-case TRUE has to be read as true, which the first test checks together with
// the interval of 30.
std::string Config(const std::string& tasks, const std::string& lists) {
  return R"(<root><DownloadPara EnableRetry="TRUE" RetryInterval="30"/><DownloadTask>)" + tasks +
         "</DownloadTask><DownloadList>" + lists + "</DownloadList></root>";
}
std::string Task(int id, int priority, int speed) {
  return "<t TaskId=\"" + std::to_string(id) + "\" TaskPriority=\"" + std::to_string(priority) + "\" SpeedPercent=\"" +
         std::to_string(speed) + "\"/>";
}
std::string List(int type, int task, int priority, const std::string& scene) {
  return "<l Type=\"" + std::to_string(type) + "\" TaskId=\"" + std::to_string(task) + "\" Priority=\"" +
         std::to_string(priority) + "\"><SceneList><s>" + scene + "</s></SceneList></l>";
}

class BackstageManagerTest : public backstage_test::BackstageTest {
 protected:
  void SetUp() override {
    BackstageTest::SetUp();
    engine = wm->GetEngine();
  }
  // A pass of 3000 ms is long enough for either sleep of the initialisation, the 1 ms between
  // batches or the 3000 ms while frozen, so a test may end with Init still asleep. The limit of
  // 100 passes keeps a task that does not end from hanging the run.
  void TearDown() override {
    // The Init body ends before the manager it runs on goes.
    for (int i = 0; i < 100 && corekit::LiveTaskCount() > 0; ++i) Pass(3000);
    manager.reset();
    BackstageTest::TearDown();
  }
  // Starts Init with the file's configuration; it runs in the passes the
  // test makes.
  void StartInit(const std::string& config, bool enabled = true) {
    InStore(kConfig, config);
    manager = std::make_unique<CBackstageDownloadManager>(&lists, engine, nullptr, nullptr);
    // The task runs after this method has returned, so enabled is captured by value. The manager
    // is reached through the fixture and must not be replaced before the task is done.
    RunInTask([this, enabled](TaskToken& token) { manager->Init(token, enabled); });
  }
  // A failed ASSERT_TRUE leaves only this helper, not the calling test, which then goes on with an
  // unfinished manager.
  void FinishInit() {
    for (int i = 0; i < 50 && !TaskDone(); ++i) Pass(3000);
    ASSERT_TRUE(TaskDone());
  }
  void Init(const std::string& config) {
    StartInit(config);
    FinishInit();
  }
  static std::vector<std::string> Texts(const corekit::LogCapture& log, int level) {
    std::vector<std::string> texts;
    for (const corekit::LoggedLine& line : log.Lines())
      if (line.level == level && line.category == 10) texts.push_back(line.text.substr(0, line.text.size() - 1));
    return texts;
  }

  KOV_CLIENT::IEngineObject* engine = nullptr;
  std::unique_ptr<CBackstageDownloadManager> manager;
};

TEST_F(BackstageManagerTest, TheConfigurationMakesTasksAndDownloadersAndLogsEachFaultyEntry) {
  lists.lists["first"] = Remote("ui/first", 2);
  lists.lists["second"] = Remote("ui/second", 1);
  corekit::LogCapture log;
  // Each faulty entry lacks one attribute or part, or repeats an id or type, and is skipped
  // without stopping the load. Of the tasks, 1 and 9 are made and the second 1 is ignored; of the
  // lists, the first 20 and the 50 become downloaders. List 50 names the undefined task 77, which
  // is therefore created with priority 0 and speed 60.
  Init(Config(Task(1, 5, 80) + Task(1, 2, 2) + Task(9, 11, 101) + "<t TaskPriority=\"1\" SpeedPercent=\"1\"/>" +
                  "<t TaskId=\"4\" SpeedPercent=\"1\"/><t TaskId=\"5\" TaskPriority=\"1\"/>",
              List(20, 1, 3, "first") + List(20, 1, 4, "second") + List(50, 77, 0, "second") +
                  "<l TaskId=\"1\" Priority=\"1\"><SceneList/></l><l Type=\"30\" Priority=\"1\"><SceneList/></l>"
                  "<l Type=\"31\" TaskId=\"1\"><SceneList/></l><l Type=\"32\" TaskId=\"1\" Priority=\"1\"/>"));
  EXPECT_TRUE(manager->IsInitialised());
  EXPECT_TRUE(manager->RetryEnabled());
  EXPECT_EQ(manager->RetryInterval(), 30);
  EXPECT_EQ(Texts(log, 400), (std::vector<std::string>{
                                 "[BackstageDownload] task id load failed!",
                                 "[BackstageDownload] TaskPriority load failed!, id = 4",
                                 "[BackstageDownload] SpeedPercent load failed!, id = 5",
                                 "[BackstageDownload] CreateDownloader failed! Type",
                                 "[BackstageDownload] load type failed!",
                                 "[BackstageDownload] load TaskID failed! Type = 30",
                                 "[BackstageDownload] load Priority failed! Type = 31",
                                 "[BackstageDownload] load SceneList failed! Type = 32",
                             }));
  const std::vector<std::string> info = Texts(log, 700);
  for (const char* expected : {
           "backstage_downloader correlation : 开始初始化",
           "[BackstageDownload] download task created, task id = 1, priority = 5, speed_percent = 80",
           "[BackstageDownload] download task already exists! task id = 1",
           "[BackstageDownload] download task created, task id = 9, priority = 11, speed_percent = 101",
           "[BackstageDownload] downloader created, downloader_type = 20, task id = 1",
           "[BackstageDownload] downloader already exists! downloader_type = 20",
           "[BackstageDownload] download task created, task id = 77, priority = 0, speed_percent = 60",
           "[BackstageDownload] download task 不存在! 请检查配置! 创建默认下载器供使用!",
           "backstage_downloader correlation : 初始化成功",
       })
    EXPECT_NE(std::find(info.begin(), info.end(), expected), info.end()) << expected;
  // The duplicate type: its two lines in a row.
  const auto duplicate =
      std::find(info.begin(), info.end(), "[BackstageDownload] downloader already exists! downloader_type = 20");
  ASSERT_NE(duplicate, info.end());
  // The two lines have different levels, so their neighbourhood shows only in the unfiltered log.
  const std::vector<std::string> all = log.Texts();
  const auto at = std::find(all.begin(), all.end(), *duplicate);
  ASSERT_NE(at + 1, all.end());
  EXPECT_EQ(*(at + 1), "[BackstageDownload] CreateDownloader failed! Type");
  // One call per task made: task 1 keeps its 5 and 80, while task 9 was logged with 11 and 101 but
  // both are out of range and become 0 and 60. The last call is the default task 77.
  EXPECT_EQ(Calls("CreateDownload"),
            (std::vector<std::string>{"CreateDownload(5,80)", "CreateDownload(0,60)", "CreateDownload(0,60)"}));

  std::vector<int> tasks;
  for (const auto& [id, task] : manager->tasks()) tasks.push_back(id);
  EXPECT_EQ(tasks, (std::vector<int>{1, 9, 77}));
  EXPECT_EQ(manager->downloaders().size(), 2u);
  // Task 9 has no list: the first Update after the start removes it.
  manager->StartDownload();
  manager->Update(0);
  tasks.clear();
  for (const auto& [id, task] : manager->tasks()) tasks.push_back(id);
  EXPECT_EQ(tasks, (std::vector<int>{1, 77}));
}

TEST_F(BackstageManagerTest, AConfigurationLackingAPartLeavesTheManagerUninitialised) {
  const std::string para = R"(<DownloadPara EnableRetry="false" RetryInterval="5"/>)";
  const std::string tasks = "<DownloadTask/>";
  const std::string lists_part = "<DownloadList/>";
  // The first five configurations each lack one piece: the DownloadPara element, its EnableRetry,
  // its RetryInterval, the task section, the list section. The sixth is markup that breaks off.
  for (const std::string& config : {std::string("<root>") + tasks + lists_part + "</root>",
                                    "<root><DownloadPara RetryInterval=\"5\"/>" + tasks + lists_part + "</root>",
                                    "<root><DownloadPara EnableRetry=\"true\"/>" + tasks + lists_part + "</root>",
                                    "<root>" + para + lists_part + "</root>", "<root>" + para + tasks + "</root>",
                                    std::string("<root"), std::string()}) {
    SCOPED_TRACE(config);
    if (config.empty()) {
      manager = std::make_unique<CBackstageDownloadManager>(&lists, engine, nullptr, nullptr);
      RunInTask([this](TaskToken& token) { manager->Init(token, true); });  // no file at all
    } else {
      StartInit(config);
    }
    // The task has to end here, because the next round replaces the manager it works on.
    FinishInit();
    EXPECT_FALSE(manager->IsInitialised());
    manager->StartDownload();
    EXPECT_FALSE(manager->IsDownloadStarted());
    EXPECT_EQ(manager->GetDownloaderProgress(20), 0u);
  }
  // Both sections may be empty, they just have to be there.
  StartInit("<root>" + para + tasks + lists_part + "</root>");
  FinishInit();
  EXPECT_TRUE(manager->IsInitialised());
  EXPECT_FALSE(manager->RetryEnabled());
}

// With enabled false, Init logs nothing and reads no tasks, so the manager stays uninitialised.
// Each start is then logged and left pending, and a match status does not freeze anything.
TEST_F(BackstageManagerTest, DisabledTheManagerOnlyMarksStartsThatNeverRun) {
  corekit::LogCapture log;
  StartInit(Config(Task(1, 0, 60), ""), false);
  FinishInit();
  manager->StartDownload();
  manager->StartDownload();
  manager->OnUIStatusChanged(KOV_CLIENT::CUS_Zk2_InGame);
  EXPECT_FALSE(manager->IsFrozen());
  EXPECT_TRUE(manager->IsStartPending());
  EXPECT_FALSE(manager->IsDownloadStarted());
  EXPECT_TRUE(manager->tasks().empty());
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"backstage_downloader correlation : 初始化过程中收到下载请求",
                                                   "backstage_downloader correlation : 初始化过程中收到下载请求"}));
}

TEST_F(BackstageManagerTest, AStartDuringInitialisationRunsOnceRightAfterItSucceeds) {
  lists.lists["big"] = Remote("ui/big", 150);
  corekit::LogCapture log;
  StartInit(Config(Task(1, 0, 60), List(20, 1, 0, "big")));
  // The first pass examines 100 of the 150 names, one full batch, and then sleeps, which leaves
  // the initialisation unfinished for the two starts below.
  corekit::RunTaskPass();
  EXPECT_FALSE(TaskDone());  // between two batches
  manager->StartDownload();
  manager->StartDownload();
  EXPECT_TRUE(manager->IsStartPending());
  FinishInit();
  EXPECT_TRUE(manager->IsDownloadStarted());
  EXPECT_FALSE(manager->IsStartPending());
  const std::vector<std::string> texts = log.Texts();
  const auto success = std::find(texts.begin(), texts.end(), "backstage_downloader correlation : 初始化成功");
  ASSERT_NE(success, texts.end());
  // Comparing the whole rest of the log proves two things: the pending start runs after the
  // success line, and two requests lead to a single start.
  EXPECT_EQ(std::vector<std::string>(success + 1, texts.end()),
            (std::vector<std::string>{"[BackstageDownload] GetDownloadResource , count = 150 task_id = 1",
                                      "backstage_downloader correlation : task id = 1",
                                      "backstage_downloader correlation : 开始后台下载 task id = 1",
                                      "[BackstageDownload] StartDownload"}));
  EXPECT_EQ(Calls("AddTask").size(), 150u);
}

TEST_F(BackstageManagerTest, AFreezeDuringInitialisationHoldsTheFileChecksUntilResumed) {
  lists.lists["big"] = Remote("ui/big", 250);
  StartInit(Config(Task(1, 0, 60), List(20, 1, 0, "big")));
  corekit::RunTaskPass();
  manager->OnUIStatusChanged(KOV_CLIENT::CUS_Zk2_InGame);
  EXPECT_TRUE(manager->IsFrozen());
  const std::size_t checked = Calls("FileNeedToUpdate").size();
  // One batch was examined before the freeze. The four passes that follow each cover a full frozen
  // sleep, so an unchanged count means the task woke and went back to sleep.
  EXPECT_EQ(checked, 100u);
  for (int i = 0; i < 4; ++i) Pass(3000);
  EXPECT_EQ(Calls("FileNeedToUpdate").size(), checked);
  manager->OnUIStatusChanged(KOV_CLIENT::CUS_Initialized);  // leaving the match: a pending start
  EXPECT_TRUE(manager->IsStartPending());
  FinishInit();
  // Of the first 250 checks, 100 came before the freeze and 150 after it. The second 250 come from
  // GetDownloadResource, which checks each pending file again before handing it out.
  EXPECT_EQ(Calls("FileNeedToUpdate").size(), 250u + 250u);  // examined, then handed out
  EXPECT_TRUE(manager->IsDownloadStarted());
}

TEST_F(BackstageManagerTest, MatchStatesFreezeAndLeavingThemResumes) {
  // No update is run in this test, so the single file stays in flight and each stop has something
  // to cancel.
  VFS::SetUpdatesPerTask(4);
  lists.lists["set"] = Remote("ui/set", 1);
  Init(Config(Task(1, 0, 60), List(20, 1, 0, "set")));
  manager->StartDownload();
  corekit::LogCapture log;
  // Expected state after each status. Frozen and started are opposites throughout: 34 freezes, 67
  // resumes, 67 again freezes, 72 resumes, 72 again freezes, 5 resumes and the second 5 changes
  // nothing.
  struct Step {
    int status;
    bool frozen, started;
  };
  // A state reported again freezes again; one match state straight to
  // another resumes.
  for (const Step& step : {Step{34, true, false}, Step{67, false, true}, Step{67, true, false}, Step{72, false, true},
                           Step{72, true, false}, Step{5, false, true}, Step{5, false, true}}) {
    manager->OnUIStatusChanged(step.status);
    EXPECT_EQ(manager->IsFrozen(), step.frozen) << step.status;
    EXPECT_EQ(manager->IsDownloadStarted(), step.started) << step.status;
  }
  const std::vector<std::string> texts = log.Texts();
  // The seven steps hold three freezes (34, the second 67, the second 72) and three resumes (the
  // first 67, the first 72, the first 5).
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "backstage_downloader correlation : 进对局冻结下载"), 3);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "[BackstageDownload] StopDownload"), 3);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "backstage_downloader correlation : 出对局恢复下载"), 3);
  // The file in flight went on under a new id at each resume.
  EXPECT_EQ(Calls("AddTask").size(), 4u);
  // One cancel per freeze; the four AddTask calls are the first start plus one for each resume.
  EXPECT_EQ(Calls("CancelTask").size(), 3u);
}

TEST_F(BackstageManagerTest, ProgressAndReadinessByTypeAndMode) {
  VFS::SetUpdatesPerTask(2);
  lists.lists["progress"] = Remote("ui/p", 2);
  lists.lists["base"] = Remote("ui/base", 1);
  lists.lists["sync"] = Remote("ui/sync", 1);
  // Task 2 owns three lists and works through them by priority: 50 first, then 53, then 55, whose
  // list name is unknown to the source and so yields no files.
  Init(Config(Task(1, 0, 60) + Task(2, 0, 60),
              List(20, 1, 0, "progress") + List(50, 2, 2, "base") + List(53, 2, 1, "sync") + List(55, 2, 0, "none")));
  EXPECT_EQ(manager->GetDownloaderProgress(20), 0u);  // not started
  EXPECT_EQ(manager->GetDownloaderProgress(55), 0u);
  bool base = true;
  std::set<int> ready = {99};
  // Mode 0 maps to type 53, mode 1 to 55, and mode 5 to none. The 99 must vanish, as the set is
  // emptied first. Type 55 is ready already, yet mode 1 is not reported while the base type 50 is
  // missing.
  manager->CollectReadyModes({0, 1, 5}, &base, &ready);
  EXPECT_FALSE(base);
  EXPECT_TRUE(ready.empty());
  EXPECT_TRUE(manager->IsTypeReady(55));  // nothing to download
  EXPECT_FALSE(manager->IsTypeReady(KOV_CLIENT::ModeToDownloadType(5)));

  manager->StartDownload();
  EXPECT_EQ(manager->GetDownloaderProgress(20), 0u);
  EXPECT_EQ(manager->GetDownloaderProgress(42), 0u);
  // A file needs two updates here, so after one both files of type 20 stand at half and the list
  // shows 50.
  Updates(1);
  EXPECT_EQ(manager->GetDownloaderProgress(20), 50u);
  Updates(1);
  EXPECT_EQ(manager->GetDownloaderProgress(20), 100u);
  EXPECT_TRUE(manager->IsTypeReady(50));
  manager->CollectReadyModes({0, 1, 5}, &base, &ready);
  EXPECT_TRUE(base);
  EXPECT_EQ(ready, (std::set<int>{1}));  // sync (53) waits for its frame
  // Finishing type 50 does not start type 53 by itself; this call moves the task on, and the two
  // updates then complete the file.
  manager->Update(0);
  Updates(2);
  manager->CollectReadyModes({0, 1, 5}, &base, &ready);
  EXPECT_EQ(ready, (std::set<int>{0, 1}));
  // Task 2 steps to its empty list, past it, and then goes.
  for (int i = 0; i < 3; ++i) manager->Update(0);
  // Both tasks are gone, since task 1 had finished its one list as well.
  EXPECT_TRUE(manager->tasks().empty());
  EXPECT_EQ(manager->GetDownloaderProgress(20), 100u);  // downloaders outlive their tasks
}

// The types 51 to 69 each belong to one mode, but not in the order of the modes: 71 gives 51 while
// 0 gives 53. The table must therefore be kept entry by entry and cannot be computed from an
// offset.
TEST(BackstageModes, EveryModeOfTheTableHasItsTypeAndOthersNone) {
  const std::vector<std::pair<int, int>> table = {{71, 51}, {70, 52}, {0, 53},  {3, 54},  {1, 55},  {2, 56},  {68, 57},
                                                  {69, 58}, {67, 59}, {64, 60}, {73, 61}, {74, 62}, {78, 63}, {79, 64},
                                                  {80, 65}, {86, 66}, {89, 67}, {92, 68}, {96, 69}};
  for (const auto& [mode, type] : table) EXPECT_EQ(KOV_CLIENT::ModeToDownloadType(mode), type) << mode;
  // The samples lie below, between and above the known modes. 50 is a download type but no mode,
  // so it gives -1 too.
  for (int mode : {-1, 4, 50, 72, 97}) EXPECT_EQ(KOV_CLIENT::ModeToDownloadType(mode), -1) << mode;
}

}  // namespace
