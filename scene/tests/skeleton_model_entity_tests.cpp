// Skeleton model entities: actions before and after the model, the action
// clock, transitions, active channels, committing, preloads and bones.
#include "scene/skeleton_model_entity.h"

#include <cstring>
#include <memory>

#include "engine/renderer.h"
#include "operation_test_support.h"
#include "scene/entity_kinds.h"
#include "scene/immediate_operations.h"
#include "scene/load_operations.h"
#include "vfs/stand_in.h"

namespace scene_test {
namespace {

using namespace KOV_CLIENT;

class SkeletonEntityTest : public OperationTest {
 protected:
  // The base SetUp has to run first. "waves" shares wave.ani with "wave" and begins with the same
  // letters, so a comparison by prefix would take one for the other. The head bone sits 0.5 above
  // a root at height 1, which gives the 1.5 that the bone tests expect.
  void SetUp() override {
    OperationTest::SetUp();
    InStore("npc.skl",
            "skeleton 1\nbone Bip01 - 0 1 0 0 0 0 1\nbone \"Bip01 Head\" Bip01 0 0.5 0 0 0 0 1\n"
            "action idle idle.ani\naction wave wave.ani\naction far far.ani\naction waves wave.ani\n");
    InStore("npc.chr", "model 1\nbox -1 0 -1 1 2 1\nmesh skin.mat Skin\nskeleton npc.skl\n");
    InStore("wave.ani", "action 1\nlength 2\nframes 60\n");
    InStore("m.dml", "model 1\nbox 0 0 0 1 1 1\nmesh a.mat Glass\n");
    // Offered by the server and not put in the store, so an action that needs it stays pending
    // until Frames has pumped the download.
    OnServer("far.ani", "action 1\nlength 1\nframes 30\n");
  }
  // A skeleton entity over npc.chr, loaded at once unless deferred.
  std::unique_ptr<CSkeletonModelEntity> Npc(bool load = true, const char* name = "npc") {
    auto e = std::make_unique<CSkeletonModelEntity>(manager, name, "npc.chr", 0, false);
    if (load) e->BeginLoad(true, 0, 1, nullptr, 0);
    return e;
  }
  // One round moves the file system, then the engine, then the entity, so the entity sees in the
  // same round what the first two have finished. A load through operations takes several rounds,
  // hence the counts of 3 and 4 in the tests.
  void Frames(C3DEntity& e, int count, float ms = 16) {
    for (int i = 0; i < count; ++i) {
      VFS::Update(0, 0);
      engine.Pass();
      e.Update(ms);
    }
  }
  Lines Journal(const std::string& prefix) { return engine.journal().With(prefix); }
  // The journal name of the entity's engine object ("model1").
  std::string Name(const C3DEntity& e) { return State(e.GetEngineObject()).name; }
  // Needs an entity that already has its model, because the model pointer is used unchecked.
  // Channels run from 0 to 3.
  ZARO::IActionChannel* Channel(CSkeletonModelEntity& e, int c) { return e.GetSkeletonModel()->GetChannel(c); }
  // An idle channel gives an empty string, so a test can compare names without looking for a null
  // action first.
  static std::string Playing(ZARO::IActionChannel* c) {
    return c->GetCurrentAction() != nullptr ? c->GetCurrentAction()->GetName() : "";
  }
};

// The action is asked for before there is a model, so its name and its clock can live only in the
// entity until the load brings a channel to play it on.
TEST_F(SkeletonEntityTest, AnEarlyMainActionStartsAtTheTimeThatPassedSinceItWasAskedFor) {
  for (const bool sync : {true, false}) {
    SCOPED_TRACE(sync ? "loaded at once" : "loaded through its operation");
    auto e = Npc(false);
    e->PlayAction(0, "idle", true, true);
    e->CommitOperations(true);  // as callers do: nothing to commit yet, so the first refresh does
    EXPECT_TRUE(e->GetSyncOperations().empty());
    e->Update(250);
    e->Update(250);
    e->BeginLoad(sync, 0, 1, nullptr, 0);
    if (!sync) Frames(*e, 3);
    ASSERT_NE(e->GetSkeletonModel(), nullptr);
    ZARO::IActionChannel* main = Channel(*e, 0);
    EXPECT_EQ(Playing(main), "idle");
    EXPECT_TRUE(main->IsLoop());
    EXPECT_FLOAT_EQ(main->GetTime(), e->GetActionTime(0));
    // Two updates of 250 ms make 0.5 s. The deferred case has also run three frames of 16 ms by
    // now, so it is compared only with the entity's own clock above.
    if (sync) {
      EXPECT_FLOAT_EQ(main->GetTime(), 0.5f);
    }
    EXPECT_TRUE(e->GetSyncOperations().empty());
    EXPECT_EQ(e->GetPendingOperation(1, 0), nullptr);
  }
}

// Runs the same replacement twice, because cancelling an action that could play at once and
// cancelling one that waits for a file must end alike.
TEST_F(SkeletonEntityTest, ASecondPlayActionCancelsTheFirstsOperationAndOnlyItPlays) {
  const struct {
    const char* what;
    const char* first;
  } cases[] = {{"a ready first", "wave"}, {"a first still downloading", "far"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto e = Npc();
    engine.journal().Clear();
    e->PlayAction(0, c.first, false, true);
    // The lookup takes a kind and a channel: 1 finds what PlayAction queued, 2 what PlayNextAction
    // queued.
    Operation* first = e->GetPendingOperation(1, 0);
    ASSERT_NE(first, nullptr);
    e->PlayAction(0, "idle", true, true);
    // The pointer is read after the cancel, so a cancelled operation must be marked dead and stay
    // allocated for now, not be freed inside PlayAction.
    EXPECT_TRUE(first->IsDead());
    e->CommitOperations(true);
    // Four rounds give the cancelled action time to turn up late, if it still could.
    Frames(*e, 4);
    // The prefix ends at "Play", so any other channel 0 call that begins this way would appear as
    // an extra line and fail the exact comparison.
    const std::string main = Name(*e) + ".channel0.Play";
    EXPECT_EQ(Journal(main), Lines{main + "Action(idle,1)"});
    EXPECT_EQ(e->GetPendingOperation(1, 0), nullptr);
    EXPECT_STREQ(e->GetActionName(0), "idle");
    EXPECT_EQ(VFS::LiveTasks(), 0);  // the download was called off
  }
}

TEST_F(SkeletonEntityTest, OnlyAMainActionRestartsTheClock) {
  auto e = Npc();
  // Puts 100 ms on the clock, so that a wrong restart by one of the calls below would show as 0
  // instead of 0.1.
  e->Update(100);
  e->PlayNextAction(0, "wave", false, true);
  EXPECT_FLOAT_EQ(e->GetActionTime(0), 0.1f);
  e->PlayAction(1, "wave", false, true);
  EXPECT_FLOAT_EQ(e->GetActionTime(0), 0.1f);
  e->PlayAction(7, "wave", false, true);  // no such channel: nothing at all
  EXPECT_STREQ(e->GetActionName(7), "");
  EXPECT_FLOAT_EQ(e->GetActionTime(0), 0.1f);
  e->PlayAction(0, "idle", true, true);
  EXPECT_FLOAT_EQ(e->GetActionTime(0), 0);
  e->CommitOperations(true);
  EXPECT_EQ(Playing(Channel(*e, 1)), "wave");
  // The next action was asked for before the main one and is still there after it: replacing the
  // current action does not drop the one that follows.
  EXPECT_STREQ(Channel(*e, 0)->GetNextAction()->GetName(), "wave");
  EXPECT_EQ(Playing(Channel(*e, 0)), "idle");
  // An action the model knows no file of is stored, not played.
  e->PlayAction(2, "dance", true, true);
  // The name is kept for the getter although no operation exists for it, so a stored name is no
  // proof that something plays.
  EXPECT_STREQ(e->GetActionName(2), "dance");
  EXPECT_EQ(e->GetPendingOperation(1, 2), nullptr);
}

// The action's time and length are the channel's only while it plays the
// action stored for it: not another's, nor one whose name begins with the
// stored one's.
TEST_F(SkeletonEntityTest, TheActionTimeIsTheChannelsOnlyWhileItPlaysTheStoredAction) {
  auto e = Npc();
  e->PlayAction(0, "wave", true, true);
  e->CommitOperations(true);
  ZARO::IActionChannel* main = Channel(*e, 0);
  ASSERT_EQ(Playing(main), "wave");
  main->SetTime(0.5f);
  EXPECT_FLOAT_EQ(e->GetCurrentActionTime(0), 0.5f);
  // The 2 comes from the length in wave.ani.
  EXPECT_FLOAT_EQ(e->GetActionLength(0), 2.0f);
  for (const char* other : {"waves", "idle"}) {
    // Played on the channel directly, so the entity still stores "wave" while the channel plays
    // something else. "waves" even has the same file and length, and only the full name tells the
    // two apart.
    ASSERT_TRUE(main->PlayAction(other, true)) << other;
    main->SetTime(0.5f);
    EXPECT_FLOAT_EQ(e->GetCurrentActionTime(0), 0.0f) << other;
    EXPECT_FLOAT_EQ(e->GetActionLength(0), 0.0f) << other;
  }
}

// Channel 0 differs from the others: the entity keeps its two transition times and writes them
// again at a refresh, and it takes a new mode only then.
TEST_F(SkeletonEntityTest, TransitionsKeepChannelZerosTimesAndModesAsGiven) {
  auto deferred = Npc(false);
  EXPECT_FLOAT_EQ(deferred->GetTransitionTimeFromCurrent(0), 0.45f);
  EXPECT_FLOAT_EQ(deferred->GetTransitionTimeToNext(0), 0.45f);
  // Without a model the other channels have no time to report and answer -1, while channel 0
  // answers from its kept value.
  EXPECT_FLOAT_EQ(deferred->GetTransitionTimeFromCurrent(1), -1.0f);
  EXPECT_FLOAT_EQ(deferred->GetTransitionTimeToNext(3), -1.0f);
  EXPECT_EQ(deferred->GetChannelTransitionMode(0), 0);
  EXPECT_EQ(deferred->GetRenderLayer(), 5);
  EXPECT_TRUE(deferred->GetLayerFlag());

  auto e = Npc();
  ZARO::IActionChannel* main = Channel(*e, 0);
  EXPECT_EQ(main->GetTransitionMode(), 15);
  EXPECT_FLOAT_EQ(main->GetTransitionTimeFromCurrent(), 0.45f);
  EXPECT_FLOAT_EQ(main->GetTransitionTimeToNext(), 0.45f);
  main->SetTransitionTimeFromCurrent(1.5f);  // behind the entity's back
  // The getter for channel 0 returns the kept 0.45 and not the 1.5 that the channel now holds.
  EXPECT_FLOAT_EQ(e->GetTransitionTimeFromCurrent(0), 0.45f);
  e->SetTransitionTimeFromCurrent(2, 0.25f);
  EXPECT_FLOAT_EQ(e->GetTransitionTimeFromCurrent(2), 0.25f);
  e->SetTransitionTimeToNext(0, 0.3f);
  EXPECT_FLOAT_EQ(main->GetTransitionTimeToNext(), 0.3f);

  // Channel 1 changes from this call on, but channel 0 stays at 15 until the refresh below.
  e->SetTransitionMode(1, false);
  EXPECT_EQ(Channel(*e, 1)->GetTransitionMode(), 3);
  EXPECT_EQ(main->GetTransitionMode(), 15);
  e->RefreshEngineObject();  // channel 0 takes the mode now, and its kept times
  EXPECT_EQ(main->GetTransitionMode(), 3);
  // The 1.5 written directly to the channel is gone, overwritten by the kept 0.45, while the 0.3
  // set through the entity survives.
  EXPECT_FLOAT_EQ(main->GetTransitionTimeFromCurrent(), 0.45f);
  EXPECT_FLOAT_EQ(main->GetTransitionTimeToNext(), 0.3f);
  // Channel 2 was given 0.25 above and is back at 0 here, so times set on channels 1 to 3 last
  // only until the next refresh.
  for (int c = 1; c < 4; ++c) {
    EXPECT_FLOAT_EQ(Channel(*e, c)->GetTransitionTimeFromCurrent(), 0) << c;
    EXPECT_FLOAT_EQ(Channel(*e, c)->GetTransitionTimeToNext(), 0) << c;
  }
}

TEST_F(SkeletonEntityTest, AMissingChannelsTransitionModeIsOneLiteralLine) {
  // The percent sign in the name is the point: the name must reach the log as plain text, never as
  // a format, or the logged line would differ from it.
  auto e = Npc(true, "odd %s name");
  e->SetChannelTransitionMode(7, 3);
  EXPECT_EQ(log.lines, Lines{"set_transition_mode:odd %s name"});
  auto deferred = Npc(false);
  deferred->SetChannelTransitionMode(7, 3);  // without a model nothing at all
  // Still the single line of the first entity, so the second call logged nothing.
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(SkeletonEntityTest, ChannelsJoinTheActiveListOnceWithinItsBound) {
  auto e = Npc();
  int list[32];
  ZARO::ISkeletonModel* model = e->GetSkeletonModel();
  ASSERT_EQ(model->GetActiveChannels(list, 32), 4);  // 0, then 1 to 3 at the refresh
  EXPECT_EQ(std::vector<int>(list, list + 4), (std::vector<int>{0, 1, 2, 3}));
  // Removing 2 leaves 0, 1, 3. The first enable appends it at the end and the second finds it
  // there, which gives 0, 1, 3, 2.
  e->DisableChannel(2);
  e->EnableChannel(2);
  e->EnableChannel(2);
  ASSERT_EQ(model->GetActiveChannels(list, 32), 4);
  EXPECT_EQ(std::vector<int>(list, list + 4), (std::vector<int>{0, 1, 3, 2}));
  const std::string set = Name(*e) + ".SetActiveChannels";
  // Cleared so that an empty answer speaks only of the call that follows.
  engine.journal().Clear();
  e->DisableChannel(5);  // not in the list: nothing written
  EXPECT_TRUE(Journal(set).empty());
  // Fills the list with 10 to 29, twenty entries without channel 1, to reach the bound.
  int full[20];
  for (int i = 0; i < 20; ++i) full[i] = 10 + i;
  model->SetActiveChannels(full, 20);
  e->EnableChannel(1);
  EXPECT_EQ(model->GetActiveChannels(list, 32), 20);
  // A search that ends at list + 20 found nothing: channel 1 was not added, and it did not push
  // out another entry either.
  EXPECT_EQ(std::find(list, list + 20, 1), list + 20);
  // Leaves only channel 10 in the list, so that the next call removes the last entry.
  model->SetActiveChannels(full, 1);
  e->DisableChannel(10);  // the last one: written as no list
  EXPECT_EQ(model->GetActiveChannels(list, 32), 0);
  EXPECT_EQ(Journal(set).back(), set + "([],0)");
}

// Goes through the outcomes of a commit in turn: held back, applied with the state left as it was,
// applied and ready, and moved to the pending queue.
TEST_F(SkeletonEntityTest, CommittingWaitsWhileSuspendedAndForACompletingMarker) {
  auto e = Npc();
  e->SuspendOperations();
  e->PlayAction(0, "wave", false, true);
  e->CommitOperations(true);
  // The operation is still held, so a commit while suspended neither plays it nor loses it. The
  // same commit succeeds after the resume.
  EXPECT_EQ(e->GetSyncOperations().size(), 1u);
  e->ResumeOperations();
  e->CommitOperations(true);
  EXPECT_TRUE(e->GetSyncOperations().empty());
  EXPECT_EQ(Playing(Channel(*e, 0)), "wave");

  // A batch that completes a load still queued: applied, but not ready yet.
  e->SetState(EntityState::kBatchLoading);
  // This operation stands for the load that is still queued. While it is there the batch may play
  // its action but must not make the entity ready.
  e->AppendOperation(0, MakeReleased<ShowOperation>(true));
  e->PlayAction(0, "idle", true, true);
  e->CommitOperations(true);
  EXPECT_EQ(Playing(Channel(*e, 0)), "idle");
  EXPECT_EQ(e->GetState(), EntityState::kBatchLoading);
  // With the queue empty, the next commit has nothing to wait for and moves the state to ready.
  e->ClearOperations();
  e->PlayAction(0, "wave", true, true);
  e->CommitOperations(true);
  EXPECT_EQ(e->GetState(), EntityState::kReady);

  // A batch that cannot be applied yet is queued; its actions then load
  // through the model once the entity began loading.
  CModelEntity* child = new CModelEntity(manager, "child", "m.dml", 0, false);
  ZARO::AttachRecord record;
  record.bone_key = 1;
  record.id = 1;
  record.entity = child;  // not loaded: its link waits
  e->AttachToBone(&record);
  e->PlayAction(0, "idle", true, true);
  e->CommitOperations(true);
  const auto& queue = e->GetPendingQueue(0);
  // Order is kept: the link to the child was asked for before the action, so the action has index
  // 1 and waits behind it.
  ASSERT_EQ(queue.size(), 3u);
  EXPECT_EQ(queue[1]->GetType(), operation_type::kAction);
  EXPECT_TRUE(static_cast<ActionOperation*>(queue[1].get())->LoadsThroughModel());
  // The lookup also finds operations that have moved from the batch to the queue, so a later
  // PlayAction can still cancel this one.
  EXPECT_EQ(e->GetPendingOperation(1, 0), queue[1].get());
}

TEST_F(SkeletonEntityTest, ReplayPlaysTheStoredActionsAndLeavesTheMediaClock) {
  auto e = Npc();
  // The slots are filled without playing, so Replay has only the stored names to work from.
  e->SetActionSlot(0, "idle", true);
  e->SetActionSlot(3, "wave", false);
  // A null name is stored as an empty one, and the loop flag is kept all the same.
  e->SetNextActionSlot(1, nullptr, true);
  EXPECT_STREQ(e->GetNextActionName(1), "");
  EXPECT_TRUE(e->GetNextActionLoop(1));
  e->Update(300);
  const float media = e->GetTime();
  const KOV_CLIENT::PlayState play_state = e->GetPlayState();
  engine.journal().Clear();
  e->Replay();
  const std::string n = Name(*e);
  // All four channels are played, in order. An empty slot is played too, with an empty name and no
  // loop.
  EXPECT_EQ(Journal(n + ".channel"), (Lines{n + ".channel0.PlayAction(idle,1)", n + ".channel1.PlayAction(,0)",
                                            n + ".channel2.PlayAction(,0)", n + ".channel3.PlayAction(wave,0)"}));
  // Compared exactly and not with a tolerance, because Replay must not touch this clock at all.
  EXPECT_EQ(e->GetTime(), media);
  EXPECT_EQ(e->GetPlayState(), play_state);
  EXPECT_TRUE(e->IsVisible());
}

TEST_F(SkeletonEntityTest, TheModelRefreshPassesWhatWaitedAndLoadsThePreloads) {
  auto e = Npc(false);
  // These three calls come before the model exists, so each value has to be kept by the entity and
  // handed over at the refresh.
  e->SetMainChannelParam(7);
  e->SetSkeletonSwitch(false);
  e->PlayNextAction(2, "wave", true, false);
  // The unknown name and the null must both be passed over. Of four entries only "far" leaves an
  // operation in the queue.
  const char* const preload[] = {"wave", "far", "unknown", nullptr};
  engine.journal().Clear();
  e->BeginLoad(true, 0, 1, preload, 4);
  EXPECT_TRUE(e->IsLoadStarted());
  EXPECT_EQ(Journal("renderer.CreateModelWithLod"), Lines{"renderer.CreateModelWithLod(0,0,npc.chr,0)=model1"});
  ZARO::ISkeletonModel* model = e->GetSkeletonModel();
  EXPECT_EQ(Channel(*e, 0)->GetParam(), 7);
  EXPECT_EQ(*State(model).Kept("SetSwitch"), "0");
  EXPECT_TRUE(model->IsActionLoaded("wave"));  // in the store: at once
  // The file still to download is fetched by its path, then loaded.
  const auto downloads = VFS::DownloadJournal();
  EXPECT_NE(std::find_if(downloads.begin(), downloads.end(),
                         [](const std::string& d) { return d.rfind("AddTask(far.ani)=", 0) == 0; }),
            downloads.end());
  ASSERT_EQ(e->GetPendingQueue(0).size(), 1u);
  EXPECT_EQ(e->GetPendingQueue(0)[0]->GetType(), operation_type::kLoadAction);
  // The next action that waited is queued, not immediate.
  EXPECT_EQ(e->GetSyncOperations().size(), 1u);
  // Kind 2 on channel 2 finds the waiting next action, and it is the same object as the one in the
  // batch.
  EXPECT_EQ(e->GetPendingOperation(2, 2), e->GetSyncOperations()[0].get());
  e->SetMainChannelParam(9);  // with a model, at once
  EXPECT_EQ(Channel(*e, 0)->GetParam(), 9);
  EXPECT_TRUE(e->SetMainChannelState(4));
  EXPECT_EQ(Channel(*e, 0)->GetState(), 4);
  e->SetChannelVector(0, 1, 2, 3);
  // Filled with 9 so that an untouched vector cannot pass for an answer: the z is 3 with a model
  // and 0 without one.
  KOVVec3 v{9, 9, 9};
  EXPECT_EQ(e->GetMainChannelVector(&v)->z, 3.0f);
  EXPECT_FALSE(Npc(false)->SetMainChannelState(1));
  EXPECT_EQ(Npc(false)->GetMainChannelVector(&v)->z, 0.0f);
}

TEST_F(SkeletonEntityTest, ResourcesSwapOnlyForSkeletonModelsAndLoadAgainWithTheMainAction) {
  // The last argument reappears as the last number in the journal's CreateModelWithLod line, 1
  // here and 0 for entities made by Npc.
  auto e = std::make_unique<CSkeletonModelEntity>(manager, "e", "npc.chr", 0, true);
  e->BeginLoad(true, 0, 1, nullptr, 0);
  ZARO::IMoveObject* first = e->GetEngineObject();
  const int live = engine.LiveObjects();
  EXPECT_FALSE(e->SetResource("m.dml"));  // a plain model: refused and given back
  EXPECT_EQ(e->GetEngineObject(), first);
  // The refused model was created to find out its type, so the equal count shows that it was
  // released again.
  EXPECT_EQ(engine.LiveObjects(), live);
  e->PlayAction(0, "wave", true, true);
  e->CommitOperations(true);
  // Unloading drops the model but keeps the stored action, which is why "wave" plays again after
  // the load without another PlayAction.
  e->Unload();
  EXPECT_EQ(e->GetSkeletonModel(), nullptr);
  EXPECT_EQ(e->GetState(), EntityState::kNotLoaded);
  e->Load(true, 0, 0);
  ASSERT_NE(e->GetSkeletonModel(), nullptr);
  EXPECT_EQ(Playing(Channel(*e, 0)), "wave");
  // The number is model3 because the first load made model1 and the refused resource used up
  // model2.
  EXPECT_EQ(Journal("renderer.CreateModelWithLod").back(), "renderer.CreateModelWithLod(0,0,npc.chr,1)=model3");
  // Not checking: the stage's cone is a name like any other here.
  auto plain = Npc(false);
  EXPECT_TRUE(plain->SetResource("../resources/art/stage/common_object/zk2_zhui_a.dml"));
  EXPECT_EQ(plain->GetState(), EntityState::kLoading);
}

// A model entity that says when it goes.
class Probe final : public CModelEntity {
 public:
  Probe(CGraphicsResMng* resMng, bool* gone) : CModelEntity(resMng, "probe", "m.dml", 0, false), gone_(gone) {}
  ~Probe() override { *gone_ = true; }

 private:
  bool* gone_;
};

// Key and id together identify a record. The strings are there to show that a record is copied
// with all its contents.
ZARO::AttachRecord Record(int key, int id, C3DEntity* entity) {
  ZARO::AttachRecord r;
  r.bone_key = key;
  r.id = id;
  r.entity = entity;
  r.strings = {"a", "b"};
  return r;
}

// The index is a position among the records of one key, so it changes when an earlier record goes
// and should not be kept across a detach.
TEST_F(SkeletonEntityTest, RecordsOfOneKeyAreFiledInOrderAndMoveUpWhenOneGoes) {
  auto e = Npc();
  bool first_gone = false, second_gone = false;
  auto* a = new Probe(manager, &first_gone);
  auto* b = new Probe(manager, &second_gone);
  // Both children have their models before the commit, so their links can be applied at once
  // instead of waiting.
  a->BeginLoad(true, 0, 1, nullptr, 0);
  b->BeginLoad(true, 0, 1, nullptr, 0);
  const ZARO::AttachRecord ra = Record(1, 10, a), rb = Record(1, 11, b);
  e->AttachToBone(&ra);
  e->AttachToBone(&rb);
  e->AttachToBone(&ra);  // the same key and id again: ignored
  const ZARO::AttachRecord none = Record(1, 12, nullptr);
  e->AttachToBone(&none);  // no entity: ignored
  EXPECT_EQ(e->FindAttachmentIndex(&rb), 1);
  EXPECT_EQ(e->FindAttachment(1, 11)->strings, (std::vector<std::string>{"a", "b"}));  // copied whole
  EXPECT_TRUE(State(e->GetEngineObject()).bone_attachments.empty());  // the engine waits for the commit
  e->CommitOperations(true);
  // The skeleton entity took model1, so the two children are model2 and model3. The ignored
  // records have left no third entry.
  EXPECT_EQ(State(e->GetEngineObject()).bone_attachments, (Lines{"1:10=model2", "1:11=model3"}));
  e->DetachFromBone(&ra);
  EXPECT_TRUE(first_gone);  // released with its record
  EXPECT_EQ(e->FindAttachmentIndex(&rb), 0);
  EXPECT_EQ(State(e->GetEngineObject()).bone_attachments, Lines{"1:11=model3"});
  // The record still holds the pointer of the deleted probe, so the search must go by key and id
  // and not touch the entity.
  e->DetachFromBone(&ra);  // not filed: nothing
  // The attached entity follows its bone (Bip01 Head by the key 1).
  e->Update(16);
  // The root's height of 1 plus the head's offset of 0.5 gives 1.5.
  EXPECT_FLOAT_EQ(State(b->GetEngineObject()).location.m[7], 1.5f);
  EXPECT_FALSE(second_gone);
  // Destroying the skeleton entity also releases the attachments still filed with it.
  e.reset();
  EXPECT_TRUE(second_gone);
}

TEST_F(SkeletonEntityTest, ABoneDetachedKeepsItsKeyForLaterAttachments) {
  auto e = Npc();
  bool gone[3] = {false, false, false};
  // npc.skl has two bones and none with the key 4. Filing does not need the bone to exist, and
  // nothing is committed here.
  const ZARO::AttachRecord r0 = Record(4, 1, new Probe(manager, &gone[0]));
  const ZARO::AttachRecord r1 = Record(4, 2, new Probe(manager, &gone[1]));
  e->AttachToBone(&r0);
  e->AttachToBone(&r1);
  e->DetachBone(-1);
  e->DetachBone(9);  // never filed
  e->DetachBone(4);
  EXPECT_TRUE(gone[0] && gone[1]);
  // The key is checked first because at() throws when it is missing.
  ASSERT_EQ(e->GetBoneAttachments().count(4), 1u);
  EXPECT_TRUE(e->GetBoneAttachments().at(4).empty());
  EXPECT_EQ(e->FindAttachment(4, 1), nullptr);
  const ZARO::AttachRecord r2 = Record(4, 1, new Probe(manager, &gone[2]));
  e->AttachToBone(&r2);
  EXPECT_EQ(e->FindAttachmentIndex(&r2), 0);
  // Unlike DetachBone, this removes the keys as well as the records.
  e->DetachAllBones();
  EXPECT_TRUE(gone[2]);
  EXPECT_TRUE(e->GetBoneAttachments().empty());
}

TEST_F(SkeletonEntityTest, HiddenAttachmentsStartHidden) {
  auto e = Npc();
  bool gone = false;
  auto* before = new Probe(manager, &gone);
  const ZARO::AttachRecord r0 = Record(0, 1, before);
  e->AttachToBone(&r0);
  e->SetAttachmentsVisible(false);
  EXPECT_FALSE(before->IsVisible());
  // Made after the call that hides, so it ends up hidden only if the entity remembers the setting
  // and applies it to newcomers.
  auto* after = new Probe(manager, &gone);
  const ZARO::AttachRecord r1 = Record(0, 2, after);
  e->AttachToBone(&r1);
  EXPECT_FALSE(after->IsVisible());
  e->SetAttachmentsVisible(true);
  EXPECT_TRUE(before->IsVisible() && after->IsVisible());
}

TEST_F(SkeletonEntityTest, BoneQueriesInStateThreeAnswerByNameOnly) {
  auto e = Npc();
  // Starts at 9, so that the 1 read below must have been written by the call.
  KOVVec3 root{9, 9, 9};
  e->GetRootBonePosition(&root);
  EXPECT_EQ(root.y, 1.0f);
  ASSERT_NE(e->GetBoneMatrix(1), nullptr);
  // An index past the two bones gives null, as does an unknown name.
  EXPECT_EQ(e->GetBoneMatrix(5), nullptr);
  EXPECT_EQ(e->GetBoneMatrixByName("Bip01 Nose"), nullptr);
  e->SetState(EntityState::kUnloaded);
  // The model still exists in this state. The lookup by index refuses because of the state, while
  // the lookup by name goes on to the skeleton.
  EXPECT_EQ(e->GetBoneMatrix(1), nullptr);
  ASSERT_NE(e->GetBoneMatrixByName("Bip01 Head"), nullptr);
  EXPECT_FLOAT_EQ(e->GetBoneMatrixByName("Bip01 Head")->m[7], 1.5f);
  KOVVec3 unchanged{9, 9, 9};
  e->GetRootBonePosition(&unchanged);
  // In this state the output is left untouched, so a caller has to set it beforehand.
  EXPECT_EQ(unchanged.y, 9.0f);
  auto deferred = Npc(false);
  EXPECT_EQ(deferred->GetSkeleton(), nullptr);
  EXPECT_EQ(deferred->GetBoneMatrixByName("Bip01"), nullptr);
}

TEST_F(SkeletonEntityTest, AnAttachmentBeforeTheModelReachesTheEngineAfterTheCommitOrNeverWhenDetached) {
  for (const bool detach_first : {false, true}) {
    SCOPED_TRACE(detach_first ? "detached before the commit" : "committed");
    auto e = Npc(false);
    e->BeginLoad(false, 0, 1, nullptr, 0);  // loading: state 1, no model yet
    bool gone = false;
    auto* hat = new Probe(manager, &gone);
    const ZARO::AttachRecord r = Record(1, 3, hat);
    e->AttachToBone(&r);
    e->CommitOperations(true);
    // The link is found by the child's pointer. It must be dropped when the child is detached,
    // because the child is deleted then.
    ASSERT_NE(e->GetPendingChildOperation(hat), nullptr);
    if (detach_first) {
      e->DetachFromBone(&r);
      EXPECT_TRUE(gone);
    } else {
      hat->BeginLoad(false, 0, 1, nullptr, 0);  // its load progresses from the skeleton's updates
    }
    // Enough rounds for both loads to finish and for the waiting link to be applied.
    Frames(*e, 4);
    ASSERT_NE(e->GetSkeletonModel(), nullptr);
    const Lines hung = State(e->GetEngineObject()).bone_attachments;
    if (detach_first) {
      EXPECT_TRUE(hung.empty());
    } else {
      ASSERT_NE(hat->GetEngineObject(), nullptr);
      EXPECT_EQ(hung, Lines{"1:3=" + State(hat->GetEngineObject()).name});
      EXPECT_EQ(e->GetPendingChildOperation(hat), nullptr);
      // Unloaded with the record kept, then loaded and linked again.
      e->UnloadAttachments();
      EXPECT_EQ(hat->GetEngineObject(), nullptr);
      // The filed record loses its engine object together with the child, so no stale pointer is
      // left for the link made later.
      EXPECT_EQ(e->FindAttachment(1, 3)->engine_object, nullptr);
      e->ReloadAttachments(true);
      e->CommitOperations(true);
      // Exactly one entry, so linking again has not added a second one beside the old.
      EXPECT_EQ(State(e->GetEngineObject()).bone_attachments.size(), 1u);
    }
  }
}

}  // namespace
}  // namespace scene_test
