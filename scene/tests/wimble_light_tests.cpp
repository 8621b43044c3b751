// The spot light: its beam from construction, the beam's visibility, kind
// and level of detail, the re-applied values after a kind change, the
// projected texture, and the resource it keeps.
#include "scene/wimble_light_entity.h"

#include "engine/light_stand_in.h"
#include "scene_test_support.h"

namespace scene_test {
namespace {

using headless_engine::LightState;
using KOV_CLIENT::CWimblePrePassLightEntity;

class SpotTest : public SceneTest {
 protected:
  // Returns a reference to the live state, so a held result changes with later calls. Copy it to
  // keep an earlier state.
  const LightState& Light(const CWimblePrePassLightEntity& entity) {
    return *headless_engine::LightStateOf(entity.GetEngineObject());
  }
  ZARO::IPrePassLight* NewSpot() { return renderer()->CreatePrePassLight(2); }
};

TEST_F(SpotTest, ANewBeamIsHiddenUntilItIsWantedAndTheLightIsLitAndShown) {
  CWimblePrePassLightEntity spot(manager, "s", NewSpot());
  EXPECT_TRUE(spot.IsBeamCreated());
  EXPECT_TRUE(Light(spot).beam.created);
  EXPECT_EQ(Light(spot).beam.type, 0);
  EXPECT_FALSE(Light(spot).beam.visible);
  EXPECT_EQ(Light(spot).beam.range[0], 5.0f);
  spot.SetShown(false);
  // The wish is kept although the light is not shown, and takes effect at SetShown(true) without
  // being asked for again.
  spot.SetBeamVisible(true);
  EXPECT_FALSE(Light(spot).beam.visible);
  spot.SetShown(true);
  EXPECT_TRUE(Light(spot).beam.visible);
  EXPECT_TRUE(spot.IsBeamShown());
  // Switching the light off hides the beam but leaves the wish, so switching it on brings the beam
  // back.
  spot.SetLightEnable(false);
  EXPECT_FALSE(Light(spot).beam.visible);
  spot.SetLightEnable(true);
  EXPECT_TRUE(Light(spot).beam.visible);
}

TEST_F(SpotTest, LevelsOneAndTwoShowTheBoardKindAndLevelZeroTheKindChosenThere) {
  CWimblePrePassLightEntity spot(manager, "s", NewSpot());
  spot.SetBeamType(3);
  EXPECT_EQ(Light(spot).beam.type, 3);
  for (int level : {1, 2}) {
    spot.SetLodLevel(level);
    // At these levels the 2 is neither passed to the engine, which gets the board kind 1, nor
    // stored in place of the 3.
    spot.SetBeamType(2);
    EXPECT_EQ(Light(spot).beam.type, 1) << level;
    EXPECT_EQ(spot.GetBeamType(), 3) << level;
  }
  // Returning to level 0 sends the stored kind without a new SetBeamType.
  spot.SetLodLevel(0);
  EXPECT_EQ(Light(spot).beam.type, 3);
}

// The engine resets the light when the kind of its beam changes, so every value has to be written
// again. A new property of the light needs a line here and in SetBeamType.
TEST_F(SpotTest, AKindChangeLeavesEveryValueAsItWas) {
  CWimblePrePassLightEntity spot(manager, "s", NewSpot());
  spot.SetColor({1, 0.5f, 0, 1});
  spot.SetIntensity(3);
  spot.SetNearRange(2);
  spot.SetFarRange(11);
  spot.SetAffectParam(ZARO::AFFECT_ACTOR_ONLY);
  spot.SetPriority(7);
  spot.SetInnerAngle(12);
  spot.SetOuterAngle(24);
  spot.SetBeamVisible(true);
  spot.SetBeamBrightness(0.5f);
  spot.SetBeamInnerRadius(0.25f);
  const float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 2, 0, 0, 1, 0, 0, 0, 0, 1};
  spot.SetBeamMatrix(matrix);
  spot.SetBeamNearRange(3);
  spot.SetBeamFarRange(9);
  spot.SetBeamInnerAngle(5);
  spot.SetBeamOuterAngle(15);
  spot.SetPosition({1, 2, 3});
  // A copy, because the reference from Light would already show the state after the change.
  const LightState before = Light(spot);
  const KOVMat4 location = *spot.GetEngineObject()->GetLocation();

