#pragma once
// CSystemEntity: the stage's handle on a scene's ambient colours, passed to
// the scene at every change and read back as set.
#include <string>

#include "engine/kov_types.h"
#include "scene/media_end_entity.h"

namespace KOV_CLIENT {

class CSystemEntity : public CMediaEndEntity {
 public:
  // scene: not owned.
  CSystemEntity(CGraphicsResMng* resMng, CSceneEntity* scene, const std::string& name);
  ~CSystemEntity() override;

  int GetKind() const override;
  bool IsKindOf(int kind) const override;

  virtual void SetAmbientColor(const KOVColor& colour);
  virtual KOVColor GetAmbientColor() const { return m_ambientColor; }
  virtual void SetAmbientActorColor(const KOVColor& colour);
  virtual KOVColor GetAmbientActorColor() const { return m_ambientActorColor; }

  CRenderSystem* GetRenderSystem() const { return m_renderSystem; }

 private:
  KOVColor m_ambientColor{1, 1, 1, 1};
  KOVColor m_ambientActorColor{1, 1, 1, 1};
  CRenderSystem* m_renderSystem;
  CSceneEntity* m_target;
};

}  // namespace KOV_CLIENT
