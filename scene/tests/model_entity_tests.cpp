// Model entities: loading, the switches and layers, shaders, light maps,
// child effects, bone children, drawing and ray tests.
#include "scene/model_entity.h"

#include <memory>

#include "engine/renderer.h"
#include "operation_test_support.h"
#include "scene/actor.h"
#include "scene/effect_entity.h"
#include "scene/entity_kinds.h"
#include "scene/immediate_operations.h"
#include "scene/load_operations.h"
#include "scene/render_system.h"
#include "scene/scene_entity.h"
#include "vfs/stand_in.h"

namespace scene_test {
namespace {

using namespace KOV_CLIENT;
namespace flag = render_flag;

// Glass is the first mesh and Metal the second, so their shaders have the indices 0 and 1; the
// tests use these indices when they read back the engine's state.
constexpr const char* kTwoMeshes = "model 1\nbox -1 -1 -1 1 1 1\nmesh a.mat Glass\nmesh b.mat Metal\n";

// Gives each test a store with two models, two light map textures and an effect, plus an engine
// scene wrapped in a scene entity. Tests that look at layers add their entity to that scene and
// take it out again before the entity dies.
class ModelEntityTest : public OperationTest {
 protected:
  void SetUp() override {
    // The base comes first, as the store, the renderer and the manager used below are its work.
    OperationTest::SetUp();
    InStore("m.dml", kTwoMeshes);
    InStore("n.dml", kTwoMeshes);
    InStore("day.dds", "texture 1\nsize 8 8\n");
    InStore("night.dds", "texture 1\nsize 8 8\n");
    InStore("fx.spe", "effect 1\nlength 2\n");
    engine_scene = renderer()->CreateScene("view");
    scene = std::make_unique<CSceneEntity>(manager, engine_scene, 0);
  }
  void TearDown() override {
    // Goes down in the reverse order of SetUp: the scene entity was built on engine_scene, so it
    // is destroyed before that reference is released and before the base takes the engine apart.
    scene.reset();
    engine_scene->Release();
    OperationTest::TearDown();
  }
  // A model entity loaded at once from m.dml (or the named file).
  std::unique_ptr<CModelEntity> Loaded(const char* file = "m.dml") {
    // The last constructor argument turns the checking mode of SetResource off; tests that need
    // that mode build their entity themselves.
    auto e = std::make_unique<CModelEntity>(manager, "e", file, 0, false);
    // The first argument asks for a load at once, so for a file in the store the model exists when
    // Loaded returns.
    e->BeginLoad(true, 0, 1, nullptr, 0);
    return e;
  }
  // Frames of the entity's update, each with a VFS update and an engine pass.
  void Frames(C3DEntity& e, int count) {
    // The VFS and the engine move on before the entity, so that its Update can see what they
    // finished in the same frame.
    for (int i = 0; i < count; ++i) {
      VFS::Update(0, 0);
      engine.Pass();
      e.Update(16);
    }
  }
  Lines Journal(const std::string& prefix) { return engine.journal().With(prefix); }
  std::uint32_t Flags(const C3DEntity& e) { return State(e.GetEngineObject()).render_flags; }
  // Looks the entity up by its engine object, since that is what the scene lists. Returns -1 when
  // the object is not in the scene.
  int LayerOf(const C3DEntity& e) {
    for (const headless_engine::SceneEntry& entry : headless_engine::StateOf(engine_scene)->objects)
      if (entry.object == e.GetEngineObject()) return entry.layer;
    return -1;
  }
  static LightMapInfo Map(const char* path) {
    LightMapInfo info;
    info.path = path;
    // The 0.5 comes back in the light map text expected further down, image1,0.5,0,1,1,1,1,1,
    // whereas the 0.75 of the colour scale does not.
    info.position[0] = 0.5f;
    info.colourScale[3] = 0.75f;  // stays in the info
    return info;
  }

