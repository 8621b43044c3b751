#pragma once
// StageAnimationClip: one named, timed animation of a stage's dynamic effect
// objects, read from a stage effect file ("StageEffect") and written back in
// the same format. Every object it animates holds, in its main control, an
// entry under the clip's name: an ActorAnimationClip of one property modifier
// per animated property. The clip starts, stops, advances, shows and hides
// its objects together; it counts clip time (2400 units a bar, a frame
// 2400 / frames per bar) and knows nothing of tempo: the player scales the
// time it hands over.
//
// A clip reaches its stage only through its owner's GetStage (IStage): the
// object manager for the objects, the level of detail for the "_lod1" and
// "_lod2" variants, the show-all flag and the Dynamic list for the render
// filter. The filter lets an object through unless the clip has a stage
// that hides effects, the object's defined type is exactly "zk2_effect" and
// its name is not in the Dynamic list.
//
// The objects are not owned; the entries stay in the objects' controls when
// the clip goes (unbinding them is the manager's work).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RuXmlElement;
class RuXmlNode;

namespace KOV_CLIENT {

class Actor;
class ActorAnimationClip;
class ActorAnimationControl;
class DynamicEffectObject;
class IPropertyModifier;
class IStage;
class StageAnimationClipMng;
struct ScriptItem;

// On a cache line of its own: the script and clip passes read the first
// line of every playing clip each frame.
class alignas(64) StageAnimationClip {
 public:
  static constexpr int kCommon = 0;
  static constexpr int kCamera = 1;
  static constexpr int kDefaultFramesPerBar = 80;
  static constexpr float kClipTimePerBar = 2400.0f;

  // Empty, common, 80 frames a bar, visible, not playing.
  explicit StageAnimationClip(StageAnimationClipMng* owner);
  virtual ~StageAnimationClip();
  StageAnimationClip(const StageAnimationClip&) = delete;
  StageAnimationClip& operator=(const StageAnimationClip&) = delete;

  virtual void BeginObjects();
  // The object under the cursor, advancing; null at the end.
  virtual DynamicEffectObject* NextObject();
  virtual const char* GetName();
  // Renames the entry in every listed object's control (a renamed entry
  // stops), then the clip.
  virtual void SetName(const char* name);
  // The two the script pass asks of every running clip each frame, in the
  // header so that they cost no call when the clip is of this class.
  virtual int GetLength() { return m_length; }
  virtual void SetLength(int frames);
  virtual int GetFramesPerBar() { return m_framesPerBar; }
  // Entries made earlier keep their frame length; a value of 0 or less is
  // ignored, so that no entry gets a meaningless one.
  virtual void SetFramesPerBar(int frames);
  // Every listed object and, recursively, its linked objects: the entry
  // starts at the time truncated to a frame, or stops. A stopping common
  // clip brings its objects back to rest: when it was told the script item
  // it played and the item that follows, through the transition set of
  // that pair in each object's main control; otherwise through the default
  // values and then the stage values.
  virtual void Play(bool on, float time);
  // The render system to the entities of every object the filter lets through.
  virtual void PrepareRender();
  virtual void SetVisible(bool visible);
  virtual bool IsVisible();
  // How many entities of the objects (unfiltered) submitted themselves; 0
  // without a stage.
  virtual int SubmitRender(bool lightPass);
  // Advances every object the filter lets through and marks it updated for
  // the player; elapsed grows by delta also when there is none.
  virtual void Update(float delta);
  // Binds the object (a new entry starts at once when the clip plays); lists
  // it only when it is a top-level actor listed nowhere yet.
  virtual void AddObject(DynamicEffectObject* object);
  // Stops the entry on the object and its descendants, deletes it when
  // dropEntry is set, and takes the object off the list.
  virtual void RemoveObject(DynamicEffectObject* object, bool dropEntry);
  // The first listed object of that name, letter case ignored; null when none.
  virtual DynamicEffectObject* FindObject(const char* name);

