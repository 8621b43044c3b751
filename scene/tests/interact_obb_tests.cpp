// The pick box: its geometry, its point and ray tests, and the camera-facing build.
#include "scene/interact_obb.h"

#include <cmath>

#include "core/math/mat4.h"
#include "scene_test_support.h"

namespace scene_test {
namespace {

using KOV_CLIENT::CInteract_OBB;

// Extents are full edge lengths, so 2 puts the corners at -1 and 1 before scaling. The world
// matrix is set last because setting it is what places the corners; extents set afterwards would
// not show. The scale goes on the three diagonal elements.
CInteract_OBB UnitBox(float scale = 1) {
  CInteract_OBB box;
  box.SetExtents(2, 2, 2);
  box.SetLocalMatrix(identity_mat4().m);
  KOVMat4 world = identity_mat4();
  world.m[0] = world.m[5] = world.m[10] = scale;
  box.SetWorldMatrix(world.m);
  return box;
}

// The origin in the first three floats, the direction in the last three.
struct Ray {
  float values[6];
};

// IntersectRay returns 1 for a hit from outside, 0 when the ray starts inside and 2 for a miss.
// From z = -5 the near face at z = -1 is 4 away; from the centre the point is where the ray
// leaves, at x = 1.
TEST(InteractObb, TheWorkedRaysOfTheTwoByTwoBox) {
  const CInteract_OBB box = UnitBox();
  EXPECT_EQ(std::vector<float>(box.GetCorner(0), box.GetCorner(0) + 3), (std::vector<float>{-1, -1, -1}));
  EXPECT_EQ(std::vector<float>(box.GetCorner(7), box.GetCorner(7) + 3), (std::vector<float>{1, 1, 1}));
  const struct {
    const char* what;
    Ray ray;
    int result;
    float point[3];
    float distance;
  } cases[] = {
      {"from outside along +z", {{0, 0, -5, 0, 0, 1}}, 1, {0, 0, -1}, 4.0f},
      {"from the centre along +x", {{0, 0, 0, 1, 0, 0}}, 0, {1, 0, 0}, 1.0f},
      {"past the sphere", {{0, 5, -5, 0, 0, 1}}, 2, {9, 9, 9}, 9.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The nines show whether the outputs were written: a miss must leave both the point and the
    // distance at 9.
    float point[3] = {9, 9, 9};
    float distance = 9;
    EXPECT_EQ(box.IntersectRay(c.ray.values, point, &distance), c.result);
    EXPECT_EQ(std::vector<float>(point, point + 3), std::vector<float>(c.point, c.point + 3));
    EXPECT_EQ(distance, c.distance);
  }
}

TEST(InteractObb, PointsWithinAHundredthOfAFaceCountAsInside) {
  const CInteract_OBB box = UnitBox();
  // The face lies at x = 1, so 1.005 is 0.005 outside it and still counts, while 1.02 is 0.02
  // outside and does not.
  const float near_face[3] = {1.005f, 0, 0}, beyond[3] = {1.02f, 0, 0};
  EXPECT_TRUE(box.ContainsPoint(near_face));
  EXPECT_FALSE(box.ContainsPoint(beyond));
}

TEST(InteractObb, ScaleGrowsTheBoxAndExtentsWaitForTheNextWorldMatrix) {
  const CInteract_OBB doubled = UnitBox(2);
  EXPECT_EQ(doubled.GetCorner(7)[0], 2.0f);
  const float ray[6] = {0, 0, -5, 0, 0, 1};
  float point[3];
  float distance = 0;
  EXPECT_EQ(doubled.IntersectRay(ray, point, &distance), 1);
  // The doubled box has its near face at z = -2, so the ray from z = -5 travels 3, not the 4 of
  // the unscaled box.
  EXPECT_EQ(distance, 3.0f);
  CInteract_OBB box = UnitBox();
  box.SetExtents(4, 4, 4);
  EXPECT_EQ(box.GetCorner(7)[0], 1.0f);  // not moved yet
  box.SetWorldMatrix(identity_mat4().m);
  EXPECT_EQ(box.GetCorner(7)[0], 2.0f);
  // The extents are left at their defaults here; just the world matrix is set.
  CInteract_OBB zero;
  zero.SetWorldMatrix(identity_mat4().m);
  const float through[6] = {0, 0, -5, 0, 0, 1};
  EXPECT_EQ(zero.IntersectRay(through, point, &distance), 2);  // a zero box misses every ray
}

TEST_F(SceneTest, ABuiltBoxSitsAtTheMatrixAndOffsetTurnedLikeTheCamera) {
  renderer()->SetLookAt({0, 0, 0}, {1, 0, 0}, {0, 1, 0});  // looking along +x: right is -z
  CInteract_OBB box;
  // The half lengths are 1, 2 and 3. Three different values make the turn visible: in an unturned
  // box the z half length would be 3 and the point at z = -1.2 would lie inside.
  box.SetExtents(2, 4, 6);
  KOVMat4 m = identity_mat4();
  // Elements 3 and 7 hold the x and y translation. Together with the offset they put the centre at
  // (5, 1 + 1, 0).
  m.m[3] = 5;
  m.m[7] = 1;
  const float offset[3] = {0, 1, 0};
  box.Build(renderer(), offset, m);
  EXPECT_EQ(std::vector<float>(box.GetCentre(), box.GetCentre() + 3), (std::vector<float>{5, 2, 0}));
  // The box's x axis is the camera's right, (0, 0, -1): its x extent lies along -z.
  const float along_right[3] = {5, 2, -0.9f}, beyond_right[3] = {5, 2, -1.2f};
  EXPECT_TRUE(box.ContainsPoint(along_right));
  EXPECT_FALSE(box.ContainsPoint(beyond_right));
  // The copy already has the centre (5, 2, 0), so a Build that changed something without a
  // renderer would show in its x.
  CInteract_OBB untouched = box;
  untouched.Build(nullptr, offset, m);  // no renderer: nothing
  EXPECT_EQ(untouched.GetCentre()[0], 5.0f);
}

}  // namespace
}  // namespace scene_test
