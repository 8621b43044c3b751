/*
 * Follows one background downloader from its list of names to its final state. Initialize runs in
 * a scheduler task: it gathers names from the scene lists, or from the host's action tables for
 * the dance actions, examines them in batches and keeps as pending those that need a download.
 * GetDownloadResource then hands the pending names to the caller, who reports back through
 * SetFileProgress and OnFileFinished; UpdateProgress turns these reports into a percentage. The
 * tests play that caller, so no real download is needed.
 */
#include "backstage_download/single_downloader_ex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "backstage_download/dance_action_list_generator.h"
#include "backstage_download/tests/backstage_fixture.h"
#include "host/action_tables.h"
#include "host/headless_ui.h"

namespace {

using headless_host::ActionTableEntry;
using KOV_CLIENT::BackstageDownloadListEntry;
using KOV_CLIENT::SingleDownloaderEx;

// Texts are GB18030 in the program, as the manager hands the scenes over.
constexpr const char* kDanceActions = "角色动作";

class SingleDownloaderTest : public backstage_test::BackstageTest {
 protected:
  // Task id 7 and priority 3 come back in the expected log lines and checks below.
  BackstageDownloadListEntry Entry(std::vector<std::string> scenes) {
    BackstageDownloadListEntry entry;
    entry.TaskId = 7;
    entry.Priority = 3;
    entry.SceneList = std::move(scenes);
    return entry;
  }
  // Initialises downloader over entry to its end; the names examined after
  // each pass, and the passes it took.
  std::vector<int> Initialise(SingleDownloaderEx& downloader, const BackstageDownloadListEntry& entry) {
    // The body refers to the caller's downloader and entry, so the loop below has to bring it to
    // its end before this returns.
    RunInTask([&](TaskToken& token) { EXPECT_TRUE(downloader.Initialize(token, entry, wm->GetUIRootValue())); });
    std::vector<int> examined;
    // The first pass leaves the clock alone, as no sleep comes before the first batch.
    corekit::RunTaskPass();
    examined.push_back(downloader.examined());
    // The limit of 20 passes turns a body that never ends into a failed comparison.
    while (!TaskDone() && examined.size() < 20) {
      // Moves the clock by exactly one batch sleep, so a pass cannot skip over two of them.
      Pass(SingleDownloaderEx::kBatchSleepMs);
      examined.push_back(downloader.examined());
    }
    return examined;
  }
};

TEST_F(SingleDownloaderTest, NamesAreExaminedInBatchesOfAHundredWithASleepAfterEachFullOne) {
  struct Case {
    int names;
    std::vector<int> examined_per_pass;
  };
  // One number for each pass. 250 names show 100, then 200 after one sleep and 250 after the
  // second. With exactly 100 the full batch still sleeps, so a second pass ends the task with
  // nothing more examined. An empty list ends in the first pass.
  const std::vector<Case> cases = {{250, {100, 200, 250}}, {100, {100, 100}}, {30, {30, 30}}, {0, {0}}};
  // The server's index is read once: every file is there before the first.
  std::map<int, std::vector<std::string>> names;
  for (const Case& c : cases) names[c.names] = Remote("c" + std::to_string(c.names) + "_", c.names);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    lists.lists["scene"] = names[c.names];
    SingleDownloaderEx downloader(nullptr, &lists);
    corekit::LogCapture log;
    EXPECT_EQ(Initialise(downloader, Entry({"scene"})), c.examined_per_pass);
    EXPECT_EQ(downloader.examined(), c.names);
    EXPECT_EQ(static_cast<int>(downloader.pending().size()), c.names);
    EXPECT_EQ(downloader.task_id(), 7);
    EXPECT_EQ(downloader.priority(), 3);
    EXPECT_TRUE(log.Contains("backstage_downloader correlation : scene下载器初始化完毕, task id = 7"));
    const bool nothing = c.names == 0;
    // With nothing pending the downloader is complete as soon as it is initialised, and its
    // progress is 100 rather than a division by zero names.
    EXPECT_EQ(downloader.state(), nothing ? KOV_CLIENT::DS_Complete : KOV_CLIENT::DS_Idle);
    EXPECT_EQ(log.Contains("[BackstageDownload] 没有需要下载的资源 "), nothing);
    EXPECT_EQ(downloader.UpdateProgress(), nothing ? 100 : 0);
  }
}

