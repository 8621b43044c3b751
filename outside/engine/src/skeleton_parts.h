#pragma once
// The skeleton side of a skeleton model: its bones, the actions its skeleton
// knows and has loaded, its four channels and its active-channel list.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "descriptor.h"
#include "engine/skeleton.h"
#include "engine_state.h"

namespace headless_engine {

class SkeletonParts;

class ActionImpl final : public ZARO::IAction {
 public:
  ActionImpl() = default;
  ActionImpl(std::string name, std::string file, float length, int frames)
      : name_(std::move(name)), file_(std::move(file)), length_(length), frames_(frames) {}
  const char* GetName() override { return name_.c_str(); }
  float GetLength() override { return length_; }
  int GetFrameCount() override { return frames_; }
  const std::string& name() const { return name_; }
  const std::string& file() const { return file_; }
  float length() const { return length_; }

 private:
  std::string name_, file_;
  float length_ = 0;
  int frames_ = 0;
};

// Reads an action's file into *out; false with *error.
bool LoadActionFile(const std::string& name, const std::string& file, ActionImpl* out, std::string* error);

class Channel final : public ZARO::IActionChannel {
 public:
  Channel(SkeletonParts& owner, int index);

  bool PlayAction(const char* name, bool loop) override;
  bool PlayActionTask(ZARO::ITask* task, bool loop) override;
  bool SetNextAction(const char* name, bool loop) override;
  bool SetNextActionTask(ZARO::ITask* task, bool loop) override;
  ZARO::IAction* GetCurrentAction() override { return has_current_ ? &current_ : nullptr; }
  ZARO::IAction* GetNextAction() override { return has_next_ ? &next_ : nullptr; }
  bool IsLoop() override { return loop_; }
  float GetTime() override { return time_; }
  void SetTime(float seconds) override;
  float GetLength() override { return has_current_ ? current_.length() : 0.0f; }
  void Refresh() override;
  void SetPaused(bool paused) override;
  bool IsPaused() override { return paused_; }
  void SetState(int state) override;
  int GetState() override { return state_; }
  void SetParam(int param) override;
  int GetParam() override { return param_; }
  void SetVector3(float x, float y, float z) override;
  KOVVec3 GetVector3() override { return vector_; }
  void SetTransitionMode(int mode) override;
  int GetTransitionMode() override { return mode_; }
  void SetTransitionTimeFromCurrent(float seconds) override;
  float GetTransitionTimeFromCurrent() override { return from_current_; }
  void SetTransitionTimeToNext(float seconds) override;
  float GetTransitionTimeToNext() override { return to_next_; }

  // One step of an update; false when the channel did not move.
  bool Advance(float seconds);
  int refreshes() const { return refreshes_; }

 private:
  template <class... A>
  void Record(const char* operation, const A&... values);
  // The action of a finished action task, or null.
  const ActionImpl* ActionOf(ZARO::ITask* task);
  std::string TaskName(ZARO::ITask* task);

  SkeletonParts& owner_;
  std::string name_;  // "model3.channel1"
  ActionImpl current_, next_;
  bool has_current_ = false, has_next_ = false;
  bool loop_ = false, next_loop_ = false;
  float time_ = 0;
  bool paused_ = false;
  int state_ = 0, param_ = 0;
  KOVVec3 vector_;
  int mode_ = 0;
  float from_current_ = 0, to_next_ = 0;
  int refreshes_ = 0;
};

class BoneImpl final : public ZARO::IBone {
 public:
  BoneImpl(int index, std::string name, BoneImpl* parent) : index_(index), name_(std::move(name)), parent_(parent) {}
  int GetIndex() override { return index_; }
  const char* GetName() override { return name_.c_str(); }
  ZARO::IBone* GetParent() override { return parent_; }
  const std::string& name() const { return name_; }

 private:
  int index_;
  std::string name_;
  BoneImpl* parent_;
};

class SkeletonParts final : public ZARO::ISkeleton {
 public:
  // model_name names the channels in the journal; skeleton is the parsed
  // skeleton file.
  SkeletonParts(EngineState& engine, const std::string& model_name, const Descriptor& skeleton);

  ZARO::IBone* FindBone(const char* name) override;
  ZARO::IBone* GetRootBone() override;
  int GetBoneCount() override { return static_cast<int>(bones_.size()); }
  ZARO::IBone* GetBone(int index) override;

  // location times the bone's bind chain; null out of range.
  const KOVMat4* BoneMatrix(int index, const KOVMat4& location);
  ZARO::IActionChannel* GetChannel(int index);
  const char* GetActionPath(const char* name);
  bool IsActionLoaded(const char* name);
  bool LoadAction(const char* name);
  // A known action, loaded now when it is not yet; null when unknown or its
  // file does not load.
  const ActionImpl* FindOrLoad(const std::string& name);
  // An action a task loaded becomes one the model has loaded.
  void Learn(const ActionImpl& action) { loaded_[action.name()] = action; }
  int GetActiveChannels(int* out, int capacity);
  void SetActiveChannels(const int* channels, int count);
  // Every channel's step of an update.
  void Advance(float seconds);

  EngineState& engine() { return engine_; }
  const std::string& model_name() const { return model_name_; }

 private:
  EngineState& engine_;
  std::string model_name_;
  std::vector<std::unique_ptr<BoneImpl>> bones_;
  std::vector<KOVMat4> bind_;   // each bone's chain from the root, in the model
  std::vector<KOVMat4> world_;  // the last answers of BoneMatrix
  int root_ = -1;
  std::vector<NamedFile> actions_;
  std::map<std::string, ActionImpl> loaded_;
  std::array<std::unique_ptr<Channel>, 4> channels_;
  std::vector<int> active_{0};
};

// What hangs on a skeleton model's bones (ISkeletonModel::AttachToBone),
// each object placed at its bone's matrix whenever the model follows.
class BoneAttachments {
 public:
  // A record of a key and id already hung replaces the one before.
  void Attach(const ZARO::AttachRecord& record, SkeletonParts& parts);
  void Detach(int bone_key, int id);
  // True when gone hung here (it no longer does).
  bool Forget(ZARO::IMoveObject* gone);
  // Each object to its bone's matrix (the model's location without a bone).
  void Follow(SkeletonParts& parts, const KOVMat4& location);
  // "<bone key>:<id>=<object>" in the order hung.
  std::vector<std::string> Names() const;

 private:
  struct Hung {
    int bone_key;
    int id;
    int bone;  // the bone's index, -1 for none
    ZARO::IMoveObject* object;
  };
  std::vector<Hung> hung_;
};

}  // namespace headless_engine
