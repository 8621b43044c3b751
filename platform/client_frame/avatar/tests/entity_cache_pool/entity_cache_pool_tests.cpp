// The entity cache pool: pooling by key, handing out and taking back,
// preloads, the per-frame step, and the action loads it forwards to the
// render system.
#include "platform/client_frame/avatar/entity_cache_pool/entity_cache_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "corekit/stand_in.h"
#include "scene/effect_entity.h"
#include "scene/load_operations.h"
#include "scene/model_entity.h"
#include "scene/skeleton_model_entity.h"
#include "scene/tests/scene_test_support.h"

namespace scene_test {
namespace {

using KOV_CLIENT::CEntityCachePool;
using KOV_CLIENT::CRenderSystem;

// Builds a fresh pool for each test on the inherited factory, manager and engine. Two counting
// helpers read the pool's public maps, so the tests can follow an entity between the free and the
// in-use side.
class PoolTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The base SetUp must run first: the factory passed here and the manager read below come from
    // it.
    pool = std::make_unique<CEntityCachePool>(factory);
    system = manager->GetRenderSystem();
  }
  // The process's render system keeps no load or flag of this engine.
  void TearDown() override {
    // The pool goes first, because its destructor still releases the free entities, which needs
    // the factory and the engine that the base tears down last.
    pool.reset();
    system->Shutdown();
    SceneTest::TearDown();
  }
  // A key that is absent counts as 0, so these counts don't tell an erased key from one with an
  // empty list.
  std::size_t Free(const std::string& key) {
    const auto it = pool->GetFreeEntities().find(key);
    return it != pool->GetFreeEntities().end() ? it->second.size() : 0;
  }
  std::size_t InUse(const std::string& key) {
    const auto it = pool->GetInUseEntities().find(key);
    return it != pool->GetInUseEntities().end() ? it->second.size() : 0;
  }
  // Engine passes and pool steps until nothing waits for them.
  void Settle() {
    // The number of rounds is fixed and the end state is not checked here. The engine pass comes
    // before the pool step, so that a load finished in a pass is seen by the step of the same
    // round.
    for (int i = 0; i < 5; ++i) {
      engine.Pass();
      pool->Update();
    }
  }

  std::unique_ptr<CEntityCachePool> pool;
  // Borrowed from the manager; the fixture shuts it down but does not delete it.
  CRenderSystem* system = nullptr;
};

TEST_F(PoolTest, APreloadedModelIsHandedOutAtItsLevelAndTakenBack) {
  ASSERT_TRUE(pool->PreloadModels(kModel, 0, 2));
  ASSERT_EQ(Free(kModel), 2u);
  // Noted before the request, since handing out removes the entity from the free list.
  KOV_CLIENT::CMediaEndEntity* first = pool->GetFreeEntities().at(kModel).front();
  KOV_CLIENT::CModelEntity* model = pool->GetModelEntity(kModel, 1, true);
  EXPECT_EQ(static_cast<KOV_CLIENT::CMediaEndEntity*>(model), first);
  // The model was preloaded at level 0 and is asked for at level 1. The pooled entity is switched
  // over, both in its own record and in the engine object, instead of a new one being made.
  EXPECT_EQ(model->GetLodLevel(), 1);
  EXPECT_EQ(State(model->GetEngineObject()).lod_level, 1);
  EXPECT_EQ(Free(kModel), 1u);
  EXPECT_EQ(InUse(kModel), 1u);
  pool->ReturnEntity(model);
  EXPECT_EQ(Free(kModel), 2u);
  EXPECT_EQ(InUse(kModel), 0u);
  // Returning null is accepted; getting past this call is the whole check.
  pool->ReturnEntity(nullptr);
}

// Nothing is preloaded here. An entity made on a miss is not entered in the in-use map, so on
// return it is released instead of joining the free list: live objects go from 0 to 1 and back to
// 0.
TEST_F(PoolTest, AMissMakesAnEntityThePoolDoesNotKeepAndReleasesWhenReturned) {
  KOV_CLIENT::CEffectEntity* effect = pool->GetEffectEntity(kEffect, 0, true);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->GetResourceName(), kEffect);
  EXPECT_EQ(InUse(kEffect), 0u);
  EXPECT_EQ(engine.LiveObjects(), 1);
  pool->ReturnEntity(effect);
  EXPECT_EQ(Free(kEffect), 0u);
  EXPECT_EQ(engine.LiveObjects(), 0);
  KOV_CLIENT::CSkeletonModelEntity* npc = pool->GetSkeletonModelEntity(kNpc, 0, true);
  ASSERT_NE(npc, nullptr);
  EXPECT_NE(npc->GetSkeletonModel(), nullptr);
  pool->ReturnEntity(npc);
  EXPECT_EQ(engine.LiveObjects(), 0);
}

