// The property modifiers: constants read from text and applied when the
// clip plays, curves evaluated at the clip's frame, time-related curves
// with their key times, and the teardown of every family.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "scene/prepass_light_entity.h"
#include "scene/system_entity.h"
#include "scene/tests/scene_test_support.h"
#include "stage/curve/composite_serializer.h"
#include "stage/curve/curve_serializer.h"
#include "stage/property/applier.h"
#include "stage/property/constant_modifier.h"
#include "stage/property/curve_modifier.h"

namespace KOV_CLIENT {
namespace {

using Light = CPrePassLightEntity;
using IntensityApplier = FuncApplier<Light, void, float>;
using ColourApplier = FuncApplierConst<Light, void, KOVColor>;
using ColourGetSet = GetSetApplier<Light, KOVColor>;
using FloatCurve = PropertyCurvModifierStreambleFrame<Light, IntensityApplier, NormalCurvSerializer<float>, float>;

constexpr int kIntensityType = 29;

// A Line curve of float keys (frame, value).
std::string LineCurve(std::initializer_list<std::pair<float, float>> keys, const char* type = "LINE") {
  std::string text = std::string("<PropertySequence InterpretationType=\"") + type + "\">";
  for (const auto& [frame, value] : keys) {
    text += "<PropertyNode Frame=\"" + std::to_string(frame) + "\" Value=\"" + std::to_string(value) + "\"/>";
  }
  return text + "</PropertySequence>";
}

std::string Text(const char* text) { return text != nullptr ? text : "(null)"; }

class ModifierTest : public scene_test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    light = std::make_unique<Light>(manager, "spot", renderer()->CreatePrePassLight(1));
  }
  void TearDown() override {
    light.reset();
    SceneTest::TearDown();
  }
  std::unique_ptr<FloatCurve> Curve(const std::string& text) {
    auto curve = std::make_unique<FloatCurve>(light.get(), kIntensityType, &Light::SetIntensity);
    curve->FromString(text.c_str());
    return curve;
  }

  std::unique_ptr<Light> light;
};

TEST_F(ModifierTest, ConstantReadsOnEveryCallAndWritesOnlyWhenPlaying) {
  PropertyModifierUsingTemplate<Light, IntensityApplier, float> constant(light.get(), kIntensityType,
                                                                         &Light::SetIntensity);
  EXPECT_EQ(constant.GetPropertyType(), kIntensityType);
  EXPECT_EQ(constant.GetFrameLength(), 30.0f);
  EXPECT_EQ(constant.GetApplier()->GetEntity(), light.get());
  light->SetIntensity(7);

  constant.FromString("1.5");
  EXPECT_EQ(light->GetIntensity(), 7.0f);  // read, not yet applied
  constant.Apply(false, 0);
  EXPECT_EQ(light->GetIntensity(), 7.0f);
  constant.Apply(true, 0);
  EXPECT_EQ(light->GetIntensity(), 1.5f);
  EXPECT_STREQ(constant.ToString(), "1.500000");
  constant.Update(300);  // constants ignore the clip's time
  EXPECT_EQ(light->GetIntensity(), 1.5f);

  // The raw bytes are not kept; the value falls back to 0.
  const char bytes[] = "abc";
  constant.SetRawData(bytes, 3);
  EXPECT_EQ(constant.GetValue(), 0.0f);
  std::uint32_t length = 99;
  EXPECT_EQ(constant.GetRawData(&length), nullptr);
  EXPECT_EQ(length, 0u);

  // The same text again is read again (no skip of an equal text).
  constant.FromString("1.5");
  EXPECT_EQ(constant.GetValue(), 1.5f);
  constant.FromString(nullptr);
  EXPECT_EQ(constant.GetValue(), 0.0f);

  PropertyModifierUsingTemplate<Light, FuncApplier<Light, void, bool>, bool> enable(light.get(), 27,
                                                                                    &Light::SetLightEnable);
  enable.FromString("TRUE");
  EXPECT_STREQ(enable.ToString(), "true");
  enable.SetRawData(nullptr, 0);
  enable.FromString("true");  // equal to the text of ToString: converted all the same
  EXPECT_TRUE(enable.GetValue());
  enable.FromString("yes");
  EXPECT_STREQ(enable.ToString(), "false");
}

