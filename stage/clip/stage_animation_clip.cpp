/*
 * Plays one clip over a list of stage objects: loading or adding binds an entry under the clip's
 * name in each object's control, and playing, stepping and removing later find their work through
 * those entries. The owner leads to the stage, the stage to the object manager, and the manager to
 * the render system; where that chain breaks, rendering does nothing. Per-frame stepping runs over
 * a table of resolved targets that mirrors the object list and holds only for one step revision.
 * Code that changes the list must therefore zero the stored revision, and the name and frames per
 * bar must be set before entries are made, since new entries take both.
 */
#include "stage/clip/stage_animation_clip.h"

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/cached_cast.h"
#include "core/log/log.h"
#include "core/text/str_to_number.h"
#include "scene/actor_manager.h"
#include "scene/animation_control.h"
#include "scene/entity_factory.h"
#include "scene/step_revision.h"
#include "stage/clip/property_part_reader.h"
#include "stage/clip/stage_animation_clip_mng.h"
#include "stage/object/camera_effect_object.h"
#include "stage/object/dyn_effect_object_manager.h"
#include "stage/object/dynamic_effect_object.h"
#include "stage/replace_all.h"
#include "stage/script/script_item.h"
#include "stage/stage_interface.h"
#include "stage/stage_xml.h"
#include "xml/xml_document_cache.h"
#include "xml/xml_document_factory.h"