TEST_F(PoolTest, TheWrongKindUnderAKeyIsRefusedAndStaysFree) {
  ASSERT_TRUE(pool->PreloadEffects(kEffect, 0, 1));
  // The key has a free entity, but it is an effect. The request gives null instead of making a
  // model, and the effect must not leave the free list on the way.
  EXPECT_EQ(pool->GetModelEntity(kEffect, 0, true), nullptr);
  EXPECT_EQ(pool->GetSkeletonModelEntity(kEffect, 0, true), nullptr);
  EXPECT_EQ(Free(kEffect), 1u);
  ASSERT_TRUE(pool->PreloadSkeletonModels(kNpc, 0, 1));
  // A skeleton model is a model.
  KOV_CLIENT::CModelEntity* npc = pool->GetModelEntity(kNpc, 0, true);
  EXPECT_NE(npc, nullptr);
  EXPECT_EQ(InUse(kNpc), 1u);
  pool->ReturnEntity(npc);
}

TEST_F(PoolTest, AnEmptyEffectNameMakesNothing) {
  EXPECT_FALSE(pool->PreloadEffects("", 0, 3));
  // The map itself is empty, so the refused preload leaves no entry behind, not even one with an
  // empty list.
  EXPECT_TRUE(pool->GetFreeEntities().empty());
  EXPECT_EQ(engine.LiveObjects(), 0);
}

TEST_F(PoolTest, InModeOneEffectsLoadInTheBackgroundAndTheirKeyIsWaitedFor) {
  pool->SetPreloadMode(1);
  ASSERT_TRUE(pool->PreloadEffects(kEffect, 0, 2));
  // Two entities wait under one key, and the key is listed once.
  EXPECT_EQ(pool->GetPendingPreloadKeys(), Lines{kEffect});
  int not_loaded = 0;
  EXPECT_FALSE(pool->IsPreloadDone(&not_loaded));
  EXPECT_EQ(not_loaded, 2);
  // One of them handed out still counts.
  KOV_CLIENT::CEffectEntity* handed = pool->GetEffectEntity(kEffect, 0, false);
  ASSERT_NE(handed, nullptr);
  // Zeroed before each call, so that the counts below are those of one call alone.
  not_loaded = 0;
  EXPECT_FALSE(pool->IsPreloadDone(&not_loaded));
  // One entity is free and one is in use, and the total stays 2: the count covers both maps.
  EXPECT_EQ(not_loaded, 2);
  Settle();
  not_loaded = 0;
  EXPECT_TRUE(pool->IsPreloadDone(&not_loaded));
  EXPECT_EQ(not_loaded, 0);
  EXPECT_TRUE(pool->GetPendingPreloadKeys().empty());
  // The pointer handed out before the load stays good, and its engine object arrives while the
  // caller holds it.
  EXPECT_NE(handed->GetEngineObject(), nullptr);
  pool->ReturnEntity(handed);
}

TEST_F(PoolTest, ModeZeroForgetsTheKeysWaitedFor) {
  pool->SetPreloadMode(1);
  ASSERT_TRUE(pool->PreloadEffects(kEffect, 0, 1));
  // No engine pass has run since the preload. The answer turns to done because the list of keys is
  // emptied, not because the effect has loaded.
  pool->SetPreloadMode(0);
  int not_loaded = 0;
  EXPECT_TRUE(pool->IsPreloadDone(&not_loaded));
  EXPECT_EQ(not_loaded, 0);
  ASSERT_TRUE(pool->PreloadEffects(kEffect, 0, 1));  // at once now
  EXPECT_TRUE(pool->GetPendingPreloadKeys().empty());
  // The list now holds the entities of both preloads. The last one belongs to the second preload,
  // which is the one that must already have its engine object.
  const auto* now = static_cast<KOV_CLIENT::C3DEntity*>(pool->GetFreeEntities().at(kEffect).back());
  EXPECT_NE(now->GetEngineObject(), nullptr);
}