  ZARO::IScene* engine_scene = nullptr;
  std::unique_ptr<CSceneEntity> scene;
};

// Values set before a model exists are kept by the entity and must reach the model whichever way
// it loads. The third row asks for a load at once, but its file is still on the server, so it goes
// through the queue as well.
TEST_F(ModelEntityTest, AModelLoadsAtOnceOrThroughItsOperationAndGetsEveryKeptValue) {
  const struct {
    const char* what;
    bool sync;
    bool on_server;  // else in the store
  } cases[] = {{"at once", true, false}, {"queued, in the store", false, false}, {"queued, downloaded", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.on_server) OnServer("d.dml", kTwoMeshes);
    const char* file = c.on_server ? "d.dml" : "m.dml";
    CModelEntity e(manager, "e", file, 0, false);
    // The scene is given a plain pointer to an entity on the stack, so RemoveEntity at the end of
    // the loop body has to come before the entity is destroyed.
    scene->AddEntity(&e);
    // Kept before there is a model.
    e.SetModelScalar(2);
    e.SetTransparence(0.5f);
    e.SetReplaceColor(1, 0, 0, 1);
    e.EnableShadow(true);
    e.SetHighLight(true);
    e.SetModelHighLight(true);
    // Besides its render flag this chooses layer 5, which LayerOf checks once the model is in the
    // scene.
    e.SetLayerFlag(true);
    e.SetSelected();  // nothing to set it on yet, and never sent again
    EXPECT_EQ(e.GetModel(), nullptr);
    e.BeginLoad(c.sync, 0, 1, nullptr, 0);
    // In the row that downloads, the state is already kReady here while the model is still null
    // and its load operation waits. A ready state alone therefore does not mean that there is a
    // model.
    EXPECT_EQ(e.GetState(), c.sync ? EntityState::kReady : EntityState::kLoading);
    if (!c.sync || c.on_server) {
      EXPECT_EQ(e.GetModel(), nullptr);
      ASSERT_EQ(e.GetPendingQueue(0).size(), 1u);
      EXPECT_EQ(e.GetPendingQueue(0)[0]->GetType(), operation_type::kLoad);
      // Lets the load operation finish and leave queue 0; the checks are on the result and not on
      // the exact frame.
      Frames(e, 6);
      EXPECT_EQ(e.GetState(), EntityState::kReady);
      EXPECT_TRUE(e.GetPendingQueue(0).empty());
    }
    ASSERT_NE(e.GetModel(), nullptr);
    EXPECT_EQ(e.GetModel(), e.GetEngineObject());
    const headless_engine::ObjectState& s = State(e.GetModel());
    EXPECT_EQ(s.scalar, 2.0f);
    EXPECT_EQ(s.transparence, 0.5f);
    // Compares the whole set of flags, so it also proves that kSelected is absent although
    // SetSelected was called before the load.
    EXPECT_EQ(s.render_flags,
              flag::kCastShadow | flag::kDisplaySwitchA | flag::kLayer | flag::kModelHighLight | flag::kHighLight);
    float r = 0, g = 0, b = 0, a = 0;
    // The replace colour must be written to the shaders of both meshes, not just to the first.
    for (int i = 0; i < 2; ++i) {
      EXPECT_NE(e.GetModel()->GetShader(i)->GetVector("ReplaceColor", &r, &g, &b, &a), 0);
      EXPECT_EQ(std::vector<float>({r, g, b, a}), std::vector<float>({1, 0, 0, 1}));
    }
    EXPECT_EQ(LayerOf(e), 5);
    scene->RemoveEntity(&e);
  }
}

// A call on an invisible entity is dropped and not stored for later, so the second step has to ask
// again after the entity becomes visible. This differs from a missing model, for which the value
// is kept.
TEST_F(ModelEntityTest, TheModelHighLightFollowsOnlyAVisibleEntitysChanges) {
  auto e = Loaded();
  e->SetVisible(false);
  const struct {
    const char* what;
    bool visible;
    bool on;
    bool stored;
    bool sent;
  } steps[] = {
      {"invisible: ignored", false, true, false, false},
      {"after becoming visible", true, true, true, true},
      {"repeated: nothing sent", true, true, true, false},
      {"off again", true, false, false, true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    e->SetVisible(s.visible);
    // Cleared after SetVisible, so that the count below holds what SetModelHighLight sent and
    // nothing from the change of visibility.
    engine.journal().Clear();
    e->SetModelHighLight(s.on);
    EXPECT_EQ(e->IsModelHighLight(), s.stored);
    EXPECT_EQ((Flags(*e) & flag::kModelHighLight) != 0, s.stored);
    EXPECT_EQ(Journal("model").size(), s.sent ? 1u : 0u);
  }
}

// The layer and the layer flag move together. The layer starts at 3; SetLayer(6) turns the flag
// on, SetLayer(4) turns it off, and SetLayerFlag chooses 5 for true and 3 for false.
TEST_F(ModelEntityTest, LayersAndTheStagesSixAreReAddedToTheScene) {
  auto e = Loaded();
  scene->AddEntity(e.get());
  EXPECT_EQ(LayerOf(*e), 3);
  e->SetLayer(6);
  EXPECT_EQ(e->GetRenderLayer(), 6);
  EXPECT_EQ(LayerOf(*e), 6);
  EXPECT_TRUE(e->GetLayerFlag());
  EXPECT_NE(Flags(*e) & flag::kLayer, 0u);
  // A layer of 6 therefore does not survive a refresh: SetLayerFlag(true) puts the entity on 5.
  e->RefreshEngineObject();  // the flag is sent again through SetLayerFlag
  EXPECT_EQ(e->GetRenderLayer(), 5);
  EXPECT_EQ(LayerOf(*e), 5);
  e->SetLayer(4);
  EXPECT_FALSE(e->GetLayerFlag());
  EXPECT_EQ(Flags(*e) & flag::kLayer, 0u);
  e->SetLayerFlag(false);
  EXPECT_EQ(LayerOf(*e), 3);
  scene->RemoveEntity(e.get());
}

// The entity goes on remembering that it is selected, but the flag is not passed to a replacement
// model, unlike the display switch.
TEST_F(ModelEntityTest, TheSelectionIsNeverSentToANewModel) {
  auto e = std::make_unique<CModelEntity>(manager, "e", "m.dml", 0, true);
  e->BeginLoad(true, 0, 1, nullptr, 0);
  e->SetSelected();
  EXPECT_NE(Flags(*e) & flag::kSelected, 0u);
  // The name is stored in lower case, so N.DML finds n.dml in the store.
  ASSERT_TRUE(e->SetResource("N.DML"));  // the checking mode swaps the model at once
  EXPECT_EQ(e->GetResourceName(), "n.dml");
  EXPECT_EQ(State(e->GetModel()).resource, "n.dml");
  EXPECT_TRUE(e->IsSelected());
  EXPECT_EQ(Flags(*e) & flag::kSelected, 0u);
  EXPECT_NE(Flags(*e) & flag::kDisplaySwitchA, 0u);  // the other switches are
  EXPECT_EQ(engine.LiveObjects(), 1);                // the old model went
}

// SetResource returning true does not mean that a new model is in place. It is also the answer
// when the file has yet to download, when the name is the current one and when the name is
// skipped.
TEST_F(ModelEntityTest, SetResourceChecksLoadsOrSkipsAsItsModeSays) {
  // Checking: a name still to download loads nothing; the current one (any
  // case) nothing; a model the engine cannot make fails.
  OnServer("far.dml", kTwoMeshes);
  CModelEntity checking(manager, "c", "m.dml", 0, true);
  checking.BeginLoad(true, 0, 1, nullptr, 0);
  ZARO::IModel* first = checking.GetModel();
  EXPECT_TRUE(checking.SetResource("far.dml"));
  // The wanted name is now far.dml while the model is still m.dml. Asking for the current name
  // again, as done next, makes the two agree without a load.
  EXPECT_FALSE(checking.IsResourceUpToDate());
  EXPECT_TRUE(checking.SetResource("M.dml"));
  EXPECT_TRUE(checking.IsResourceUpToDate());
  EXPECT_FALSE(checking.SetResource("missing.dml"));
  // The failed request leaves both the old model and its name in use.
  EXPECT_EQ(checking.GetModel(), first);
  EXPECT_EQ(checking.GetResourceName(), "m.dml");
  // A replacement that is no model is refused and changes nothing.
  ZARO::ISpecialEffect* effect = renderer()->CreateEffect("fx.spe");
  EXPECT_FALSE(checking.ReplaceEngineObject(effect, true));
  EXPECT_EQ(checking.GetEngineObject(), first);
  // A refused object is not taken over, so the caller still has its reference to give back.
  effect->Release();

  // Not checking: another name loads from state 0, the cone in any letter case never.
  for (const char* cone : {"../resources/art/stage/common_object/zk2_zhui_a.dml",
                           "..\\RESOURCES\\Art\\Stage\\Common_Object\\ZK2_Zhui_A.DML"}) {
    SCOPED_TRACE(cone);
    // The two spellings differ in slashes and letter case, so the comparison has to work on the
    // normalised path. The call succeeds, but the entity keeps its empty name and queues nothing.
    CModelEntity plain(manager, "p", "", 0, false);
    EXPECT_TRUE(plain.SetResource(cone));
    EXPECT_EQ(plain.GetResourceName(), "");
    EXPECT_EQ(plain.GetState(), EntityState::kNotLoaded);
    EXPECT_TRUE(plain.GetPendingQueue(0).empty());
  }
  CModelEntity plain(manager, "p", "", 0, false);
  EXPECT_TRUE(plain.SetResource("..\\N.dml"));
  // The name is normalised and stored as soon as the load is queued, before there is a model.
  EXPECT_EQ(plain.GetResourceName(), "../n.dml");
  EXPECT_EQ(plain.GetState(), EntityState::kLoading);
  EXPECT_EQ(plain.GetPendingQueue(0).size(), 1u);
}

// Keeps three things apart: the wish for the light spot, the textures that are loaded, and what is
// applied to the model. LoadLightMaps only fetches; ApplyLodLevel decides by the level whether
// maps and light spot go on or come off.
TEST_F(ModelEntityTest, TheFakeLightSpotWishWaitsForALevelAboveZeroWithLightMaps) {
  auto e = Loaded();
  // A null set name counts as the empty one, so the next call meets an index 0 that is already
  // taken and night.dds is ignored.
  e->AddLightMap(nullptr, 0, Map("day.dds"));
  e->AddLightMap("", 0, Map("night.dds"));  // the first info of an index stays
  e->AddLightMap("", 1, Map("day.dds"));
  e->SetReceiveFakeLightSpot(true);
  EXPECT_TRUE(e->GetReceiveFakeLightSpot());
  EXPECT_FALSE(e->IsFakeLightSpotApplied());
  e->LoadLightMaps();
  ASSERT_EQ(e->GetActiveLightMaps().size(), 2u);
  EXPECT_EQ(e->GetActiveLightMaps().at(0).path, "day.dds");
  EXPECT_EQ(engine.LiveTextures(), 1);  // one file, loaded once
  // Each of the two indices holds its own reference to the shared texture, so both must be given
  // back before it can go.
  EXPECT_EQ(engine.TextureReferences(), 2);
  e->ApplyLodLevel();  // level 0: off
  EXPECT_FALSE(e->IsFakeLightSpotApplied());
  EXPECT_TRUE(State(e->GetModel()).light_maps.empty());
  e->SetLodLevel(1);
  e->ApplyLodLevel();
  EXPECT_TRUE(e->IsFakeLightSpotApplied());
  EXPECT_NE(Flags(*e) & flag::kFakeLightSpot, 0u);
  EXPECT_TRUE(e->AreLightMapsApplied());
  // Both indices name image1 because they share the one texture.
  EXPECT_EQ(State(e->GetModel()).light_maps,
            (std::map<int, std::string>{{0, "image1,0.5,0,1,1,1,1,1"}, {1, "image1,0.5,0,1,1,1,1,1"}}));
  EXPECT_EQ(State(e->GetModel()).kept.count("PrepareLightMaps"), 0u);  // no named sets
  // Back to level 0 through a refresh: the maps come off, the textures stay.
  e->SetLodLevel(0);
  e->RefreshEngineObject();
  EXPECT_FALSE(e->IsFakeLightSpotApplied());
  EXPECT_TRUE(State(e->GetModel()).light_maps.empty());
  // Taking the maps off the model does not release them, so going back to a higher level needs no
  // second load.
  EXPECT_EQ(engine.TextureReferences(), 2);
  e.reset();
  EXPECT_EQ(engine.LiveTextures(), 0);  // given back with the entity
}

// The replace resource name selects which set of light maps is active. Changing it drops the
// loaded textures and the applied state at once, and the new set is there only after LoadLightMaps
// and ApplyLightMaps have been called again.
TEST_F(ModelEntityTest, ANewReplaceResourceNameLoadsTheTexturesOfItsSet) {
  auto e = Loaded();
  e->SetLodLevel(1);
  e->AddLightMap("day", 0, Map("day.dds"));
  // Index 0 is used twice without a clash because the indices are counted within each named set.
  e->AddLightMap("night", 0, Map("night.dds"));
  e->SetReplaceResource("day");
  e->LoadLightMaps();
  e->ApplyLightMaps();
  // Sent here because the maps belong to named sets; with unnamed maps this call is not made at
  // all.
  EXPECT_EQ(*State(e->GetModel()).Kept("PrepareLightMaps"), "1");
  // Seven characters include the comma, so image1 cannot be mistaken for image10 or the like.
  EXPECT_EQ(State(e->GetModel()).light_maps.at(0).substr(0, 7), "image1,");
  engine.journal().Clear();
  e->SetReplaceResource("day");  // the same name: nothing
  EXPECT_TRUE(e->AreLightMapsLoaded());
  e->SetReplaceResource("night");
  EXPECT_FALSE(e->AreLightMapsLoaded());
  EXPECT_FALSE(e->AreLightMapsApplied());
  EXPECT_TRUE(e->GetLoadedLightMaps().empty());
  EXPECT_EQ(engine.LiveTextures(), 0);
  e->LoadLightMaps();
  e->ApplyLightMaps();
  // The journal was cleared before the change, so this also proves that day.dds was not loaded
  // again.
  EXPECT_EQ(Journal("renderer.LoadTexture"), Lines{"renderer.LoadTexture(night.dds,0)=image2"});
  EXPECT_EQ(State(e->GetModel()).light_maps.at(0).substr(0, 7), "image2,");
  // A missing texture is skipped; the others load.
  auto other = Loaded("n.dml");
  other->AddLightMap("", 0, Map("none.dds"));
  other->AddLightMap("", 1, Map("day.dds"));
  other->LoadLightMaps();
  // Index 0 is left out and index 1 keeps its own number; the loaded maps are not closed up.
  EXPECT_EQ(other->GetLoadedLightMaps().size(), 1u);
  EXPECT_EQ(other->GetLoadedLightMaps().count(1), 1u);
}

// A child effect is linked in two steps: AttachChild records the child and queues an operation,
// and the engine link is made when that operation is applied. Leaving a model undoes both, whether
// or not the link was already made.
TEST_F(ModelEntityTest, AChildEffectMovesBetweenModelsAndIsLinkedOnceItHasItsEffect) {
  auto first = Loaded();
  auto second = Loaded("n.dml");
  CEffectEntity effect(manager, "fx", "fx.spe", 0, false);
  effect.BeginLoad(true, 0, 1, nullptr, 0);  // the effect's own load arrives with its issue
  // The engine effect is set by hand, so the link operation is ready at once and the next commit
  // can apply it.
  effect.SetEngineObject(renderer()->CreateEffect("fx.spe"));
  first->AttachChild(&effect);
  // A null child is ignored, which the single queued operation below confirms.
  first->AttachChild(nullptr);
  ASSERT_EQ(first->GetSyncOperations().size(), 1u);
  EXPECT_EQ(first->GetSyncOperations()[0]->GetType(), operation_type::kSetEffect);
  first->CommitOperations(true);
  EXPECT_EQ(State(effect.GetEngineObject()).parent, State(first->GetModel()).name);

  // No DetachChild is needed first: attaching to the second model takes the effect out of the
  // first one's set and unlinks it in the engine straight away. The new engine link still waits
  // for the commit.
  second->AttachChild(&effect);
  EXPECT_TRUE(first->GetChildEffects().empty());
  EXPECT_EQ(second->GetChildEffects(), std::set<CEffectEntity*>{&effect});
  EXPECT_EQ(effect.GetParentModel(), second.get());
  EXPECT_EQ(State(effect.GetEngineObject()).parent, "");  // it left the first model
  second->CommitOperations(true);
  EXPECT_EQ(State(effect.GetEngineObject()).parent, State(second->GetModel()).name);

  // Unloaded and loaded with the model, the link is queued again and made
  // when the batch runs.
  second->Unload();
  EXPECT_EQ(effect.GetState(), EntityState::kNotLoaded);
  second->Load(false, 0, 0);
  EXPECT_EQ(second->GetChildEffects().size(), 1u);
  ASSERT_NE(second->GetPendingChildOperation(&effect), nullptr);

  // A detach before the link runs cancels it.
  second->DetachChild(&effect);
  // The waiting operation points at the effect, so a detach has to remove the entry as well as the
  // child.
  EXPECT_EQ(second->GetPendingChildOperation(&effect), nullptr);
  EXPECT_EQ(effect.GetParentModel(), nullptr);
}

// Model and effect point at each other, so whichever is destroyed first has to clear the other's
// pointer to it. The inner block destroys the effect first, the second half the model.
TEST_F(ModelEntityTest, AnEffectGoingAwayLeavesItsModelAndAModelGoingAwayLetsGoOfItsEffects) {
  auto model = Loaded();
  const C3DEntity* gone = nullptr;  // a key only, never read through
  {
    // Without an engine effect the link operation cannot run, so it is still pending when the
    // effect is destroyed.
    CEffectEntity effect(manager, "fx", "", 0, false);
    model->AttachChild(&effect);
    gone = &effect;
    EXPECT_NE(model->GetPendingChildOperation(gone), nullptr);
  }
  EXPECT_TRUE(model->GetChildEffects().empty());
  EXPECT_EQ(model->GetPendingChildOperation(gone), nullptr);
  // This effect may be given the same stack address as the one just destroyed. An entry left under
  // the old address would then be taken for the new effect.
  CEffectEntity effect(manager, "fx", "", 0, false);
  effect.SetEngineObject(renderer()->CreateEffect("fx.spe"));
  model->AttachChild(&effect);
  model->CommitOperations(true);
  model.reset();
  // The effect outlives its model here and must not keep a pointer to it; the engine's link is
  // undone too.
  EXPECT_EQ(effect.GetParentModel(), nullptr);
  EXPECT_EQ(State(effect.GetEngineObject()).parent, "");
}

// In these rows an active entity goes by its own visibility, while an inactive one is drawn if
// either it or its actor is visible. The light pass draws nothing even when the other conditions
// hold.
TEST_F(ModelEntityTest, DrawingSubmitsTheModelUnderItsSerialIdButNeverInTheLightPass) {
  auto e = Loaded();
  CRenderSystem* system = manager->GetRenderSystem();
  Actor actor(nullptr, "actor");
  actor.AttachEntity(e.get());
  const struct {
    const char* what;
    bool light_pass, visible, active, actor_visible;
    bool drawn;
  } cases[] = {
      {"light pass", true, true, true, true, false},
      {"visible and active", false, true, true, true, true},
      {"invisible and active", false, false, true, true, false},
      {"inactive, invisible, under a visible actor", false, false, false, true, true},
      {"inactive, invisible, under a hidden actor", false, false, false, false, false},
      {"inactive and visible under a hidden actor", false, true, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Has to come before e->SetVisible, because the actor passes its visibility on to its entities
    // and would overwrite the row's own value.
    actor.SetVisible(c.actor_visible);  // the actor's entities follow it
    e->SetVisible(c.visible);
    e->SetActive(c.active);
    renderer()->DrawScene();  // clears the submissions
    EXPECT_EQ(e->Render(system, c.light_pass), c.drawn);
    // Render merely submits the model; this second draw takes the submissions in, and LastDraw
    // then shows them.
    renderer()->DrawScene();
    const auto& models = engine.LastDraw().models;
    EXPECT_EQ(models.size(), c.drawn ? 1u : 0u);
    if (c.drawn && !models.empty()) {
      EXPECT_EQ(models[0].second, e->GetSerialId());
    }
  }
  actor.DetachEntity(e.get());
  // Visible by default but without a model, so there is nothing to submit.
  CModelEntity empty(manager, "none", "", 0, false);
  EXPECT_FALSE(empty.Render(system, false));
}

// The calls must be harmless on an entity without a model: queries return 0 or null, outputs stay
// as they were and commands do nothing, but a value such as the scalar is still stored.
TEST_F(ModelEntityTest, RayTestsShadersModesAndPassThroughsReachTheModelOnlyWhenThereIsOne) {
  CModelEntity none(manager, "none", "", 0, false);
  ZARO::RayHit hits[10];
  // A marker value that shows whether the hit list was written; without a model it must stay 42.
  hits[0].mesh = 42;
  const KOVVec3 origin{-10, 0, 0}, along_x{1, 0, 0};
  EXPECT_EQ(none.RayHitTest(&origin, &along_x, hits), 0);
  EXPECT_EQ(hits[0].mesh, 42);
  EXPECT_EQ(none.FindShader("glass"), nullptr);
  EXPECT_EQ(none.ModelQueryA(1, 2, 3), 0);
  none.SetModelMode(true, true);
  none.SetModelScalar(3);  // kept without a model
  EXPECT_EQ(none.GetModelScalar(), 3.0f);

  auto e = Loaded();
  EXPECT_EQ(e->RayHitTest(&origin, &along_x, hits), 2);
  // The search ignores letter case, but the shader keeps its name as written in the model, Metal.
  ZARO::INewShader* metal = e->FindShader("METAL");
  ASSERT_NE(metal, nullptr);
  EXPECT_STREQ(metal->GetName(), "Metal");
  EXPECT_EQ(e->FindShader("wood"), nullptr);
  KOVMat4 m;
  m.m[5] = 2;
  EXPECT_TRUE(e->SetShaderMatrix(metal, "World", m));
  EXPECT_TRUE(e->SetShaderString(metal, "Map", "rust"));
  EXPECT_TRUE(e->SetShaderInt(metal, "Passes", 2));
  KOVMat4 read;
  // The 9 must be gone after the read, which shows that the whole matrix is overwritten and not
  // just the element that was set.
  read.m[0] = 9;
  EXPECT_TRUE(e->GetShaderMatrix(metal, "World", read));
  EXPECT_EQ(read.m[5], 2.0f);
  EXPECT_EQ(read.m[0], 0.0f);
  std::string text = "kept";
  // Passes was stored as an integer, so reading it as a string fails, and so does reading it as a
  // float below.
  EXPECT_FALSE(e->GetShaderString(metal, "Passes", text));  // another type: out unchanged
  EXPECT_EQ(text, "kept");
  EXPECT_TRUE(e->GetShaderString(metal, "Map", text));
  EXPECT_EQ(text, "rust");
  float v = -1;
  EXPECT_FALSE(e->GetShaderFloat(metal, "Passes", v));
  EXPECT_EQ(v, -1);
  e->SetShaderWaveForm(metal, ZARO::WFP_OFFSET, 0.25f);
  // Metal is the second mesh, hence shader1 in the key.
  EXPECT_EQ(*State(e->GetModel()).Kept("shader1.SetWaveForm"), "2,0.25");

  // The mode comes from both flags together: equal flags give 0, false with true gives 2, and true
  // with false gives 1. Repeating the first pair in the fourth row shows that the mode can go back
  // to 0.
  const struct {
    bool set, which;
    const char* mode;
  } modes[] = {{true, true, "0"}, {false, true, "2"}, {true, false, "1"}, {true, true, "0"}, {false, false, "0"}};
  for (const auto& c : modes) {
    e->SetModelMode(c.set, c.which);
    EXPECT_EQ(*State(e->GetModel()).Kept("SetMode"), c.mode) << c.set << c.which;
  }
  EXPECT_EQ(e->ModelCommandB(5, 6), 0);
  e->ModelCommandE(7, 8);
  e->ModelCommandF(9);
  EXPECT_EQ(*State(e->GetModel()).Kept("CommandB"), "5,6");
  EXPECT_EQ(*State(e->GetModel()).Kept("CommandF"), "9");
}

TEST_F(ModelEntityTest, BoneChildrenGoThroughTheModelsChildComponent) {
  auto parent = Loaded();
  auto child = Loaded("n.dml");
  CModelEntity unloaded(manager, "u", "", 0, false);
  parent->AttachBoneChild(child.get());
  parent->AttachBoneChild(&unloaded);  // no model: nothing
  parent->AttachBoneChild(nullptr);
  // One name in the list shows that neither the child without a model nor the null child was
  // added.
  EXPECT_EQ(State(parent->GetModel()).children, Lines{State(child->GetModel()).name});
  parent->DetachBoneChild(child.get());
  EXPECT_TRUE(State(parent->GetModel()).children.empty());
  // Attached again so that ClearBoneChildren has something to remove.
  parent->AttachBoneChild(child.get());
  parent->ClearBoneChildren();
  EXPECT_TRUE(State(parent->GetModel()).children.empty());
}

// An operation added behind the completing marker would miss the batch that the marker ends, so it
// has to go in front of it. The call takes the owner by reference: on success it empties it, on
// failure the operation stays with the caller.
TEST_F(ModelEntityTest, AnOperationGoesBeforeTheMarkerThatCompletesTheLoad) {
  auto e = Loaded();
  OwnedOperation none;
  // An empty owner is refused before the queue matters.
  EXPECT_FALSE(e->InsertBeforeShowOperation(none));
  OwnedOperation op = MakeReleased<SetEffectOperation>(e.get(), nullptr);
  // The address identifies the operation after ownership has moved into the queue.
  const Operation* waiting = op.get();
  EXPECT_FALSE(e->InsertBeforeShowOperation(op));  // no marker yet
  EXPECT_FALSE(e->HasPendingShowOperation());
  e->AppendOperation(0, MakeReleased<ShowOperation>(false));
  EXPECT_FALSE(e->InsertBeforeShowOperation(op));  // one that does not complete a load
  EXPECT_EQ(op.get(), waiting);                    // and the caller keeps it
  e->AppendOperation(0, MakeReleased<ShowOperation>(true));
  EXPECT_TRUE(e->HasPendingShowOperation());
  EXPECT_TRUE(e->InsertBeforeShowOperation(op));
  EXPECT_EQ(op, nullptr);
  const auto& queue = e->GetPendingQueue(0);
  // The order is now the marker that does not complete a load, the inserted operation, then the
  // completing marker. The first marker is passed over in the search.
  ASSERT_EQ(queue.size(), 3u);
  EXPECT_EQ(queue[1].get(), waiting);
  EXPECT_EQ(queue[2]->GetType(), operation_type::kShow);
}

}  // namespace
}  // namespace scene_test
