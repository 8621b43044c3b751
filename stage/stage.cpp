// The stage's life, its level of detail, its render strategy and the
// operations it hands on to its object manager, player and clip manager.
#include "stage/stage.h"

#include <list>
#include <memory>

#include "core/log/log.h"
#include "core/text/path_text.h"
#include "core/variant/variant_getters.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "host/host_ui.h"
#include "scene/camera_entity.h"
#include "scene/entity3d.h"
#include "scene/entity_factory.h"
#include "scene/render_system.h"
#include "scene/scene_entity.h"
#include "stage/clip/stage_animation_clip.h"
#include "stage/clip/stage_animation_clip_mng.h"
#include "stage/defined/defined_item_collection.h"
#include "stage/defined/defined_object_factory.h"
#include "stage/download/stage_download_manager.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/player/stage_animation_player.h"
#include "stage/post/stage_post_processor.h"
#include "xml/config/xml_value_tree.h"
#include "xml/xml_document_cache.h"

namespace KOV_CLIENT {
namespace {

// Every text item of the tree's list, in order.
void AppendTexts(const variant* list, std::vector<std::string>* names) {
  // A branch absent from the configuration arrives as null and adds no names.
  if (list == nullptr) return;
  for (unsigned i = 0; i < list->Count(); ++i) {
    const variant* item = list->ChildAt(static_cast<int>(i));
    std::string text;
    // Items of another kind, and those whose conversion reports an error, are skipped without
    // ending the list.
    if (item != nullptr && item->Kind() == VariantKind::Text && variant_cast(item, &text) == 0)
      names->push_back(std::move(text));
  }
}

}  // namespace

// The player, the factory and the post processor receive this stage while it is still being
// constructed.
Stage::Stage()
    : m_objects(new DynEffectObjectManager()),
      m_player(new StageAnimationPlayer(this)),
      m_factory(new DefinedObjectFactory(this)),
      m_postProcessor(new StagePostProcessor(this)),
      m_downloads(new StageDownloadManager()) {}

Stage::~Stage() {
  // The host drops the stage first, before any of its parts is gone.
  if (IEngineRelease* release = GetEngineReleaseInterface()) release->RemoveStage(this);
  delete m_factory;
  // Downloads are cancelled while the player, the objects and the entity lists still exist; the
  // manager is deleted only after that.
  m_downloads->cancelAll();
  delete m_downloads;
  delete m_player;
  delete m_objects;
  delete m_postProcessor;
  m_pending.clear();
  m_finished.clear();
  m_failed.clear();
  m_dynamicList.clear();
  m_staticList.clear();
}

IStageAnimationPlayer* Stage::getAnimationPlayer() { return m_player; }

// Null as soon as one link is missing: the object manager, its scene, the engine scene or the
// camera.
ZARO::ICamera* Stage::GetEngineCamera() {
  CSceneEntity* scene = m_objects != nullptr ? m_objects->GetScene() : nullptr;
  ZARO::IScene* engineScene = scene != nullptr ? scene->GetEngineScene() : nullptr;
  return engineScene != nullptr ? engineScene->GetCamera() : nullptr;
}

// A failure of the object manager returns before the host, the downloads or the player are
// touched. A failure to load the defined objects comes after the host has been told of the stage,
// and the destructor is what takes it out again.
bool Stage::initialize2(ZARO::IRenderer* renderer, unsigned playerValue, int lodLevel, bool initialiseFlag,
                        ZARO::IScene* engineScene) {
  m_initialiseFlag = initialiseFlag;
  if (!m_objects->Init(renderer, engineScene, lodLevel, initialiseFlag)) return false;
  // Without a scene from the caller the stage counts the engine scene as its own, and setLodLevel
  // later finishes the loading of such a scene only.
  m_ownsEngineScene = engineScene == nullptr;
  // A stage that loads over the frames readies the renderer before and
  // after it is known to the host.
  const bool prepare = !initialiseFlag && renderer != nullptr;
  if (prepare) renderer->Prepare();
  m_downloads->init(this);
  // The player gets the download manager only after init has tied that manager to this stage.
  m_player->SetDownloadRequests(m_downloads);
  m_player->immediateLoad = initialiseFlag;
  m_player->lodLevel = lodLevel;
  if (IEngineRelease* release = GetEngineReleaseInterface()) release->AddStage(this);
  if (prepare) renderer->Prepare();
  m_lodLevel = lodLevel;
  m_player->SetUserValue(playerValue);
  if (!loadDefinedObjects()) {
    g_Log<LogCat::SystemLog, LogLevel::error>(kInitFailedLog, m_definedObjectFile);
    return false;
  }
  return true;
}

// Reads the path stored by setDefinedObjectFile, which therefore has to be called before
// initialize2. The factory gets the collection only once the player has loaded the items, and the
// cached documents are released last, when both steps are done with them.
bool Stage::loadDefinedObjects() {
  if (!OpenXmlPreferBinary(m_definedObjectFile.c_str())) return false;
  if (!m_player->LoadDefinedItems(m_definedObjectFile.c_str(), 0)) return false;
  m_factory->setCollection(SharedDefinedItemCollection());
  ReleaseCachedXmlDocuments();
  return true;
}

bool Stage::loadLevelScript(const char* path, int /*ignored*/) { return m_player->LoadDefaultAnimationScript(path); }

bool Stage::saveLevelScript(const char* path, int /*ignored*/) { return m_player->SaveAnimationScript(path); }

// Replaces whatever clip and effect object already carry the id. The old ones go first, so a false
// return can leave the id without either, and a failed clip load leaves the new object in place.
bool Stage::addStageEffect(const char* id, const char* definedType, const char* clipFile, int /*ignored*/) {
  StageAnimationClipMng* clips = m_player->GetClipManager();
  if (StageAnimationClip* clip = clips->GetClip(id)) {
    clips->RemoveClip(clip);
    clips->DestroyClip(clip);
  }
  if (auto* old = dynamic_cast<DynamicEffectObject*>(m_objects->FindActor(id))) {
    // The references held by clips, lists and downloads go first, then the actor's registration,
    // then the object; reversing this would leave pointers to a deleted object.
    forgetObject(old);
    m_objects->RemoveActor(old);
    delete old;
  }
  DynamicEffectObject* object = createDefinedObject(id, definedType);
  if (object == nullptr) return false;
  if (!m_objects->AddActor(object)) {
    // A parked member of a group holds the name: the new one would be lost.
    delete object;
    return false;
  }
  return clips->LoadClip(clipFile);
}

I_Stage_PostProcessor* Stage::getPostProcessor() { return m_postProcessor; }

const char* Stage::getStageEffectFile(const char* id) { return m_player->GetClipManager()->GetCameraClipPath(id); }

void Stage::regroup(int level) {
  // All three groups go off before one comes on: for level 1, groups 0, 1 and 2 are deactivated,
  // the scene is told 1, and group 1 is activated.
  for (int group = 0; group <= 2; ++group) m_objects->DeactivateLodGroup(group);
  if (CSceneEntity* scene = m_objects->GetScene()) scene->SetLodLevel(level);
  m_objects->ActivateLodGroup(level);
}

bool Stage::setLodLevel(int level) {
  regroup(level);
  m_player->ApplyLodToStaticObject(level);
  // Clips are rebound in the same way as the actors, everything off and then the one level on,
  // after regroup has switched the actors.
  for (int group = 0; group <= 2; ++group) m_player->UnbindGroupClips(group);
  m_player->BindGroupClips(level);
  m_player->lodLevel = level;
  m_objects->UpdateLightActors(level);
  m_postProcessor->setLodLevel(level);
  m_lodLevel = level;
  CSceneEntity* scene = m_objects->GetScene();
  if (m_ownsEngineScene && scene != nullptr) scene->FinishLoading();
  return true;
}

void Stage::applyPostProcess(const PostProcessParams& table, bool skipUber) {
  m_postProcessor->apply(table, m_player, skipUber);
}

// A null camera still commits, with the requests cleared, so that those of an earlier camera do
// not stay in force.
void Stage::applyCameraPostProcess(CCameraEntity* camera, bool skipUber) {
  if (camera != nullptr) {
    m_postProcessor->apply(camera->GetPostProcessParams(), m_player, skipUber);
    return;
  }
  m_postProcessor->clearRequests();
  m_postProcessor->commit();
}

void Stage::setRenderStrategy(bool showAll, const char* folder) {
  // Stored before anything can fail, so the flag changes even when no configuration is read.
  // Showing everything returns early and keeps the name lists of the last configuration.
  m_showAll = showAll;
  if (showAll) return;
  // The folder becomes part of a path, so only a plain name is accepted: "low" leads to
  // "low/render_strategy_config.xml" below the strategy folder.
  if (!IsPlainFileName(folder)) {
    g_Log<LogCat::SystemLog, LogLevel::error>("[Stage::setRenderStrategy] not a folder name: ",
                                              folder != nullptr ? folder : "(null)");
    return;
  }
  const std::string path = std::string(kRenderStrategyFolder) + folder + "/render_strategy_config.xml";
  variant* read = nullptr;
  // A file that cannot be converted leaves the former lists and sets as they were.
  if (convert_format_from_xml(read, path.c_str(), nullptr) != 0) return;
  const std::unique_ptr<variant> tree(read);
  m_dynamicList.clear();
  m_staticList.clear();
  // A configuration without this branch hides nothing: both lists stay empty and so do the sets
  // built from them.
  if (const variant* hide = tree != nullptr ? tree->ChildByName("HideSceneEffName") : nullptr) {
    AppendTexts(hide->ChildByName("Dynamic"), &m_dynamicList);
    AppendTexts(hide->ChildByName("Static"), &m_staticList);
  }
  // The two queries below search these sets, so they have to be rebuilt whenever the lists change.
  m_dynamicNames = NameSet(m_dynamicList.begin(), m_dynamicList.end());
  m_staticNames = NameSet(m_staticList.begin(), m_staticList.end());
}

// Tells only whether the name is listed; m_showAll is not consulted, and null is never listed.
bool Stage::isInDynamicList(const char* name) {
  return name != nullptr && m_dynamicNames.find(std::string_view(name)) != m_dynamicNames.end();
}

bool Stage::isInStaticList(const char* name) {
  return name != nullptr && m_staticNames.find(std::string_view(name)) != m_staticNames.end();
}

void Stage::setDefinedObjectFile(const char* path) { m_definedObjectFile = path != nullptr ? path : ""; }

void Stage::setDefaultResources(const char* effect, const char* model, const char* dress, const char* character) {
  m_objects->SetDefaultResources(effect, model, dress, character);
}

// Without a resource manager or a render system the file name is dropped, not kept for later.
void Stage::setGizmoFile(const char* file) {
  CGraphicsResMng* resources = m_objects->GetGraphicsResMng();
  CRenderSystem* system = resources != nullptr ? resources->GetRenderSystem() : nullptr;
  if (system != nullptr) system->SetGizmoFile(file);
}

DynamicEffectObject* Stage::createDefinedObject(const char* id, const char* definedType) {
  return m_factory->create(id, definedType);
}

// Clears the stage's references to an object about to be deleted. It must run while the object is
// alive, because the object itself supplies the entities to look for.
void Stage::forgetObject(DynamicEffectObject* object) {
  StageAnimationClipMng* clips = m_player->GetClipManager();
  clips->BeginClips();
  while (StageAnimationClip* clip = clips->NextClip()) clip->RemoveObject(object, false);
  // The walk uses a cursor inside the clip manager, which is put back to the start for whoever
  // walks next.
  clips->BeginClips();
  std::list<CMediaEndEntity*> entities;
  object->CollectEntities(&entities);
  for (CMediaEndEntity* entity : entities) {
    auto* entity3d = dynamic_cast<C3DEntity*>(entity);
    if (entity3d == nullptr) continue;
    // An entity may be in none of these lists; remove then does nothing, so its loading state need
    // not be known.
    m_pending.remove(entity3d);
    m_finished.remove(entity3d);
    m_failed.remove(entity3d);
    m_downloads->forgetEntity(entity3d);
  }
}

void Stage::destroyDynamicEffectObject(DynamicEffectObject* object) {
  // forgetObject reads the object, hence the null check, while delete accepts null.
  if (object != nullptr) forgetObject(object);
  m_objects->RemoveActor(object);
  delete object;
}

}  // namespace KOV_CLIENT
