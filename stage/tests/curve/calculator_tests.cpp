#include "stage/curve/calculator.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <string>
#include <vector>

#include "stage/tests/curve/curve_test_support.h"

namespace KOV_CLIENT {
namespace {

using curve_test::BezierNodes;
using curve_test::Nodes;

std::unique_ptr<CalculatorT<float>> MakeFloat(int type, const std::vector<std::pair<float, float>>& keys) {
  switch (type) {
    case kCurvPoint: return std::make_unique<PointCalculator<float>>(Nodes(keys));
    case kCurvLine: return std::make_unique<LinearCalculator<float>>(Nodes(keys));
    default: return std::make_unique<BezierCalculator<float>>(Nodes(keys));
  }
}

TEST(Calculator, EmptyCurvesGiveNothing) {
  for (int type : {kCurvPoint, kCurvLine, kCurvBezier}) {
    auto calculator = MakeFloat(type, {});
    float value = 3, frame = 4;
    EXPECT_FALSE(calculator->Calculate(1, &value, &frame));
    EXPECT_EQ(value, 3);
    EXPECT_EQ(frame, 4);
    EXPECT_EQ(calculator->GetValueText(-1, 1), nullptr);
    int count = 5;
    float frames[5];
    EXPECT_EQ(calculator->GetFrames(-1, frames, &count), 0);
    EXPECT_EQ(count, 0);
  }
}

TEST(Calculator, OneNodeAndBothEnds) {
  for (int type : {kCurvPoint, kCurvLine, kCurvBezier}) {
    // One node: its value and its frame everywhere.
    auto one = MakeFloat(type, {{4, 7}});
    for (float f : {-100.0f, 3.99f, 4.0f, 100.0f}) {
      float value = 0, frame = 0;
      ASSERT_TRUE(one->Calculate(f, &value, &frame));
      EXPECT_EQ(value, 7) << type << " " << f;
      EXPECT_EQ(frame, 4) << type << " " << f;
    }
    // Before the first node and after the last: that node, with its frame.
    auto two = MakeFloat(type, {{2, 1}, {6, 5}});
    float value = 0, frame = 0;
    ASSERT_TRUE(two->Calculate(-3, &value, &frame));
    EXPECT_EQ(value, 1);
    EXPECT_EQ(frame, 2);
    ASSERT_TRUE(two->Calculate(60, &value, &frame));
    EXPECT_EQ(value, 5);
    EXPECT_EQ(frame, 6);
  }
}

TEST(Calculator, PointHoldsFromEachNodeWithinTheTolerance) {
  PointCalculator<float> point(Nodes<float>({{0, 1}, {10, 2}, {20, 3}}));
  const std::vector<std::pair<float, float>> cases = {{9.999995f, 2}, {9.99f, 1},      {10, 2},
                                                      {15, 2},        {19.999995f, 3}, {5, 1}};
  for (const auto& [f, expected] : cases) {
    float value = 0, frame = -1;
    ASSERT_TRUE(point.Calculate(f, &value, &frame));
    EXPECT_EQ(value, expected) << f;
    EXPECT_EQ(frame, expected == 1 ? 0 : expected == 2 ? 10 : 20) << f;
  }
}

TEST(Calculator, OfNodesAtOneFrameTheLaterWins) {
  PointCalculator<int> point(Nodes<int>({{0, 1}, {5, 2}, {5, 3}, {10, 4}}));
  LinearCalculator<int> line(Nodes<int>({{0, 0}, {5, 2}, {5, 30}, {10, 40}}));
  int value = 0;
  ASSERT_TRUE(point.Calculate(5, &value, nullptr));
  EXPECT_EQ(value, 3);
  ASSERT_TRUE(point.Calculate(7, &value, nullptr));
  EXPECT_EQ(value, 3);
  ASSERT_TRUE(line.Calculate(5, &value, nullptr));
  EXPECT_EQ(value, 30);
  ASSERT_TRUE(line.Calculate(7.5f, &value, nullptr));
  EXPECT_EQ(value, 35);
}

TEST(Calculator, LineByValueType) {
  // Floats; the frame written out is f.
  LinearCalculator<float> floats(Nodes<float>({{0, 0}, {10, 20}}));
  float value = 0, frame = 0;
  ASSERT_TRUE(floats.Calculate(2.5f, &value, &frame));
  EXPECT_EQ(value, 5);
  EXPECT_EQ(frame, 2.5f);

  // int: truncated toward zero.
  LinearCalculator<int> ints(Nodes<int>({{0, 0}, {10, 10}}));
  int i = 0;
  ASSERT_TRUE(ints.Calculate(3.7f, &i, nullptr));
  EXPECT_EQ(i, 3);
  LinearCalculator<int> negative(Nodes<int>({{0, 0}, {10, -10}}));
  ASSERT_TRUE(negative.Calculate(3.7f, &i, nullptr));
  EXPECT_EQ(i, -3);
  // Past int's range in float (INT_MAX is 2^31 there) the value saturates.
  LinearCalculator<int> wide(Nodes<int>({{0, INT_MAX}, {10, INT_MAX}}));
  ASSERT_TRUE(wide.Calculate(5, &i, nullptr));
  EXPECT_EQ(i, INT_MAX);
  LinearCalculator<int> low(Nodes<int>({{0, INT_MIN}, {10, INT_MIN}}));
  ASSERT_TRUE(low.Calculate(5, &i, nullptr));
  EXPECT_EQ(i, INT_MIN);

  // bool: true as soon as the blend is not 0.
  LinearCalculator<bool> bools(Nodes<bool>({{0, false}, {10, true}}));
  for (float f : {0.001f, 5.0f, 9.0f, 11.0f}) {
    bool b = false;
    ASSERT_TRUE(bools.Calculate(f, &b, nullptr));
    EXPECT_TRUE(b) << f;
  }
  bool b = true;
  ASSERT_TRUE(bools.Calculate(0, &b, nullptr));
  EXPECT_FALSE(b);

  // An enum takes the next node's value over the whole segment, from the
  // node on.
  LinearCalculator<ZARO::EKOVBEAMTYPE> beams(
      Nodes<ZARO::EKOVBEAMTYPE>({{0, ZARO::E_KOV_BEAM_VOL}, {10, ZARO::E_KOV_BEAM_EX}}));
  ZARO::EKOVBEAMTYPE beam{};
  ASSERT_TRUE(beams.Calculate(-0.001f, &beam, nullptr));
  EXPECT_EQ(beam, ZARO::E_KOV_BEAM_VOL);
  for (float f : {0.0f, 0.001f, 9.9f}) {
    ASSERT_TRUE(beams.Calculate(f, &beam, nullptr));
    EXPECT_EQ(beam, ZARO::E_KOV_BEAM_EX) << f;
  }

  // Vectors and matrices float by float.
  LinearCalculator<KOVVec3_2> pairs(Nodes<KOVVec3_2>({{0, {{0, 0, 0}, {2, 2, 2}}}, {4, {{4, 8, -4}, {2, 6, 2}}}}));
  KOVVec3_2 pair;
  ASSERT_TRUE(pairs.Calculate(1, &pair, nullptr));
  EXPECT_TRUE(pair == (KOVVec3_2{{1, 2, -1}, {2, 3, 2}}));
  KOVMat4 m0, m1;
  m1.m[15] = 8;
  LinearCalculator<KOVMat4> matrices(Nodes<KOVMat4>({{0, m0}, {8, m1}}));
  KOVMat4 m;
  ASSERT_TRUE(matrices.Calculate(2, &m, nullptr));
  EXPECT_EQ(m.m[15], 2);
  EXPECT_EQ(m.m[0], 0);
}

TEST(Calculator, BezierExamplesAtFrameFive) {
  // Both handle frames at 5: t = 0.5, value 5.
  BezierCalculator<float> middle(BezierNodes<float>({{{0, 0}, 0, 0, {5, 0}}, {{5, 10}, 10, 10, {0, 0}}}));
  float value = 0, frame = 0;
  ASSERT_TRUE(middle.Calculate(5, &value, &frame));
  EXPECT_FLOAT_EQ(value, 5);
  EXPECT_EQ(frame, 5);

  // Handles a third of the way, on the chord: the solver's linear branch,
  // the same values as Line.
  BezierCalculator<float> thirds(
      BezierNodes<float>({{{0, 0}, 0, 0, {10.0f / 3, 10.0f / 3}}, {{20.0f / 3, 20.0f / 3}, 10, 10, {0, 0}}}));
  LinearCalculator<float> line(Nodes<float>({{0, 0}, {10, 10}}));
  for (float f : {1.0f, 2.5f, 5.0f, 7.25f, 9.9f}) {
    float bezier = 0, linear = 0;
    ASSERT_TRUE(thirds.Calculate(f, &bezier, nullptr));
    ASSERT_TRUE(line.Calculate(f, &linear, nullptr));
    EXPECT_NEAR(bezier, linear, 1e-4) << f;
  }
  EXPECT_EQ(thirds.GetInterpretationType(-1), kCurvBezier);
  // Straight, so Optimize makes it a Line curve, exported as one.
  thirds.Optimize();
  EXPECT_EQ(thirds.GetInterpretationType(-1), kCurvLine);
  ASSERT_TRUE(thirds.Calculate(2.5f, &value, &frame));
  EXPECT_FLOAT_EQ(value, 2.5f);
  EXPECT_EQ(frame, 2.5f);
  EXPECT_EQ(thirds.CreateCurvData()->Type, kCurvLine);
}

TEST(Calculator, BezierByValueType) {
  // int: coefficients in integers, the polynomial in float, truncated.
  BezierCalculator<int> ints(BezierNodes<int>({{{0, 0}, 0, 0, {5, 0}}, {{5, 10}, 10, 10, {0, 0}}}));
  int i = 0;
  ASSERT_TRUE(ints.Calculate(5, &i, nullptr));
  EXPECT_EQ(i, 5);
  // The coefficients of int's extremes are exact: the midpoint is
  // (P0 + 3 P1 + 3 P2 + P3) / 8 within float's steps. Past int's range the
  // value saturates.
  BezierCalculator<int> extremes(
      BezierNodes<int>({{{0, 0}, 0, INT_MAX, {5, INT_MIN}}, {{5, INT_MAX}, 10, INT_MAX, {0, 0}}}));
  ASSERT_TRUE(extremes.Calculate(5, &i, nullptr));
  EXPECT_NEAR(i, 536870911, 64);
  BezierCalculator<int> high(
      BezierNodes<int>({{{0, 0}, 0, INT_MAX, {5, INT_MAX}}, {{5, INT_MAX}, 10, INT_MAX, {0, 0}}}));
  ASSERT_TRUE(high.Calculate(5, &i, nullptr));
  EXPECT_EQ(i, INT_MAX);
  // bool: each coefficient reduced to 1 when not 0.
  BezierCalculator<bool> bools(
      BezierNodes<bool>({{{0, false}, 0, false, {5, false}}, {{5, false}, 10, true, {0, false}}}));
  bool b = false;
  ASSERT_TRUE(bools.Calculate(5, &b, nullptr));
  EXPECT_TRUE(b);
  // Enums hold the node's value over the segment.
  BezierCalculator<ZARO::LightAffectParam> enums(BezierNodes<ZARO::LightAffectParam>(
      {{{0, ZARO::AFFECT_ALL}, 0, ZARO::AFFECT_SCENE_ONLY, {5, ZARO::AFFECT_ALL}},
       {{5, ZARO::AFFECT_ALL}, 10, ZARO::AFFECT_ACTOR_ONLY, {0, ZARO::AFFECT_ALL}}}));
  ZARO::LightAffectParam affect{};
  ASSERT_TRUE(enums.Calculate(9, &affect, nullptr));
  EXPECT_EQ(affect, ZARO::AFFECT_SCENE_ONLY);
  // Vectors float by float.
  BezierCalculator<KOVVec3> vectors(BezierNodes<KOVVec3>(
      {{{0, {}}, 0, {0, 0, 0}, {5, {0, 0, 0}}}, {{5, {10, 20, -10}}, 10, {10, 20, -10}, {0, {}}}}));
  KOVVec3 v;
  ASSERT_TRUE(vectors.Calculate(5, &v, nullptr));
  EXPECT_FLOAT_EQ(v.x, 5);
  EXPECT_FLOAT_EQ(v.y, 10);
  EXPECT_FLOAT_EQ(v.z, -5);
}

TEST(Calculator, BezierFallsBackWhenNoParameterIsFound) {
  // A handle at the end of float's range leaves the solver no root anywhere.
  BezierCalculator<float> curve(BezierNodes<float>({{{0, 0}, 0, 1, {FLT_MAX, 0}}, {{10, 0}, 10, 2, {0, 0}}}));
  float value = 0, frame = -1;
  // No value found yet: the segment's first node, no frame written out.
  ASSERT_TRUE(curve.Calculate(5, &value, &frame));
  EXPECT_EQ(value, 1);
  EXPECT_EQ(frame, -1);
  // After a value past the node, that value is given again.
  ASSERT_TRUE(curve.Calculate(20, &value, &frame));
  EXPECT_EQ(value, 2);
  EXPECT_EQ(frame, 10);
  frame = -1;
  ASSERT_TRUE(curve.Calculate(5, &value, &frame));
  EXPECT_EQ(value, 2);
  EXPECT_EQ(frame, -1);

  // Stepping back past the segment's start gives the start (t = 0) at the
  // frame stepped to.
  BezierCalculator<float> shortSegment(
      BezierNodes<float>({{{0, 0}, 0, 1, {FLT_MAX, 0}}, {{0.015f, 0}, 0.015f, 2, {0, 0}}}));
  ASSERT_TRUE(shortSegment.Calculate(0.012f, &value, &frame));
  EXPECT_EQ(value, 1);
  EXPECT_EQ(frame, 0.012f - 0.01f - 0.01f);
}

TEST(Calculator, TheLastSegmentIsRememberedWithTheWalksResults) {
  // Frames forward, back and repeated, over repeated node frames: the same
  // answers as a calculator that walks from the first node every time.
  const std::vector<std::pair<float, float>> keys = {{0, 0}, {1, 10}, {1, 20}, {2, 5}, {2.00001f, 7}, {5, 1}, {9, 3}};
  LinearCalculator<float> remembering(Nodes(keys));
  unsigned seed = 7;
  for (int i = 0; i < 400; ++i) {
    seed = seed * 1103515245u + 12345u;
    const float f = i % 5 == 0 ? static_cast<float>(seed % 1100) / 100 - 1 : static_cast<float>(i) / 40 - 0.5f;
    LinearCalculator<float> fresh(Nodes(keys));
    float a = 0, b = 0, fa = 0, fb = 0;
    ASSERT_TRUE(remembering.Calculate(f, &a, &fa));
    ASSERT_TRUE(fresh.Calculate(f, &b, &fb));
    ASSERT_EQ(a, b) << f;
    ASSERT_EQ(fa, fb) << f;
  }
}

TEST(Calculator, FramesTextsAndTheCapacityProtocol) {
  LinearCalculator<float> curve(Nodes<float>({{0, 1}, {5, 2}, {10, 3}}));
  int count = 0;
  EXPECT_EQ(curve.GetFrames(-1, nullptr, &count), 0);
  EXPECT_EQ(count, 3);
  float frames[3] = {};
  count = 2;
  EXPECT_EQ(curve.GetFrames(-1, frames, &count), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(frames[0], 0);
  count = 3;
  EXPECT_EQ(curve.GetFrames(-1, frames, &count), 3);
  EXPECT_TRUE(frames[0] == 0 && frames[1] == 5 && frames[2] == 10);
  count = 3;
  EXPECT_EQ(curve.GetFrames(0, frames, &count), 0);
  EXPECT_EQ(count, 3);

  EXPECT_STREQ(curve.GetValueText(-1, 2.5f), "1.500000");
  EXPECT_STREQ(curve.GetValueText(7, 10), "3.000000");
}

TEST(Calculator, SetValueTextFindsTheNodeWithinTheTolerance) {
  PointCalculator<float> point(Nodes<float>({{0, 1}, {10, 2}}));
  point.SetValueText(-1, 10.000004f, "5");
  point.SetValueText(-1, 10.0001f, "6");
  point.SetValueText(0, 10, "7");
  float value = 0;
  ASSERT_TRUE(point.Calculate(10, &value, nullptr));
  EXPECT_EQ(value, 5);

  // Bezier handles move with the value: numbers by the change, a bool to
  // true when it changed, text not at all.
  BezierCalculator<float> floats(BezierNodes<float>({{{7, 8}, 10, 10, {12, 11}}}));
  floats.SetValueText(-1, 10, "15");
  const CurvHandles<float>& handles = floats.GetNodes().Handles.front();
  EXPECT_EQ(floats.GetNodes().Nodes.front().Value, 15);
  EXPECT_EQ(handles.PreNode.Value, 13);
  EXPECT_EQ(handles.NextNode.Value, 16);
  EXPECT_EQ(handles.PreNode.Frame, 7);

  BezierCalculator<KOVVec3> vectors(BezierNodes<KOVVec3>({{{0, {1, 1, 1}}, 0, {1, 2, 3}, {0, {0, 0, 0}}}}));
  vectors.SetValueText(-1, 0, "{2,2,2}");
  const CurvHandles<KOVVec3>& vhandles = vectors.GetNodes().Handles.front();
  EXPECT_TRUE(vhandles.PreNode.Value.x == 2 && vhandles.PreNode.Value.y == 1 && vhandles.PreNode.Value.z == 0);

  BezierCalculator<bool> bools(
      BezierNodes<bool>({{{0, false}, 0, false, {0, false}}, {{0, false}, 5, true, {0, false}}}));
  bools.SetValueText(-1, 0, "false");
  bools.SetValueText(-1, 5, "false");
  const CurvHandles<bool>& unchanged = bools.GetNodes().Handles.front();
  const CurvHandles<bool>& changed = bools.GetNodes().Handles.back();
  EXPECT_FALSE(unchanged.PreNode.Value);
  EXPECT_TRUE(changed.PreNode.Value && changed.NextNode.Value);

  BezierCalculator<std::string> texts(BezierNodes<std::string>({{{0, "p"}, 0, "a", {0, "n"}}}));
  texts.SetValueText(-1, 0, "b");
  const CurvHandles<std::string>& thandles = texts.GetNodes().Handles.front();
  EXPECT_EQ(texts.GetNodes().Nodes.front().Value, "b");
  EXPECT_EQ(thandles.PreNode.Value, "p");
  EXPECT_EQ(thandles.NextNode.Value, "n");
}

TEST(Calculator, OptimizeDropsRepeatedValuesOnly) {
  PointCalculator<float> same(Nodes<float>({{0, 1}, {5, 1}, {9, 1}}));
  same.Optimize();
  ASSERT_EQ(same.GetNodes().Nodes.size(), 1u);
  EXPECT_EQ(same.GetNodes().Nodes.front().Frame, 0);
  PointCalculator<float> differ(Nodes<float>({{0, 1}, {5, 2}, {9, 1}}));
  differ.Optimize();
  EXPECT_EQ(differ.GetNodes().Nodes.size(), 3u);

  // A bent Bezier segment keeps the whole curve as it is.
  BezierCalculator<float> bent(
      BezierNodes<float>({{{0, 0}, 0, 0, {3, 3}}, {{7, 7}, 10, 10, {13, 13}}, {{17, 18}, 20, 20, {0, 0}}}));
  bent.Optimize();
  EXPECT_EQ(bent.GetInterpretationType(-1), kCurvBezier);
  EXPECT_EQ(bent.GetNodes().Nodes.size(), 3u);
  // A one-node Bezier curve becomes a Line curve.
  BezierCalculator<float> single(BezierNodes<float>({{{0, 0}, 0, 0, {3, 3}}}));
  single.Optimize();
  EXPECT_EQ(single.GetInterpretationType(-1), kCurvLine);
  // Enums are straight when the outgoing handle holds the next value.
  BezierCalculator<ZARO::EKOVBEAMTYPE> beams(BezierNodes<ZARO::EKOVBEAMTYPE>(
      {{{0, ZARO::E_KOV_BEAM_VOL}, 0, ZARO::E_KOV_BEAM_VOL, {3, ZARO::E_KOV_BEAM_EX}},
       {{7, ZARO::E_KOV_BEAM_VOL}, 10, ZARO::E_KOV_BEAM_EX, {0, ZARO::E_KOV_BEAM_VOL}}}));
  beams.Optimize();
  EXPECT_EQ(beams.GetInterpretationType(-1), kCurvLine);
}

TEST(Calculator, CurveDataHandsTheNodesOverOnce) {
  // Data and calculator destroyed in both orders, after a second export.
  for (bool data_first : {false, true}) {
    auto calculator = std::make_unique<BezierCalculator<float>>(
        BezierNodes<float>({{{0, 0}, 0, 0, {2, 1}}, {{8, 9}, 10, 10, {0, 0}}}));
    std::unique_ptr<CurvDataT<float>> first = calculator->CreateCurvData();
    EXPECT_FALSE(calculator->OwnsNodes());
    EXPECT_EQ(first->Type, kCurvBezier);
    EXPECT_EQ(first->Nodes.get(), &calculator->GetNodes());
    std::unique_ptr<CurvDataT<float>> second = calculator->CreateCurvData();
    ASSERT_NE(second->Nodes, nullptr);
    EXPECT_NE(second->Nodes.get(), first->Nodes.get());
    ASSERT_EQ(second->Nodes->Nodes.size(), 2u);
    ASSERT_EQ(second->Nodes->Handles.size(), 2u);  // the copy keeps the handles
    EXPECT_EQ(second->Nodes->Handles.front().NextNode.Value, 1);
    // The calculator goes on reading the nodes the first data owns.
    float value = 0;
    ASSERT_TRUE(calculator->Calculate(10, &value, nullptr));
    EXPECT_EQ(value, 10);
    if (data_first) {
      first.reset();
      second.reset();
      calculator.reset();
    } else {
      calculator.reset();
      first.reset();
    }
  }
}

TEST(Calculator, PercentBezierByFraction) {
  PercentBezierCalculator<KOVVec3> path(
      BezierNodes<KOVVec3>({{{0, {}}, 0, {0, 0, 0}, {0, {0, 0, 0}}}, {{0, {10, 0, 0}}, 1, {10, 0, 0}, {0, {}}}}));
  KOVVec3 point;
  ASSERT_TRUE(path.CalculateByPercent(0.5f, &point));
  EXPECT_FLOAT_EQ(point.x, 5);
  ASSERT_TRUE(path.CalculateByPercent(2, &point));
  EXPECT_EQ(point.x, 10);
  PercentBezierCalculator<KOVVec3> empty(nullptr);
  EXPECT_FALSE(empty.CalculateByPercent(0.5f, &point));
}

}  // namespace
}  // namespace KOV_CLIENT
