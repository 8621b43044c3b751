#pragma once
// The process-wide objects that connect the entity layer to the host's
// engine: the graphics resource manager (which owns the render system and
// knows the factory), the entity factory (which makes and releases entities,
// engine objects and level scenes, and tells the host about entities), and
// the global hooks: the renderer, the host's engine-release interface and the
// two download objects of the client UI stage. Both singletons live until
// the process ends.
#include <map>
#include <memory>
#include <string>

namespace ZARO {
class IMoveObject;
class IRenderer;
class IScene;
}  // namespace ZARO

namespace KOV_CLIENT {

class AvatarEntity;
class CAreaPrePassLightEntity;
class CAvatarSkeletonModelEntity;
class CCameraEntity;
class CDirectionPrePassLightEntity;
class CEffectEntity;
class CEntityFactory;
class CLevelEntity;
class CLightmapAdjustEntity;
class CMediaEndEntity;
class CModelEntity;
class CPointPrePassLightEntity;
class CRenderSystem;
class CSceneEntity;
class CSkeletonModelEntity;
class CSystemEntity;
class CWimblePrePassLightEntity;
class IEngineRelease;
class I_BTypeResourceDownloadSwitch;
class I_Download_Info_Notifier;

class CGraphicsResMng {
 public:
  // The manager of the process: stored, then initialised with the renderer,
  // on the first call; later calls return it whatever they pass.
  static CGraphicsResMng* Instance(ZARO::IRenderer* renderer);

  // ReleaseRenderSystem(); the factory stays.
  virtual ~CGraphicsResMng();
  // Makes the render system, becomes known to CEntityFactory::Instance
  // (renderer) and initialises the render system with the renderer. 0.
  virtual int Init(ZARO::IRenderer* renderer);
  virtual CEntityFactory* GetEntityFactory() const { return m_entityFactory; }
  virtual CRenderSystem* GetRenderSystem() const { return m_renderSystem.get(); }
  virtual void CreateRenderSystem();
  virtual void ReleaseRenderSystem();

 private:
  CGraphicsResMng() = default;

  CEntityFactory* m_entityFactory = nullptr;
  std::unique_ptr<CRenderSystem> m_renderSystem;
};

// Extension points of the factory: makers of entities by type name, and
// releasers of the kinds from 40 up. Not owned by the factory.
class IEntityCreator {
 public:
  virtual CMediaEndEntity* Create(CGraphicsResMng* resMng, int a, int b) = 0;

 protected:
  ~IEntityCreator() = default;
};

class IEntityReleaser {
 public:
  virtual void Release(CMediaEndEntity* entity) = 0;

 protected:
  ~IEntityReleaser() = default;
};

class CEntityFactory {
 public:
  // The factory of the process: made on the first call that passes a
  // renderer, with that renderer's graphics resource manager; null while
  // none exists and renderer is null; later calls return it.
  static CEntityFactory* Instance(ZARO::IRenderer* renderer);

  // Releases every level entity it made.
  virtual ~CEntityFactory();

