/*
 * Keeps clips of property modifiers and drives them by time or by frame. A control owns its clips
 * in a vector sorted by name and lists the playing ones as raw pointers in address order; update
 * takes that list to each clip's Advance, while SetClipFrame applies frame modifiers and alters
 * the list. Inside a clip one map holds the modifiers and two lists point into its records, so a
 * record or clip has to leave those lists before it is freed. Modifiers are released through the
 * factory of the actor's manager. Clip files are opened here, but an installed reader builds their
 * property part.
 */
#include "scene/animation_control.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "core/container/text_hash.h"
#include "core/text/path_text.h"
#include "core/text/str_to_number.h"
#include "scene/actor.h"
#include "scene/actor_manager.h"
#include "xml/xml_document_cache.h"
#include "xml/xml_document_factory.h"

namespace KOV_CLIENT {
namespace {

// Not owned: a bare pointer, so the installed reader has to outlive its use here or be replaced by
// null first.
IActorPropertyReader* g_property_reader = nullptr;

}  // namespace

ActorAnimationClip::ActorAnimationClip() = default;

ActorAnimationClip::~ActorAnimationClip() = default;

bool ActorAnimationClip::AddModifier(const StageClipRecord& record, IPropertyModifier* modifier) {
  return AddModifier(StageClipRecord(record), modifier);
}

// The modifier gets the clip's frame length as it stands now; a later SetFrameLength on the clip
// does not reach modifiers already in it. On false the clip keeps no hold of the modifier.
bool ActorAnimationClip::AddModifier(StageClipRecord&& record, IPropertyModifier* modifier) {
  const ClipRecordProbe probe(record);
  const ModifierMap::Node* node = m_modifiers.Insert(probe, std::move(record), modifier);
  if (node == nullptr) return false;
  modifier->SetFrameLength(m_frameLength);
  m_cursor = 0;
  // Taken from the node, since record may have been moved from by now. The lists keep this
  // address, so they rely on the map leaving its nodes in place.
  const ClipRecordKey& key = node->entry.first;
  if (!key.curve) {
    m_frameModifiers.clear();
    m_framesStale = true;
    return true;
  }
  // Time modifiers are placed at once, because Advance reads their list without a stale check.
  const auto at = std::lower_bound(
      m_timeModifiers.begin(), m_timeModifiers.end(), key,
      [](const KindEntry& entry, const ClipRecordKey& added) { return ClipRecordKeyOrder{}(*entry.record, added); });
  m_timeModifiers.insert(at, {&key, modifier});
  return true;
}

void ActorAnimationClip::MakeFrameModifiers() const {
  m_frameModifiers.clear();
  for (const auto& [record, modifier] : m_modifiers)
    if (!record.curve) m_frameModifiers.push_back({&record, modifier});
  m_framesStale = false;
}

IPropertyModifier* ActorAnimationClip::RemoveModifier(const StageClipRecord& record) {
  ModifierMap::Node* node = m_modifiers.Find(ClipRecordProbe(record));
  if (node == nullptr) return nullptr;
  IPropertyModifier* modifier = node->entry.second;
  // Done before Erase, while the node's key can still be compared. A stale frame list is empty, so
  // nothing is found in it, and its rebuild no longer meets the record.
  erase_if(record.curve ? m_timeModifiers : m_frameModifiers,
           [&](const KindEntry& entry) { return entry.record == &node->entry.first; });
  m_modifiers.Erase(node);
  m_cursor = 0;
  return modifier;
}

IPropertyModifier* ActorAnimationClip::GetModifier(const StageClipRecord& record) const {
  const ModifierMap::Node* node = m_modifiers.Find(ClipRecordProbe(record));
  return node != nullptr ? node->entry.second : nullptr;
}

std::vector<IPropertyModifier*> ActorAnimationClip::RemoveModifiersOfEntity(const std::string& entityName) {
  std::vector<IPropertyModifier*> removed;
  // The kinds' entries point into the map: out of them first.
  for (KindList* kind : {&m_frameModifiers, &m_timeModifiers})
    erase_if(*kind, [&](const KindEntry& entry) { return entry.record->entityName == entityName; });
  // A modifier entered under two records of the entity leaves with both but is listed once, so
  // that the caller does not release it twice.
  m_modifiers.Filter([&](const ModifierMap::value_type& entry) {
    if (entry.first.entityName != entityName) return true;
    if (std::find(removed.begin(), removed.end(), entry.second) == removed.end()) removed.push_back(entry.second);
    return false;
  });
  m_cursor = 0;
  return removed;
}

// Time modifiers are not run here; they see the new time at the next Advance.
void ActorAnimationClip::SetFrameAll(bool play, int frame) {
  m_time = static_cast<float>(frame);
  if (m_framesStale) MakeFrameModifiers();
  for (const KindEntry& entry : m_frameModifiers) entry.modifier->Apply(play, frame);
}

void ActorAnimationClip::UpdateTimeModifiers() {
  for (const KindEntry& entry : m_timeModifiers) entry.modifier->Update(m_time);
}

void ActorAnimationClip::Clear(PropertyModifierFactory* factory) {
  m_frameModifiers.clear();
  // An empty list is right for an empty map, so no rebuild is due.
  m_framesStale = false;
  m_timeModifiers.clear();
  m_cursor = 0;
  m_modifiers.Drain([&](IPropertyModifier* modifier) { ReleasePropertyModifier(factory, modifier); });
}

// Adding or removing a modifier puts the cursor back to the first entry. At the end recordOut is
// left as it was; a record handed out lies in the map and lasts no longer than its entry.
IPropertyModifier* ActorAnimationClip::NextModifier(const StageClipRecord** recordOut) {
  const ModifierMap::value_type* entry = m_modifiers.At(m_cursor);
  if (entry == nullptr) return nullptr;
  ++m_cursor;
  if (recordOut != nullptr) *recordOut = &entry->first;
  return entry->second;
}

ActorAnimationControl::ActorAnimationControl(const std::string& name) : m_name(name) {}

ActorAnimationControl::~ActorAnimationControl() { DeleteAllClips(); }

void ActorAnimationControl::AdvanceEach(float elapsedMs) {
  // By index: a clip played or stopped meanwhile moves the others, never
  // leaves a stale iterator.
  for (std::size_t i = 0; i < m_playing.size(); ++i) m_playing[i]->Advance(elapsedMs);
}

// The walk starts at the children, whose controls call this again for their own. A control without
// the clip still passes the call on.
void ActorAnimationControl::PlayClip(bool play, int frame, const char* clipName) {
  if (ActorAnimationClip* clip = GetClip(clipName)) SetClipFrame(play, frame, clip);
  if (m_actor == nullptr) return;
  m_actor->BeginChildActors();
  while (Actor* child = m_actor->NextChildActor()) {
    child->BeginControls();
    while (IActorControl* control = child->NextControl())
      if (auto* animation = dynamic_cast<ActorAnimationControl*>(control)) animation->PlayClip(play, frame, clipName);
  }
}

void ActorAnimationControl::SetClipFrame(bool play, int frame, ActorAnimationClip* clip) {
  if (clip == nullptr) return;
  clip->SetFrameAll(play, frame);
  if (play) {
    // With clips at 0x40 and 0xC0 playing, one at 0x80 goes in between; a clip already listed only
    // has its frame set, and no step change is noted.
    const auto at = std::lower_bound(m_playing.begin(), m_playing.end(), clip, std::less<>{});
    if (at == m_playing.end() || *at != clip) {
      m_playing.insert(at, clip);
      NoteStepChange();
    }
  } else {
    StopPlaying(clip);
  }
}

ActorAnimationControl::ClipMap::iterator ActorAnimationControl::Place(std::string_view name) {
  return std::lower_bound(m_clips.begin(), m_clips.end(), name, [](const ClipEntry& entry, std::string_view key) {
    return CompareText(entry.first, key) < 0;
  });
}

ActorAnimationControl::ClipMap::iterator ActorAnimationControl::Find(std::string_view name) {
  const auto at = Place(name);
  return at != m_clips.end() && SameText(at->first, name) ? at : m_clips.end();
}

// On true the control owns the clip; on false it was never wrapped, so it stays the caller's.
bool ActorAnimationControl::AddClip(const char* name, ActorAnimationClip* clip) {
  if (name == nullptr) return false;
  const std::string_view key(name);
  if (m_clips.empty()) m_clips.reserve(kClipsReserved);
  const auto at = Place(key);
  if (at != m_clips.end() && at->first == key) return false;
  m_clips.emplace(at, key, std::unique_ptr<ActorAnimationClip>(clip));
  BeginClips();
  return true;
}

// The clip leaves the playing list first, then its modifiers are released, which its destructor
// would not do.
bool ActorAnimationControl::DeleteClip(const char* name) {
  const auto it = name != nullptr ? Find(name) : m_clips.end();
  if (it == m_clips.end()) return false;
  const std::unique_ptr<ActorAnimationClip> clip = std::move(it->second);
  StopPlaying(clip.get());
  clip->Clear(Factory());
  m_clips.erase(it);
  BeginClips();
  return true;
}

void ActorAnimationControl::RenameClip(const char* name, const char* newName) {
  if (name == nullptr || newName == nullptr) return;
  const auto it = Find(name);
  // A new name that finds the clip itself also ends here, leaving it playing.
  if (it == m_clips.end() || Find(newName) != m_clips.end()) return;
  std::unique_ptr<ActorAnimationClip> clip = std::move(it->second);
  StopPlaying(clip.get());
  m_clips.erase(it);
  BeginClips();
  // The name was just found free, so AddClip takes the released clip. Erasing and adding again
  // keeps the vector sorted.
  AddClip(newName, clip.release());
}

ActorAnimationClip* ActorAnimationControl::GetClip(const char* name) {
  if (name == nullptr) return nullptr;
  const auto it = Find(name);
  return it != m_clips.end() ? it->second.get() : nullptr;
}

// Also run by the destructor, where Factory still follows m_actor: the actor must be alive then,
// or have been unset.
void ActorAnimationControl::DeleteAllClips() {
  PropertyModifierFactory* factory = Factory();
  ClipMap clips;
  // Swapped out first, so that a call coming back while modifiers are released finds a control
  // with no clips and none playing.
  clips.swap(m_clips);
  if (!m_playing.empty()) NoteStepChange();
  m_playing.clear();
  BeginClips();
  for (auto& [name, clip] : clips) {
    clip->Clear(factory);
    clip.reset();
  }
}

void ActorAnimationControl::BeginClips() { m_cursor = 0; }

// Shares its cursor with NextClipName: with clips "a" and "b", NextClipName gives "a" and a
// NextClip after it gives the clip of "b".
ActorAnimationClip* ActorAnimationControl::NextClip() {
  return m_cursor < m_clips.size() ? m_clips[m_cursor++].second.get() : nullptr;
}

const char* ActorAnimationControl::NextClipName() {
  return m_cursor < m_clips.size() ? m_clips[m_cursor++].first.c_str() : nullptr;
}

bool ActorAnimationControl::IsPlaying(const ActorAnimationClip* clip) const {
  return std::binary_search(m_playing.begin(), m_playing.end(), clip, std::less<>{});
}

void ActorAnimationControl::StopPlaying(ActorAnimationClip* clip) {
  const auto at = std::lower_bound(m_playing.begin(), m_playing.end(), clip, std::less<>{});
  if (at != m_playing.end() && *at == clip) {
    m_playing.erase(at);
    NoteStepChange();
  }
}

PropertyModifierFactory* ActorAnimationControl::Factory() {
  ActorManager* manager = m_actor != nullptr ? m_actor->GetActorManager() : nullptr;
  return manager != nullptr ? manager->GetPropertyModifierFactory() : nullptr;
}

bool ActorPropertyControl::LoadPropertyFile(const char* path) {
  if (path == nullptr) return false;
  const std::string name = normalizeSlashes(path);
  if (!OpenXmlPreferBinary(name.c_str())) return false;
  RuXmlDocument* document = FindCachedXmlDocument(name.c_str(), true);
  if (document == nullptr) return false;
  bool ok = false;
  RuXmlElement* file = document->FirstChildElement("PropertyFile");
  RuXmlElement* effect = file != nullptr ? file->FirstChildElement("StageEffect") : nullptr;
  if (effect != nullptr) {
    const char* id = effect->Attribute("id");
    const char* length = effect->Attribute("len");
    // Stored before the part is read, so the length stays known even when the part fails.
    if (id != nullptr && length != nullptr) m_clipLengths[id] = g_LeadingNumberOrZero<int>(length);
    RuXmlElement* part = effect->FirstChildElement("DynamicEffectObject");
    // A file without a part succeeds but builds no clip; GetClipLength then gives 0 unless a clip
    // of that id is there already.
    ok = part == nullptr || LoadPropertyInfo(id != nullptr ? id : "", part);
  }
  // Reached with elements missing too, so a document once found is released on each path.
  XmlDocumentFactory::Release(document);
  return ok;
}

// Uses the clip's own frame length, not the control's: 120 frames at the default 30 ms give 3600.
float ActorPropertyControl::GetClipLength(const char* clipId) {
  ActorAnimationClip* clip = GetClip(clipId);
  const auto it = clipId != nullptr ? m_clipLengths.find(clipId) : m_clipLengths.end();
  if (clip == nullptr || it == m_clipLengths.end()) return 0.0f;
  return static_cast<float>(it->second) * clip->GetFrameLength();
}

bool ActorPropertyControl::LoadPropertyInfo(const char* clipId, RuXmlElement* element) {
  IActorPropertyReader* reader = GetActorPropertyReader();
  return reader != nullptr && reader->LoadPropertyInfo(this, clipId, element);
}

// Null uninstalls the reader; LoadPropertyInfo then returns false.
void SetActorPropertyReader(IActorPropertyReader* reader) { g_property_reader = reader; }
IActorPropertyReader* GetActorPropertyReader() { return g_property_reader; }

}  // namespace KOV_CLIENT
