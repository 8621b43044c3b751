#pragma once
// Property clips and the controls that play them: an ActorAnimationClip is
// a set of property modifiers keyed by their records, advanced by its
// running time or set to a frame; an ActorAnimationControl keeps clips by
// name and advances the playing ones every frame; an ActorPropertyControl
// loads clips from property files.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/container/small_vector.h"
#include "core/line_aligned.h"
#include "core/pool/warm_blocks.h"
#include "core/text/shared_name.h"
#include "scene/actor_control.h"
#include "scene/clip_modifier_map.h"
#include "scene/clip_record_key.h"
#include "scene/property_modifier.h"

class RuXmlElement;

namespace KOV_CLIENT {

// On a cache line of its own, as the actors are: a playing clip's frame
// reads its first line.
class alignas(64) ActorAnimationClip : public LineAligned {
 public:
  // Walked in the records' order; a stage load enters thousands of records
  // into one clip.
  using ModifierMap = ClipModifierMap;
  // One kind's modifiers in record order, each with its record's key in the
  // map; the frame walks go over these without a tree. The frame kind is
  // made again from the map when next walked after an addition: a stage
  // load adds thousands of values to one clip, each of which would
  // otherwise be searched for and moved into place.
  struct KindEntry {
    const ClipRecordKey* record;
    IPropertyModifier* modifier;
  };
  using KindList = SmallVector<KindEntry, 2>;

  ActorAnimationClip();
  // Frees the maps; the modifiers go through Clear.
  virtual ~ActorAnimationClip();
  ActorAnimationClip(const ActorAnimationClip&) = delete;
  ActorAnimationClip& operator=(const ActorAnimationClip&) = delete;

  // False for a record present (its modifier is not told the frame length).
  bool AddModifier(const StageClipRecord& record, IPropertyModifier* modifier);
  // The same, keeping record itself as the key (left as it is when false).
  bool AddModifier(StageClipRecord&& record, IPropertyModifier* modifier);
  // Out of the clip, not destroyed; null when absent.
  IPropertyModifier* RemoveModifier(const StageClipRecord& record);
  IPropertyModifier* GetModifier(const StageClipRecord& record) const;
  // Takes every modifier of that entity out of the clip and hands each back
  // once, for its caller to release.
  std::vector<IPropertyModifier*> RemoveModifiersOfEntity(const std::string& entityName);
  // The frame modifiers at frame; the time becomes frame.
  void SetFrameAll(bool play, int frame);
  // The time modifiers at the running time. Here, so that the stage
  // passes that advance hundreds of entries a frame call nothing for it.
  void Advance(float elapsedMs) {
    m_time += elapsedMs;
    // Most entries animate one property.
    if (m_timeModifiers.size() == 1) return m_timeModifiers[0].modifier->Update(m_time);
    UpdateTimeModifiers();
  }
  // The same, for a caller that kept the entry's one time modifier: while it
  // is still the one, its call does not wait for the entry to name it.
  void Advance(float elapsedMs, IPropertyModifier* kept) {
    m_time += elapsedMs;
    if (m_timeModifiers.size() == 1 && m_timeModifiers[0].modifier == kept) return kept->Update(m_time);
    UpdateTimeModifiers();
  }
  // Every modifier to the factory to destroy (or, when the factory knows it
  // not or there is none, to its destructor), then the maps are empty.
  void Clear(PropertyModifierFactory* factory);
  // Cursor walks over all modifiers in record order; null at the end.
  IPropertyModifier* NextModifier(const StageClipRecord** recordOut);

  float GetTime() const { return m_time; }
  float GetFrameLength() const { return m_frameLength; }
  void SetFrameLength(float msPerFrame) { m_frameLength = msPerFrame; }
  const ModifierMap& GetModifiers() const { return m_modifiers; }
  const KindList& GetFrameModifiers() const {
    if (m_framesStale) MakeFrameModifiers();
    return m_frameModifiers;
  }
  const KindList& GetTimeModifiers() const { return m_timeModifiers; }

 private:
  // The frame kind in the map's order; not stale after.
  void MakeFrameModifiers() const;
  // Advance's walk of other than one modifier, out of line, so that the
  // step of one saves and restores nothing.
  [[gnu::noinline]] void UpdateTimeModifiers();

  // What a playing clip's frame reads first, side by side.
  KindList m_timeModifiers;  // record flag set
  float m_time = 0;
  float m_frameLength = 30.0f;
  // Record flag clear; empty while stale, so that it never holds a record
  // the map let go.
  mutable KindList m_frameModifiers;
  mutable bool m_framesStale = false;
  ModifierMap m_modifiers;
  std::size_t m_cursor = 0;  // the place of NextModifier's next entry
};

// On a cache line of its own: the frame reads its table pointer and its
// playing list together.
class alignas(64) ActorAnimationControl : public IActorControl, public LineAligned {
 public:
  explicit ActorAnimationControl(const std::string& name);
  // DeleteAllClips.
  ~ActorAnimationControl() override;

