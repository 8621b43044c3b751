// An entity's operation queues: the per-frame pass, batches and their end
// markers, the apply list, commits and the child operations.
#include <memory>

#include "scene/entity3d.h"
#include "scene/entity_kinds.h"
#include "scene/immediate_operations.h"
#include "scene/operation.h"
#include "scene_test_support.h"

namespace scene_test {
namespace {

using KOV_CLIENT::C3DEntity;
using KOV_CLIENT::Operation;
namespace state = KOV_CLIENT::operation_state;
using KOV_CLIENT::EntityState;

// An operation whose state the test sets, and which says what happens to it.
class Scripted final : public Operation {
 public:
  // The log is held by reference and written to by the destructor, so it must outlive the
  // operation. The load type makes the queues treat this as an ordinary operation and not as a
  // batch marker.
  Scripted(Lines& log, std::string name, int initial, bool applyNow, bool immediate = false)
      : Operation(applyNow), log_(log), name_(std::move(name)) {
    m_state = initial;
    m_type = KOV_CLIENT::operation_type::kLoad;
    m_immediate = immediate;
  }
  // Written on destruction, so the log shows when the queue let go of an operation and not just
  // when it applied it.
  ~Scripted() override { log_.push_back(name_ + " gone"); }
  void Apply(C3DEntity*) override {
    log_.push_back(name_ + " applied");
    m_state = state::kDone;
  }
  // Counts the calls and leaves the state alone, so a running operation goes on running until the
  // test calls Set.
  void Poll() override { ++polls; }
  void Set(int s) { m_state = s; }
  int polls = 0;

 private:
  Lines& log_;
  std::string name_;
};

class QueueTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    model = NewModel();
    // Built around an existing model, so operations can be applied without a load first.
    entity = std::make_unique<C3DEntity>(manager, "e", model);
  }
  void TearDown() override {
    // Destroying the entity also destroys operations still queued, and these write to log, which
    // as a member of the fixture is still alive at this point.
    entity.reset();
    SceneTest::TearDown();
  }
  // With applyNow left false a ready operation waits for its batch marker; with true it is applied
  // when the queue reaches it.
  Released<Scripted> Op(const std::string& name, int initial, bool applyNow = false) {
    return MakeReleased<Scripted>(log, name, initial, applyNow);
  }

  Lines log;
  ZARO::IModel* model = nullptr;
  std::unique_ptr<C3DEntity> entity;
};

