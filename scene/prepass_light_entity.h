#pragma once
// CPrePassLightEntity: the entity over one engine pre-pass light. It keeps
// every light value the stage animates, passes each change on at once, and
// derives whether the light is lit from four switches: the light is on
// (the engine has its colour) while it is visible, active, enabled and
// light-enabled, and shown; off, the engine has colour (0, 0, 0, 0) and the
// colour set meanwhile waits. The level of detail chooses the real light
// (0), the fake light spot when "fake light post" is set (1), or neither
// (2). The kinds of light derive from it (prepass_lights.h,
// wimble_light_entity.h).
#include "engine/kov_types.h"
#include "scene/entity3d.h"

namespace ZARO {
class IPrePassLight;
struct LightRenderDesc;
}  // namespace ZARO

namespace KOV_CLIENT {

class CPrePassLightEntity : public C3DEntity {
 public:
  // Ready over light, every value marked as the light's read from it.
  CPrePassLightEntity(CGraphicsResMng* resMng, const std::string& name, ZARO::IPrePassLight* light);

  int GetKind() const override;
  bool IsKindOf(int kind) const override;
  void SetActive(bool active) override;
  // In the light pass, when visible: submits the serial id and draws the
  // outline (DrawHelper); true. Otherwise false.
  bool Render(CRenderSystem* renderSystem, bool lightPass) override;
  // Stored always; levels above 2 change nothing at the engine.
  void SetLodLevel(int level) override;
  void SetAuxName(const char* name) override;
  void SetVisible(bool visible) override;
  void SetShown(bool shown) override;
  // Only a pre-pass light; with keepLocation it first takes the colour the
  // light shows, the intensity, the shadow switch and the shadow colour.
  bool ReplaceEngineObject(ZARO::IMoveObject* object, bool keepLocation) override;
  void ApplyWorldMatrix(const KOVMat4& matrix) override;

  virtual void SetIntensity(float intensity);
  virtual void SetAffectParam(int param);
  virtual int GetAffectParam() const { return m_affectParam; }
  virtual bool IsEnabledSwitch() const { return m_enabledSwitch; }
  virtual void SetEnabledSwitch(bool on);
  // The light-on field alone, no engine call.
  virtual void SetLightOnFlag(bool on) { m_lightOn = on; }
  virtual bool IsEffectiveVisible() const { return m_effectiveVisible; }
  virtual void SetShaftEnable(bool on);
  virtual bool IsShaftEnabled() const { return m_shaftEnable; }
  virtual void SetShaftColor(const KOVColor& colour);
  virtual KOVColor GetShaftColor() const { return m_shaftColor; }
  virtual void SetShaftIntensity(float intensity);
  virtual float GetShaftIntensity() const { return m_shaftIntensity; }
  virtual void SetShaftThreshold(float threshold);
  virtual float GetShaftThreshold() const { return m_shaftThreshold; }
  // Passed on only: GetShaftDepth keeps the value read at construction.
  virtual void SetShaftDepth(float depth);
  virtual float GetShaftDepth() const { return m_shaftDepth; }
  virtual void SetLightEnable(bool on);
  virtual bool IsLightEnable() const { return m_lightEnable; }
  // On, effectively visible and shown.
  virtual bool IsLit() const;
  // Only a change reaches the engine: the colour when on, black when off.
  virtual void SetLightOn(bool on);
  virtual void SetFakeLightSpot(bool on);
  virtual bool IsFakeLightSpot() const { return m_fakeLightSpot; }
  // Light-map values, kept only.
  virtual void SetLightmapShadowIndex(float index) { m_lightmapShadowIndex = index; }
  virtual float GetLightmapShadowIndex() const { return m_lightmapShadowIndex; }
  virtual void SetLightmapRadius(float radius) { m_lightmapRadius = radius; }
  virtual float GetLightmapRadius() const { return m_lightmapRadius; }
  // Effective visible := visible, active, enabled and light-enabled; then
  // SetLightOn(effective and shown).
  virtual void RefreshLight();
  // A set draw flag becomes the four-switch visibility; then the engine
  // light fills the rest.
  virtual void FillRenderDesc(int word, ZARO::LightRenderDesc* desc);
  // The light's outline, drawn through the render system; nothing here.
  virtual void DrawHelper(CRenderSystem* renderSystem);

  // Passed to the engine only while the light is on.
  void SetColor(const KOVColor& colour);
  KOVColor GetColor() const { return m_color; }
  void SetShadowColor(const KOVColor& colour);
  KOVColor GetShadowColor() const { return m_shadowColor; }
  float GetIntensity() const { return m_intensity; }
  // The engine casts shadows while both are set.
  void SetShadowWanted(bool wanted);
  bool IsShadowWanted() const { return m_shadowWanted; }
  void EnableLightShadow(bool allowed);
  void SetNearRange(float range);
  void SetFarRange(float range);
  float GetNearRange() const { return m_nearRange; }
  float GetFarRange() const { return m_farRange; }
  void SetPriority(int priority);
  int GetPriority() const { return m_priority; }
  // Read by the render system's light gizmos; no engine call.
  void SetDrawBeamLine(bool on) { m_drawBeamLine = on; }
  bool IsDrawBeamLine() const { return m_drawBeamLine; }
  // At level 1 the fake light spot follows at once; elsewhere at the next
  // change to level 1.
  void SetFakeLightPost(bool on);
  bool IsFakeLightPost() const { return m_fakeLightPost; }
  bool IsLightOn() const { return m_lightOn; }
  ZARO::IPrePassLight* GetEngineLight() const { return m_light; }
  // The last matrix given to the engine light.
  const KOVMat4& GetLightLocation() const { return m_location; }

 protected:
  // The engine's shadow switch: allowed and wanted.
  void ApplyShadow();
  // The position and the unit direction (the world rotation applied to
  // (0, 0, -1)) of the light's world matrix.
  void GetWorldPositionAndDirection(KOVVec3& position, KOVVec3& direction);

  bool m_enabledSwitch = true;
  bool m_lightEnable = true;
  bool m_drawBeamLine = false;
  bool m_lightOn = true;
  bool m_effectiveVisible = true;
  bool m_shaftEnable = false;
  KOVColor m_color;
  KOVColor m_shadowColor;
  float m_intensity = 0;
  int m_priority = 0;
  bool m_shadowWanted = false;
  float m_nearRange = 0;
  float m_farRange = 0;
  KOVMat4 m_location;
  int m_affectParam = 0;
  float m_innerAngle = 0;
  float m_outerAngle = 0;
  KOVColor m_shaftColor;
  float m_shaftIntensity = 0;
  float m_shaftThreshold = 0;
  float m_shaftDepth = 0;
  ZARO::IPrePassLight* m_light;
  bool m_fakeLightSpot = false;
  bool m_fakeLightPost = true;
  bool m_shadowAllowed = true;
  float m_lightmapShadowIndex = 0;
  float m_lightmapRadius = 0;
};

}  // namespace KOV_CLIENT
