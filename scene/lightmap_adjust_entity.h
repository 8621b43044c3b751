#pragma once
// CLightmapAdjustEntity: the stage's handle on the light map of a scene.
// It keeps two colour factors, each with an intensity, and sends their
// products (alpha included) to the engine scene at every change, never at
// construction; the light-map name goes to the scene entity.
#include <string>

#include "engine/kov_types.h"
#include "scene/media_end_entity.h"

namespace KOV_CLIENT {

class CLightmapAdjustEntity : public CMediaEndEntity {
 public:
  // scene: the scene adjusted; not owned.
  CLightmapAdjustEntity(CGraphicsResMng* resMng, CSceneEntity* scene, const std::string& name);
  ~CLightmapAdjustEntity() override;

  int GetKind() const override;
  bool IsKindOf(int kind) const override;

  // Factor A times intensity A, then factor B times intensity B, to the
  // engine scene; nothing without one.
  virtual void ApplyColorFactors();
  virtual void SetColorFactorA(const KOVColor& colour);
  virtual void SetColorFactorB(const KOVColor& colour);
  virtual void SetColorFactorAIntensity(float intensity);
  virtual void SetColorFactorBIntensity(float intensity);
  virtual void SetLightmapName(const std::string& name);
  virtual KOVColor GetColorFactorA() const { return m_factorA; }
  virtual KOVColor GetColorFactorB() const { return m_factorB; }
  virtual float GetColorFactorAIntensity() const { return m_intensityA; }
  virtual float GetColorFactorBIntensity() const { return m_intensityB; }

 private:
  KOVColor m_factorA{1, 1, 1, 1};
  float m_intensityA = 1.0f;
  KOVColor m_factorB{1, 1, 1, 1};
  float m_intensityB = 1.0f;
  CSceneEntity* m_adjusted;
};

}  // namespace KOV_CLIENT
