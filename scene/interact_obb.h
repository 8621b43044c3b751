#pragma once
// CInteract_OBB: the oriented box with which scenes are picked: edge
// lengths placed and turned by a matrix (row-major, translation in column
// 3), with the centre, eight corners, six face planes and bounding radius
// kept between tests, so that a ray test is one sphere test and at most six
// plane tests. Its users own it and delete it as a CInteract_OBB.
#include "engine/kov_types.h"

namespace ZARO {
class IRenderer;
}

namespace KOV_CLIENT {

class CInteract_OBB final {
 public:
  CInteract_OBB();
  CInteract_OBB(const CInteract_OBB&) = default;
  CInteract_OBB& operator=(const CInteract_OBB&) = default;

  // The world matrix becomes w times the local matrix; the geometry follows.
  virtual void SetWorldMatrix(const float* w);
  // Takes effect at the next SetWorldMatrix.
  virtual void SetLocalMatrix(const float* l);

  // Full edge lengths; the corners follow at the next SetWorldMatrix.
  void SetExtents(float x, float y, float z);
  void GetExtents(float* x, float* y, float* z) const;
  // A box at m's translation plus offset, turned like the renderer's camera.
  void Build(ZARO::IRenderer* renderer, const float* offset, const KOVMat4& m);
  // Within each half extent plus 0.01 along every axis (measured in the
  // world, so that a scaled box contains what it covers).
  bool ContainsPoint(const float* p) const;
  // ray: origin, then a unit direction. 2 no hit; 1 a hit from outside; 0 a
  // hit from inside. On a hit the nearest point and its distance.
  int IntersectRay(const float* ray, float* outPoint, float* outDistance) const;

  const float* GetCentre() const { return m_centre; }
  const float* GetCorner(int index) const { return m_corners[index]; }
  float GetRadius() const { return m_radius; }

 private:
  void Rebuild();

  float m_world[16];
  float m_local[16];
  float m_sizes[3] = {0, 0, 0};
  float m_radius = 0;
  float m_centre[3] = {0, 0, 0};
  float m_corners[8][3] = {};
  float m_axes[3][3] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}};  // Y, X, Z
  float m_planes[6][4] = {};                               // +Z, -Z, -X, +X, +Y, -Y
  float m_axisLengths2[3] = {1, 1, 1};                     // squared, in the order of m_axes
  float m_axisScale = 1;                                   // the longest axis' length
};

}  // namespace KOV_CLIENT
