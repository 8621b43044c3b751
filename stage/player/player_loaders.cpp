// The scene-object file's two loaders around their element readers: the
// file opened and released on every way out, the static object made, the
// objects read before the layers, and what each loader leaves behind.
// The direct loader's readers are in player_direct_reader.cpp.
#include "engine/renderer.h"
#include "scene/animation_control.h"
#include "scene/scene_entity.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/player/player_engine.h"
#include "stage/player/stage_animation_player.h"
#include "stage/scene_load_progress.h"
#include "stage/stage_interface.h"
#include "stage/stage_xml.h"
#include "xml/ru_xml.h"
#include "xml/xml_document_cache.h"
#include "xml/xml_document_factory.h"

namespace KOV_CLIENT {
namespace {

// The top "Actor" element of a scene-object document; null without one.
RuXmlElement* TopElement(const XmlDocumentHandle& document) {
  return document != nullptr ? document->FirstChildElement("Actor") : nullptr;
}

// What the engine queued while an element was read loads before the next
// one, and the caller hears of the element.
void ElementDone(ZARO::IRenderer* renderer, ISceneLoadProgress* progress) {
  if (renderer != nullptr) renderer->RunPendingTasks();
  if (progress != nullptr) progress->Notify();
}

}  // namespace

void StageAnimationPlayer::CreateStaticObject() {
  staticObject = new DynamicEffectObject(ObjectManager(), kStaticObjectName, kStaticObjectName);
}

bool StageAnimationPlayer::LoadSceneObjects(const char* path, int /*ignored*/, int queuedLoadMode,
                                            ISceneLoadProgress* progress) {
  // Read at most once per player, a failed read included.
  if (sceneObjectsLoading) return true;
  if (immediateLoad) return false;
  sceneObjectsLoading = true;
  loadMode = queuedLoadMode;
  CreateStaticObject();
  ZARO::IRenderer* renderer = RendererOf(stage);
  ElementDone(renderer, progress);

  XmlDocumentHandle document(OpenStageDocument(path));
  RuXmlElement* top = TopElement(document);
  if (top == nullptr) return false;
  ActorAnimationClip* clip = StaticObjectClip();
  int counter = 0;
  for (RuXmlElement* e = top->FirstChildElement("Actor"); e != nullptr; e = e->NextSiblingElement("Actor")) {
    if (!ReadStaticObject(e, &counter, clip)) return false;
    ElementDone(renderer, progress);
  }
  for (RuXmlElement* e = top->FirstChildElement("Layer"); e != nullptr; e = e->NextSiblingElement("Layer")) {
    if (!ReadStaticLayer(e, &counter, clip)) return false;
    ElementDone(renderer, progress);
  }
  document.reset();
  sceneObjectsLoaded = true;

  DynEffectObjectManager* objects = ObjectManager();
  CSceneEntity* scene = objects != nullptr ? objects->GetScene() : nullptr;
  if (scene != nullptr) scene->AddActorEntities(staticObject);
  ApplyLodToStaticObject(lodLevel);
  if (objects != nullptr) objects->UpdateLightActors(lodLevel);
  if (progress != nullptr) progress->Notify();
  if (scene != nullptr) scene->FinishLoading();
  ReleaseCachedXmlDocuments();
  // The passes finish the queued resources over the next frames.
  resourcePassOn = true;
  return true;
}

bool StageAnimationPlayer::LoadSceneObjectsNow(const char* path, int /*ignored*/, ISceneLoadProgress* progress) {
  if (!immediateLoad) return false;
  // A second static object would take the place of the first and lose it
  // with every entity it holds.
  if (staticObject != nullptr) return false;
  CreateStaticObject();

  XmlDocumentHandle document(OpenStageDocument(path));
  RuXmlElement* top = TopElement(document);
  if (top == nullptr) return false;
  ActorAnimationClip* clip = StaticObjectClip();
  int counter = 0;
  for (RuXmlElement* e = top->FirstChildElement("Actor"); e != nullptr; e = e->NextSiblingElement("Actor"))
    if (!ReadStaticObjectNow(e, &counter, clip, progress)) return false;
  for (RuXmlElement* e = top->FirstChildElement("Layer"); e != nullptr; e = e->NextSiblingElement("Layer"))
    if (!ReadStaticLayerNow(e, &counter, clip, progress)) return false;
  document.reset();
  sceneObjectsLoaded = true;

  DynEffectObjectManager* objects = ObjectManager();
  if (CSceneEntity* scene = objects != nullptr ? objects->GetScene() : nullptr) {
    scene->AddActorEntities(staticObject);
    scene->FinishLoading();
  }
  stage->setLodLevel(stage->getLodLevel());
  ReleaseCachedXmlDocuments();
  return true;
}

}  // namespace KOV_CLIENT
