#include "stage/curve/curve_serializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "stage/tests/curve/curve_test_support.h"

namespace KOV_CLIENT {
namespace {

using curve_test::BezierNodes;
using curve_test::Nodes;

std::string Sequence(const char* type, const std::string& nodes) {
  return std::string("<PropertySequence InterpretationType=\"") + type + "\">" + nodes + "</PropertySequence>";
}

std::vector<float> FramesOf(const ICalculator& calculator) {
  int count = 0;
  calculator.GetFrames(-1, nullptr, &count);
  std::vector<float> frames(static_cast<std::size_t>(count));
  calculator.GetFrames(-1, frames.data(), &count);
  return frames;
}

TEST(CurveSerializer, InterpretationTypesInAnyLetterCase) {
  const NormalCurvSerializer<float> serializer;
  const std::string node = "<PropertyNode Frame=\"1\" Value=\"2\" />";
  const std::vector<std::pair<const char*, int>> cases = {
      {"BEZIER", kCurvBezier}, {"Bezier", kCurvBezier}, {"bezier", kCurvBezier}, {"POINT", kCurvPoint},
      {"point", kCurvPoint},   {"LINE", kCurvLine},     {"line", kCurvLine}};
  for (const auto& [name, type] : cases) {
    auto calculator = serializer.ReadText(Sequence(name, node).c_str());
    ASSERT_NE(calculator, nullptr) << name;
    EXPECT_EQ(calculator->GetInterpretationType(-1), type) << name;
  }
  for (const char* name : {"Linear", "UNKNOWN", "", "Bezier "}) {
    EXPECT_EQ(serializer.ReadText(Sequence(name, node).c_str()), nullptr) << name;
  }
  // No type at all.
  EXPECT_EQ(serializer.ReadText(("<PropertySequence>" + node + "</PropertySequence>").c_str()), nullptr);
  EXPECT_EQ(InterpretationTypeName(3), "UNKNOWN");
  EXPECT_EQ(InterpretationTypeName(4), "");
  EXPECT_EQ(InterpretationTypeName(-1), "");
}

TEST(CurveSerializer, TextsThatGiveNoCurve) {
  const NormalCurvSerializer<float> serializer;
  for (const char* text :
       {"", "not xml", "<PropertySequence InterpretationType=\"LINE\">", "<Other InterpretationType=\"LINE\" />"}) {
    EXPECT_EQ(serializer.ReadText(text), nullptr) << text;
  }
  EXPECT_EQ(serializer.ReadText(nullptr), nullptr);
  // No nodes is still a curve; it gives no value.
  auto empty = serializer.ReadText("<PropertySequence InterpretationType=\"LINE\" />");
  ASSERT_NE(empty, nullptr);
  float value = 0;
  EXPECT_FALSE(empty->Calculate(0, &value, nullptr));
}

TEST(CurveSerializer, NodesComeBackSortedAndStable) {
  const NormalCurvSerializer<int> serializer;
  auto calculator = serializer.ReadText(Sequence("POINT",
                                                 "<PropertyNode Frame=\"5\" Value=\"1\" />"
                                                 "<PropertyNode Frame=\"1\" Value=\"2\" />"
                                                 "<PropertyNode Frame=\"5\" Value=\"3\" />"
                                                 "<PropertyNode Frame=\"-2\" Value=\"4\" />"
                                                 "<Other Frame=\"0\" Value=\"9\" />"
                                                 "<PropertyNode Frame=\"5\" Value=\"5\" />")
                                            .c_str());
  ASSERT_NE(calculator, nullptr);
  const auto& nodes = static_cast<const BaseCalculator<int>&>(*calculator).GetNodes().Nodes;
  std::vector<std::pair<float, int>> order;
  for (const auto& node : nodes) order.emplace_back(node.Frame, node.Value);
  EXPECT_EQ(order, (std::vector<std::pair<float, int>>{{-2, 4}, {1, 2}, {5, 1}, {5, 3}, {5, 5}}));
}

TEST(CurveSerializer, MissingAttributesLeaveZeros) {
  const NormalCurvSerializer<KOVVec3> serializer;
  auto calculator =
      serializer.ReadText(Sequence("BEZIER",
                                   "<PropertyNode Value=\"{1,2,3}\"><PreNode Value=\"{4,4,4}\" /></PropertyNode>"
                                   "<PropertyNode Frame=\"8\" />")
                              .c_str());
  ASSERT_NE(calculator, nullptr);
  const CurvNodes<KOVVec3>& nodes = static_cast<const BaseCalculator<KOVVec3>&>(*calculator).GetNodes();
  ASSERT_EQ(nodes.Nodes.size(), 2u);
  ASSERT_EQ(nodes.Handles.size(), 2u);
  const CurvNode<KOVVec3>& first = nodes.Nodes.front();
  EXPECT_EQ(first.Frame, 0);
  EXPECT_EQ(first.Value.z, 3);
  EXPECT_EQ(nodes.Handles.front().PreNode.Frame, 0);
  EXPECT_EQ(nodes.Handles.front().PreNode.Value.x, 4);
  EXPECT_EQ(nodes.Handles.front().NextNode.Value.x, 0);
  const CurvNode<KOVVec3>& second = nodes.Nodes.back();
  EXPECT_EQ(second.Frame, 8);
  EXPECT_TRUE(second.Value.x == 0 && second.Value.y == 0 && second.Value.z == 0);
}

TEST(CurveSerializer, WrittenFormsByteForByte) {
  const NormalCurvSerializer<float> serializer;
  PointCalculator<float> point(Nodes<float>({{0, 1}, {2.5f, -2}}));
  EXPECT_EQ(serializer.WriteText(point.CreateCurvData().get()),
            "<PropertySequence InterpretationType=\"POINT\">"
            "<PropertyNode Frame=\"0.000000\" Value=\"1.000000\" />"
            "<PropertyNode Frame=\"2.500000\" Value=\"-2.000000\" />"
            "</PropertySequence>");
  BezierCalculator<float> bezier(BezierNodes<float>({{{-1, 0.5f}, 0, 1, {1, 2}}}));
  EXPECT_EQ(serializer.WriteText(bezier.CreateCurvData().get()),
            "<PropertySequence InterpretationType=\"BEZIER\">"
            "<PropertyNode Frame=\"0.000000\" Value=\"1.000000\">"
            "<PreNode Frame=\"-1.000000\" Value=\"0.500000\" /><NextNode Frame=\"1.000000\" Value=\"2.000000\" />"
            "</PropertyNode></PropertySequence>");
  // Data of another value type writes the sequence alone.
  const CurvDataT<int> ints(kCurvLine, Nodes<int>({{0, 1}}));
  EXPECT_EQ(serializer.WriteText(&ints), "<PropertySequence InterpretationType=\"LINE\" />");
  EXPECT_EQ(serializer.WriteText(nullptr), "<PropertySequence InterpretationType=\"UNKNOWN\" />");
}

TEST(CurveSerializer, ABezierCurveRoundTripsToSixDecimals) {
  const NormalCurvSerializer<KOVVec4> serializer;
  BezierCalculator<KOVVec4> original(
      BezierNodes<KOVVec4>({{{-0.3333333f, {0.1f, 0.2f, 0.3f, 0.4f}}, 0.1234567f, {1, 2, 3, 4}, {2.25f, {5, 6, 7, 8}}},
                            {{7.5f, {-1, -2, -3, -4}}, 10, {9, 9, 9, 9}, {12.0000004f, {0, 0, 0, 1}}}}));
  // The data owns the nodes now, the calculator reads them: it stays.
  const std::unique_ptr<CurvDataT<KOVVec4>> data = original.CreateCurvData();
  const std::string text = serializer.WriteText(data.get());
  auto read = serializer.ReadText(text.c_str());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetInterpretationType(-1), kCurvBezier);
  const CurvNodes<KOVVec4>& a = original.GetNodes();
  const CurvNodes<KOVVec4>& b = static_cast<const BaseCalculator<KOVVec4>&>(*read).GetNodes();
  ASSERT_EQ(a.Nodes.size(), b.Nodes.size());
  ASSERT_EQ(b.Handles.size(), b.Nodes.size());
  for (std::size_t k = 0; k < a.Nodes.size(); ++k) {
    const CurvHandles<KOVVec4>& x = a.Handles[k];
    const CurvHandles<KOVVec4>& y = b.Handles[k];
    for (const auto& [p, q] : {std::pair{&x.PreNode, &y.PreNode}, {&x.NextNode, &y.NextNode}}) {
      EXPECT_NEAR(p->Frame, q->Frame, 5e-7);
      EXPECT_NEAR(p->Value.w, q->Value.w, 5e-7);
    }
    EXPECT_NEAR(a.Nodes[k].Frame, b.Nodes[k].Frame, 5e-7);
    EXPECT_NEAR(a.Nodes[k].Value.y, b.Nodes[k].Value.y, 5e-7);
  }
  // Written again, the text is the same.
  EXPECT_EQ(serializer.WriteText(read->CreateCurvData().get()), text);
}

TEST(CurveSerializer, PathFractions) {
  const PercentNormalCurvSerializer<KOVVec3> serializer;
  // One node: fraction 0.
  auto one = serializer.ReadText(Sequence("LINE", "<PropertyNode Frame=\"4\" Value=\"{1,1,1}\" />").c_str());
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(FramesOf(*one), std::vector<float>{0});
  // Points that coincide keep their document frames, but the first, and
  // their order.
  auto same = serializer.ReadText(Sequence("LINE",
                                           "<PropertyNode Frame=\"4\" Value=\"{1,1,1}\" />"
                                           "<PropertyNode Frame=\"9\" Value=\"{1,1,1}\" />"
                                           "<PropertyNode Frame=\"2\" Value=\"{1,1,1}\" />")
                                      .c_str());
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(FramesOf(*same), (std::vector<float>{0, 9, 2}));
  // Distances 1 and 3: 0, a quarter, exactly 1.
  auto three = serializer.ReadText(Sequence("LINE",
                                            "<PropertyNode Value=\"{0,0,0}\" />"
                                            "<PropertyNode Value=\"{0,1,0}\" />"
                                            "<PropertyNode Value=\"{0,1,3}\" />")
                                       .c_str());
  ASSERT_NE(three, nullptr);
  const std::vector<float> frames = FramesOf(*three);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0], 0);
  EXPECT_NEAR(frames[1], 0.25f, 1e-6);
  EXPECT_EQ(frames[2], 1);
  // Distances past float's range make fractions that are no number; they
  // sort last.
  auto far = serializer.ReadText(Sequence("LINE",
                                          "<PropertyNode Value=\"{0,0,0}\"/><PropertyNode Value=\"{3e38,0,0}\"/>"
                                          "<PropertyNode Value=\"{-3e38,0,0}\"/><PropertyNode Value=\"{0,0,0}\"/>")
                                     .c_str());
  ASSERT_NE(far, nullptr);
  const std::vector<float> far_frames = FramesOf(*far);
  ASSERT_EQ(far_frames.size(), 4u);
  EXPECT_EQ(far_frames[0], 0);
  EXPECT_EQ(far_frames[1], 1);
  EXPECT_TRUE(std::isnan(far_frames[2]) && std::isnan(far_frames[3]));
  // Pairs measure their first vectors.
  const PercentNormalCurvSerializer<KOVVec3_2> pairs;
  auto pair = pairs.ReadText(Sequence("BEZIER",
                                      "<PropertyNode Value=\"{0,0,0}\" />"
                                      "<PropertyNode Value=\"{2,0,0}\" />"
                                      "<PropertyNode Value=\"{2,0,2}\" />")
                                 .c_str());
  ASSERT_NE(pair, nullptr);
  EXPECT_NEAR(FramesOf(*pair)[1], 0.5f, 1e-6);
  EXPECT_NE(dynamic_cast<PercentBezierCalculator<KOVVec3_2>*>(pair.get()), nullptr);
}

