#pragma once
// Skeleton models: a model over a skeleton of bones, whose four action
// channels play the actions the skeleton knows. Avatar models (humans) and
// avatar skeleton models (pets) are skeleton models over a base skeleton.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/objects.h"

namespace KOV_CLIENT {
class C3DEntity;
}

namespace ZARO {

// An object hung on a bone (ISkeletonModel::AttachToBone), as the module
// fills it: offsets, scales, colour, name, the bone key and id that name it
// among the model's attachments, and the attached object. The engine reads
// it by address while attaching and keeps what it needs; the module keeps
// its own copy. The bone is the skeleton's bone of the record's name, else
// the bone whose index is the bone key; without either the object follows
// the model's location.
struct AttachRecord {
  float offset_a[3] = {0, 0, 0};
  float offset_b[3] = {0, 0, 0};
  std::uint32_t reserved_a[5] = {0, 0, 0, 0, 0};
  float scale_a = 1.0f;
  std::uint32_t reserved_b[5] = {0, 0, 0, 0, 0};
  float scale_b = 1.0f;
  std::int32_t mode = 0;
  float colour[4] = {1.0f, 1.0f, 1.0f, 0};
  float offset_c[3] = {0, 0, 0};
  std::uint8_t blocks[3][32] = {};
  std::uint32_t reserved_c[3] = {0, 0, 0};
  std::int32_t indices[3] = {-1, -1, -1};
  std::uint32_t reserved_d[3] = {0, 0, 0};
  std::uint8_t reserved_e[64] = {};
  char name[256] = {};
  std::int32_t value = 0;
  std::int32_t bone_key = -1;
  IMoveObject* engine_object = nullptr;  // written just before the engine attaches the record
  float distance = 1.0e30f;
  std::int32_t id = -1;
  std::vector<std::string> strings;
  KOV_CLIENT::C3DEntity* entity = nullptr;  // the module's attached entity
};

// A loaded action: an animation clip of a length in seconds.
class ZARO_API IAction {
 public:
  virtual const char* GetName() = 0;
  virtual float GetLength() = 0;
  virtual int GetFrameCount() = 0;

 protected:
  ~IAction() = default;
};

// first-set listeners: sound events.
// A sound a skeleton model's sound events made; its position is in
// milliseconds and advances with the model's Update while it plays.
class ZARO_API ISoundEvent {
 public:
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() = 0;
  virtual void SetPosition(std::int32_t ms) = 0;
  virtual std::int32_t GetPosition() = 0;

 protected:
  ~ISoundEvent() = default;
};

// The sounds of a skeleton model. A sound lives until it is released or
// its model goes.
class ZARO_API ISoundEventSet {
 public:
  // A stopped sound at position 0 of the music resource; null for a name
  // the store lacks. What the event name and the two values mean is the
  // engine's: they are kept.
  virtual ISoundEvent* CreateSoundEvent(const char* event, const char* music, int a, int b) = 0;
  // Null and a sound of another model are ignored.
  virtual void ReleaseSoundEvent(ISoundEvent* sound) = 0;

 protected:
  ~ISoundEventSet() = default;
};
// end of first-set listeners

// One channel of a skeleton model. It plays one action at a time, advanced
// by the model's Update unless paused: a looping action wraps at its end;
// one that does not loop stops there, unless a next action is set, which
// then takes over with its own loop flag. Transition modes and times are
// kept for the caller; the engine gives them no further meaning here.
class ZARO_API IActionChannel {
 public:
  // The action of that name from time 0; "" stops the channel. False (the
  // channel unchanged) for a name the skeleton does not know or whose file
  // does not load.
  virtual bool PlayAction(const char* name, bool loop) = 0;
  // The action a finished action task loaded (IRenderer::QueryTask 0);
  // false (the channel unchanged) for any other task.
  virtual bool PlayActionTask(ITask* task, bool loop) = 0;
  // The action that follows the current one at its end; "" clears it.
  virtual bool SetNextAction(const char* name, bool loop) = 0;
  virtual bool SetNextActionTask(ITask* task, bool loop) = 0;
  // Null while the channel plays nothing (or has no next action).
  virtual IAction* GetCurrentAction() = 0;
  virtual IAction* GetNextAction() = 0;
  virtual bool IsLoop() = 0;
  // Seconds into the current action; its length (0 without one).
  virtual float GetTime() = 0;
  virtual void SetTime(float seconds) = 0;
  virtual float GetLength() = 0;
  // Applies the channel's pose at once.
  virtual void Refresh() = 0;
  virtual void SetPaused(bool paused) = 0;
  virtual bool IsPaused() = 0;
  // Values the caller keeps on the channel: a state, a parameter, a vector.
  virtual void SetState(int state) = 0;
  virtual int GetState() = 0;
  virtual void SetParam(int param) = 0;
  virtual int GetParam() = 0;
  virtual void SetVector3(float x, float y, float z) = 0;
  virtual KOVVec3 GetVector3() = 0;
  // 0 and 0 seconds at first.
  virtual void SetTransitionMode(int mode) = 0;
  virtual int GetTransitionMode() = 0;
  virtual void SetTransitionTimeFromCurrent(float seconds) = 0;
  virtual float GetTransitionTimeFromCurrent() = 0;
  virtual void SetTransitionTimeToNext(float seconds) = 0;
  virtual float GetTransitionTimeToNext() = 0;

