/*
 * Keeps the wishes for a spot light and its beam and passes them to an engine light. The beam
 * shows only while the entity is effectively visible, shown and the beam wanted; m_beamShown holds
 * that result. The level of detail then filters it: level 0 uses the chosen beam kind, level 1 the
 * board kind, and level 2 hides the beam and turns the projected texture off. Changing the kind
 * resets the engine light, so SetBeamType writes the values again. Beam ranges have no field here
 * and live in the engine, unlike the angles and brightness.
 */
#include "scene/wimble_light_entity.h"

#include <strings.h>

#include "engine/objects.h"
#include "scene/entity_kinds.h"
#include "scene/prepass_lights.h"

namespace KOV_CLIENT {
namespace {

constexpr float kNewBeamNearRange = 5.0f;
constexpr float kNewBeamFarRange = 1.0f;

}  // namespace

CWimblePrePassLightEntity::CWimblePrePassLightEntity(CGraphicsResMng* resMng, const std::string& name,
                                                     ZARO::IPrePassLight* light)
    : CPrePassLightEntity(resMng, name, light) {
  CreateBeam(ZARO::E_KOV_BEAM_VOL);
  // Set by hand because CreateBeam ignores its kind when it makes a new beam.
  m_beamType = ZARO::E_KOV_BEAM_VOL;
  SetBeamVisible(false);
}

int CWimblePrePassLightEntity::GetKind() const { return entity_kind::kWimbleLight; }
bool CWimblePrePassLightEntity::IsKindOf(int kind) const {
  return kind == entity_kind::kWimbleLight || CPrePassLightEntity::IsKindOf(kind);
}

void CWimblePrePassLightEntity::SetLodLevel(int level) {
  // The base class takes the level first, because SetBeamType branches on m_lodLevel and must see
  // the new one.
  CPrePassLightEntity::SetLodLevel(level);
  if (m_light == nullptr) return;
  switch (level) {
    case 0:
      SetBeamType(m_beamType);
      m_light->SetBeamVisible(m_beamShown);
      m_light->EnableProjTexture(m_projTextureEnabled);
      break;
    case 1:
      // The board kind does not replace m_beamType, which SetBeamType stores only at level 0, so
      // the chosen kind is still there for the way back.
      SetBeamType(ZARO::E_KOV_BEAM_BOARD);
      m_light->SetBeamVisible(m_beamShown);
      m_light->EnableProjTexture(m_projTextureEnabled);
      // Without m_fakeLightPost the texture enabled just above goes off again at this level.
      if (!m_fakeLightPost) m_light->EnableProjTexture(false);
      break;
    case 2:
      // Only the engine is told. m_beamShown and m_projTextureEnabled stay as they are, so levels
      // 0 and 1 can restore them.
      m_light->SetBeamVisible(false);
      m_light->EnableProjTexture(false);
      break;
    default: break;
  }
}

bool CWimblePrePassLightEntity::SetResource(const std::string& /*name*/) { return true; }

// The object is neither kept nor released, so it still belongs to the caller.
bool CWimblePrePassLightEntity::ReplaceEngineObject(ZARO::IMoveObject* /*object*/, bool /*keepLocation*/) {
  return true;
}

void CWimblePrePassLightEntity::SetLightOn(bool on) {
  CPrePassLightEntity::SetLightOn(on);
  // The argument is ignored: the visibility is worked out anew from the entity's state, so the
  // base call has to come first.
  ApplyBeamVisible(on);
}

void CWimblePrePassLightEntity::DrawHelper(CRenderSystem* renderSystem) {
  KOVVec3 position, direction;
  GetWorldPositionAndDirection(position, direction);
  DrawDirectedOutline(renderSystem, position, direction, m_farRange);
}

void CWimblePrePassLightEntity::SetInnerAngle(float angle) {
  m_innerAngle = angle;
  // The engine takes both angles at once, so the unchanged one is sent from its field.
  if (m_light != nullptr) m_light->SetAngles(m_innerAngle, m_outerAngle);
}

void CWimblePrePassLightEntity::SetOuterAngle(float angle) {
  m_outerAngle = angle;
  if (m_light != nullptr) m_light->SetAngles(m_innerAngle, m_outerAngle);
}

void CWimblePrePassLightEntity::SetProjTexture(const std::string& name) {
  // Returns before storing, so after "Gobo.dds" a call with "GOBO.DDS" also leaves the old
  // spelling in place.
  if (strcasecmp(name.c_str(), m_projTexture.c_str()) == 0) return;
  m_projTexture = name;
  if (m_light != nullptr) m_light->SetProjTexture(m_projTexture.c_str());
}

void CWimblePrePassLightEntity::SetProjTextureEnable(bool on) {
  // At level 2 the wish is only stored, and SetLodLevel applies it on the return to level 0 or 1.
  if (m_light != nullptr && (m_lodLevel == 0 || m_lodLevel == 1)) m_light->EnableProjTexture(on);
  m_projTextureEnabled = on;
  if (on && m_light != nullptr) m_light->SetProjTexture(m_projTexture.c_str());
}

void CWimblePrePassLightEntity::CreateBeam(int kind) {
  if (m_beamCreated) {
    SetBeamType(kind);
    return;
  }
  // Set before the calls below, because the setters for matrix, brightness and ranges return at
  // once while it is false.
  m_beamCreated = true;
  if (m_light != nullptr) {
    m_light->CreateBeam();
    m_light->SetBeamVisible(m_lodLevel == 2 ? false : m_beamShown);
  }
  SetBeamVisible(m_beamShown);
  SetBeamMatrix(m_beamMatrix);
  SetBeamBrightness(m_beamBrightness);
  SetBeamNearRange(kNewBeamNearRange);
  SetBeamFarRange(kNewBeamFarRange);
}

void CWimblePrePassLightEntity::DestroyBeam() {
  if (!m_beamCreated) return;
  if (m_light != nullptr) m_light->DestroyBeam();
  // Matrix and brightness stay in their fields and go to the next beam, while its ranges start
  // again from the two constants.
  m_beamCreated = false;
}

void CWimblePrePassLightEntity::SetBeamType(int kind) {
  if (m_light == nullptr) return;
  const KOVColor colour = m_color;
  const float intensity = m_intensity, nearRange = m_nearRange, farRange = m_farRange;
  const int affect = m_affectParam, priority = m_priority;
  const float inner = m_innerAngle, outer = m_outerAngle;
  // Read before the engine call: these ranges and the position exist only in the engine and would
  // be lost in the reset.
  const float beamNear = GetBeamNearRange(), beamFar = GetBeamFarRange();
  const KOVVec3 position = m_light->GetPosition();

  if (m_lodLevel == 2) {
    m_light->SetBeamType(ZARO::E_KOV_BEAM_BOARD);
  } else if (m_lodLevel == 1) {
    m_light->SetBeamType(ZARO::E_KOV_BEAM_BOARD);
    m_light->SetBeamVisible(m_beamShown);
  } else if (m_lodLevel == 0) {
    m_light->SetBeamType(kind);
    m_light->SetBeamVisible(m_beamShown);
    // Only here is the kind remembered. A kind asked for at level 1 or 2 is dropped, and the board
    // is used instead.
    m_beamType = kind;
  }

  SetBeamVisible(m_beamVisible);
  SetBeamBrightness(m_beamBrightness);
  SetBeamInnerRadius(m_beamInnerRadius);
  SetBeamMatrix(m_beamMatrix);
  SetColor(colour);
  // The engine came back lit: a light that is off stays dark.
  if (!m_lightOn) {
    const KOVColor black(0, 0, 0, 0);
    // Goes straight to the engine and not through SetColor, so the entity's own colour survives
    // for when the light is turned on.
    m_light->SetColor(&black);
  }
  SetIntensity(intensity);
  SetNearRange(nearRange);
  SetFarRange(farRange);
  SetAffectParam(affect);
  SetPriority(priority);
  m_light->SetAngles(inner, outer);
  m_light->SetBeamRange(beamNear, beamFar);
  m_light->SetBeamAngles(m_beamInnerAngle, m_beamOuterAngle);
  SetLocation(*GetLocation());
  // Comes last, so the position read before the reset wins over the one that SetLocation wrote.
  m_light->SetPosition(position);
}

void CWimblePrePassLightEntity::SetBeamMatrix(const float* matrix16) {
  if (!m_beamCreated || matrix16 == nullptr) return;
  if (m_light != nullptr) m_light->SetBeamMatrix(matrix16);
  // CreateBeam and SetBeamType pass the field itself, and then there is nothing to copy. Any other
  // caller must supply 16 floats.
  if (matrix16 != m_beamMatrix)
    for (int i = 0; i < 16; ++i) m_beamMatrix[i] = matrix16[i];
}

void CWimblePrePassLightEntity::SetBeamVisible(bool visible) {
  // Stored even without a beam, unlike the other beam values.
  m_beamVisible = visible;
  RefreshBeam();
}

void CWimblePrePassLightEntity::SetBeamBrightness(float brightness) {
  if (!m_beamCreated) return;
  if (m_light != nullptr) m_light->SetBeamBrightness(brightness);
  m_beamBrightness = brightness;
}

void CWimblePrePassLightEntity::SetBeamInnerRadius(float radius) {
  if (!m_beamCreated) return;
  if (m_light != nullptr) m_light->SetBeamInnerRadius(radius);
  m_beamInnerRadius = radius;
}

void CWimblePrePassLightEntity::SetPostBeamBlurCoeff(float coeff) {
  if (m_beamCreated && m_light != nullptr) m_light->SetPostBeamBlurCoeff(coeff);
}

void CWimblePrePassLightEntity::SetBeamNearRange(float range) {
  if (m_beamCreated && m_light != nullptr) m_light->SetBeamRange(range, GetBeamFarRange());
}

float CWimblePrePassLightEntity::GetBeamNearRange() const {
  float nearRange = 0, farRange = 0;
  if (m_beamCreated && m_light != nullptr) m_light->GetBeamRange(&nearRange, &farRange);
  return nearRange;
}

void CWimblePrePassLightEntity::SetBeamFarRange(float range) {
  // The engine takes both ranges, so the near one is read back first: on a new beam, 12 is sent as
  // 5 and 12.
  if (m_beamCreated && m_light != nullptr) m_light->SetBeamRange(GetBeamNearRange(), range);
}

float CWimblePrePassLightEntity::GetBeamFarRange() const {
  // Without a beam or a light the answer is 0.
  float nearRange = 0, farRange = 0;
  if (m_beamCreated && m_light != nullptr) m_light->GetBeamRange(&nearRange, &farRange);
  return farRange;
}

void CWimblePrePassLightEntity::SetBeamInnerAngle(float angle) {
  if (!m_beamCreated) return;
  // The other angle comes from the field and not from the engine, so a value set directly on the
  // engine light is overwritten here.
  if (m_light != nullptr) m_light->SetBeamAngles(angle, m_beamOuterAngle);
  m_beamInnerAngle = angle;
}

float CWimblePrePassLightEntity::GetBeamInnerAngle() const {
  float inner = 0, outer = 0;
  if (m_beamCreated && m_light != nullptr) m_light->GetBeamAngles(&inner, &outer);
  return inner;
}

void CWimblePrePassLightEntity::SetBeamOuterAngle(float angle) {
  if (!m_beamCreated) return;
  if (m_light != nullptr) m_light->SetBeamAngles(m_beamInnerAngle, angle);
  m_beamOuterAngle = angle;
}

float CWimblePrePassLightEntity::GetBeamOuterAngle() const {
  float inner = 0, outer = 0;
  if (m_beamCreated && m_light != nullptr) m_light->GetBeamAngles(&inner, &outer);
  return outer;
}

void CWimblePrePassLightEntity::ApplyBeamVisible(bool /*unused*/) {
  const bool visible = IsEffectiveVisible() && IsShown() && m_beamVisible;
  // An unchanged result makes no engine call. Without a beam m_beamShown keeps its last value.
  if (visible == m_beamShown || !m_beamCreated) return;
  m_beamShown = visible;
  // At level 2 the new result is only recorded, and SetLodLevel sends it when the level drops to 0
  // or 1.
  if (m_light != nullptr && (m_lodLevel == 0 || m_lodLevel == 1)) m_light->SetBeamVisible(visible);
}

void CWimblePrePassLightEntity::RefreshBeam() { ApplyBeamVisible(false); }

}  // namespace KOV_CLIENT
