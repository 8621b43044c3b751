// The stage camera: its camera entity found past other entities, the
// 19 floats of its state in order, post-process forwarding, and the zero
// state of an object without a camera.
#include "stage/object/camera_effect_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "scene/camera_entity.h"
#include "stage/tests/object/object_test_support.h"

namespace KOV_CLIENT::object_test {
namespace {

class CameraEffectObjectTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    object = std::make_unique<CameraEffectObject>(actors.get(), "cam", "zk2_Camera");
  }
  void TearDown() override {
    // The object was built on the fixture's actor manager, so it goes before the base class tears
    // down.
    object.reset();
    ObjectTest::TearDown();
  }
  std::unique_ptr<CameraEffectObject> object;
};

TEST_F(CameraEffectObjectTest, TheStateComesFromTheFirstCameraInItsOrder) {
  // The effect comes first, so the search has to pass over an entity that is no camera. The second
  // camera, attached last, must not displace the first.
  ASSERT_TRUE(object->AttachEntity(actors->CreateEntityByType("effect", "glow", 0)));
  auto* camera = dynamic_cast<CCameraEntity*>(actors->CreateEntityByType("camera", "lens", 0));
  ASSERT_NE(camera, nullptr);
  ASSERT_TRUE(object->AttachEntity(camera));
  ASSERT_TRUE(object->AttachEntity(actors->CreateEntityByType("camera", "second", 0)));
  EXPECT_EQ(object->GetCameraEntity(), camera);

  camera->LookAt(KOVVec3{1, 2, 3}, KOVVec3{4, 6, 8}, KOVVec3{0, 0, 1});
  camera->SetPerspective(50, 1, 0.5f, 900);
  camera->SetFocalPlane(16);
  camera->SetDofRange(17);
  camera->SetConfusion(18);
  camera->OnUpdate(0);
  CameraState state;
  object->GetCameraState(&state);
  float got[19];
  // Copying the state out as raw floats checks the order of the fields as well as their values; a
  // swapped pair would fail at its index.
  std::memcpy(got, &state, sizeof got);
  KOVVec3 eye{}, look{};
  camera->GetEffectivePosition(eye);
  camera->GetEffectiveLookAt(look);
  float fov = 0, ratio = 0, near_plane = 0, far_plane = 0;
  camera->GetEffectivePerspective(fov, ratio, near_plane, far_plane);
  // Floats 3 to 5 are the look-at point minus the eye, not normalised: (4,6,8) - (1,2,3) =
  // (3,4,5). The up vector follows, then the effective look-at point, the four perspective values
  // and the three focus settings 16, 17 and 18.
  const float want[19] = {eye.x,  eye.y,  eye.z, 3,     4,          5,         0,  0,  1, look.x,
                          look.y, look.z, fov,   ratio, near_plane, far_plane, 16, 17, 18};
  for (int i = 0; i < 19; ++i) EXPECT_FLOAT_EQ(got[i], want[i]) << i;
  EXPECT_FLOAT_EQ(state.farPlane, 900);

  ASSERT_TRUE(camera->SetPostProcessParam("bloom", "strength", KOVVec4{1, 2, 3, 4}));
  EXPECT_EQ(object->GetPostProcessParams().count("bloom"), 1u);
  object->DisablePostProcess("bloom");
  EXPECT_EQ(object->GetPostProcessParams().count("bloom"), 0u);
  // Once disabled, the effect also refuses new parameters.
  EXPECT_FALSE(camera->SetPostProcessParam("bloom", "strength", KOVVec4{1, 2, 3, 4}));
}

TEST_F(CameraEffectObjectTest, WithoutACameraTheStateIsZeroAndTheParametersNone) {
  ASSERT_TRUE(object->AttachEntity(actors->CreateEntityByType("effect", "glow", 0)));
  EXPECT_EQ(object->GetCameraEntity(), nullptr);
  CameraState state;
  float sevens[19];
  // Every float starts at 7, so a field that the call leaves unwritten is caught.
  std::fill(sevens, sevens + 19, 7.0f);
  std::memcpy(&state, sevens, sizeof state);
  object->GetCameraState(&state);
  float got[19];
  std::memcpy(got, &state, sizeof got);
  for (float value : got) EXPECT_EQ(value, 0);
  EXPECT_TRUE(object->GetPostProcessParams().empty());
  // With no camera to forward to, the call must simply return.
  object->DisablePostProcess("bloom");
}

}  // namespace
}  // namespace KOV_CLIENT::object_test
