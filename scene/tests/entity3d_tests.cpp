// The entity base: transforms, the media clock, visibility, kept engine
// state, kinds, the engine object's replacement.
#include "scene/entity3d.h"

#include <cmath>

#include "core/math/mat4.h"
#include "scene/avatar_entity.h"
#include "scene/avatar_skeleton_model_entity.h"
#include "scene/camera_entity.h"
#include "scene/effect_entity.h"
#include "scene/entity_kinds.h"
#include "scene/prepass_light_entity.h"
#include "scene/scene_entity.h"
#include "scene/skeleton_model_entity.h"
#include "scene_test_support.h"

namespace scene_test {
namespace {

using KOV_CLIENT::C3DEntity;
using KOV_CLIENT::PlayState;

// An entity whose stored rotation and engine-object creations tests read.
class Probe : public C3DEntity {
 public:
  using C3DEntity::C3DEntity;
  // The base keeps the rotation as a quaternion that it does not publish. GetRotation gives the
  // angles instead, so tests need this to see the quaternion itself.
  const KOVVec4& rotation() const { return m_rotation; }
  // Nothing is created and the base is not called, so a load through Probe leaves the engine
  // object as it was. The names are recorded only as given or not, because the caller's array need
  // not outlive the call.
  void CreateEngineObject(bool sync, int flag, const char* const* names, int count) override {
    ++creations;
    last_create = {sync ? 1 : 0, flag, names != nullptr ? 1 : 0, count};
  }
  int creations = 0;
  // Holds sync, flag, whether names were given, and count, in that order. It describes the latest
  // call alone and is empty before the first.
  std::vector<int> last_create;
};

TEST_F(SceneTest, ASetterGivenTheStoredValueMakesNoEngineCall) {
  ZARO::IModel* model = NewModel();
  // The constructor sends the location once, so every count below starts from 1, not 0.
  C3DEntity entity(manager, "e", model);
  const long at_start = State(model).location_sets;  // the identity the constructor gave
  EXPECT_EQ(at_start, 1);
  entity.SetPosition({1, 2, 3});
  entity.SetPosition({1, 2, 3});
  // Scale 1 and rotation 0 are what a new entity already stores, so these two calls send nothing.
  // Only the first SetPosition counts, which gives 1 + 1 = 2.
  entity.SetScale({1, 1, 1});
  entity.SetRotation({0, 0, 0});
  EXPECT_EQ(State(model).location_sets, 2);
  entity.SetPosition({1, 2, 3.5f});  // one component differs
  EXPECT_EQ(State(model).location_sets, 3);
  // Element 11 is the z of the translation: the matrix is stored by rows, with the translation in
  // the last column.
  EXPECT_EQ(State(model).location.m[11], 3.5f);
  entity.SetScale({2, 1, 1});
  EXPECT_EQ(State(model).location.m[0], 2.0f);
}

TEST_F(SceneTest, TheRotationTurnsAboutXThenYThenZByTheAnglesInRadians) {
  Probe entity(manager, "e", NewModel());
  entity.SetRotation({0.3f, -1.1f, 2.0f});
  // Worked out apart from the entity's code, in double precision: the turn
  // by 0.3 about x, then by -1.1 about y, then by 2.0 about z, as the
  // quaternion qz(2.0) qy(-1.1) qx(0.3) and as the matrix Rz Ry Rx (rows,
  // for column vectors). The entity's single precision stays well within
  // the tolerance.
  constexpr double kTolerance = 2e-6;
  // A quaternion and its negative describe the same turn, so these checks fix the sign as well as
  // the rotation.
  const KOVVec4& q = entity.rotation();
  EXPECT_NEAR(q.x, 0.50372170, kTolerance);
  EXPECT_NEAR(q.y, -0.17203484, kTolerance);
  EXPECT_NEAR(q.z, 0.75152200, kTolerance);
  EXPECT_NEAR(q.w, 0.38972189, kTolerance);
  const double rows[3][3] = {{-0.18876259, -0.75908451, 0.62302439},
                             {0.41245379, -0.63704172, -0.65119868},
                             {0.89120736, 0.13404682, 0.43333693}};
  const KOVMat4& location = State(entity.GetEngineObject()).location;
  for (int r = 0; r < 3; ++r) {
    // The order of the turns shows in single elements. In Rz Ry Rx, rows[2][0] is -sin(-1.1) =
    // 0.8912 and depends on the y angle alone, which another order would not give.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(location.m[4 * r + c], rows[r][c], kTolerance) << r << c;
    EXPECT_EQ(location.m[4 * r + 3], 0.0f) << r;  // no translation
  }
  KOVVec3 angles;
  entity.GetRotation(angles);  // the angles as given
  // Exact equality holds because the angles are kept beside the quaternion. Working them back out
  // of it would bring rounding and could give another set of angles for the same turn.
  EXPECT_EQ(angles.x, 0.3f);
  EXPECT_EQ(angles.y, -1.1f);
  EXPECT_EQ(angles.z, 2.0f);
}

TEST_F(SceneTest, TheMediaClockFinishesLoopsAndWaitsAsItsLengthSays) {
  // Each row runs its updates on a fresh entity and states the clock, the play state and the
  // hidden flag expected at the end.
  const struct {
    const char* what;
    float length;  // 0: the default
    bool loop;
    std::vector<float> updates;
    float time;
    PlayState play_state;
    bool hidden;
  } cases[] = {
      {"the default length never ends", 0, false, {1e6f, 1e6f}, 2e6f, PlayState::kPlaying, false},
      {"no loop: finished and hidden", 100, false, {60, 60}, 0, PlayState::kFinished, true},
      {"loop: one length taken off", 100, true, {250}, 150, PlayState::kPlaying, false},
      {"loop: exactly the length", 100, true, {100}, 0, PlayState::kPlaying, false},
  };
  // Without a loop, 60 + 60 = 120 passes the length 100, so the time goes back to 0 and the entity
  // hides. With a loop, 250 becomes 150 and not 50, because one update takes off one length at
  // most. Exactly 100 becomes 0, so reaching the length already counts as the end.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ZARO::IModel* model = NewModel();
    C3DEntity entity(manager, "e", model);
    // A length of 0 in the table means that SetLength is not called, so the row tests the length
    // the entity starts with.
    if (c.length != 0) entity.SetLength(c.length);
    entity.SetLoop(c.loop);
    for (float u : c.updates) entity.Update(u);
    EXPECT_FLOAT_EQ(entity.GetTime(), c.time);
    EXPECT_EQ(entity.GetPlayState(), c.play_state);
    // Only the hidden bit is compared, so other render flags cannot disturb the result.
    EXPECT_EQ((State(model).render_flags & KOV_CLIENT::render_flag::kHidden) != 0, c.hidden);
  }
}

TEST_F(SceneTest, PlayPauseStopAndSetTimeMoveTheClock) {
  ZARO::IModel* model = NewModel();
  C3DEntity entity(manager, "e", model);
  entity.SetTime(40);  // advances the engine object by the difference
  EXPECT_EQ(entity.GetTime(), 40.0f);
  // The clock counts milliseconds and the engine object seconds, so moving from 0 to 40 advances
  // the object by 0.04.
  EXPECT_NEAR(State(model).seconds, 0.04, 1e-6);
  entity.SetSpeed(2);
  entity.SetTime(50);
  // The speed scales what the engine object receives but not the entity's clock: 10 ms at speed 2
  // add 0.02 to the 0.04 already there.
  EXPECT_NEAR(State(model).seconds, 0.06, 1e-6);
  entity.Pause();
  entity.Update(10);
  EXPECT_EQ(entity.GetTime(), 50.0f);
  EXPECT_EQ(entity.GetPlayState(), PlayState::kPaused);
  entity.Resume();
  // Stop does more than Pause: it puts the clock back to 0 and hides the entity, so Play has to
  // make it visible again.
  entity.Stop();
  EXPECT_EQ(entity.GetPlayState(), PlayState::kStopped);
  EXPECT_EQ(entity.GetTime(), 0.0f);
  EXPECT_FALSE(entity.IsVisible());
  entity.Play();
  EXPECT_TRUE(entity.IsVisible());
  EXPECT_EQ(entity.GetPlayState(), PlayState::kPlaying);
}

TEST_F(SceneTest, TheHiddenFlagIsAppliedOnlyWhenTheEntityIsReady) {
  ZARO::IModel* model = NewModel();
  C3DEntity entity(manager, "e", "file", 0, false);
  entity.SetEngineObject(model);
  // The entity has an engine object but is not ready, which is the state in which SetVisible may
  // record the wish without sending it.
  entity.SetState(KOV_CLIENT::EntityState::kBatchLoading);
  entity.SetVisible(false);
  EXPECT_FALSE(entity.IsVisible());
  EXPECT_EQ(State(model).render_flags, 0u);
  entity.SetState(KOV_CLIENT::EntityState::kReady);
  // The wish recorded while loading reaches the engine here. Code that makes an entity ready by
  // setting its state needs this step for a hidden entity to stay hidden.
  entity.ApplyHiddenFlag();
  EXPECT_EQ(State(model).render_flags, KOV_CLIENT::render_flag::kHidden);
  entity.SetShown(true);  // applied always; visible is still false
  entity.SetVisible(true);
  // SetShown and SetVisible end in the same kHidden bit, so the later call decides what the engine
  // sees.
  EXPECT_EQ(State(model).render_flags, 0u);
  entity.SetShown(false);
  EXPECT_EQ(State(model).render_flags, KOV_CLIENT::render_flag::kHidden);
}

TEST_F(SceneTest, KeptEngineStateIsLimitedAndGivenToEachNewObject) {
  // The entity is made from a file name and not loaded, so the setters below have no engine object
  // to send to and must keep their values.
  C3DEntity entity(manager, "e", "file", 0, false);
  const float values[7] = {1, 2, 3, 4, 5, 6, 7};
  entity.SetEngineParams(values, 7);
  // The count 9 is cut to 4, and values has only seven elements, so the cut has to come before the
  // copying. The second list starts at values + 1, so its element 1 is 3.
  entity.SetColorFactors(values, 9, values + 1, 2, 0.5f, true);
  entity.SetClipAreaScale(3);
  entity.SetApplyLightmap(true);
  entity.SetPosition({0, 0, 4});
  ZARO::IModel* model = NewModel();
  entity.SetEngineObject(model);
  // The refresh is the step that hands the kept values to a new object, so it has to follow
  // SetEngineObject.
  entity.RefreshEngineObject();
  // A reference to the live state of the first model: the checks after SetColorFactor read through
  // it again without fetching it anew.
  const headless_engine::ObjectState& s = State(model);
  EXPECT_EQ(s.param_count, 4);
  EXPECT_EQ(s.params[3], 4.0f);
  EXPECT_EQ(s.count_a, 4);
  EXPECT_EQ(s.count_b, 2);
  EXPECT_EQ(s.factor_b[1], 3.0f);
  EXPECT_EQ(s.intensity, 0.5f);
  EXPECT_EQ(s.clip_area_scale, 3.0f);
  EXPECT_EQ(s.render_flags, KOV_CLIENT::render_flag::kLightmap);
  EXPECT_EQ(s.location.m[11], 4.0f);
  // The fixed factors are given, not kept.
  entity.SetColorFactor(0.25f);
  // SetColorFactor sends four fixed factors with its own intensity. The object now shows 0.25
  // while the entity still keeps the 0.5 from SetColorFactors.
  EXPECT_EQ(s.count_a, 4);
  EXPECT_EQ(s.factor_a[0], 1.0f);
  EXPECT_EQ(s.intensity, 0.25f);
  ZARO::IModel* next = NewModel();
  entity.SetEngineObject(next);
  entity.RefreshEngineObject();
  // The new object gets the kept 0.5, so an intensity given through SetColorFactor is lost when
  // the engine object changes.
  EXPECT_EQ(State(next).intensity, 0.5f);
  // SetEngineObject leaves the replaced model to its caller, so the test releases it, unlike
  // ReplaceEngineObject, which releases the old object when called with true.
  model->Release();
}

TEST_F(SceneTest, EveryClassAnswersItsKindAndItsBasesKinds) {
  ZARO::ICamera* camera = renderer()->CreateCamera();
  ZARO::IPrePassLight* light = renderer()->CreatePrePassLight(1);
  KOV_CLIENT::CMediaEndEntity root(manager, "root");
  C3DEntity entity(manager, "3d", "", 0, false);
  KOV_CLIENT::CPrePassLightEntity prepass(manager, "light", light);
  KOV_CLIENT::CModelEntity model(manager, "model", "", 0, false);
  KOV_CLIENT::AvatarEntity avatar(manager, "avatar", true, 0);
  KOV_CLIENT::CCameraEntity cam(manager, "camera", camera);
  KOV_CLIENT::CEffectEntity effect(manager, "effect", "", 0, false);
  KOV_CLIENT::CSkeletonModelEntity skeleton(manager, "skeleton", "", 0, false);
  KOV_CLIENT::CAvatarSkeletonModelEntity pet(manager, "pet", false, 0);
  // The also list names the kinds of the bases. Kinds 4 and 5 come together with 6, so everything
  // built on C3DEntity answers to them, while the root answers to 1 alone.
  const struct {
    const KOV_CLIENT::CMediaEndEntity* entity;
    int kind;
    std::vector<int> also;
  } cases[] = {
      {&root, 1, {}},
      {&entity, 6, {4, 5, 1}},
      {&prepass, 12, {6, 4, 5, 1}},
      {&model, 22, {6, 4, 5, 1}},
      {&avatar, 23, {38, 22, 6, 4, 5, 1}},
      {&cam, 25, {6, 4, 5, 1}},
      {&effect, 26, {6, 4, 5, 1}},
      {&skeleton, 38, {22, 6, 4, 5, 1}},
      {&pet, 39, {38, 22, 6, 4, 5, 1}},
  };
  // The list includes kinds that none of these objects has, such as 13 and 40, so a wrong yes is
  // found as well as a wrong no.
  const int all[] = {1, 4, 5, 6, 12, 13, 14, 15, 16, 22, 23, 25, 26, 36, 37, 38, 39, 40};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(c.entity->GetKind(), c.kind);
    for (int k : all) {
      // The relation runs one way: the avatar of kind 23 answers to 38 and 22, but the model of
      // kind 22 must deny both 23 and 38.
      const bool expected = k == c.kind || std::find(c.also.begin(), c.also.end(), k) != c.also.end();
      EXPECT_EQ(c.entity->IsKindOf(k), expected) << k;
    }
  }
}

