/*
 * Adds to the base light what differs by kind: the values a new engine light must take over, the
 * rule for shadows and intensity, and the outline. For point and area lights SetResource runs
 * ChangeLightResource, which makes an engine light and hands it to the entity's own
 * ReplaceEngineObject; that sends the kind's values and then calls the base for the rest. The
 * outlines are reached from the base's Render through the virtual DrawHelper.
 */
#include "scene/prepass_lights.h"

#include <strings.h>

#include <algorithm>

#include "core/text/path_text.h"
#include "engine/objects.h"
#include "engine/renderer.h"
#include "scene/entity_factory.h"
#include "scene/entity_kinds.h"
#include "scene/render_system.h"

namespace KOV_CLIENT {
namespace {

constexpr int kEnginePointLight = 1;
constexpr int kEngineAreaLight = 3;
constexpr float kDirectionLineLength = 10.0f;
constexpr float kPointSphereRadius = 0.5f;
constexpr float kLongestOutline = 8.0f;
const KOVColor kWhite{1, 1, 1, 1};

// The length is a true distance only for a unit direction: from (0, 0, 0) along (0, 0, -1) by 10
// gives (0, 0, -10).
KOVVec3 Along(const KOVVec3& from, const KOVVec3& direction, float length) {
  return {from.x + direction.x * length, from.y + direction.y * length, from.z + direction.z * length};
}

// The resource change of the point and the area light: a new engine light
// of kind only for a new name.
bool ChangeLightResource(CPrePassLightEntity& entity, const std::string& name, int kind) {
  // The name only decides whether a new light is made; the renderer is given the kind alone. It is
  // normalised before the comparison because the name stored below is normalised too, so two
  // spellings of one path do not make a second light.
  std::string normalised = name;
  normalise_path(normalised);
  if (strcasecmp(normalised.c_str(), entity.GetResourceName().c_str()) == 0) return true;
  ZARO::IRenderer* renderer = RendererOf(entity);
  ZARO::IPrePassLight* light = renderer != nullptr ? renderer->CreatePrePassLight(kind) : nullptr;
  if (light == nullptr) return false;
  // A virtual call: the point or area override sends its ranges and sizes first, then the base
  // sends the colour, intensity and shadows.
  if (!entity.ReplaceEngineObject(light, true)) {
    CEntityFactory* factory =
        entity.GetGraphicsResMng() != nullptr ? entity.GetGraphicsResMng()->GetEntityFactory() : nullptr;
    if (factory != nullptr) {
      factory->ReleaseEngineObject(light);
    } else {
      light->Release();
    }
    return false;
  }
  // Stored only after success, so a failed change can be tried again with the same name instead of
  // being taken for no change.
  entity.SetResourceName(normalised);
  return true;
}

}  // namespace

void DrawDirectedOutline(CRenderSystem* renderSystem, const KOVVec3& position, const KOVVec3& direction,
                         float farRange) {
  if (renderSystem == nullptr) return;
  // A far range of 12 gives a line of 4; 30 would give 10 and is cut to 8, so far-reaching lights
  // do not fill the view with their outline.
  const KOVVec3 end = Along(position, direction, std::min(farRange / 3.0f, kLongestOutline));
  renderSystem->DrawLine(position, end, kWhite);
  renderSystem->DrawCylinderMarker(position, end, kWhite);
  renderSystem->DrawBoxMarker(position, end, kWhite);
}

int CPointPrePassLightEntity::GetKind() const { return entity_kind::kPointLight; }
bool CPointPrePassLightEntity::IsKindOf(int kind) const {
  return kind == entity_kind::kPointLight || CPrePassLightEntity::IsKindOf(kind);
}

bool CPointPrePassLightEntity::SetResource(const std::string& name) {
  return ChangeLightResource(*this, name, kEnginePointLight);
}

bool CPointPrePassLightEntity::ReplaceEngineObject(ZARO::IMoveObject* object, bool keepLocation) {
  auto* light = dynamic_cast<ZARO::IPrePassLight*>(object);
  if (light == nullptr) return false;
  // The base does not carry the ranges over, so without this the new light would keep its own
  // while the fields still held the old ones.
  if (keepLocation) light->SetRange(m_nearRange, m_farRange);
  return CPrePassLightEntity::ReplaceEngineObject(object, keepLocation);
}

void CPointPrePassLightEntity::DrawHelper(CRenderSystem* renderSystem) {
  if (renderSystem == nullptr) return;
  KOVVec3 position, direction;
  GetWorldPositionAndDirection(position, direction);
  renderSystem->DrawSphere(position, kPointSphereRadius, kWhite);
}

int CDirectionPrePassLightEntity::GetKind() const { return entity_kind::kDirectionLight; }
bool CDirectionPrePassLightEntity::IsKindOf(int kind) const {
  return kind == entity_kind::kDirectionLight || CPrePassLightEntity::IsKindOf(kind);
}

void CDirectionPrePassLightEntity::SetLodLevel(int level) {
  CPrePassLightEntity::SetLodLevel(level);
  if (level == 0) {
    // Allows shadows but does not force them: ApplyShadow still asks m_shadowWanted. A return to
    // level 0 also undoes an earlier EnableLightShadow(false).
    EnableLightShadow(true);
  } else if (level == 1 || level == 2) {
    // The flag is cleared as well as the engine's switch, so that SetShadowWanted(true) at these
    // levels turns no shadow on. Levels other than 0, 1 and 2 leave the shadows alone.
    m_shadowAllowed = false;
    if (m_light != nullptr) m_light->EnableShadow(false);
  }
}

// Does not call the base, which would send -1.0 in place of the stored specular intensity.
void CDirectionPrePassLightEntity::SetIntensity(float intensity) {
  m_intensity = intensity;
  if (m_light != nullptr) m_light->SetIntensity(intensity, m_specularIntensity);
}

void CDirectionPrePassLightEntity::SetSpecularIntensity(float specular) {
  m_specularIntensity = specular;
  if (m_light != nullptr) m_light->SetIntensity(m_intensity, specular);
}

void CDirectionPrePassLightEntity::DrawHelper(CRenderSystem* renderSystem) {
  if (renderSystem == nullptr) return;
  KOVVec3 position, direction;
  GetWorldPositionAndDirection(position, direction);
  renderSystem->DrawLine(position, Along(position, direction, kDirectionLineLength), kWhite);
}

int CAreaPrePassLightEntity::GetKind() const { return entity_kind::kAreaLight; }
bool CAreaPrePassLightEntity::IsKindOf(int kind) const {
  return kind == entity_kind::kAreaLight || CPrePassLightEntity::IsKindOf(kind);
}

bool CAreaPrePassLightEntity::SetResource(const std::string& name) {
  return ChangeLightResource(*this, name, kEngineAreaLight);
}

bool CAreaPrePassLightEntity::ReplaceEngineObject(ZARO::IMoveObject* object, bool keepLocation) {
  auto* light = dynamic_cast<ZARO::IPrePassLight*>(object);
  if (light == nullptr) return false;
  if (keepLocation) {
    light->SetRange(m_nearRange, m_farRange);
    // The sizes are read through the virtual getters, so a derived class that overrides them
    // decides what the new light gets.
    light->SetWidth(GetWidth());
    light->SetHeight(GetHeight());
  }
  // Stands outside the keepLocation block because the texture belongs to the entity, whatever
  // happens to the other values.
  if (!m_shapeTexture.empty()) light->SetShapeTexture(m_shapeTexture.c_str());
  return CPrePassLightEntity::ReplaceEngineObject(object, keepLocation);
}

void CAreaPrePassLightEntity::DrawHelper(CRenderSystem* renderSystem) {
  KOVVec3 position, direction;
  GetWorldPositionAndDirection(position, direction);
  // Needs no null check of its own: DrawDirectedOutline returns at once without a render system.
  DrawDirectedOutline(renderSystem, position, direction, m_farRange);
}

void CAreaPrePassLightEntity::SetWidth(float width) {
  m_width = width;
  if (m_light != nullptr) m_light->SetWidth(width);
}

void CAreaPrePassLightEntity::SetHeight(float height) {
  if (m_light != nullptr) m_light->SetHeight(height);
  m_height = height;
}

void CAreaPrePassLightEntity::SetShapeTexture(const std::string& name) {
  // Without an engine light the name is still stored, and ReplaceEngineObject hands it to the next
  // one. An empty name replacing a set one reaches the current light, but is not sent to a later
  // one.
  if (strcasecmp(name.c_str(), m_shapeTexture.c_str()) == 0) return;
  m_shapeTexture = name;
  if (m_light != nullptr) m_light->SetShapeTexture(m_shapeTexture.c_str());
}

}  // namespace KOV_CLIENT
