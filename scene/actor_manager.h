#pragma once
// ActorManager: the registry of one scene's actors, owner of their scene and
// of the property modifier factory. So far what actors and their controls
// call: the graphics resource manager, the scene, the releasing of entities,
// the marks of the pre-pass lights shown, and the factory.
#include <map>

namespace KOV_CLIENT {

class CGraphicsResMng;
class CMediaEndEntity;
class CPrePassLightEntity;
class CSceneEntity;
class PropertyModifierFactory;

class ActorManager {
 public:
  // Over a scene that stays the caller's; the factory is made at once.
  ActorManager(CGraphicsResMng* resMng, CSceneEntity* scene);
  // Deletes the factory.
  virtual ~ActorManager();
  ActorManager(const ActorManager&) = delete;
  ActorManager& operator=(const ActorManager&) = delete;

  virtual CGraphicsResMng* GetGraphicsResMng() { return m_resMng; }
  // Takes a light's mark away, takes a 3D entity out of the scene, then
  // releases it through the entity factory.
  virtual void DestroyEntity(CMediaEndEntity* entity);
  virtual CSceneEntity* GetScene() { return m_scene; }
  virtual PropertyModifierFactory* GetPropertyModifierFactory() { return m_factory; }
  // The light's mark becomes true (made when missing).
  virtual void MarkLightActive(CPrePassLightEntity* light);
  virtual std::map<CPrePassLightEntity*, bool>* GetLightMarks() { return &m_lightMarks; }
  // Every mark false; the entries stay.
  virtual void ClearLightMarks();
  // The factory the stage library's maker makes; null without one.
  virtual PropertyModifierFactory* CreatePropertyModifierFactory();

 private:
  CSceneEntity* m_scene;
  CGraphicsResMng* m_resMng;
  PropertyModifierFactory* m_factory = nullptr;
  std::map<CPrePassLightEntity*, bool> m_lightMarks;
};

}  // namespace KOV_CLIENT
