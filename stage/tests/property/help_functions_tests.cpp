// The help functions the properties bind: placements from one 3 by 3
// value, moves that keep rotation and scale, the path placement that turns
// an actor along its direction, and the shader variables of a model.
#include "stage/property/help_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/math/quaternion.h"
#include "scene/actor.h"
#include "scene/entity3d.h"
#include "scene/model_entity.h"
#include "scene/tests/scene_test_support.h"
#include "stage/property/applier.h"

namespace KOV_CLIENT {
namespace {

// A quarter turn in radians, the counterpart of the 90 in the degrees column of the cases below.
constexpr float kHalfPi = 1.5707963f;

// Reads the matrix row by row with the translation in elements 3, 7 and 11, so the origin maps to
// (m[3], m[7], m[11]). Elements 12 to 15 are not read: the matrix is taken as affine, with no
// divide by w.
KOVVec3 Transform(const KOVMat4& m, const KOVVec3& v) {
  return {m.m[0] * v.x + m.m[1] * v.y + m.m[2] * v.z + m.m[3], m.m[4] * v.x + m.m[5] * v.y + m.m[6] * v.z + m.m[7],
          m.m[8] * v.x + m.m[9] * v.y + m.m[10] * v.z + m.m[11]};
}

// The tolerance is absolute and applies to each component; callers pass 1e-4 where a value has
// gone through Decompose.
void ExpectNear(const KOVVec3& a, const KOVVec3& b, float tolerance = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

struct Parts {
  KOVVec3 scale, translation;
  KOVVec4 rotation;
};
Parts PartsOf(const KOVMat4& m) {
  Parts p;
  m.Decompose(p.scale, p.rotation, p.translation);
  return p;
}

class HelpFunctionTest : public scene_test::SceneTest {
 protected:
  // The fixture's members are destroyed only after TearDown has returned, so without this reset
  // the actor would outlive what the base class takes down.
  void TearDown() override {
    actor.reset();
    SceneTest::TearDown();
  }
  // Made with the fixture object, before SetUp runs; gtest builds a new fixture for each test, so
  // no placement carries over.
  std::unique_ptr<Actor> actor = std::make_unique<Actor>(nullptr, "dancer");
};

TEST_F(HelpFunctionTest, PlacementFromAThreeByThreeValue) {
  C3DEntity entity(manager, "e", NewModel());
  // No rotation, unit scale: a pure translation.
  SetEntityLocationFromMat3(&entity, {{1, 2, 3, 0, 0, 0, 1, 1, 1}});
  const KOVMat4& pure = *entity.GetLocation();
  const float expected[16] = {1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1};
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(pure.m[i], expected[i]) << i;

  // Angles in radians, taken in the order element 4, 5, 3; row 2 scales.
  const struct {
    KOVMat3 value;
    // The same rotation as x, y, z degrees: element 4 of the value gives x, element 5 gives y and
    // element 3 gives z.
    KOVVec3 degrees;
  } cases[] = {
      {{{0, 0, 0, 0, kHalfPi, 0, 2, 2, 2}}, {90, 0, 0}},
      {{{0, 0, 0, 0, 0, kHalfPi, 2, 2, 2}}, {0, 90, 0}},
      {{{0, 0, 0, kHalfPi, 0, 0, 2, 2, 2}}, {0, 0, 90}},
  };
  // Entity and actor are reused, so each placement must replace the one before it and not add to
  // it.
  for (const auto& c : cases) {
    SetEntityLocationFromMat3(&entity, c.value);
    SetActorLocationFromMat3(actor.get(), c.value);
    const KOVVec4 q = EulerDegreesToQuat(c.degrees);
    // A rotation leaves its own axis unmoved, so one axis alone could hide a missing turn; two
    // independent axes pin the rotation down.
    for (const KOVVec3& axis : {KOVVec3{1, 0, 0}, KOVVec3{0, 1, 0}}) {
      const KOVVec3 turned = QuatRotate(q, axis);
      // The cases have no translation and a uniform scale of 2, so the expected point is just the
      // turned axis doubled.
      const KOVVec3 expected_point{2 * turned.x, 2 * turned.y, 2 * turned.z};
      ExpectNear(Transform(*entity.GetLocation(), axis), expected_point);
      ExpectNear(Transform(*actor->GetWorldMatrix(), axis), expected_point);
    }
  }
  KOVVec3 position, scale;
  SetActorLocationFromMat3(actor.get(), {{4, 5, 6, 0, 0, 0, 3, 3, 3}});
  actor->GetPosition(&position);
  actor->GetScale(&scale);
  ExpectNear(position, {4, 5, 6});
  ExpectNear(scale, {3, 3, 3});
}

TEST_F(HelpFunctionTest, MovingAnEntityKeepsItsRotationAndScale) {
  C3DEntity entity(manager, "e", NewModel());
  const KOVVec4 rotation = EulerDegreesToQuat({30, 45, 60});
  // Three different scale factors, so that swapped axes would show.
  entity.SetLocation(KOVMat4::Compose({2, 3, 4}, rotation, {1, 1, 1}));
  SetLocationPosition(&entity, {7, 8, 9});
  const Parts p = PartsOf(*entity.GetLocation());
  ExpectNear(p.translation, {7, 8, 9});
  ExpectNear(p.scale, {2, 3, 4}, 1e-4f);
  // Turned vectors are compared instead of quaternion components, because q and -q are the same
  // rotation.
  const KOVVec3 x = QuatRotate(rotation, {1, 0, 0});
  ExpectNear(QuatRotate(p.rotation, {1, 0, 0}), x, 1e-4f);
}

TEST_F(HelpFunctionTest, PathPositionTurnsAlongTheDirectionUnlessItHasNoTurningAxis) {
  // A tilted start tells a kept rotation from one reset to identity.
  const KOVVec4 start = EulerDegreesToQuat({20, 10, 5});
  const struct {
    const char* what;
    KOVVec3 direction;
    bool turns;
  } cases[] = {
      {"zero: only moves", {0, 0, 0}, false},
      {"straight up: no axis", {0, 1, 0}, false},
      {"straight down: no axis", {0, -3, 0}, false},
      {"along x", {1, 0, 0}, true},
      {"along -z, not unit", {0, 0, -2}, true},
      {"rising in the x-y plane", {0.6f, 0.8f, 0}, true},
      {"all but vertical, its unit y just past 1", {1e-10f, 3.54999709f, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Placed afresh for each case, so the turn of one case can't leak into the next.
    const KOVMat4 placed = KOVMat4::Compose({2, 2, 2}, start, {1, 2, 3});
    actor->UpdateTransform(&placed);
    SetActorPathPosition(actor.get(), {{4, 5, 6}, c.direction});
    const Parts p = PartsOf(*actor->GetWorldMatrix());
    ExpectNear(p.translation, {4, 5, 6}, 1e-4f);
    ExpectNear(p.scale, {2, 2, 2}, 1e-4f);
    const KOVVec3 down = QuatRotate(p.rotation, {0, -1, 0});
    // Matters for the last case: a unit y rounded past 1 is outside the domain of acos, which
    // would give NaN.
    EXPECT_TRUE(std::isfinite(down.x) && std::isfinite(down.y) && std::isfinite(down.z));
    if (c.turns) {
      // The actor's (0, -1, 0) now points along the direction.
      const KOVVec3& d = c.direction;
      // Directions need not be unit length: (0, 0, -2) has length 2 and gives (0, 0, -1). The zero
      // direction never gets here, as its case doesn't turn, so there is no divide by zero.
      const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
      ExpectNear(down, {d.x / length, d.y / length, d.z / length}, 1e-4f);
    } else {
      // Even for straight down the start tilt is kept, so the actor's (0, -1, 0) stays where the
      // start rotation put it.
      ExpectNear(down, QuatRotate(start, {0, -1, 0}), 1e-4f);
    }
  }
}

TEST_F(HelpFunctionTest, ShaderVariablesThroughTheirAppliers) {
  CModelEntity model(manager, "m", "", 0, false);
  model.SetEngineObject(NewModel());
  ZARO::INewShader* shader = model.FindShader("StaticMesh");
  // Stops the test here, since the appliers below hold this pointer and the reads at the end go
  // through it.
  ASSERT_NE(shader, nullptr);

  // The shader and the variable name are fixed at construction, so Apply takes only the value:
  // gloss.Apply(0.75f) sets "Gloss" on this shader.
  HelpFuncApplierFix2Const2<CModelEntity, void, ZARO::INewShader*, std::string, float> gloss(&SetModelShaderFloat,
                                                                                             shader, "Gloss");
  HelpFuncApplierFix2Const2<CModelEntity, void, ZARO::INewShader*, std::string, int> passes(&SetModelShaderInt, shader,
                                                                                            "Passes");
  // The string, matrix and vector values go through the Const form of the applier, the float and
  // int through the plain one.
  HelpFuncApplierConstFix2Const2<CModelEntity, void, ZARO::INewShader*, std::string, std::string> map(
      &SetModelShaderString, shader, "Map");
  HelpFuncApplierConstFix2Const2<CModelEntity, void, ZARO::INewShader*, std::string, KOVMat4> world(&SetModelShaderMat4,
                                                                                                    shader, "World");
  HelpFuncApplierConstFix2Const2<CModelEntity, void, ZARO::INewShader*, std::string, KOVVec4> tint(&SetModelShaderVec4,
                                                                                                   shader, "Tint");
  // The constructors take no entity, so each applier is given its model before its Apply.
  gloss.SetEntity(&model);
  passes.SetEntity(&model);
  map.SetEntity(&model);
  world.SetEntity(&model);
  tint.SetEntity(&model);
  gloss.Apply(0.75f);
  passes.Apply(3);
  map.Apply("rust");
  KOVMat4 m;
  m.m[5] = 2;
  world.Apply(m);
  tint.Apply({0.1f, 0.2f, 0.3f, 0.4f});

  float f = 0;
  int i = 0;
  KOVMat4 read;
  float x = 0, y = 0, z = 0, w = 0;
  EXPECT_TRUE(shader->GetFloat("Gloss", &f));
  EXPECT_EQ(f, 0.75f);
  EXPECT_TRUE(shader->GetInt("Passes", &i));
  EXPECT_EQ(i, 3);
  EXPECT_STREQ(shader->GetString("Map"), "rust");
  EXPECT_TRUE(shader->GetMatrix("World", &read));
  EXPECT_EQ(read.m[5], 2.0f);
  EXPECT_TRUE(shader->GetVector("Tint", &x, &y, &z, &w));
  // Exact comparison works even for 0.1f, which has no exact binary form: both sides are the same
  // rounded float.
  EXPECT_EQ(x, 0.1f);
  EXPECT_EQ(w, 0.4f);
  EXPECT_FALSE(shader->GetFloat("Passes", &f));  // each variable keeps the type it was set with
}

}  // namespace
}  // namespace KOV_CLIENT
