// Scenes: their entities, light-map re-lighting, frames and drawing.
#include "scene/scene_entity.h"

#include <memory>

#include "scene/actor.h"
#include "scene/camera_entity.h"
#include "scene/model_entity.h"
#include "scene_test_support.h"

namespace scene_test {
namespace {

using KOV_CLIENT::C3DEntity;
using KOV_CLIENT::CModelEntity;
using KOV_CLIENT::CSceneEntity;

// Adds an engine scene to the entity layer. Tests build their CSceneEntity over it as a local,
// which is gone before TearDown releases the engine scene. It is the engine's first scene, so the
// journal calls it scene1, whatever name it was created with.
class SceneEntityTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    engine_scene = renderer()->CreateScene("view");
  }
  // The engine scene goes back first, while the base fixture still has the renderer in place.
  void TearDown() override {
    engine_scene->Release();
    SceneTest::TearDown();
  }
  const headless_engine::SceneState& Scene() { return *headless_engine::StateOf(engine_scene); }
  // count model entities, each a light-map entity of scene with a light
  // map in the sets "day" and "night".
  std::vector<std::unique_ptr<CModelEntity>> LightmapModels(CSceneEntity& scene, int count) {
    // The models are made without a file and have no engine object, so re-lighting is seen on the
    // entities alone. The scene is handed plain pointers: the caller has to keep the returned
    // vector for as long as the scene re-lights.
    std::vector<std::unique_ptr<CModelEntity>> models;
    KOV_CLIENT::LightMapInfo info;
    info.path = kLightMap;
    for (int i = 0; i < count; ++i) {
      models.push_back(std::make_unique<CModelEntity>(manager, "m" + std::to_string(i), "", 0, false));
      models.back()->AddLightMap("day", 0, info);
      models.back()->AddLightMap("night", 0, info);
      // Growing the vector moves the unique_ptrs but not the models, so pointers registered
      // earlier stay good.
      scene.AddLightmapEntity(models.back().get());
    }
    return models;
  }
  // The models that took the scene's light-map name and loaded its set.
  static int Relit(const std::vector<std::unique_ptr<CModelEntity>>& models, const std::string& name) {
    // Both conditions are needed: the name shows that the switch reached the model, the loaded
    // flag that its set was fetched.
    int n = 0;
    for (const auto& m : models) n += m->GetReplaceResource() == name && m->AreLightMapsLoaded() ? 1 : 0;
    return n;
  }

  ZARO::IScene* engine_scene = nullptr;
};

// Null is accepted on adding and on removing, and leaves the lists as they were.
TEST_F(SceneEntityTest, EntitiesJoinAndLeaveTheEngineScene) {
  CSceneEntity scene(manager, engine_scene, 0);
  C3DEntity entity(manager, "e", NewModel());
  C3DEntity stranger(manager, "s", NewModel());
  scene.AddEntity(&entity);
  scene.AddEntity(nullptr);
  EXPECT_EQ(Scene().objects.size(), 1u);
  EXPECT_EQ(scene.GetEntities(), std::vector<C3DEntity*>{&entity});
  scene.RemoveEntity(&entity);
  scene.RemoveEntity(nullptr);
  EXPECT_TRUE(Scene().objects.empty());
  EXPECT_TRUE(scene.GetEntities().empty());
  // Drops the entries of the real add and removal, so whatever is found below comes from the
  // stranger.
  engine.journal().Clear();
  scene.RemoveEntity(&stranger);  // never added: it only detaches, which reaches no scene
  EXPECT_TRUE(Journal("scene1.").empty());
}

