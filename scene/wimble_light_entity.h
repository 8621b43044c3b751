#pragma once
// CWimblePrePassLightEntity: the spot light. Besides its cone (the base's
// inner and outer angle, degrees) it carries a projected texture and a beam,
// a visible shaft drawn by the engine in one of the ZARO::EKOVBEAMTYPE kinds.
// The beam exists from construction; its setters reach the engine only while
// it exists, and its range and angle getters ask the engine each time (0.0
// without a beam). Level 0 shows the chosen beam kind and the projected
// texture, level 1 the board kind, level 2 neither beam nor texture. The
// engine resets a light when its beam kind changes, so SetBeamType saves the
// light's values and applies them again.
#include <string>

#include "scene/prepass_light_entity.h"

namespace KOV_CLIENT {

class CWimblePrePassLightEntity : public CPrePassLightEntity {
 public:
  // The beam made with kind 0 and hidden.
  CWimblePrePassLightEntity(CGraphicsResMng* resMng, const std::string& name, ZARO::IPrePassLight* light);

  int GetKind() const override;
  bool IsKindOf(int kind) const override;
  void SetLodLevel(int level) override;
  // A spot light keeps its engine light: both do nothing and answer true.
  bool SetResource(const std::string& name) override;
  bool ReplaceEngineObject(ZARO::IMoveObject* object, bool keepLocation) override;
  void SetLightOn(bool on) override;
  // As the area light's outline.
  void DrawHelper(CRenderSystem* renderSystem) override;

  virtual float GetInnerAngle() const { return m_innerAngle; }
  virtual void SetInnerAngle(float angle);
  virtual float GetOuterAngle() const { return m_outerAngle; }
  virtual void SetOuterAngle(float angle);
  // Only a name other than the stored one (compared without case) reaches the engine.
  virtual void SetProjTexture(const std::string& name);
  // Reaches the engine at levels 0 and 1; switched on, the name is sent again.
  virtual void SetProjTextureEnable(bool on);
  // A beam that exists already changes its kind instead.
  virtual void CreateBeam(int kind);
  virtual void DestroyBeam();
  virtual void SetBeamType(int kind);
  virtual bool IsBeamCreated() const { return m_beamCreated; }
  virtual void SetBeamMatrix(const float* matrix16);
  virtual const float* GetBeamMatrix() const { return m_beamMatrix; }
  virtual void SetBeamVisible(bool visible);
  virtual bool IsBeamVisible() const { return m_beamVisible; }
  virtual void SetBeamBrightness(float brightness);
  virtual float GetBeamBrightness() const { return m_beamBrightness; }
  virtual void SetBeamInnerRadius(float radius);
  virtual void SetPostBeamBlurCoeff(float coeff);
  virtual void SetBeamNearRange(float range);
  virtual float GetBeamNearRange() const;
  virtual void SetBeamFarRange(float range);
  virtual float GetBeamFarRange() const;
  virtual void SetBeamInnerAngle(float angle);
  virtual float GetBeamInnerAngle() const;
  virtual void SetBeamOuterAngle(float angle);
  virtual float GetBeamOuterAngle() const;
  // Beam shown := effectively visible, shown and beam visible; a change
  // reaches the engine at levels 0 and 1 (level 2 only records it).
  virtual void ApplyBeamVisible(bool unused);
  virtual void RefreshBeam();
  virtual bool IsBeamShown() const { return m_beamShown; }

  float GetBeamInnerRadius() const { return m_beamInnerRadius; }
  bool IsProjTextureEnabled() const { return m_projTextureEnabled; }
  const std::string& GetProjTexture() const { return m_projTexture; }
  // The kind chosen for level 0.
  int GetBeamType() const { return m_beamType; }

 private:
  float m_beamMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float m_beamBrightness = 1.0f;
  bool m_beamVisible = false;
  bool m_beamCreated = false;
  float m_beamInnerAngle = 0;
  float m_beamOuterAngle = 0;
  bool m_projTextureEnabled = false;
  std::string m_projTexture;
  bool m_beamShown = false;
  float m_beamInnerRadius = 0;
  int m_beamType = 0;
};

}  // namespace KOV_CLIENT
