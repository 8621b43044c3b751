// The pre-pass light base and the point, direction and area lights: the
// values read at construction, the four switches and the light's colour,
// shadows, the level of detail, the light pass, replacements and resources,
// and the outlines.
#include "scene/prepass_light_entity.h"

#include <cmath>

#include "engine/light_stand_in.h"
#include "scene/entity_kinds.h"
#include "scene/prepass_lights.h"
#include "scene_test_support.h"

namespace scene_test {
namespace {

using headless_engine::LightState;
using KOV_CLIENT::CAreaPrePassLightEntity;
using KOV_CLIENT::CDirectionPrePassLightEntity;
using KOV_CLIENT::CPointPrePassLightEntity;
using KOV_CLIENT::CPrePassLightEntity;

// Checks light entities by comparing what they report with what the engine's light received. A
// test makes an engine light, gives it to an entity, changes the entity and then reads the light's
// state or the journal of engine calls. The journal shows whether a call was made at all, which
// the state alone cannot, so tests clear it just before the step they measure. The state is looked
// up through the entity's current engine object, so after a replacement the helpers read the new
// light.
class LightTest : public SceneTest {
 protected:
  // A light without state fails the test but still yields a default state, so the caller's
  // comparison runs on instead of dereferencing null. The reference points into the engine's
  // state, so it has to be fetched again after the entity's light is replaced.
  const LightState& Light(const CPrePassLightEntity& entity) {
    const LightState* state = headless_engine::LightStateOf(entity.GetEngineObject());
    EXPECT_NE(state, nullptr);
    static const LightState none;
    return state != nullptr ? *state : none;
  }
  // Formats the engine's colour, not the entity's, so a light that is off reads 0,0,0,0 whatever
  // colour was set on it.
  std::string Colour(const CPrePassLightEntity& entity) {
    const KOVColor& c = Light(entity).colour;
    return headless_engine::FormatValues(c.r, c.g, c.b, c.a);
  }
  // The kinds used in these tests are 0 for a direction light, 1 for a point light and 3 for an
  // area light.
  ZARO::IPrePassLight* NewLight(int kind) { return renderer()->CreatePrePassLight(kind); }
};

TEST_F(LightTest, EveryMarkedValueIsReadFromTheLightAndTheShaftDepthStaysAsRead) {
  ZARO::IPrePassLight* engineLight = NewLight(1);
  const KOVColor shaft{0.5f, 0.5f, 0, 1};
  // The shaft colour and the shadow are changed before the entity is made, so finding them
  // afterwards shows that the constructor reads them from the light.
  engineLight->SetShaftColor(&shaft);
  engineLight->EnableShadow(true);
  CPrePassLightEntity light(manager, "l", engineLight);
  // A default state supplies the expected values, so the test does not repeat the engine's
  // defaults as numbers.
  const LightState fresh;
  EXPECT_EQ(light.GetIntensity(), fresh.intensity);
  EXPECT_EQ(light.GetNearRange(), fresh.near_range);
  EXPECT_EQ(light.GetFarRange(), fresh.far_range);
  EXPECT_EQ(light.GetPriority(), fresh.priority);
  EXPECT_EQ(light.GetShaftThreshold(), fresh.shaft_threshold);
  EXPECT_EQ(light.GetShaftColor().r, 0.5f);
  EXPECT_TRUE(light.IsShadowWanted());
  EXPECT_EQ(light.GetRenderLayer(), 2);
  EXPECT_TRUE(light.IsEffectiveVisible());
  // The setter reaches the engine, but the entity's getter goes on answering the value read at
  // construction.
  light.SetShaftDepth(9);
  EXPECT_EQ(Light(light).shaft_depth, 9.0f);
  EXPECT_EQ(light.GetShaftDepth(), fresh.shaft_depth);
}

TEST_F(LightTest, OffSendsBlackAndOnSendsTheColourSetMeanwhile) {
  CPrePassLightEntity light(manager, "l", NewLight(1));
  light.SetColor({1, 0, 0, 1});
  EXPECT_EQ(Colour(light), "1,0,0,1");
  light.SetLightEnable(false);
  EXPECT_FALSE(light.IsLit());
  EXPECT_EQ(Colour(light), "0,0,0,0");
  // A colour set while the light is off is stored and not sent. Here green waits until the light
  // is on again, when it goes out in a single call.
  light.SetColor({0, 1, 0, 1});
  EXPECT_EQ(Colour(light), "0,0,0,0");
  engine.journal().Clear();
  light.SetLightOn(false);  // the current value: no call
  light.SetLightEnable(false);
  EXPECT_TRUE(Journal("light1.SetColor").empty());
  light.SetLightEnable(true);
  EXPECT_EQ(Journal("light1.SetColor"), Lines{"light1.SetColor(0,1,0,1)"});
  EXPECT_TRUE(light.IsLit());
}

TEST_F(LightTest, EachOfTheFourSwitchesAndTheShownSwitchTurnTheLightOff) {
  const struct {
    const char* name;
    void (*off)(CPrePassLightEntity&);
    // Tells the two groups apart: the four switches also make the entity not effectively visible,
    // while the shown switch darkens the light and leaves that answer true.
    bool effective;
  } cases[] = {
      {"visible", [](CPrePassLightEntity& l) { l.SetVisible(false); }, false},
      {"active", [](CPrePassLightEntity& l) { l.SetActive(false); }, false},
      {"enabled", [](CPrePassLightEntity& l) { l.SetEnabledSwitch(false); }, false},
      {"light enable", [](CPrePassLightEntity& l) { l.SetLightEnable(false); }, false},
      {"shown", [](CPrePassLightEntity& l) { l.SetShown(false); }, true},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh light, so a switch turned off in one case cannot darken the next.
    CPrePassLightEntity light(manager, "l", NewLight(1));
    c.off(light);
    EXPECT_EQ(light.IsEffectiveVisible(), c.effective) << c.name;
    EXPECT_FALSE(light.IsLit()) << c.name;
    EXPECT_EQ(Colour(light), "0,0,0,0") << c.name;
  }
}

TEST_F(LightTest, ShadowsReachTheEngineOnlyWhenWantedAndAllowed) {
  CPrePassLightEntity light(manager, "l", NewLight(1));
  const struct {
    // The engine's shadow is the logical and of the two wishes, so of the four combinations only
    // wanted and allowed together casts one.
    bool wanted, allowed, shadow;
  } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
  for (const auto& c : cases) {
    light.SetShadowWanted(c.wanted);
    light.EnableLightShadow(c.allowed);
    EXPECT_EQ(Light(light).shadow, c.shadow) << c.wanted << c.allowed;
    light.EnableLightShadow(true);
    light.SetShadowWanted(c.wanted);
  }
}

TEST_F(LightTest, TheFakeLightPostWaitsForLevelOneAndLevelsAboveTwoOnlyStore) {
  CPrePassLightEntity light(manager, "l", NewLight(1));
  light.SetLodLevel(0);
  EXPECT_TRUE(Light(light).real_light);
  light.SetFakeLightPost(false);
  light.SetLodLevel(2);
  // At level 2 the value is stored but not sent, which is why the journal below holds two calls
  // with 0 and none with 1. Going to level 1 then sends it.
  light.SetFakeLightPost(true);
  EXPECT_FALSE(Light(light).real_light);
  EXPECT_EQ(Journal("light1.SetFakeLightSpot"), (Lines{"light1.SetFakeLightSpot(0)", "light1.SetFakeLightSpot(0)"}));
  light.SetLodLevel(1);
  EXPECT_TRUE(Light(light).fake_light_spot);
  EXPECT_TRUE(light.IsFakeLightSpot());
  light.SetFakeLightPost(false);  // at level 1: at once
  EXPECT_FALSE(Light(light).fake_light_spot);
  engine.journal().Clear();
  // Level 3 is remembered, but no engine call follows, so the light keeps what the earlier level
  // gave it.
  light.SetLodLevel(3);
  EXPECT_EQ(light.GetLodLevel(), 3);
  EXPECT_TRUE(engine.journal().Entries().empty());
}

TEST_F(LightTest, TheLightPassSubmitsTheSerialIdAndTheRenderDescriptionTakesTheFourSwitches) {
  CPrePassLightEntity light(manager, "l", NewLight(1));
  KOV_CLIENT::CRenderSystem* system = manager->GetRenderSystem();
  // The second argument says whether this is the light pass. Outside it the light submits nothing
  // and answers false.
  EXPECT_FALSE(light.Render(system, false));
  EXPECT_TRUE(light.Render(system, true));
  renderer()->DrawScene();
  EXPECT_EQ(engine.LastDraw().lights, std::vector<std::uint32_t>{light.GetSerialId()});
  light.SetVisible(false);
  EXPECT_FALSE(light.Render(system, true));

  ZARO::LightRenderDesc desc;
  // The draw field goes in as well as out: the light can clear it but does not set it. A 1 becomes
  // 0 for an invisible light, stays 1 for a visible one, and a 0 stays 0 even then.
  desc.draw = 1;
  light.FillRenderDesc(0, &desc);
  EXPECT_EQ(desc.draw, 0);
  EXPECT_EQ(desc.kind, 1);
  light.SetVisible(true);
  light.SetShown(false);  // not one of the four
  desc.draw = 1;
  light.FillRenderDesc(0, &desc);
  EXPECT_EQ(desc.draw, 1);
  desc.draw = 0;
  light.FillRenderDesc(0, &desc);
  EXPECT_EQ(desc.draw, 0);
}

TEST_F(LightTest, AReplacementMustBeALightAndTakesWhatTheOldOneShowed) {
  CPrePassLightEntity light(manager, "l", NewLight(1));
  light.SetColor({1, 0, 0, 1});
  light.SetIntensity(4);
  light.SetShadowWanted(true);
  // Wanted and allowed are set apart on purpose: the replacement must receive the combined result,
  // not the wish alone.
  light.EnableLightShadow(false);
  light.SetShadowColor({0, 0, 1, 1});
  light.SetPosition({1, 2, 3});
  ZARO::IModel* model = NewModel();
  EXPECT_FALSE(light.ReplaceEngineObject(model, true));
  // A refused replacement stays with the caller, who has to release it. The accepted lights below
  // are not released by the test, as the entity takes them over, and the count of one live object
  // at the end shows that the old ones were let go.
  model->Release();
  ZARO::IPrePassLight* next = NewLight(1);
  EXPECT_TRUE(light.ReplaceEngineObject(next, true));
  EXPECT_EQ(light.GetEngineLight(), next);
  EXPECT_EQ(Colour(light), "1,0,0,1");
  EXPECT_EQ(Light(light).intensity, 4.0f);
  EXPECT_FALSE(Light(light).shadow);  // wanted, but not allowed here
  EXPECT_EQ(Light(light).shadow_colour.b, 1.0f);
  EXPECT_EQ(next->GetPosition().z, 3.0f);
  // Index 11 is the last element of the third row of a 4x4 matrix, which holds the z of the
  // position (1,2,3).
  EXPECT_EQ(light.GetLightLocation().m[11], 3.0f);

  light.SetLightEnable(false);
  EXPECT_TRUE(light.ReplaceEngineObject(NewLight(1), true));
  EXPECT_EQ(Colour(light), "0,0,0,0");  // an unlit light's replacement stays dark
  EXPECT_EQ(engine.LiveObjects(), 1);
}

TEST_F(LightTest, APointLightMakesANewLightOnlyForANewNameAndHandsItTheRanges) {
  CPointPrePassLightEntity light(manager, "p", NewLight(1));
  light.SetNearRange(2);
  light.SetFarRange(7);
  // Names are stored in lower case with forward slashes, so Lights\Lamp becomes lights/lamp.
  EXPECT_TRUE(light.SetResource("Lights\\Lamp"));
  EXPECT_EQ(light.GetResourceName(), "lights/lamp");
  const LightState& made = Light(light);
  EXPECT_EQ(made.far_range, 7.0f);
  EXPECT_EQ(light.GetEngineLight()->GetKind(), 1);
  engine.journal().Clear();
  // This spelling normalises to the stored name, so the call succeeds without creating a light.
  EXPECT_TRUE(light.SetResource("LIGHTS/LAMP"));
  EXPECT_TRUE(Journal("renderer.CreatePrePassLight").empty());
  EXPECT_EQ(engine.LiveObjects(), 1);
}

TEST_F(LightTest, AnAreaLightHandsOverItsShapeAndComparesTheTextureNameWithoutCase) {
  CAreaPrePassLightEntity light(manager, "a", NewLight(3));
  light.SetWidth(2);
  light.SetHeight(3);
  light.SetShapeTexture("Shape.dds");
  engine.journal().Clear();
  // The names match apart from case, so nothing is sent, and the first spelling is the one handed
  // to later lights.
  light.SetShapeTexture("SHAPE.DDS");
  EXPECT_TRUE(Journal("light1.SetShapeTexture").empty());
  EXPECT_TRUE(light.SetResource("area_b"));
  const LightState& made = Light(light);
  EXPECT_EQ(light.GetEngineLight()->GetKind(), 3);
  EXPECT_EQ(made.width, 2.0f);
  EXPECT_EQ(made.height, 3.0f);
  EXPECT_EQ(made.shape_texture, "Shape.dds");
  ZARO::IPrePassLight* bare = NewLight(3);
  EXPECT_TRUE(light.ReplaceEngineObject(bare, false));
  EXPECT_EQ(Light(light).width, 0.0f);  // without keepLocation only the texture
  EXPECT_EQ(Light(light).shape_texture, "Shape.dds");
}

TEST_F(LightTest, ADirectionLightCastsShadowsAtLevelZeroOnlyAndPassesItsSpecularIntensity) {
  CDirectionPrePassLightEntity light(manager, "d", NewLight(0));
  light.SetShadowWanted(true);
  for (int level : {1, 2}) {
    light.SetLodLevel(level);
    // The wish is repeated at each level to show that setting it again does not get round the
    // level's rule.
    light.SetShadowWanted(true);
    EXPECT_FALSE(Light(light).shadow) << level;
  }
  // The wish outlives the levels that suppressed it: returning to level 0 brings the shadow back
  // without setting it again.
  light.SetLodLevel(0);
  EXPECT_TRUE(Light(light).shadow);
  light.SetShadowWanted(false);
  EXPECT_FALSE(Light(light).shadow);
  light.SetIntensity(2);
  light.SetSpecularIntensity(0.25f);
  light.SetIntensity(3);
  // Both intensities travel in one call, so changing either sends both. Before a specular
  // intensity is set the second value is -1; setting 0.25 repeats the 2, and the later 3 keeps the
  // 0.25.
  EXPECT_EQ(Journal("light1.SetIntensity"),
            (Lines{"light1.SetIntensity(2,-1)", "light1.SetIntensity(2,0.25)", "light1.SetIntensity(3,0.25)"}));
}

TEST_F(LightTest, OutlinesAreDrawnAtTheLightAlongItsDirection) {
  KOV_CLIENT::CRenderSystem* system = manager->GetRenderSystem();
  // A vertex takes seven floats, so the line's second point starts at index 7 and its z is at 9.
  auto length = [&](const headless_engine::GizmoDraw& line) {
    const std::vector<float>& v = line.vertices;
    return std::sqrt((v[7] - v[0]) * (v[7] - v[0]) + (v[8] - v[1]) * (v[8] - v[1]) + (v[9] - v[2]) * (v[9] - v[2]));
  };
  // The expected lengths fit a third of the far range with a limit of 8: 24 gives 8, 12 gives 4,
  // and 30 would give 10 but stays at 8.
  const struct { float far, expected; } cases[] = {{24, 8}, {12, 4}, {30, 8}};
  for (const auto& [far, expected] : cases) {
    CAreaPrePassLightEntity area(manager, "a", NewLight(3));
    area.SetFarRange(far);
    engine.ClearGizmoDraws();
    area.DrawHelper(system);
    ASSERT_EQ(engine.GizmoDraws().size(), 5u);  // the line, the cylinder's three, the box
    EXPECT_NEAR(length(engine.GizmoDraws()[0]), expected, 1e-5f) << far;
    // The light sits at the origin, so the end point's z is the whole length with its sign.
    EXPECT_NEAR(engine.GizmoDraws()[0].vertices[9], -expected, 1e-5f);  // along -z
  }
  CDirectionPrePassLightEntity sun(manager, "d", NewLight(0));
  CPointPrePassLightEntity point(manager, "p", NewLight(1));
  engine.ClearGizmoDraws();
  sun.DrawHelper(system);
  point.DrawHelper(system);
  ASSERT_EQ(engine.GizmoDraws().size(), 2u);
  EXPECT_NEAR(length(engine.GizmoDraws()[0]), 10.0f, 1e-5f);
  EXPECT_EQ(engine.GizmoDraws()[1].vertex_count, 32);
  EXPECT_EQ(engine.GizmoDraws()[1].vertices[2], 0.5f);
}

TEST_F(LightTest, KindsAnswerTheirOwnAndTheBases) {
  CPointPrePassLightEntity point(manager, "p", NewLight(1));
  CDirectionPrePassLightEntity sun(manager, "d", NewLight(0));
  CAreaPrePassLightEntity area(manager, "a", NewLight(3));
  EXPECT_EQ(point.GetKind(), 14);
  EXPECT_EQ(sun.GetKind(), 15);
  EXPECT_EQ(area.GetKind(), 16);
  // The casts bring three different pointer types to one, without which the braced list could not
  // be deduced.
  for (const CPrePassLightEntity* light :
       {static_cast<CPrePassLightEntity*>(&point), static_cast<CPrePassLightEntity*>(&sun),
        static_cast<CPrePassLightEntity*>(&area)}) {
    EXPECT_TRUE(light->IsKindOf(12));
    EXPECT_TRUE(light->IsKindOf(6));
    // Kind 13 lies between the shared base 12 and the lights' own 14 to 16, so this shows that the
    // answer is not a range check.
    EXPECT_FALSE(light->IsKindOf(13));
  }
}

}  // namespace
}  // namespace scene_test
