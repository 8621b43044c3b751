// The resource passes of the queued scene objects, driven through the
// player's Update with the engine's passes and the recording download
// manager, over queues filled as the queued reader fills them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/stand_in.h"
#include "scene/model_entity.h"
#include "scene/scene_entity.h"
#include "stage/tests/player/scene_object_test_support.h"

namespace KOV_CLIENT::scene_object_test {
namespace {

using Queue = ScenePlayer::Queue;

bool InScene(CSceneEntity* scene, const C3DEntity* entity) {
  for (const C3DEntity* e : scene->GetEntities())
    if (e == entity) return true;
  return false;
}

class ResourcePassTest : public SceneObjectTest {
 protected:
  // Builds the player in queued mode; the cases fill its queues themselves instead of reading a
  // scene file.
  void SetUp() override {
    SceneObjectTest::SetUp();
    MakePlayer(false);
  }
  // The result is 1 while something is awaited, 0 when done and -1 after a failure. The count
  // receives the number of waiting entities and is left untouched when the result is 0.
  int Progress(int* count) { return player->GetLoadingProgress(count); }
  // A file the store now holds, as a finished download leaves it.
  void Arrived(const std::string& name) { InStore(name, "model 1\nbox -2 0 -2 2 4 2\n"); }
};

TEST_F(ResourcePassTest, ObjectsWithoutDownloadsFinishBothStagesInOneFrame) {
  CModelEntity* a = AddModel("a", kModelFile);
  CModelEntity* held = AddModel("held", "art/held.dml");
  CModelEntity* b = AddModel("b", kOtherModelFile);
  Arrived("art/held.dml");
  // Holding the task keeps this model loading while its neighbours finish, which shows that
  // entities leave the queue one by one and the others keep their order.
  engine.ScriptTasks("art/held.dml", headless_engine::TaskOutcome::kHold);
  for (CModelEntity* model : {a, held, b}) player->Enqueue(Queue::kLoadPending, model);
  player->StartResourcePass();

  // The loaded ones leave around the one still loading.
  ASSERT_TRUE(FramesUntil([&] { return player->LoadedEntities().size() == 2; }));
  EXPECT_EQ(player->LoadedEntities(), (std::vector<C3DEntity*>{a, b}));
  EXPECT_EQ(player->LoadPending(), std::vector<C3DEntity*>{held});
  EXPECT_TRUE(player->ResourcePassOn());

  engine.ScriptTasks("art/held.dml", headless_engine::TaskOutcome::kLoad);
  ASSERT_TRUE(FramesUntil([&] { return player->FirstStageDone(); }));
  // The frame that ended the first stage ran the second.
  EXPECT_TRUE(player->SecondStageDone());
  EXPECT_FALSE(player->ResourcePassOn());
  EXPECT_FALSE(player->SecondPassOn());
  // An arbitrary start value: it is still there afterwards, because a finished load does not write
  // the count.
  int count = 7;
  EXPECT_EQ(Progress(&count), 0);
  EXPECT_EQ(count, 7);
}

TEST_F(ResourcePassTest, ADownloadedResourceIsBoundAndThenWaitedFor) {
  CModelEntity* far = AddModel("far");
  player->Enqueue(Queue::kResourcePending, far);
  player->StartResourcePass();
  // Frames without a finished download change nothing: the entity waits in its queue and counts as
  // 1.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(player->ResourcePending(), std::vector<C3DEntity*>{far});
  int count = 0;
  EXPECT_EQ(Progress(&count), 1);
  EXPECT_EQ(count, 1);

  Arrived("art/far.dml");
  // Held so that binding and loading can be told apart. One frame after the download the resource
  // name is set and the entity has moved to the load queue, but the first stage is not done until
  // the task may load.
  engine.ScriptTasks("art/far.dml", headless_engine::TaskOutcome::kHold);
  downloads.Finish(far, 0, "art/far.dml");
  Frame();
  EXPECT_EQ(downloads.Waiting(), 0u);  // taken and dropped
  EXPECT_EQ(player->LoadPending(), std::vector<C3DEntity*>{far});
  EXPECT_EQ(far->GetResourceName(), "art/far.dml");
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_FALSE(player->FirstStageDone());

  engine.ScriptTasks("art/far.dml", headless_engine::TaskOutcome::kLoad);
  EXPECT_TRUE(FramesUntil([&] { return player->FirstStageDone(); }));
  EXPECT_EQ(player->LoadedEntities(), std::vector<C3DEntity*>{far});
}

// Both rounds have one model that loads at once and one that waits for the second stage. After the
// first stage mode 0 reports done with count 0, while mode 1 still reports 1 waiting. The second
// stage runs in either mode, so "late" gets its file in mode 0 too.
TEST_F(ResourcePassTest, LoadModeZeroIsDoneWithTheFirstStageModeOneWithBoth) {
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    MakePlayer(false);
    player->Enqueue(Queue::kLoadPending, AddModel("now", kModelFile));
    CModelEntity* late = AddModel("late");
    player->Enqueue(Queue::kLod2Pending, late);
    player->StartResourcePass(mode);
    ASSERT_TRUE(FramesUntil([&] { return player->FirstStageDone(); }));
    EXPECT_EQ(player->Lod2Pending(), std::vector<C3DEntity*>{late});
    int count = 0;
    EXPECT_EQ(Progress(&count), mode == 0 ? 0 : 1);
    EXPECT_EQ(count, mode == 0 ? 0 : 1);

    // A different file for each round, so the second does not meet a resource the first has
    // already loaded.
    const std::string file = "art/late" + std::to_string(mode) + ".dml";
    Arrived(file);
    // Category 2 belongs to the second-stage queue that "late" waits in; category 0 serves the
    // plain resource queue and 1 the replacements.
    downloads.Finish(late, 2, file);
    ASSERT_TRUE(FramesUntil([&] { return player->SecondStageDone(); }));
    EXPECT_EQ(late->GetResourceName(), file);
    count = 0;
    EXPECT_EQ(Progress(&count), 0);
    EXPECT_EQ(count, 0);
  }
}

TEST_F(ResourcePassTest, APresentModeTwoResourceIsAppliedInTheFirstSecondPass) {
  CModelEntity* present = AddModel("present");
  player->NameReplacement(present, kOtherModelFile);
  player->StartResourcePass();
  // One frame is enough to end the empty first stage and to put the named resource on the model.
  // Loading it may take further frames, so the second stage is awaited separately.
  Frame();
  EXPECT_TRUE(player->FirstStageDone());
  EXPECT_TRUE(player->ReplacementNames().empty());
  EXPECT_EQ(present->GetResourceName(), kOtherModelFile);
  EXPECT_TRUE(FramesUntil([&] { return player->SecondStageDone(); }));
}

TEST_F(ResourcePassTest, AReplacementShowsTheOldModelUntilTheNewOneIsLoaded) {
  // A mode-1 model shows its replacement meanwhile.
  CModelEntity* old = AddModel("tree", kOtherModelFile);
  old->SetAuxName("guid");
  old->EnableShadow(true);
  old->SetLayer(5);
  LightMapInfo map;
  map.path = kLightMapFile;
  old->AddLightMap("", 0, map);
  old->LoadLightMaps();
  // The model stands in two queues at once: one waits for the download of its own file, the other
  // for the loading of the file it shows now.
  player->Enqueue(Queue::kLod1Pending, old);
  player->Enqueue(Queue::kLoadPending, old);
  player->StartResourcePass();
  ASSERT_TRUE(FramesUntil([&] { return player->FirstStageDone(); }));

  Arrived("art/own.dml");
  // Keeps the new model loading, so the state between the swap and the removal can be looked at.
  engine.ScriptTasks("art/own.dml", headless_engine::TaskOutcome::kHold);
  downloads.Finish(old, 1, "art/own.dml");
  Frame();
  // The frame after the download makes a new entity under the name "tree" and renames the old one.
  // Both are in the scene, but just the old one is shown, so no gap appears while the new file
  // loads.
  EXPECT_TRUE(player->Lod1Pending().empty());
  ASSERT_EQ(player->Replacements().size(), 1u);
  auto* fresh = static_cast<CModelEntity*>(Entity("tree"));
  ASSERT_NE(fresh, old);
  EXPECT_EQ(std::string(old->GetName()), "tree_delete");
  EXPECT_EQ(Entity("tree_delete"), old);
  EXPECT_TRUE(old->IsShown());
  EXPECT_TRUE(InScene(SceneOf(), old));
  EXPECT_FALSE(fresh->IsShown());
  EXPECT_TRUE(InScene(SceneOf(), fresh));
  EXPECT_EQ(fresh->GetResourceName(), "art/own.dml");
  // The old model's settings came over.
  EXPECT_EQ(fresh->GetAuxName(), "guid");
  EXPECT_TRUE(fresh->IsShadowEnabled());
  EXPECT_EQ(fresh->GetRenderLayer(), 5);
  EXPECT_TRUE(fresh->AreLightMapsLoaded());
  EXPECT_EQ(fresh->GetActiveLightMaps().size(), 1u);
  // Links of the clip by the name reach the new model, not the old.
  ASSERT_TRUE(Bind("tree", "Visible", "false"));
  EXPECT_FALSE(fresh->IsVisible());
  EXPECT_TRUE(old->IsVisible());
  // The old model survives further frames as long as the new one is not loaded.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(Entity("tree_delete"), old);

  // Once the new file loads, the old entity leaves both the static object and the scene, and its
  // successor is shown.
  engine.ScriptTasks("art/own.dml", headless_engine::TaskOutcome::kLoad);
  ASSERT_TRUE(FramesUntil([&] { return player->SecondStageDone(); }));
  EXPECT_EQ(Entity("tree_delete"), nullptr);
  EXPECT_EQ(SceneOf()->GetEntities(), std::vector<C3DEntity*>{fresh});
  EXPECT_TRUE(fresh->IsShown());
}

TEST_F(ResourcePassTest, AFailedDownloadKeepsItsEntityQueuedAndTheProgressFailed) {
  CModelEntity* lost = AddModel("lost");
  player->Enqueue(Queue::kResourcePending, lost);
  player->StartResourcePass();
  // The failure changes the reported progress, not the queue: after five frames the entity still
  // waits, the pass is still on, and the result is -1 with the one waiting entity counted.
  player->SetFirstStageFailed();
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(player->ResourcePending(), std::vector<C3DEntity*>{lost});
  EXPECT_TRUE(player->ResourcePassOn());
  int count = 0;
  EXPECT_EQ(Progress(&count), -1);
  EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace KOV_CLIENT::scene_object_test