TEST_F(SingleDownloaderTest, OnlyFilesThatNeedADownloadArePendingAndAnEmptySceneListWritesNoLine) {
  const std::vector<std::string> remote = Remote("ui/a", 2);
  InStore("ui/local.dds", "here");
  lists.lists["first"] = {remote[0], "ui/local.dds"};
  // The second name is neither in the store nor on the server: it is examined but does not become
  // pending, as no download could bring it.
  lists.lists["second"] = {remote[1], "ui/nobody_has.dds"};
  SingleDownloaderEx downloader(nullptr, &lists);
  Initialise(downloader, Entry({"first", "unknown", "second"}));
  EXPECT_EQ(lists.asked, (std::vector<std::string>{"first", "unknown", "second"}));
  // Two names from each known list; the unknown one adds none and does not stop the lists after
  // it.
  EXPECT_EQ(downloader.examined(), 4);
  EXPECT_EQ(downloader.pending(), (std::set<std::string>(remote.begin(), remote.end())));

  SingleDownloaderEx empty(nullptr, &lists);
  // Made after the first downloader has written its line, which the check below must not meet.
  corekit::LogCapture log;
  Initialise(empty, Entry({}));
  EXPECT_EQ(empty.state(), KOV_CLIENT::DS_Complete);
  for (const std::string& text : log.Texts())
    EXPECT_EQ(text.find("backstage_downloader correlation"), std::string::npos) << text;

  SingleDownloaderEx sourceless(nullptr, nullptr);
  RunInTask([&](TaskToken& token) { EXPECT_FALSE(sourceless.Initialize(token, Entry({"first"}), nullptr)); });
  corekit::RunTaskPass();
  EXPECT_TRUE(log.Contains("SingleDownloaderEx::Initialize null"));
}

TEST_F(SingleDownloaderTest, ProgressCountsFailuresAgainstItAndNeverFallsBack) {
  lists.lists["scene"] = Remote("ui/p", 10);
  SingleDownloaderEx downloader(nullptr, &lists);
  Initialise(downloader, Entry({"scene"}));
  std::vector<std::string> out;
  corekit::LogCapture log;
  EXPECT_TRUE(downloader.GetDownloadResource(&out));
  EXPECT_TRUE(log.Contains("[BackstageDownload] GetDownloadResource , count = 10 task_id = 7"));
  ASSERT_EQ(out.size(), 10u);
  // The caller gets the names in sorted order, so out[i] below is the same file on every run.
  EXPECT_TRUE(std::is_sorted(out.begin(), out.end()));
  EXPECT_TRUE(downloader.pending().empty());
  EXPECT_EQ(downloader.state(), KOV_CLIENT::DS_Downloading);

  for (int i = 0; i < 5; ++i) downloader.OnFileFinished(out[i], true);
  downloader.OnFileFinished(out[5], false);
  downloader.OnFileFinished(out[6], false);
  // A name that is not in flight is ignored: it does not count as a third failure.
  downloader.OnFileFinished("ui/not_in_flight.dds", false);
  for (int i = 7; i < 10; ++i) EXPECT_TRUE(downloader.SetFileProgress(out[i], 50));
  EXPECT_FALSE(downloader.SetFileProgress("ui/not_in_flight.dds", 50));
  EXPECT_EQ(downloader.failed().size(), 2u);
  EXPECT_TRUE(log.Contains("[BackstageDownload] resource download failed, res_name = " + out[5]));
  EXPECT_EQ(downloader.UpdateProgress(), 65);  // ((10 - 2 - 3) * 100 + 150) / 10
  for (int i = 7; i < 10; ++i) downloader.SetFileProgress(out[i], 0);
  // Computed afresh this would be (5 * 100 + 0) / 10 = 50; the highest value reached is kept.
  EXPECT_EQ(downloader.UpdateProgress(), 65);

  downloader.OnFileFinished(out[7], true);
  downloader.OnFileFinished(out[8], true);
  EXPECT_EQ(downloader.state(), KOV_CLIENT::DS_Downloading);
  // The state changes only when the last file in flight has ended, and one failure among the ten
  // is enough for DS_FinishedWithFailures.
  downloader.OnFileFinished(out[9], false);  // the last one fails
  EXPECT_EQ(downloader.state(), KOV_CLIENT::DS_FinishedWithFailures);
  // Three failures leave (10 - 3) * 100 / 10 = 70, so a run with failures does not reach 100.
  EXPECT_EQ(downloader.UpdateProgress(), 70);
}