TEST_F(SceneTest, SerialIdsStartAtTenThousandAndCountUp) {
  // Peeking does not use the number up, so the next entity made must get exactly this one.
  const std::uint32_t next = KOV_CLIENT::CMediaEndEntity::PeekNextSerialId();
  // The counter belongs to the process, and tests run earlier have already drawn from it. The
  // starting value can be checked only when this test runs alone.
  if (AloneInProcess()) {
    EXPECT_EQ(next, 10000u);
  }
  KOV_CLIENT::CMediaEndEntity a(manager, "a");
  C3DEntity b(manager, "b", "", 0, false);
  EXPECT_EQ(a.GetSerialId(), next);
  // Base and derived entities draw from one counter, so an id is not repeated between classes.
  EXPECT_EQ(b.GetSerialId(), next + 1);
}

TEST_F(SceneTest, QuaternionToEulerOfTheIdentityAndTheTwoPoles) {
  // The components are x, y, z, w, so the identity has its 1 at the end.
  const KOVVec3 identity = KOV_CLIENT::QuaternionToEuler({0, 0, 0, 1});
  EXPECT_EQ(identity.x, 0.0f);
  EXPECT_EQ(identity.y, 0.0f);
  EXPECT_EQ(identity.z, 0.0f);
  // Where s = 2(xz - wy) reaches 1 or -1 the middle angle is the float pi/2.
  const KOVVec3 down = KOV_CLIENT::QuaternionToEuler({0.5f, -0.5f, 0.5f, 0.5f});
  EXPECT_EQ(down.x, 0.0f);
  EXPECT_EQ(down.y, -1.5707964f);
  EXPECT_FLOAT_EQ(down.z, std::atan2(1.0f, -0.0f));
  // With the signs of y and z changed, s = 2(-0.25 - 0.25) = -1, which is the other pole.
  const KOVVec3 up = KOV_CLIENT::QuaternionToEuler({0.5f, 0.5f, -0.5f, 0.5f});
  EXPECT_EQ(up.x, 0.0f);
  EXPECT_EQ(up.y, 1.5707964f);
}

