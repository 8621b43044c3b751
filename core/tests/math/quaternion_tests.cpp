#include "core/math/quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

KOVVec4 Turn(float degrees, float ax, float ay, float az) {
  const double h = degrees * M_PI / 360;
  const float s = static_cast<float>(std::sin(h));
  return {ax * s, ay * s, az * s, static_cast<float>(std::cos(h))};
}

KOVVec3 Rotate(const KOVVec4& q, const KOVVec3& v) {
  const KOVMat3 r = QuatToMat3(q);
  const float* m = r.m;
  return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
          m[6] * v.x + m[7] * v.y + m[8] * v.z};
}

void ExpectNear(const KOVVec3& a, const KOVVec3& b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// q and -q are the same rotation.
void ExpectSameRotation(const KOVVec4& a, const KOVVec4& b, float tolerance) {
  const float sign = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0 ? -1.0f : 1.0f;
  EXPECT_NEAR(a.x, sign * b.x, tolerance);
  EXPECT_NEAR(a.y, sign * b.y, tolerance);
  EXPECT_NEAR(a.z, sign * b.z, tolerance);
  EXPECT_NEAR(a.w, sign * b.w, tolerance);
}

TEST(QuatToMat3, TurnsVectorsTheRightWayRound) {
  const struct {
    KOVVec4 q;
    KOVVec3 from, to;
  } cases[] = {
      {{0, 0, 0, 1}, {1, 2, 3}, {1, 2, 3}},         {Turn(90, 0, 0, 1), {1, 0, 0}, {0, 1, 0}},
      {Turn(90, 1, 0, 0), {0, 1, 0}, {0, 0, 1}},    {Turn(90, 0, 1, 0), {0, 0, 1}, {1, 0, 0}},
      {Turn(180, 0, 1, 0), {1, 0, 2}, {-1, 0, -2}},
  };
  for (const auto& c : cases) ExpectNear(Rotate(c.q, c.from), c.to, 1e-6f);
}

TEST(QuatFromMat3, RecoversTheQuaternionInEveryBranch) {
  const KOVVec4 cases[] = {
      {0, 0, 0, 1},                                // positive trace
      Turn(100, 0.6f, 0, 0.8f),                    // positive trace, large turn
      Turn(180, 1, 0, 0),                          // trace -1: largest diagonal m0
      Turn(180, 0, 1, 0),                          // m4
      Turn(180, 0, 0, 1),                          // m8
      Turn(170, 0.267261f, 0.534522f, 0.801784f),  // negative trace, m8 largest
      Turn(160, 0.8f, -0.6f, 0),                   // negative trace, m0 largest
  };
  for (const KOVVec4& q : cases) ExpectSameRotation(QuatFromMat3(QuatToMat3(q)), q, 2e-6f);

  // The component taken from the diagonal comes out positive, so the sign of
  // the result depends on the branch: m0 and m4 tie here and x is taken.
  const KOVVec4 tie = Turn(150, 0.70710677f, -0.70710677f, 0);
  const KOVVec4 q = QuatFromMat3(QuatToMat3(tie));
  EXPECT_NEAR(q.x, tie.x, 2e-6f);
  EXPECT_NEAR(q.y, tie.y, 2e-6f);
  EXPECT_NEAR(q.w, tie.w, 2e-6f);
}

TEST(QuatToEulerDegrees, WorkedValues) {
  // The identity.
  KOVVec3 e = QuatToEulerDegrees(EulerDegreesToQuat({0, 0, 0}));
  EXPECT_EQ(e.x, 0.0f);
  EXPECT_EQ(e.y, 0.0f);
  EXPECT_EQ(e.z, 0.0f);

  // 90 degrees about Y with m2 at 1: the degenerate branch, e0 a little short
  // of -90 because the degree factor is a little short of 180/pi.
  e = QuatToEulerDegrees({0, 0.7071068f, 0, 0.7071068f});
  EXPECT_EQ(e.x, -89.99999237f);
  EXPECT_EQ(e.y, 0.0f);
  EXPECT_TRUE(std::signbit(e.y));
  EXPECT_EQ(e.z, 0.0f);

  // The float nearest sin 45 degrees puts m2 one unit below 1: still within
  // 0.06 degrees of the pole, so the same branch, but asin sees the shortfall.
  e = QuatToEulerDegrees({0, std::sqrt(0.5f), 0, std::sqrt(0.5f)});
  EXPECT_NEAR(e.x, -89.9802f, 1e-4f);
  EXPECT_EQ(e.z, 0.0f);

  // A single axis lands on one angle, negated.
  ExpectNear(QuatToEulerDegrees(Turn(30, 0, 1, 0)), {-30, 0, 0}, 1e-4f);
  ExpectNear(QuatToEulerDegrees(Turn(30, 0, 0, 1)), {0, -30, 0}, 1e-4f);
  ExpectNear(QuatToEulerDegrees(Turn(30, 1, 0, 0)), {0, 0, -30}, 1e-4f);
}

TEST(QuatToEulerDegrees, WithinAboutPointZeroSixDegreesOfAPoleFoldsTheLastAngleIntoTheSecond) {
  const struct {
    KOVVec3 angles, expected;
  } cases[] = {
      {{-89.9f, 20, 30}, {-89.9f, 20, 30}},  // still apart
      {{-89.95f, 20, 30}, {-89.95f, 50, 0}},
      {{89.95f, 20, 30}, {89.95f, -10, 0}},
      {{89.9f, 20, 30}, {89.9f, 20, 30}},
  };
  for (const auto& c : cases) {
    const KOVVec3 e = QuatToEulerDegrees(EulerDegreesToQuat(c.angles));
    ExpectNear(e, c.expected, 0.01f);
    if (c.expected.z == 0) {
      EXPECT_EQ(e.z, 0.0f);
    }
  }
}

TEST(EulerDegreesToQuat, IsTheInverseOfQuatToEulerDegreesAwayFromThePoles) {
  const KOVVec4 zero = EulerDegreesToQuat({0, 0, 0});
  EXPECT_EQ(zero.x, 0.0f);
  EXPECT_EQ(zero.y, 0.0f);
  EXPECT_EQ(zero.z, 0.0f);
  EXPECT_EQ(zero.w, 1.0f);
  ExpectSameRotation(EulerDegreesToQuat({-30, 0, 0}), Turn(30, 0, 1, 0), 1e-6f);
  ExpectSameRotation(EulerDegreesToQuat({0, -30, 0}), Turn(30, 0, 0, 1), 1e-6f);
  ExpectSameRotation(EulerDegreesToQuat({0, 0, -30}), Turn(30, 1, 0, 0), 1e-6f);

  const KOVVec3 angles[] = {{10, 20, 30}, {-45, 170, -120}, {89, -60, 5}, {-89, 179, -179}, {0.5f, -0.25f, 90}};
  for (const KOVVec3& a : angles) ExpectNear(QuatToEulerDegrees(EulerDegreesToQuat(a)), a, 2e-3f);
}

TEST(QuatFromTwoVectors, OppositeDirectionsTurnHalfWayAboutAnOrthogonalAxis) {
  const float r = 0.70710677f;
  const float c = -0.9995f, s = std::sqrt(1 - c * c);
  const struct {
    KOVVec3 from, to, axis;
  } cases[] = {
      // A cosine of -0.9995 is opposite enough.
      {{1, 0, 0}, {c, s, 0}, {0, -r, -r}},
      {{1, 0, 0}, {-1, 0, 0}, {0, -r, -r}},
      {{0, 3, 0}, {0, -1, 0}, {-r, 0, -r}},
      {{0, 0, 2}, {0, 0, -5}, {-r, -r, 0}},
      // Every component below 0.01: the axis is chosen from the direction.
      {{0.005f, 0, 0}, {-1, 0, 0}, {0, -r, -r}},
      {{0, 0.001f, 0.001f}, {0, -1, -1}, {-0.577350f, 0.577350f, -0.577350f}},
  };
  for (const auto& turn : cases) {
    const KOVVec4 q = QuatFromTwoVectors(turn.from, turn.to);
    ExpectNear({q.x, q.y, q.z}, turn.axis, 1e-6f);
    EXPECT_FLOAT_EQ(q.w, -4.371139e-8f);
  }
}

TEST(QuatFromTwoVectors, TurnsFromOntoTo) {
  // Equal directions: exactly the identity.
  for (const KOVVec3& v : {KOVVec3{1, 0, 0}, KOVVec3{0, 0, 5}, KOVVec3{0, -0.25f, 0}}) {
    const KOVVec4 q = QuatFromTwoVectors(v, KOVVec3{v.x * 3, v.y * 3, v.z * 3});
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.y, 0.0f);
    EXPECT_EQ(q.z, 0.0f);
    EXPECT_EQ(q.w, 1.0f);
  }
  // Any other pair, a cosine of -0.9985 included (short of the half-turn
  // branch): the rotation carries the direction of from onto that of to.
  const float c = -0.9985f, s = std::sqrt(1 - c * c);
  const struct {
    KOVVec3 from, to;
  } cases[] = {
      {{1, 0, 0}, {0, 1, 0}},
      {{0, -1, 0}, {0.3f, 0.2f, -0.9f}},
      {{2, 2, 1}, {-1, 4, 0.5f}},
      {{1, 0, 0}, {c, s, 0}},
  };
  for (const auto& p : cases) {
    const KOVVec4 q = QuatFromTwoVectors(p.from, p.to);
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
    const float to_length = std::sqrt(p.to.x * p.to.x + p.to.y * p.to.y + p.to.z * p.to.z);
    const float from_length = std::sqrt(p.from.x * p.from.x + p.from.y * p.from.y + p.from.z * p.from.z);
    const KOVVec3 turned = Rotate(q, {p.from.x / from_length, p.from.y / from_length, p.from.z / from_length});
    ExpectNear(turned, {p.to.x / to_length, p.to.y / to_length, p.to.z / to_length}, 1e-4f);
  }
}

}  // namespace
