// The gizmo shapes of the render system, built in its kept storage.
#include <array>
#include <cmath>

#include "core/math/quaternion.h"
#include "scene/render_system.h"

namespace KOV_CLIENT {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kCircleSegments = 360;
constexpr float kMarkerRadius = 0.5f;
constexpr float kMarkerLength = 1.0f;
constexpr float kBoxDepth = 0.5f;
// Two poles and three rings of ten: 2 + 3 x 10 = 32.
constexpr int kSphereVertices = 32;
constexpr int kSphereRing = 10;
// Sixty triangles of three indices each; SphereIndices must fill exactly this many.
constexpr int kSphereIndices = 180;

KOVVec3 Add(const KOVVec3& a, const KOVVec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
KOVVec3 Scale(const KOVVec3& v, float k) { return {v.x * k, v.y * k, v.z * k}; }
KOVVec3 Cross(const KOVVec3& a, const KOVVec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Length(const KOVVec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// p and q: unit vectors perpendicular to the unit d and to each other.
void Perpendiculars(const KOVVec3& d, KOVVec3& p, KOVVec3& q) {
  // Dividing by the length that leaves out the smaller of x and y keeps the root away from zero:
  // for a unit d, the remaining squares sum to at least one half. For d = (0, 0, 1) the first
  // branch gives p = (0, 1, 0) and q = (-1, 0, 0). A zero d would divide by zero, so callers rule
  // it out first.
  if (std::fabs(d.x) <= std::fabs(d.y)) {
    const float k = 1.0f / std::sqrt(d.y * d.y + d.z * d.z);
    p = {0, d.z * k, -d.y * k};
  } else {
    const float k = 1.0f / std::sqrt(d.x * d.x + d.z * d.z);
    p = {-d.z * k, 0, d.x * k};
  }
  q = Cross(d, p);
  // The cross product is already of unit length apart from rounding, which this removes.
  q = Scale(q, 1.0f / Length(q));
}

// Angle 0 lies along p and a quarter turn along q; the angle is in radians.
KOVVec3 OnCircle(const KOVVec3& centre, const KOVVec3& p, const KOVVec3& q, float radius, float angle) {
  return Add(centre, Add(Scale(p, radius * std::cos(angle)), Scale(q, radius * std::sin(angle))));
}

// The sphere's 60 triangles (pole, three rings of ten, pole), in six groups
// of ten.
constexpr std::array<unsigned, kSphereIndices> SphereIndices() {
  std::array<unsigned, kSphereIndices> out{};
  // Vertex 0 is the top pole, so ring 0 starts at 1, ring 1 at 11 and ring 2 at 21; the bottom
  // pole is 31. DrawSphere must store its points in this order.
  auto r = [](unsigned ring, unsigned k) { return 1 + kSphereRing * ring + k; };
  std::size_t n = 0;
  auto add = [&](unsigned a, unsigned b, unsigned c) {
    out[n++] = a;
    out[n++] = b;
    out[n++] = c;
  };
  // The remainder joins the last point of a ring to its first: k = 9 gives the triangle 0, 1, 10.
  for (unsigned k = 0; k < kSphereRing; ++k) add(0, r(0, (k + 1) % kSphereRing), r(0, k));
  for (unsigned ring = 0; ring < 2; ++ring) {
    for (unsigned k = 0; k < kSphereRing; ++k) {
      const unsigned k1 = (k + 1) % kSphereRing;
      // Each four-sided patch between two rings is cut along one diagonal, here and in the loop
      // below. The first patch gives 1, 2, 12 and then 1, 12, 11.
      add(r(ring, k), r(ring, k1), r(ring + 1, k1));
    }
    for (unsigned k = 0; k < kSphereRing; ++k) {
      const unsigned k1 = (k + 1) % kSphereRing;
      add(r(ring, k), r(ring + 1, k1), r(ring + 1, k));
    }
  }
  for (unsigned k = 0; k < kSphereRing; ++k) add(r(2, k), r(2, (k + 1) % kSphereRing), kSphereVertices - 1);
  return out;
}
constexpr std::array<unsigned, kSphereIndices> kSphereIndexList = SphereIndices();

// A closed strip over the 360 circle points.
constexpr std::array<unsigned, kCircleSegments + 1> LoopIndices() {
  std::array<unsigned, kCircleSegments + 1> out{};
  for (unsigned i = 0; i < kCircleSegments; ++i) out[i] = i;
  // A strip doesn't close by itself, so index 0 comes again as the 361st entry.
  out[kCircleSegments] = 0;
  return out;
}
constexpr std::array<unsigned, kCircleSegments + 1> kLoopIndexList = LoopIndices();

// Joins each corner of one end to the corner at the same angle on the other end, which is four
// places further on.
constexpr unsigned kCylinderLines[8] = {0, 4, 1, 5, 2, 6, 3, 7};
// Corners 0 to 3 go round one face and 4 to 7 round the opposite one. The first twelve indices are
// these two faces, then each side takes six, which makes 12 triangles.
constexpr unsigned kBoxTriangles[36] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                        1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7};

}  // namespace

void CRenderSystem::DrawLine(const KOVVec3& from, const KOVVec3& to, const KOVColor& colour) {
  const KOVVec3 points[2] = {from, to};
  const unsigned indices[2] = {0, 1};
  DrawIndexed(gizmo_primitive::kLineList, points, 2, indices, 2, colour);
}

void CRenderSystem::DrawSphere(const KOVVec3& centre, float radius, const KOVColor& colour) {
  constexpr float kStep = 0.62831855f;  // 2 pi / 10
  const float sin60 = std::sin(kPi / 3.0f);
  // Each row is a ring's radius and its height over the centre, for rings 60, 90 and 120 degrees
  // from the top pole. A radius of 2 gives rings of about 1.732, 2 and 1.732 at heights 1, 0 and
  // -1.
  const float rings[3][2] = {{radius * sin60, radius * 0.5f}, {radius, 0}, {radius * sin60, -radius * 0.5f}};
  KOVVec3* v = m_points.data();
  v[0] = {centre.x, centre.y, centre.z + radius};
  v[kSphereVertices - 1] = {centre.x, centre.y, centre.z - radius};
  const float c = std::cos(kStep), s = std::sin(kStep);
  for (int ring = 0; ring < 3; ++ring) {
    float x = rings[ring][0], y = 0;
    for (int k = 0; k < kSphereRing; ++k) {
      // Each point is the previous one turned by 36 degrees, so a single sine and cosine serve all
      // the rings. The turn comes before the store, which puts the first point at 36 degrees and
      // the tenth back on the x axis. The old x is still needed for y, hence the temporary.
      const float nx = x * c - y * s;
      y = x * s + y * c;
      x = nx;
      v[1 + kSphereRing * ring + k] = {centre.x + x, centre.y + y, centre.z + rings[ring][1]};
    }
  }
  DrawIndexed(gizmo_primitive::kLineList, v, kSphereVertices, kSphereIndexList.data(), kSphereIndices, colour);
}

void CRenderSystem::DrawCylinderMarker(const KOVVec3& from, const KOVVec3& to, const KOVColor& colour) {
  const KOVVec3 span{to.x - from.x, to.y - from.y, to.z - from.z};
  // The distance between the two points only serves to get a unit direction; the marker's size
  // comes from the constants, however far apart they are.
  const float length = Length(span);
  if (length == 0) return;  // no direction to draw along
  const KOVVec3 d = Scale(span, 1.0f / length);
  KOVVec3 e;
  PointAlongDirection(e, from, d, kMarkerLength);
  KOVVec3 p, q;
  Perpendiculars(d, p, q);
  KOVVec3* atFrom = m_points.data();
  // Both circles share the kept point storage, the second right behind the first, so 720 entries
  // are in use here.
  KOVVec3* atEnd = atFrom + kCircleSegments;
  for (int i = 0; i < kCircleSegments; ++i) {
    // One step is one degree, so an index is also an angle; the corners at 90, 180 and 270 below
    // rely on that.
    const float a = static_cast<float>(i) * kPi / 180.0f;
    atFrom[i] = OnCircle(from, p, q, kMarkerRadius, a);
    atEnd[i] = OnCircle(e, p, q, kMarkerRadius, a);
  }
  const KOVVec3 corners[8] = {atFrom[0], atFrom[90], atFrom[180], atFrom[270],
                              atEnd[0],  atEnd[90],  atEnd[180],  atEnd[270]};
  DrawIndexed(gizmo_primitive::kLineStrip, atFrom, kCircleSegments, kLoopIndexList.data(), kCircleSegments + 1, colour);
  DrawIndexed(gizmo_primitive::kLineStrip, atEnd, kCircleSegments, kLoopIndexList.data(), kCircleSegments + 1, colour);
  DrawIndexed(gizmo_primitive::kLineList, corners, 8, kCylinderLines, 8, colour);
}

void CRenderSystem::DrawBoxMarker(const KOVVec3& from, const KOVVec3& to, const KOVColor& colour) {
  // The direction runs from "to" back towards "from", the reverse of the cylinder marker, and the
  // box has its first face centred on "to".
  const KOVVec3 span{from.x - to.x, from.y - to.y, from.z - to.z};
  const float length = Length(span);
  if (length == 0) return;  // no direction to draw along
  const KOVVec3 d = Scale(span, 1.0f / length);
  KOVVec3 c;
  PointAlongDirection(c, to, d, kBoxDepth);
  KOVVec3 p, q;
  Perpendiculars(d, p, q);
  // Half the diagonal of a square with side 0.5, about 0.354. At 45 degrees it puts the corners
  // 0.25 away along both p and q.
  const float s = std::sqrt(2.0f) * 0.25f;
  KOVVec3 corners[8];
  for (int k = 0; k < 4; ++k) {
    const float a = (45.0f + 90.0f * static_cast<float>(k)) * kPi / 180.0f;
    corners[k] = OnCircle(to, p, q, s, a);
    // The matching corner of the second face must sit four places further on, as the triangle list
    // expects.
    corners[k + 4] = OnCircle(c, p, q, s, a);
  }
  DrawIndexed(gizmo_primitive::kTriangleList, corners, 8, kBoxTriangles, 36, colour);
}

void CRenderSystem::DrawCircle(const KOVVec3& centre, const KOVVec4& rotation, float radius, const KOVColor& colour,
                               ZARO::IRenderer* renderer) {
  // The ring is built in its own storage because each point is used twice, as the end of one line
  // and the start of the next.
  KOVVec3* ring = m_rim.data();
  for (int j = 0; j < kCircleSegments; ++j) {
    const float b = 2.0f * kPi * static_cast<float>(j) / kCircleSegments;
    // The unit circle lies in the xy plane until the rotation turns it; radius and centre are
    // applied afterwards, so the centre itself is not rotated.
    ring[j] = Add(centre, Scale(QuatRotate(rotation, {std::cos(b), std::sin(b), 0}), radius));
  }
  KOVVec3* lines = m_points.data();
  for (int i = 0; i < kCircleSegments; ++i) {
    lines[2 * i] = ring[i];
    // The last line runs from point 359 back to point 0, which closes the circle.
    lines[2 * i + 1] = ring[(i + 1) % kCircleSegments];
  }
  // The count is of lines, not points: 360 lines read 720 entries.
  DrawLines(lines, kCircleSegments, colour, renderer);
}

void CRenderSystem::DrawCone(const KOVVec3& apex, const KOVColor& colour, ZARO::IRenderer* renderer,
                             const KOVMat4& transform, float angle, float length) {
  // The angle is the full opening in radians, so half of it gives the rim's radius: a right angle
  // with length 2 gives a radius of 2. The radius grows without bound as the angle nears pi.
  const float r = length * std::tan(angle / 2.0f);
  const float* m = transform.m;
  KOVVec3* rim = m_rim.data();
  for (int i = 0; i < kCircleSegments; ++i) {
    const float b = 2.0f * kPi * static_cast<float>(i) / kCircleSegments;
    const float x = r * std::cos(b), z = r * std::sin(b);
    // The rim lies at y = length before the transform, so the cone opens along the matrix's local
    // y axis. Elements 3, 7 and 11 are the translation; the fourth row is not used.
    rim[i] = {m[0] * x + m[1] * length + m[2] * z + m[3], m[4] * x + m[5] * length + m[6] * z + m[7],
              m[8] * x + m[9] * length + m[10] * z + m[11]};
  }
  KOVVec3* lines = m_points.data();
  for (int i = 0; i < kCircleSegments; ++i) {
    lines[2 * i] = rim[i];
    lines[2 * i + 1] = rim[(i + 1) % kCircleSegments];
  }
  for (int k = 0; k < 4; ++k) {
    // The apex is used as given, without the transform, so the caller must pass it in the space
    // the transform leads to. These four lines fill entries 720 to 727, the furthest this file
    // writes, so the point storage needs at least 728.
    lines[2 * (kCircleSegments + k)] = apex;
    // The side lines meet the rim a quarter turn apart, at points 0, 90, 180 and 270.
    lines[2 * (kCircleSegments + k) + 1] = rim[90 * k];
  }
  DrawLines(lines, kCircleSegments + 4, colour, renderer);
}

}  // namespace KOV_CLIENT
