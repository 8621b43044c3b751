/*
 * Holds copies of the light's values in fields and passes changes on to the engine light, so that
 * a light put in its place can be given the same look. A change of visibility, activity, the shown
 * state or a switch stores its flag and goes through RefreshLight, which derives one on/off state;
 * SetLightOn turns that into a colour at the engine. Shadows work the same way, with two flags
 * joined in ApplyShadow. Without an engine light the engine calls are skipped.
 */
#include "scene/prepass_light_entity.h"

#include "core/math/quaternion.h"
#include "engine/objects.h"
#include "engine/renderer.h"
#include "scene/entity_kinds.h"
#include "scene/render_system.h"

namespace KOV_CLIENT {

CPrePassLightEntity::CPrePassLightEntity(CGraphicsResMng* resMng, const std::string& name, ZARO::IPrePassLight* light)
    : C3DEntity(resMng, name, light), m_light(light) {
  m_renderLayer = 2;
  m_effectiveVisible = m_lightOn;
  // Without a light the header's defaults stay. With one, the fields must start from its own
  // values: SetNearRange, for instance, sends the far range along and would otherwise overwrite
  // the light's with 0.
  if (m_light == nullptr) return;
  m_color = *m_light->GetColor();
  m_shadowColor = *m_light->GetShadowColor();
  m_shaftColor = *m_light->GetShaftColor();
  m_intensity = m_light->GetIntensity(0);
  m_shaftIntensity = m_light->GetShaftIntensity();
  m_shadowWanted = m_light->IsShadowEnabled();
  m_light->GetRange(&m_nearRange, &m_farRange);
  m_affectParam = m_light->GetAffectParam();
  m_priority = m_light->GetPriority();
  m_light->GetAngles(&m_innerAngle, &m_outerAngle);
  m_shaftThreshold = m_light->GetShaftThreshold();
  m_shaftDepth = m_light->GetShaftDepth();
}

int CPrePassLightEntity::GetKind() const { return entity_kind::kPrePassLight; }
bool CPrePassLightEntity::IsKindOf(int kind) const {
  return kind == entity_kind::kPrePassLight || C3DEntity::IsKindOf(kind);
}

void CPrePassLightEntity::SetActive(bool active) {
  m_active = active;
  RefreshLight();
}

bool CPrePassLightEntity::Render(CRenderSystem* renderSystem, bool lightPass) {
  // The enabled and light-enabled switches are not asked here: a visible light turned off by one
  // of them is still submitted, with black as its colour.
  if (!lightPass || !IsVisible()) return false;
  ZARO::IRenderer* renderer = renderSystem != nullptr ? renderSystem->GetRenderer() : nullptr;
  if (renderer != nullptr) renderer->SubmitLight(GetSerialId());
  DrawHelper(renderSystem);
  return true;
}

void CPrePassLightEntity::SetLodLevel(int level) {
  m_lodLevel = level;
  if (m_light == nullptr) return;
  switch (level) {
    case 0:
      m_light->SetRealLight(true);
      SetFakeLightSpot(false);
      break;
    case 1:
      m_light->SetRealLight(false);
      SetFakeLightSpot(m_fakeLightPost);
      break;
    case 2:
      m_light->SetRealLight(false);
      SetFakeLightSpot(false);
      break;
    default: break;
  }
}

void CPrePassLightEntity::SetAuxName(const char* name) {
  CMediaEndEntity::SetAuxName(name);
  if (m_light != nullptr) m_light->SetAuxName(m_auxName.c_str());
}

void CPrePassLightEntity::SetVisible(bool visible) {
  if (IsVisible() == visible) return;
  m_visible = visible;
  RefreshLight();
}

void CPrePassLightEntity::SetShown(bool shown) {
  m_shown = shown;
  RefreshLight();
}

bool CPrePassLightEntity::ReplaceEngineObject(ZARO::IMoveObject* object, bool keepLocation) {
  // The cast comes before any change, so a null object or one of another type leaves the entity as
  // it was. The ranges are not carried over here; the point and area lights send them before they
  // call this.
  auto* light = dynamic_cast<ZARO::IPrePassLight*>(object);
  if (light == nullptr) return false;
  if (keepLocation) {
    // The new light shows what the old one showed: black while off, and
    // shadows only where they are allowed.
    const KOVColor shown = m_lightOn ? m_color : KOVColor(0, 0, 0, 0);
    light->SetColor(&shown);
    light->SetIntensity(m_intensity, -1.0f);
    light->EnableShadow(m_shadowAllowed && m_shadowWanted);
    light->SetShadowColor(&m_shadowColor);
  }
  m_light = light;
  return C3DEntity::ReplaceEngineObject(object, keepLocation);
}

void CPrePassLightEntity::ApplyWorldMatrix(const KOVMat4& matrix) {
  if (m_light != nullptr) m_light->SetLocation(&matrix);
  m_location = matrix;
}

void CPrePassLightEntity::SetIntensity(float intensity) {
  m_intensity = intensity;
  // This class has no specular value, so it sends the -1.0 that leaves the engine's own in force;
  // the direction light overrides the method to send one.
  if (m_light != nullptr) m_light->SetIntensity(intensity, -1.0f);
}

void CPrePassLightEntity::SetAffectParam(int param) {
  m_affectParam = param;
  if (m_light != nullptr) m_light->SetAffectParam(param);
}

void CPrePassLightEntity::SetEnabledSwitch(bool on) {
  m_enabledSwitch = on;
  RefreshLight();
}

void CPrePassLightEntity::SetShaftEnable(bool on) {
  m_shaftEnable = on;
  if (m_light != nullptr) m_light->SetShaftEnable(on);
}

void CPrePassLightEntity::SetShaftColor(const KOVColor& colour) {
  m_shaftColor = colour;
  if (m_light != nullptr) m_light->SetShaftColor(&m_shaftColor);
}

void CPrePassLightEntity::SetShaftIntensity(float intensity) {
  m_shaftIntensity = intensity;
  if (m_light != nullptr) m_light->SetShaftIntensity(intensity);
}

void CPrePassLightEntity::SetShaftThreshold(float threshold) {
  m_shaftThreshold = threshold;
  if (m_light != nullptr) m_light->SetShaftThreshold(threshold);
}

void CPrePassLightEntity::SetShaftDepth(float depth) {
  if (m_light != nullptr) m_light->SetShaftDepth(depth);
}

void CPrePassLightEntity::SetLightEnable(bool on) {
  m_lightEnable = on;
  RefreshLight();
}

// The other two conditions are asked again beside m_lightOn because SetLightOn and SetLightOnFlag
// can set that field directly, without RefreshLight.
bool CPrePassLightEntity::IsLit() const { return m_lightOn && m_effectiveVisible && IsShown(); }

// Off is done by colour alone: the intensity, the ranges and the shadow switch are left as they
// are, and m_color keeps the colour to return to. With m_color (1, 0.5, 0, 1), off sends (0, 0, 0,
// 0) and on sends (1, 0.5, 0, 1) again.
void CPrePassLightEntity::SetLightOn(bool on) {
  // The comparison is with the field, not with the engine: after SetLightOnFlag(true) a call with
  // true sends nothing.
  if (on == m_lightOn) return;
  m_lightOn = on;
  if (m_light == nullptr) return;
  const KOVColor shown = on ? m_color : KOVColor(0, 0, 0, 0);
  m_light->SetColor(&shown);
}

void CPrePassLightEntity::SetFakeLightSpot(bool on) {
  if (m_light != nullptr) m_light->SetFakeLightSpot(on);
  m_fakeLightSpot = on;
}

// Has to run after a change to any input, as both results are stored. The shown state counts for
// the second only: with all four switches true and shown false, m_effectiveVisible is true but the
// light goes off; SetShown(true) then turns it on and sends m_color.
void CPrePassLightEntity::RefreshLight() {
  m_effectiveVisible = IsVisible() && IsActive() && m_enabledSwitch && m_lightEnable;
  SetLightOn(m_effectiveVisible && IsShown());
}

void CPrePassLightEntity::FillRenderDesc(int word, ZARO::LightRenderDesc* desc) {
  if (desc == nullptr) return;
  // A flag of 0 stays 0, so this step can only withdraw the light from drawing. The shown state is
  // not part of it.
  if (desc->draw != 0) desc->draw = IsVisible() && IsActive() && m_enabledSwitch && m_lightEnable ? 1 : 0;
  if (m_light != nullptr) m_light->FillRenderDesc(word, desc);
}

void CPrePassLightEntity::DrawHelper(CRenderSystem* /*renderSystem*/) {}

void CPrePassLightEntity::SetColor(const KOVColor& colour) {
  m_color = colour;
  // Sending the colour while the light is off would light it up; SetLightOn sends m_color when it
  // comes on.
  if (m_lightOn && m_light != nullptr) m_light->SetColor(&m_color);
}

void CPrePassLightEntity::SetShadowColor(const KOVColor& colour) {
  m_shadowColor = colour;
  if (m_light != nullptr) m_light->SetShadowColor(&m_shadowColor);
}

void CPrePassLightEntity::SetShadowWanted(bool wanted) {
  m_shadowWanted = wanted;
  ApplyShadow();
}

void CPrePassLightEntity::EnableLightShadow(bool allowed) {
  m_shadowAllowed = allowed;
  ApplyShadow();
}

// Two separate flags let the level of detail forbid shadows without losing what was wanted: wanted
// but not allowed gives none, and allowing them again brings them back.
void CPrePassLightEntity::ApplyShadow() {
  if (m_light != nullptr) m_light->EnableShadow(m_shadowAllowed && m_shadowWanted);
}

void CPrePassLightEntity::SetNearRange(float range) {
  m_nearRange = range;
  // The engine takes both ranges in one call, so the stored other one goes along: with 1 and 20
  // stored, SetNearRange(2) sends 2 and 20.
  if (m_light != nullptr) m_light->SetRange(m_nearRange, m_farRange);
}

void CPrePassLightEntity::SetFarRange(float range) {
  m_farRange = range;
  if (m_light != nullptr) m_light->SetRange(m_nearRange, m_farRange);
}

void CPrePassLightEntity::SetPriority(int priority) {
  m_priority = priority;
  if (m_light != nullptr) m_light->SetPriority(priority);
}

void CPrePassLightEntity::SetFakeLightPost(bool on) {
  // Levels 0 and 2 turn the fake spot off, so there the choice is only stored for SetLodLevel to
  // read.
  if (m_lodLevel == 1) SetFakeLightSpot(on);
  m_fakeLightPost = on;
}

void CPrePassLightEntity::GetWorldPositionAndDirection(KOVVec3& position, KOVVec3& direction) {
  KOVVec3 scale;
  KOVVec4 rotation;
  GetWorldMatrix()->Decompose(scale, rotation, position);
  // The scale is dropped, so a scaled light gets no longer direction. With no rotation the result
  // is (0, 0, -1).
  direction = QuatRotate(rotation, {0, 0, -1});
}

}  // namespace KOV_CLIENT
