// The two entities without an engine object of their own that hold a
// scene's lighting values.
#include "engine/scene.h"
#include "scene/entity_factory.h"
#include "scene/entity_kinds.h"
#include "scene/lightmap_adjust_entity.h"
#include "scene/scene_entity.h"
#include "scene/system_entity.h"

namespace KOV_CLIENT {

// The scene is kept as a plain pointer and may be null: the setters then still store their values,
// and nothing is sent.
CLightmapAdjustEntity::CLightmapAdjustEntity(CGraphicsResMng* resMng, CSceneEntity* scene, const std::string& name)
    : CMediaEndEntity(resMng, name), m_adjusted(scene) {}

CLightmapAdjustEntity::~CLightmapAdjustEntity() = default;

int CLightmapAdjustEntity::GetKind() const { return entity_kind::kLightmapAdjust; }
// Answers for its own kind and the media-end kind by comparing both here, without asking the base
// class.
bool CLightmapAdjustEntity::IsKindOf(int kind) const {
  return kind == entity_kind::kLightmapAdjust || kind == entity_kind::kMediaEnd;
}

// Sends both products together, because the engine call takes the two factors at once; changing
// one factor therefore sends the other again with its stored intensity. With factor A stored and
// intensity A at 0.5, the scene gets half of A beside the current B. The stored factors stay
// unscaled, so repeated intensity changes do not build up.
void CLightmapAdjustEntity::ApplyColorFactors() {
  ZARO::IScene* engineScene = m_adjusted != nullptr ? m_adjusted->GetEngineScene() : nullptr;
  if (engineScene == nullptr) return;
  const KOVColor a = m_factorA * m_intensityA;
  const KOVColor b = m_factorB * m_intensityB;
  engineScene->SetLightmapColorFactors(&a, &b);
}

void CLightmapAdjustEntity::SetColorFactorA(const KOVColor& colour) {
  m_factorA = colour;
  ApplyColorFactors();
}

void CLightmapAdjustEntity::SetColorFactorB(const KOVColor& colour) {
  m_factorB = colour;
  ApplyColorFactors();
}

void CLightmapAdjustEntity::SetColorFactorAIntensity(float intensity) {
  m_intensityA = intensity;
  ApplyColorFactors();
}

void CLightmapAdjustEntity::SetColorFactorBIntensity(float intensity) {
  m_intensityB = intensity;
  ApplyColorFactors();
}

// The name is not kept here: the scene entity stores it and decides whether light-map entities are
// queued for re-lighting.
void CLightmapAdjustEntity::SetLightmapName(const std::string& name) {
  if (m_adjusted != nullptr) m_adjusted->SetLightmapName(name.c_str());
}

// A null resource manager leaves the render system null instead of being dereferenced.
CSystemEntity::CSystemEntity(CGraphicsResMng* resMng, CSceneEntity* scene, const std::string& name)
    : CMediaEndEntity(resMng, name),
      m_renderSystem(resMng != nullptr ? resMng->GetRenderSystem() : nullptr),
      m_target(scene) {}

CSystemEntity::~CSystemEntity() = default;

int CSystemEntity::GetKind() const { return entity_kind::kSystem; }
bool CSystemEntity::IsKindOf(int kind) const { return kind == entity_kind::kSystem || kind == entity_kind::kMediaEnd; }

// Stored before it is passed on, since the scene is handed the address of the member and not that
// of the caller's colour. Without a scene the value is just kept.
void CSystemEntity::SetAmbientColor(const KOVColor& colour) {
  m_ambientColor = colour;
  if (m_target != nullptr) m_target->SetAmbientColor(&m_ambientColor);
}

void CSystemEntity::SetAmbientActorColor(const KOVColor& colour) {
  m_ambientActorColor = colour;
  if (m_target != nullptr) m_target->SetAmbientActorColor(&m_ambientActorColor);
}

}  // namespace KOV_CLIENT