TEST_F(SceneTest, AReplacedObjectLeavesTheSceneBeforeItIsReleased) {
  ZARO::IScene* engine_scene = renderer()->CreateScene("s");
  KOV_CLIENT::CSceneEntity scene(manager, engine_scene, 0);
  ZARO::IModel* old_model = NewModel();
  C3DEntity entity(manager, "e", old_model);
  // The layer and the lightmap flag are set before the swap, because the new object must take over
  // both from the entity.
  entity.SetRenderLayer(5);
  entity.SetApplyLightmap(true);
  scene.AddEntity(&entity);
  // A null replacement is refused and the old object stays, so the scene is not left with an
  // entity that has nothing to draw.
  EXPECT_FALSE(entity.ReplaceEngineObject(nullptr, true));
  ZARO::IModel* new_model = NewModel();
  engine.journal().Clear();
  EXPECT_TRUE(entity.ReplaceEngineObject(new_model, true));
  // This list only selects the calls of interest and its order means nothing. The order that must
  // hold is checked after the loop.
  const Lines wanted{"model2.SetRenderFlags(0x20000)", "scene1.RemoveObject(model1)", "model1.Release",
                     "scene1.AddObject(model2,5)", "scene1.RefreshObject(model2)"};
  const Lines& all = engine.journal().Entries();
  Lines seen;
  for (const auto& e : all)
    if (std::find(wanted.begin(), wanted.end(), e) != wanted.end()) seen.push_back(e);
  // The old model leaves the scene before its release, or the scene would still list a released
  // object. The new one gets its flags before it is added, so it never stands in the scene without
  // them.
  EXPECT_EQ(seen, (Lines{"scene1.RemoveObject(model1)", "model1.Release", "model2.SetRenderFlags(0x20000)",
                         "scene1.AddObject(model2,5)", "scene1.RefreshObject(model2)"}));
  scene.RemoveEntity(&entity);
  EXPECT_TRUE(headless_engine::StateOf(engine_scene)->objects.empty());
  engine_scene->Release();
}

