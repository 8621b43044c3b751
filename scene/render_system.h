#pragma once
// CRenderSystem: the one object through which the entity layer reaches the
// engine's renderer (GetRenderer), and the argument of every entity's Render.
// The graphics resource manager makes it and keeps it.
//
// It also draws gizmos: shapes in world space, in one flat colour, with one
// material ("Coord2", made on first use and kept until Shutdown; a failed
// creation draws nothing and the next shape tries again). Each shape is
// written into the renderer's dynamic geometry (28-byte vertices: position,
// then colour; 16-bit indices) and drawn at once; only DrawLines hands the
// renderer the gizmo file. The shapes are built in storage the system keeps,
// so a warm draw allocates nothing.
#include <string>
#include <vector>

#include "engine/kov_types.h"

namespace ZARO {
class IMaterial;
class IRenderer;
}  // namespace ZARO

namespace KOV_CLIENT {

class CGraphicsResMng;
class CMediaEndEntity;
class CPrePassLightEntity;

namespace gizmo_primitive {
inline constexpr int kLineList = 1;
inline constexpr int kLineStrip = 2;
inline constexpr int kTriangleList = 3;
}  // namespace gizmo_primitive

class CRenderSystem {
 public:
  explicit CRenderSystem(CGraphicsResMng* resMng);
  // Shutdown().
  virtual ~CRenderSystem();
  CRenderSystem(const CRenderSystem&) = delete;
  CRenderSystem& operator=(const CRenderSystem&) = delete;

  // Stores the renderer; true.
  virtual bool Init(ZARO::IRenderer* renderer);
  virtual ZARO::IRenderer* GetRenderer() const { return m_renderer; }
  // A material belongs to the renderer that made it: another renderer first
  // gives the gizmo material back (the next shape makes a new one).
  virtual void SetRenderer(ZARO::IRenderer* renderer);
  // Stores p for the system's users; answers what was stored before.
  virtual void* SetUserData(void* p);
  virtual void* GetUserData() const { return m_userData; }
  // The gizmo of one light, as its kind draws it, only while its
  // draw-beam-line switch is set: a spot light's two cones (outer angle to
  // the far range in white, inner angle to the near range in blue), a point
  // light's six cyan circles (its own rotation and 90 degrees about x and
  // about y, at the far range, then the near range), an active direction
  // light's white line 200 long; nothing for an area light.
  virtual void DrawGizmos(CPrePassLightEntity* light);
  virtual void SetGizmoFile(const char* file);

  // Gives the gizmo material back and lets go of the renderer.
  void Shutdown();
  CGraphicsResMng* GetGraphicsResMng() const { return m_resMng; }
  const std::string& GetGizmoFile() const { return m_gizmoFile; }
  ZARO::IMaterial* GetGizmoMaterial() const { return m_gizmoMaterial; }

  // lineCount separate segments, points holding 2 x lineCount; drawn with
  // the renderer given.
  void DrawLines(const KOVVec3* points, int lineCount, const KOVColor& colour, ZARO::IRenderer* renderer);
  // Drawn with the stored renderer; indices are stored as their low 16 bits.
  void DrawIndexed(int primitiveType, const KOVVec3* vertices, int vertexCount, const unsigned* indices, int indexCount,
                   const KOVColor& colour);
  void DrawLine(const KOVVec3& from, const KOVVec3& to, const KOVColor& colour);
  // 32 vertices, the 180 indices of 60 triangles submitted as a line list.
  void DrawSphere(const KOVVec3& centre, float radius, const KOVColor& colour);
  // A cylinder outline of radius 0.5, 1.0 long from `from` towards `to`.
  void DrawCylinderMarker(const KOVVec3& from, const KOVVec3& to, const KOVColor& colour);
  // A solid block 0.5 on each side in the last 0.5 before `to`.
  void DrawBoxMarker(const KOVVec3& from, const KOVVec3& to, const KOVColor& colour);
  // 360 segments in the rotation's x-y plane.
  void DrawCircle(const KOVVec3& centre, const KOVVec4& rotation, float radius, const KOVColor& colour,
                  ZARO::IRenderer* renderer);
  // The rim of a cone of full opening angle (radians) opening along the
  // transform's local +y, length away, and four lines from the apex to it.
  void DrawCone(const KOVVec3& apex, const KOVColor& colour, ZARO::IRenderer* renderer, const KOVMat4& transform,
                float angle, float length);

 private:
  // Writes the shape into the dynamic geometry and draws it; null indices
  // number the vertices in order. false when nothing was drawn.
  bool Submit(ZARO::IRenderer* renderer, int primitiveType, const KOVVec3* vertices, int vertexCount,
              const unsigned* indices, int indexCount, const KOVColor& colour);
  void ReleaseGizmoMaterial();

  CGraphicsResMng* m_resMng;
  ZARO::IRenderer* m_renderer = nullptr;
  void* m_userData = nullptr;
  std::string m_gizmoFile;
  ZARO::IMaterial* m_gizmoMaterial = nullptr;
  // The shapes' storage: the largest is the cone's 728 points.
  std::vector<KOVVec3> m_points;
  std::vector<KOVVec3> m_rim;
};

// out := start + direction x distance / |direction|: start for distance 0,
// (0, 0, 0) for a zero direction and any other distance.
void PointAlongDirection(KOVVec3& out, const KOVVec3& start, const KOVVec3& direction, float distance);

// The renderer of the render system of the entity's graphics resource
// manager; null when one of them is missing.
ZARO::IRenderer* RendererOf(const CMediaEndEntity& entity);

}  // namespace KOV_CLIENT