  // Level 0 is in force, so this kind really reaches the engine and triggers the reset.
  spot.SetBeamType(2);
  const LightState& after = Light(spot);
  EXPECT_EQ(after.beam_type_changes, 1);  // the engine did reset it
  EXPECT_EQ(after.beam.type, 2);
  EXPECT_EQ(after.colour.g, before.colour.g);
  EXPECT_EQ(after.intensity, before.intensity);
  EXPECT_EQ(after.near_range, before.near_range);
  EXPECT_EQ(after.far_range, before.far_range);
  EXPECT_EQ(after.affect, before.affect);
  EXPECT_EQ(after.priority, before.priority);
  EXPECT_EQ(after.inner_angle, before.inner_angle);
  EXPECT_EQ(after.outer_angle, before.outer_angle);
  EXPECT_EQ(after.beam.visible, before.beam.visible);
  EXPECT_EQ(after.beam.brightness, before.beam.brightness);
  EXPECT_EQ(after.beam.inner_radius, before.beam.inner_radius);
  EXPECT_EQ(std::vector<float>(after.beam.matrix, after.beam.matrix + 16), std::vector<float>(matrix, matrix + 16));
  EXPECT_EQ(after.beam.range[0], 3.0f);
  EXPECT_EQ(after.beam.range[1], 9.0f);
  EXPECT_EQ(after.beam.angles[0], 5.0f);
  EXPECT_EQ(after.beam.angles[1], 15.0f);
  const KOVMat4& now = *spot.GetEngineObject()->GetLocation();
  // The location is written again as a matrix and then a position, so it is compared with a small
  // tolerance.
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(now.m[i], location.m[i], 1e-6f) << i;
}

TEST_F(SpotTest, AKindChangeWhileTheLightIsOffKeepsItDark) {
  CWimblePrePassLightEntity spot(manager, "s", NewSpot());
  spot.SetColor({1, 1, 0, 1});
  spot.SetActive(false);
  spot.SetBeamType(1);
  // Black in the engine only: the entity keeps the yellow, and SetActive(true) sends it again.
  EXPECT_EQ(Light(spot).colour.r, 0.0f);
  spot.SetActive(true);
  EXPECT_EQ(Light(spot).colour.g, 1.0f);
}

TEST_F(SpotTest, BeamRangesAndAnglesAreTheEnginesAndSettersWaitForABeam) {
  CWimblePrePassLightEntity spot(manager, "s", NewSpot());
  spot.SetBeamFarRange(12);
  // Setting the far range writes both ranges, so the near one must come back unchanged as 5.
  EXPECT_EQ(spot.GetBeamNearRange(), 5.0f);
  EXPECT_EQ(spot.GetBeamFarRange(), 12.0f);
  // Set on the engine light directly, so the 4 read below can only come from the engine and not
  // from a field.
  spot.GetEngineLight()->SetBeamAngles(3, 4);
  EXPECT_EQ(spot.GetBeamOuterAngle(), 4.0f);
  spot.DestroyBeam();
  EXPECT_FALSE(Light(spot).beam.created);
  spot.SetBeamBrightness(0.1f);
  // Without a beam the 0.1 is dropped, not kept for the next beam.
  EXPECT_EQ(spot.GetBeamBrightness(), 1.0f);
  EXPECT_EQ(spot.GetBeamFarRange(), 0.0f);
  spot.CreateBeam(3);
  EXPECT_TRUE(Light(spot).beam.created);
  EXPECT_EQ(Light(spot).beam.type, 0);  // a new beam takes no kind
  spot.CreateBeam(3);                   // one that exists changes its kind
  EXPECT_EQ(Light(spot).beam.type, 3);
}

// Level 2 overrides the wishes for beam and texture without forgetting them.
TEST_F(SpotTest, AtLevelTwoTheBeamStaysHiddenAndTheProjectedTextureOff) {
  CWimblePrePassLightEntity spot(manager, "s", NewSpot());
  spot.SetProjTexture("Gobo.dds");
  spot.SetProjTextureEnable(true);
  spot.SetBeamVisible(true);
  EXPECT_TRUE(Light(spot).proj_texture_enabled);
  spot.SetLodLevel(2);
  EXPECT_FALSE(Light(spot).beam.visible);
  EXPECT_FALSE(Light(spot).proj_texture_enabled);
  // Both wishes change while level 2 is in force. The engine must stay off now and follow them
  // once the level is 0 again.
  spot.SetBeamVisible(false);
  spot.SetBeamVisible(true);
  spot.SetProjTextureEnable(true);
  EXPECT_FALSE(Light(spot).beam.visible);
  EXPECT_FALSE(Light(spot).proj_texture_enabled);
  spot.SetLodLevel(0);
  EXPECT_TRUE(Light(spot).beam.visible);
  EXPECT_TRUE(Light(spot).proj_texture_enabled);
  engine.journal().Clear();
  // The names differ only in case and count as the same texture, so no engine call may follow.
  spot.SetProjTexture("GOBO.DDS");
  EXPECT_TRUE(Journal("light1.SetProjTexture").empty());
}

TEST_F(SpotTest, ASpotLightKeepsItsEngineLight) {
  CWimblePrePassLightEntity spot(manager, "s", NewSpot());
  ZARO::IPrePassLight* own = spot.GetEngineLight();
  ZARO::IPrePassLight* other = NewSpot();
  engine.journal().Clear();
  // Both calls report success although they change nothing, so a caller cannot tell from the
  // result that the light was kept.
  EXPECT_TRUE(spot.SetResource("lamp"));
  EXPECT_TRUE(spot.ReplaceEngineObject(other, true));
  EXPECT_EQ(spot.GetEngineLight(), own);
  EXPECT_TRUE(Journal("renderer.CreatePrePassLight").empty());
  EXPECT_EQ(spot.GetResourceName(), "");
  EXPECT_EQ(spot.GetKind(), 13);
  // 12 is a kind it inherits, and 13 its own.
  EXPECT_TRUE(spot.IsKindOf(12));
  // The refused light was not taken over, so the test has to release it.
  other->Release();
}

}  // namespace
}  // namespace scene_test
