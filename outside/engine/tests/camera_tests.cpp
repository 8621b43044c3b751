// The current camera, its saved view and projection, and pick rays.
#include <cmath>

#include "engine_test_support.h"

namespace engine_test {
namespace {

// The tolerance is tight: floats near 11 lie about 9.5e-7 apart, so there a result may be off by
// one step at most.
void ExpectVec(const KOVVec3& v, float x, float y, float z) {
  EXPECT_NEAR(v.x, x, 1e-6);
  EXPECT_NEAR(v.y, y, 1e-6);
  EXPECT_NEAR(v.z, z, 1e-6);
}

TEST_F(EngineTest, ARayThroughTheViewportsCentreRunsAlongTheView) {
  engine.SetViewport(800, 600);
  // The nines are filler, so the two zeros expected below prove that the call wrote them.
  std::uint16_t viewport[4] = {9, 9, 9, 9};
  renderer()->GetViewport(viewport);
  EXPECT_EQ(std::vector<int>(viewport, viewport + 4), (std::vector<int>{0, 0, 800, 600}));
  renderer()->SetPerspective(60, 800.0f / 600.0f, 1, 1000, 0);
  renderer()->SetLookAt({1, 2, 3}, {4, 2, 3}, {0, 1, 0});
  KOVVec3 origin, direction;
  renderer()->ScreenPointToRay(400, 300, &origin, &direction);
  ExpectVec(origin, 1, 2, 3);
  ExpectVec(direction, 1, 0, 0);
  // The top edge in the middle: half the field of view up.
  renderer()->ScreenPointToRay(400, 600, &origin, &direction);
  // The factor turns degrees into radians. Half of 60 degrees is 30, so the ray expected is about
  // (0.866, 0.5, 0). Screen y counts upwards here, as 600 is the top edge.
  const float half = 30 * 0.017453292f;
  ExpectVec(direction, std::cos(half), std::sin(half), 0);
  // Right of the centre lies -z when looking along +x (left-handed).
  renderer()->ScreenPointToRay(800, 300, &origin, &direction);
  EXPECT_LT(direction.z, 0);
  EXPECT_NEAR(direction.y, 0, 1e-6);
}

TEST_F(EngineTest, TheViewMatrixTakesTheEyeToTheOrigin) {
  renderer()->SetLookAt({1, 2, 3}, {1, 2, 13}, {0, 1, 0});
  const KOVMat4* view = renderer()->GetViewMatrix();
  // Looking along +z with y up needs no turn, so the left 3x3 is the identity and the fourth
  // column, m[3], m[7] and m[11], is the eye negated. The last row is not compared.
  const float identity_rotation[12] = {1, 0, 0, -1, 0, 1, 0, -2, 0, 0, 1, -3};
  for (int i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(view->m[i], identity_rotation[i]) << i;
}

TEST_F(EngineTest, SavedViewsAndProjectionsComeBackOnTheCurrentCamera) {
  ZARO::ICamera* camera = renderer()->CreateCamera();
  // Creating a camera does not make it current; null stands for the renderer's own camera.
  EXPECT_EQ(renderer()->GetCurrentCamera(), nullptr);  // the renderer's own
  renderer()->SetCurrentCamera(camera);
  renderer()->SetLookAt({0, 0, -10}, {0, 0, 0}, {0, 1, 0});
  renderer()->SetPerspective(45, 1.5f, 1, 3000, 0);
  renderer()->SaveView();
  renderer()->SaveProjection();
  // Overwrites both saved settings, so the values checked below can only come from the restores.
  renderer()->SetLookAt({5, 5, 5}, {0, 0, 0}, {0, 1, 0});
  renderer()->SetPerspective(90, 1, 2, 100, 0);
  renderer()->UpdateCamera();
  renderer()->RestoreProjection();
  renderer()->RestoreView();
  // Each save serves one restore. This second one finds nothing left and must leave the eye at z =
  // -10.
  renderer()->RestoreView();  // nothing saved: nothing changes
  const headless_engine::CameraState* state = headless_engine::CameraOf(camera);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->eye.z, -10.0f);
  EXPECT_EQ(state->fov, 45.0f);
  EXPECT_EQ(state->ratio, 1.5f);
  // UpdateCamera counts on the current camera alone, so the renderer's own stays at 0.
  EXPECT_EQ(state->updates, 1);
  EXPECT_EQ(engine.DefaultCamera().updates, 0);
  const KOVMat4* projection = camera->GetProjectionMatrix();
  // The vertical scale is the cotangent of half the field of view: 45 degrees gives 1 / tan(22.5),
  // about 2.414. The 1 in m[14] carries the view depth into w for the perspective divide.
  EXPECT_FLOAT_EQ(projection->m[5], 1.0f / std::tan(22.5f * 0.017453292f));
  EXPECT_EQ(projection->m[14], 1.0f);
  camera->Release();  // the renderer's own camera is current again
  EXPECT_EQ(renderer()->GetCurrentCamera(), nullptr);
}

TEST_F(EngineTest, ACameraTurnsAboutItsEyeAndMovesAlongTheWorldsAxes) {
  ZARO::ICamera* camera = renderer()->CreateCamera();
  renderer()->SetCurrentCamera(camera);
  renderer()->SetLookAt({1, 2, 3}, {1, 2, 13}, {0, 1, 0});
  const headless_engine::CameraState& c = *headless_engine::CameraOf(camera);
  // A quarter turn about y takes the view from +z to +x; up stays.
  camera->Rotate({0, 2, 0}, 1.5707964f);
  // The axis has length 2 but only its direction counts. The offset from eye to target, (0, 0,
  // 10), turns to (10, 0, 0), and adding the eye (1, 2, 3) gives (11, 2, 3).
  ExpectVec(c.target, 11, 2, 3);
  ExpectVec(c.up, 0, 1, 0);
  camera->Rotate({0, 0, 0}, 1);  // no axis: no turn
  ExpectVec(c.target, 11, 2, 3);
  camera->MoveX(1);
  camera->MoveY(-2);
  camera->MoveZ(3);
  // Eye and target shift by the same (1, -2, 3), so the direction of view stays. The turn without
  // an axis changed nothing but is still journalled below.
  ExpectVec(c.eye, 2, 0, 6);
  ExpectVec(c.target, 12, 0, 6);
  EXPECT_EQ(Journal("camera1."), (Lines{"camera1.Rotate(0,2,0,1.5708)", "camera1.Rotate(0,0,0,1)", "camera1.MoveX(1)",
                                        "camera1.MoveY(-2)", "camera1.MoveZ(3)"}));
  camera->Release();
}

TEST_F(EngineTest, AGivenViewOrProjectionStandsUntilTheNextLookAtOrPerspective) {
  ZARO::ICamera* camera = renderer()->CreateCamera();
  renderer()->SetCurrentCamera(camera);
  engine.SetViewport(800, 600);
  // Looking along +x from (5, 0, 0): right is -z, up y, forward x.
  KOVMat4 view;
  // The last column holds the eye seen along each axis, negated: forward x on the eye (5, 0, 0)
  // gives the -5 in m[11].
  const float rows[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, -5, 0, 0, 0, 1};
  std::copy(rows, rows + 16, view.m);
  KOVMat4 projection;
  projection.m[0] = 0.5f;
  projection.m[5] = 0.25f;
  renderer()->SetViewMatrix(&view);
  renderer()->SetProjectionMatrix(&projection);
  renderer()->SetViewMatrix(nullptr);  // changes nothing
  EXPECT_EQ(camera->GetViewMatrix()->m[11], -5.0f);
  EXPECT_EQ(renderer()->GetViewMatrix()->m[2], -1.0f);
  EXPECT_EQ(camera->GetProjectionMatrix()->m[5], 0.25f);
  // The ray starts at the eye the view stands for and spreads by the given scales.
  KOVVec3 origin, direction;
  renderer()->ScreenPointToRay(800, 600, &origin, &direction);
  // The top right corner is (1, 1) in projected terms. Divided by the scales 0.5 and 0.25 it
  // becomes 2 right, 4 up and 1 forward. Right is -z, so the world direction is (1, 4, -2), of
  // length sqrt(21).
  ExpectVec(origin, 5, 0, 0);
  const float n = 1.0f / std::sqrt(1 + 4 + 16.0f);
  ExpectVec(direction, n, 4 * n, -2 * n);
  renderer()->SaveView();
  renderer()->SaveProjection();
  renderer()->SetLookAt({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
  renderer()->SetPerspective(45, 1, 1, 10, 0);
  // The look-at and the perspective each drop the matrix given before; with the eye at the origin
  // the translation is 0.
  EXPECT_EQ(camera->GetViewMatrix()->m[11], 0.0f);
  EXPECT_NE(camera->GetProjectionMatrix()->m[5], 0.25f);
  renderer()->RestoreProjection();
  renderer()->RestoreView();
  // Saving kept the given matrices themselves, so they return although a look-at and a perspective
  // came in between.
  EXPECT_EQ(camera->GetViewMatrix()->m[11], -5.0f);
  EXPECT_EQ(camera->GetProjectionMatrix()->m[5], 0.25f);
  camera->MoveX(1);  // a move looks from the look-at again
  // The given view had 0 here. The move drops it and shifts the look-at's eye by 1 along x, which
  // shows as -1.
  EXPECT_EQ(camera->GetViewMatrix()->m[3], -1.0f);
  EXPECT_EQ(renderer()->GetCurrentCamera(), camera);
  EXPECT_EQ(Journal("renderer.SetViewMatrix").size(), 2u);
  EXPECT_EQ(Journal("renderer.SetViewMatrix")[1], "renderer.SetViewMatrix(null)");
  camera->Release();
}

TEST_F(EngineTest, ASceneAsAViewKeepsItsViewportAndMatricesAndGoesWithItsCamera) {
  engine.SetViewport(800, 600);
  ZARO::IScene* scene = renderer()->CreateScene("view");
  std::uint16_t viewport[4] = {9, 9, 9, 9};
  scene->GetViewport(viewport);
  // Until it is given a viewport of its own, the scene answers with the engine's.
  EXPECT_EQ(std::vector<int>(viewport, viewport + 4), (std::vector<int>{0, 0, 800, 600}));
  const std::uint16_t window[4] = {10, 20, 300, 200};
  scene->SetViewport(window);
  scene->GetViewport(viewport);
  EXPECT_EQ(std::vector<int>(viewport, viewport + 4), (std::vector<int>{10, 20, 300, 200}));

  // The orthographic box onto [-1, 1] with depth [0, 1], the translation in
  // column 3 as in every matrix of the engine.
  KOVMat4 ortho;
  scene->BuildOrtho(0, 800, 0, 600, -4096, 4096, &ortho);
  const KOVVec3 corner = {800, 600, 4096};
  // Across, 800 * 2/800 - 1 = 1; in depth, 4096/8192 + 0.5 = 1. The far corner of the box must
  // land on 1 in all three.
  EXPECT_NEAR(ortho.m[0] * corner.x + ortho.m[3], 1, 1e-6);
  EXPECT_NEAR(ortho.m[5] * corner.y + ortho.m[7], 1, 1e-6);
  EXPECT_NEAR(ortho.m[10] * corner.z + ortho.m[11], 1, 1e-6);
  EXPECT_NEAR(ortho.m[3], -1, 1e-6);
  scene->SetProjectionMatrix(&ortho);
  EXPECT_EQ(headless_engine::StateOf(scene)->projection.m[0], ortho.m[0]);

  // The guard is a depth that Enter raises and Leave lowers, so the calls must come in pairs.
  scene->EnterViewportGuard();
  EXPECT_EQ(headless_engine::StateOf(scene)->viewport_guard_depth, 1);
  scene->LeaveViewportGuard();
  EXPECT_EQ(headless_engine::StateOf(scene)->viewport_guard_depth, 0);

  // One camera object per scene, counted while the scene lives.
  const int objects = engine.LiveObjects();
  // The camera object is made on the first request, which is why the count is taken just before.
  // Later requests return the same one.
  ZARO::ICamera* camera = scene->GetCamera();
  EXPECT_EQ(scene->GetCamera(), camera);
  EXPECT_EQ(engine.LiveObjects(), objects + 1);
  camera->SetPerspective(50, 2, 1, 10, true);
  camera->LookAt({0, 0, -5}, {0, 0, 0}, {0, 1, 0});
  camera->Commit();
  const headless_engine::CameraState* state = headless_engine::CameraOf(camera);
  EXPECT_EQ(state->fov, 50);
  EXPECT_EQ(state->eye.z, -5);
  EXPECT_EQ(state->updates, 1);
  EXPECT_NEAR(camera->GetViewMatrix()->m[11], 5, 1e-6);
  scene->Release();
  // The scene is not part of this count: it was alive when the count was taken, yet its release
  // only takes the camera off. The camera pointer must not be used after that.
  EXPECT_EQ(engine.LiveObjects(), objects);
}

}  // namespace
}  // namespace engine_test
