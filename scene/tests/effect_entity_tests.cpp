// The effect entity over the engine stand-in's effects: loading, the cache
// and the resource switch, the flags and values sent, sub-objects, the
// follow mode and the media operations.
#include "scene/effect_entity.h"

#include <memory>

#include "engine/effect_stand_in.h"
#include "engine/skeleton.h"
#include "operation_test_support.h"
#include "scene/entity_kinds.h"
#include "scene/load_operations.h"
#include "scene/scene_entity.h"
#include "scene/skeleton_model_entity.h"

namespace scene_test {
namespace {

using headless_engine::EffectState;
using KOV_CLIENT::CEffectEntity;
using KOV_CLIENT::EntityState;
namespace effect_flag = KOV_CLIENT::effect_flag;

constexpr const char* kEffectFile = "effect 1\nlength 2.5\nsub glow\nsub sparks\nsilhouette glow\n";

class EffectTest : public OperationTest {
 protected:
  void SetUp() override {
    OperationTest::SetUp();
    // All three names hold the same text, so two loaded effects can only be told apart by pointer
    // or by cache name, not by length or sub-objects.
    for (const char* name : {"a.spe", "b.spe", "c.spe"}) InStore(name, kEffectFile);
  }
  const EffectState& Effect(const CEffectEntity& entity) {
    // The reference returned leads to the engine's live state, so a test that compares before and
    // after must copy the value out first. A missing state records a failure and yields the empty
    // static, which lets the caller go on without a null dereference.
    const EffectState* state = headless_engine::EffectStateOf(entity.GetEngineObject());
    EXPECT_NE(state, nullptr);
    static const EffectState none;
    return state != nullptr ? *state : none;
  }
  // Shown at once from a.spe.
  std::unique_ptr<CEffectEntity> Shown(const char* resource = "a.spe") {
    // The first argument of BeginLoad asks for a synchronous load, so no engine pass is needed
    // before the effect can be read.
    auto entity = std::make_unique<CEffectEntity>(manager, "fx", resource, 0, false);
    entity->BeginLoad(true, 0, 1, nullptr, 0);
    EXPECT_NE(entity->GetEngineEffect(), nullptr);
    return entity;
  }
  // Frames (an engine pass, then the entity's update) until the entity is ready.
  void RunUntilReady(CEffectEntity& entity) {
    // The limit of ten frames turns a load that never ends into a failed expectation instead of a
    // hang. The engine passes first so that the entity's update can pick up what that pass
    // finished.
    for (int i = 0; i < 10 && entity.GetState() != EntityState::kReady; ++i) {
      engine.Pass();
      entity.Update(16);
    }
    EXPECT_EQ(entity.GetState(), EntityState::kReady);
  }
  Lines Journal(const std::string& prefix) { return engine.journal().With(prefix); }
};

TEST_F(EffectTest, AnEffectShownAtOnceIsRefreshedInOrderWithEveryKeptValue) {
  // The values are set while there is no engine effect yet, so the entity has to keep them and
  // hand them over once the load has made one.
  CEffectEntity entity(manager, "fx", "a.spe", 0, false);
  entity.SetCastShadow(true);
  entity.SetTransparence(0.5f);
  entity.SetVec3Param(2, 3, 4);
  entity.SetEnable(true);
  entity.BeginLoad(true, 0, 1, nullptr, 0);
  ASSERT_NE(entity.GetEngineEffect(), nullptr);
  EXPECT_EQ(entity.GetKind(), 26);
  EXPECT_EQ(entity.GetRenderLayer(), 4);
  const Lines calls = Journal("effect1.");
  // These calls must appear in this relative order, but others may stand between them.
  // SetFlags(1024) comes from SetEnable(true), and SetScale(2,3,4) from the vector parameter.
  const std::vector<std::string> order = {
      "effect1.Initialize",     "effect1.Restart",         "effect1.SetCastShadow(1)", "effect1.SetTransparence(0.5)",
      "effect1.SetFlags(1024)", "effect1.SetLayerFlag(0)", "effect1.SetScale(2,3,4)"};
  // Starting at -1 lets the first step be found at index 0. Each later step must then lie strictly
  // beyond the one before it.
  int at = -1;
  for (const std::string& step : order) {
    const auto it = std::find(calls.begin(), calls.end(), step);
    ASSERT_NE(it, calls.end()) << step;
    EXPECT_GT(it - calls.begin(), at) << step;
    at = static_cast<int>(it - calls.begin());
  }
  EXPECT_EQ(Effect(entity).scale[2], 4.0f);
  // A first load also files its effect in the cache under the resource name, which is what later
  // switches rely on.
  EXPECT_EQ(entity.FindCachedEffect("a.spe"), entity.GetEngineEffect());
  EXPECT_FLOAT_EQ(entity.GetAnimationLength(), 2.5f);
}

TEST_F(EffectTest, RepeatedValuesReachTheEngineOnceAndTheFlagsGoWhole) {
  auto entity = Shown();
  // Loading has already sent flags and other values, so the journal is emptied to count only the
  // calls made below.
  engine.journal().Clear();
  entity->SetCastShadow(true);
  entity->SetCastShadow(true);
  entity->SetEnable(true);
  entity->SetEnable(true);
  // The whole list is compared, so a second call with the same value would show as a second entry.
  EXPECT_EQ(Journal("effect1.SetCastShadow"), Lines{"effect1.SetCastShadow(1)"});
  EXPECT_EQ(Journal("effect1.SetFlags"), Lines{"effect1.SetFlags(1024)"});
  entity->Play();  // already flagged playing? not yet: the flag word grows
  EXPECT_EQ(Effect(*entity).flags, effect_flag::kEnabled | effect_flag::kPlaying);
  entity->SetShown(false);
  EXPECT_EQ(Effect(*entity).flags, effect_flag::kEnabled | effect_flag::kPlaying | effect_flag::kHidden);
  entity->SetShown(true);
  entity->Stop();
  // SetShown(true) had taken kHidden away, so the kHidden seen here was set by Stop, which also
  // drops kPlaying. The whole word is sent each time, so kEnabled survives.
  EXPECT_EQ(Effect(*entity).flags, effect_flag::kEnabled | effect_flag::kHidden);
}

TEST_F(EffectTest, SetScaleDoesNothingAndTheVectorParameterSetsTheEffectsSize) {
  auto entity = Shown();
  const KOVMat4 before = *entity->GetLocation();
  entity->SetScale({5, 5, 5});
  // Neither the entity's matrix nor the effect's own scale moves for the 5, 5, 5 above. Code that
  // wants another size has to go through SetVec3Param.
  EXPECT_EQ(entity->GetLocation()->m[0], before.m[0]);
  EXPECT_EQ(Effect(*entity).scale[0], 1.0f);
  entity->SetVec3Param(0.5f, 1, 2);
  EXPECT_EQ(Effect(*entity).scale[0], 0.5f);
  EXPECT_EQ(entity->GetEffectScale().z, 2.0f);
}

TEST_F(EffectTest, TheShownNameInAnotherCaseChangesNothingAndACachedOneIsReusedWithoutALoad) {
  auto entity = Shown();
  ZARO::ISpecialEffect* first = entity->GetEngineEffect();
  engine.journal().Clear();
  EXPECT_TRUE(entity->SetResource("A.SPE"));
  EXPECT_EQ(entity->GetEngineEffect(), first);
  // Names are compared without regard to case, and an equal name returns true before any engine
  // call is made, not even a restart.
  EXPECT_TRUE(engine.journal().Entries().empty());

  EXPECT_TRUE(entity->SetResource("B.spe"));  // a new name loads from state 0
  // The name is kept in lower case, so "B.spe" and "b.spe" lead to the same cache entry.
  EXPECT_EQ(entity->GetResourceName(), "b.spe");
  EXPECT_EQ(entity->GetEngineEffect(), nullptr);
  RunUntilReady(*entity);
  ZARO::ISpecialEffect* second = entity->GetEngineEffect();
  ASSERT_NE(second, nullptr);
  // The cache still holds the first effect, so its address cannot have been reused and the
  // comparison means something.
  EXPECT_NE(second, first);

  engine.journal().Clear();
  EXPECT_TRUE(entity->SetResource("a.spe"));
  EXPECT_EQ(entity->GetEngineEffect(), first);
  EXPECT_TRUE(Journal("renderer.Create").empty());
  // Switching back created nothing and released nothing: both names keep their entry and both
  // effects stay alive.
  EXPECT_EQ(entity->GetCacheSize(), 2u);
  EXPECT_EQ(engine.LiveObjects(), 2);
}

TEST_F(EffectTest, ALoadOutrunByASwitchOnlyFilesItsEffectInTheCache) {
  auto entity = Shown();
  // kHold keeps the load unfinished through the passes below. It is scripted before SetResource so
  // that the task is held from its start.
  engine.ScriptTasks("b.spe", headless_engine::TaskOutcome::kHold);
  EXPECT_TRUE(entity->SetResource("b.spe"));
  engine.Pass();
  entity->Update(16);
  EXPECT_TRUE(entity->IsCachePending("b.spe"));
  EXPECT_TRUE(entity->SetResource("c.spe"));  // b's load goes on, cancelled, ahead of c's
  // The cancelled load of b is not taken out of the queue, so c waits behind it and could not
  // arrive while b is held.
  EXPECT_EQ(entity->GetPendingQueue(0).size(), 2u);
  engine.ScriptTasks("b.spe", headless_engine::TaskOutcome::kLoad);
  RunUntilReady(*entity);
  EXPECT_EQ(entity->GetResourceName(), "c.spe");
  // The cancelled load still ends in the cache, where a later switch to b can use it, while the
  // shown effect stays the one for c.
  ASSERT_NE(entity->FindCachedEffect("b.spe"), nullptr);
  EXPECT_NE(entity->GetEngineEffect(), entity->FindCachedEffect("b.spe"));
  EXPECT_EQ(entity->GetEngineEffect(), entity->FindCachedEffect("c.spe"));
}

TEST_F(EffectTest, SwitchingToAPendingNameWaitsForItsLoadAndCancelsTheOthers) {
  auto entity = Shown();
  engine.ScriptTasks("b.spe", headless_engine::TaskOutcome::kHold);
  entity->SetResource("b.spe");
  // Going back to a cached name does not drop the pending entry of b, which the next switch
  // depends on.
  entity->SetResource("a.spe");  // cached: shown again at once, b still loading
  EXPECT_NE(entity->GetEngineEffect(), nullptr);
  EXPECT_TRUE(entity->IsCachePending("b.spe"));
  entity->SetResource("b.spe");  // pending: nothing shown until it arrives
  // Asking for a pending name hides the current effect at once and puts the entity back into
  // loading, although no new entry is needed.
  EXPECT_EQ(entity->GetEngineEffect(), nullptr);
  EXPECT_EQ(entity->GetState(), EntityState::kLoading);
  engine.ScriptTasks("b.spe", headless_engine::TaskOutcome::kLoad);
  RunUntilReady(*entity);
  EXPECT_EQ(entity->GetEngineEffect(), entity->FindCachedEffect("b.spe"));
}

TEST_F(EffectTest, AddingToTheCacheTakesOnlyAPendingEntryAndAnEffect) {
  auto entity = Shown();
  // This effect is made apart from the entity, so each refusal below leaves it unowned by the
  // cache and free to be offered again.
  ZARO::ISpecialEffect* other = renderer()->CreateEffect("b.spe");
  EXPECT_FALSE(entity->AddCachedEffect("a.spe", other));  // holds an effect already
  EXPECT_FALSE(entity->AddCachedEffect("b.spe", other));  // not in the cache
  entity->AddPendingCachedEffect("b.spe");
  ZARO::IModel* model = renderer()->CreateModel(kModel, 1);
  // The argument type lets a model through, so the kind is checked at run time. The refusal must
  // leave the entry pending, or the next add would fail too.
  EXPECT_FALSE(entity->AddCachedEffect("b.spe", model));
  EXPECT_TRUE(entity->AddCachedEffect("b.spe", other));
  // The refused model is released by the test, while the effect the cache accepted is not.
  if (model != nullptr) model->Release();
}

TEST_F(EffectTest, ACancelledLoadTheCacheDoesNotTakeIsGivenBack) {
  auto entity = Shown();
  auto* late = new KOV_CLIENT::EffectOperation(false, 0, entity.get(), "b.spe", 0);  // no entry waits for it
  late->SetCancelled(true);
  // Cancelling does not stop the operation from reaching kReady. What becomes of its result is
  // decided in Apply, called here by hand because the entity did not queue this operation.
  ASSERT_EQ(RunOp(late), KOV_CLIENT::operation_state::kReady);
  late->Apply(entity.get());
  late->Release();
  EXPECT_EQ(entity->FindCachedEffect("b.spe"), nullptr);
  // The count is read after the operation itself is released, so an effect kept by either the
  // operation or the entity would make it 2.
  EXPECT_EQ(engine.LiveObjects(), 1);  // the shown effect alone
}

TEST_F(EffectTest, UnloadReleasesTheCacheOnlyWhenAnEffectIsShown) {
  auto entity = Shown();
  engine.ScriptTasks("b.spe", headless_engine::TaskOutcome::kHold);
  entity->SetResource("b.spe");  // a shown, b pending; nothing shown now
  entity->Unload();
  EXPECT_EQ(entity->GetCacheSize(), 2u);  // no shown effect: the cache stays
  // Of the two entries only a holds an effect, since b is still pending, hence one live object.
  EXPECT_EQ(engine.LiveObjects(), 1);
  entity->SetResource("a.spe");
  ASSERT_NE(entity->GetEngineEffect(), nullptr);
  // The state is set to ready by hand so that the second Unload runs on an entity that is ready
  // and has an effect shown, unlike the first.
  entity->SetState(EntityState::kReady);
  entity->Unload();
  EXPECT_EQ(entity->GetCacheSize(), 0u);
  EXPECT_EQ(engine.LiveObjects(), 0);
}

TEST_F(EffectTest, SubObjectsAreReachedByNameAndEachMissingStepEndsSilently) {
  auto entity = Shown();
  entity->SetSubObjectName("glow");
  entity->SilhouetteOn();
  // The at call throws when the key is missing, so this also proves that the call reached the
  // sub-object named above.
  EXPECT_TRUE(Effect(*entity).silhouettes.at("glow"));
  entity->SilhouetteOff();
  EXPECT_FALSE(Effect(*entity).silhouettes.at("glow"));
  entity->ForwardToSubObject(1, 2, 3, 4);
  ZARO::IMoveObject* glow = entity->GetEngineEffect()->FindSubObject("glow");
  ASSERT_NE(glow, nullptr);
  ASSERT_NE(State(glow).Kept("SubObjectCall"), nullptr);
  EXPECT_EQ(*State(glow).Kept("SubObjectCall"), "1,2,3,4");
  // The first two arguments become the key "1,2" and the other five the value "7,0.5,1,1.5,2". The
  // call with target 5 must add no second pair, which the comparison of the whole map shows.
  entity->SetSubObjectVector(1, 2, 7, 0.5f, 1, 1.5f, 2);
  entity->SetSubObjectVector(5, 0, 7, 0, 0, 0, 0);  // no such target
  EXPECT_EQ(Effect(*entity).parameters, (std::map<std::string, std::string>{{"1,2", "7,0.5,1,1.5,2"}}));

  entity->SetSubObjectName("sparks");  // no silhouette
  entity->SilhouetteOn();
  entity->SetSubObjectName("none");
  entity->SilhouetteOn();
  entity->ForwardToSubObject(0, 0, 0, 0);
  // Only glow has an entry: neither a sub-object without a silhouette nor an unknown name may add
  // one.
  EXPECT_EQ(Effect(*entity).silhouettes.size(), 1u);
  // An entity with an empty resource has no engine effect, so these calls must return quietly and
  // the length falls back to 0.
  CEffectEntity empty(manager, "e", "", 0, false);
  empty.SilhouetteOn();
  empty.SetSubObjectVector(0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(empty.GetAnimationLength(), 0.0f);
}

TEST_F(EffectTest, TheSilhouetteOfTheNamedSubObjectTakesCornersAndModel) {
  auto entity = Shown();
  // The four corners differ from one another, so a swapped pair would show in the joined text,
  // which lists them in argument order.
  const float ru[3] = {1, 1, 0}, lu[3] = {-1, 1, 0}, lb[3] = {-1, -1, 0}, rb[3] = {1, -1, 0};
  entity->SetSilhouetteCorners(ru, lu, lb, rb);  // no sub-object named yet
  EXPECT_TRUE(Effect(*entity).silhouette_corners.empty());
  entity->SetSubObjectName("glow");
  entity->SetSilhouetteCorners(ru, lu, lb, rb);
  entity->SetSilhouetteModel(nullptr);
  EXPECT_EQ(Effect(*entity).silhouette_corners.at("glow"), "1,1,0;-1,1,0;-1,-1,0;1,-1,0");
  EXPECT_EQ(Effect(*entity).silhouette_models.at("glow"), "null");

  entity->SetSubObjectName("sparks");  // a sub-object without a silhouette
  // The corners come in another order here, so a call that wrongly reached a silhouette would not
  // look like the earlier one.
  entity->SetSilhouetteCorners(rb, lb, lu, ru);
  entity->SetSilhouetteModel(nullptr);
  EXPECT_EQ(Effect(*entity).silhouette_corners.size(), 1u);
  EXPECT_EQ(Effect(*entity).silhouette_models.size(), 1u);
  CEffectEntity empty(manager, "e", "", 0, false);
  empty.SetSubObjectName("glow");
  empty.SetSilhouetteCorners(ru, lu, lb, rb);
  empty.SetSilhouetteModel(nullptr);
}

TEST_F(EffectTest, FollowWithoutASkeletonFacesTheCameraFromTheOrigin) {
  auto entity = Shown();
  // The eye stands at z -10 and looks along +z, so the direction facing the camera is F =
  // (0,0,-1). With U = (0,1,0), R = U x F = (-1,0,0) and V = F x R = (0,1,0).
  const KOV_CLIENT::CameraRecord camera{{0, 0, -10}, {0, 0, 1}, {0, 1, 0}};
  entity->UpdateFollow(camera, nullptr);  // the switch is off
  EXPECT_EQ(entity->GetLocation()->m[10], 1.0f);
  entity->m_followCamera = true;
  // The offset 3, 4, 5 is set to show that it is left out without a skeleton: the translation
  // elements 3, 7 and 11 stay 0.
  entity->SetOffsetPosition(3, 4, 5);
  entity->UpdateFollow(camera, nullptr);
  const float* m = entity->GetLocation()->m;
  // R, V and F in the columns: F faces the camera, R = U x F, V = F x R.
  EXPECT_EQ(std::vector<float>(m, m + 12), (std::vector<float>{-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0}));
  EXPECT_TRUE(Effect(*entity).last_update_flag);
}

TEST_F(EffectTest, FollowPlacesTheEffectFromTheRootBoneBackTowardsTheCamera) {
  auto entity = Shown();
  entity->m_followCamera = true;
  InStore("dancer.dml", "model 1\nbox -1 0 -0.5 1 2 0.5\nskeleton h.skl\n");
  KOV_CLIENT::CSkeletonModelEntity dancer(manager, "dancer", "dancer.dml", 0, false);
  // The model is handed over directly, so the dancer has a skeleton without going through a load.
  dancer.SetEngineObject(renderer()->CreateModel("dancer.dml", 1));
  ASSERT_NE(dancer.GetSkeletonModel(), nullptr);
  const KOVMat4* bone =
      dancer.GetSkeletonModel()->GetBoneMatrix(dancer.GetSkeletonModel()->GetSkeleton()->GetRootBone()->GetIndex());
  float box[6];
  dancer.GetBoundingBox(box);
  // The extent is the larger of width and height, and depth is left out. The stored box spans 2 in
  // x and 2 in y but only 1 in z.
  const float extent = std::max(box[3] - box[0], box[4] - box[1]);
  entity->SetOffsetPosition(1, 0, 2);
  // Sharing x and y with the bone makes the view line run along z alone, so the pull towards the
  // camera cannot disturb the x and y checks.
  const KOVVec3 eye{bone->m[3], bone->m[7], 12};  // straight above the anchor's column
  entity->UpdateFollow({eye, {0, 0, -1}, {0, 1, 0}}, &dancer);
  const float* m = entity->GetLocation()->m;
  // R = U x F = (0,1,0) x (0,0,1) = (1,0,0); N points from the eye down to B.
  EXPECT_NEAR(m[3], bone->m[3] + 1, 1e-5f);
  EXPECT_NEAR(m[7], bone->m[7], 1e-5f);
  // The expected height is the offset's 2 plus half the extent towards the eye at z 12. The bone's
  // own z is not part of the sum.
  EXPECT_NEAR(m[11], 2 + extent * 0.5f, 1e-5f);
}

TEST_F(EffectTest, PausedTimeDoesNotAdvanceTheEffectAndResumePlaysOn) {
  auto entity = Shown();
  entity->Update(500);
  // This is a copy, since Effect refers to the live state and would otherwise be compared with
  // itself.
  const double played = Effect(*entity).played;
  EXPECT_GT(played, 0.0);
  entity->Pause();
  EXPECT_EQ(entity->GetPlayState(), KOV_CLIENT::PlayState::kPaused);
  entity->Update(500);
  // Exact equality is right here: a paused entity must pass no time on, not merely very little.
  EXPECT_EQ(Effect(*entity).played, played);
  entity->Resume();
  EXPECT_EQ(entity->GetPlayState(), KOV_CLIENT::PlayState::kPlaying);
  entity->Update(500);
  EXPECT_GT(Effect(*entity).played, played);
}

TEST_F(EffectTest, TheLayerFlagMovesTheEffectToLayerSixInTheScene) {
  auto entity = Shown();
  ZARO::IScene* engineScene = renderer()->CreateScene("s");
  KOV_CLIENT::CSceneEntity scene(manager, engineScene, 0);
  // The entity joins the scene before its layer changes, so the change has to move an object
  // already placed there.
  scene.AddEntity(entity.get());
  entity->SetLayerFlag(true);
  EXPECT_EQ(entity->GetRenderLayer(), 6);
  EXPECT_TRUE(Effect(*entity).layer_flag);
  const headless_engine::SceneState* state = headless_engine::StateOf(engineScene);
  // A single entry shows that the object was moved, not added to layer 6 while still standing in
  // its former layer.
  ASSERT_EQ(state->objects.size(), 1u);
  EXPECT_EQ(state->objects.front().layer, 6);
  entity->SetLodLevel(2);
  EXPECT_EQ(Effect(*entity).lod_level, 2);
  // The entity leaves the scene before the engine scene is released, so the release does not find
  // it still listed.
  scene.RemoveEntity(entity.get());
  engineScene->Release();
}

}  // namespace
}  // namespace scene_test
