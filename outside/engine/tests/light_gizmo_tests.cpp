// Lights and their beams, the scene's light-map factors, and the dynamic
// geometry with the draws recorded from it.
#include <cstring>

#include "engine/light_stand_in.h"
#include "engine_test_support.h"

namespace engine_test {
namespace {

using headless_engine::LightState;

// A null state fails the test but does not crash it: the caller gets a default state, static so
// that the reference stays valid.
const LightState& Light(const ZARO::IMoveObject* light) {
  const LightState* state = headless_engine::LightStateOf(light);
  EXPECT_NE(state, nullptr);
  static const LightState none;
  return state != nullptr ? *state : none;
}

TEST_F(EngineTest, ABeamTypeChangePutsTheLightAndItsBeamBackAndKeepsTheRest) {
  ZARO::IPrePassLight* light = renderer()->CreatePrePassLight(2);
  // A beam must be created before it can be shown; what is asked of it earlier is not remembered.
  light->SetBeamVisible(true);  // no beam yet: nothing
  EXPECT_FALSE(Light(light).beam.visible);
  light->CreateBeam();
  const KOVColor red{1, 0, 0, 1};
  light->SetColor(&red);
  light->SetIntensity(3, -1.0f);
  light->SetRange(2, 9);
  light->SetAngles(10, 20);
  light->SetBeamRange(4, 6);
  light->SetBeamVisible(true);
  light->SetPostBeamBlurCoeff(0.25f);
  light->SetShaftDepth(7);
  light->SetPosition({1, 2, 3});
  // The type change comes last on purpose. It resets colour, intensity, ranges, angles, position
  // and the beam's visibility, while blur and shaft depth survive, so a caller has to choose the
  // type first or set the rest again.
  light->SetBeamType(2);

  // Comparing with a new state instead of fixed numbers keeps the test right if the defaults
  // change.
  const LightState fresh;
  const LightState& now = Light(light);
  EXPECT_EQ(now.colour.g, fresh.colour.g);
  EXPECT_EQ(now.intensity, fresh.intensity);
  EXPECT_EQ(now.far_range, fresh.far_range);
  EXPECT_EQ(now.outer_angle, fresh.outer_angle);
  EXPECT_EQ(now.beam.range[1], 0.0f);
  EXPECT_FALSE(now.beam.visible);
  EXPECT_EQ(light->GetPosition().y, 0.0f);
  EXPECT_EQ(now.beam.type, 2);
  EXPECT_EQ(now.beam.blur, 0.25f);
  EXPECT_EQ(now.shaft_depth, 7.0f);
  EXPECT_EQ(now.beam_type_changes, 1);
  light->DestroyBeam();
  // With no beam the call does nothing at all: the count stays at 1 and the journal holds only the
  // first change.
  light->SetBeamType(1);
  EXPECT_EQ(Light(light).beam_type_changes, 1);
  EXPECT_EQ(Journal("light1.SetBeamType"), Lines{"light1.SetBeamType(2)"});
  light->Release();
}

TEST_F(EngineTest, TheSpecularIntensityStaysWhenMinusOneIsGiven) {
  ZARO::IPrePassLight* light = renderer()->CreatePrePassLight(0);
  light->SetIntensity(2, 0.5f);
  light->SetIntensity(4, -1.0f);
  // Index 0 reads the first value, 4 from the second call; index 1 reads the specular one, still
  // 0.5 from the first call.
  EXPECT_EQ(light->GetIntensity(0), 4.0f);
  EXPECT_EQ(light->GetIntensity(1), 0.5f);
  ZARO::LightRenderDesc desc;
  // A marker: filling the description must leave this field as the caller set it.
  desc.draw = 7;
  light->FillRenderDesc(0, &desc);
  EXPECT_EQ(desc.draw, 7);
  EXPECT_EQ(desc.kind, 0);
  EXPECT_EQ(desc.intensity, 4.0f);
  light->Release();
}

TEST_F(EngineTest, ASceneKeepsItsLightmapFactors) {
  ZARO::IScene* scene = renderer()->CreateScene("s");
  const KOVColor a{0.5f, 0.5f, 0.5f, 1}, b{0, 0, 0, 0};
  scene->SetLightmapColorFactors(&a, &b);
  // One null factor voids the whole call, so neither factor changes and the set count stays at 1.
  scene->SetLightmapColorFactors(nullptr, &b);
  const headless_engine::SceneState* state = headless_engine::StateOf(scene);
  EXPECT_EQ(state->lightmap_factor_sets, 1);
  EXPECT_EQ(state->lightmap_factor_a.r, 0.5f);
  EXPECT_EQ(state->lightmap_factor_b.a, 0.0f);
  scene->Release();
}

TEST_F(EngineTest, ADrawTakesWhatTheStreamsHoldAndTheFilePreparedBeforeIt) {
  ZARO::IDynamicGeometry* geometry = renderer()->GetDynamicGeometry();
  ASSERT_NE(geometry, nullptr);
  // Stream 0 holds vertices and stream 1 indices; there is no stream 2. A count of 0 or of 65537
  // is refused as well, each time with null.
  EXPECT_EQ(geometry->Lock(2, 0, 4, 1), nullptr);
  EXPECT_EQ(geometry->Lock(0, 3, 28, 0), nullptr);
  EXPECT_EQ(geometry->Lock(0, 3, 28, 65537), nullptr);
  // A vertex is 28 bytes, that is 7 floats, so two of them take the 14 floats copied below.
  auto* v = static_cast<float*>(geometry->Lock(0, 3, 28, 2));
  ASSERT_NE(v, nullptr);
  // A stream must be unlocked before it can be locked again.
  EXPECT_EQ(geometry->Lock(0, 3, 28, 2), nullptr);  // locked already
  const float two[14] = {1, 2, 3, 1, 0, 0, 1, 4, 5, 6, 1, 0, 0, 1};
  std::memcpy(v, two, sizeof two);
  geometry->Unlock(0);
  auto* i = static_cast<std::uint16_t*>(geometry->Lock(1, -1, -1, 2));
  i[0] = 1;
  i[1] = 0;
  geometry->Unlock(1);
  ZARO::IMaterial* material = renderer()->CreateMaterial("m.mat", "M");
  // The prepared file belongs to the next draw only: the first draw takes it, and the second
  // records an empty name.
  renderer()->PrepareGizmoResource("coord.xml", 0);
  renderer()->SetMaterial(material);
  renderer()->DrawIndexedPrimitive(1, 2, 2, 0, 0, 0, 0);
  renderer()->DrawIndexedPrimitive(1, 2, 2, 0, 0, 0, 0);

  const std::vector<headless_engine::GizmoDraw>& draws = engine.GizmoDraws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].vertices, std::vector<float>(two, two + 14));
  EXPECT_EQ(draws[0].indices, (std::vector<std::uint16_t>{1, 0}));
  EXPECT_EQ(draws[0].material, "material1");
  EXPECT_EQ(draws[0].gizmo_file, "coord.xml,0");
  EXPECT_EQ(draws[1].gizmo_file, "");
  EXPECT_EQ(engine.Counts().gizmo_draws, 2);
  material->Destroy();
}

TEST_F(EngineTest, NothingIsRecordedWithTheJournalOffAndNoGeometryWhenTheAnswersSaySo) {
  headless_engine::Journal journal;
  headless_engine::Answers answers;
  // The answers are handed over when the engine is made. With this one off there is no geometry
  // object, so callers must be ready for null.
  answers.dynamic_geometry = false;
  headless_engine::Engine bare(journal, answers);
  EXPECT_EQ(bare.renderer()->GetDynamicGeometry(), nullptr);
  // Draws depend on the journal: while it is off, neither the list of draws nor their count grows.
  engine.journal().SetEnabled(false);
  renderer()->DrawIndexedPrimitive(1, 0, 0, 0, 0, 0, 0);
  EXPECT_TRUE(engine.GizmoDraws().empty());
  EXPECT_EQ(engine.Counts().gizmo_draws, 0);
}

}  // namespace
}  // namespace engine_test
