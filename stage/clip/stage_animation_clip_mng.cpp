#include "stage/clip/stage_animation_clip_mng.h"

#include <algorithm>
#include <atomic>
#include <string_view>
#include <utility>
#include <vector>

#include "core/cached_cast.h"
#include "core/log/log.h"
#include "core/text/path_text.h"
#include "scene/actor_manager.h"
#include "scene/animation_control.h"
#include "stage/clip/property_part_reader.h"
#include "stage/clip/stage_animation_clip.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/scene_load_progress.h"
#include "stage/stage_interface.h"
#include "stage/stage_xml.h"
#include "vfs/vfs.h"
#include "xml/xml_document_factory.h"

namespace KOV_CLIENT {
namespace {

std::string Slashed(const char* path) { return normalizeSlashes(path != nullptr ? path : ""); }

// The text before the last slash of a slashed path; empty without one.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// A file beside the stage file: without a folder the name alone, which
// keeps it beside a stage file named without one (never at the root).
std::string InFolder(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

// A listed clip file's path, when its "FilePath" stays below the stage's
// folder. The store's name check refuses absolute names and drive colons;
// behind a plain first segment it also refuses every ".." (the store lets
// a leading "../resources" through, which would climb out of the folder).
bool ListedClipPath(const std::string& folder, const char* filePath, std::string* out) {
  const std::string behind = std::string("clip/") + filePath;
  if (!VFS::IsStoreName(filePath) || !VFS::IsStoreName(behind.c_str())) {
    g_Log<LogCat::SystemLog, LogLevel::warning>("[StageAnimationClipMng] clip file outside the stage folder refused: ",
                                                filePath);
    return false;
  }
  *out = InFolder(folder, filePath);
  return true;
}

// The dynamic effect objects of the level-of-detail groups 0, 1 and 2, by
// name, active or parked.
std::vector<DynamicEffectObject*> LodGroupObjects(ActorManager* manager) {
  std::vector<DynamicEffectObject*> objects;
  if (manager == nullptr) return objects;
  for (int level = 0; level <= 2; ++level) {
    std::vector<std::string> names;
    manager->BeginIterateGroup(level);
    while (const char* name = manager->NextGroupActorName(level)) names.emplace_back(name);
    for (const std::string& name : names) {
      if (auto* object = dynamic_cast<DynamicEffectObject*>(manager->FindGroupActor(name.c_str())))
        objects.push_back(object);
    }
  }
  return objects;
}

// The object's entry of that name stopped at frame 0 and deleted, with its
// modifiers forgotten by the control's bindings first; then the same for
// its linked objects, which the clip bound into entries of their own.
void StripEntry(DynamicEffectObject* object, const std::string& name) {
  DynEffObjControl* control = object->GetMainControl();
  if (ActorAnimationClip* entry = control->GetClip(name.c_str())) {
    entry->SetFrameAll(false, 0);
    std::vector<IPropertyModifier*> modifiers;
    for (const auto& [record, modifier] : entry->GetModifiers()) modifiers.push_back(modifier);
    control->ForgetModifiers(modifiers);
    control->DeleteClip(name.c_str());
  }
  for (DynamicEffectObject* linked : object->GetLinkedObjects()) StripEntry(linked, name);
}

}  // namespace

StageAnimationClipMng::StageAnimationClipMng(IStage* stage) : m_stage(stage), m_cursor(m_clips.begin()) {
  TableChanged();
}

void StageAnimationClipMng::TableChanged() {
  static std::atomic<std::uint64_t> revisions{0};
  m_revision = ++revisions;
}

StageAnimationClipMng::~StageAnimationClipMng() {
  for (auto& [name, clip] : m_clips) delete clip;
  for (StageAnimationClip* clip : m_unlisted) delete clip;
  m_clips.clear();
  m_cameraClipPaths.clear();
  m_deferredClipPaths.clear();
}

StageAnimationClip* StageAnimationClipMng::CreateClip(int type, const char* name) {
  auto* clip = new StageAnimationClip(this);
  clip->SetName(name);
  clip->SetType(type);
  return clip;
}

void StageAnimationClipMng::DestroyClip(StageAnimationClip* clip) {
  // A renamed clip outside the table would otherwise be deleted twice.
  std::erase(m_unlisted, clip);
  delete clip;
}

bool StageAnimationClipMng::AddClip(StageAnimationClip* clip) {
  if (clip == nullptr) return false;
  const bool entered = m_clips.try_emplace(clip->GetName(), clip).second;
  m_cursor = m_clips.begin();
  if (entered) TableChanged();
  return entered;
}

bool StageAnimationClipMng::Holds(StageAnimationClip* clip) const {
  if (clip == nullptr) return false;
  const auto it = m_clips.find(clip->GetName());
  return (it != m_clips.end() && it->second == clip) ||
         std::find(m_unlisted.begin(), m_unlisted.end(), clip) != m_unlisted.end();
}

bool StageAnimationClipMng::TakeOut(StageAnimationClip* clip) {
  if (!Holds(clip)) return false;
  const auto it = m_clips.find(clip->GetName());
  if (it != m_clips.end() && it->second == clip) {
    m_clips.erase(it);
    m_cursor = m_clips.begin();
    TableChanged();
  } else {
    std::erase(m_unlisted, clip);
  }
  return true;
}

void StageAnimationClipMng::RemoveClip(StageAnimationClip* clip) {
  if (clip == nullptr) return;
  const auto it = m_clips.find(clip->GetName());
  if (it == m_clips.end() || it->second != clip) {
    // Outside the table its name is another clip's: only hand it back.
    std::erase(m_unlisted, clip);
    return;
  }
  TakeOut(clip);
  StripEntries(clip);
}

void StageAnimationClipMng::StripEntries(StageAnimationClip* clip) {
  const std::string name = clip->GetName();
  if (name.empty()) return;
  for (DynamicEffectObject* object : clip->GetObjects()) StripEntry(object, name);
  // The variants of other levels, which the clip bound without listing them.
  ActorManager* manager = m_stage != nullptr ? m_stage->getDynEffectObjectManager() : nullptr;
  for (DynamicEffectObject* object : LodGroupObjects(manager)) StripEntry(object, name);
}

void StageAnimationClipMng::RenameClip(StageAnimationClip* clip, const char* newName) {
  if (newName == nullptr || !TakeOut(clip)) return;
  const std::string oldName = clip->GetName();
  clip->SetName(newName);
  ActorManager* manager = m_stage != nullptr ? m_stage->getDynEffectObjectManager() : nullptr;
  for (DynamicEffectObject* object : LodGroupObjects(manager))
    object->GetMainControl()->RenameClip(oldName.c_str(), newName);
  if (!AddClip(clip)) m_unlisted.push_back(clip);
}

StageAnimationClip* StageAnimationClipMng::GetClip(const char* name) {
  if (name == nullptr) return nullptr;
  const auto it = m_clips.find(std::string_view(name));
  return it != m_clips.end() ? it->second : nullptr;
}

StageAnimationClip* StageAnimationClipMng::FindAndKeep(const std::string& name, KeptClipLookup* kept) {
  const auto it = m_clips.find(name);
  if (it == m_clips.end()) {
    kept->revision = 0;
    kept->clip = nullptr;
    return nullptr;
  }
  kept->revision = m_revision;
  kept->name = name;
  kept->clip = it->second;
  return it->second;
}

void StageAnimationClipMng::BeginClips() { m_cursor = m_clips.begin(); }

StageAnimationClip* StageAnimationClipMng::NextClip() {
  if (m_cursor == m_clips.end()) return nullptr;
  return (m_cursor++)->second;
}

bool StageAnimationClipMng::LoadAndEnter(const std::string& path, const char* cameraKey) {
  auto* clip = new StageAnimationClip(this);
  const StageAnimationClip::LoadResult result = clip->LoadUnlessNameTaken(path.c_str());
  if (result != StageAnimationClip::LoadResult::kLoaded) {
    // A file that fails after some objects were bound leaves no entries
    // behind: a later clip of that name would find them taken.
    if (result == StageAnimationClip::LoadResult::kFailed) StripEntries(clip);
    delete clip;
    // A file whose name is taken is passed over: the first clip of a name stays.
    return result == StageAnimationClip::LoadResult::kNameTaken;
  }
  AddClip(clip);
  if (clip->GetType() == StageAnimationClip::kCamera)
    m_cameraClipPaths[cameraKey != nullptr ? cameraKey : clip->GetName()] = path;
  return true;
}

bool StageAnimationClipMng::LoadClip(const char* path) { return path != nullptr && LoadAndEnter(path, nullptr); }

bool StageAnimationClipMng::ReadStageProperties(RuXmlElement* stage, ISceneLoadProgress* progress) {
  RuXmlElement* objects = stage->FirstChildElement("SubEntitys");
  ActorManager* manager = m_stage != nullptr ? m_stage->getDynEffectObjectManager() : nullptr;
  if (objects == nullptr) return true;
  // One look-up per element: a walk of the active actors for each would make
  // the load quadratic in the objects. Sorted by name in one block; the
  // first active object of a name answers, as a walk would find it.
  std::vector<std::pair<std::string_view, DynamicEffectObject*>> active;
  if (manager != nullptr) {
    active.reserve(manager->GetActiveActors().size());
    for (Actor* actor : manager->GetActiveActors())
      if (auto* object = CachedDynamicCast<DynamicEffectObject>(actor)) active.emplace_back(object->GetName(), object);
    std::stable_sort(active.begin(), active.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  const auto findActive = [&active](std::string_view id) -> DynamicEffectObject* {
    const auto at = std::lower_bound(active.begin(), active.end(), id,
                                     [](const auto& entry, std::string_view name) { return entry.first < name; });
    return at != active.end() && at->first == id ? at->second : nullptr;
  };
  // Made once: longer than a string holds in place, it would be one heap
  // block an object.
  const std::string clipName(kStagePropertyClip);
  for (RuXmlElement* element = objects->FirstChildElement("DynamicEffectObject"); element != nullptr;
       element = element->NextSiblingElement("DynamicEffectObject")) {
    if (progress != nullptr) progress->Notify();
    const char* id = element->Attribute("id");
    if (manager == nullptr || id == nullptr) continue;
    DynamicEffectObject* object = findActive(id);
    if (object == nullptr) object = CachedDynamicCast<DynamicEffectObject>(manager->FindEntryByName(id));
    ActorAnimationClip* entry = object != nullptr ? object->GetMainControl()->GetClip(kStagePropertyClip) : nullptr;
    if (entry == nullptr) continue;  // names no object of the stage
    if (!ReadObjectProperties(manager->GetPropertyModifierFactory(), element, object, "", entry, clipName))
      return false;
  }
  return true;
}

bool StageAnimationClipMng::LoadStage(const char* path, ISceneLoadProgress* progress) {
  const std::string name = Slashed(path);
  const XmlDocumentHandle document = OpenStage(name);
  RuXmlElement* stage = document != nullptr ? document->FirstChildElement("Stage") : nullptr;
  if (stage == nullptr) return false;
  if (!ReadStageProperties(stage, progress)) return false;
  if (RuXmlElement* list = stage->FirstChildElement("StageEffectList")) {
    if (!LoadStageEffectList(list, FolderOf(name), progress)) return false;
  }
  BeginClips();
  return true;
}

void StageAnimationClipMng::LendStageDocument(const char* path, XmlDocumentHandle document) {
  m_lentName = path != nullptr ? Slashed(path) : std::string();
  m_lent = path != nullptr ? std::move(document) : nullptr;
}

XmlDocumentHandle StageAnimationClipMng::OpenStage(const std::string& name) {
  if (m_lent != nullptr && name == m_lentName) return std::move(m_lent);
  return XmlDocumentHandle(OpenStageDocument(name.c_str()));
}

bool StageAnimationClipMng::LoadStageEffectList(RuXmlElement* list, const std::string& folder,
                                                ISceneLoadProgress* progress) {
  if (list == nullptr) return false;
  for (RuXmlElement* element = list->FirstChildElement("StageEffect"); element != nullptr;
       element = element->NextSiblingElement("StageEffect")) {
    if (progress != nullptr) progress->Notify();
    const char* id = element->Attribute("id");
    const char* filePath = element->Attribute("FilePath");
    std::string path;
    if (id == nullptr || filePath == nullptr || !ListedClipPath(folder, filePath, &path)) return false;
    if (m_loadStrategy != nullptr && !m_loadStrategy->LoadNow(id)) {
      m_deferredClipPaths.try_emplace(id, path);
      continue;
    }
    if (!LoadAndEnter(path, id)) return false;
  }
  return true;
}

bool StageAnimationClipMng::LoadStagePropertyClips(const char* path) {
  const XmlDocumentHandle document = OpenStage(Slashed(path));
  RuXmlElement* stage = document != nullptr ? document->FirstChildElement("Stage") : nullptr;
  return stage != nullptr && ReadStageProperties(stage, nullptr);
}

bool StageAnimationClipMng::RegisterDeferredClips(const char* path) {
  const std::string name = Slashed(path);
  const XmlDocumentHandle document = OpenStage(name);
  RuXmlElement* stage = document != nullptr ? document->FirstChildElement("Stage") : nullptr;
  if (stage == nullptr) return false;
  if (RuXmlElement* list = stage->FirstChildElement("StageEffectList")) {
    const std::string folder = FolderOf(name);
    for (RuXmlElement* element = list->FirstChildElement("StageEffect"); element != nullptr;
         element = element->NextSiblingElement("StageEffect")) {
      const char* id = element->Attribute("id");
      const char* filePath = element->Attribute("FilePath");
      std::string clipPath;
      if (id == nullptr || filePath == nullptr || !ListedClipPath(folder, filePath, &clipPath)) return false;
      m_deferredClipPaths.try_emplace(id, clipPath);
    }
  }
  BeginClips();
  return true;
}

bool StageAnimationClipMng::LoadDeferredClip(const char* id) {
  if (id == nullptr || GetClip(id) != nullptr) return false;
  const auto deferred = m_deferredClipPaths.find(id);
  if (deferred == m_deferredClipPaths.end()) return false;
  return LoadAndEnter(deferred->second, id);
}

bool StageAnimationClipMng::SaveStage(const char* path, bool compact) {
  if (path == nullptr) return false;
  // A clip's name becomes a file name beside the stage file: one that would
  // name another place is not written, and then nothing is.
  for (const auto& [name, clip] : m_clips) {
    if (!IsPlainFileName(name.c_str())) {
      g_Log<LogCat::SystemLog, LogLevel::warning>("[StageAnimationClipMng::SaveStage] clip name is no file name: ",
                                                  name);
      return false;
    }
  }
  const std::string file = Slashed(path);
  const std::string folder = FolderOf(file);
  const XmlDocumentHandle document(XmlDocumentFactory::Create(kXmlKindText));
  if (document == nullptr) return false;
  ReadDiskTextDocument(document.get(), file.c_str());
  RuXmlElement* stage = FirstChildOrAppend(document.get(), "Stage");
  RuXmlElement* list = FirstChildOrAppend(stage, "StageEffectList");
  if (list == nullptr) return false;
  RemoveAllChildren(list);
  for (const auto& [name, clip] : m_clips) {
    RuXmlNode* node = list->AppendChildElement("StageEffect");
    RuXmlElement* element = node != nullptr ? node->ToElement() : nullptr;
    if (element == nullptr) return false;
    const std::string clipFile = name + ".xml";
    element->SetAttribute("id", name.c_str());
    element->SetAttribute("FilePath", clipFile.c_str());
    clip->SaveToFile(InFolder(folder, clipFile).c_str(), compact);
  }
  return document->SaveFile(file.c_str());
}

const char* StageAnimationClipMng::GetCameraClipPath(const char* id) const {
  if (id == nullptr) return nullptr;
  const auto it = m_cameraClipPaths.find(id);
  return it != m_cameraClipPaths.end() ? it->second.c_str() : nullptr;
}

}  // namespace KOV_CLIENT
