// Models: their shaders, light maps and textures, ray tests, children and
// pass-through calls.
#include "engine_test_support.h"

namespace engine_test {
namespace {

// A model of two meshes a metre apart along x, the second with its own box.
class ModelTest : public OwnStoreTest {
 protected:
  void SetUp() override {
    OwnStoreTest::SetUp();
    InStore("two.dml", "model 1\nbox -1 -1 -1 1 1 1\nmesh a.mat Glass\nmesh b.mat \"Metal Plate\" 2 -1 -1 4 1 1\n");
    InStore("lm.dds", "texture 1\nsize 64 32\n");
    InStore("not_a_texture.dds", "material 1\n");
    model = renderer()->CreateModel("two.dml", 0);
    ASSERT_NE(model, nullptr);
  }
  void TearDown() override {
    if (model != nullptr) model->Release();
    OwnStoreTest::TearDown();
  }
  const headless_engine::ObjectState& State() { return *headless_engine::StateOf(model); }

  ZARO::IModel* model = nullptr;
};

TEST_F(ModelTest, EveryMeshHasAShaderThatKeepsTypedVariables) {
  ASSERT_EQ(model->GetShaderCount(), 2);
  EXPECT_EQ(model->GetShader(2), nullptr);
  EXPECT_EQ(model->GetShader(-1), nullptr);
  ZARO::INewShader* glass = model->GetShader(0);
  EXPECT_STREQ(glass->GetName(), "Glass");
  EXPECT_STREQ(model->GetShader(1)->GetName(), "Metal Plate");

  KOVMat4 m;
  for (int i = 0; i < 16; ++i) m.m[i] = static_cast<float>(i);
  EXPECT_NE(glass->SetMatrix("World", &m), 0);
  EXPECT_NE(glass->SetString("Name", "frost"), 0);
  EXPECT_NE(glass->SetVector("ReplaceColor", 1, 0.5f, 0.25f, 1), 0);
  EXPECT_NE(glass->SetFloat("Gloss", 0.75f), 0);
  EXPECT_NE(glass->SetInt("Passes", 3), 0);
  EXPECT_EQ(glass->SetInt(nullptr, 3), 0);

  KOVMat4 read;
  ASSERT_NE(glass->GetMatrix("World", &read), 0);
  EXPECT_EQ(read.m[15], 15.0f);
  EXPECT_STREQ(glass->GetString("Name"), "frost");
  float x = 0, y = 0, z = 0, w = 0;
  ASSERT_NE(glass->GetVector("ReplaceColor", &x, &y, &z, &w), 0);
  EXPECT_EQ(std::vector<float>({x, y, z, w}), std::vector<float>({1, 0.5f, 0.25f, 1}));
  float f = 0;
  ASSERT_NE(glass->GetFloat("Gloss", &f), 0);
  EXPECT_EQ(f, 0.75f);
  int n = 0;
  ASSERT_NE(glass->GetInt("Passes", &n), 0);
  EXPECT_EQ(n, 3);

  // A getter of another type, or of a variable never set, answers 0 and writes nothing.
  f = -1;
  EXPECT_EQ(glass->GetFloat("Passes", &f), 0);
  EXPECT_EQ(glass->GetFloat("Nothing", &f), 0);
  EXPECT_EQ(f, -1);
  EXPECT_EQ(glass->GetString("Gloss"), nullptr);
  // A set of another type replaces the variable.
  glass->SetFloat("Passes", 2.5f);
  EXPECT_EQ(glass->GetInt("Passes", &n), 0);
  // Shaders are their own: the other mesh's knows none of these.
  EXPECT_EQ(model->GetShader(1)->GetFloat("Gloss", &f), 0);

  glass->SetWaveForm(ZARO::WFP_RANGE, 0.5f);
  glass->SetWaveFormPair(3, 1, 2);
  EXPECT_EQ(*State().Kept("shader0.SetWaveForm"), "1,0.5");
  EXPECT_EQ(*State().Kept("shader0.SetWaveFormPair"), "3,1,2");
  EXPECT_EQ(Journal("model1.shader0.SetVector"), Lines{"model1.shader0.SetVector(ReplaceColor,1,0.5,0.25,1)"});
}

TEST_F(ModelTest, ATextureIsLoadedOncePerFileAndGoesWithItsLastReference) {
  ZARO::ITexture* texture = renderer()->LoadTexture("lm.dds", 0);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(renderer()->LoadTexture("lm.dds", 0), texture);
  EXPECT_EQ(renderer()->LoadTexture("none.dds", 0), nullptr);
  EXPECT_EQ(renderer()->LoadTexture("not_a_texture.dds", 0), nullptr);
  EXPECT_EQ(Journal("engine.Failed"),
            (Lines{"engine.Failed(none.dds,not found)", "engine.Failed(not_a_texture.dds,a material, not a texture)"}));
  EXPECT_EQ(engine.LiveTextures(), 1);
  texture->Acquire();
  texture->Acquire();
  EXPECT_EQ(engine.TextureReferences(), 2);

  ZARO::LightMapDesc desc;
  desc.texture = texture;
  desc.position[0] = 0.5f;
  desc.scale[1] = 2;
  desc.colour_scale[2] = 0.25f;
  model->SetLightMap(1, &desc);
  model->SetLightMap(7, &desc);  // a mesh the model lacks is kept too
  EXPECT_EQ(State().light_maps,
            (std::map<int, std::string>{{1, "image1,0.5,0,1,2,1,1,0.25"}, {7, "image1,0.5,0,1,2,1,1,0.25"}}));
  desc.texture = nullptr;
  model->SetLightMap(7, &desc);  // a null texture takes it off
  EXPECT_EQ(State().light_maps.count(7), 0u);

  texture->Release();
  EXPECT_EQ(engine.LiveTextures(), 1);
  texture->Release();
  EXPECT_EQ(engine.LiveTextures(), 0);
  // Loaded again, it is a new texture.
  ZARO::ITexture* again = renderer()->LoadTexture("lm.dds", 0);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Journal("renderer.LoadTexture(lm.dds,0)=image2").size(), 1u);
}

TEST_F(ModelTest, ARayHitsTheMeshBoxesItEntersNearestFirst) {
  ZARO::RayHit hits[4];
  const KOVVec3 left{-10, 0, 0}, along_x{2, 0, 0};
  ASSERT_EQ(model->RayHitTest(&left, &along_x, hits, 4), 2);
  EXPECT_EQ(hits[0].mesh, 0);
  EXPECT_EQ(hits[0].point[0], -1.0f);
  EXPECT_EQ(hits[0].distance, 9.0f);  // in the direction's length, not its parameter
  EXPECT_EQ(hits[1].mesh, 1);
  EXPECT_EQ(hits[1].point[0], 2.0f);
  // From the right the second mesh comes first; a room for one takes only it.
  const KOVVec3 right{10, 0, 0}, back{-1, 0, 0};
  ASSERT_EQ(model->RayHitTest(&right, &back, hits, 1), 1);
  EXPECT_EQ(hits[0].mesh, 1);
  // Inside a box the ray enters it at its origin.
  const KOVVec3 inside{0, 0, 0};
  ASSERT_EQ(model->RayHitTest(&inside, &back, hits, 4), 1);
  EXPECT_EQ(hits[0].distance, 0.0f);
  // Past the boxes, or without a direction, nothing is written.
  hits[0].mesh = 42;
  const KOVVec3 above{0, 5, 0};
  EXPECT_EQ(model->RayHitTest(&above, &along_x, hits, 4), 0);
  const KOVVec3 none{0, 0, 0};
  EXPECT_EQ(model->RayHitTest(&left, &none, hits, 4), 0);
  EXPECT_EQ(hits[0].mesh, 42);
  // The boxes go with the location.
  KOVMat4 raised;
  raised.m[0] = raised.m[5] = raised.m[10] = raised.m[15] = 1;
  raised.m[7] = 5;
  model->SetLocation(&raised);
  EXPECT_EQ(model->RayHitTest(&above, &along_x, hits, 4), 2);
}

TEST_F(ModelTest, TheChildComponentHoldsEachChildOnceUntilItGoes) {
  ASSERT_NE(model->GetComponent(1), nullptr);
  EXPECT_EQ(model->GetComponent(1)->GetType(), 1);
  EXPECT_EQ(model->GetComponent(3), nullptr);
  ZARO::IComponent* children = model->GetComponent(1);
  ZARO::IModel* a = renderer()->CreateModel("two.dml", 0);
  ZARO::IModel* b = renderer()->CreateModel("two.dml", 0);
  children->AddChild(a);
  children->AddChild(a);
  children->AddChild(nullptr);
  children->AddChild(b);
  EXPECT_EQ(State().children, (std::vector<std::string>{"model2", "model3"}));
  children->RemoveChild(a);
  EXPECT_EQ(State().children, std::vector<std::string>{"model3"});
  b->Release();  // a child released leaves
  EXPECT_TRUE(State().children.empty());
  children->AddChild(a);
  children->RemoveAllChildren();
  EXPECT_TRUE(State().children.empty());
  a->Release();
  InStore("fx.spe", "effect 1\nlength 1\n");
  ZARO::ISpecialEffect* effect = renderer()->CreateEffect("fx.spe");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->GetComponent(1), nullptr);  // only models have children
  effect->Release();
}