TEST_F(SingleDownloaderTest, AFileThatArrivedMeanwhileIsNotHandedOut) {
  const std::vector<std::string> names = Remote("ui/m", 2);
  lists.lists["scene"] = names;
  SingleDownloaderEx downloader(nullptr, &lists);
  Initialise(downloader, Entry({"scene"}));
  // Stored after Initialize made both names pending, so only a second look at the store on handing
  // out can drop it.
  InStore(names[0], names[0]);
  std::vector<std::string> out;
  downloader.GetDownloadResource(&out);
  EXPECT_EQ(out, (std::vector<std::string>{names[1]}));
  // The dropped file is not waited for: this one report completes the downloader.
  downloader.OnFileFinished(names[1], true);
  EXPECT_EQ(downloader.state(), KOV_CLIENT::DS_Complete);
  EXPECT_EQ(downloader.UpdateProgress(), 100);
}

TEST_F(SingleDownloaderTest, TheDanceActionListTakesTheHostsActionTablesAndNothingElse) {
  headless_host::UIControl* control = headless_host::ControlOf(wm);
  // The entry with id 0 and the one without a name are left out, each with an error line. The
  // others are put in lower case and under the actions folder, except the name that starts with a
  // dot and the empty one, which get no folder.
  control->SetActionTable(0, 0,
                          {{1, "Actions/Dance01.ANI"}, {0, "zero.ani"}, {2, std::nullopt}, {3, ".\\X.ani"}, {4, ""}});
  control->SetActionTable(0, 1, {{5, "Pair/B.ani"}});
  control->SetActionTable(1, 0, {{6, "pet.ani"}});  // another actor type
  lists.lists["scene"] = Remote("ui/s", 3);

  void* face = nullptr;
  ASSERT_EQ(wm->GetUIRootValue()->QueryInterface(KOV_CLIENT::IActionTableProvider::kInterfaceId, &face), 0);
  auto* provider = static_cast<KOV_CLIENT::IActionTableProvider*>(face);
  corekit::LogCapture log;
  KOV_CLIENT::DanceActionListGenerator generator(provider);
  generator.Generate();
  generator.Generate();  // refills rather than appends
  provider->Release();
  EXPECT_EQ(generator.output(),
            (std::list<std::string>{"..\\resources\\art\\role\\actions\\actions/dance01.ani", ".\\x.ani", "",
                                    "..\\resources\\art\\role\\actions\\pair/b.ani"}));
  std::vector<std::string> error_lines;
  for (const corekit::LoggedLine& line : log.Lines())
    if (line.level == 400) error_lines.push_back(line.text);
  // Two refused entries, met in each of the two Generate calls.
  EXPECT_EQ(error_lines,
            std::vector<std::string>(4, "[DanceActionListGenerator] saction error, actor_type = 0, sub_type = 0\n"));

  SingleDownloaderEx downloader(nullptr, &lists);
  Initialise(downloader, Entry({kDanceActions, "scene"}));
  // The dance actions' name takes over the whole entry: "scene" is not asked for, and the 4 names
  // examined are the generated ones without its 3.
  EXPECT_TRUE(lists.asked.empty());
  EXPECT_EQ(downloader.examined(), 4);
  EXPECT_TRUE(log.Contains(std::string("backstage_downloader correlation : ") + kDanceActions +
                           "下载器初始化完毕, task id = 7"));
  // The references taken on the action tables have all been given back.
  EXPECT_EQ(control->ActionTableReferences(), 0);

  // Without the host's tables the list is empty.
  KOV_CLIENT::DanceActionListGenerator none(nullptr);
  none.Generate();
  EXPECT_TRUE(none.output().empty());
  SingleDownloaderEx hostless(nullptr, &lists);
  // A null UI root is no error here, unlike a null list source: Initialize succeeds with nothing
  // to download.
  RunInTask([&](TaskToken& token) { EXPECT_TRUE(hostless.Initialize(token, Entry({kDanceActions}), nullptr)); });
  corekit::RunTaskPass();
  EXPECT_EQ(hostless.state(), KOV_CLIENT::DS_Complete);
}

// The fixture's at6 list holds role/model.
TEST_F(SingleDownloaderTest, ActionNamesBecomeTheirPackedNamesThroughTheAt6List) {
  const std::vector<std::string> names = {"role/model.ase", "role/other.ase", ".ase", "role/upper.ASE", "ui/x.dds"};
  // A name in the at6 list gets .at6, another .ase name .ac6. A bare ".ase", an upper-case ".ASE"
  // and other extensions stay as they are.
  const std::set<std::string> packed = {"role/model.at6", "role/other.ac6", ".ase", "role/upper.ASE", "ui/x.dds"};
  // Only the packed names are on the server, so a name left unconverted would be missing from
  // pending.
  for (const std::string& name : packed) OnServer(name, name);
  lists.lists["scene"] = names;
  SingleDownloaderEx downloader(nullptr, &lists);
  Initialise(downloader, Entry({"scene"}));
  EXPECT_EQ(downloader.pending(), packed);
}

}  // namespace