TEST_F(ModifierTest, ConstantDefaultsIncludeTheOpaqueBlackColour) {
  PropertyModifierUsingTemplate<Light, ColourApplier, KOVColor> colour(light.get(), 28, &Light::SetColor);
  EXPECT_STREQ(colour.ToString(), "{0.000000,0.000000,0.000000,1.000000}");
  colour.FromString("{0.5, 0.25, 1, 0.5}");
  colour.Apply(true, 0);
  EXPECT_EQ(light->GetColor().g, 0.25f);
  colour.SetRawData("x", 1);
  EXPECT_STREQ(colour.ToString(), "{0.000000,0.000000,0.000000,1.000000}");
}

TEST_F(ModifierTest, ANullEntityMakesAModifierThatChangesNothing) {
  light->SetIntensity(7);
  PropertyModifierUsingTemplate<Light, IntensityApplier, float> constant(nullptr, kIntensityType, &Light::SetIntensity);
  constant.FromString("2");
  constant.Apply(true, 0);
  EXPECT_STREQ(constant.ToString(), "2.000000");
  FloatCurve curve(nullptr, kIntensityType, &Light::SetIntensity);
  curve.FromString(LineCurve({{0, 0}, {20, 20}}).c_str());
  curve.Update(300);
  EXPECT_STREQ(curve.ValueTextAt(300), "10.000000");
  EXPECT_EQ(light->GetIntensity(), 7.0f);
}

TEST_F(ModifierTest, CurveEvaluatesAtTheTimeOverTheFrameLength) {
  auto curve = Curve(LineCurve({{0, 0}, {20, 20}}));
  ASSERT_NE(curve->GetCalculator(), nullptr);
  EXPECT_TRUE(curve->IsEnabled());
  curve->Update(300);  // frame 10 at 30 a frame
  EXPECT_EQ(light->GetIntensity(), 10.0f);
  curve->SetFrameLength(15);
  curve->Update(300);
  EXPECT_EQ(light->GetIntensity(), 20.0f);
  curve->Apply(true, 0);  // no effect on a curve
  EXPECT_EQ(light->GetIntensity(), 20.0f);

  // Disabled: the entity stays, ValueTextAt still answers.
  curve->SetFrameLength(30);
  curve->SetEnabled(false);
  curve->Update(150);
  EXPECT_EQ(light->GetIntensity(), 20.0f);
  EXPECT_STREQ(curve->ValueTextAt(150), "5.000000");
  curve->SetEnabled(true);
  curve->Update(150);
  EXPECT_EQ(light->GetIntensity(), 5.0f);

  // A curve without nodes gives no value: nothing applied, no text.
  auto empty = Curve("<PropertySequence InterpretationType=\"LINE\"/>");
  ASSERT_NE(empty->GetCalculator(), nullptr);
  empty->Update(300);
  EXPECT_EQ(light->GetIntensity(), 5.0f);
  EXPECT_EQ(empty->ValueTextAt(300), nullptr);
}