TEST_F(SceneEntityTest, ANewLightMapNameRelightsATwentiethPerCallAndAtLeastOne) {
  // The batch is the number of entities divided by 20 in whole numbers, and a call takes at least
  // one. 45 entities give a batch of 2: 22 full calls and a last one for the remaining entity, 23
  // in all. 7 and 19 give 0, so they take one call per entity.
  const struct {
    const char* what;
    int lod;
    int entities;
    int batch;
    int calls;  // until the queue is empty
  } cases[] = {
      {"45 at level 1", 1, 45, 2, 23},          {"7 at level 2: batch 0 takes one", 2, 7, 0, 7},
      {"19: still batch 0", 1, 19, 0, 19},      {"20: the first batch of one", 1, 20, 1, 20},
      {"level 0 changes nothing", 0, 45, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CSceneEntity scene(manager, engine_scene, c.lod);
    auto models = LightmapModels(scene, c.entities);
    // At level 0 the switch is refused as a whole: the name stays empty and nothing is queued, so
    // the loop below does not run.
    scene.SetLightmapName("night");
    EXPECT_EQ(scene.GetRelightBatchSize(), c.batch);
    EXPECT_EQ(static_cast<int>(scene.GetRelightQueueSize()), c.lod == 0 ? 0 : c.entities);
    EXPECT_EQ(scene.GetLightmapName(), c.lod == 0 ? "" : "night");
    int calls = 0;
    while (scene.GetRelightQueueSize() != 0) {
      const int before = Relit(models, "night");
      scene.UpdateRelight();
      ++calls;
      // The last call can find fewer entities than the batch. With 45, 44 are done before call 23,
      // and min(2, 1) is 1.
      EXPECT_EQ(Relit(models, "night") - before, std::min(std::max(c.batch, 1), c.entities - before));
    }
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(Relit(models, "night"), c.lod == 0 ? 0 : c.entities);
  }
}

TEST_F(SceneEntityTest, TheCurrentLightMapNameDoesNothing) {
  CSceneEntity scene(manager, engine_scene, 1);
  auto models = LightmapModels(scene, 3);
  // The first switch queues the three models, and the loop drains them, so the second call with
  // the same name meets an empty queue.
  scene.SetLightmapName("day");
  while (scene.GetRelightQueueSize() != 0) scene.UpdateRelight();
  scene.SetLightmapName("day");  // the queue is empty and stays so
  EXPECT_EQ(scene.GetRelightQueueSize(), 0u);
  EXPECT_EQ(Relit(models, "day"), 3);
  // An entity added while re-lighting joins the queue; one removed leaves it.
  scene.SetLightmapName("night");
  CModelEntity late(manager, "late", "", 0, false);
  // The newcomer has no light maps at all and is still queued, since joining depends only on a
  // switch being under way: 3 pending become 4.
  scene.AddLightmapEntity(&late);
  EXPECT_EQ(scene.GetRelightQueueSize(), 4u);
  scene.RemoveLightmapEntity(models[0].get());
  EXPECT_EQ(scene.GetRelightQueueSize(), 3u);
  // The actor form of removal also takes a pending entry out, although no actor holds this model.
  scene.RemoveActorEntity(models[1].get());
  EXPECT_EQ(scene.GetRelightQueueSize(), 2u);
}

// The order is the parent's own entities first and then the child's. Each 3D entity goes into both
// the drawn list and the light-map list.
TEST_F(SceneEntityTest, AnActorsEntitiesAndItsChildrensComeAndGoTogether) {
  CSceneEntity scene(manager, engine_scene, 1);
  C3DEntity a(manager, "a", NewModel()), b(manager, "b", NewModel());
  KOV_CLIENT::CMediaEndEntity plain(manager, "plain");  // no 3D entity: left out
  // Actors without a manager release no entities: these go after them.
  KOV_CLIENT::Actor parent(nullptr, "parent");
  auto* child = new KOV_CLIENT::Actor(nullptr, "child");  // the parent's from now on
  parent.AttachEntity(&a);
  parent.AttachEntity(&plain);
  child->AttachEntity(&b);
  parent.AddChildActor(child);
  scene.AddActorEntities(&parent);
  EXPECT_EQ(scene.GetEntities(), (std::vector<C3DEntity*>{&a, &b}));
  EXPECT_EQ(scene.GetLightmapEntities(), (std::vector<C3DEntity*>{&a, &b}));
  EXPECT_EQ(Scene().objects.size(), 2u);
  // Fills the re-light queue with both entities, so that the removal has something pending to take
  // out. This needs a scene above level 0.
  scene.SetLightmapName("night");
  scene.RemoveActorEntities(&parent);
  scene.RemoveActorEntities(nullptr);
  EXPECT_TRUE(scene.GetEntities().empty());
  EXPECT_TRUE(scene.GetLightmapEntities().empty());
  EXPECT_EQ(scene.GetRelightQueueSize(), 0u);
  EXPECT_TRUE(Scene().objects.empty());
}

TEST_F(SceneEntityTest, AFrameWithoutACameraOnlySavesAndRestoresTheRenderersState) {
  CSceneEntity scene(manager, engine_scene, 0);
  // Drops what the set-up recorded, so the entries compared are those of the frame alone.
  engine.journal().Clear();
  scene.BeginFrame();
  scene.EndFrame();
  // The state is restored in the reverse order of saving: projection first, then view.
  EXPECT_EQ(engine.journal().Entries(), (Lines{"renderer.SaveView", "renderer.SaveProjection",
                                               "renderer.RestoreProjection", "renderer.RestoreView"}));
}

TEST_F(SceneEntityTest, AFrameWithACameraLooksAThousandUnitsAlongItsDirection) {
  CSceneEntity scene(manager, engine_scene, 0);
  // The camera looks from (1, 2, 3) along +y, so the target handed on is 1000 further: y 1002. The
  // aspect of 1.5 set here does not reach the engine: 1.33333 is the viewport's 800 / 600.
  KOV_CLIENT::CCameraEntity camera(manager, "cam", renderer()->CreateCamera());
  camera.SetPosition({1, 2, 3});
  camera.SetLookAt({1, 3, 3});
  camera.SetPerspective(60, 1.5f, 2, 500);
  // SetCamera answers the camera it replaces, which is null the first time.
  EXPECT_EQ(scene.SetCamera(&camera), nullptr);
  engine.journal().Clear();
  scene.BeginFrame();
  // The renderer's camera is set up before the scene's, and each gets the same projection and
  // look-at, followed by an update. Saving has to come first, or EndFrame would bring back the
  // frame's own camera.
  EXPECT_EQ(engine.journal().Entries(),
            (Lines{"renderer.SaveView", "renderer.SaveProjection", "renderer.SetPerspective(60,1.33333,2,500,0)",
                   "renderer.SetLookAt(1,2,3,1,1002,3,0,0,1)", "renderer.UpdateCamera",
                   "scene1.SetPerspective(60,1.33333,2,500,0)", "scene1.SetLookAt(1,2,3,1,1002,3,0,0,1)",
                   "scene1.UpdateCamera"}));
  scene.EndFrame();
  // The renderer's own camera has its state back.
  EXPECT_EQ(engine.DefaultCamera().fov, 45.0f);
  EXPECT_EQ(engine.DefaultCamera().eye.x, 0.0f);
  // Takes the camera off the scene before it goes out of scope, which happens ahead of the scene
  // because it was declared later.
  EXPECT_EQ(scene.SetCamera(nullptr), &camera);
}

TEST_F(SceneEntityTest, TheSceneForwardsItsValuesAndDrawsItsEngineScene) {
  CSceneEntity scene(manager, engine_scene, 0);
  const KOVColor ambient{0.1f, 0.2f, 0.3f, 1}, actors{0.5f, 0.5f, 0.5f, 1};
  const float scope = 25;
  scene.SetAmbientColor(&ambient);
  scene.SetAmbientActorColor(&actors);
  scene.SetShadowScope(&scope);
  scene.FinishLoading();
  // The colour is readable from the scene entity as well as found in the engine scene, so it is
  // both kept and forwarded.
  EXPECT_EQ(scene.GetAmbientColor()->g, 0.2f);
  EXPECT_EQ(Scene().ambient.b, 0.3f);
  EXPECT_EQ(Scene().actor_ambient.r, 0.5f);
  EXPECT_EQ(Scene().shadow_scope, 25.0f);
  EXPECT_EQ(Scene().finish_loadings, 1);
  EXPECT_EQ(scene.SceneCommandA(1, 2), 0);
  EXPECT_EQ(scene.SceneCommandC("x"), 0);
  EXPECT_EQ(Journal("scene1.Command"), (Lines{"scene1.CommandA(1,2)", "scene1.CommandC(x)"}));
  C3DEntity model(manager, "m", NewModel());
  KOV_CLIENT::CModelEntity deferred(manager, "d", "", 0, false);
  scene.AddEntity(&model);
  scene.AddEntity(&deferred);  // no engine object: nothing to add
  // A new level goes to the entities the scene lists, so the deferred one gets it even without an
  // engine object.
  scene.SetLodLevel(2);
  EXPECT_EQ(model.GetLodLevel(), 2);
  EXPECT_EQ(deferred.GetLodLevel(), 2);
  EXPECT_EQ(scene.GetLodLevel(), 2);
  scene.DrawScene(nullptr);
  EXPECT_EQ(engine.LastDraw().scene, "scene1");
  // Only model1 is in the draw: the deferred entity is listed by the scene but has nothing in the
  // engine scene.
  EXPECT_EQ(engine.LastDraw().layers, (std::map<int, Lines>{{3, {"model1"}}}));
  // Both are taken out by hand because they are destroyed before the scene, which would otherwise
  // list entities that are gone.
  scene.RemoveEntity(&model);
  scene.RemoveEntity(&deferred);
}

// Entities of a large scene leave one by one in a mixed order (every
// third, then from the back, then from the front): after each removal the
// rest are listed in the order of adding, in the scene and in the engine
// scene alike, and an entity re-added goes to the end.
TEST_F(SceneEntityTest, EntitiesLeavingAmongManyKeepTheirNeighboursInOrder) {
  CSceneEntity scene(manager, engine_scene, 0);
  std::vector<std::unique_ptr<C3DEntity>> entities;
  // The expected order, kept by hand next to the scene: the same additions at the end and the same
  // removals.
  std::vector<C3DEntity*> listed;
  for (int i = 0; i < 60; ++i) {
    entities.push_back(std::make_unique<C3DEntity>(manager, "e" + std::to_string(i), NewModel()));
    scene.AddEntity(entities.back().get());
    listed.push_back(entities.back().get());
  }
  // Compares the scene's list and the engine scene's objects with listed, which is captured by
  // reference and so always current. A failed ASSERT here leaves the lambda, not the test, so the
  // removals go on and later steps can report too.
  const auto agree = [&](const std::string& step) {
    ASSERT_EQ(scene.GetEntities(), listed) << step;
    std::vector<ZARO::IMoveObject*> objects, expected;
    for (const auto& entry : Scene().objects) objects.push_back(entry.object);
    for (C3DEntity* e : listed) expected.push_back(e->GetEngineObject());
    ASSERT_EQ(objects, expected) << step;
  };
  // Each entity appears once: 20 multiples of three, then 14 others from 59 down to 40, then the
  // 26 others from 1 up to 38, which makes 60.
  std::vector<C3DEntity*> order;
  for (std::size_t i = 0; i < entities.size(); i += 3) order.push_back(entities[i].get());
  for (std::size_t i = entities.size(); i-- > 0;)
    if (i % 3 != 0 && i >= 40) order.push_back(entities[i].get());
  for (std::size_t i = 0; i < 40; ++i)
    if (i % 3 != 0) order.push_back(entities[i].get());
  for (C3DEntity* e : order) {
    scene.RemoveEntity(e);
    std::erase(listed, e);
    agree(std::string("after ") + e->GetName());
    // Entity 30 belongs to the first group, so it returns while many others are still listed. It
    // has to go to the end and not to its old place, and is removed again so that the scene ends
    // up empty.
    if (e == entities[30].get()) {
      scene.AddEntity(e);
      listed.push_back(e);
      agree("e30 again");
      scene.RemoveEntity(e);
      std::erase(listed, e);
    }
  }
  EXPECT_TRUE(scene.GetEntities().empty());
  EXPECT_TRUE(Scene().objects.empty());
}

// One entity in two scenes leaves each of them alone.
TEST_F(SceneEntityTest, AnEntityInTwoScenesLeavesEachOnItsOwn) {
  // The fixture gives back only the scene it made itself, so this one is released at the end of
  // the test.
  ZARO::IScene* other_engine_scene = renderer()->CreateScene("other");
  CSceneEntity first(manager, engine_scene, 0), second(manager, other_engine_scene, 0);
  C3DEntity a(manager, "a", NewModel()), shared(manager, "shared", NewModel()), b(manager, "b", NewModel());
  first.AddEntity(&a);
  first.AddEntity(&shared);
  second.AddEntity(&shared);
  second.AddEntity(&b);
  // b joins the second scene before the first, and shared stands in the middle of one list and at
  // the front of the other. An entity's place therefore has to be kept for each scene separately.
  first.AddEntity(&b);
  first.RemoveEntity(&shared);
  EXPECT_EQ(first.GetEntities(), (std::vector<C3DEntity*>{&a, &b}));
  EXPECT_EQ(second.GetEntities(), (std::vector<C3DEntity*>{&shared, &b}));
  second.RemoveEntity(&shared);
  // Coming back to the first scene puts shared behind b, and does not bring it back into the
  // second.
  first.AddEntity(&shared);
  EXPECT_EQ(first.GetEntities(), (std::vector<C3DEntity*>{&a, &b, &shared}));
  EXPECT_EQ(second.GetEntities(), std::vector<C3DEntity*>{&b});
  for (C3DEntity* e : {&a, &b, &shared}) first.RemoveEntity(e);
  second.RemoveEntity(&b);
  EXPECT_TRUE(first.GetEntities().empty());
  EXPECT_TRUE(second.GetEntities().empty());
  other_engine_scene->Release();
}

TEST_F(SceneEntityTest, AnEntityAddedTwiceIsListedTwiceAndOneRemovalTakesBothAndDetachesOnce) {
  CSceneEntity scene(manager, engine_scene, 0);
  C3DEntity entity(manager, "e", NewModel());
  scene.AddEntity(&entity);
  scene.AddEntity(&entity);
  EXPECT_EQ(scene.GetEntities(), (std::vector<C3DEntity*>{&entity, &entity}));
  // Drops the entries of the two adds, so the single RemoveObject below is all that the removal
  // caused.
  engine.journal().Clear();
  scene.RemoveEntity(&entity);
  EXPECT_TRUE(scene.GetEntities().empty());
  EXPECT_EQ(Journal("scene1."), (Lines{"scene1.RemoveObject(model1)"}));
}

TEST_F(SceneEntityTest, LightMapEntitiesWaitForTheNextSwitchAndLeaveTheQueueOneEntryAtATime) {
  CSceneEntity scene(manager, engine_scene, 1);
  CModelEntity model(manager, "m", "", 0, false);
  KOV_CLIENT::Actor actor(nullptr, "a");
  actor.AttachEntity(&model);
  // Registered while no switch runs: nothing starts.
  scene.AddLightmapEntity(&model);
  EXPECT_EQ(scene.GetRelightQueueSize(), 0u);
  EXPECT_TRUE(scene.GetEntities().empty());  // a light-map entity is not drawn for it
  // The switch builds the queue from the entities registered by then, here the one model.
  scene.SetLightmapName("night");
  EXPECT_EQ(scene.GetRelightQueueSize(), 1u);
  // Listed twice while pending: the actor's removal takes one pending entry.
  scene.AddLightmapEntity(&model);
  EXPECT_EQ(scene.GetRelightQueueSize(), 2u);
  // The light-map list loses both its entries for the model, but the queue only one of its two.
  scene.RemoveActorEntities(&actor);
  EXPECT_EQ(scene.GetRelightQueueSize(), 1u);
  EXPECT_TRUE(scene.GetLightmapEntities().empty());
  // The model is no longer listed, yet its remaining pending entry is still found and removed.
  scene.RemoveLightmapEntity(&model);
  EXPECT_EQ(scene.GetRelightQueueSize(), 0u);
  scene.RemoveLightmapEntity(nullptr);
  scene.AddLightmapEntity(nullptr);
  EXPECT_TRUE(scene.GetLightmapEntities().empty());
}

}  // namespace
}  // namespace scene_test