  // Reads a stage effect file into an empty clip: the "StageEffect" root,
  // also inside "PropertyFile", with its "id" and "len" (false, nothing
  // changed, without either) and optional "frames_per_bar" and "type".
  // False for a clip that lists objects already, for a file that does not
  // open or lacks the root; an object that fails ends the load with false,
  // those before it staying listed and bound. A camera clip then reads its
  // companion file (".xml" replaced by "_PostEffectSwitch.xml" throughout
  // the path), whose outcome does not count.
  bool Load(const char* path);
  enum class LoadResult { kLoaded, kFailed, kNameTaken };
  // Load, except that a file whose "id" names a clip of the owner's table
  // is refused before anything is bound (kNameTaken, the clip unchanged).
  LoadResult LoadUnlessNameTaken(const char* path);
  // One "DynamicEffectObject" element of the file: an id that names no
  // object of the stage is passed over (true).
  bool LoadObject(RuXmlElement* element);
  // The companion file: each "Switch" whose "Valid" is "false" (any case)
  // turns its "EffectName" off on every listed camera object.
  void ApplyPostEffectSwitch(const char* path);
  // Play's step for one object and its linked objects.
  void PlayObject(DynamicEffectObject* object, bool on, float time);

  // Appends a "StageEffect" element for the clip to node and writes every
  // listed object; compact leaves out what the objects show anyway
  // (stage/clip/clip_writer.h).
  bool SaveToNode(RuXmlNode* node, bool compact);
  // A new text document with the clip under the file's base name as id,
  // the level-of-detail variants first, each object once.
  bool SaveToFile(const char* path, bool compact);

  int GetType() const { return m_type; }
  void SetType(int type) { m_type = type; }
  bool IsPlaying() const { return m_playing; }
  float GetElapsed() const { return m_elapsed; }
  StageAnimationClipMng* GetOwner() const { return m_owner; }
  const std::vector<DynamicEffectObject*>& GetObjects() const { return m_objects; }
  // Written by the player's script pass; not owned.
  const ScriptItem* GetScriptItem() const { return m_scriptItem; }
  void SetScriptItem(const ScriptItem* item) { m_scriptItem = item; }
  const ScriptItem* GetFollowOnItem() const { return m_followOnItem; }
  void SetFollowOnItem(const ScriptItem* item) { m_followOnItem = item; }
  float GetLoopStart() const { return m_loopStart; }
  void SetLoopStart(float bars) { m_loopStart = bars; }

 private:
  LoadResult LoadFile(const char* path, bool refuseTakenName);
  // The entry under the clip's name, made (with this clip's frame length)
  // when the object has none; made reports whether it was.
  ActorAnimationClip* FindOrMakeEntry(Actor* object, bool* made);
  // The stage when it hides effects (the render filter is on), else null.
  IStage* HidingStage() const;
  // What the render filter holds back under such a stage.
  static bool IsHiddenEffect(IStage* hidingStage, DynamicEffectObject* object);
  // Update's walk under such a stage.
  [[gnu::noinline]] void UpdateShown(IStage* hidingStage, float delta);

  // A listed object's step as found at m_targetsRevision: while the step
  // revision (scene/step_revision.h) stays, the object's Update is entry's
  // advance, reached without a walk through the object and its control.
  // No entry: the object steps in full.
  struct Target {
    DynamicEffectObject* object = nullptr;
    ActorAnimationClip* entry = nullptr;
    IPropertyModifier* modifier = nullptr;  // the entry's one time modifier when found
  };
  static Target Resolve(DynamicEffectObject* object);
  void ResolveTargets();
  // Update's walk; hidden tells the objects the filter holds back.
  template <class Hidden>
  void StepTargets(float delta, Hidden hidden);

  // What a frame of the playing clip reads, beside the object's table
  // pointer in its first line.
  StageAnimationClipMng* m_owner;
  int m_type = kCommon;
  int m_length = 0;
  int m_framesPerBar = kDefaultFramesPerBar;
  bool m_playing = false;
  bool m_visible = true;
  std::unique_ptr<Target[]> m_targets;  // one for each listed object, in order
  std::uint32_t m_targetCount = 0;
  std::uint64_t m_targetsRevision = 0;  // 0: to be resolved
  float m_elapsed = 0;
  float m_loopStart = 0;

  std::vector<DynamicEffectObject*> m_objects;
  std::string m_name;
  std::size_t m_cursor = 0;
  const ScriptItem* m_scriptItem = nullptr;
  const ScriptItem* m_followOnItem = nullptr;
};

}  // namespace KOV_CLIENT