// The apply list is used only when both conditions hold: the entity is batch loading and the
// marker completes the load. With either one missing, the waiting operations are applied in the
// same pass that reaches the marker.
TEST_F(QueueTest, ABatchMarkerEitherHandsTheBatchToTheApplyListOrAppliesItAtOnce) {
  const struct {
    const char* what;
    EntityState state;
    bool completes;
    EntityState state_after;
    std::size_t applied_first_frame;
  } cases[] = {
      {"batch loading, completing marker: applied over the next frames", EntityState::kBatchLoading, true,
       EntityState::kApplyingBatch, 0},
      {"completing marker in another state: applied at the marker", EntityState::kReady, true, EntityState::kReady, 1},
      {"batch loading, marker not completing: applied at the marker", EntityState::kBatchLoading, false,
       EntityState::kBatchLoading, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    // The same entity serves all three rows, so each row sets its own starting state.
    entity->SetState(c.state);
    entity->AppendOperation(0, Op("a", state::kReady));
    entity->AppendOperation(0, MakeReleased<KOV_CLIENT::ShowOperation>(c.completes));
    entity->ProcessOperations();
    EXPECT_EQ(entity->GetState(), c.state_after);
    EXPECT_TRUE(entity->GetPendingQueue(0).empty());
    // Only the applied lines are counted, because an operation applied in the first frame has also
    // logged its end by now.
    Lines applied;
    for (const auto& l : log)
      if (l == "a applied") applied.push_back(l);
    EXPECT_EQ(applied.size(), c.applied_first_frame);
    if (c.state_after == EntityState::kApplyingBatch) {
      EXPECT_EQ(entity->GetApplyList().size(), 1u);
      // The engine model is in batch mode just while the apply list is being worked off; it must
      // be out of it again when the entity becomes ready.
      EXPECT_TRUE(State(model).batch_mode);
      entity->ProcessOperations();
      EXPECT_EQ(log, (Lines{"a applied", "a gone"}));
      EXPECT_EQ(entity->GetState(), EntityState::kReady);
      EXPECT_FALSE(State(model).batch_mode);
    } else {
      EXPECT_EQ(log, (Lines{"a applied", "a gone"}));
    }
  }
}

TEST_F(QueueTest, AnEmptyCompletingBatchMakesTheEntityReady) {
  // With nothing to apply, the marker leads straight to kReady and skips kApplyingBatch. The
  // marker sits in queue 1 here, so a completing marker works there as well.
  entity->SetState(EntityState::kBatchLoading);
  entity->SetVisible(false);  // the flag waits for state 5
  entity->AppendOperation(1, MakeReleased<KOV_CLIENT::ShowOperation>(true));
  entity->ProcessOperations();
  EXPECT_EQ(entity->GetState(), EntityState::kReady);
  EXPECT_EQ(State(model).render_flags, KOV_CLIENT::render_flag::kHidden);
}

TEST_F(QueueTest, ADownloadingOperationHoldsItsQueueButNotTheOther) {
  // The queue owns the operation. The raw pointer is used to change its state and is valid only
  // until the pass that finds it done and destroys it.
  auto* downloading = static_cast<Scripted*>(entity->AppendOperation(0, Op("downloading", state::kDownloading)));
  entity->AppendOperation(0, Op("behind", state::kReady, true));
  entity->AppendOperation(1, Op("other", state::kReady, true));
  entity->ProcessOperations();
  EXPECT_EQ(log, (Lines{"other applied", "other gone"}));
  // The operation behind is ready and set to apply at once, yet it waits, because the order within
  // a queue is kept.
  EXPECT_EQ(entity->GetPendingQueue(0).size(), 2u);
  EXPECT_EQ(downloading->polls, 0);  // polled only while running
  downloading->Set(state::kRunning);
  entity->ProcessOperations();
  EXPECT_EQ(downloading->polls, 1);
  downloading->Set(state::kDone);  // dead: destroyed, never applied
  // One pass both removes the dead operation and goes on to the one behind it, so the queue loses
  // no frame.
  entity->ProcessOperations();
  EXPECT_EQ(log, (Lines{"other applied", "other gone", "downloading gone", "behind applied", "behind gone"}));
  // A new operation is stepped over.
  entity->AppendOperation(0, Op("new", state::kNew, true));
  entity->AppendOperation(0, Op("after", state::kReady, true));
  entity->ProcessOperations();
  EXPECT_EQ(log.back(), "after gone");
  // The new operation is the one left; unlike a downloading or running one it does not hold up
  // what follows.
  EXPECT_EQ(entity->GetPendingQueue(0).size(), 1u);
}

TEST_F(QueueTest, AFinishedBatchIsAppliedTwoAFrame) {
  entity->SetState(EntityState::kBatchLoading);
  for (const char* name : {"a", "b", "c"}) entity->AppendOperation(0, Op(name, state::kReady));
  entity->AppendOperation(0, MakeReleased<KOV_CLIENT::ShowOperation>(true));
  entity->ProcessOperations();
  // The pass that meets the marker only moves the batch over and applies none of it.
  EXPECT_EQ(entity->GetApplyList().size(), 3u);
  entity->ProcessOperations();
  // Two of the three are applied in this frame, so one remains and the entity cannot be ready yet.
  EXPECT_EQ(entity->GetApplyList().size(), 1u);
  EXPECT_EQ(entity->GetState(), EntityState::kApplyingBatch);
  entity->ProcessOperations();
  EXPECT_TRUE(entity->GetApplyList().empty());
  EXPECT_EQ(entity->GetState(), EntityState::kReady);
  // Each operation is destroyed directly after it is applied, before the next one starts.
  EXPECT_EQ(log, (Lines{"a applied", "a gone", "b applied", "b gone", "c applied", "c gone"}));
}

TEST_F(QueueTest, ACommitAddsOneMarkerToAQueueThatHasOperations) {
  entity->CommitOperations(true);
  EXPECT_TRUE(entity->GetPendingQueue(0).empty());  // nothing queued: no marker
  // Left running so that it stays in the queue and the commits have something to close off.
  entity->AppendOperation(0, Op("a", state::kRunning));
  entity->SetCompletesLoad(true);
  entity->CommitOperations(true);
  entity->CommitOperations(true);  // ends with a marker already
  ASSERT_EQ(entity->GetPendingQueue(0).size(), 2u);
  auto* marker = static_cast<KOV_CLIENT::ShowOperation*>(entity->GetPendingQueue(0)[1].get());
  EXPECT_EQ(marker->GetType(), KOV_CLIENT::operation_type::kShow);
  EXPECT_TRUE(marker->CompletesLoad());
  // The commit hands the setting to the marker and resets it, so it counts for one batch only.
  EXPECT_FALSE(entity->GetCompletesLoad());
  // The current queue goes back to 0 after every commit.
  entity->SetCurrentQueueIndex(1);
  entity->AppendSyncOperation(MakeReleased<Scripted>(log, "sync", state::kReady, true, true));
  C3DEntity deferred(manager, "d", "", 0, false);  // no engine object: the sync list is queued
  deferred.SetCurrentQueueIndex(1);
  deferred.AppendSyncOperation(MakeReleased<Scripted>(log, "queued", state::kReady, true, true));
  deferred.CommitOperations(true);
  // The sync operation and a marker behind it, both in the queue that was current at the commit.
  EXPECT_EQ(deferred.GetPendingQueue(1).size(), 2u);
  EXPECT_EQ(deferred.GetCurrentQueueIndex(), 0);
  // This entity has its engine object, so its ready sync operation is applied directly. The one
  // named "queued" is still held by the deferred entity and leaves no trace in the log.
  entity->CommitOperations(true);
  EXPECT_EQ(log, (Lines{"sync applied", "sync gone"}));
}

// The argument of CommitOperations decides only whether the entity becomes ready. The ready sync
// operations are applied at once in both cases and leave no marker in queue 0.
TEST_F(QueueTest, ACommitAppliesAReadySyncListAndMakesTheEntityReady) {
  entity->SetState(EntityState::kBatchLoading);
  entity->AppendSyncOperation(MakeReleased<Scripted>(log, "a", state::kReady, true, true));
  entity->AppendSyncOperation(MakeReleased<Scripted>(log, "b", state::kReady, true, true));
  entity->CommitOperations(false);
  EXPECT_EQ(entity->GetState(), EntityState::kBatchLoading);  // not asked to be ready
  entity->AppendSyncOperation(MakeReleased<Scripted>(log, "c", state::kReady, true, true));
  entity->CommitOperations(true);
  EXPECT_EQ(entity->GetState(), EntityState::kReady);
  EXPECT_EQ(log, (Lines{"a applied", "a gone", "b applied", "b gone", "c applied", "c gone"}));
  EXPECT_TRUE(entity->GetPendingQueue(0).empty());
}

TEST_F(QueueTest, ADeadSyncOperationIsDestroyedAtTheCommitNeverAppliedNorQueued) {
  // The two rows cover both ways out of the sync list: applied directly for an entity with an
  // engine object, moved to the queue for one without.
  for (bool loaded : {true, false}) {
    SCOPED_TRACE(loaded ? "applied at once" : "queued");
    log.clear();
    C3DEntity deferred(manager, "d", "", 0, false);
    C3DEntity& e = loaded ? *entity : deferred;
    Operation* replaced = e.AppendSyncOperation(MakeReleased<Scripted>(log, "replaced", state::kReady, true, true));
    // The entity owns the cancelled operation until the commit, so cancelling changes its state
    // but does not destroy it.
    replaced->Cancel();  // as the operation that replaces it does
    e.AppendSyncOperation(MakeReleased<Scripted>(log, "newer", state::kReady, true, true));
    e.CommitOperations(true);
    // The dead operation is removed before the newer one is handled, so its end comes first in the
    // log.
    EXPECT_EQ(log.front(), "replaced gone");
    EXPECT_EQ(std::count(log.begin(), log.end(), "replaced applied"), 0);
    if (loaded) {
      EXPECT_EQ(log, (Lines{"replaced gone", "newer applied", "newer gone"}));
    } else {
      EXPECT_EQ(e.GetPendingQueue(0).size(), 2u);  // the newer one and the marker
    }
  }
}

TEST_F(QueueTest, LoadedMeansNoSyncNoFirstQueueAndNoApplyList) {
  EXPECT_TRUE(entity->IsLoaded());
  entity->AppendOperation(1, Op("q1", state::kRunning));
  // Work waiting in queue 1 does not keep an entity from counting as loaded; the same kind of
  // operation in queue 0 does.
  EXPECT_TRUE(entity->IsLoaded());
  entity->AppendOperation(0, Op("q0", state::kRunning));
  EXPECT_FALSE(entity->IsLoaded());
  entity->ClearOperations();
  EXPECT_TRUE(entity->IsLoaded());
  EXPECT_EQ(log, (Lines{"q1 gone", "q0 gone"}));  // queue 1 first
}

TEST_F(QueueTest, ACancelledChildOperationErasesItsEntryOnce) {
  C3DEntity child(manager, "child", NewModel());
  C3DEntity waiting(manager, "waiting", "", 0, false);
  // The operation sets its starting state from the child: ready if the child has an engine object,
  // running if it must wait for one, and done if the child has a resource error.
  auto ready = MakeReleased<KOV_CLIENT::SetEffectOperation>(entity.get(), &child);
  EXPECT_EQ(ready->GetState(), state::kReady);  // the child has its object already
  auto pending = MakeReleased<KOV_CLIENT::SetEffectOperation>(entity.get(), &waiting);
  EXPECT_EQ(pending->GetState(), state::kRunning);
  // The entity records a plain pointer under the child's address; ownership stays with the local
  // handles.
  entity->SetPendingChildOperation(&child, ready.get());
  entity->SetPendingChildOperation(&waiting, pending.get());
  entity->CancelPendingOperation(entity.get());  // no entry: nothing
  // Cancelling by child both marks the operation done and erases its entry, while the entry of the
  // other child is left alone.
  entity->CancelPendingOperation(&waiting);
  EXPECT_EQ(pending->GetState(), state::kDone);
  EXPECT_EQ(entity->GetPendingChildOperation(&waiting), nullptr);
  pending->Cancel();  // a second time: only the state
  EXPECT_EQ(entity->GetPendingChildOperation(&child), ready.get());
  waiting.SetResourceError(1);
  auto failed = MakeReleased<KOV_CLIENT::SetEffectOperation>(entity.get(), &waiting);
  EXPECT_EQ(failed->GetState(), state::kDone);  // the child failed to load
  // Destroying an operation must also erase its entry, as the entity would otherwise keep a
  // pointer to freed memory. This one was not cancelled, so its entry is still there until now.
  ready.reset();
  pending.reset();
  failed.reset();
  EXPECT_EQ(entity->GetPendingChildOperation(&child), nullptr);
}

}  // namespace
}  // namespace scene_test