TEST_F(PoolTest, TheFrameStepTouchesOnlyEntitiesStillLoading) {
  ASSERT_TRUE(pool->PreloadModels(kModel, 0, 3));
  // Read after the preload, so that updates made while loading are not counted against the frame
  // step.
  const long updates = engine.Counts().updates;
  pool->Update();
  EXPECT_EQ(engine.Counts().updates, updates);
  pool->SetPreloadMode(1);
  ASSERT_TRUE(pool->PreloadEffects(kEffect, 0, 1));
  KOV_CLIENT::CMediaEndEntity* loading = pool->GetFreeEntities().at(kEffect).front();
  // The list holds base pointers, so the way down goes through C3DEntity. A static_cast checks
  // nothing; it is right here because only effects were preloaded under this key.
  auto* effect = static_cast<KOV_CLIENT::CEffectEntity*>(static_cast<KOV_CLIENT::C3DEntity*>(loading));
  EXPECT_FALSE(effect->IsLoaded());
  Settle();
  EXPECT_TRUE(effect->IsLoaded());
}

TEST_F(PoolTest, TheDestructorLogsOncePerKeyStillInUseAndLeavesThoseEntities) {
  ASSERT_TRUE(pool->PreloadModels(kModel, 0, 2));
  ASSERT_TRUE(pool->PreloadEffects(kEffect, 0, 1));
  // Two models in use under one key must give one log line, not two.
  KOV_CLIENT::CModelEntity* a = pool->GetModelEntity(kModel, 0, true);
  KOV_CLIENT::CModelEntity* b = pool->GetModelEntity(kModel, 0, true);
  KOV_CLIENT::CEffectEntity* c = pool->GetEffectEntity(kEffect, 0, true);
  pool->ReturnEntity(c);  // free again: released with the pool
  // The capture has to exist before the reset, as the message is written during destruction.
  corekit::LogCapture log;
  pool.reset();
  const Lines texts = log.Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "pool destruct before entity all release"), 1);
  EXPECT_EQ(engine.LiveObjects(), 2);  // the two models handed out
  // The pool is gone, so the holder gives these back to the factory directly; otherwise two engine
  // objects would stay live.
  factory->ReleaseEntity(a);
  factory->ReleaseEntity(b);
  EXPECT_EQ(engine.LiveObjects(), 0);
}

TEST(ActionKey, NamesTheKindAndTheSex) {
  struct Case {
    int kind;
    bool male;
    const char* key;
  };
  // Kind 0 puts HUMAN before the sex, kind 1 PET, and kind 2 nothing, hence idle_FEMALE.
  const Case cases[] = {{0, true, "idle_HUMAN_MALE"},
                        {0, false, "idle_HUMAN_FEMALE"},
                        {1, false, "idle_PET_FEMALE"},
                        {1, true, "idle_PET_MALE"},
                        {2, false, "idle_FEMALE"}};
  for (const Case& c : cases) EXPECT_EQ(CRenderSystem::MakeActionKey("idle", c.kind, c.male), c.key);
}

TEST_F(PoolTest, AnActionLoadsOnceWhetherAskedAgainOrAtOnce) {
  pool->LoadAction("idle", 0, true, false);
  pool->LoadAction("idle", 0, true, false);
  ASSERT_EQ(system->GetActionLoads().size(), 1u);
  EXPECT_FALSE(pool->IsActionSettled("idle", 0, true));
  // Settled means that no load is pending for this key. The female action was never asked for, so
  // it counts as settled without being loaded.
  EXPECT_TRUE(pool->IsActionSettled("idle", 0, false));
  Settle();
  EXPECT_TRUE(pool->IsActionSettled("idle", 0, true));
  EXPECT_TRUE(system->GetActionLoads().empty());
  EXPECT_TRUE(renderer()->IsActionLoaded("idle", false, true));
  pool->LoadAction("idle", 0, true, false);  // loaded: nothing
  EXPECT_TRUE(system->GetActionLoads().empty());

  // Cleared so that the journal check below sees the synchronous load alone.
  engine.journal().Clear();
  pool->LoadAction("idle", 1, false, true);  // in the store, sync: at once
  EXPECT_TRUE(system->GetActionLoads().empty());
  EXPECT_EQ(Journal("renderer.LoadAction"), Lines{"renderer.LoadAction(idle,1,0)"});
  EXPECT_TRUE(renderer()->IsActionLoaded("idle", true, false));
  // An action that is not in the store leaves no pending load, even when asked for in the
  // background.
  pool->LoadAction("no_such_action", 0, true, false);
  EXPECT_TRUE(system->GetActionLoads().empty());
}

