#pragma once
// The point, direction and area lights over the pre-pass light base. The
// point and the area light replace their engine light by a new one of their
// kind when their resource is set to a new name; each draws its own
// outline (DrawHelper).
#include <string>

#include "scene/prepass_light_entity.h"

namespace KOV_CLIENT {

class CPointPrePassLightEntity : public CPrePassLightEntity {
 public:
  using CPrePassLightEntity::CPrePassLightEntity;

  int GetKind() const override;
  bool IsKindOf(int kind) const override;
  // A new normalised name (compared without case) makes a light of kind 1
  // and puts it in place; false, and the old light and name stay, when none
  // is made or it does not attach.
  bool SetResource(const std::string& name) override;
  // With keepLocation the new light first takes both ranges.
  bool ReplaceEngineObject(ZARO::IMoveObject* object, bool keepLocation) override;
  // A white sphere of radius 0.5 around the position.
  void DrawHelper(CRenderSystem* renderSystem) override;
};

class CDirectionPrePassLightEntity : public CPrePassLightEntity {
 public:
  using CPrePassLightEntity::CPrePassLightEntity;

  int GetKind() const override;
  bool IsKindOf(int kind) const override;
  // Shadows are allowed at level 0 only.
  void SetLodLevel(int level) override;
  // Passed with the specular intensity.
  void SetIntensity(float intensity) override;
  // A white line 10.0 along the direction.
  void DrawHelper(CRenderSystem* renderSystem) override;
  virtual void SetSpecularIntensity(float specular);

  // -1.0 until set: the engine keeps its own.
  float GetSpecularIntensity() const { return m_specularIntensity; }

 private:
  float m_specularIntensity = -1.0f;
};

class CAreaPrePassLightEntity : public CPrePassLightEntity {
 public:
  using CPrePassLightEntity::CPrePassLightEntity;

  int GetKind() const override;
  bool IsKindOf(int kind) const override;
  // As the point light's, with a light of kind 3.
  bool SetResource(const std::string& name) override;
  // With keepLocation the new light first takes the ranges, the width and
  // the height; a shape texture it takes always.
  bool ReplaceEngineObject(ZARO::IMoveObject* object, bool keepLocation) override;
  // A white line and the two markers, min(far range / 3, 8) along the direction.
  void DrawHelper(CRenderSystem* renderSystem) override;

  virtual float GetWidth() const { return m_width; }
  virtual void SetWidth(float width);
  virtual float GetHeight() const { return m_height; }
  virtual void SetHeight(float height);
  // Only a name other than the stored one (compared without case) reaches the engine.
  virtual void SetShapeTexture(const std::string& name);

  const std::string& GetShapeTexture() const { return m_shapeTexture; }

 private:
  std::string m_shapeTexture;
  float m_width = 0;
  float m_height = 0;
};

// The outline the area and the spot light share: a line from the light's
// position min(far range / 3, 8) along its direction, and the cylinder and
// box markers between the same two points.
void DrawDirectedOutline(CRenderSystem* renderSystem, const KOVVec3& position, const KOVVec3& direction,
                         float farRange);

}  // namespace KOV_CLIENT
