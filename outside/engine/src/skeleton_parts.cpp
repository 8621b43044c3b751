/*
 * Holds the parts of a skeleton model: its bones in their bind pose, the actions it can load, four
 * channels that play them and the objects hung on its bones. Playing by name goes from a channel
 * to the owner's FindOrLoad, which keeps loaded actions, and the channel then copies what it got.
 * Advance moves the channels' clocks, but the bones do not follow: a bone's matrix comes from the
 * model's location and the bind pose alone. Follow uses those matrices to place the hung objects.
 */
#include "skeleton_parts.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "matrix.h"
#include "resources.h"
#include "scene_impl.h"
#include "tasks.h"

namespace headless_engine {

bool LoadActionFile(const std::string& name, const std::string& file, ActionImpl* out, std::string* error) {
  Descriptor d;
  // On failure *out is untouched and *error holds the reason from LoadDescriptor, which also
  // refuses a file of another kind.
  if (!LoadDescriptor(file, DescriptorKind::kAction, &d, error)) return false;
  *out = ActionImpl(name, file, d.length, d.frames);
  return true;
}

Channel::Channel(SkeletonParts& owner, int index)
    : owner_(owner), name_(owner.model_name() + ".channel" + std::to_string(index)) {}

template <class... A>
void Channel::Record(const char* operation, const A&... values) {
  EngineState& engine = owner_.engine();
  if (engine.Recording()) engine.Add(Entry(name_, operation, values...));
}

std::string Channel::TaskName(ZARO::ITask* task) {
  TaskRunner* tasks = owner_.engine().tasks;
  // The engine may have no task runner; the task then has no known name here, and ActionOf finds
  // no action for it.
  return tasks != nullptr ? tasks->NameOf(task) : "unknown";
}

const ActionImpl* Channel::ActionOf(ZARO::ITask* task) {
  TaskRunner* tasks = owner_.engine().tasks;
  return tasks != nullptr ? tasks->ActionOf(task) : nullptr;
}

bool Channel::PlayAction(const char* name, bool loop) {
  const std::string action = name != nullptr ? name : "";
  Record("PlayAction", action, loop);
  // An empty or null name stops the channel and counts as success. A queued next action stays
  // queued, but Advance does nothing until something is playing again.
  if (action.empty()) {
    has_current_ = false;
    time_ = 0;
    loop_ = loop;
    return true;
  }
  const ActionImpl* found = owner_.FindOrLoad(action);
  // An action that cannot be found or loaded leaves the channel as it was, so whatever was playing
  // goes on.
  if (found == nullptr) return false;
  current_ = *found;
  has_current_ = true;
  loop_ = loop;
  time_ = 0;
  return true;
}

bool Channel::PlayActionTask(ZARO::ITask* task, bool loop) {
  Record("PlayActionTask", TaskName(task), loop);
  const ActionImpl* action = ActionOf(task);
  if (action == nullptr) return false;
  // The owner is told of the action as well, and the channel takes its own copy, so playing does
  // not depend on how long the task keeps its result.
  owner_.Learn(*action);
  current_ = *action;
  has_current_ = true;
  loop_ = loop;
  time_ = 0;
  return true;
}

bool Channel::SetNextAction(const char* name, bool loop) {
  const std::string action = name != nullptr ? name : "";
  Record("SetNextAction", action, loop);
  // An empty or null name clears the queue and leaves the playing action alone.
  if (action.empty()) {
    has_next_ = false;
    return true;
  }
  const ActionImpl* found = owner_.FindOrLoad(action);
  if (found == nullptr) return false;
  next_ = *found;
  has_next_ = true;
  next_loop_ = loop;
  return true;
}

bool Channel::SetNextActionTask(ZARO::ITask* task, bool loop) {
  Record("SetNextActionTask", TaskName(task), loop);
  const ActionImpl* action = ActionOf(task);
  if (action == nullptr) return false;
  owner_.Learn(*action);
  next_ = *action;
  has_next_ = true;
  next_loop_ = loop;
  return true;
}

void Channel::SetTime(float seconds) {
  Record("SetTime", seconds);
  time_ = seconds;
}

void Channel::Refresh() {
  Record("Refresh");
  ++refreshes_;
}

void Channel::SetPaused(bool paused) {
  Record("SetPaused", paused);
  paused_ = paused;
}

void Channel::SetState(int state) {
  Record("SetState", state);
  state_ = state;
}

void Channel::SetParam(int param) {
  Record("SetParam", param);
  param_ = param;
}

void Channel::SetVector3(float x, float y, float z) {
  Record("SetVector3", x, y, z);
  vector_ = {x, y, z};
}

void Channel::SetTransitionMode(int mode) {
  Record("SetTransitionMode", mode);
  mode_ = mode;
}

void Channel::SetTransitionTimeFromCurrent(float seconds) {
  Record("SetTransitionTimeFromCurrent", seconds);
  from_current_ = seconds;
}

void Channel::SetTransitionTimeToNext(float seconds) {
  Record("SetTransitionTimeToNext", seconds);
  to_next_ = seconds;
}

bool Channel::Advance(float seconds) {
  // False means the clock did not move, and the owner then counts no step.
  if (!has_current_ || paused_) return false;
  time_ += seconds;
  const float length = current_.length();
  if (time_ < length) return true;
  // A queued action wins over looping, so a looping action gives way at its next end. With length
  // 2, time 1.5 and a step of 1, the clock reaches 2.5 and the next action starts at 0.5.
  if (has_next_) {
    // The next action takes over with what ran past the end.
    time_ = length > 0 ? time_ - length : 0;
    current_ = next_;
    loop_ = next_loop_;
    has_next_ = false;
    // Only one change of action happens per step. If the next action is shorter than the time left
    // over, the clock is held at its end and the following step goes on from there.
    if (time_ > current_.length()) time_ = current_.length();
  } else if (loop_) {
    // Takes off as many whole rounds as the step covered: 7 seconds into a length of 2 gives 1. A
    // zero length is kept out because fmod by zero gives NaN.
    time_ = length > 0 ? std::fmod(time_, length) : 0;
  } else {
    // A finished action that neither loops nor has a successor rests on its last moment. The
    // channel still reports a step each time.
    time_ = length;
  }
  return true;
}

SkeletonParts::SkeletonParts(EngineState& engine, const std::string& model_name, const Descriptor& skeleton)
    : engine_(engine), model_name_(model_name), actions_(skeleton.actions) {
  for (const BoneDesc& b : skeleton.bones) {
    const int index = static_cast<int>(bones_.size());
    // A parent must come before its children in the descriptor, since its bone and bind matrix are
    // looked up among those already made. A negative parent marks a bone without one.
    bones_.push_back(std::make_unique<BoneImpl>(index, b.name, b.parent >= 0 ? bones_[b.parent].get() : nullptr));
    const KOVMat4 local = FromRotationTranslation(b.rotation, b.translation);
    // Each bind matrix already includes all its ancestors, so BoneMatrix needs a single
    // multiplication and no walk up the tree.
    bind_.push_back(b.parent >= 0 ? Multiply(bind_[b.parent], local) : local);
    // With several parentless bones, the first is the root.
    if (root_ < 0 && b.parent < 0) root_ = index;
  }
  world_.resize(bones_.size());
  for (int i = 0; i < 4; ++i) channels_[i] = std::make_unique<Channel>(*this, i);
}

ZARO::IBone* SkeletonParts::FindBone(const char* name) {
  if (name == nullptr) return nullptr;
  for (auto& bone : bones_)
    if (bone->name() == name) return bone.get();
  return nullptr;
}

ZARO::IBone* SkeletonParts::GetRootBone() { return root_ >= 0 ? bones_[root_].get() : nullptr; }

ZARO::IBone* SkeletonParts::GetBone(int index) {
  return index >= 0 && index < static_cast<int>(bones_.size()) ? bones_[index].get() : nullptr;
}

const KOVMat4* SkeletonParts::BoneMatrix(int index, const KOVMat4& location) {
  if (index < 0 || index >= static_cast<int>(bones_.size())) return nullptr;
  // Each bone has its own slot, so matrices of different bones can be held side by side. A second
  // call for the same bone overwrites what the earlier pointer shows.
  world_[index] = Multiply(location, bind_[index]);
  return &world_[index];
}

ZARO::IActionChannel* SkeletonParts::GetChannel(int index) {
  return index >= 0 && index < 4 ? channels_[index].get() : nullptr;
}

const char* SkeletonParts::GetActionPath(const char* name) {
  if (name == nullptr) return nullptr;
  for (const NamedFile& a : actions_)
    if (a.name == name) return a.file.c_str();
  return nullptr;
}

bool SkeletonParts::IsActionLoaded(const char* name) { return name != nullptr && loaded_.count(name) != 0; }

bool SkeletonParts::LoadAction(const char* name) {
  if (engine_.Recording()) engine_.Add(model_name_ + ".LoadAction(" + FormatValue(name) + ")");
  return name != nullptr && FindOrLoad(name) != nullptr;
}

const ActionImpl* SkeletonParts::FindOrLoad(const std::string& name) {
  // An action is read from the store once and then served from loaded_. A failed load is not
  // remembered, so the next request tries and reports again. A name missing from the skeleton's
  // table gives null with no report.
  if (auto it = loaded_.find(name); it != loaded_.end()) return &it->second;
  const char* path = GetActionPath(name.c_str());
  if (path == nullptr) return nullptr;
  ActionImpl action;
  std::string error;
  if (!LoadActionFile(name, path, &action, &error)) {
    engine_.Failed(path, error);
    return nullptr;
  }
  return &(loaded_[name] = std::move(action));
}

int SkeletonParts::GetActiveChannels(int* out, int capacity) {
  // With three active channels, a capacity of 2 copies and returns 2, while a null out returns the
  // full 3, so a caller can ask for the size first. A negative capacity counts as 0.
  const int count = std::min<int>(static_cast<int>(active_.size()), std::max(capacity, 0));
  if (out != nullptr) std::copy(active_.begin(), active_.begin() + count, out);
  return out != nullptr ? count : static_cast<int>(active_.size());
}

void SkeletonParts::SetActiveChannels(const int* channels, int count) {
  active_.clear();
  // Null channels or a negative count leave the list empty, and extra entries beyond the limit are
  // cut off. The journal shows the kept list followed by the count that was asked for, so a cut
  // can be seen there.
  const int kept = channels == nullptr ? 0 : std::clamp(count, 0, ZARO::ISkeletonModel::kMaxActiveChannels);
  active_.assign(channels, channels + kept);
  if (engine_.Recording()) {
    std::string list = "[";
    for (int i = 0; i < kept; ++i) list += (i != 0 ? " " : "") + std::to_string(active_[i]);
    engine_.Add(model_name_ + ".SetActiveChannels(" + list + "]," + std::to_string(count) + ")");
  }
}

void SkeletonParts::Advance(float seconds) {
  for (auto& channel : channels_)
    if (channel->Advance(seconds) && engine_.Recording()) ++engine_.counts.channel_steps;
}

void BoneAttachments::Attach(const ZARO::AttachRecord& record, SkeletonParts& parts) {
  int bone = -1;
  // The name field need not be terminated within its 256 bytes.
  const std::string name(record.name, strnlen(record.name, sizeof record.name));
  // The bone's name is tried first and the key is used as a bone index only when no bone has that
  // name. If neither fits, bone stays -1 and the object follows the model's own location.
  if (ZARO::IBone* named = parts.FindBone(name.c_str())) {
    bone = named->GetIndex();
  } else if (record.bone_key >= 0 && record.bone_key < parts.GetBoneCount()) {
    bone = record.bone_key;
  }
  const Hung entry{record.bone_key, record.id, bone, record.engine_object};
  for (Hung& h : hung_)
    if (h.bone_key == record.bone_key && h.id == record.id) {
      h = entry;
      return;
    }
  hung_.push_back(entry);
}

void BoneAttachments::Detach(int bone_key, int id) {
  std::erase_if(hung_, [&](const Hung& h) { return h.bone_key == bone_key && h.id == id; });
}

bool BoneAttachments::Forget(ZARO::IMoveObject* gone) {
  // Removes every attachment of the object, not just the first, so no later Follow reaches it
  // through a stale pointer.
  return std::erase_if(hung_, [&](const Hung& h) { return h.object == gone; }) != 0;
}

void BoneAttachments::Follow(SkeletonParts& parts, const KOVMat4& location) {
  for (const Hung& h : hung_) {
    if (h.object == nullptr) continue;
    // The pointer leads into the skeleton's slot for that bone or to the caller's location, and is
    // passed on at once, before another call can overwrite it.
    const KOVMat4* m = h.bone >= 0 ? parts.BoneMatrix(h.bone, location) : &location;
    h.object->SetLocation(m);
  }
}

std::vector<std::string> BoneAttachments::Names() const {
  std::vector<std::string> names;
  for (const Hung& h : hung_)
    names.push_back(std::to_string(h.bone_key) + ":" + std::to_string(h.id) + "=" + ObjectName(h.object));
  return names;
}

}  // namespace headless_engine