TEST_F(PoolTest, ADeadActionLoadStillSettles) {
  // The outcome is scripted before the load starts, so that its task fails. The wait then ends
  // without the action being loaded: callers can't read settled as success.
  engine.ScriptTasks("idle", headless_engine::TaskOutcome::kFail);
  pool->LoadAction("idle", 0, false, false);
  Settle();
  EXPECT_TRUE(pool->IsActionSettled("idle", 0, false));
  EXPECT_TRUE(system->GetActionLoads().empty());
  EXPECT_FALSE(renderer()->IsActionLoaded("idle", false, false));
}

TEST_F(PoolTest, ClearingKeepsOnlyTheLoadsFlaggedFalse) {
  // Three loads with three fates: the male idle is flagged false and kept, the male blink is
  // flagged true and dropped, and the female idle has no flag and is dropped as well.
  pool->LoadAction("idle", 0, true, false);
  pool->LoadAction("blink", 0, true, false);
  pool->LoadAction("idle", 0, false, false);
  pool->SetActionFlag("idle", 0, true, false);
  pool->SetActionFlag("blink", 0, true, true);
  EXPECT_EQ(Journal("renderer.SetActionFlag"),
            (Lines{"renderer.SetActionFlag(idle,0,1,0)", "renderer.SetActionFlag(blink,0,1,1)"}));
  EXPECT_TRUE(pool->ClearActionLoads());
  ASSERT_EQ(system->GetActionLoads().size(), 1u);
  EXPECT_EQ(system->GetActionLoads()[0]->GetRecord().actionName, "idle");
  // The pending records shrink together with the loads; both lists must agree.
  EXPECT_EQ(system->GetPendingActions().size(), 1u);
  EXPECT_FALSE(pool->IsActionSettled("idle", 0, true));
  EXPECT_TRUE(pool->IsActionSettled("blink", 0, true));
  pool->ReleaseActions();  // the flag still stands: kept
  EXPECT_EQ(system->GetActionLoads().size(), 1u);
  EXPECT_EQ(Journal("renderer.ReleaseActions").size(), 1u);
}

TEST_F(PoolTest, CancellingOrUnloadingDropsThePendingLoadAndItsFlag) {
  pool->LoadAction("idle", 0, true, false);
  pool->SetActionFlag("idle", 0, true, false);
  pool->CancelActionLoad("idle", 0, true);
  EXPECT_TRUE(system->GetActionLoads().empty());
  EXPECT_TRUE(pool->IsActionSettled("idle", 0, true));
  // The flag is stored under the key that MakeActionKey builds for kind 0 and male. Left behind,
  // it would shield a later load of the same action from clearing.
  EXPECT_EQ(system->GetActionFlags().count("idle_HUMAN_MALE"), 0u);
  pool->LoadAction("blink", 0, true, true);  // at once
  ASSERT_TRUE(renderer()->IsActionLoaded("blink", false, true));
  pool->UnloadAction("blink", 0, true);
  EXPECT_FALSE(renderer()->IsActionLoaded("blink", false, true));
}

TEST(PoolWithoutFactory, MakesNothingAndItsActionsDoNothing) {
  CEntityCachePool pool(nullptr);
  // Without a factory the preload still reports success, though no entity is made.
  EXPECT_TRUE(pool.PreloadModels("m", 0, 2));
  EXPECT_EQ(pool.GetModelEntity("m", 0, true), nullptr);
  pool.LoadAction("idle", 0, true, false);
  // The load above was not queued, so there is nothing to wait for.
  EXPECT_TRUE(pool.IsActionSettled("idle", 0, true));
  pool.Update();
  EXPECT_TRUE(pool.GetFreeEntities().empty());
}

}  // namespace
}  // namespace scene_test