TEST(CurveSerializer, PathsAreWrittenWithoutFrames) {
  const PercentNormalCurvSerializer<KOVVec3> serializer;
  BezierCalculator<KOVVec3> path(BezierNodes<KOVVec3>({{{0.1f, {1, 0, 0}}, 0, {0, 0, 0}, {0.2f, {2, 0, 0}}}}));
  EXPECT_EQ(serializer.WriteText(path.CreateCurvData().get()),
            "<PropertySequence InterpretationType=\"BEZIER\">"
            "<PropertyNode Value=\"{0.000000,0.000000,0.000000}\">"
            "<PreNode Value=\"{1.000000,0.000000,0.000000}\" /><NextNode Value=\"{2.000000,0.000000,0.000000}\" />"
            "</PropertyNode></PropertySequence>");
}

TEST(CurveSerializer, BoundsGiveNoCurve) {
  const NormalCurvSerializer<bool> serializer;
  std::string nodes;
  for (std::size_t i = 0; i < kMaxCurvNodes; ++i) nodes += "<PropertyNode/>";
  auto at_bound = serializer.ReadText(Sequence("POINT", nodes).c_str());
  ASSERT_NE(at_bound, nullptr);
  int count = 0;
  at_bound->GetFrames(-1, nullptr, &count);
  EXPECT_EQ(count, static_cast<int>(kMaxCurvNodes));
  EXPECT_EQ(serializer.ReadText(Sequence("POINT", nodes + "<PropertyNode/>").c_str()), nullptr);

  // A text of exactly the bound reads; one byte more does not.
  const std::string close = "</PropertySequence>";
  std::string text = Sequence("POINT", "<PropertyNode Frame=\"1\" Value=\"true\" />");
  text.insert(text.size() - close.size(), kMaxCurvTextBytes - text.size(), ' ');
  ASSERT_EQ(text.size(), kMaxCurvTextBytes);
  EXPECT_NE(serializer.ReadText(text.c_str()), nullptr);
  text.insert(text.size() - close.size(), " ");
  EXPECT_EQ(serializer.ReadText(text.c_str()), nullptr);
}

}  // namespace
}  // namespace KOV_CLIENT
