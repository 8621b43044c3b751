#pragma once
// CSceneEntity: the system's side of one engine scene, the entities whose
// engine objects it holds, the light-map entities it re-lights when the
// stage's light map changes, and the camera it draws with. It owns neither
// its entities nor (CLevelEntity aside) its engine scene.
#include <deque>
#include <string>
#include <vector>

#include "core/container/slot_list.h"
#include "engine/kov_types.h"

namespace ZARO {
class IScene;
}

namespace KOV_CLIENT {

class Actor;
class C3DEntity;
class CCameraEntity;
class CGraphicsResMng;
class CRenderSystem;

// Where an entity sits in the entity list of the scene that lists it.
ListSlot& SceneListSlot(C3DEntity& entity);

class CSceneEntity {
 public:
  CSceneEntity(CGraphicsResMng* resMng, ZARO::IScene* scene, int lodLevel);
  // Forgets the engine scene: it neither empties nor releases it.
  virtual ~CSceneEntity();
  CSceneEntity(const CSceneEntity&) = delete;
  CSceneEntity& operator=(const CSceneEntity&) = delete;

  // Stored and passed to the engine scene.
  virtual void SetAmbientColor(const KOVColor* colour);
  virtual void SetAmbientActorColor(const KOVColor* colour);
  virtual const KOVColor* GetAmbientColor() const { return &m_ambientColor; }
  const KOVColor* GetAmbientActorColor() const { return &m_ambientActorColor; }
  virtual void SetShadowScope(const float* value);
  // Answers the camera set before.
  virtual CCameraEntity* SetCamera(CCameraEntity* camera);
  virtual CCameraEntity* GetCamera() const { return m_camera; }
  // Forwarded unchanged to the engine scene.
  virtual int SceneCommandA(int a, int b);
  virtual int SceneCommandB(int a, float b);
  virtual int SceneCommandC(const char* text);
  // The renderer draws the engine scene; the argument is not consulted.
  virtual void DrawScene(CRenderSystem* renderSystem);
  virtual void FinishLoading();
  // Every entity of the scene takes the level, in order; then the scene.
  virtual void SetLodLevel(int level);

  // A null entity is ignored.
  void AddEntity(C3DEntity* entity);
  // Every occurrence leaves the list, in constant time for an entity listed
  // once; an entity never added only detaches.
  void RemoveEntity(C3DEntity* entity);
  // The entities of the actor and its children, also as light-map entities.
  void AddActorEntities(Actor* actor);
  void RemoveActorEntities(Actor* actor);
  void AddLightmapEntity(C3DEntity* entity);
  void RemoveLightmapEntity(C3DEntity* entity);
  // Takes the entity out of the re-light queue.
  void RemoveActorEntity(C3DEntity* entity);
  // At a level of detail above 0 a new name queues every light-map entity
  // for re-lighting, a twentieth of them (at least one) per UpdateRelight.
  void SetLightmapName(const char* name);
  void UpdateRelight();
  // Saves the renderer's view and projection; with a camera, sets both (and
  // the engine scene's) from it.
  void BeginFrame();
  // Restores the projection, then the view.
  void EndFrame();

  ZARO::IScene* GetEngineScene() const { return m_engineScene; }
  int GetLodLevel() const { return m_lodLevel; }
  // The listed entities, in the order of adding.
  std::vector<C3DEntity*> GetEntities() const;
  const std::vector<C3DEntity*>& GetLightmapEntities() const { return m_lightmapEntities; }
  const std::string& GetLightmapName() const { return m_lightmapName; }
  std::size_t GetRelightQueueSize() const { return m_relightQueue.size(); }
  int GetRelightBatchSize() const { return m_relightBatchSize; }

 protected:
  KOVColor m_ambientColor{0, 0, 0, 1};
  KOVColor m_ambientActorColor{0, 0, 0, 1};
  float m_shadowScope = 0;
  CGraphicsResMng* m_resMng;
  ZARO::IScene* m_engineScene;
  CCameraEntity* m_camera = nullptr;
  int m_lodLevel;
  SlotList<C3DEntity, &SceneListSlot> m_entities;
  std::vector<C3DEntity*> m_lightmapEntities;
  std::string m_lightmapName;
  std::deque<C3DEntity*> m_relightQueue;
  int m_relightBatchSize = 0;
};

// The scene the entity factory makes for a stage or a UI 3D view. It
// releases its engine scene when it goes, unless the factory detached it
// (a scene the caller gave).
class CLevelEntity : public CSceneEntity {
 public:
  CLevelEntity(CGraphicsResMng* resMng, ZARO::IScene* scene, int lodLevel);
  ~CLevelEntity() override;

  ZARO::IScene* GetLevelObject() const { return m_levelObject; }
  // Clears both scene pointers, so that the destructor releases nothing.
  void DetachEngineScene();

 private:
  ZARO::IScene* m_levelObject;
};

}  // namespace KOV_CLIENT
