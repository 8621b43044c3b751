// The transforms of KOVMat4 that the module computes.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "core/math/mat4.h"
#include "core/math/quaternion.h"
#include "engine/kov_types.h"

namespace {

// Builds the quaternion of a turn about an axis, which must have unit length for the result to be
// a unit quaternion. degrees * pi / 360 is half the angle in radians: 90 degrees about Z gives
// about (0, 0, 0.7071, 0.7071).
KOVVec4 Turn(float degrees, float ax, float ay, float az) {
  const double h = degrees * M_PI / 360;
  const float s = static_cast<float>(std::sin(h));
  return {ax * s, ay * s, az * s, static_cast<float>(std::cos(h))};
}

// Sets the diagonal elements 0, 5, 10 and 15 only, and so needs a new KOVMat4 to start out as
// zeros.
KOVMat4 Diagonal(float a, float b, float c, float d) {
  KOVMat4 m;
  m.m[0] = a;
  m.m[5] = b;
  m.m[10] = c;
  m.m[15] = d;
  return m;
}

// Plain row-by-column product, element (r, c) lying at 4 * r + c. It adds onto a new matrix and so
// counts on that being zero.
KOVMat4 Product(const KOVMat4& a, const KOVMat4& b) {
  KOVMat4 p;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      for (int k = 0; k < 4; ++k) p.m[4 * r + c] += a.m[4 * r + k] * b.m[4 * k + c];
    }
  }
  return p;
}

void ExpectNear(const KOVMat4& a, const KOVMat4& b, float tolerance) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], tolerance) << "element " << i;
}

// q and -q are the same rotation, so b takes the sign that puts it on a's side before the parts
// are compared; without that a correct result could fail. The length check is on a alone.
void ExpectUnitAndSame(const KOVVec4& a, const KOVVec4& b, float tolerance) {
  EXPECT_NEAR(a.x * a.x + a.y * a.y + a.z * a.z + a.w * a.w, 1.0f, 1e-5f);
  const float sign = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0 ? -1.0f : 1.0f;
  EXPECT_NEAR(a.x, sign * b.x, tolerance);
  EXPECT_NEAR(a.y, sign * b.y, tolerance);
  EXPECT_NEAR(a.z, sign * b.z, tolerance);
  EXPECT_NEAR(a.w, sign * b.w, tolerance);
}

// Returns the bit patterns of the first n floats, n at most 16, and leaves the rest zero, so a
// shorter expected list compares equal. Unlike a float comparison, this tells 0 from -0 and one
// rounding step from the next.
std::array<std::uint32_t, 16> Bits(const float* f, int n) {
  std::array<std::uint32_t, 16> bits{};
  for (int i = 0; i < n; ++i) bits[i] = std::bit_cast<std::uint32_t>(f[i]);
  return bits;
}

