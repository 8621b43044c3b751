#pragma once
// Skeleton models: a model over a skeleton of bones, whose four action
// channels play the actions the skeleton knows. Avatar models (humans) and
// avatar skeleton models (pets) are skeleton models over a base skeleton.
#include "engine/objects.h"

namespace ZARO {

// A loaded action: an animation clip of a length in seconds.
class ZARO_API IAction {
 public:
  virtual const char* GetName() = 0;
  virtual float GetLength() = 0;
  virtual int GetFrameCount() = 0;

 protected:
  ~IAction() = default;
};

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
  virtual void SetVector(float x, float y, float z) = 0;
  virtual KOVVec3 GetVector() = 0;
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

 protected:
  ~ISkeletonModel() = default;
};

// A human avatar over the base skeleton of its sex, dressed in pieces.
class ZARO_API IAvatarModel : public ISkeletonModel {
 public:
  virtual bool IsMale() = 0;
  // Loads a cosmetic piece over the engine's passes.
  virtual ITask* CreateCosmeticTask(const char* resource, const char* second_name, int queue) = 0;

 protected:
  ~IAvatarModel() = default;
};

// A pet over the base skeleton of its sex.
class ZARO_API IAvatarSkeletonModel : public ISkeletonModel {
 public:
  virtual bool IsMale() = 0;

 protected:
  ~IAvatarSkeletonModel() = default;
};

}  // namespace ZARO