  // The creators. The loadable kinds (model, skeleton model, effect) start
  // loading when the resource is not empty; they and the avatar and pet
  // come back active and visible, and are reported to the host's
  // engine-release interface ("add") when one is set. The media kinds are
  // replayed; an avatar and a pet wait hidden in kBatchLoading for their first
  // batch. The camera and the lights are made over an engine object of the
  // render system's renderer, and are null when it gives none.
  virtual CCameraEntity* CreateCameraEntity(const std::string& name);
  virtual CModelEntity* CreateModelEntity(const std::string& resource, const std::string& name, int lodLevel, bool sync,
                                          int queueIndex);
  // flag, preloadNames and preloadCount go to the load (C3DEntity::BeginLoad).
  virtual CSkeletonModelEntity* CreateSkeletonModelEntity(const std::string& resource, const std::string& name,
                                                          int lodLevel, bool sync, int queueIndex, int flag,
                                                          const char* const* preloadNames, int preloadCount);
  virtual AvatarEntity* CreateAvatarEntity(bool male, const std::string& name, int lodLevel);
  virtual CAvatarSkeletonModelEntity* CreateAvatarSkeletonModelEntity(bool male, const std::string& name, int lodLevel);
  virtual CEffectEntity* CreateEffectEntity(const std::string& resource, const std::string& name, int lodLevel,
                                            bool sync, int queueIndex);
  // Over scene, which stays the caller's; without one, over an engine scene
  // of its own named "middle_layer_level_%3d" after the level counter, which
  // the level releases. Either way the counter counts up.
  virtual CLevelEntity* CreateLevelEntity(ZARO::IScene* scene, int lodLevel);
  // Engine lights of kinds 1, 2, 0 and 3; all but the area light with the
  // fake light spot off. A spot light opens 30 degrees inside, 50 outside.
  virtual CPointPrePassLightEntity* CreatePointLightEntity(const std::string& name);
  virtual CWimblePrePassLightEntity* CreateWimbleLightEntity(const std::string& name);
  virtual CDirectionPrePassLightEntity* CreateDirectionLightEntity(const std::string& name);
  virtual CAreaPrePassLightEntity* CreateAreaLightEntity(const std::string& name);
  virtual CSystemEntity* CreateSystemEntity(CSceneEntity* scene, const char* name);
  virtual CLightmapAdjustEntity* CreateLightmapAdjustEntity(CSceneEntity* scene, const char* name);
  // The engine object back to the engine.
  virtual void ReleaseEngineObject(ZARO::IMoveObject* object);
  // A level it did not make (or null) is left alone.
  virtual void ReleaseLevelEntity(CLevelEntity* level);
  virtual CGraphicsResMng* GetGraphicsResMng() const { return m_graphicsResMng; }

  // Stores the manager and its render system.
  void SetGraphicsResMng(CGraphicsResMng* manager);
  CRenderSystem* GetRenderSystem() const { return m_renderSystem; }
  // Reports a kind the host hears of (models, avatars, effects, skeleton
  // models, pets) to the engine-release interface when one is set; then
  // deletes a kind below 40, or hands one from 40 up to its releaser (kept
  // as it is without one). Null is ignored.
  void ReleaseEntity(CMediaEndEntity* entity);
  // The registered creator's entity; null for a name without one.
  CMediaEndEntity* CreateRegisteredEntity(const char* typeName, int a, int b);
  void RegisterCreator(const std::string& typeName, IEntityCreator* creator);
  void RegisterReleaser(int kind, IEntityReleaser* releaser);
  // The client UI stage's call before it clears its download objects.
  void GraphicsNoOp() {}
  // The level counter: how many levels were made.
  static int LevelCounter();

 private:
  CEntityFactory() = default;
  ZARO::IRenderer* Renderer() const;

  std::map<std::string, IEntityCreator*> m_creators;
  std::map<int, IEntityReleaser*> m_releasers;
  CGraphicsResMng* m_graphicsResMng = nullptr;
  CRenderSystem* m_renderSystem = nullptr;
  // 0: the factory made the engine scene; 2: the caller gave it.
  // The levels it made, each with whose engine scene it stands over.
  struct MadeLevel {
    std::unique_ptr<CLevelEntity> level;
    int ownership;
  };
  std::map<CLevelEntity*, MadeLevel> m_levels;
};

// The renderer of the process's render system; null before start-up made it.
ZARO::IRenderer* g_GetRenderer();

// The host's engine-release interface and the client UI stage's download
// objects, kept process-wide; null until set.
void SetEngineReleaseInterface(IEngineRelease* engine_release);
IEngineRelease* GetEngineReleaseInterface();
void SetTypeResourceDownloadSwitch(I_BTypeResourceDownloadSwitch* download_switch);
I_BTypeResourceDownloadSwitch* GetTypeResourceDownloadSwitch();
void SetDownloadInfoNotifier(I_Download_Info_Notifier* notifier);
I_Download_Info_Notifier* GetDownloadInfoNotifier();

}  // namespace KOV_CLIENT