// Each step rounds in single precision as written: the stored stages and
// animations expect these very bits, not numbers near them.
TEST(KOVMathBits, TransformsGiveTheirSinglePrecisionBits) {
  // 0.04 + 0.16 + 0.16 + 0.64 = 1, so this is a unit quaternion up to rounding.
  const KOVVec4 q{0.2f, 0.4f, 0.4f, 0.8f};
  const KOVMat4 m = KOVMat4::Compose({2, 0.5f, 3}, q, {10, -4, 2});
  // The first element is (1 - 2 * (0.16 + 0.16)) * 2 = 0.72. The float nearest to that is
  // 0x3F3851EC, but rounding at each step ends two places lower, at 0x3F3851EA; reordering or
  // fusing the operations can change such bits.
  EXPECT_EQ(Bits(m.m, 16), (std::array<std::uint32_t, 16>{0x3F3851EA, 0xBE75C290, 0x4019999A, 0x41200000, 0x3FCCCCCE,
                                                          0x3E999999, 0x00000000, 0xC0800000, 0xBF75C290, 0x3EA3D70B,
                                                          0x3FE66666, 0x40000000, 0, 0, 0, 0x3F800000}));
  KOVMat4 inverse = m;
  ASSERT_TRUE(inverse.Inverse());
  // The tenth element would be 0 in exact arithmetic; 0x322AAAAA, about 1e-8, is the rounding
  // residue and belongs to the expected result.
  EXPECT_EQ(Bits(inverse.m, 16), (std::array<std::uint32_t, 16>{
                                     0x3E3851EA, 0x3ECCCCCC, 0xBE75C28D, 0x3E8F5C2F, 0xBF75C28F, 0x3F999999, 0x3FA3D70A,
                                     0x413D70A3, 0x3E888889, 0x322AAAAA, 0x3E4CCCCC, 0xC0444444, 0, 0, 0, 0x3F800000}));
  KOVVec3 scale, translation;
  KOVVec4 rotation;
  m.Decompose(scale, rotation, translation);
  EXPECT_EQ(Bits(&scale.x, 3), (std::array<std::uint32_t, 16>{0x40000000, 0x3F000000, 0x40400000}));
  EXPECT_EQ(Bits(&rotation.x, 4), (std::array<std::uint32_t, 16>{0x3E4CCCCE, 0x3ECCCCCC, 0x3ECCCCCE, 0x3F4CCCCC}));
  EXPECT_EQ(Bits(&translation.x, 3), (std::array<std::uint32_t, 16>{0x41200000, 0xC0800000, 0x40000000}));
  const KOVMat3 turn = QuatToMat3(q);
  // The 3x3 form has the same orientation as the matrix from Compose, without the scale: its
  // second element is -0.48, which the y scale of 0.5 turns into the -0.24 of m.
  EXPECT_EQ(Bits(turn.m, 9), (std::array<std::uint32_t, 16>{0x3EB851EA, 0xBEF5C290, 0x3F4CCCCE, 0x3F4CCCCE, 0x3F199999,
                                                            0x00000000, 0xBEF5C290, 0x3F23D70B, 0x3F199999}));
}

