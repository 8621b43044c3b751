/*
 * Makes and destroys scene entities, and holds the two process-wide objects behind that work, the
 * resource manager and the factory, which reach each other on first use. A creator takes an engine
 * object from the renderer or starts a deferred load, gives the entity its first state and, for
 * models, effects and avatars, announces it to the host. ReleaseEntity is the way back: it reports
 * the removal, then deletes a built-in kind or hands a registered kind to its releaser. Levels
 * stay owned by the factory and go through ReleaseLevelEntity. The factory pointer is null until
 * Instance has been given a renderer.
 */
#include "scene/entity_factory.h"

#include <cstdio>
#include <memory>

#include "core/owner.h"
#include "engine/renderer.h"
#include "host/host_ui.h"
#include "scene/avatar_entity.h"
#include "scene/avatar_skeleton_model_entity.h"
#include "scene/camera_entity.h"
#include "scene/effect_entity.h"
#include "scene/entity_kinds.h"
#include "scene/lightmap_adjust_entity.h"
#include "scene/prepass_lights.h"
#include "scene/render_system.h"
#include "scene/scene_entity.h"
#include "scene/skeleton_model_entity.h"
#include "scene/system_entity.h"
#include "scene/wimble_light_entity.h"

namespace KOV_CLIENT {
namespace {

// Both singletons live until the process ends.
gsl::owner<CGraphicsResMng*> g_graphics_res_mng = nullptr;
gsl::owner<CEntityFactory*> g_entity_factory = nullptr;
// Null while no host is set; the creators and ReleaseEntity test it before every call.
IEngineRelease* g_engine_release = nullptr;
I_BTypeResourceDownloadSwitch* g_download_switch = nullptr;
I_Download_Info_Notifier* g_download_notifier = nullptr;
// Counts levels made, over given scenes as well as own ones, and is never lowered, so a released
// level's number does not come back.
int g_level_counter = 0;

// How a level came by its engine scene; ReleaseLevelEntity detaches a given scene before the level
// is destroyed.
constexpr int kOwnScene = 0;
constexpr int kGivenScene = 2;

// The host hears of these kinds when they go.
void ReportRemoval(IEngineRelease* host, CMediaEndEntity* entity) {
  // The casts are unchecked, so GetKind must name a class the entity really is. A kind that a
  // creator announces with an Add call needs its case here, or the host is not told when it goes.
  switch (entity->GetKind()) {
    case entity_kind::kModel: host->RemoveModel(static_cast<CModelEntity*>(entity)); break;
    case entity_kind::kAvatar: host->RemoveAvatar(static_cast<AvatarEntity*>(entity)); break;
    case entity_kind::kEffect: host->RemoveEffect(static_cast<CEffectEntity*>(entity)); break;
    case entity_kind::kSkeletonModel: host->RemoveSkeletonModel(static_cast<CSkeletonModelEntity*>(entity)); break;
    case entity_kind::kAvatarSkeletonModel:
      host->RemoveAvatarSkeletonModel(static_cast<CAvatarSkeletonModelEntity*>(entity));
      break;
    default: break;
  }
}

// What every media kind gets once made: active, visible, from the start.
template <class Entity>
Entity* Started(Entity* entity) {
  // These calls may come before the load has finished: the entity stores the values, and a new
  // engine object is given them when it arrives.
  entity->SetActive(true);
  entity->SetVisible(true);
  entity->Replay();
  return entity;
}

// The avatar and the pet wait, hidden, for their first batch to complete.
template <class Entity>
Entity* AwaitingBatch(Entity* entity) {
  // The state goes first. ApplyHiddenFlag acts only on a ready entity, so while the batch loads it
  // cannot undo SetHidden, although the entity is already marked visible. BeginLoad, which needs
  // kNotLoaded, also does nothing from here on.
  entity->SetState(EntityState::kBatchLoading);
  entity->SetHidden();
  entity->SetActive(true);
  entity->SetVisible(true);
  return entity;
}

// An engine light of kind, its fake light spot off unless keepFakeSpot.
ZARO::IPrePassLight* NewLight(ZARO::IRenderer* renderer, int kind, bool keepFakeSpot) {
  // Null without a renderer or when the engine gives no light; the light creators then answer null
  // instead of an entity.
  ZARO::IPrePassLight* light = renderer != nullptr ? renderer->CreatePrePassLight(kind) : nullptr;
  if (light != nullptr && !keepFakeSpot) light->SetFakeLightSpot(false);
  return light;
}

// Passed unchanged to CreatePrePassLight, so the values must stay those the engine expects.
constexpr int kDirectionLight = 0;
constexpr int kPointLight = 1;
constexpr int kSpotLight = 2;
constexpr int kAreaLight = 3;

}  // namespace

// The renderer counts on the first call only; later calls return the same manager and ignore the
// argument.
CGraphicsResMng* CGraphicsResMng::Instance(ZARO::IRenderer* renderer) {
  if (g_graphics_res_mng == nullptr) {
    // Stored before Init: Init reaches the factory, which asks for this manager.
    g_graphics_res_mng = new CGraphicsResMng();
    g_graphics_res_mng->Init(renderer);
  }
  return &*g_graphics_res_mng;  // lent: kept for the process
}

CGraphicsResMng::~CGraphicsResMng() { ReleaseRenderSystem(); }

int CGraphicsResMng::Init(ZARO::IRenderer* renderer) {
  // The render system must exist before the factory is asked for: a factory made by that call
  // copies the render system pointer at once in SetGraphicsResMng.
  CreateRenderSystem();
  m_entityFactory = CEntityFactory::Instance(renderer);
  m_renderSystem->Init(renderer);
  return 0;
}

void CGraphicsResMng::CreateRenderSystem() { m_renderSystem = std::make_unique<CRenderSystem>(this); }

void CGraphicsResMng::ReleaseRenderSystem() { m_renderSystem.reset(); }

CEntityFactory* CEntityFactory::Instance(ZARO::IRenderer* renderer) {
  if (g_entity_factory == nullptr && renderer != nullptr) {
    // Stored before the manager is asked for, because a manager made by that call runs Init, which
    // calls back here. With the pointer still null, that inner call would make a second factory.
    g_entity_factory = new CEntityFactory();
    g_entity_factory->SetGraphicsResMng(CGraphicsResMng::Instance(renderer));
  }
  return g_entity_factory != nullptr ? &*g_entity_factory : nullptr;  // lent: kept for the process
}

// Goes through ReleaseLevelEntity rather than clearing the map, so that given scenes are detached
// first. Each call erases its entry, which ends the loop.
CEntityFactory::~CEntityFactory() {
  while (!m_levels.empty()) ReleaseLevelEntity(m_levels.begin()->first);
}

void CEntityFactory::SetGraphicsResMng(CGraphicsResMng* manager) {
  m_graphicsResMng = manager;
  // A copy of the manager's pointer, not a live view: if the manager creates or releases its
  // render system later, this must be called again.
  m_renderSystem = manager != nullptr ? manager->GetRenderSystem() : nullptr;
}

ZARO::IRenderer* CEntityFactory::Renderer() const {
  return m_renderSystem != nullptr ? m_renderSystem->GetRenderer() : nullptr;
}

CCameraEntity* CEntityFactory::CreateCameraEntity(const std::string& name) {
  ZARO::IRenderer* renderer = Renderer();
  ZARO::ICamera* camera = renderer != nullptr ? renderer->CreateCamera() : nullptr;
  return camera != nullptr ? new CCameraEntity(m_graphicsResMng, name, camera) : nullptr;
}

CModelEntity* CEntityFactory::CreateModelEntity(const std::string& resource, const std::string& name, int lodLevel,
                                                bool sync, int queueIndex) {
  // The factory takes resource before name, the constructor name before resource. Both are
  // strings, so a swap would compile unnoticed.
  auto model = std::make_unique<CModelEntity>(m_graphicsResMng, name, resource, lodLevel, sync);
  // With no resource the entity stays in kNotLoaded, yet it is still started and announced.
  if (!resource.empty()) model->BeginLoad(sync, queueIndex, 1, nullptr, 0);
  Started(model.get());
  if (g_engine_release != nullptr) g_engine_release->AddModel(model.get());
  return model.release();
}

CSkeletonModelEntity* CEntityFactory::CreateSkeletonModelEntity(const std::string& resource, const std::string& name,
                                                                int lodLevel, bool sync, int queueIndex, int flag,
                                                                const char* const* preloadNames, int preloadCount) {
  auto skeleton = std::make_unique<CSkeletonModelEntity>(m_graphicsResMng, name, resource, lodLevel, sync);
  // Unlike models and effects, which load with flag 1, the caller chooses the flag. The preload
  // list remains the caller's.
  if (!resource.empty()) skeleton->BeginLoad(sync, queueIndex, flag, preloadNames, preloadCount);
  Started(skeleton.get());
  if (g_engine_release != nullptr) g_engine_release->AddSkeletonModel(skeleton.get());
  return skeleton.release();
}

AvatarEntity* CEntityFactory::CreateAvatarEntity(bool male, const std::string& name, int lodLevel) {
  auto avatar = std::make_unique<AvatarEntity>(m_graphicsResMng, name, male, lodLevel);
  // There is no resource to load here and no BeginLoad; the entity waits in kBatchLoading for its
  // parts.
  AwaitingBatch(avatar.get());
  if (g_engine_release != nullptr) g_engine_release->AddAvatar(avatar.get());
  return avatar.release();
}

CAvatarSkeletonModelEntity* CEntityFactory::CreateAvatarSkeletonModelEntity(bool male, const std::string& name,
                                                                            int lodLevel) {
  auto pet = std::make_unique<CAvatarSkeletonModelEntity>(m_graphicsResMng, name, male, lodLevel);
  AwaitingBatch(pet.get());
  if (g_engine_release != nullptr) g_engine_release->AddAvatarSkeletonModel(pet.get());
  return pet.release();
}

CEffectEntity* CEntityFactory::CreateEffectEntity(const std::string& resource, const std::string& name, int lodLevel,
                                                  bool sync, int queueIndex) {
  auto effect = std::make_unique<CEffectEntity>(m_graphicsResMng, name, resource, lodLevel, sync);
  if (!resource.empty()) effect->BeginLoad(sync, queueIndex, 1, nullptr, 0);
  Started(effect.get());
  if (g_engine_release != nullptr) g_engine_release->AddEffect(effect.get());
  return effect.release();
}

CPointPrePassLightEntity* CEntityFactory::CreatePointLightEntity(const std::string& name) {
  ZARO::IPrePassLight* light = NewLight(Renderer(), kPointLight, false);
  return light != nullptr ? new CPointPrePassLightEntity(m_graphicsResMng, name, light) : nullptr;
}

CWimblePrePassLightEntity* CEntityFactory::CreateWimbleLightEntity(const std::string& name) {
  ZARO::IPrePassLight* light = NewLight(Renderer(), kSpotLight, false);
  if (light == nullptr) return nullptr;
  // Held by a unique_ptr because two setters still run before the entity is handed out.
  auto spot = std::make_unique<CWimblePrePassLightEntity>(m_graphicsResMng, name, light);
  spot->SetInnerAngle(30.0f);
  spot->SetOuterAngle(50.0f);
  return spot.release();
}

CDirectionPrePassLightEntity* CEntityFactory::CreateDirectionLightEntity(const std::string& name) {
  ZARO::IPrePassLight* light = NewLight(Renderer(), kDirectionLight, false);
  return light != nullptr ? new CDirectionPrePassLightEntity(m_graphicsResMng, name, light) : nullptr;
}

CAreaPrePassLightEntity* CEntityFactory::CreateAreaLightEntity(const std::string& name) {
  // The one light kind whose fake light spot is left as the engine made it.
  ZARO::IPrePassLight* light = NewLight(Renderer(), kAreaLight, true);
  return light != nullptr ? new CAreaPrePassLightEntity(m_graphicsResMng, name, light) : nullptr;
}

CSystemEntity* CEntityFactory::CreateSystemEntity(CSceneEntity* scene, const char* name) {
  return new CSystemEntity(m_graphicsResMng, scene, name != nullptr ? name : "");
}

CLightmapAdjustEntity* CEntityFactory::CreateLightmapAdjustEntity(CSceneEntity* scene, const char* name) {
  return new CLightmapAdjustEntity(m_graphicsResMng, scene, name != nullptr ? name : "");
}

CLevelEntity* CEntityFactory::CreateLevelEntity(ZARO::IScene* scene, int lodLevel) {
  int ownership = kGivenScene;
  if (scene == nullptr) {
    char name[64] = {};
    // The number is padded with spaces to three places: counter 7 gives two spaces and then 7
    // after the last underscore, and 1234 is written in full.
    std::snprintf(name, sizeof name, "middle_layer_level_%3d", g_level_counter);
    ZARO::IRenderer* renderer = Renderer();
    // Without a renderer the scene stays null and the level is made all the same, marked as having
    // its own scene.
    scene = renderer != nullptr ? renderer->CreateScene(name) : nullptr;
    ownership = kOwnScene;
  }
  auto made = std::make_unique<CLevelEntity>(m_graphicsResMng, scene, lodLevel);
  // Taken before the move below empties made; the raw pointer is both the map key and what the
  // caller gets, while the map keeps ownership.
  CLevelEntity* level = made.get();
  ++g_level_counter;
  m_levels.emplace(level, MadeLevel{std::move(made), ownership});
  return level;
}

void CEntityFactory::ReleaseEngineObject(ZARO::IMoveObject* object) {
  if (object != nullptr) object->Release();
}

void CEntityFactory::ReleaseLevelEntity(CLevelEntity* level) {
  const auto it = m_levels.find(level);
  // A level that is unknown or already released is ignored, since the lookup compares the address
  // without reading the level.
  if (level == nullptr || it == m_levels.end()) return;
  if (it->second.ownership == kGivenScene) level->DetachEngineScene();
  // Moved out before the erase, so the level is destroyed at the end of the function, when the map
  // no longer lists it. A call back into the factory from its destructor then finds no
  // half-destroyed entry.
  const std::unique_ptr<CLevelEntity> made = std::move(it->second.level);
  m_levels.erase(it);
}

void CEntityFactory::ReleaseEntity(CMediaEndEntity* entity) {
  if (entity == nullptr) return;
  // The host is told first, while the entity is still whole.
  if (g_engine_release != nullptr) ReportRemoval(g_engine_release, entity);
  const int kind = entity->GetKind();
  // Kinds below kFirstRegistered were made with new by this factory and are deleted here. From
  // that number on, the releaser registered for the kind decides how the entity goes; with none,
  // the entity is left untouched.
  if (kind < entity_kind::kFirstRegistered) {
    const std::unique_ptr<CMediaEndEntity> handedBack(entity);
    return;
  }
  const auto it = m_releasers.find(kind);
  if (it != m_releasers.end() && it->second != nullptr) it->second->Release(entity);
}

CMediaEndEntity* CEntityFactory::CreateRegisteredEntity(const char* typeName, int a, int b) {
  if (typeName == nullptr) return nullptr;
  const auto it = m_creators.find(typeName);
  // The result comes back as the creator made it: it is neither started nor announced to the host.
  return it != m_creators.end() && it->second != nullptr ? it->second->Create(m_graphicsResMng, a, b) : nullptr;
}

void CEntityFactory::RegisterCreator(const std::string& typeName, IEntityCreator* creator) {
  // Registering a name again replaces its creator, and null switches the name off. Only the
  // pointer is kept, so the creator must outlive its use here. Its entities also need a releaser,
  // registered separately under their kind number.
  m_creators[typeName] = creator;
}

void CEntityFactory::RegisterReleaser(int kind, IEntityReleaser* releaser) { m_releasers[kind] = releaser; }

int CEntityFactory::LevelCounter() { return g_level_counter; }

// Before start-up there is no manager, and none is made here: one made
// without a renderer would keep a render system without one.
ZARO::IRenderer* g_GetRenderer() {
  CRenderSystem* system = g_graphics_res_mng != nullptr ? g_graphics_res_mng->GetRenderSystem() : nullptr;
  return system != nullptr ? system->GetRenderer() : nullptr;
}

// Best set before the first entity is made: earlier entities are not announced afterwards, though
// their removal would still be reported.
void SetEngineReleaseInterface(IEngineRelease* engine_release) { g_engine_release = engine_release; }
IEngineRelease* GetEngineReleaseInterface() { return g_engine_release; }
void SetTypeResourceDownloadSwitch(I_BTypeResourceDownloadSwitch* download_switch) {
  g_download_switch = download_switch;
}
I_BTypeResourceDownloadSwitch* GetTypeResourceDownloadSwitch() { return g_download_switch; }
void SetDownloadInfoNotifier(I_Download_Info_Notifier* notifier) { g_download_notifier = notifier; }
I_Download_Info_Notifier* GetDownloadInfoNotifier() { return g_download_notifier; }

}  // namespace KOV_CLIENT