TEST_F(ModelTest, ThePassThroughCallsAreKeptAndAnswerZero) {
  EXPECT_EQ(model->QueryA(1, 2, 3), 0);
  EXPECT_EQ(model->CommandB(4, 5), 0);
  EXPECT_EQ(model->QueryC(6, 7, 8), 0);
  EXPECT_EQ(model->QueryD(9, 10), 0);
  EXPECT_EQ(model->CommandE(11, 12), 0);
  EXPECT_EQ(model->CommandF(13), 0);
  model->SetMode(2);
  model->PrepareLightMaps(1);
  const headless_engine::ObjectState& s = State();
  EXPECT_EQ(*s.Kept("QueryA"), "1,2,3");
  EXPECT_EQ(*s.Kept("CommandB"), "4,5");
  EXPECT_EQ(*s.Kept("QueryC"), "6,7,8");
  EXPECT_EQ(*s.Kept("QueryD"), "9,10");
  EXPECT_EQ(*s.Kept("CommandE"), "11,12");
  EXPECT_EQ(*s.Kept("CommandF"), "13");
  EXPECT_EQ(*s.Kept("SetMode"), "2");
  EXPECT_EQ(*s.Kept("PrepareLightMaps"), "1");
}

}  // namespace
}  // namespace engine_test