TEST_F(SceneTest, LoadingBeginsOnlyFromStateZeroAndUnloadReleasesTheObject) {
  Probe deferred(manager, "d", "file", 0, false);
  const char* const names[] = {"idle", "walk"};
  // The arguments are sync, queue, flag, names and count. A synchronous load is finished on return
  // and uses no queue, so the index stays 0 although 5 is passed.
  deferred.BeginLoad(true, 5, 1, names, 2);
  EXPECT_EQ(deferred.GetLoadQueueIndex(), 0);
  EXPECT_EQ(deferred.GetState(), KOV_CLIENT::EntityState::kReady);
  EXPECT_EQ(deferred.creations, 1);
  EXPECT_EQ(deferred.last_create, (std::vector<int>{1, 1, 1, 2}));
  // The first load left the entity ready, so this call is ignored altogether and the recorded
  // arguments stay those of the first.
  deferred.BeginLoad(false, 1, 0, nullptr, 0);  // not in state 0
  EXPECT_EQ(deferred.creations, 1);

  // An entity built around an existing object starts out ready, so Load has nothing to do until
  // Unload.
  Probe ready(manager, "r", NewModel());
  ready.Load(false, 1, 0);
  EXPECT_EQ(ready.creations, 0);
  ready.Unload();
  // Unload goes back to the state from which loading may begin, which is what lets the Load below
  // take effect.
  EXPECT_EQ(ready.GetState(), KOV_CLIENT::EntityState::kNotLoaded);
  EXPECT_EQ(ready.GetEngineObject(), nullptr);
  EXPECT_EQ(engine.LiveObjects(), 0);
  ready.Load(false, 1, 7);
  // An asynchronous load stays in kLoading after the call and keeps its queue index 1. The flag 7
  // is passed on, with no names and a count of 0.
  EXPECT_EQ(ready.GetState(), KOV_CLIENT::EntityState::kLoading);
  EXPECT_EQ(ready.GetLoadQueueIndex(), 1);
  EXPECT_EQ(ready.last_create, (std::vector<int>{0, 7, 0, 0}));
}

TEST_F(SceneTest, AttachingToASceneAdvancesTheObjectByNothingAndAddsItInItsLayer) {
  ZARO::IScene* engine_scene = renderer()->CreateScene("s");
  KOV_CLIENT::CSceneEntity scene(manager, engine_scene, 0);
  ZARO::IModel* model = NewModel();
  C3DEntity entity(manager, "e", model);
  scene.AddEntity(&entity);
  // Joining the scene updates the object once with a step of 0, so it is brought up to date
  // without its animation moving on.
  EXPECT_EQ(State(model).updates, 1);
  EXPECT_EQ(State(model).seconds, 0.0);
  ASSERT_EQ(headless_engine::StateOf(engine_scene)->objects.size(), 1u);
  // Layer 3 is what an entity has when SetRenderLayer was not called.
  EXPECT_EQ(headless_engine::StateOf(engine_scene)->objects.front().layer, 3);
  EXPECT_EQ(entity.GetScene(), &scene);
  scene.RemoveEntity(&entity);
  // Removal also clears the entity's link to its scene, which would otherwise point to a scene the
  // entity no longer belongs to.
  EXPECT_EQ(entity.GetScene(), nullptr);
  engine_scene->Release();
}

}  // namespace
}  // namespace scene_test
