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
//
// And it keeps the entity cache pool's bookkeeping of actions loaded ahead
// of time (MakeActionKey names them): the loads it owns, the one pending
// for each key, and the flags the pool set.
#include <map>
#include <string>
#include <vector>

#include "core/released.h"
#include "engine/kov_types.h"

namespace ZARO {
class IMaterial;
class IRenderer;
}  // namespace ZARO

namespace KOV_CLIENT {

class CGraphicsResMng;
class CMediaEndEntity;
class CPrePassLightEntity;
class LoadActionOperation;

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

  // Destroys the action loads, forgets the pending actions and the flags,
  // gives the gizmo material back and lets go of the renderer.
  void Shutdown();
  CGraphicsResMng* GetGraphicsResMng() const { return m_resMng; }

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

  // The name, then "_HUMAN" for kind 0 or "_PET" for kind 1 (nothing for
  // another kind), then "_MALE" or "_FEMALE".
  static std::string MakeActionKey(const char* name, int kind, bool male);
  // Nothing for an action the renderer names no file for, has loaded, or
  // has a load pending. Else loaded at once when sync and the file is in
  // the store; otherwise a load (downloading the file first when it must)
  // is kept pending under the key.
  void LoadAction(const char* name, int kind, bool male, bool sync);
  // No load of the action is pending.
  bool IsActionSettled(const char* name, int kind, bool male) const;
  // For an action the renderer has not loaded: the pending load goes, with
  // the action's flag.
  void CancelActionLoad(const char* name, int kind, bool male);
  // Keeps only the loads whose actions were flagged false; true.
  bool ClearActionLoads();
  // Loads that are ready or dead hand their result to the engine and go.
  void UpdateActionLoads();
  // The renderer forgets a loaded action; a pending load is cancelled.
  void UnloadAction(const char* name, int kind, bool male);
  // ClearActionLoads, then the renderer forgets every action.
  void ReleaseActions();
  // Kept here and told to the renderer.
  void SetActionFlag(const char* name, int kind, bool male, bool flag);
  const std::vector<Released<LoadActionOperation>>& GetActionLoads() const { return m_actionLoads; }
  const std::map<std::string, LoadActionOperation*>& GetPendingActions() const { return m_pendingActions; }
  const std::map<std::string, bool>& GetActionFlags() const { return m_actionFlags; }

 private:
  // Writes the shape into the dynamic geometry and draws it; null indices
  // number the vertices in order. false when nothing was drawn.
  bool Submit(ZARO::IRenderer* renderer, int primitiveType, const KOVVec3* vertices, int vertexCount,
              const unsigned* indices, int indexCount, const KOVColor& colour);
  void ReleaseGizmoMaterial();
  void DestroyActionLoads();

  CGraphicsResMng* m_resMng;
  ZARO::IRenderer* m_renderer = nullptr;
  void* m_userData = nullptr;
  std::string m_gizmoFile;
  ZARO::IMaterial* m_gizmoMaterial = nullptr;
  // The shapes' storage: the largest is the cone's 728 points.
  std::vector<KOVVec3> m_points;
  std::vector<KOVVec3> m_rim;
  std::vector<Released<LoadActionOperation>> m_actionLoads;
  std::map<std::string, LoadActionOperation*> m_pendingActions;
  std::map<std::string, bool> m_actionFlags;
};

// out := start + direction x distance / |direction|: start for distance 0,
// (0, 0, 0) for a zero direction and any other distance.
void PointAlongDirection(KOVVec3& out, const KOVVec3& start, const KOVVec3& direction, float distance);

// The renderer of the render system of the entity's graphics resource
// manager; null when one of them is missing.
ZARO::IRenderer* RendererOf(const CMediaEndEntity& entity);

}  // namespace KOV_CLIENT
