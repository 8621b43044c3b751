// The render system's gizmos, checked on the geometry the engine recorded:
// the material, the gizmo file, each shape's vertices, indices and
// primitive, and the light gizmos by kind.
#include "scene/render_system.h"

#include <cmath>

#include "scene/prepass_lights.h"
#include "scene/wimble_light_entity.h"
#include "scene_test_support.h"

namespace scene_test {
namespace {

using headless_engine::GizmoDraw;
using KOV_CLIENT::CRenderSystem;

// MaterialCreations compares whole journal entries with this text, so it counts attempts: a
// creation the engine refused is recorded too.
constexpr const char* kMaterialEntry = "renderer.CreateMaterial(./config/data/universal/ui/Coord2.mat,Coord2)";
const KOVColor kRed{1, 0, 0, 1};

// A recorded vertex is seven floats, the position and then the colour as r, g, b, a. Vertex 2
// starts at float 14, and floats 3 to 6 are the colour of vertex 0.
KOVVec3 Vertex(const GizmoDraw& draw, int i) {
  return {draw.vertices[7 * i], draw.vertices[7 * i + 1], draw.vertices[7 * i + 2]};
}
float Distance(const KOVVec3& a, const KOVVec3& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// An engine whose answers the test changes, under the process's render system.
class GizmoTest : public testing::Test {
 protected:
  // The render system is reached through the process's manager, so it is the same object for each
  // test in a process. Whatever a test sets on it outlives the test unless it is put back.
  void SetUp() override {
    hook.Use(engine);
    system = hook.manager->GetRenderSystem();
  }
  // Runs before the members are destroyed, so the process-wide render system drops this engine's
  // renderer while the engine still exists.
  void TearDown() override { hook.Release(); }
  ZARO::IRenderer* renderer() { return engine.renderer(); }
  const std::vector<GizmoDraw>& Draws() { return engine.GizmoDraws(); }
  int MaterialCreations() {
    int n = 0;
    for (const std::string& e : engine.journal().Entries()) n += e == kMaterialEntry;
    return n;
  }

  // The journal and the answers come before the engine because it is built from them, and members
  // are made in order of declaration. A change to answers in mid-test takes effect on the next
  // call.
  headless_engine::Journal journal;
  headless_engine::Answers answers;
  headless_engine::Engine engine{journal, answers};
  EngineHook hook;
  CRenderSystem* system = nullptr;
};

// Two creations are the refused one and the one that worked; the sphere adds none because it
// shares the line's material. The single reference shows that drawing twice does not pile up
// references.
TEST_F(GizmoTest, TheFirstShapeMakesTheMaterialOnceAndAFailedCreationIsTriedAgainByTheNext) {
  answers.create_material = false;
  system->DrawLine({0, 0, 0}, {1, 0, 0}, kRed);
  EXPECT_TRUE(Draws().empty());
  EXPECT_EQ(MaterialCreations(), 1);
  answers.create_material = true;
  system->DrawLine({0, 0, 0}, {1, 0, 0}, kRed);
  system->DrawSphere({0, 0, 0}, 1, kRed);
  ASSERT_EQ(Draws().size(), 2u);
  EXPECT_EQ(MaterialCreations(), 2);
  EXPECT_EQ(Draws()[0].material, "material1");
  EXPECT_EQ(Draws()[1].material, "material1");
  EXPECT_EQ(engine.MaterialReferences(), 1);
  system->SetRenderer(nullptr);  // the material goes back to the renderer that made it
  EXPECT_EQ(engine.LiveMaterials(), 0);
}

// One creation over both calls: a draw that fails for want of geometry does not cost a second
// material afterwards.
TEST_F(GizmoTest, WithoutDynamicGeometryNothingIsDrawnAndTheMaterialStays) {
  answers.dynamic_geometry = false;
  system->DrawLine({0, 0, 0}, {1, 0, 0}, kRed);
  EXPECT_TRUE(Draws().empty());
  answers.dynamic_geometry = true;
  system->DrawLine({0, 0, 0}, {1, 0, 0}, kRed);
  EXPECT_EQ(Draws().size(), 1u);
  EXPECT_EQ(MaterialCreations(), 1);
}

TEST_F(GizmoTest, OnlyDrawLinesHandsTheRendererTheGizmoFile) {
  const KOVVec3 points[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // The count is in lines, not points: 2 lines use up all four points and give the indices 0 to 3.
  system->DrawLines(points, 2, kRed, renderer());
  const unsigned wide[2] = {70001, 1};
  system->DrawIndexed(3, points, 4, wide, 2, kRed);
  system->SetGizmoFile("stage.xml");
  system->DrawLines(points, 1, kRed, renderer());
  // Puts the process's render system back on the file the first draw was recorded with, since
  // later tests in the same process would otherwise see stage.xml.
  system->SetGizmoFile("..\\resources\\art\\ui\\common\\Coord2.xml");
  ASSERT_EQ(Draws().size(), 3u);
  const GizmoDraw& lines = Draws()[0];
  EXPECT_EQ(lines.gizmo_file, "..\\resources\\art\\ui\\common\\Coord2.xml,0");
  EXPECT_EQ(lines.primitive, 1);
  EXPECT_EQ(lines.index_count, 4);
  EXPECT_EQ(lines.vertex_count, 4);
  EXPECT_EQ(lines.indices, (std::vector<std::uint16_t>{0, 1, 2, 3}));
  // Float 21 is where vertex 3 starts: the point (0, 0, 1) followed by red.
  EXPECT_EQ(std::vector<float>(lines.vertices.begin() + 21, lines.vertices.end()),
            (std::vector<float>{0, 0, 1, 1, 0, 0, 1}));
  EXPECT_EQ(Draws()[1].gizmo_file, "");
  EXPECT_EQ(Draws()[1].primitive, 3);
  // Indices are recorded as 16 bits, so 70001 arrives as 70001 - 65536 = 4465. The primitive, 3,
  // is passed through as given.
  EXPECT_EQ(Draws()[1].indices, (std::vector<std::uint16_t>{70001 & 0xffff, 1}));
  EXPECT_EQ(Draws()[2].gizmo_file, "stage.xml,0");
}

// The points are 5 apart along z. The cylinder's circles lie at z 3 and z 4, so its length does
// not follow the distance, while the box spans z 7.5 to 8 and ends at the second point.
TEST_F(GizmoTest, TheCylinderMarkerIsOneLongFromTheStartAndTheBoxFillsTheLastHalfBeforeTheEnd) {
  const KOVVec3 from{1, 2, 3}, to{1, 2, 8};
  system->DrawCylinderMarker(from, to, kRed);
  ASSERT_EQ(Draws().size(), 3u);
  for (int c = 0; c < 2; ++c) {
    const GizmoDraw& circle = Draws()[c];
    EXPECT_EQ(circle.primitive, 2);
    EXPECT_EQ(circle.vertex_count, 360);
    EXPECT_EQ(circle.index_count, 361);
    // The 361st index returns to vertex 0, which closes the ring of 360 points.
    EXPECT_EQ(circle.indices.back(), 0);
    const KOVVec3 centre{1, 2, 3.0f + static_cast<float>(c)};
    for (int i : {0, 45, 359}) EXPECT_NEAR(Distance(Vertex(circle, i), centre), 0.5f, 1e-5f) << c << " " << i;
  }
  // The third draw joins the two circles: vertices 0 to 3 lie on the first and 4 to 7 on the
  // second, paired as 0-4, 1-5, 2-6 and 3-7.
  const GizmoDraw& struts = Draws()[2];
  EXPECT_EQ(struts.primitive, 1);
  EXPECT_EQ(struts.indices, (std::vector<std::uint16_t>{0, 4, 1, 5, 2, 6, 3, 7}));
  EXPECT_NEAR(Distance(Vertex(struts, 0), Vertex(struts, 4)), 1.0f, 1e-5f);

  // Draws accumulate until cleared, so without this Draws()[0] would still be the cylinder's first
  // circle.
  engine.ClearGizmoDraws();
  system->DrawBoxMarker(from, to, kRed);
  ASSERT_EQ(Draws().size(), 1u);
  const GizmoDraw& box = Draws()[0];
  EXPECT_EQ(box.primitive, 3);
  EXPECT_EQ(box.vertex_count, 8);
  EXPECT_EQ(box.index_count, 36);
  // Vertices 0 to 3 are the face at the end point and 4 to 7 the one behind it. The modulo brings
  // the fourth side back to vertex 0, so four sides of 0.5 are measured.
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(Vertex(box, k).z, 8.0f, 1e-5f);
    EXPECT_NEAR(Vertex(box, k + 4).z, 7.5f, 1e-5f);
    EXPECT_NEAR(Distance(Vertex(box, k), Vertex(box, (k + 1) % 4)), 0.5f, 1e-5f);
  }
  engine.ClearGizmoDraws();
  system->DrawCylinderMarker(from, from, kRed);  // no direction
  EXPECT_TRUE(Draws().empty());
}

// 32 vertices are two poles and three rings of ten. The caps take 10 triangles each and the two
// bands between the rings 20 each: 60 triangles, 180 indices.
TEST_F(GizmoTest, TheSphereIsThirtyTwoVerticesAndATriangleListSubmittedAsLines) {
  const KOVVec3 centre{1, 1, 1};
  system->DrawSphere(centre, 2, kRed);
  ASSERT_EQ(Draws().size(), 1u);
  const GizmoDraw& sphere = Draws()[0];
  EXPECT_EQ(sphere.primitive, 1);
  EXPECT_EQ(sphere.vertex_count, 32);
  EXPECT_EQ(sphere.index_count, 180);
  EXPECT_EQ(std::vector<std::uint16_t>(sphere.indices.begin(), sphere.indices.begin() + 6),
            (std::vector<std::uint16_t>{0, 2, 1, 0, 3, 2}));
  // The last triangle wraps the lowest ring, from its last vertex 30 to its first, 21, and ends at
  // the pole, 31.
  EXPECT_EQ(std::vector<std::uint16_t>(sphere.indices.end() - 3, sphere.indices.end()),
            (std::vector<std::uint16_t>{30, 21, 31}));
  EXPECT_EQ(Vertex(sphere, 0).z, 3.0f);
  EXPECT_EQ(Vertex(sphere, 31).z, -1.0f);
  // Vertex 9 of the middle ring lies at 0 degrees, vertex 0 at 36.
  EXPECT_NEAR(Vertex(sphere, 20).x, 3.0f, 1e-5f);
  EXPECT_NEAR(Vertex(sphere, 20).y, 1.0f, 1e-5f);
  EXPECT_NEAR(Vertex(sphere, 11).y, 1.0f + 2.0f * std::sin(0.62831855f), 1e-5f);
  // The first ring stands 60 degrees from the pole: z is 1 + 2 cos 60 = 2, and its radius is 2 sin
  // 60, about 1.73.
  EXPECT_NEAR(Vertex(sphere, 1).z, 2.0f, 1e-6f);
  EXPECT_NEAR(Distance(Vertex(sphere, 5), {1, 1, 2}), 2.0f * std::sin(3.14159265f / 3), 1e-5f);
}

TEST_F(GizmoTest, ConeAndCircleAreLineListsOfTheirSegments) {
  KOVMat4 transform;
  // These four are the diagonal, so the matrix starts as the identity; element 3 then holds the x
  // translation.
  for (int i : {0, 5, 10, 15}) transform.m[i] = 1;
  transform.m[3] = 10;  // moved along x
  // The angle is the full opening: half of 90 degrees gives a rim radius of 2 tan 45 = 2 at length
  // 2. The 728 vertices are 360 rim segments and 4 apex lines, two vertices each. Position and
  // matrix both say x 10, yet the shift shows once: apex at 10, rim at 12.
  system->DrawCone({10, 0, 0}, kRed, renderer(), transform, 3.14159265f / 2, 2);
  ASSERT_EQ(Draws().size(), 1u);
  const GizmoDraw& cone = Draws()[0];
  EXPECT_EQ(cone.primitive, 1);
  EXPECT_EQ(cone.vertex_count, 728);
  EXPECT_EQ(cone.index_count, 728);
  EXPECT_NEAR(Vertex(cone, 0).x, 12.0f, 1e-5f);  // radius 2 tan 45 at 0 degrees
  EXPECT_NEAR(Vertex(cone, 0).y, 2.0f, 1e-6f);
  EXPECT_EQ(Vertex(cone, 719).x, Vertex(cone, 0).x);  // the last segment closes the rim
  EXPECT_EQ(Vertex(cone, 720).x, 10.0f);              // then the apex lines
  EXPECT_NEAR(Vertex(cone, 723).z, 2.0f, 1e-5f);      // to the rim point at 90 degrees

  engine.ClearGizmoDraws();
  // A quaternion takes half the angle, so 45 degrees here is a quarter turn about x.
  const float s = std::sin(0.7853981852531433f), c = std::cos(0.7853981852531433f);
  system->DrawCircle({0, 0, 0}, {s, 0, 0, c}, 3, kRed, renderer());
  ASSERT_EQ(Draws().size(), 1u);
  const GizmoDraw& circle = Draws()[0];
  EXPECT_EQ(circle.vertex_count, 720);
  for (int i : {0, 1, 181, 719}) {
    EXPECT_NEAR(Distance(Vertex(circle, i), {0, 0, 0}), 3.0f, 1e-5f);
    EXPECT_NEAR(Vertex(circle, i).y, 0.0f, 1e-5f);  // turned into the x-z plane
  }
}

TEST_F(GizmoTest, LightGizmosFollowTheKindAndTheDrawBeamLineSwitch) {
  KOV_CLIENT::CWimblePrePassLightEntity spot(hook.manager, "spot", renderer()->CreatePrePassLight(2));
  KOV_CLIENT::CPointPrePassLightEntity point(hook.manager, "point", renderer()->CreatePrePassLight(1));
  KOV_CLIENT::CDirectionPrePassLightEntity sun(hook.manager, "sun", renderer()->CreatePrePassLight(0));
  KOV_CLIENT::CAreaPrePassLightEntity area(hook.manager, "area", renderer()->CreatePrePassLight(3));
  // Both lights exist but have their beam line off, and a null light is accepted: nothing is drawn
  // in any of the three calls.
  system->DrawGizmos(&spot);
  system->DrawGizmos(&point);
  system->DrawGizmos(nullptr);
  EXPECT_TRUE(Draws().empty());

  spot.SetDrawBeamLine(true);
  system->DrawGizmos(&spot);
  // A spot light gives two cones of 728 vertices. Float 3 is red and float 5 blue, which tells the
  // white one from the blue one.
  ASSERT_EQ(Draws().size(), 2u);
  EXPECT_EQ(Draws()[0].vertex_count, 728);
  EXPECT_EQ(Draws()[0].vertices[3], 1.0f);  // white, then blue
  EXPECT_EQ(Draws()[1].vertices[3], 0.0f);
  EXPECT_EQ(Draws()[1].vertices[5], 1.0f);

  engine.ClearGizmoDraws();
  point.SetDrawBeamLine(true);
  point.SetNearRange(2);
  point.SetFarRange(6);
  point.SetPosition({1, 0, 0});
  system->DrawGizmos(&point);
  ASSERT_EQ(Draws().size(), 6u);
  // Three circles at the far range come first, then three at the near range, all centred on the
  // light's position.
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(Distance(Vertex(Draws()[i], 100), {1, 0, 0}), i < 3 ? 6.0f : 2.0f, 1e-4f) << i;
    EXPECT_EQ(Draws()[i].vertices[3], 0.0f);  // cyan
    EXPECT_EQ(Draws()[i].vertices[4], 1.0f);
  }
  EXPECT_NEAR(Vertex(Draws()[1], 90).y, 0.0f, 1e-5f);  // the x turn lays the circle in x-z

  engine.ClearGizmoDraws();
  sun.SetDrawBeamLine(true);
  sun.SetActive(false);
  system->DrawGizmos(&sun);
  EXPECT_TRUE(Draws().empty());
  sun.SetActive(true);
  // The inactive sun drew nothing in spite of its switch. Now it gives one line, 200 long and
  // straight down y, and the area light adds nothing even with its switch on.
  system->DrawGizmos(&sun);
  area.SetDrawBeamLine(true);
  system->DrawGizmos(&area);
  ASSERT_EQ(Draws().size(), 1u);
  EXPECT_EQ(Draws()[0].vertex_count, 2);
  EXPECT_NEAR(Distance(Vertex(Draws()[0], 0), Vertex(Draws()[0], 1)), 200.0f, 1e-3f);
  EXPECT_NEAR(Vertex(Draws()[0], 1).y, -200.0f, 1e-3f);
}

TEST_F(SceneTest, UserDataAnswersWhatWasStoredBefore) {
  // A render system of the test's own starts with no user data and leaves the process-wide one
  // untouched.
  CRenderSystem system(manager);
  int a = 0, b = 0;
  EXPECT_EQ(system.SetUserData(&a), nullptr);
  EXPECT_EQ(system.SetUserData(&b), &a);
  EXPECT_EQ(system.GetUserData(), &b);
}

TEST(PointAlongDirection, DistanceZeroGivesTheStartAndAZeroDirectionTheOrigin) {
  // A zero distance is answered with the start before the direction matters. Otherwise the
  // direction is scaled to length 1: (3, 0, 4) has length 5, so a distance of -5 moves by (-3, 0,
  // -4), from (1, 2, 3) to (-2, 2, -1).
  const struct {
    KOVVec3 start, direction;
    float distance;
    KOVVec3 out;
  } cases[] = {
      {{1, 2, 3}, {0, 0, 0}, 0, {1, 2, 3}},
      {{1, 2, 3}, {0, 0, 0}, 2, {0, 0, 0}},
      {{1, 2, 3}, {0, 0, 4}, 2, {1, 2, 5}},
      {{1, 2, 3}, {3, 0, 4}, -5, {-2, 2, -1}},
  };
  for (const auto& c : cases) {
    // Starts at a value no case expects, so a call that left out unwritten would show.
    KOVVec3 out{9, 9, 9};
    KOV_CLIENT::PointAlongDirection(out, c.start, c.direction, c.distance);
    EXPECT_FLOAT_EQ(out.x, c.out.x);
    EXPECT_FLOAT_EQ(out.y, c.out.y);
    EXPECT_FLOAT_EQ(out.z, c.out.z);
  }
}

}  // namespace
}  // namespace scene_test
