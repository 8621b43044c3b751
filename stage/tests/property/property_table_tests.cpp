// The property table row by row: names in any letter case, type ids and
// forms, the values of the constant and curve forms reaching the row's
// operation, and the rows with fixed parameters or special forms.
#include "stage/property/property_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/shader.h"
#include "stage/curve/value_text.h"
#include "stage/tests/property/property_test_support.h"

namespace KOV_CLIENT::property_test {
namespace {

using Observe = std::string (*)(CMediaEndEntity*);

// Rows are compared as text, so every observer turns its reading into the same form that the value
// parser's counterpart writes, such as 0.5 as "0.500000".
template <class T>
std::string Text(const T& value) {
  return ValueToText<T>(value);
}
// Gives null when the entity is of another class. The observers use the result unchecked, so a row
// must name an entity type that its observer can be cast to.
template <class E>
E* As(CMediaEndEntity* e) {
  return dynamic_cast<E*>(e);
}
template <class E>
KOVVec3 PositionOf(CMediaEndEntity* e) {
  KOVVec3 out;
  As<E>(e)->GetPosition(out);
  return out;
}

// States which of the two Make calls in the test must give a modifier for the row; the other one
// must give null.
enum Forms { kBoth, kConstantOnly, kCurveOnly };
// Chooses the curve text built from the row's value: kNormal puts the whole value into one point
// curve, kComposite gives each component a curve of its own. For kPercent the curve is made and
// its type id checked, but no value is run through it.
enum CurveText { kNormal, kComposite, kPercent };

// One expected row of the property table. The test reads the fields in order: name and id for the
// lookup, forms for what can be made, then value and observe for what the modifiers do.
struct Row {
  const char* name;
  // Not a unique key and not the position in the table: Light_Color and Light_Glare_Color both
  // carry 28, and Entity_Transparence, with 96, stands before Play, with 69.
  int id;
  const char* entity;  // the entity type it is tried on
  // The four camera settings from Camera_FovAutoChange to Camera_Targetes accept the constant form
  // alone.
  Forms forms;
  CurveText curve;
  // Serves as the input and as the expected result, so it must be spelled exactly as the observer
  // writes it: "50.000000" matches, "50" would be parsed but fail the comparison. With null the
  // test stops after the ids and forms, as for Light_Affect_Param.
  const char* value;  // in the value type's own text form
  // Some observers work the reading back into the row's form. ZRotation divides the radians by
  // 0.017453292 and rounds to three decimals, so 1.5707963 gives 90 again. Location reads only the
  // position and fills in the last three entries as 1 itself, so the row checks nothing but the
  // position.
  Observe observe;    // the entity's value as text; null: the row changes nothing visible
};

using Camera = CCameraEntity;
using Light = CPrePassLightEntity;
using Wimble = CWimblePrePassLightEntity;
using Area = CAreaPrePassLightEntity;

// clang-format off
const Row kRows[] = {
    {"Visible", 0, "model", kBoth, kNormal, "false", [](CMediaEndEntity* e) { return Text(As<C3DEntity>(e)->IsVisible()); }},
    {"Location", 1, "model", kBoth, kComposite, "{4.000000, 5.000000, 6.000000, 0.000000, 0.000000, 0.000000, 1.000000, 1.000000, 1.000000}",
     [](CMediaEndEntity* e) { KOVVec3 p = PositionOf<C3DEntity>(e); KOVMat3 m; m.m[0] = p.x; m.m[1] = p.y; m.m[2] = p.z; m.m[6] = m.m[7] = m.m[8] = 1; return Text(m); }},
    {"Position", 2, "model", kBoth, kComposite, "{1.000000,2.000000,3.000000}", [](CMediaEndEntity* e) { return Text(PositionOf<C3DEntity>(e)); }},
    {"PathPosition", 3, "model", kBoth, kPercent, "{1.000000,2.000000,3.000000}", [](CMediaEndEntity* e) { return Text(PositionOf<C3DEntity>(e)); }},
    {"Rotation", 4, "model", kBoth, kComposite, "{0.500000,0.000000,0.000000}", [](CMediaEndEntity* e) { KOVVec3 r; As<C3DEntity>(e)->GetRotation(r); return Text(r); }},
    {"Scale", 5, "model", kBoth, kComposite, "{2.000000,2.000000,2.000000}", [](CMediaEndEntity* e) { KOVVec3 s; As<C3DEntity>(e)->GetScale(s); return Text(s); }},
    {"Resource", 6, "model", kBoth, kNormal, "../resources/art/stage/common_object/zk2_zhui_a.dml", [](CMediaEndEntity* e) { return As<C3DEntity>(e)->GetResourceName(); }},
    {"Frustum", 7, "camera", kBoth, kComposite, "{50.000000,1.333333,2.000000,900.000000}", [](CMediaEndEntity* e) { return Text(property_table::GetCameraFrustum(As<Camera>(e))); }},
    {"Fov", 8, "camera", kBoth, kNormal, "50.000000", [](CMediaEndEntity* e) { return Text(property_table::GetCameraFrustum(As<Camera>(e)).x); }},
    {"Ratio", 9, "camera", kBoth, kNormal, "3.000000", nullptr},
    {"Nearplane", 10, "camera", kBoth, kNormal, "2.000000", [](CMediaEndEntity* e) { return Text(property_table::GetCameraFrustum(As<Camera>(e)).z); }},
    {"Farplane", 11, "camera", kBoth, kNormal, "900.000000", [](CMediaEndEntity* e) { return Text(property_table::GetCameraFrustum(As<Camera>(e)).w); }},
    {"Focalplane", 12, "camera", kBoth, kNormal, "7.000000", [](CMediaEndEntity* e) { return Text(As<Camera>(e)->GetFocalPlane()); }},
    {"DofRange", 13, "camera", kBoth, kNormal, "8.000000", [](CMediaEndEntity* e) { return Text(As<Camera>(e)->GetDofRange()); }},
    {"confusion", 14, "camera", kBoth, kNormal, "9.000000", [](CMediaEndEntity* e) { return Text(As<Camera>(e)->GetConfusion()); }},
    {"Lookat", 15, "camera", kBoth, kComposite, "{1.000000,2.000000,3.000000}", [](CMediaEndEntity* e) { KOVVec3 l; As<Camera>(e)->GetLookAt(l); return Text(l); }},
    {"Up", 16, "camera", kBoth, kComposite, "{0.000000,1.000000,0.000000}", [](CMediaEndEntity* e) { return Text(As<Camera>(e)->GetUp()); }},
    {"Camera_FovAutoChange", 17, "camera", kConstantOnly, kNormal, "true", [](CMediaEndEntity* e) { return Text(As<Camera>(e)->GetFovAutoChange()); }},
    {"Camera_Adjust_Type", 18, "camera", kConstantOnly, kNormal, "SmoothType_AVERAGE_SMOOTH", [](CMediaEndEntity* e) { return Text(As<Camera>(e)->GetSmoothType()); }},
    {"Camera_Target_Type", 19, "camera", kConstantOnly, kNormal, "TargetType_SPECIFIED_TARGET", [](CMediaEndEntity* e) { return Text(As<Camera>(e)->GetTargetType()); }},
    {"Camera_Targetes", 20, "camera", kConstantOnly, kNormal, "3", [](CMediaEndEntity* e) { return Text(As<Camera>(e)->GetTargets()); }},
    {"CameraPosition", 22, "camera", kBoth, kPercent, "{1.000000,2.000000,3.000000}", [](CMediaEndEntity* e) { return Text(PositionOf<C3DEntity>(e)); }},
    {"ENABLE_MODEL_SHADOW", 23, "model", kBoth, kNormal, "true", nullptr},
    {"HIGH_LIGHT_MODEL", 24, "model", kBoth, kNormal, "true", nullptr},
    {"Light_Enable", 27, "point_prepass_light", kBoth, kNormal, "false", [](CMediaEndEntity* e) { return Text(As<Light>(e)->IsLightEnable()); }},
    {"Light_Color", 28, "point_prepass_light", kBoth, kComposite, "{0.500000,0.250000,0.125000,1.000000}", [](CMediaEndEntity* e) { return Text(As<Light>(e)->GetColor()); }},
    {"Light_intensity", 29, "point_prepass_light", kBoth, kNormal, "2.500000", [](CMediaEndEntity* e) { return Text(As<Light>(e)->GetIntensity()); }},
    {"Enable_Light_Shadow", 30, "point_prepass_light", kBoth, kNormal, "true", [](CMediaEndEntity* e) { return Text(As<Light>(e)->IsShadowWanted()); }},
    {"Light_Shadow_Color", 31, "point_prepass_light", kBoth, kComposite, "{0.500000,0.250000,0.125000,1.000000}", [](CMediaEndEntity* e) { return Text(As<Light>(e)->GetShadowColor()); }},
    {"Near_Range", 32, "point_prepass_light", kBoth, kNormal, "3.000000", [](CMediaEndEntity* e) { return Text(As<Light>(e)->GetNearRange()); }},
    {"Far_Range", 33, "point_prepass_light", kBoth, kNormal, "300.000000", [](CMediaEndEntity* e) { return Text(As<Light>(e)->GetFarRange()); }},
    {"Light_Affect_Param", 34, "point_prepass_light", kBoth, kNormal, nullptr, nullptr},
    {"Light_Glare_Width", 35, "point_prepass_light", kBoth, kNormal, "2.000000", nullptr},
    {"Light_Glare_Height", 36, "point_prepass_light", kBoth, kNormal, "2.000000", nullptr},
    {"Light_Glare_Color", 28, "point_prepass_light", kBoth, kComposite, "{0.500000,0.250000,0.125000,1.000000}", nullptr},
    {"Light_Glare_Texture_Name", 38, "point_prepass_light", kBoth, kNormal, "glare.dds", nullptr},
    {"Light_Glare_Shader_Lib", 39, "point_prepass_light", kBoth, kNormal, "lib", nullptr},
    {"Light_Glare_Shader_Name", 40, "point_prepass_light", kBoth, kNormal, "name", nullptr},
    {"Light_Glare_Distance", 41, "point_prepass_light", kBoth, kNormal, "2.000000", nullptr},
    {"Light_Glare__Rotation_Velocity", 42, "point_prepass_light", kBoth, kNormal, "2.000000", nullptr},
    {"Light_Glare_Visible", 43, "point_prepass_light", kBoth, kNormal, "true", nullptr},
    {"Light_Glare_Rotate_With_Camera", 44, "point_prepass_light", kBoth, kNormal, "true", nullptr},
    {"Light_Glare_View_Camera", 45, "point_prepass_light", kBoth, kNormal, "true", nullptr},
    {"DRAW_LIGHT_BEAM_LINE", 46, "point_prepass_light", kBoth, kNormal, "true", [](CMediaEndEntity* e) { return Text(As<Light>(e)->IsDrawBeamLine()); }},
    {"Set_Light_Priority", 47, "point_prepass_light", kBoth, kNormal, "4", [](CMediaEndEntity* e) { return Text(As<Light>(e)->GetPriority()); }},
    {"Light_Shaft_Enable", 48, "point_prepass_light", kBoth, kNormal, "true", [](CMediaEndEntity* e) { return Text(As<Light>(e)->IsShaftEnabled()); }},
    {"Light_Shaft_Color", 49, "point_prepass_light", kBoth, kComposite, "{0.500000,0.250000,0.125000,1.000000}", [](CMediaEndEntity* e) { return Text(As<Light>(e)->GetShaftColor()); }},
    {"Light_Shaft_Intensity", 50, "point_prepass_light", kBoth, kNormal, "0.750000", [](CMediaEndEntity* e) { return Text(As<Light>(e)->GetShaftIntensity()); }},
    {"Light_Shaft_Threshold", 51, "point_prepass_light", kBoth, kNormal, "0.750000", [](CMediaEndEntity* e) { return Text(As<Light>(e)->GetShaftThreshold()); }},
    {"Light_Shaft_Depth", 52, "point_prepass_light", kBoth, kNormal, "0.750000", nullptr},
    {"Inner_angle", 53, "wimble_prepass_light", kBoth, kNormal, "20.000000", [](CMediaEndEntity* e) { return Text(As<Wimble>(e)->GetInnerAngle()); }},
    {"Outter_angle", 54, "wimble_prepass_light", kBoth, kNormal, "40.000000", [](CMediaEndEntity* e) { return Text(As<Wimble>(e)->GetOuterAngle()); }},
    {"Enable_proj_texture", 55, "wimble_prepass_light", kBoth, kNormal, "true", [](CMediaEndEntity* e) { return Text(As<Wimble>(e)->IsProjTextureEnabled()); }},
    {"Proj_texture", 56, "wimble_prepass_light", kBoth, kNormal, "spot.dds", [](CMediaEndEntity* e) { return As<Wimble>(e)->GetProjTexture(); }},
    {"Light_Beam_Visible", 57, "wimble_prepass_light", kBoth, kNormal, "true", [](CMediaEndEntity* e) { return Text(As<Wimble>(e)->IsBeamVisible()); }},
    {"Light_Beam_Brightness", 58, "wimble_prepass_light", kBoth, kNormal, "0.750000", [](CMediaEndEntity* e) { return Text(As<Wimble>(e)->GetBeamBrightness()); }},
    {"Light_Beam_Near_Range", 59, "wimble_prepass_light", kBoth, kNormal, "0.750000", nullptr},
    {"Light_Beam_Far_Range", 60, "wimble_prepass_light", kBoth, kNormal, "0.750000", nullptr},
    {"Light_Beam_Outter_Angle", 62, "wimble_prepass_light", kBoth, kNormal, "0.750000", nullptr},
    {"Fake_Light_Spot_Enable", 67, "point_prepass_light", kBoth, kNormal, "true", [](CMediaEndEntity* e) { return Text(As<Light>(e)->IsFakeLightPost()); }},
    {"Width", 64, "area_prepass_light", kBoth, kNormal, "3.000000", [](CMediaEndEntity* e) { return Text(As<Area>(e)->GetWidth()); }},
    {"Height", 65, "area_prepass_light", kBoth, kNormal, "4.000000", [](CMediaEndEntity* e) { return Text(As<Area>(e)->GetHeight()); }},
    {"Shape_texture", 66, "area_prepass_light", kBoth, kNormal, "shape.dds", [](CMediaEndEntity* e) { return As<Area>(e)->GetShapeTexture(); }},
    {"Light_Beam_Type", 63, "wimble_prepass_light", kBoth, kNormal, nullptr, nullptr},
    {"Effect_transparence", 68, "effect", kBoth, kNormal, "0.500000", [](CMediaEndEntity* e) { return Text(As<CEffectEntity>(e)->GetTransparence()); }},
    {"Entity_Transparence", 96, "effect", kBoth, kNormal, "0.500000", [](CMediaEndEntity* e) { return Text(As<CEffectEntity>(e)->GetTransparence()); }},
    {"Play", 69, "effect", kBoth, kNormal, "true", [](CMediaEndEntity* e) { return Text(As<C3DEntity>(e)->GetPlayState() == PlayState::kPlaying); }},
    {"CastShadow", 95, "effect", kBoth, kNormal, "true", [](CMediaEndEntity* e) { return Text(As<CEffectEntity>(e)->GetCastShadow()); }},
    {"System_Ambient_Color", 70, "system", kBoth, kComposite, "{0.500000,0.250000,0.125000,1.000000}", [](CMediaEndEntity* e) { return Text(As<CSystemEntity>(e)->GetAmbientColor()); }},
    {"system_ambientactor_color", 71, "system", kBoth, kComposite, "{0.500000,0.250000,0.125000,1.000000}", [](CMediaEndEntity* e) { return Text(As<CSystemEntity>(e)->GetAmbientActorColor()); }},
    {"Color_FactorA", 72, "system_lightmap", kBoth, kComposite, "{0.500000,0.250000,0.125000,1.000000}", [](CMediaEndEntity* e) { return Text(As<CLightmapAdjustEntity>(e)->GetColorFactorA()); }},
    {"Color_FactorB", 73, "system_lightmap", kBoth, kComposite, "{0.500000,0.250000,0.125000,1.000000}", [](CMediaEndEntity* e) { return Text(As<CLightmapAdjustEntity>(e)->GetColorFactorB()); }},
    {"Color_FactorA_Intensity", 74, "system_lightmap", kBoth, kNormal, "0.500000", [](CMediaEndEntity* e) { return Text(As<CLightmapAdjustEntity>(e)->GetColorFactorAIntensity()); }},
    {"Color_FactorB_Intensity", 75, "system_lightmap", kBoth, kNormal, "0.500000", [](CMediaEndEntity* e) { return Text(As<CLightmapAdjustEntity>(e)->GetColorFactorBIntensity()); }},
    {"Light_Beam_Inner_Radius", 76, "wimble_prepass_light", kBoth, kNormal, "0.500000", [](CMediaEndEntity* e) { return Text(As<Wimble>(e)->GetBeamInnerRadius()); }},
    {"Light_Post_Beam_Blur_Coeff", 77, "wimble_prepass_light", kBoth, kNormal, "0.500000", nullptr},
    {"IsMale", 78, "avatar", kBoth, kNormal, "false", nullptr},
    {"Body_Part", 79, "avatar", kBoth, kNormal, "hair.dml", [](CMediaEndEntity* e) { return As<AvatarEntity>(e)->GetBodyPartList(); }},
    {"Action", 80, "avatar", kBoth, kNormal, "wave", nullptr},
    {"ActionLoop", 81, "avatar", kBoth, kNormal, "false", nullptr},
    {"ActionList", 82, "avatar", kBoth, kNormal, "wave;idle", nullptr},
    {"ZRotation", 83, "model", kBoth, kNormal, "90.000000", [](CMediaEndEntity* e) { KOVVec3 r; As<C3DEntity>(e)->GetRotation(r); return Text(std::round(r.z / 0.017453292f * 1000) / 1000); }},
    {"Recive_Fake_Light_Spot", 84, "model", kBoth, kNormal, "true", [](CMediaEndEntity* e) { return Text(As<CModelEntity>(e)->GetReceiveFakeLightSpot()); }},
    {"Light_Specular_Intensity", 85, "direction_prepass_light", kBoth, kNormal, "0.500000", [](CMediaEndEntity* e) { return Text(As<CDirectionPrePassLightEntity>(e)->GetSpecularIntensity()); }},
    {"Transition_Time_From_Current", 92, "npc", kBoth, kNormal, "0.500000", [](CMediaEndEntity* e) { return Text(As<CSkeletonModelEntity>(e)->GetTransitionTimeFromCurrent(0)); }},
    {"Transition_Time_To_Next", 93, "npc", kBoth, kNormal, "0.500000", [](CMediaEndEntity* e) { return Text(As<CSkeletonModelEntity>(e)->GetTransitionTimeToNext(0)); }},
    {"Lightmap_Shadow_Index", 88, "point_prepass_light", kBoth, kNormal, "2.000000", [](CMediaEndEntity* e) { return Text(As<Light>(e)->GetLightmapShadowIndex()); }},
    {"Lightmap_Radius", 89, "point_prepass_light", kBoth, kNormal, "2.000000", [](CMediaEndEntity* e) { return Text(As<Light>(e)->GetLightmapRadius()); }},
    {"Lightmap_Id", 94, "system_lightmap", kBoth, kNormal, "lm_1", nullptr},
};
// clang-format on

std::string Upper(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF, which a plain char can hold.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The value is pasted into the attribute unescaped, so a row's value must hold no quote or markup.
// The single node sits at frame 0, the frame that the test updates to.
std::string PointCurve(const std::string& value) {
  return "<PropertySequence InterpretationType=\"POINT\"><PropertyNode Frame=\"0\" Value=\"" + value +
         "\" /></PropertySequence>";
}
// One point curve per component of a braced value.
std::string CompositeCurve(const std::string& value) {
  std::string inner;
  // Takes off the outer braces without looking at them. The value must have at least two
  // characters, or the length would wrap around.
  std::string rest = value.substr(1, value.size() - 2);
  // For "1,2" the pieces start at 0 and 2; after the last one start becomes 4, past the size of 3,
  // and the loop ends. The test is <= so that a value ending in a comma still gives an empty last
  // piece.
  for (std::size_t start = 0; start <= rest.size();) {
    std::size_t comma = rest.find(',', start);
    // The last component has no comma after it, so the end of the text closes it.
    if (comma == std::string::npos) comma = rest.size();
    // Blanks after a comma stay in the piece: Location's second component is passed on as "
    // 5.000000". The order of the curves is the order of the components.
    inner += PointCurve(rest.substr(start, comma - start));
    start = comma + 1;
  }
  // The outer sequence has no nodes of its own, only the component curves. A colour such as
  // {0.5,0.25,0.125,1} becomes four inner sequences.
  return "<PropertySequence InterpretationType=\"BEZIER\">" + inner + "</PropertySequence>";
}

// Holds one factory for the whole run over the rows, so creators found under different spellings
// can be compared by address.
class PropertyTableTest : public PropertyTest {
 protected:
  void SetUp() override {
    PropertyTest::SetUp();
    factory.reset(MakePropertyModifierFactory());
  }
  void TearDown() override {
    // Released first, while the owner and the actor manager still exist.
    factory.reset();
    PropertyTest::TearDown();
  }
  // The modifier, owned by the test; null when none is made.
  std::unique_ptr<IPropertyModifierStreamable> Make(const std::string& key, const std::string& entity, bool curve,
                                                    const std::string& fixed = "") {
    // The entity is named by its type word, since the base scene gives each entity its type as its
    // name. The row's name goes in as the key.
    IPropertyModifier* made = factory->CreateModifier(owner.get(), StageClipRecord{"", entity, key, fixed, curve});
    auto* streamable = dynamic_cast<IPropertyModifierStreamable*>(made);
    // Without this check a modifier that could not be cast would look the same to the caller as
    // one that was never made.
    EXPECT_EQ(made != nullptr, streamable != nullptr);
    return std::unique_ptr<IPropertyModifierStreamable>(streamable);
  }

  std::unique_ptr<PropertyModifierFactory> factory;
};

// Goes through each row in the same steps: find the creator, make both forms, apply the constant,
// try it on a stranger, then run the curve. All rows share one set of entities, so a value applied
// by one row is still there for the next unless something overwrites it.
TEST_F(PropertyTableTest, EveryRowInItsOrderWithItsIdFormsAndOperation) {
  // kRows has 89 entries. Shader_var, Shader_waveform and Camera_PostProcess, which need a fixed
  // parameter to be made, are not among them. Adding a row to the property table means raising
  // this number.
  ASSERT_EQ(factory->CreatorCount(), 92u);
  for (const Row& row : kRows) {
    // Puts the row's name into each failure message, as the checks below are the same lines for
    // all rows.
    SCOPED_TRACE(row.name);
    IPropertyModifierCreator* creator = factory->FindCreator(row.name);
    // The creator is used on the next line, so a missing one ends the whole test here.
    ASSERT_NE(creator, nullptr);
    EXPECT_EQ(creator->GetPropertyType(), row.id);
    // Comparing addresses is stricter than comparing ids, because two rows share the id 28.
    EXPECT_EQ(factory->FindCreator(Upper(row.name)), creator);
    EXPECT_EQ(factory->FindCreator(Lower(row.name)), creator);
    std::string offByOne = row.name;
    // Changes the last letter so that the name is surely different: "Fov" becomes "Fox", while
    // Lightmap_Shadow_Index, which ends in x already, becomes "Lightmap_Shadow_Indey". A lookup by
    // prefix or by length would wrongly find something.
    offByOne.back() = offByOne.back() == 'x' ? 'y' : 'x';
    EXPECT_EQ(factory->FindCreator(offByOne), nullptr);

    auto constant = Make(row.name, row.entity, false);
    auto curve = Make(row.name, row.entity, true);
    // Both forms are always asked for, so a form that the row should refuse is checked as well as
    // one it should offer.
    EXPECT_EQ(constant != nullptr, row.forms != kCurveOnly);
    EXPECT_EQ(curve != nullptr, row.forms != kConstantOnly);
    if (constant != nullptr) {
      // The modifier must report the row's id too, not just its creator.
      EXPECT_EQ(constant->GetPropertyType(), row.id);
    }
    if (curve != nullptr) {
      EXPECT_EQ(curve->GetPropertyType(), row.id);
    }
    // The ids and forms are already checked; with no value there is nothing to apply.
    if (row.value == nullptr) continue;
    CMediaEndEntity* entity = Entity(row.entity);

    if (constant != nullptr) {
      constant->FromString(row.value);
      constant->Apply(true, 0);
      // Rows without an observer still parse and apply their value above; only the comparison is
      // left out.
      if (row.observe != nullptr) {
        EXPECT_EQ(row.observe(entity), row.value) << "constant";
      }
      // On an entity of another class the modifier is made and changes
      // nothing (ActionList makes none: it chooses its form by the class).
      const char* other = std::strcmp(row.entity, "system") == 0 ? "camera" : "system";
      auto stray = Make(row.name, other, false);
      // 82 is the id of ActionList. The assertion also ties the null check below to that one row:
      // no other may return null here.
      ASSERT_EQ(stray != nullptr, row.id != 82);
      if (stray != nullptr) {
        stray->FromString(row.value);
        // No value is compared after this; the call itself has to cope with an entity that the
        // row's operation does not fit.
        stray->Apply(true, 0);
      }
    }
    // PathPosition and CameraPosition are the kPercent rows left out here. Rows without an
    // observer are left out as well, since the outcome of their curve could not be compared.
    if (curve != nullptr && row.curve != kPercent && row.observe != nullptr) {
      // Back to something else, then the curve's value at frame 0.
      auto reset = Make(row.name, row.entity, false);
      if (reset != nullptr) {
        // The constant step has already left the expected value in the entity, so without a reset
        // a curve that wrote nothing would still pass.
        reset->FromString(nullptr);
        reset->Apply(true, 0);
      }
      // Only kNormal and kComposite get this far, so the second branch always means a composite.
      // The temporary string lives until the end of this statement, which covers the call.
      curve->FromString((row.curve == kNormal ? PointCurve(row.value) : CompositeCurve(row.value)).c_str());
      curve->Update(0);
      // The same text is expected as for the constant: both forms must reach the same operation
      // with the same value.
      EXPECT_EQ(row.observe(entity), row.value) << "curve";
    }
  }
}

}  // namespace
}  // namespace KOV_CLIENT::property_test
