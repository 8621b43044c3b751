// Resource operations: downloads, engine tasks, the kinds' application and
// error handling, immediate kinds and their conversion.
#include <memory>

#include "engine/renderer.h"
#include "operation_test_support.h"
#include "scene/avatar_entity.h"
#include "scene/avatar_skeleton_model_entity.h"
#include "scene/effect_entity.h"
#include "scene/immediate_operations.h"
#include "scene/load_operations.h"
#include "scene/model_entity.h"
#include "scene/skeleton_model_entity.h"
#include "vfs/stand_in.h"

namespace scene_test {
namespace {

using namespace KOV_CLIENT;
namespace state = operation_state;

constexpr const char* kModelText = "model 1\nbox 0 0 0 1 1 1\n";
constexpr const char* kEffectText = "effect 1\nlength 2\n";
constexpr const char* kPieceText = "piece 1\nbox 0 0 0 1 1 1\n";

// A bare operation with no download and no behaviour of its own. The tests use it to check the
// base class's cancelling, and as a marker whose address shows whether a pending slot was left
// alone.
class Task final : public TaskOperation {
 public:
  Task(const std::string& name, C3DEntity* owner) : TaskOperation(false, 0, name, owner) {}
};

// With neither a download nor an engine task there is nothing to tell anybody about, so Cancel
// just moves the state to done. The null owner shows that this path does not need an entity.
TEST_F(OperationTest, ANewOrDownloadlessOperationCancelsWithoutALine) {
  Task fresh("x.dml", nullptr);
  fresh.Cancel();
  EXPECT_EQ(fresh.GetState(), state::kDone);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_TRUE(VFS::DownloadJournal().empty());
}

TEST_F(OperationTest, ASecondStartDownloadDoesNothingAndAStepPollsOnlyWhileRunning) {
  OnServer("m.dml", kModelText);
  CModelEntity entity(manager, "m", "m.dml", 0, true);
  auto* op = new ModelOperation(true, 0, &entity, "m.dml", 0, true);
  // The constructor has already created the download, so this explicit call is the second one. It
  // must not create another.
  op->StartDownload();
  // Only the creation entries are compared, so other calls in the download journal cannot break
  // the check.
  Lines creations;
  for (const auto& line : VFS::DownloadJournal())
    if (line.rfind("CreateDownload", 0) == 0) creations.push_back(line);
  EXPECT_EQ(creations, Lines{"CreateDownload(1024,100)"});
  EXPECT_EQ(op->Step(), state::kDownloading);
  EXPECT_EQ(observer.calls, Lines{"started(m.dml)"});
  // One update both completes the download and leads to the engine task, which is why the next
  // Step reports running and not ready. The engine still needs its own pass after this.
  VFS::Update(0, 0);  // the file arrives; the engine task starts
  EXPECT_EQ(op->Step(), state::kRunning);
  EXPECT_EQ(engine.LiveTasks(), 1);
  engine.Pass();
  EXPECT_EQ(op->Step(), state::kReady);  // polled: the task is done
  // Stepping a ready operation again changes nothing. It stays ready until Apply moves it to done,
  // so a queue may step it more than once.
  EXPECT_EQ(op->Step(), state::kReady);
  op->Apply(&entity);
  EXPECT_EQ(op->GetState(), state::kDone);
  EXPECT_EQ(entity.GetState(), EntityState::kReady);
  ASSERT_NE(entity.GetEngineObject(), nullptr);
  EXPECT_TRUE(entity.GetDownloadSucceeded());
  EXPECT_EQ(observer.calls, (Lines{"started(m.dml)", "progress(100)", "finished(ok)"}));
  // Apply leaves the finished engine task with the operation, and Release is what returns it.
  // Since the task had finished, this is not a cancel and writes no log line.
  op->Release();  // the finished task goes back to the engine, without a line
  EXPECT_EQ(engine.LiveTasks(), 0);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(OperationTest, AFailedDownloadKillsTheOperationWithItsLines) {
  // The outcome is scripted before the operation exists, because the constructor starts the
  // download.
  VFS::SetTaskOutcome("e.spe", VFS::TaskOutcome::kFail);
  OnServer("e.spe", kEffectText);
  CEffectEntity entity(manager, "e", "e.spe", 0, true);
  auto* op = new EffectOperation(true, 0, &entity, "e.spe", 0);
  EXPECT_EQ(RunOp(op), state::kDone);
  EXPECT_FALSE(entity.GetDownloadSucceeded());
  // Resource error 1 stands for a failed download here; a failed engine task gives 2, as the test
  // with bad.spe shows.
  EXPECT_EQ(entity.GetResourceError(), 1);
  EXPECT_EQ(log.lines, Lines{"handle_down_error():optype=0,resname=e.spe"});
  EXPECT_EQ(observer.calls.back(), "finished(failed)");
  op->Release();
  EXPECT_EQ(VFS::LiveDownloads(), 0);
}

// The refusal is seen during construction: the state is done and the log line is written before
// any Step or VFS update. The observer hears nothing, not even a start, so code that waits for a
// finished call would not get one for such a name.
TEST_F(OperationTest, ANameTheStoreRefusesEndsAsAFailedDownload) {
  CModelEntity entity(manager, "m", "../../outside.dml", 0, true);
  auto* op = new ModelOperation(true, 0, &entity, "../../outside.dml", 0, true);
  EXPECT_EQ(op->GetState(), state::kDone);  // it never waits on a download
  EXPECT_FALSE(entity.GetDownloadSucceeded());
  EXPECT_EQ(log.lines, Lines{"handle_down_error():optype=0,resname=../../outside.dml"});
  EXPECT_TRUE(observer.calls.empty());
  op->Release();
}

TEST_F(OperationTest, AFailedEngineTaskGivesTheEffectResourceErrorTwo) {
  // The file is in the store, so the download part is skipped, and the length is not a number, so
  // the failure comes from the engine's loading.
  InStore("bad.spe", "effect 1\nlength x\n");
  CEffectEntity entity(manager, "e", "bad.spe", 0, false);
  auto* op = new EffectOperation(false, 0, &entity, "bad.spe", 0);
  EXPECT_EQ(RunOp(op), state::kDone);
  EXPECT_EQ(entity.GetResourceError(), 2);
  // The order matters in this comparison: the effect's own handler writes its line first, then the
  // common line for the cancelled engine task follows.
  EXPECT_EQ(log.lines,
            (Lines{"EffectOperation::handle_error():filename=bad.spe", "引擎task被cancel:optype=0,resname=bad.spe"}));
  EXPECT_EQ(engine.LiveTasks(), 0);
  op->Release();
}

TEST_F(OperationTest, CancellingWhileDownloadingOrLoadingTellsTheLibraryAndTheEngine) {
  OnServer("m.dml", kModelText);
  // Holding the outcome keeps the download in flight, so Release meets an operation that is still
  // downloading.
  VFS::SetTaskOutcome("m.dml", VFS::TaskOutcome::kHold);
  CModelEntity entity(manager, "m", "m.dml", 0, true);
  auto* downloading = new ModelOperation(true, 0, &entity, "m.dml", 0, true);
  VFS::Update(0, 0);
  // Releasing an unfinished operation cancels it. The observer is told, and the VFS task is gone
  // at once, without another update.
  downloading->Release();
  EXPECT_EQ(observer.calls.back(), "canceled()");
  EXPECT_EQ(VFS::LiveTasks(), 0);
  InStore("n.dml", kModelText);
  engine.ScriptTasks("n.dml", headless_engine::TaskOutcome::kHold);
  // The same steps for the second phase: the file is local, so the engine task starts in the
  // constructor and is held there. The log line differs from the download's, which tells the two
  // phases apart.
  auto* loading = new ModelOperation(false, 0, &entity, "n.dml", 0, true);
  EXPECT_EQ(engine.LiveTasks(), 1);
  loading->Release();
  EXPECT_EQ(engine.LiveTasks(), 0);
  EXPECT_EQ(log.lines, (Lines{"VFStask被cancel:optype=0,resname=m.dml", "引擎task被cancel:optype=0,resname=n.dml"}));
}

TEST_F(OperationTest, AnErrorSevenReachesTheObserver) {
  OnServer("p.pce", kPieceText);
  VFS::SetTaskOutcome("p.pce", VFS::TaskOutcome::kError7);
  AvatarEntity avatar(manager, "a", false, 0);
  // The second field, 3, is the position and also the index of the pending slot, so this operation
  // belongs in slot 3 of kind 4.
  BodypartRecord record{0, 3, 0, &avatar};
  auto* op = new BodypartOperation(true, 0, record, "p.pce");
  // Constructing the operation does not file it in a slot; whoever creates it does that. Without
  // this line the later check for an empty slot would pass for no reason.
  avatar.SetPendingOperation(4, 3, op);
  EXPECT_EQ(RunOp(op), state::kDone);
  // The error is searched for among all calls, since other calls may come before or after it. The
  // text is code 7, then detail 0.
  EXPECT_NE(std::find(observer.calls.begin(), observer.calls.end(), "error(7/0)"), observer.calls.end());
  EXPECT_EQ(avatar.GetPendingOperation(4, 3), nullptr);  // cleared on the way out
  EXPECT_FALSE(avatar.GetBodyPartDownloaded());
  op->Release();
}

TEST_F(OperationTest, EveryPieceKindIsDownloadedLoadedAndAppliedAndClearsItsSlot) {
  for (const char* file : {"hair.pce", "wing.pce", "blush.pce"}) OnServer(file, kPieceText);
  AvatarEntity avatar(manager, "a", false, 0);
  auto* part = new BodypartOperation(true, 0, {0, 2, 0, &avatar}, "hair.pce");
  auto* wing = new AdornmentOperation(true, 0, {0, 5, &avatar, {}}, "wing.pce");
  auto* blush = new CosmeticOperation(true, 0, {0, 1, "pink", "blush.pce", &avatar}, "blush.pce");
  avatar.SetPendingOperation(4, 2, part);
  avatar.SetPendingOperation(5, 5, wing);
  avatar.SetPendingOperation(9, 1, blush);
  // The casts give the braced list one element type, which the range-for needs to deduce it.
  for (Operation* op : {static_cast<Operation*>(part), static_cast<Operation*>(wing), static_cast<Operation*>(blush)}) {
    EXPECT_EQ(RunOp(op), state::kReady);
    // Apply is the step that puts the piece on the engine object and empties the slot, so it has
    // to come before Release.
    op->Apply(&avatar);
    op->Release();
  }
  const headless_engine::ObjectState& s = State(avatar.GetEngineObject());
  EXPECT_EQ(s.body_parts, Lines{"hair.pce"});
  EXPECT_EQ(s.adornments, (std::map<int, std::string>{{5, "wing.pce"}}));
  // The engine keeps a cosmetic under its index as file and third record field joined by a bar, so
  // index 1 gives blush.pce|pink.
  EXPECT_EQ(s.cosmetics, (std::map<int, std::string>{{1, "blush.pce|pink"}}));
  EXPECT_EQ(avatar.GetPendingOperation(4, 2), nullptr);
  EXPECT_EQ(avatar.GetPendingOperation(5, 5), nullptr);
  EXPECT_EQ(avatar.GetPendingOperation(9, 1), nullptr);
  EXPECT_EQ(engine.LiveTasks(), 0);
}

TEST_F(OperationTest, AnActionIsLoadedThroughTheModelOrTheRendererAndPlayedOnItsChannel) {
  InStore("wave.ani", "action 1\nlength 2\nframes 60\n");
  AvatarEntity avatar(manager, "a", false, 0);
  avatar.Update(1500);  // the action clock: 1.5 s
  // The two operations differ in the last argument, which selects loading through the model or
  // through the renderer. They also use different channels, 0 and 2, so one does not overwrite the
  // other's result.
  auto* through_model = new ActionOperation(false, 0, {0, "wave", true, 0, false, &avatar}, "", true);
  auto* through_renderer = new ActionOperation(false, 0, {2, "idle", false, 0, false, &avatar}, "", false);
  ZARO::ISkeletonModel* model = avatar.GetSkeletonModel();
  // A time other than zero is set first, so the later check for 0 proves that the new action
  // restarted the channel.
  model->GetChannel(2)->SetTime(0.25f);
  for (ActionOperation* op : {through_model, through_renderer}) {
    EXPECT_EQ(RunOp(op), state::kReady);
    op->Apply(&avatar);
    op->Release();
  }
  EXPECT_STREQ(model->GetChannel(0)->GetCurrentAction()->GetName(), "wave");
  EXPECT_FLOAT_EQ(model->GetChannel(0)->GetTime(), 1.5f);  // the main channel at the action clock
  EXPECT_STREQ(model->GetChannel(2)->GetCurrentAction()->GetName(), "idle");
  EXPECT_FLOAT_EQ(model->GetChannel(2)->GetTime(), 0.0f);  // a new action from its start, the clock not applied
  // Without a task (a skeleton model gone) the action is played by its name.
  ActionOperation by_name(false, 0, {2, "wave", false, 0, false, &avatar}, "", true);
  // An immediate action needs no Step or frames: Apply alone plays it. Channel 0 held wave until
  // now, so the change to idle comes from this call, and it again starts at the action clock's 1.5
  // seconds.
  ActionSyncOperation sync(ActionRecord{0, "idle", true, 0, false, &avatar}, true);
  sync.Apply(&avatar);
  EXPECT_STREQ(model->GetChannel(0)->GetCurrentAction()->GetName(), "idle");
  EXPECT_FLOAT_EQ(model->GetChannel(0)->GetTime(), 1.5f);
}

TEST_F(OperationTest, AFailedNextActionDownloadClearsOnlyItsOwnSlot) {
  VFS::SetTaskOutcome("wave.ani", VFS::TaskOutcome::kFail);
  OnServer("wave.ani", "action 1\nlength 2\n");
  AvatarEntity avatar(manager, "a", false, 0);
  Task other("x", nullptr);
  // The markers sit in the two nearest slots: the same index under another kind, and the same kind
  // under another index. A clear that mixed up kind and index would remove one of them.
  avatar.SetPendingOperation(1, 3, &other);
  avatar.SetPendingOperation(2, 2, &other);
  auto* next = new NextActionOperation(true, 0, {3, "wave", false, 0, false, &avatar}, "wave.ani", true);
  avatar.SetPendingOperation(2, 3, next);
  EXPECT_EQ(RunOp(next), state::kDone);
  EXPECT_EQ(avatar.GetPendingOperation(2, 3), nullptr);
  EXPECT_EQ(avatar.GetPendingOperation(1, 3), &other);
  EXPECT_EQ(avatar.GetPendingOperation(2, 2), &other);
  // The first line names the action, wave, and the second the file, wave.ani. The kind's handler
  // runs before the common one.
  EXPECT_EQ(log.lines, (Lines{"NextActionOperation::handle_down_error():filename=wave",
                              "handle_down_error():optype=2,resname=wave.ani"}));
  next->Release();
}

TEST_F(OperationTest, TheKindsEdgesAsTheyAreMeant) {
  AvatarEntity avatar(manager, "a", false, 0);
  CAvatarSkeletonModelEntity pet(manager, "p", true, 0);
  OnServer("p30.pce", kPieceText);
  // A body part at a position without a slot is applied and clears nothing.
  Task other("x", nullptr);
  // The marker occupies a real body part slot, so clearing the wrong one for position 30 would
  // show.
  avatar.SetPendingOperation(4, 2, &other);
  auto* part = new BodypartOperation(true, 0, {0, 30, 0, &avatar}, "p30.pce");
  EXPECT_EQ(RunOp(part), state::kReady);
  part->Apply(&avatar);
  part->Release();
  EXPECT_EQ(State(avatar.GetEngineObject()).body_parts, Lines{"p30.pce"});
  EXPECT_EQ(avatar.GetPendingOperation(4, 2), &other);
  // A load-action operation only gives its task back.
  auto* load = new LoadActionOperation(false, 0, {0, "idle", false, 0, false, &avatar}, "");
  EXPECT_EQ(RunOp(load), state::kReady);
  load->Apply(&avatar);
  EXPECT_EQ(engine.LiveTasks(), 0);
  // The channel has no current action, so loading an action this way does not play it.
  EXPECT_EQ(avatar.GetSkeletonModel()->GetChannel(0)->GetCurrentAction(), nullptr);
  load->Release();
  // A cosmetic for a pet starts without a task, and its apply changes nothing.
  auto* cosmetic = new CosmeticOperation(false, 0, {0, 0, "", "blush.pce", &pet}, "blush.pce");
  EXPECT_EQ(cosmetic->GetEngineTask(), nullptr);
  EXPECT_EQ(cosmetic->Step(), state::kReady);  // a null task counts as done
  cosmetic->Apply(&pet);
  EXPECT_TRUE(State(pet.GetEngineObject()).cosmetics.empty());
  cosmetic->Release();
  // A hidden adornment stays hidden after it is set again.
  InStore("wing.pce", kPieceText);
  // The flag is set while no adornment is there yet, so the set that follows has to honour a state
  // stored earlier.
  avatar.SetAdornmentHidden(5, true);
  AdornmentOffset offset;
  offset.valid = true;
  // The first three values are the place and the last three the angles. The angles arrive
  // unchanged as 10,20,30, but the place (1,2,3) reaches the matrix as the translation (3,-2,1):
  // the third value, the second negated, then the first.
  const float values[6] = {1, 2, 3, 10, 20, 30};
  std::copy(values, values + 6, offset.values);
  AdornmentSyncOperation wing({0, 5, &avatar, offset}, "wing.pce");
  wing.Apply(&avatar);
  EXPECT_EQ(State(avatar.GetEngineObject()).hidden_adornments, std::set<int>{5});
  EXPECT_EQ(avatar.GetHiddenAdornments(), std::vector<int>{5});
  const headless_engine::ObjectState& placed = State(avatar.GetAdornmentObject(5));
  ASSERT_NE(placed.Kept("SetAngles"), nullptr);
  EXPECT_EQ(*placed.Kept("SetAngles"), "10,20,30");
  EXPECT_EQ(*placed.Kept("SetLocationMatrix"), "[1 0 0 3 0 1 0 -2 0 0 1 1 0 0 0 1]");
}

TEST_F(OperationTest, ACancelledEffectLoadOnlyFilesItsEffectInTheCache) {
  InStore("e.spe", kEffectText);
  CEffectEntity entity(manager, "e", "e.spe", 0, false);
  // The name must be announced as pending before the effect arrives, because the cache refuses an
  // effect whose name is not pending.
  entity.AddPendingCachedEffect("e.spe");
  auto* op = new EffectOperation(false, 0, &entity, "e.spe", 0);
  // This is a flag, not a call to Cancel: the operation goes on loading and still becomes ready.
  // Apply then looks at the flag and files the effect in the cache without making it the entity's
  // object or changing the entity's state.
  op->SetCancelled(true);
  EXPECT_EQ(RunOp(op), state::kReady);
  op->Apply(&entity);
  op->Release();
  EXPECT_EQ(entity.GetEngineObject(), nullptr);
  EXPECT_EQ(entity.GetState(), EntityState::kNotLoaded);
  EXPECT_NE(entity.FindCachedEffect("e.spe"), nullptr);
  // Filing the effect used up its pending mark, so a second add under the same name is refused,
  // just like a name that was never announced.
  EXPECT_FALSE(entity.AddCachedEffect("e.spe", entity.FindCachedEffect("e.spe")));  // no longer pending
  EXPECT_FALSE(entity.AddCachedEffect("other.spe", nullptr));
}

TEST_F(OperationTest, ConversionsFileTheQueuedOperationInTheSlotOfItsKind) {
  AvatarEntity avatar(manager, "a", false, 0);
  // Removals and non-immediate operations come back unchanged.
  OwnedOperation unchanged[] = {MakeReleased<BodypartSyncOperation>(BodypartRecord{0, 1, 0, &avatar}, ""),
                                MakeReleased<ShowOperation>(true)};
  for (OwnedOperation& op : unchanged) {
    // The address is taken first, because the move below empties the owning pointer.
    const Operation* given = op.get();
    EXPECT_EQ(MakeQueuedOperation(&avatar, std::move(op), 0, false).get(), given);
  }
  // Each row gives an immediate operation, the slot (kind, index) its queued form should be filed
  // under, and the type it should have. The pointers are raw here; the loop below takes ownership
  // of each one.
  const struct {
    const char* what;
    Operation* sync;
    int kind, index, type;
  } cases[] = {
      {"an action", new ActionSyncOperation({2, "idle", true, 0, false, &avatar}, false), 1, 2,
       operation_type::kAction},
      {"a next action", new NextActionSyncOperation({3, "idle", true, 0, false, &avatar}, false), 2, 3,
       operation_type::kNextAction},
      {"a body part", new BodypartSyncOperation({0, 55, 0, &avatar}, "hair.pce"), 4, 55, operation_type::kBodypart},
      {"an adornment", new AdornmentSyncOperation({0, 13, &avatar, {}}, "wing.pce"), 5, 13, operation_type::kAdornment},
      {"a cosmetic", new CosmeticSyncOperation({0, 3, "", "blush.pce", &avatar}, "blush.pce"), 9, 3,
       operation_type::kCosmetic},
      {"an adornment past the table", new AdornmentSyncOperation({0, 20, &avatar, {}}, "wing.pce"), 5, 20,
       operation_type::kAdornment},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The third argument is the queue index that the new operation has to report.
    OwnedOperation queued = MakeQueuedOperation(&avatar, OwnedOperation(c.sync), 1, false);
    ASSERT_NE(queued.get(), c.sync);
    EXPECT_FALSE(queued->IsImmediate());
    EXPECT_EQ(queued->GetType(), c.type);
    EXPECT_EQ(static_cast<TaskOperation*>(queued.get())->GetQueueIndex(), 1);
    // Adornment 20 lies past the slot table, so it is still converted but no slot points to it;
    // adornment 13 lies within the table and gets one.
    EXPECT_EQ(avatar.GetPendingOperation(c.kind, c.index), c.index == 20 ? nullptr : queued.get());
  }
}

TEST_F(OperationTest, AnActionReplacedBeforeTheCommitNeverReachesTheChannel) {
  InStore("wave.ani", "action 1\nlength 2\nframes 60\n");
  // As PlayAction does: the earlier operation of the channel is cancelled and
  // the newer one takes the slot.
  auto replace = [](CSkeletonModelEntity& e, const char* first, const char* second) {
    Operation* earlier =
        e.AppendSyncOperation(MakeReleased<ActionSyncOperation>(ActionRecord{0, first, true, 0, false, &e}, true));
    e.SetPendingOperation(1, 0, earlier);
    // Cancelling does not take the earlier operation out of the sync list. The commit meets it
    // there and has to pass over it.
    earlier->Cancel();
    e.SetPendingOperation(
        1, 0,
        e.AppendSyncOperation(MakeReleased<ActionSyncOperation>(ActionRecord{0, second, true, 0, false, &e}, true)));
  };
  AvatarEntity avatar(manager, "a", false, 0);
  replace(avatar, "wave", "idle");
  // Clearing the journal here leaves only what the commit itself sends to the engine.
  engine.journal().Clear();
  avatar.CommitOperations(true);
  EXPECT_EQ(engine.journal().With("avatar1.channel0.PlayAction"), Lines{"avatar1.channel0.PlayAction(idle,1)"});
  EXPECT_EQ(avatar.GetPendingOperation(1, 0), nullptr);  // cleared by the newer one's own apply
  // Without a model yet the sync list is queued: only the newer one, in the slot.
  CSkeletonModelEntity deferred(manager, "d", "", 0, false);
  replace(deferred, "wave", "idle");
  deferred.CommitOperations(true);
  ASSERT_EQ(deferred.GetPendingQueue(0).size(), 2u);
  // The slot must point at the converted operation in the queue, not at the immediate one it was
  // made from. The cast below relies on that conversion, which turns an ActionSyncOperation into
  // an ActionOperation.
  Operation* queued = deferred.GetPendingQueue(0)[0].get();
  EXPECT_EQ(deferred.GetPendingOperation(1, 0), queued);
  EXPECT_EQ(static_cast<ActionOperation*>(queued)->GetRecord().actionName, "idle");
}

}  // namespace
}  // namespace scene_test
