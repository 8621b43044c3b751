#include "stage/curve/curve_solver.h"

#include <gtest/gtest.h>

#include <cstring>

#include "stage/curve/curve_data.h"

namespace KOV_CLIENT {
namespace {

TEST(CurveTolerance, ComparisonsAllowOneHundredThousandth) {
  EXPECT_TRUE(FloatGreaterOrEqual(1.0f, 1.000009f));
  EXPECT_FALSE(FloatGreaterOrEqual(1.0f, 1.00002f));
  EXPECT_TRUE(FloatGreaterOrEqual(2.0f, 1.0f));
  EXPECT_TRUE(FloatLessOrEqual(1.000009f, 1.0f));
  EXPECT_FALSE(FloatLessOrEqual(1.00002f, 1.0f));
  EXPECT_TRUE(FloatLessOrEqual(-5.0f, 1.0f));
  // The difference is taken in float: at 1e6 a float step is 0.0625.
  EXPECT_FALSE(FloatGreaterOrEqual(1000000.0f, 1000000.0625f));
}

TEST(CurveSolver, BranchesAndRoots) {
  float t = -1;
  // Control frames a third apart make the cubic and square terms vanish:
  // the linear branch gives t = x.
  for (float x : {0.0f, 0.25f, 0.5f, 1.0f}) {
    ASSERT_TRUE(SolveBezierParameter(x, 0, 1.0f / 3, 2.0f / 3, 1, &t)) << x;
    EXPECT_NEAR(t, x, 1e-6) << x;
  }
  // Ease in and out.
  ASSERT_TRUE(SolveBezierParameter(0.5f, 0, 0, 1, 1, &t));
  EXPECT_NEAR(t, 0.5f, 1e-6);
  // A frame beyond the segment's end by more than the tolerance.
  EXPECT_FALSE(SolveBezierParameter(1.001f, 0, 1.0f / 3, 2.0f / 3, 1, &t));
  // Within the tolerance past either end: the root, unclamped.
  ASSERT_TRUE(SolveBezierParameter(1.000005f, 0, 1.0f / 3, 2.0f / 3, 1, &t));
  EXPECT_GT(t, 1.0f);
  ASSERT_TRUE(SolveBezierParameter(-0.000005f, 0, 1.0f / 3, 2.0f / 3, 1, &t));
  EXPECT_LT(t, 0.0f);
  // All four frames equal: no equation at all; t stays.
  t = 7;
  EXPECT_FALSE(SolveBezierParameter(3, 3, 3, 3, 3, &t));
  EXPECT_EQ(t, 7);
  // The quadratic branch (a vanishes, b does not): 0, 0, 0.5, 1.5 is
  // x(t) = 1.5 t^2.
  ASSERT_TRUE(SolveBezierParameter(0.375f, 0, 0, 0.5f, 1.5f, &t));
  EXPECT_NEAR(t, 0.5f, 1e-6);
  // Two roots in range, vertex + s first: 0, 1, 1, 0 is x(t) = 3t - 3t^2.
  ASSERT_TRUE(SolveBezierParameter(0.5f, 0, 1, 1, 0, &t));
  EXPECT_NEAR(t, 0.788675f, 1e-5);
  // The vertex alone beyond reach: a negative discriminant.
  EXPECT_FALSE(SolveBezierParameter(0.8f, 0, 1, 1, 0, &t));
}

TEST(CurveSolver, TheOneRootInRangeWinsWhereverItStands) {
  // x(t) - x = k (t + 0.5)(t - 0.25)(t - 2): frames p0 = 0, p1 = -0.625k/3,
  // p2 = -k, p3 = -1.375k, x = -0.25k. The scale k turns the root order.
  for (float k : {1.0f, -1.0f, 2.0f, -0.5f}) {
    float t = -1;
    ASSERT_TRUE(SolveBezierParameter(-0.25f * k, 0, -0.625f * k / 3, -k, -1.375f * k, &t)) << k;
    EXPECT_NEAR(t, 0.25f, 1e-4) << k;
  }
}

TEST(CurveSolver, SetComponentIgnoresIndexesOutsideTheValue) {
  KOVVec4 v{1, 2, 3, 4};
  SetComponent(v, 9, 4);
  SetComponent(v, 9, -1);
  EXPECT_TRUE(v.x == 1 && v.y == 2 && v.z == 3 && v.w == 4);
  SetComponent(v, 9, 3);
  EXPECT_EQ(v.w, 9);

  KOVMat3 m;
  SetComponent(m, 5, 9);
  for (float f : m.m) EXPECT_EQ(f, 0);
  SetComponent(m, 5, 7);  // row 2, column 1
  EXPECT_EQ(m.m[7], 5);

  KOVColor c(0, 0, 0, 0);
  SetComponent(c, 0.5f, 3);
  EXPECT_EQ(c.a, 0.5f);
  KOVVec3 p;
  SetComponent(p, 1, 3);
  SetComponent(p, 2, 2);
  EXPECT_TRUE(p.x == 0 && p.y == 0 && p.z == 2);
  KOVVec3_2 pair;
  SetComponent(pair, 6, 5);
  SetComponent(pair, 6, 6);
  EXPECT_EQ(pair.second.z, 6);
  EXPECT_EQ(pair.first.z, 0);
}

TEST(CurveSolver, StraightSegments) {
  // Keys (0, 0) and (10, 10); a handle is on the line where its value is its frame.
  const CurvNode<float> k0{0, 0}, k1{10, 10};
  EXPECT_TRUE(IsBezierSegmentLinear(k0, {3, 3}, {7, 7}, k1));
  EXPECT_FALSE(IsBezierSegmentLinear(k0, {3, 3}, {7, 7.001f}, k1));
  EXPECT_FALSE(IsBezierSegmentLinear(k0, {3, 3.001f}, {7, 7}, k1));
  // Handles off the keys' frames may still lie on the line.
  EXPECT_TRUE(IsBezierSegmentLinear(k0, {-5, -5}, {7, 7}, k1));
  // Keys at one frame make no line.
  EXPECT_FALSE(IsBezierSegmentLinear(k0, {0, 0}, {0, 0}, k0));
}

}  // namespace
}  // namespace KOV_CLIENT
