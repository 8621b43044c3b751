#include "stage/curve/composite_serializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/curve/composite_calculator.h"

namespace KOV_CLIENT {
namespace {

std::string Inner(const char* type, const std::string& nodes) {
  return std::string("<PropertySequence InterpretationType=\"") + type + "\">" + nodes + "</PropertySequence>";
}
std::string Outer(const std::string& inner) {
  return "<PropertySequence InterpretationType=\"BEZIER\">" + inner + "</PropertySequence>";
}
std::string Key(float frame, float value) {
  return "<PropertyNode Frame=\"" + std::to_string(frame) + "\" Value=\"" + std::to_string(value) + "\" />";
}
std::string PathKey(const char* value) { return std::string("<PropertyNode Value=\"") + value + "\" />"; }

std::vector<float> FramesOf(const ICalculator& calculator, int component = -1) {
  int count = 0;
  calculator.GetFrames(component, nullptr, &count);
  std::vector<float> frames(static_cast<std::size_t>(count));
  calculator.GetFrames(component, frames.data(), &count);
  return frames;
}

TEST(CompositeCalculator, MissingComponentsKeepTheirStartValues) {
  // Two curves of three: z stays 0.
  auto vector = CompositeCurvSerializer<KOVVec3>().ReadText(
      Outer(Inner("LINE", Key(0, 1) + Key(10, 11)) + Inner("POINT", Key(0, 2))).c_str());
  ASSERT_NE(vector, nullptr);
  EXPECT_STREQ(vector->GetValueText(-1, 5), "{6.000000,2.000000,0.000000}");
  // Three of four channels: alpha 1.
  auto colour = CompositeCurvSerializer<KOVColor>().ReadText(
      Outer(Inner("POINT", Key(0, 0.5f)) + Inner("POINT", Key(0, 0.25f)) + Inner("POINT", Key(0, 0.125f))).c_str());
  ASSERT_NE(colour, nullptr);
  EXPECT_STREQ(colour->GetValueText(-1, 5), "{0.500000,0.250000,0.125000,1.000000}");
  // Calculate writes only what the components give.
  KOVColor c(9, 9, 9, 9);
  float frame = -1;
  EXPECT_TRUE(colour->Calculate(3, &c, &frame));
  EXPECT_TRUE(c.r == 0.5f && c.b == 0.125f && c.a == 9);
  EXPECT_EQ(frame, 0);
  // No components at all: still true, nothing written.
  auto none = CompositeCurvSerializer<KOVMat3>().ReadText(Outer("").c_str());
  ASSERT_NE(none, nullptr);
  KOVMat3 m;
  m.m[4] = 3;
  EXPECT_TRUE(none->Calculate(1, &m, nullptr));
  EXPECT_EQ(m.m[4], 3);
}

TEST(CompositeCalculator, FramesAreGatheredByOptimize) {
  auto composite = CompositeCurvSerializer<KOVVec3>().ReadText(
      Outer(Inner("LINE", Key(0, 1) + Key(10, 2)) + Inner("LINE", Key(5, 1) + Key(10, 3))).c_str());
  ASSERT_NE(composite, nullptr);
  EXPECT_TRUE(FramesOf(*composite).empty());
  composite->Optimize();
  EXPECT_EQ(FramesOf(*composite), (std::vector<float>{0, 5, 10}));
  EXPECT_EQ(FramesOf(*composite, 1), (std::vector<float>{5, 10}));
  // A small capacity: 0, with the count.
  float frames[2];
  int count = 2;
  EXPECT_EQ(composite->GetFrames(-1, frames, &count), 0);
  EXPECT_EQ(count, 3);

  // A component of one node adds frame 0, not its own; one whose values
  // repeat becomes such a component.
  auto single = CompositeCurvSerializer<KOVVec4>().ReadText(
      Outer(Inner("POINT", Key(7, 1)) + Inner("LINE", Key(3, 2) + Key(9, 2)) + Inner("LINE", "")).c_str());
  ASSERT_NE(single, nullptr);
  single->Optimize();
  EXPECT_EQ(FramesOf(*single), std::vector<float>{0});
}

TEST(CompositeCalculator, ComponentsByNumber) {
  auto composite = CompositeCurvSerializer<KOVVec3>().ReadText(
      Outer(Inner("LINE", Key(0, 0) + Key(10, 10)) + Inner("BEZIER", Key(0, 1))).c_str());
  auto* calculator = static_cast<CompositeCalculator<KOVVec3>*>(composite.get());
  EXPECT_EQ(calculator->GetInterpretationType(-1), kCurvBezier);
  EXPECT_EQ(calculator->GetInterpretationType(0), kCurvLine);
  EXPECT_EQ(calculator->GetInterpretationType(1), kCurvBezier);
  EXPECT_EQ(calculator->GetInterpretationType(2), kCurvUnknown);
  EXPECT_EQ(calculator->GetComponent(-1), nullptr);
  EXPECT_EQ(calculator->GetComponent(2), nullptr);
  int count = 0;
  EXPECT_EQ(calculator->GetFrames(5, nullptr, &count), -1);
  EXPECT_EQ(calculator->GetValueText(5, 1), nullptr);
  EXPECT_STREQ(calculator->GetValueText(0, 2.5f), "2.500000");
  calculator->SetValueText(0, 10, "20");
  calculator->SetValueText(-1, 0, "30");
  calculator->SetValueText(4, 0, "30");
  EXPECT_STREQ(calculator->GetValueText(-1, 10), "{20.000000,1.000000,0.000000}");
}

TEST(CompositeCalculator, AFailedInnerCurveMovesTheLaterOnesUp) {
  auto composite = CompositeCurvSerializer<KOVVec3>().ReadText(
      Outer(Inner("POINT", Key(0, 1)) + Inner("Linear", Key(0, 2)) + Inner("POINT", Key(0, 3))).c_str());
  ASSERT_NE(composite, nullptr);
  EXPECT_STREQ(composite->GetValueText(-1, 0), "{1.000000,3.000000,0.000000}");
  EXPECT_EQ(static_cast<CompositeCalculator<KOVVec3>*>(composite.get())->GetComponent(2), nullptr);
  // Beyond the bound of inner curves: no calculator.
  std::string many;
  for (std::size_t i = 0; i <= kMaxCompositeCurves; ++i) many += Inner("POINT", Key(0, 1));
  EXPECT_EQ(CompositeCurvSerializer<KOVMat3>().ReadText(Outer(many).c_str()), nullptr);
  EXPECT_EQ(CompositeCurvSerializer<KOVMat3>().ReadText("<Other/>"), nullptr);
}

TEST(CompositeCalculator, WrittenAndReadBack) {
  const CompositeCurvSerializer<KOVVec3> serializer;
  const std::string text = Outer(Inner("LINE", Key(0, 1) + Key(10, 2)) + Inner("POINT", Key(5, 3)));
  auto composite = serializer.ReadText(text.c_str());
  ASSERT_NE(composite, nullptr);
  std::unique_ptr<CurvDataT<KOVVec3>> data = composite->CreateCurvData();
  EXPECT_EQ(data->Type, kCurvBezier);
  EXPECT_EQ(data->Nodes, nullptr);
  ASSERT_EQ(data->Children.size(), 2u);
  EXPECT_EQ(data->Children.front()->Type, kCurvLine);
  const std::string written = serializer.WriteText(data.get());
  EXPECT_EQ(
      written,
      "<PropertySequence InterpretationType=\"BEZIER\">"
      "<PropertySequence InterpretationType=\"LINE\">"
      "<PropertyNode Frame=\"0.000000\" Value=\"1.000000\" /><PropertyNode Frame=\"10.000000\" Value=\"2.000000\" />"
      "</PropertySequence>"
      "<PropertySequence InterpretationType=\"POINT\"><PropertyNode Frame=\"5.000000\" Value=\"3.000000\" />"
      "</PropertySequence></PropertySequence>");
  auto again = serializer.ReadText(written.c_str());
  ASSERT_NE(again, nullptr);
  EXPECT_STREQ(again->GetValueText(-1, 2.5f), composite->GetValueText(-1, 2.5f));
  // The data outlives the calculator.
  composite.reset();
  EXPECT_EQ(serializer.WriteText(data.get()), written);
}

// The three points of a path (0,0,0), (10,0,0), (10,10,0), crossed at even
// speed from frame 0 to frame 100.
std::string PathText(const char* type) {
  return Outer(Inner(type, PathKey("{0,0,0}") + PathKey("{10,0,0}") + PathKey("{10,10,0}")) +
               Inner("LINE", Key(0, 0) + Key(100, 1)));
}

TEST(PercentCompositeCalculator, TheDirectionOfTravel) {
  const PercentCompositeCurvSerializer<KOVVec3_2> serializer;
  auto path = serializer.ReadText(PathText("LINE").c_str());
  ASSERT_NE(path, nullptr);
  auto at = [&](float frame) {
    KOVVec3_2 value;
    EXPECT_TRUE(path->Calculate(frame, &value, nullptr));
    return value;
  };
  // At frame 50 the point less the point at 49.99.
  const KOVVec3_2 middle = at(50);
  const KOVVec3_2 before = at(49.99f);
  EXPECT_FLOAT_EQ(middle.first.x, 10);
  EXPECT_FLOAT_EQ(middle.first.y, 0);
  EXPECT_FLOAT_EQ(middle.second.x, middle.first.x - before.first.x);
  EXPECT_GT(middle.second.x, 0);
  // At frame 0 the point at 0.01 less the point.
  const KOVVec3_2 start = at(0);
  EXPECT_GT(start.second.x, 0);
  EXPECT_FLOAT_EQ(start.second.x, at(0.01f).first.x - start.first.x);
  // Between 0.0001 and 0.01 the path's own second vector: zero, as read.
  const KOVVec3_2 early = at(0.005f);
  EXPECT_TRUE(early.second.x == 0 && early.second.y == 0 && early.second.z == 0);
  // Late on the path the direction turns with it.
  EXPECT_GT(at(80).second.y, 0);
  EXPECT_FLOAT_EQ(at(80).second.x, 0);
}

TEST(PercentCompositeCalculator, ComponentsFramesAndFailures) {
  const PercentCompositeCurvSerializer<KOVVec3> serializer;
  auto path = serializer.ReadText(PathText("BEZIER").c_str());
  ASSERT_NE(path, nullptr);
  int count = 0;
  EXPECT_EQ(path->GetFrames(-1, nullptr, &count), -1);
  EXPECT_EQ(FramesOf(*path, 1), (std::vector<float>{0, 100}));
  EXPECT_EQ(FramesOf(*path, 0), (std::vector<float>{0, 0.5f, 1}));
  EXPECT_EQ(path->GetInterpretationType(-1), kCurvBezier);
  EXPECT_EQ(path->GetInterpretationType(1), kCurvLine);
  EXPECT_EQ(path->GetInterpretationType(2), kCurvUnknown);
  // The timing component gives its own text; the path its point at the
  // fraction of the frame.
  EXPECT_STREQ(path->GetValueText(1, 50), "0.500000");
  EXPECT_STREQ(path->GetValueText(0, 100), "{10.000000,10.000000,0.000000}");
  EXPECT_STREQ(path->GetValueText(-1, 100), "{10.000000,10.000000,0.000000}");
  EXPECT_EQ(path->GetValueText(2, 100), nullptr);

  // Without its timing curve, or with a path that reads as none: null.
  const std::string path_only = Outer(Inner("LINE", PathKey("{0,0,0}")));
  EXPECT_EQ(serializer.ReadText(path_only.c_str()), nullptr);
  EXPECT_EQ(serializer.ReadText(Outer(Inner("Linear", PathKey("{0,0,0}")) + Inner("LINE", Key(0, 0))).c_str()),
            nullptr);
  EXPECT_EQ(serializer.ReadText(Outer(Inner("LINE", PathKey("{0,0,0}")) + Inner("Linear", Key(0, 0))).c_str()),
            nullptr);
  // A timing curve without nodes gives no value.
  auto untimed = serializer.ReadText(Outer(Inner("LINE", PathKey("{0,0,0}")) + Inner("LINE", "")).c_str());
  ASSERT_NE(untimed, nullptr);
  KOVVec3 point;
  EXPECT_FALSE(untimed->Calculate(1, &point, nullptr));
  EXPECT_EQ(untimed->GetValueText(-1, 1), nullptr);
  EXPECT_EQ(untimed->GetValueText(0, 1), nullptr);
}

TEST(PercentCompositeCalculator, WrittenAndReadBack) {
  const PercentCompositeCurvSerializer<KOVVec3_2> serializer;
  auto path = serializer.ReadText(PathText("POINT").c_str());
  ASSERT_NE(path, nullptr);
  auto data = path->CreateCurvData();
  ASSERT_EQ(data->Children.size(), 2u);
  const std::string written = serializer.WriteText(data.get());
  EXPECT_EQ(
      written,
      "<PropertySequence InterpretationType=\"BEZIER\">"
      "<PropertySequence InterpretationType=\"POINT\">"
      "<PropertyNode Value=\"{0.000000,0.000000,0.000000}\" />"
      "<PropertyNode Value=\"{10.000000,0.000000,0.000000}\" />"
      "<PropertyNode Value=\"{10.000000,10.000000,0.000000}\" /></PropertySequence>"
      "<PropertySequence InterpretationType=\"LINE\">"
      "<PropertyNode Frame=\"0.000000\" Value=\"0.000000\" /><PropertyNode Frame=\"100.000000\" Value=\"1.000000\" />"
      "</PropertySequence></PropertySequence>");
  auto again = serializer.ReadText(written.c_str());
  ASSERT_NE(again, nullptr);
  EXPECT_STREQ(again->GetValueText(-1, 60), path->GetValueText(-1, 60));
}

}  // namespace
}  // namespace KOV_CLIENT