TEST(KOVMat4Identity, IsOneObjectWithOnesOnTheDiagonal) {
  const KOVMat4& identity = identity_mat4();
  // Both calls must give the same address: callers share one object and don't get a copy each.
  EXPECT_EQ(&identity, &identity_mat4());
  for (int i = 0; i < 16; ++i) EXPECT_EQ(identity.m[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
}

TEST(KOVMat4Inverse, InvertsInPlace) {
  // No zero element, so that every term of every cofactor counts.
  const KOVMat4 dense = {{4, -1, 2, 0.5f, 1, 5, -1, 2, 2, 1, 6, -1.5f, -3, 2, 1, 7}};
  const KOVMat4 transform = KOVMat4::Compose({2, 0.5f, 3}, Turn(40, 0.6f, 0, 0.8f), {10, -4, 2});
  // The last matrix has determinant 2e-14, small but still above the limit near 1e-14 that the
  // refused cases fall below.
  for (const KOVMat4& m : {dense, transform, Diagonal(2e-7f, 1e-7f, 1, 1)}) {
    KOVMat4 inverse = m;
    ASSERT_TRUE(inverse.Inverse());
    ExpectNear(Product(m, inverse), Diagonal(1, 1, 1, 1), 1e-5f);
  }
}

TEST(KOVMat4Inverse, RefusesAndKeepsTheMatrixWithoutADeterminant) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  KOVMat4 with_nan = Diagonal(1, 1, 1, 1);
  with_nan.m[6] = nan;
  // The limits are met from both ends: 1e-5 cubed is 1e-15, too small, while 1e13 cubed is 1e39,
  // past the largest float of about 3.4e38. The NaN case matters because each ordered comparison
  // with NaN is false, so a check of the form "determinant < limit" alone would let it through.
  const KOVMat4 cases[] = {
      Diagonal(1e-5f, 1e-5f, 1e-5f, 1),                    // determinant 1e-15
      Diagonal(1e-7f, 1e-7f, 1, 1),                        // just below 1e-14
      {{1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 1, 5, 0, 0, 1}},  // two rows alike
      with_nan,                                            // determinant NaN
      Diagonal(1e13f, 1e13f, 1e13f, 1),                    // determinant overflows
  };
  for (const KOVMat4& m : cases) {
    KOVMat4 copy = m;
    EXPECT_FALSE(copy.Inverse());
    // Compared as bytes because a NaN element isn't equal to itself, and because a refused matrix
    // must be left wholly untouched, not half overwritten.
    EXPECT_EQ(std::memcmp(&copy, &m, sizeof m), 0);
  }
}

TEST(KOVMat4Compose, ScalesThenRotatesThenTranslates) {
  const KOVMat4 m = KOVMat4::Compose({2, 3, 4}, {0, 0, 0, 1}, {5, 6, 7});
  // The translation sits in the last column, at elements 3, 7 and 11, so points are column vectors
  // multiplied from the right.
  const KOVMat4 expected = {{2, 0, 0, 5, 0, 3, 0, 6, 0, 0, 4, 7, 0, 0, 0, 1}};
  EXPECT_EQ(std::memcmp(&m, &expected, sizeof m), 0);

  // 90 degrees about Z after scaling x by 2: (1, 0, 0) goes to (0, 2, 0).
  const KOVMat4 turned = KOVMat4::Compose({2, 1, 1}, Turn(90, 0, 0, 1), {0, 0, 0});
  // Elements 0, 4 and 8 are the first column, where (1, 0, 0) ends up. If the rotation came before
  // the scale, doubling x would miss the turned vector and element 4 would be 1.
  EXPECT_NEAR(turned.m[0], 0, 1e-6f);
  EXPECT_NEAR(turned.m[4], 2, 1e-6f);
  EXPECT_NEAR(turned.m[8], 0, 1e-6f);
}

TEST(KOVMat4Decompose, ComposeThenDecomposeRoundTrips) {
  const struct {
    KOVVec3 scale;
    KOVVec4 rotation;
    KOVVec3 translation;
  } cases[] = {
      {{1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0}},
      {{2, 0.5f, 3}, Turn(40, 0.6f, 0, 0.8f), {10, -4, 2}},
      {{0.01f, 100, 1}, Turn(179, 0, 1, 0), {-1, 2, -3}},
      {{5, 5, 5}, Turn(180, 0, 0, 1), {0, 0, 1e4f}},
      {{1, 2, 3}, Turn(170, 0.267261f, 0.534522f, 0.801784f), {0.5f, 0.5f, 0.5f}},
  };
  for (const auto& c : cases) {
    const KOVMat4 m = KOVMat4::Compose(c.scale, c.rotation, c.translation);
    KOVVec3 scale, translation;
    KOVVec4 rotation;
    m.Decompose(scale, rotation, translation);
    // The scales run from 0.01 to 100, so the tolerance is relative to each; one fixed bound would
    // be slack for the small ones or too tight for the large.
    EXPECT_NEAR(scale.x, c.scale.x, 1e-5f * c.scale.x);
    EXPECT_NEAR(scale.y, c.scale.y, 1e-5f * c.scale.y);
    EXPECT_NEAR(scale.z, c.scale.z, 1e-5f * c.scale.z);
    // Near 180 degrees w is almost 0, so a rotation worked out by dividing by w would lose its
    // precision; the turns of 170, 179 and 180 degrees cover this about different axes.
    ExpectUnitAndSame(rotation, c.rotation, 1e-5f);
    // The translation isn't mixed with scale or rotation, so it has to come back exactly.
    EXPECT_EQ(translation.x, c.translation.x);
    EXPECT_EQ(translation.y, c.translation.y);
    EXPECT_EQ(translation.z, c.translation.z);
    ExpectNear(KOVMat4::Compose(scale, rotation, translation), m, 1e-5f * 100);

    // The getters give the same parts.
    KOVVec4 r;
    KOVVec3 t;
    m.GetRotationTranslation(r, t);
    // The getters must agree with Decompose to the bit, so that callers may use either one without
    // results drifting apart.
    EXPECT_EQ(std::memcmp(&r, &rotation, sizeof r), 0);
    EXPECT_EQ(std::memcmp(&t, &translation, sizeof t), 0);
    const KOVVec4 only_rotation = m.GetRotation();
    const KOVVec3 only_translation = m.GetTranslation();
    EXPECT_EQ(std::memcmp(&only_rotation, &rotation, sizeof r), 0);
    EXPECT_EQ(std::memcmp(&only_translation, &translation, sizeof t), 0);
  }
  const KOVMat4 from = KOVMat4::FromRotationTranslation(Turn(40, 0.6f, 0, 0.8f), {1, 2, 3});
  const KOVMat4 composed = KOVMat4::Compose({1, 1, 1}, Turn(40, 0.6f, 0, 0.8f), {1, 2, 3});
  // Leaving out the scale gives the very bytes that a scale of 1 gives.
  EXPECT_EQ(std::memcmp(&from, &composed, sizeof from), 0);
}

TEST(KOVMat4Decompose, ZeroScaleColumnsKeepAFiniteRotation) {
  // A transform scaled to nothing along one, two or all axes decomposes into
  // a unit rotation that composes back into the same matrix.
  const KOVVec4 rotation = Turn(70, 0.267261f, 0.534522f, 0.801784f);
  // A zero scale makes its column all zeros, with no direction to normalise; dividing by its
  // length would bring NaN into the rotation.
  const KOVVec3 scales[] = {{0, 2, 3}, {2, 0, 3}, {2, 3, 0}, {0, 0, 4}, {0, 4, 0}, {4, 0, 0}, {0, 0, 0}};
  for (const KOVVec3& s : scales) {
    const KOVMat4 m = KOVMat4::Compose(s, rotation, {1, 2, 3});
    KOVVec3 scale, translation;
    KOVVec4 r;
    m.Decompose(scale, r, translation);
    EXPECT_NEAR(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w, 1.0f, 1e-5f) << s.x << s.y << s.z;
    // Only the product has to match here: with two or three columns lost, many rotations give the
    // same matrix, so the one found needn't be the one put in.
    ExpectNear(KOVMat4::Compose(scale, r, translation), m, 1e-5f);
  }
  // With one column lost the other two still fix the rotation.
  KOVVec3 scale, translation;
  KOVVec4 r;
  KOVMat4::Compose({0, 2, 3}, rotation, {0, 0, 0}).Decompose(scale, r, translation);
  // The lost x axis is at right angles to the other two, and with mirroring ruled out its sign is
  // settled too, so the original rotation must come back.
  ExpectUnitAndSame(r, rotation, 1e-5f);
  // Nothing left at all: the identity.
  KOVMat4::Compose({0, 0, 0}, rotation, {0, 0, 0}).Decompose(scale, r, translation);
  // The tolerance of 0 asks for the exact identity, though the helper still accepts its negative.
  ExpectUnitAndSame(r, {0, 0, 0, 1}, 0);
}

}  // namespace

TEST(Mat4FromTransposed3, PutsTheTransposeUpperLeftOfTheIdentity) {
  const KOVMat3 r = {{1, 2, 3, 4, 5, 6, 7, 8, 9}};
  const KOVMat4 m = Mat4FromTransposed3(r);
  // The rows 1 2 3, 4 5 6, 7 8 9 become columns, so the first row starts 1, 4, 7; the fourth row
  // and column are those of the identity.
  const KOVMat4 expected = {{1, 4, 7, 0, 2, 5, 8, 0, 3, 6, 9, 0, 0, 0, 0, 1}};
  EXPECT_EQ(std::memcmp(&m, &expected, sizeof m), 0);
}
