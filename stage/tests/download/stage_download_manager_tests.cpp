// The stage's download manager over the VFS stand-in's downloads (files on
// the test's download server, tasks failed, held or refused, one Update
// each), with the player of the scene-object tests as the stage's player.
#include "stage/download/stage_download_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scene/download_slots.h"
#include "scene/entity_factory.h"
#include "stage/tests/player/scene_object_test_support.h"
#include "vfs/stand_in.h"

namespace KOV_CLIENT::scene_object_test {
namespace {

using Lines = std::vector<std::string>;

Lines Calls(const std::string& prefix) {
  Lines calls;
  for (const std::string& entry : VFS::DownloadJournal())
    if (entry.rfind(prefix, 0) == 0) calls.push_back(entry);
  return calls;
}

class Switch final : public I_BTypeResourceDownloadSwitch {
 public:
  bool IsEnabled() override { return enabled; }
  bool enabled = true;
};

class StageDownloadTest : public SceneObjectTest {
 protected:
  void SetUp() override {
    SceneObjectTest::SetUp();
    MakePlayer(false);
    stage->animationPlayer = player.get();
    manager = std::make_unique<StageDownloadManager>();
    player->SetDownloadRequests(manager.get());
    for (const char* file : {"art/a.dml", "art/b.dml", "art/c.dml", "art/d.dml", "art/e.dml", "art/f.dml"})
      OnlyOnServer(file);
  }
  void TearDown() override {
    manager->cancelAll();
    manager.reset();
    SetTypeResourceDownloadSwitch(nullptr);
    SceneObjectTest::TearDown();
  }
  static void Updates(int n = 2) {
    for (int i = 0; i < n; ++i) VFS::Update(0, 0);
  }
  // The resource of the entity's record in that category, "" for none.
  std::string Result(C3DEntity* entity, int category) {
    PendingDownload record;
    return manager->getResult(entity, category, &record) ? record.resourceName : "";
  }

  std::unique_ptr<StageDownloadManager> manager;
};

TEST_F(StageDownloadTest, NothingIsRequestedBeforeInitWhileDownloadsAreOffOrForARefusedName) {
  CModelEntity* model = AddModel("m");
  manager->request("art/a.dml", 0, model, "m", 1);
  EXPECT_TRUE(Calls("AddTask").empty());
  EXPECT_TRUE(Calls("CreateDownload").empty());

  manager->init(stage.get());
  manager->init(stage.get());  // once
  EXPECT_EQ(Calls("CreateDownload"), Lines(4, "CreateDownload(1024,100)"));

  Switch downloadSwitch;
  SetTypeResourceDownloadSwitch(&downloadSwitch);
  downloadSwitch.enabled = false;
  manager->request("art/a.dml", 0, model, "m", 1);
  EXPECT_TRUE(Calls("AddTask").empty());
  downloadSwitch.enabled = true;
  manager->request("art/a.dml", 0, model, "m", 1);
  EXPECT_EQ(manager->PendingCount(), 1u);

  // The store refuses the name: no record, so no report is awaited.
  manager->request("../outside.dml", 0, model, "m", 1);
  EXPECT_EQ(Calls("AddTask").back(), "AddTask(../outside.dml)=refused");
  EXPECT_EQ(manager->PendingCount(), 1u);

  // A report of a task nobody asked for.
  manager->finished(987654, false);
  EXPECT_EQ(manager->PendingCount(), 1u);
  EXPECT_EQ(player->GetLoadingProgress(nullptr), 1);
  EXPECT_TRUE(observer.calls.empty());
}

TEST_F(StageDownloadTest, FinishedDownloadsAreFiledByCategoryAndSubKind) {
  manager->init(stage.get());
  struct Case {
    const char* file;
    int category, subKind;
    int foundIn;  // the one category getResult finds it in, -1 none
  };
  const Case cases[] = {
      {"art/a.dml", 0, 1, 0}, {"art/b.dml", 1, 2, 0},  {"art/c.dml", 1, 1, 1},
      {"art/d.dml", 2, 1, 2}, {"art/e.dml", 1, 3, -1}, {"art/f.dml", 7, 1, -1},
  };
  std::vector<CModelEntity*> models;
  for (const Case& c : cases) {
    models.push_back(AddModel(c.file));
    manager->request(c.file, c.category, models.back(), c.file, c.subKind);
  }
  EXPECT_EQ(manager->PendingCount(), std::size(cases));
  Updates();
  EXPECT_EQ(manager->PendingCount(), 0u);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    for (int category = -1; category <= 3; ++category)
      EXPECT_EQ(Result(models[i], category), category >= 0 && category == c.foundIn ? c.file : "")
          << c.file << " in " << category;
  }
  PendingDownload record;
  ASSERT_TRUE(manager->getResult(models[1], 0, &record));
  EXPECT_EQ(record.category, 1);
  EXPECT_EQ(record.subKind, 2);
  EXPECT_EQ(record.entityName, "art/b.dml");
  EXPECT_EQ(record.entity, models[1]);
  EXPECT_GT(record.taskId, 0);