 protected:
  ~IActionChannel() = default;
};

class ZARO_API IBone {
 public:
  // Its place in the skeleton, from 0; the bone matrices are indexed by it.
  virtual int GetIndex() = 0;
  virtual const char* GetName() = 0;
  // Null for a root bone.
  virtual IBone* GetParent() = 0;

 protected:
  ~IBone() = default;
};

class ZARO_API ISkeleton {
 public:
  // The bone of exactly that name, or null.
  virtual IBone* FindBone(const char* name) = 0;
  // The first bone without a parent; null for a skeleton without bones.
  virtual IBone* GetRootBone() = 0;
  virtual int GetBoneCount() = 0;
  virtual IBone* GetBone(int index) = 0;

 protected:
  ~ISkeleton() = default;
};

class ZARO_API ISkeletonModel : public IModel {
 public:
  virtual ISkeleton* GetSkeleton() = 0;
  // The bone's matrix in the world: the location times the bone's bind
  // transforms from the root down. Null for an index out of range. Both
  // answer the same matrix; the pointer holds until the next call.
  virtual const KOVMat4* GetBoneMatrix(int index) = 0;
  virtual const KOVMat4* GetBoneTransform(int index) = 0;
  // Channels 0 to 3; null for another index.
  virtual IActionChannel* GetChannel(int index) = 0;
  // The file of an action the skeleton knows, or null.
  virtual const char* GetActionPath(const char* name) = 0;
  virtual bool IsActionLoaded(const char* name) = 0;
  // Loads a known action now; false when it is unknown or its file does not load.
  virtual bool LoadAction(const char* name) = 0;
  // Loads a known action over the engine's passes; the task is the
  // caller's to give back (IRenderer::ReleaseTask).
  virtual ITask* CreateActionTask(const char* name, int queue) = 0;
  // The channels that are active, at most kMaxActiveChannels of them, into
  // out (room for capacity); answers how many. Channel 0 alone at first.
  static constexpr int kMaxActiveChannels = 20;
  virtual int GetActiveChannels(int* out, int capacity) = 0;
  // Replaces the list; null or a count of 0 empties it, entries past
  // kMaxActiveChannels are dropped.
  virtual void SetActiveChannels(const int* channels, int count) = 0;
  // Hangs record->engine_object on the record's bone: from now on each
  // Update places it at the bone's matrix. A second record of the same bone
  // key and id replaces the first.
  virtual void AttachToBone(const AttachRecord* record) = 0;
  // Takes down what hangs under the record's bone key and id; nothing when
  // nothing does.
  virtual void DetachFromBone(const AttachRecord* record) = 0;
  // Values the engine keeps for the model's skeleton and its layers.
  virtual void SetSwitch(bool on) = 0;
  virtual void SetLayerVisible(int index, int visible) = 0;
  // first-set listeners: the model's sounds.
  virtual ISoundEventSet* GetSoundEvents() = 0;
  // end of first-set listeners

