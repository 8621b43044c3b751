// The stage's loads: its objects, their clips, its lighting values, and the
// per-frame poll of the entities whose resources are still loading.
#include <cstdlib>
#include <list>
#include <string>
#include <utility>

#include "core/log/log.h"
#include "scene/entity3d.h"
#include "scene/entity_kinds.h"
#include "scene/scene_entity.h"
#include "stage/clip/stage_animation_clip_mng.h"
#include "stage/defined/defined_object_factory.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/player/stage_animation_player.h"
#include "stage/scene_load_progress.h"
#include "stage/stage.h"
#include "stage/stage_xml.h"
#include "vfs/vfs.h"
#include "xml/xml_document_cache.h"
#include "xml/xml_document_factory.h"

namespace KOV_CLIENT {
namespace {

// Loads a stage once and then reports how far its resources have come. Both load entries parse the
// stage file a single time, build the objects from that document, then lend it to the clip manager
// while the player reads the same file. The lighting values come next, from a file of their own.
// The progressive load ends by queueing the active objects' entities, which pollLoading moves
// frame by frame into a finished or a failed list. m_loadState lets one load through per stage,
// whether it succeeds or not.
constexpr const char* kEffectType = "zk2_effect";

// The part of the name after its last "/"; backslashes stay part of it.
std::string LastPart(const std::string& name) {
  // "a/b/s.xml" gives "s.xml", "a/b/" gives an empty name, and a name without "/" comes back
  // whole.
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The player's step with the stage document, read already for the objects,
// lent to the clip manager, which reads the same file: parsed once per load.
// What the step did not take goes after it.
template <class Step>
bool WithLentDocument(StageAnimationClipMng* clips, const char* file, XmlDocumentHandle document, Step&& step) {
  // The document moves to the clip manager before the step runs and is withdrawn after it, on
  // failure too, so no lent document outlives the load. Without a clip manager the step still
  // runs.
  if (clips != nullptr) clips->LendStageDocument(file, std::move(document));
  const bool done = step();
  if (clips != nullptr) clips->LendStageDocument(nullptr, nullptr);
  return done;
}

}  // namespace

bool Stage::loadStage(const char* file, int ignored, ISceneLoadProgress* progress) {
  m_stageName = file != nullptr ? file : "";
  // Any state but -1 means a load was already begun. The state changes before the first read, so a
  // load that fails halfway cannot be started again on half-filled lists.
  if (m_loadState != -1) return false;
  m_loadState = 0;
  XmlDocumentHandle document(OpenStageDocument(file));
  // The objects must exist before the clips are read, and document.get() must be used before the
  // document is moved away below.
  if (!readStageObjects(document.get(), progress)) return false;
  if (!WithLentDocument(m_player->GetClipManager(), file, std::move(document),
                        [&] { return m_player->LoadStageClips(file, static_cast<std::uint32_t>(ignored), progress); }))
    return false;
  // The result is ignored here: without a lighting file the stage keeps its defaults and still
  // loads. The progressive load fails instead.
  readStageLighting(file);
  if (CSceneEntity* scene = m_objects->GetScene()) scene->FinishLoading();
  setLodLevel(m_lodLevel);
  return true;
}

bool Stage::loadStageProgressive(const char* file, unsigned playerValue, ISceneLoadProgress* progress) {
  m_stageName = file != nullptr ? file : "";
  if (m_loadState != -1) return false;
  m_loadState = 1;
  XmlDocumentHandle document(OpenStageDocument(file));
  if (!readStageObjects(document.get(), progress)) return false;
  if (!WithLentDocument(m_player->GetClipManager(), file, std::move(document),
                        [&] { return m_player->LoadStagePropertyClips(file); }))
    return false;
  if (!m_player->LoadStageEffectList(file, static_cast<int>(playerValue))) return false;
  if (!readStageLighting(file)) return false;
  // Must precede collectPendingEntities, which walks the active actors: the current level's group
  // has to be active by then for its entities to be polled.
  regroup(m_lodLevel);
  if (CSceneEntity* scene = m_objects->GetScene()) scene->FinishLoading();
  collectPendingEntities();
  // Comes last because readStageLighting takes its document from that cache.
  ReleaseCachedXmlDocuments();
  return true;
}

bool Stage::readStageObjects(const char* file, ISceneLoadProgress* progress) {
  if (file == nullptr) return false;
  const XmlDocumentHandle document(OpenStageDocument(file));
  return readStageObjects(document.get(), progress);
}

bool Stage::readStageObjects(RuXmlDocument* document, ISceneLoadProgress* progress) {
  RuXmlElement* root = document != nullptr ? document->FirstChildElement("Stage") : nullptr;
  if (root == nullptr) return false;
  RuXmlElement* objects = root->FirstChildElement("SubEntitys");
  // A stage without an object list is valid and simply empty.
  if (objects == nullptr) return true;
  for (RuXmlElement* element = objects->FirstChildElement("DynamicEffectObject"); element != nullptr;
       element = element->NextSiblingElement("DynamicEffectObject")) {
    if (progress != nullptr) progress->Notify();
    DynamicEffectObject* object = createObjectFromElement(element);
    // An element whose object cannot be made is skipped; the rest of the stage still loads.
    if (object == nullptr) continue;
    if (m_loadCallback != nullptr) m_loadCallback->OnObjectLoaded(object->GetDefinedType(), object->GetName().c_str());
    // The comparison is by text, not by pointer. With show-all off, an effect object missing from
    // the Dynamic list is added hidden; objects of other types stay visible.
    if (!m_showAll && object->GetDefinedType() == std::string_view(kEffectType) &&
        !isInDynamicList(object->GetName().c_str()))
      object->SetVisible(false);
    // A second object of a taken id is refused: nothing else would free it.
    if (!m_objects->AddActor(object)) delete object;
  }
  return true;
}

DynamicEffectObject* Stage::createObjectFromElement(RuXmlElement* element) {
  DynamicEffectObject* object = m_factory->create(element->Attribute("id"), element->Attribute("defined_type"));
  if (object == nullptr) return nullptr;
  RuXmlElement* links = element->FirstChildElement("LinkDynamicEffectObjectList");
  if (links == nullptr) return object;
  for (RuXmlElement* link = links->FirstChildElement("DynamicEffectObject"); link != nullptr;
       link = link->NextSiblingElement("DynamicEffectObject")) {
    // Recursion handles links within links. A linked object that cannot be made is left out and
    // its parent kept.
    if (DynamicEffectObject* linked = createObjectFromElement(link)) object->LinkObject(linked);
  }
  return object;
}

bool Stage::readStageLighting(const char* file) {
  // Reset first, so every early return leaves false and -1.
  m_outdoor = false;
  m_minBrightness = -1.0f;
  const std::string path = std::string(kStageFolder) + LastPart(file != nullptr ? file : "");
  if (!VFS::IsStoreName(path.c_str())) {
    g_Log<LogCat::SystemLog, LogLevel::error>("[Stage::readStageLighting] the store refuses ", path);
    return false;
  }
  if (!OpenXmlPreferBinary(path.c_str())) return false;
  const XmlDocumentHandle document(FindCachedXmlDocument(path.c_str(), true));
  if (document == nullptr) return false;
  if (RuXmlElement* root = document->FirstChildElement("Stage")) {
    // Only a number equal to 1 counts as outdoor: "1" gives true, "0" and "true" give false. A
    // missing attribute keeps the default.
    if (const char* outdoor = root->Attribute("OutDoor")) m_outdoor = std::atoi(outdoor) == 1;
    if (const char* brightness = root->Attribute("MinBrightNess"))
      m_minBrightness = static_cast<float>(std::atof(brightness));
  }
  return true;
}

void Stage::collectPendingEntities() {
  m_pending.clear();
  std::list<CMediaEndEntity*> entities;
  for (Actor* actor : m_objects->GetActiveActors()) actor->CollectEntities(&entities);
  for (CMediaEndEntity* entity : entities) {
    auto* entity3d = dynamic_cast<C3DEntity*>(entity);
    if (entity3d == nullptr) continue;
    const bool effect = entity3d->IsKindOf(entity_kind::kEffect);
    // Effects outside the Dynamic list are hidden while show-all is off, so loading does not wait
    // for them. Entities that are neither effect nor model are not waited for either.
    if (effect && !m_showAll && !isInDynamicList(entity3d->GetName())) continue;
    if (effect || entity3d->IsKindOf(entity_kind::kModel)) m_pending.push_back(entity3d);
  }
}

int Stage::QueryObjectState(const char* name) {
  Actor* object = name != nullptr ? m_objects->FindGroupActor(name) : nullptr;
  if (object == nullptr) return -1;
  std::list<CMediaEndEntity*> entities;
  object->CollectEntities(&entities);
  int state = 0;
  for (CMediaEndEntity* entity : entities) {
    auto* entity3d = dynamic_cast<C3DEntity*>(entity);
    if (entity3d == nullptr) continue;
    if (!entity3d->IsLoaded()) {
      // No early return here: a later entity may have failed, and failure outranks loading.
      // Loading then failed gives -1; loading then loaded gives 1.
      state = 1;
    } else if (!entity3d->GetDownloadSucceeded()) {
      return -1;
    }
  }
  return state;
}

int Stage::pollLoading(int* pending) {
  if (m_initialiseFlag) return -1;
  for (auto it = m_pending.begin(); it != m_pending.end();) {
    // Taken before the splice, which moves the node into another list; stepping from it afterwards
    // would walk that list instead.
    const auto next = std::next(it);
    if ((*it)->IsLoaded()) {
      std::list<C3DEntity*>& to = (*it)->GetDownloadSucceeded() ? m_finished : m_failed;
      to.splice(to.end(), m_pending, it);
    }
    it = next;
  }
  // Added to, not assigned, so the caller must set the starting value. With three entities
  // pending, one finishing and one failing in this call, it grows by 1 and the result is -1.
  if (pending != nullptr) *pending += static_cast<int>(m_pending.size());
  const int own = !m_failed.empty() ? -1 : !m_pending.empty() ? 1 : 0;
  // The player is asked even when an entity has failed. Nothing here empties m_failed, so one
  // failure makes every later poll return -1.
  const int players = m_player->GetLoadingProgress(pending);
  if (own == -1 || players == -1) return -1;
  return own == 0 && players == 0 ? 0 : 1;
}

}  // namespace KOV_CLIENT
