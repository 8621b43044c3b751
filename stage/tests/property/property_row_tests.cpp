// The rows with fixed parameters or forms of their own: glare values that
// change nothing, shader variables and wave forms, the camera's
// post-process parameters and frustum parts, action lists, the rotation in
// degrees.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "stage/property/property_table.h"
#include "stage/tests/property/property_test_support.h"

namespace KOV_CLIENT::property_test {
namespace {

// The value goes into the XML attribute as it stands, so it must hold no quote or markup. With the
// only node at frame 0, Update(0) lands on that node.
std::string PointCurve(const std::string& value) {
  return "<PropertySequence InterpretationType=\"POINT\"><PropertyNode Frame=\"0\" Value=\"" + value +
         "\" /></PropertySequence>";
}

class PropertyRowTest : public PropertyTest {
 protected:
  void SetUp() override {
    PropertyTest::SetUp();
    factory.reset(MakePropertyModifierFactory());
  }
  void TearDown() override {
    // The factory goes before the base class destroys the owner and the actor manager it was used
    // with.
    factory.reset();
    PropertyTest::TearDown();
  }
  // Null means that the factory made nothing for this combination, and the tests use that to check
  // rejected parameters. The fixed text selects what the row drives; the value itself comes later,
  // through FromString.
  std::unique_ptr<IPropertyModifierStreamable> Make(const std::string& key, const std::string& entity,
                                                    const std::string& fixed = "", bool curve = false) {
    return std::unique_ptr<IPropertyModifierStreamable>(dynamic_cast<IPropertyModifierStreamable*>(
        factory->CreateModifier(owner.get(), StageClipRecord{"", entity, key, fixed, curve})));
  }
  // A constant applied at once.
  void Constant(const std::string& key, const std::string& entity, const char* value, const std::string& fixed = "") {
    auto modifier = Make(key, entity, fixed);
    // A failed ASSERT_NE leaves only this helper, before the null modifier is used; the calling
    // test goes on with its own checks.
    ASSERT_NE(modifier, nullptr) << key;
    modifier->FromString(value);
    modifier->Apply(true, 0);
  }
  // A model whose engine object is loaded, attached to the owner as "shaded".
  CModelEntity* LoadedModel() {
    // The name keeps it apart from the base scene's entity called "model", so a row reaches this
    // loaded one only by asking for "shaded".
    auto* model = new CModelEntity(manager, "shaded", scene_test::kModel, 0, false);
    model->BeginLoad(true, 0, 1, nullptr, 0);
    owner->AttachEntity(model);
    return model;
  }