  void setActor(Actor* actor) override { m_actor = actor; }
  Actor* getActor() override { return m_actor; }
  // Every playing clip advances. Here, for the callers that know the
  // control's class.
  void update(float elapsedMs) override {
    // Most controls play one clip at a time.
    if (m_playing.size() == 1) return m_playing[0]->Advance(elapsedMs);
    if (!m_playing.empty()) AdvanceEach(elapsedMs);
  }
  const char* getName() override { return m_name.c_str(); }
  void setName(const std::string& name) override { m_name = name; }
  bool isExclusive() override { return false; }

  // This control's clip of that name, and every animation control's of the
  // actor's subtree.
  virtual void PlayClip(bool play, int frame, const char* clipName);
  // The clip's frame modifiers at frame; then it plays or stops.
  virtual void SetClipFrame(bool play, int frame, ActorAnimationClip* clip);
  // False for a name used.
  virtual bool AddClip(const char* name, ActorAnimationClip* clip);
  virtual bool DeleteClip(const char* name);
  // Nothing for a missing name or a new name used; a renamed clip stops.
  virtual void RenameClip(const char* name, const char* newName);
  virtual ActorAnimationClip* GetClip(const char* name);
  virtual void DeleteAllClips();
  // GetClip, or else AddClip of the clip make() returns, with one search of
  // the names (a clip file's load asks it of every object it binds);
  // *added tells which.
  template <class Make>
  ActorAnimationClip* GetOrAddClip(std::string_view name, Make&& make, bool* added);

  void BeginClips();
  ActorAnimationClip* NextClip();
  const char* NextClipName();
  bool IsPlaying(const ActorAnimationClip* clip) const;
  // What update advances, in that order.
  const SmallVector<ActorAnimationClip*, 2>& GetPlayingClips() const { return m_playing; }

 protected:
  // The factory of the actor's manager; null for a detached control.
  PropertyModifierFactory* Factory();

 private:
  void StopPlaying(ActorAnimationClip* clip);
  // update's walk of several clips, out of line as the entries' is.
  [[gnu::noinline]] void AdvanceEach(float elapsedMs);

  // Beside the object's table pointer: what the frame reads first.
  SmallVector<ActorAnimationClip*, 2> m_playing;  // ascending by address, each once
  Actor* m_actor = nullptr;
  // Ascending by name, in one block: an object holds a few clips, looked up
  // by a view of the name without making a string. Every stage object holds
  // the two standing clips, whose names are longer than a string holds in
  // place: shared, they cost no heap block an object.
  using ClipEntry = std::pair<SharedName, std::unique_ptr<ActorAnimationClip>>;
  using ClipMap = std::vector<ClipEntry, WarmBlockAllocator<ClipEntry>>;
  // An object's two standing clips and a stage's few: one block for them,
  // a warm one (a stage load makes one for every object).
  static constexpr std::size_t kClipsReserved = 8;
  ClipMap::iterator Place(std::string_view name);
  ClipMap::iterator Find(std::string_view name);

  ClipMap m_clips;
  std::size_t m_cursor = 0;
  std::string m_name;
};

template <class Make>
ActorAnimationClip* ActorAnimationControl::GetOrAddClip(std::string_view name, Make&& make, bool* added) {
  if (m_clips.empty()) m_clips.reserve(kClipsReserved);
  const auto at = Place(name);
  *added = at == m_clips.end() || at->first != name;
  if (!*added) return at->second.get();
  ActorAnimationClip* clip = m_clips.emplace(at, name, std::unique_ptr<ActorAnimationClip>(make()))->second.get();
  BeginClips();
  return clip;
}

// Loads clips from property files; found on an actor as "_PropertyControl_".
class ActorPropertyControl : public ActorAnimationControl {
 public:
  static constexpr const char* kName = "_PropertyControl_";
  explicit ActorPropertyControl(const std::string& name = kName, void* owner = nullptr, float frameLength = 30.0f)
      : ActorAnimationControl(name), m_owner(owner), m_frameLength(frameLength) {}

  // "PropertyFile"/"StageEffect": its length under its id, and its
  // "DynamicEffectObject" part built into a clip by the stage's property
  // reader. False for a file that does not open, lacks the elements, or
  // whose part cannot be read (no reader installed among the causes).
  [[nodiscard]] bool LoadPropertyFile(const char* path);
  // Milliseconds: the loaded clip's length in frames times its frame
  // length; 0 when the clip or its length is not known.
  float GetClipLength(const char* clipId);
  // The stage's property reader on a "DynamicEffectObject" element.
  bool LoadPropertyInfo(const char* clipId, RuXmlElement* element);

  void* GetOwner() const { return m_owner; }
  float GetFrameLength() const { return m_frameLength; }
  std::set<std::string>& GetReaderNames() { return m_readerNames; }

 private:
  void* m_owner;
  float m_frameLength;
  std::map<std::string, int> m_clipLengths;
  std::set<std::string> m_readerNames;
};

// The stage's reader of a clip's property part, which the stage library
// installs at load time; without one a file with such a part is refused.
class IActorPropertyReader {
 public:
  virtual bool LoadPropertyInfo(ActorPropertyControl* control, const char* clipId, RuXmlElement* element) = 0;

 protected:
  ~IActorPropertyReader() = default;
};
void SetActorPropertyReader(IActorPropertyReader* reader);
IActorPropertyReader* GetActorPropertyReader();

}  // namespace KOV_CLIENT