  EXPECT_FALSE(manager->removeResult(models[1], 1));
  EXPECT_TRUE(manager->removeResult(models[1], 0));
  EXPECT_FALSE(manager->removeResult(models[1], 0));
  EXPECT_EQ(Result(models[1], 0), "");
  // Successes never touch the player.
  EXPECT_EQ(player->GetLoadingProgress(nullptr), 1);
  EXPECT_TRUE(observer.calls.empty());
}

TEST_F(StageDownloadTest, TheFirstFinishedRecordOfAnEntityStaysUntilRemoved) {
  manager->init(stage.get());
  CModelEntity* model = AddModel("m");
  manager->request("art/a.dml", 0, model, "m", 1);
  Updates();
  manager->request("art/b.dml", 0, model, "m", 1);
  Updates();
  EXPECT_EQ(manager->PendingCount(), 0u);
  EXPECT_EQ(Result(model, 0), "art/a.dml");
  EXPECT_TRUE(manager->removeResult(model, 0));
  // The second was not filed.
  EXPECT_EQ(Result(model, 0), "");
}

TEST_F(StageDownloadTest, AFailureSetsThePlayersFlagOfItsStageAndTellsTheNotifier) {
  struct Case {
    int category, subKind;
    int loadMode;  // the player's, which decides which flag it reads
    int progress;  // the player's answer afterwards; 0 when no flag it reads was set
    int table;     // the failure table, -1 none
  };
  const Case cases[] = {
      {0, 1, 0, -1, 0},
      {1, 2, 0, -1, 0},
      {1, 1, 1, -1, 1},
      {2, 1, 1, -1, 2},
      // The second flag alone does not fail a load of mode 0.
      {2, 1, 0, 0, 2},
      {1, 3, 1, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.category << "/" << c.subKind << " mode " << c.loadMode);
    MakePlayer(false);
    stage->animationPlayer = player.get();
    StageDownloadManager failing;
    failing.init(stage.get());
    ScenePlayer::LoadingState done;
    done.loadMode = c.loadMode;
    done.firstDone = done.secondDone = true;
    player->SetLoadingState(done);
    ASSERT_EQ(player->GetLoadingProgress(nullptr), 0);
    observer.calls.clear();

    VFS::SetTaskOutcome("art/a.dml", VFS::TaskOutcome::kFail);
    CModelEntity* model = AddModel("m");
    failing.request("art/a.dml", c.category, model, "m", c.subKind);
    Updates();
    EXPECT_EQ(failing.PendingCount(), 0u);
    EXPECT_EQ(player->GetLoadingProgress(nullptr), c.progress);
    for (int table = 0; table < 3; ++table) {
      EXPECT_EQ(failing.FailureTable(table).count(model), table == c.table ? 1u : 0u) << table;
      EXPECT_TRUE(failing.SuccessTable(table).empty());
    }
    EXPECT_EQ(observer.calls, c.table >= 0 ? Lines{"finished(failed)"} : Lines{});
  }
}

TEST_F(StageDownloadTest, TheTasksOfAnEntityAboutToGoAreCancelledAndItsRecordsForgotten) {
  manager->init(stage.get());
  auto* effect = static_cast<C3DEntity*>(objects->CreateEntityByType("effect", "fx", 0));
  auto* npc = static_cast<C3DEntity*>(objects->CreateEntityByType("npc", "npc", 0));
  auto* light = static_cast<C3DEntity*>(objects->CreateEntityByType("point_prepass_light", "light", 0));
  CModelEntity* model = AddModel("m");
  VFS::SetTaskOutcome("art/c.dml", VFS::TaskOutcome::kHold);
  VFS::SetTaskOutcome("art/d.dml", VFS::TaskOutcome::kHold);
  VFS::SetTaskOutcome("art/e.dml", VFS::TaskOutcome::kHold);
  manager->request("art/a.dml", 0, effect, "fx", 1);
  Updates();
  ASSERT_EQ(Result(effect, 0), "art/a.dml");
  manager->request("art/c.dml", 2, effect, "fx", 1);
  manager->request("art/d.dml", 2, npc, "npc", 1);
  manager->request("art/e.dml", 2, light, "light", 1);
  manager->request("art/f.dml", 0, model, "m", 1);
  Updates();
  ASSERT_EQ(manager->PendingCount(), 3u);
  ASSERT_EQ(VFS::LiveTasks(), 3);

  // Every record of the effect goes with it; the others' stay.
  const int cancelsBefore = static_cast<int>(Calls("CancelTask").size());
  manager->forgetEntity(effect);
  objects->DestroyEntity(effect);
  EXPECT_EQ(static_cast<int>(Calls("CancelTask").size()), cancelsBefore + 1);
  EXPECT_EQ(manager->PendingCount(), 2u);
  EXPECT_EQ(Result(effect, 0), "");
  EXPECT_EQ(Result(model, 0), "art/f.dml");

  // The stage's objects, and their entities, go before its downloader:
  // the tasks are cancelled on their own channels without the entities.
  objects->DestroyEntity(npc);
  objects->DestroyEntity(light);
  manager->cancelAll();
  EXPECT_EQ(manager->PendingCount(), 0u);
  EXPECT_EQ(VFS::LiveTasks(), 0);
  EXPECT_EQ(static_cast<int>(Calls("CancelTask").size()), cancelsBefore + 3);
  Updates();
  EXPECT_TRUE(observer.calls.empty());
}

TEST_F(StageDownloadTest, ThePlayersResourcePassLoadsWhatTheManagerFetched) {
  manager->init(stage.get());
  CModelEntity* far = AddModel("far");
  player->Enqueue(ScenePlayer::kResourcePending, far);
  // As the queued reader asks for a resource the store lacks.
  ASSERT_TRUE(VFS::FileNeedToUpdate("art/a.dml"));
  manager->request("art/a.dml", 0, far, "far", 1);
  player->StartResourcePass(0);
  int count = 0;
  EXPECT_EQ(player->GetLoadingProgress(&count), 1);
  EXPECT_EQ(count, 1);
  ASSERT_TRUE(FramesUntil([&] {
    VFS::Update(0, 0);
    return player->FirstStageDone();
  }));
  EXPECT_EQ(far->GetResourceName(), "art/a.dml");
  EXPECT_EQ(player->LoadedEntities(), std::vector<C3DEntity*>{far});
  // Taken out of the table by the pass.
  EXPECT_EQ(Result(far, 0), "");
  EXPECT_EQ(player->GetLoadingProgress(nullptr), 0);
}

}  // namespace
}  // namespace KOV_CLIENT::scene_object_test