  std::unique_ptr<PropertyModifierFactory> factory;
};

TEST_F(PropertyRowTest, GlareValuesChangeNothing) {
  auto* light = Entity<CPrePassLightEntity>("point_prepass_light");
  light->SetIntensity(3);
  const KOVColor colour = light->GetColor();
  // Were a glare row to write to the light itself, the 9 would show up as its intensity or the red
  // as its colour.
  Constant("Light_Glare_Width", "point_prepass_light", "9", "2");
  Constant("Light_Glare_Color", "point_prepass_light", "{1,0,0,1}", "0");
  EXPECT_EQ(light->GetIntensity(), 3.0f);
  EXPECT_EQ(ValueToText(light->GetColor()), ValueToText(colour));
  // The glare colour reads back as opaque black: a curve starts from it.
  auto curve = Make("Light_Glare_Color", "point_prepass_light", "0", true);
  ASSERT_NE(curve, nullptr);
}

// The fixed text has three parts, shader/variable/type word, and the type word decides how the
// value text is read: FLOAT4 takes a braced vector, Int a single number.
TEST_F(PropertyRowTest, ShaderVariablesByTypeWordAndShaderName) {
  CModelEntity* model = LoadedModel();
  ZARO::INewShader* shader = model->FindShader("StaticMesh");
  ASSERT_NE(shader, nullptr);
  Constant("Shader_var", "shaded", "{1.000000,2.000000,3.000000,4.000000}", "StaticMesh/Tint/FLOAT4");
  float x = 0, y = 0, z = 0, w = 0;
  ASSERT_TRUE(model->GetShaderVector(shader, "Tint", x, y, z, w));
  EXPECT_TRUE(x == 1 && y == 2 && z == 3 && w == 4);
  // Both the shader name and the type word are in another letter case here, yet the value must
  // arrive at the same shader object that was found as "StaticMesh".
  Constant("Shader_var", "shaded", "7", "staticmesh/Passes/Int");
  int passes = 0;
  EXPECT_TRUE(model->GetShaderInt(shader, "Passes", passes));
  EXPECT_EQ(passes, 7);
  auto curve = Make("Shader_var", "shaded", "StaticMesh/Glow/float", true);
  ASSERT_NE(curve, nullptr);
  curve->FromString(PointCurve("0.5").c_str());
  curve->Update(0);
  float glow = 0;
  EXPECT_TRUE(model->GetShaderFloat(shader, "Glow", glow));
  EXPECT_EQ(glow, 0.5f);
  // These two type words are only checked for being accepted; no value is applied through them.
  for (const char* word : {"string", "MATRIX44"}) {
    EXPECT_NE(Make("Shader_var", "shaded", std::string("StaticMesh/V/") + word), nullptr) << word;
  }

  // One reject for each cause: an unknown type word, a shader the model does not have, a missing
  // third part, and an entity that is not a model.
  EXPECT_EQ(Make("Shader_var", "shaded", "StaticMesh/Tint/double"), nullptr);
  EXPECT_EQ(Make("Shader_var", "shaded", "Wood/Tint/float4"), nullptr);
  EXPECT_EQ(Make("Shader_var", "shaded", "StaticMesh/Tint"), nullptr);
  EXPECT_EQ(Make("Shader_var", "point_prepass_light", "StaticMesh/Tint/float4"), nullptr);
}

// The fixed text is shader/word. The word is matched in any letter case, and an unknown or empty
// word makes no modifier at all.
TEST_F(PropertyRowTest, WaveFormWordsChooseTheParameter) {
  LoadedModel();
  const struct {
    const char* word;
    bool made;
  } cases[] = {{"WFP_FREQ", true},        {"wfp_range", true},  {"Wfp_Offset", true},
               {"WFP_RANGEOFFSET", true}, {"WFP_PHASE", false}, {"", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(Make("Shader_waveform", "shaded", std::string("StaticMesh/") + c.word) != nullptr, c.made) << c.word;
  }
  EXPECT_EQ(Make("Shader_waveform", "shaded", "Wood/WFP_FREQ"), nullptr);
  Constant("Shader_waveform", "shaded", "0.25", "StaticMesh/wfp_offset");
  auto* model = dynamic_cast<CModelEntity*>(owner->FindEntity("shaded"));
  // The engine side keeps the arguments of the last call as text: wfp_offset arrives as the
  // parameter number 2, followed by the value 0.25.
  const auto* kept = State(model->GetModel()).Kept("shader0.SetWaveForm");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(*kept, "2,0.25");
}

// The fixed text is parameter/effect/type word, so "Amount/Bloom/color" ends up under Bloom, then
// Amount, in the camera's stored parameters.
TEST_F(PropertyRowTest, PostProcessIsACurveStartingFromTheStoredValue) {
  auto* camera = Entity<CCameraEntity>("camera");
  EXPECT_EQ(Make("Camera_PostProcess", "camera", "Amount/Bloom/color"), nullptr);  // no constant form
  EXPECT_EQ(Make("Camera_PostProcess", "camera", "Amount/Bloom/double", true), nullptr);
  // Only the first component animated: the others start from zeros, then from the stored value.
  const std::string firstOnly =
      "<PropertySequence InterpretationType=\"BEZIER\">" + PointCurve("0.5") + "</PropertySequence>";
  auto colour = Make("Camera_PostProcess", "camera", "Amount/Bloom/color", true);
  ASSERT_NE(colour, nullptr);
  colour->FromString(firstOnly.c_str());
  colour->Update(0);
  EXPECT_EQ(ValueToText(camera->GetPostProcessParams().at("Bloom").at("Amount")),
            "{0.500000,0.000000,0.000000,0.000000}");
  // The stored value is replaced between two updates at the same frame. The curve again writes 0.5
  // to x, and 8, 7 and 6 must survive in the others, so the modifier has to read the stored value
  // at each Update and not keep the one from its creation.
  camera->SetPostProcessParam("Bloom", "Amount", KOVVec4{9, 8, 7, 6});
  colour->Update(0);
  EXPECT_EQ(ValueToText(camera->GetPostProcessParams().at("Bloom").at("Amount")),
            "{0.500000,8.000000,7.000000,6.000000}");
  // A single float lands in the x component of the stored vector.
  auto single = Make("Camera_PostProcess", "camera", "Radius/Blur/FLOAT", true);
  ASSERT_NE(single, nullptr);
  single->FromString(PointCurve("3").c_str());
  single->Update(0);
  EXPECT_EQ(camera->GetPostProcessParams().at("Blur").at("Radius").x, 3.0f);
}

TEST_F(PropertyRowTest, FrustumPartsKeepTheOtherValues) {
  auto* camera = Entity<CCameraEntity>("camera");
  camera->SetPerspective(40, 1, 2, 500);
  float fov = 0, ratio = 0, nearPlane = 0, farPlane = 0;
  // The ratio is read back first and compared with that reading, not with the 1 passed in, so the
  // test holds for whatever ratio the camera reports.
  camera->GetPerspective(fov, ratio, nearPlane, farPlane);
  Constant("Fov", "camera", "70");
  float fov2 = 0, ratio2 = 0, near2 = 0, far2 = 0;
  camera->GetPerspective(fov2, ratio2, near2, far2);
  EXPECT_EQ(fov2, 70.0f);
  EXPECT_EQ(ratio2, ratio);
  EXPECT_EQ(near2, 2.0f);
  EXPECT_EQ(far2, 500.0f);
}

// 90 degrees is half of pi, 1.5707963 in radians. The conversion may round, hence the tolerance on
// z, while x and y must stay exactly zero.
TEST_F(PropertyRowTest, ZRotationIsInDegrees) {
  Constant("ZRotation", "model", "90");
  KOVVec3 rotation;
  Entity<C3DEntity>("model")->GetRotation(rotation);
  EXPECT_EQ(rotation.x, 0.0f);
  EXPECT_EQ(rotation.y, 0.0f);
  EXPECT_NEAR(rotation.z, 1.5707963f, 1e-6f);
}

TEST_F(PropertyRowTest, ActionListTakesAvatarsAndSkeletonModelsOnly) {
  EXPECT_EQ(Make("ActionList", "model"), nullptr);
  EXPECT_EQ(Make("ActionList", "model", "", true), nullptr);
  EXPECT_NE(Make("ActionList", "npc"), nullptr);
  EXPECT_NE(Make("ActionList", "npc", "", true), nullptr);

  auto* avatar = Entity<AvatarEntity>("avatar");
  // The avatar starts with idle both playing and queued. The list's first name equals the playing
  // action apart from letter case, so it is left running, and wave must replace the queued idle;
  // jump has to wait.
  avatar->PlayAction(0, "idle", false, true);
  avatar->PlayNextAction(0, "idle", false, true);
  Constant("ActionList", "avatar", "IDLE;wave;jump");
  EXPECT_STREQ(avatar->GetActionName(0), "idle");  // already playing: not started again
  EXPECT_FALSE(avatar->GetActionLoop(0));
  EXPECT_STREQ(avatar->GetNextActionName(0), "wave");
}

}  // namespace
}  // namespace KOV_CLIENT::property_test