TEST_F(ModifierTest, CurveTextIsReadOnlyWhenItDiffersAndAFailedReadIsNotRetried) {
  const std::string good = LineCurve({{0, 0}, {20, 20}});
  auto curve = Curve(good);
  ICalculator* first = curve->GetCalculator();
  ASSERT_NE(first, nullptr);

  std::string shouted = good;
  for (char& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  curve->FromString(shouted.c_str());
  EXPECT_EQ(curve->GetCalculator(), first);

  // A text that fails drops the curve; the last good text is held, so it
  // is not read again; a different text is.
  curve->FromString("<PropertySequence");
  EXPECT_EQ(curve->GetCalculator(), nullptr);
  EXPECT_EQ(curve->ToString(), nullptr);
  EXPECT_EQ(curve->ValueTextAt(300), nullptr);
  light->SetIntensity(7);
  curve->Update(300);
  EXPECT_EQ(light->GetIntensity(), 7.0f);
  curve->FromString(good.c_str());
  EXPECT_EQ(curve->GetCalculator(), nullptr);
  curve->FromString(LineCurve({{0, 4}}).c_str());
  ASSERT_NE(curve->GetCalculator(), nullptr);
  curve->Update(300);
  EXPECT_EQ(light->GetIntensity(), 4.0f);

  // No PropertySequence root, no known type: no curve either.
  for (const char* bad : {"<Other/>", "<PropertySequence InterpretationType=\"SPLINE\"/>", ""}) {
    auto none = Curve(bad);
    EXPECT_EQ(none->GetCalculator(), nullptr) << bad;
  }
}

// A Line calculator that counts the curve data it makes.
int g_curve_data_made = 0;
class CountingCalculator final : public LinearCalculator<float> {
 public:
  using LinearCalculator<float>::LinearCalculator;
  std::unique_ptr<CurvDataT<float>> CreateCurvData() override {
    ++g_curve_data_made;
    return LinearCalculator<float>::CreateCurvData();
  }
};
// The Line calculators made, one a read of a text.
int g_line_calculators_made = 0;
class CountingSerializer final : public NormalCurvSerializer<float> {
 public:
  CalculatorT<float>* CreateCalculator(int type, std::unique_ptr<CurvNodes<float>> nodes,
                                       CalculatorPlace& place) const override {
    if (type == kCurvLine) {
      ++g_line_calculators_made;
      return place.Make<CountingCalculator>(std::move(nodes));
    }
    return NormalCurvSerializer<float>::CreateCalculator(type, std::move(nodes), place);
  }
};

TEST_F(ModifierTest, CurveDataIsMadeOnceUntilTheNextReadAndRawBytesClearTheTextOnTheirSecondSet) {
  g_curve_data_made = 0;
  PropertyCurvModifierStreambleFrame<Light, IntensityApplier, CountingSerializer, float> curve(
      light.get(), kIntensityType, &Light::SetIntensity);
  const std::string text = LineCurve({{0, 1}, {10, 3}});
  curve.FromString(text.c_str());
  const std::string written = Text(curve.ToString());
  EXPECT_EQ(written, NormalCurvSerializer<float>().WriteText(
                         NormalCurvSerializer<float>().ReadText(text.c_str())->CreateCurvData().get()));
  EXPECT_EQ(Text(curve.ToString()), written);
  EXPECT_EQ(g_curve_data_made, 1);
  curve.Update(150);  // the calculator still reads the nodes the data holds
  EXPECT_EQ(light->GetIntensity(), 2.0f);
  curve.FromString(LineCurve({{0, 5}}).c_str());
  EXPECT_NE(curve.ToString(), nullptr);
  EXPECT_EQ(g_curve_data_made, 2);

  // The first set of bytes keeps the text; the second clears it (the curve
  // stays), so the same text is then read again.
  curve.FromString(text.c_str());
  ICalculator* read = curve.GetCalculator();
  const char bytes[] = {'a', 0, 'b'};
  curve.SetRawData(bytes, 3);
  std::uint32_t length = 0;
  const void* kept = curve.GetRawData(&length);
  ASSERT_EQ(length, 3u);
  EXPECT_EQ(std::memcmp(kept, bytes, 3), 0);
  EXPECT_EQ(static_cast<const char*>(kept)[3], 0);
  curve.FromString(text.c_str());
  EXPECT_EQ(curve.GetCalculator(), read);
  curve.SetRawData("xy", 2);
  EXPECT_EQ(curve.GetCalculator(), read);
  EXPECT_EQ(curve.GetRawData(&length), curve.GetRawData(nullptr));
  EXPECT_EQ(length, 2u);
  // Read again: a calculator made anew (the old one is gone, so its
  // address may well come back).
  const int made = g_line_calculators_made;
  curve.FromString(text.c_str());
  EXPECT_NE(curve.GetCalculator(), nullptr);
  EXPECT_EQ(g_line_calculators_made, made + 1);
}

TEST_F(ModifierTest, AColourCompositeOfAlphaAloneKeepsTheLightsOtherChannels) {
  using AlphaCurve =
      PropertyCurvModifierStreambleFrame<Light, ColourGetSet, CompositeCurvSerializer<KOVColor, float>, KOVColor>;
  light->SetColor({0.25f, 0.5f, 0.75f, 1});
  AlphaCurve curve(light.get(), 28, std::make_unique<FuncGetterConst<Light, KOVColor>>(&Light::GetColor),
                   std::make_unique<ColourApplier>(&Light::SetColor));
  const std::string none = "<PropertySequence InterpretationType=\"LINE\"/>";
  curve.FromString(
      ("<PropertySequence>" + none + none + none + LineCurve({{0, 1}, {10, 0}}) + "</PropertySequence>").c_str());
  ASSERT_NE(curve.GetCalculator(), nullptr);
  curve.Update(150);
  const KOVColor c = light->GetColor();
  EXPECT_EQ(c.r, 0.25f);
  EXPECT_EQ(c.g, 0.5f);
  EXPECT_EQ(c.b, 0.75f);
  EXPECT_EQ(c.a, 0.5f);
  // ValueTextAt does not read the light: the other channels start at 0.
  EXPECT_STREQ(curve.ValueTextAt(150), "{0.000000,0.000000,0.000000,0.500000}");

  // Without the getter's read the curve writes the default channels.
  using PlainCurve =
      PropertyCurvModifierStreambleFrame<Light, ColourApplier, CompositeCurvSerializer<KOVColor, float>, KOVColor>;
  PlainCurve plain(light.get(), 28, &Light::SetColor);
  plain.FromString(("<PropertySequence>" + none + LineCurve({{0, 1}}) + "</PropertySequence>").c_str());
  plain.Update(0);
  EXPECT_EQ(light->GetColor().r, 0.0f);
  EXPECT_EQ(light->GetColor().g, 1.0f);
  EXPECT_EQ(light->GetColor().a, 1.0f);
}

// What a time-related applier was handed, by a stand-in of a starting
// entity (an effect's play, an avatar's action).
struct Starts {
  std::vector<std::pair<std::string, float>> calls;
};
void Start(Starts* starts, TimeRelatedValueT<std::string> value) {
  starts->calls.emplace_back(value.value, value.time);
}

using StartApplier = HelpFuncApplier<Starts, void, TimeRelatedValueT<std::string>>;
using ActionCurve =
    PropertyCurvModifierStreambleFrameTimeRelated<Starts, StartApplier, NormalCurvSerializer<std::string>, std::string>;

std::string ActionText(std::initializer_list<std::pair<float, const char*>> keys) {
  std::string text = "<PropertySequence InterpretationType=\"POINT\">";
  for (const auto& [frame, value] : keys) {
    text += "<PropertyNode Frame=\"" + std::to_string(frame) + "\" Value=\"" + value + "\"/>";
  }
  return text + "</PropertySequence>";
}

TEST(TimeRelatedModifierTest, KeyTimesCountFromTheKeyAndAreMinusOneWhileItHolds) {
  using Calls = std::vector<std::pair<std::string, float>>;
  Starts starts;
  ActionCurve curve(&starts, 80, &Start);
  curve.FromString(ActionText({{0, "idle"}, {8, "jump"}, {20, "spin"}}).c_str());
  for (float time : {0.0f, 100.0f, 250.0f, 260.0f, 300.0f}) curve.Update(time);
  EXPECT_EQ(starts.calls, (Calls{{"idle", -1}, {"idle", -1}, {"jump", 10}, {"jump", -1}, {"jump", -1}}));
  EXPECT_EQ(curve.GetLastKeyFrame(), 8.0f);
  EXPECT_STREQ(curve.ValueTextAt(610), "spin");

  // Disabled: neither applied nor moved.
  starts.calls.clear();
  curve.SetEnabled(false);
  curve.Update(700);
  EXPECT_TRUE(starts.calls.empty());
  EXPECT_EQ(curve.GetLastKeyFrame(), 8.0f);

  // Before its first key the curve gives that key: its time is raised to 0.
  Starts late;
  ActionCurve later(&late, 80, &Start);
  later.FromString(ActionText({{5, "wave"}}).c_str());
  later.Update(30);
  EXPECT_EQ(late.calls, (Calls{{"wave", 0}}));
}

TEST(TimeRelatedModifierTest, AFailedEvaluationStillMovesTheLastKeyFrame) {
  using Calls = std::vector<std::pair<std::string, float>>;
  Starts starts;
  ActionCurve curve(&starts, 80, &Start);
  const std::string jumps = ActionText({{8, "jump"}});
  curve.FromString(jumps.c_str());
  curve.Update(250);
  curve.FromString("<PropertySequence InterpretationType=\"POINT\"/>");
  curve.Update(260);  // no value: nothing applied, the last key frame back to 0
  EXPECT_EQ(curve.GetLastKeyFrame(), 0.0f);
  curve.FromString(jumps.c_str());
  curve.Update(270);  // the same key as two updates ago, yet a new one
  EXPECT_EQ(starts.calls, (Calls{{"jump", 10}, {"jump", 30}}));

  // The base kind's own Update does nothing.
  PropertyCurvModifierStreambleTimeRelated<Starts, StartApplier, NormalCurvSerializer<std::string>, std::string> base(
      &starts, 80, &Start);
  base.FromString(jumps.c_str());
  base.Update(250);
  EXPECT_EQ(starts.calls.size(), 2u);
  EXPECT_STREQ(base.ValueTextAt(8), "jump");
}

TEST_F(ModifierTest, EveryFamilyTearsDownBeforeAndAfterItsCurveDataWasMade) {
  using Percent = PropertyCurvModifierStreambleFrame<Light, HelpFuncApplierConst<Light, void, KOVVec3>,
                                                     PercentCompositeCurvSerializer<KOVVec3, float>, KOVVec3>;
  const std::string path =
      "<PropertySequence><PropertySequence InterpretationType=\"LINE\">"
      "<PropertyNode Value=\"{0,0,0}\"/><PropertyNode Value=\"{10,0,0}\"/></PropertySequence>" +
      LineCurve({{0, 0}, {10, 1}}) + "</PropertySequence>";
  const std::string colour = "<PropertySequence>" + LineCurve({{0, 1}}) + "</PropertySequence>";
  for (const bool written : {false, true}) {
    std::vector<std::unique_ptr<IPropertyModifierStreamable>> modifiers;
    auto add = [&](IPropertyModifierStreamable* modifier, const std::string& text) {
      modifier->FromString(text.c_str());
      if (written) {
        EXPECT_NE(modifier->ToString(), nullptr) << text;
      }
      modifiers.emplace_back(modifier);
    };
    add(new PropertyModifierUsingTemplate<Light, IntensityApplier, float>(light.get(), 29, &Light::SetIntensity), "3");
    add(new FloatCurve(light.get(), 29, &Light::SetIntensity), LineCurve({{0, 0}, {4, 1}}, "BEZIER"));
    add(new PropertyCurvModifierStreambleFrame<Light, ColourGetSet, CompositeCurvSerializer<KOVColor, float>, KOVColor>(
            light.get(), 28, std::make_unique<FuncGetterConst<Light, KOVColor>>(&Light::GetColor),
            std::make_unique<ColourApplier>(&Light::SetColor)),
        colour);
    add(new Percent(
            light.get(), 20, +[](Light* l, const KOVVec3& p) { l->SetPosition(p); }),
        path);
    Starts starts;
    add(new ActionCurve(&starts, 80, &Start), ActionText({{0, "idle"}}));
    for (auto& modifier : modifiers) modifier->Update(150);  // frame 5: half the path
    KOVVec3 position;
    light->GetPosition(position);
    EXPECT_EQ(position.x, 5.0f);
    modifiers.clear();
  }
}

}  // namespace
}  // namespace KOV_CLIENT
