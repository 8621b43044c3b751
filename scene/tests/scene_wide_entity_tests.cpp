// The light-map adjust and system entities: what reaches the scene, when.
#include "scene/lightmap_adjust_entity.h"

#include "scene/entity_kinds.h"
#include "scene/scene_entity.h"
#include "scene/system_entity.h"
#include "scene_test_support.h"

namespace scene_test {
namespace {

using KOV_CLIENT::CLightmapAdjustEntity;
using KOV_CLIENT::CSceneEntity;
using KOV_CLIENT::CSystemEntity;

// Gives each test a scene entity over an engine scene of its own. It is at level 1 because a scene
// at level 0 ignores a new light-map name, which the adjust entity passes on.
class SceneWideTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    engine_scene = renderer()->CreateScene("stage");
    scene = std::make_unique<CSceneEntity>(manager, engine_scene, 1);
  }
  void TearDown() override {
    // The scene entity goes before the engine scene it was built on, and that before the renderer
    // is let go.
    scene.reset();
    engine_scene->Release();
    SceneTest::TearDown();
  }
  const headless_engine::SceneState& Scene() { return *headless_engine::StateOf(engine_scene); }

  ZARO::IScene* engine_scene = nullptr;
  std::unique_ptr<CSceneEntity> scene;
};

TEST_F(SceneWideTest, FactorsReachTheSceneAtEveryChangeTimesTheirIntensities) {
  CLightmapAdjustEntity adjust(manager, scene.get(), "lightmap");
  EXPECT_EQ(Scene().lightmap_factor_sets, 0);  // construction applies nothing
  // Each setter sends both factors, multiplied by their intensities, alpha included. At the
  // initial intensity of 1 the colour goes out as it is; at 2, (0.5, 0.5, 1, 0.5) becomes (1, 1,
  // 2, 1), with no limit at 1.
  adjust.SetColorFactorA({0.5f, 0.5f, 1, 0.5f});
  adjust.SetColorFactorAIntensity(2);
  EXPECT_EQ(Journal("scene1.SetLightmapColorFactors"), (Lines{"scene1.SetLightmapColorFactors(0.5,0.5,1,0.5,1,1,1,1)",
                                                              "scene1.SetLightmapColorFactors(1,1,2,1,1,1,1,1)"}));
  adjust.SetColorFactorAIntensity(0);
  adjust.SetColorFactorB({0, 1, 0, 1});
  adjust.SetColorFactorBIntensity(0.5f);
  EXPECT_EQ(Journal("scene1.SetLightmapColorFactors").back(), "scene1.SetLightmapColorFactors(0,0,0,0,0,0.5,0,0.5)");
  // The getter answers the colour as it was set, although an intensity of 0 has just sent factor A
  // out as zeros.
  EXPECT_EQ(adjust.GetColorFactorA().r, 0.5f);
  EXPECT_EQ(adjust.GetColorFactorBIntensity(), 0.5f);
  adjust.SetLightmapName("night");
  EXPECT_EQ(scene->GetLightmapName(), "night");
  EXPECT_EQ(adjust.GetKind(), 37);
  // An entity also answers to kinds other than its own: this one is of kind 37 and of kind 1, but
  // not of kind 6.
  EXPECT_TRUE(adjust.IsKindOf(1));
  EXPECT_FALSE(adjust.IsKindOf(6));
}

TEST_F(SceneWideTest, ASystemEntitysColoursReachTheSceneAtOnceAndReadBackAsSet) {
  CSystemEntity system(manager, scene.get(), "system");
  // The entity starts with a green of 1 while the scene still has 0, so construction sends
  // nothing; the setters do.
  EXPECT_EQ(system.GetAmbientColor().g, 1.0f);
  EXPECT_EQ(Scene().ambient.g, 0.0f);
  system.SetAmbientColor({0.25f, 0.5f, 0.75f, 1});
  system.SetAmbientActorColor({1, 0, 0, 1});
  EXPECT_EQ(Scene().ambient.b, 0.75f);
  EXPECT_EQ(Scene().actor_ambient.r, 1.0f);
  EXPECT_EQ(system.GetAmbientColor().g, 0.5f);
  EXPECT_EQ(system.GetAmbientActorColor().g, 0.0f);
  EXPECT_EQ(system.GetRenderSystem(), manager->GetRenderSystem());
  EXPECT_EQ(system.GetKind(), 36);

  // Without a scene the colour is still stored and read back, and there is simply nowhere to send
  // it.
  CSystemEntity detached(manager, nullptr, "nowhere");
  detached.SetAmbientColor({0, 0, 0, 1});
  EXPECT_EQ(detached.GetAmbientColor().r, 0.0f);
}

}  // namespace
}  // namespace scene_test