namespace KOV_CLIENT {
namespace {

IStage* StageOf(const StageAnimationClipMng* owner) { return owner != nullptr ? owner->GetStage() : nullptr; }

ActorManager* ObjectManagerOf(IStage* stage) { return stage != nullptr ? stage->getDynEffectObjectManager() : nullptr; }

// A null at any link of the chain gives null, which callers take as nothing to render.
CRenderSystem* RenderSystemOf(IStage* stage) {
  ActorManager* manager = ObjectManagerOf(stage);
  CGraphicsResMng* resources = manager != nullptr ? manager->GetGraphicsResMng() : nullptr;
  return resources != nullptr ? resources->GetRenderSystem() : nullptr;
}

}  // namespace

StageAnimationClip::StageAnimationClip(StageAnimationClipMng* owner) : m_owner(owner) {}

StageAnimationClip::~StageAnimationClip() = default;

void StageAnimationClip::BeginObjects() { m_cursor = 0; }

// At the end the cursor stays put, so further calls keep returning null until BeginObjects.
// AddObject, RemoveObject and a successful load rewind it when they change the list.
DynamicEffectObject* StageAnimationClip::NextObject() {
  return m_cursor < m_objects.size() ? m_objects[m_cursor++] : nullptr;
}

const char* StageAnimationClip::GetName() { return m_name.c_str(); }

void StageAnimationClip::SetName(const char* name) {
  const std::string newName = name != nullptr ? name : "";
  // The controls still know the entries under the old name, so m_name may change only after this
  // loop. A null name has become the empty string by now.
  for (DynamicEffectObject* object : m_objects) object->GetMainControl()->RenameClip(m_name.c_str(), newName.c_str());
  m_name = newName;
}

void StageAnimationClip::SetLength(int frames) { m_length = frames; }

void StageAnimationClip::SetFramesPerBar(int frames) {
  // FindOrMakeEntry divides by this value, so zero must never get in.
  if (frames > 0) m_framesPerBar = frames;
}

void StageAnimationClip::Play(bool on, float time) {
  m_playing = on;
  m_elapsed = time;
  for (DynamicEffectObject* object : m_objects) PlayObject(object, on, time);
}

// An object without an entry of this name still passes the call on to its linked objects. The
// recursion keeps no record of visited objects, so links must not form a cycle.
void StageAnimationClip::PlayObject(DynamicEffectObject* object, bool on, float time) {
  DynEffObjControl* control = object->GetMainControl();
  if (ActorAnimationClip* entry = control->GetClip(m_name.c_str())) {
    // The entry starts on a whole frame, 12 for a time of 12.9, while m_elapsed keeps the
    // fraction.
    control->SetClipFrame(on, static_cast<int>(time), entry);
    if (!on && m_type == kCommon) {
      if (m_scriptItem != nullptr && m_followOnItem != nullptr) {
        // The next clip of the script takes over: only what it leaves alone
        // returns to rest, so the change does not flicker through the defaults.
        const DynEffObjControl::TransitionSet* set =
            control->FindTransitionSet(m_scriptItem->name.c_str(), m_followOnItem->name.c_str());
        // A pair without a transition set applies nothing here; it does not fall back to the
        // resting clips below.
        if (set != nullptr)
          for (IPropertyModifier* modifier : *set) modifier->Apply(true, 0);
      } else {
        // The order matters: the stage values come second and so win over the defaults where both
        // hold the same property. Starting and stopping at frame 0 puts the values in place
        // without leaving the resting clip running.
        for (const char* resting : {kDefaultPropertyClip, kStagePropertyClip}) {
          if (ActorAnimationClip* clip = control->GetClip(resting)) {
            control->SetClipFrame(true, 0, clip);
            control->SetClipFrame(false, 0, clip);
          }
        }
      }
    }
  }
  for (DynamicEffectObject* linked : object->GetLinkedObjects()) PlayObject(linked, on, time);
}

IStage* StageAnimationClip::HidingStage() const {
  IStage* stage = StageOf(m_owner);
  return stage != nullptr && !stage->isShowingAllEffects() ? stage : nullptr;
}

// A null stage means the filter is off and hides nothing. The type comparison is case-sensitive,
// unlike the name search in FindObject.
bool StageAnimationClip::IsHiddenEffect(IStage* hidingStage, DynamicEffectObject* object) {
  return hidingStage != nullptr && std::strcmp(object->GetDefinedType(), "zk2_effect") == 0 &&
         !hidingStage->isInDynamicList(object->GetName().c_str());
}

void StageAnimationClip::PrepareRender() {
  IStage* stage = StageOf(m_owner);
  CRenderSystem* renderSystem = RenderSystemOf(stage);
  if (renderSystem == nullptr) return;
  IStage* hiding = HidingStage();
  for (DynamicEffectObject* object : m_objects)
    if (!IsHiddenEffect(hiding, object)) object->NotifyEntities(reinterpret_cast<std::intptr_t>(renderSystem));
}

void StageAnimationClip::SetVisible(bool visible) {
  for (DynamicEffectObject* object : m_objects) object->SetVisible(visible);
  m_visible = visible;
}

bool StageAnimationClip::IsVisible() { return m_visible; }

int StageAnimationClip::SubmitRender(bool lightPass) {
  CRenderSystem* renderSystem = RenderSystemOf(StageOf(m_owner));
  if (renderSystem == nullptr) return 0;
  int submitted = 0;
  for (DynamicEffectObject* object : m_objects) submitted += object->Render(renderSystem, lightPass);
  return submitted;
}

// The short cut holds only for an object with a sole main control and exactly one playing clip;
// otherwise entry stays null and StepTargets calls the full Step. The playing entry is taken
// whatever its name, as it need not be this clip's. With no time modifier, or with several, the
// entry is kept but modifier is null.
StageAnimationClip::Target StageAnimationClip::Resolve(DynamicEffectObject* object) {
  DynEffObjControl* control = object->SoleMainControl();
  if (control == nullptr || control->GetPlayingClips().size() != 1) return {object};
  ActorAnimationClip* entry = control->GetPlayingClips()[0];
  const ActorAnimationClip::KindList& modifiers = entry->GetTimeModifiers();
  return {object, entry, modifiers.size() == 1 ? modifiers[0].modifier : nullptr};
}

void StageAnimationClip::ResolveTargets() {
  // Noted before the objects are resolved, so a change of revision during the walk leaves an older
  // stamp and the next comparison resolves again.
  m_targetsRevision = StepRevision();
  // An unchanged count reuses the array and overwrites it in place. That also covers one object
  // removed and another added, because both changes zero the revision.
  if (m_targetCount != m_objects.size()) {
    m_targets = std::make_unique<Target[]>(m_objects.size());
    m_targetCount = static_cast<std::uint32_t>(m_objects.size());
  }
  for (std::uint32_t i = 0; i < m_targetCount; ++i) m_targets[i] = Resolve(m_objects[i]);
}

// What each object's Update would reach through its control, reached from
// the entry kept. The revision is asked again after each object: a step
// may start or stop clips, which finds the targets again.
template <class Hidden>
inline void StageAnimationClip::StepTargets(float delta, Hidden hidden) {
  if (m_targetsRevision != StepRevision()) ResolveTargets();
  const Target* targets = m_targets.get();
  std::uint32_t count = m_targetCount;
  for (std::uint32_t i = 0; i < count; ++i) {
    const Target& target = targets[i];
    // A held-back object is neither advanced nor marked updated, so its entry stands still while
    // the clip's elapsed time goes on.
    if (hidden(target.object)) continue;
    if (target.entry != nullptr) {
      target.entry->Advance(delta, target.modifier);
    } else {
      target.object->Step(delta);
    }
    target.object->SetUpdated(true);
    // Resolving may replace the array, so the pointer and count must be fetched again before the
    // next turn. The index is kept: if object 0 of three starts a clip, the walk goes on with
    // object 1 and does not step object 0 twice.
    if (m_targetsRevision != StepRevision()) {
      ResolveTargets();
      targets = m_targets.get();
      count = m_targetCount;
    }
  }
}

void StageAnimationClip::Update(float delta) {
  // Most stages show every effect: their walk tests no object.
  if (IStage* hiding = HidingStage()) {
    UpdateShown(hiding, delta);
  } else {
    StepTargets(delta, [](DynamicEffectObject*) { return false; });
  }
  m_elapsed += delta;
}

void StageAnimationClip::UpdateShown(IStage* hidingStage, float delta) {
  StepTargets(delta, [hidingStage](DynamicEffectObject* object) { return IsHiddenEffect(hidingStage, object); });
}

// Returns null with made false when the object has no animation control. An entry already there is
// returned as it is, with its old frame length.
ActorAnimationClip* StageAnimationClip::FindOrMakeEntry(Actor* object, bool* made) {
  ActorAnimationControl* control = object->GetAnimationControl();
  *made = false;
  if (control == nullptr) return nullptr;
  return control->GetOrAddClip(
      m_name,
      [this] {
        auto* entry = new ActorAnimationClip();
        // At 80 frames a bar a frame lasts 2400 / 80 = 30 units, at 96 it lasts 25.
        entry->SetFrameLength(kClipTimePerBar / static_cast<float>(m_framesPerBar));
        return entry;
      },
      made);
}

void StageAnimationClip::AddObject(DynamicEffectObject* object) {
  if (object == nullptr) return;
  bool made = false;
  FindOrMakeEntry(object, &made);
  // Only a new entry is started, from frame 0 and not from the clip's elapsed time; one that
  // existed before keeps its state.
  if (made && m_playing) object->GetMainControl()->PlayClip(true, 0, m_name.c_str());
  // A child actor gets its entry but is not listed, and an object already listed is not added
  // again, which would step it twice a frame.
  if (object->GetParent() == nullptr && std::find(m_objects.begin(), m_objects.end(), object) == m_objects.end()) {
    m_objects.push_back(object);
    m_targetsRevision = 0;
    BeginObjects();
  }
}

void StageAnimationClip::RemoveObject(DynamicEffectObject* object, bool dropEntry) {
  if (object == nullptr) return;
  DynEffObjControl* control = object->GetMainControl();
  // Stopped before the deletion, while the control can still find the entry by name. This happens
  // for unlisted objects too, such as children bound by AddObject.
  control->PlayClip(false, 0, m_name.c_str());
  if (dropEntry) control->DeleteClip(m_name.c_str());
  const auto listed = std::find(m_objects.begin(), m_objects.end(), object);
  if (listed == m_objects.end()) return;
  m_objects.erase(listed);
  // The target table still points to the removed object; zeroing the revision has it rebuilt
  // before the next step uses it.
  m_targetsRevision = 0;
  BeginObjects();
}

DynamicEffectObject* StageAnimationClip::FindObject(const char* name) {
  if (name == nullptr) return nullptr;
  for (DynamicEffectObject* object : m_objects)
    if (strcasecmp(object->GetName().c_str(), name) == 0) return object;
  return nullptr;
}

bool StageAnimationClip::Load(const char* path) { return LoadFile(path, false) == LoadResult::kLoaded; }

StageAnimationClip::LoadResult StageAnimationClip::LoadUnlessNameTaken(const char* path) {
  return LoadFile(path, true);
}

StageAnimationClip::LoadResult StageAnimationClip::LoadFile(const char* path, bool refuseTakenName) {
  constexpr LoadResult kFailed = LoadResult::kFailed;
  // Checked first, so a clip that already lists objects keeps its name, length and bindings.
  if (!m_objects.empty() || path == nullptr) return kFailed;
  XmlDocumentHandle document(OpenStageDocument(path));
  if (document == nullptr) return kFailed;
  RuXmlElement* root = document->FirstChildElement("StageEffect");
  if (root == nullptr) {
    RuXmlElement* file = document->FirstChildElement("PropertyFile");
    root = file != nullptr ? file->FirstChildElement("StageEffect") : nullptr;
  }
  if (root == nullptr) return kFailed;
  const char* id = root->Attribute("id");
  const char* length = root->Attribute("len");
  // Both are required: a clip without its name or length cannot be played
  // or found, so nothing of it is bound.
  if (id == nullptr || length == nullptr) return kFailed;
  // Bound first, the records would land in the entries of the clip that
  // holds the name.
  if (refuseTakenName && m_owner != nullptr && m_owner->GetClip(id) != nullptr) return LoadResult::kNameTaken;
  // Must come before the objects are read, because their entries are made under m_name. The same
  // goes for frames_per_bar below, which fixes the frame length of new entries.
  SetName(id);
  m_length = g_LeadingNumberOrZero<int>(length);
  if (const char* perBar = root->Attribute("frames_per_bar")) {
    const int frames = g_LeadingNumberOrZero<int>(perBar);
    if (frames > 0) {
      m_framesPerBar = frames;
    } else {
      g_Log<LogCat::SystemLog, LogLevel::warning>(
          "[StageAnimationClip::Load] frames_per_bar is not positive, 80 kept: ", path);
    }
  }
  // A type other than these two, or none, leaves the clip's type as it was.
  if (const char* type = root->Attribute("type")) {
    if (strcasecmp(type, "common") == 0) m_type = kCommon;
    if (strcasecmp(type, "camera") == 0) m_type = kCamera;
  }
  for (RuXmlElement* element = root->FirstChildElement("DynamicEffectObject"); element != nullptr;
       element = element->NextSiblingElement("DynamicEffectObject"))
    if (!LoadObject(element)) return kFailed;
  // The id, length and type strings belong to the document, so none of them may be used from here
  // on.
  document.reset();
  BeginObjects();
  // This has to follow the object loop, because the switches act on the listed objects. For
  // "cam.xml" the companion is "cam_PostEffectSwitch.xml".
  if (m_type == kCamera) {
    std::string companion(path);
    replace_all(companion, ".xml", "_PostEffectSwitch.xml");
    ApplyPostEffectSwitch(companion.c_str());
  }
  return LoadResult::kLoaded;
}

// False comes only from a failed property read, and it ends the whole load. A missing manager, a
// missing id and an unknown object all count as passed over.
bool StageAnimationClip::LoadObject(RuXmlElement* element) {
  IStage* stage = StageOf(m_owner);
  ActorManager* manager = ObjectManagerOf(stage);
  const char* id = element->Attribute("id");
  if (manager == nullptr || id == nullptr) return true;
  auto* object = CachedDynamicCast<DynamicEffectObject>(manager->FindActor(id));
  // Also tried when the first look-up finds an actor of that id that is no DynamicEffectObject,
  // since the cast then gives null.
  if (object == nullptr) object = CachedDynamicCast<DynamicEffectObject>(manager->FindEntryByName(id));
  if (object == nullptr) return true;
  const int lod = object->NameLodLevel();
  // A level of -1 fits every stage. On a stage at level 1, objects of level 1 or -1 are listed,
  // while one of level 2 is bound but not listed.
  const bool otherLevel = lod != -1 && lod != stage->getLodLevel();
  if (!otherLevel) {
    m_objects.push_back(object);
    m_targetsRevision = 0;
  }
  bool made = false;
  ActorAnimationClip* entry = FindOrMakeEntry(object, &made);
  const bool read = ReadObjectProperties(manager->GetPropertyModifierFactory(), element, object, "", entry, m_name);
  // An unlisted variant is out of reach of this clip's Play, so its entry is stopped here. The
  // read result is returned only afterwards, so the stop also happens when the read failed.
  if (otherLevel) object->GetMainControl()->PlayClip(false, 0, m_name.c_str());
  return read;
}

void StageAnimationClip::ApplyPostEffectSwitch(const char* path) {
  if (path == nullptr) return;
  XmlDocumentHandle document(OpenStageDocument(path));
  if (document == nullptr) return;
  RuXmlElement* switches = document->FirstChildElement("PostEffectSwitch");
  if (switches == nullptr) return;
  for (RuXmlElement* item = switches->FirstChildElement("Switch"); item != nullptr;
       item = item->NextSiblingElement("Switch")) {
    const char* valid = item->Attribute("Valid");
    const char* effect = item->Attribute("EffectName");
    // Entries can only turn an effect off: a "true" or any other value is skipped and does not
    // undo an earlier "false".
    if (valid == nullptr || effect == nullptr || strcasecmp(valid, "false") != 0) continue;
    for (DynamicEffectObject* object : m_objects)
      if (auto* camera = dynamic_cast<CameraEffectObject*>(object)) camera->DisablePostProcess(effect);
  }
}

}  // namespace KOV_CLIENT