 protected:
  ~ISkeletonModel() = default;
};

// A human avatar over the base skeleton of its sex, dressed in pieces:
// body parts, adornments by index (each its own object), cosmetics by
// index. A piece comes from a finished body-part, adornment or cosmetic task,
// or from its file at once; an empty name takes it off.
class ZARO_API IAvatarModel : public ISkeletonModel {
 public:
  static constexpr int kAdornments = 14;
  static constexpr int kCosmetics = 4;
  virtual bool IsMale() = 0;
  // Loads a cosmetic piece over the engine's passes.
  virtual ITask* CreateCosmeticTask(const char* resource, const char* second_name, int queue) = 0;
  // False for a task that has not finished with a piece.
  virtual bool ApplyBodyPartTask(ITask* task) = 0;
  virtual bool ApplyAdornmentTask(int index, ITask* task) = 0;
  virtual bool ApplyCosmeticTask(int index, ITask* task) = 0;
  virtual bool SetBodyPartResource(const char* resource) = 0;
  virtual bool SetAdornmentResource(int index, const char* resource) = 0;
  // 1 when set (or taken off), 0 for an index out of range or a file that
  // does not load.
  virtual int SetCosmetic(int index, const char* resource, const char* second_name) = 0;
  // The adornment's object, the avatar's own; null without one.
  virtual IMoveObject* GetAdornmentObject(int index) = 0;
  virtual void SetAdornmentHidden(int index, bool hidden) = 0;
  // Per body-part position and per adornment index: colour matrices by
  // channel (five rows of four values) and shader vectors by variable, each
  // kept until switched off. The setters answer 1, 0 for a null name.
  virtual void EnablePartColorMatrix(int position, const char* channel, bool on) = 0;
  virtual int SetPartColorMatrix(int position, const char* channel, const float* row0, const float* row1,
                                 const float* row2, const float* row3, const float* row4) = 0;
  virtual void EnableAdornmentColorMatrix(int index, const char* channel, bool on) = 0;
  virtual int SetAdornmentColorMatrix(int index, const char* channel, const float* row0, const float* row1,
                                      const float* row2, const float* row3, const float* row4) = 0;
  virtual void EnablePartShaderVector(int position, const char* variable, bool on) = 0;
  virtual int SetPartShaderVector(int position, const char* variable, float x, float y, float z, float w) = 0;
  virtual void EnableAdornmentShaderVector(int index, const char* variable, bool on) = 0;
  virtual int SetAdornmentShaderVector(int index, const char* variable, float x, float y, float z, float w) = 0;
  virtual void SetPartParameter(int position, int a, int b, float value) = 0;
  virtual void SetAdornmentParameter(int index, int a, int b, float value) = 0;
  virtual void SetColor(const float* rgba) = 0;
  // Drops every piece worn (the object stays); RestoreResources lets it
  // take pieces again.
  virtual void ReleaseResources() = 0;
  virtual void RestoreResources() = 0;
  virtual void SetAdornmentAnimated(int index, bool animated) = 0;
  virtual void RestartAdornment(int index) = 0;
  virtual void SetParam(int a, int b, float c, int d) = 0;
  virtual int QueryValue(int key) = 0;
  // Values kept for the caller; Forward answers 0.
  virtual void SetPair(int a, int b) = 0;
  virtual void Call() = 0;
  virtual void SetVectors(int a, int b, const float* four, const float* three) = 0;
  virtual void SetFloatA(float value) = 0;
  virtual void SetWord(int value) = 0;
  virtual void SetFloatB(float value) = 0;
  virtual void SetFloatC(float value) = 0;
  virtual int Forward(int command, int a, int b) = 0;
  // A gradient fade of the model: a colour of three values (null for
  // none), two values and a name, kept for the caller.
  virtual void BeginGradientDissolve(const float* colour, float first, float second, const char* name) = 0;
  // Scales the bone of that name by (x, y, z) until set again; an empty name
  // puts every bone back to (1, 1, 1). A name the skeleton lacks changes
  // nothing. The avatar's materials are the meshes of the body parts it
  // wears, in the order put on (IModel::GetShaderCount).
  virtual void SetBoneScale(const char* bone, float x, float y, float z) = 0;
  // first-set listeners: dress actions and the root placement.
  // A dress part plays an action of its own; the value and the flag are
  // kept with it.
  virtual void PlayDressAction(std::uint32_t part, const char* action, float value, std::uint8_t flag) = 0;
  // The model's root stands at a world position facing a direction until
  // ResetRootTransform ends the placement.
  virtual void SetRootTransform(const KOVVec3& position, const KOVVec3& direction) = 0;
  virtual void ResetRootTransform() = 0;
  // end of first-set listeners

 protected:
  ~IAvatarModel() = default;
};

// A pet over the base skeleton of its sex, dressed like an avatar in body
// parts and adornments.
class ZARO_API IAvatarSkeletonModel : public ISkeletonModel {
 public:
  static constexpr int kAdornments = 4;
  virtual bool IsMale() = 0;
  virtual bool ApplyBodyPartTask(ITask* task) = 0;
  virtual bool ApplyAdornmentTask(int index, ITask* task) = 0;
  virtual bool SetBodyPartResource(const char* resource) = 0;
  virtual bool SetAdornmentResource(int index, const char* resource) = 0;
  virtual void SetColor(const float* rgba) = 0;
  virtual void ReleaseResources() = 0;
  virtual void RestoreResources() = 0;
  virtual void SetAdornmentAnimated(int index, bool animated) = 0;
  virtual void RestartAdornment(int index) = 0;

 protected:
  ~IAvatarSkeletonModel() = default;
};

}  // namespace ZARO
