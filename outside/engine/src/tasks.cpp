/*
 * Runs load tasks without threads: Make hands out a blank task, the caller fills it, Start links
 * it into the live list, and each Pass moves the running ones toward Complete, which does the
 * loading in one go. Release unlinks a task and keeps it as a spare for the next Make. Scripts
 * keyed by resource can delay a task, fail it or hold it running. The running count must follow
 * each change of state, because Pending answers from it alone.
 */
#include "tasks.h"

#include <algorithm>

#include "forms.h"
#include "resources.h"

namespace headless_engine {
namespace {

// Scripts match the name as given, with '\' read as '/'.
std::string ScriptKey(std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

}  // namespace

TaskRunner::~TaskRunner() {
  Clear();
  engine_.tasks = nullptr;
}

void TaskRunner::Clear() {
  // Results nobody took still belong to their tasks. The tasks themselves go last, with made_,
  // because this walk follows their links.
  for (Task* task = first_; task != nullptr; task = task->next) delete task->result;
  first_ = last_ = nullptr;
  live_ = 0;
  running_ = 0;
  spare_.clear();
  made_.clear();
}

Task* TaskRunner::Make(TaskKind kind) {
  Task* task = nullptr;
  // A spare was blanked by Reset when it was unlinked, so only its kind needs setting. It never
  // left made_, so its address is already known there.
  if (!spare_.empty()) {
    task = spare_.back();
    spare_.pop_back();
  } else {
    auto made = std::make_unique<Task>();
    task = made.get();
    made_.emplace(task, std::move(made));
  }
  task->kind = kind;
  return task;
}

Task* TaskRunner::Start(Task* task) {
  // engine_.NewName("task"), without finding the form's count each time.
  if (task_count_ == nullptr) task_count_ = &engine_.numbers["task"];
  // Incremented before use, so a count standing at 4 names this task "task5". Clear leaves the
  // count alone, and names go on from there.
  task->number = static_cast<std::uint64_t>(++*task_count_);
  // The script is looked up by resource, so that must be filled in before Start. A script asking
  // for 0 passes still takes 1.
  if (const Scripted* script = ScriptOf(*task)) task->passes_left = std::max(script->passes, 1);
  task->live = true;
  // A task given a finished state before Start is filed but not counted as running, and Pass skips
  // it.
  if (task->state == Task::State::kRunning) ++running_;
  task->prev = last_;
  task->next = nullptr;
  (last_ != nullptr ? last_->next : first_) = task;
  last_ = task;
  ++live_;
  return task;
}

void Task::Reset() {
  number = 0;
  resource.clear();
  second_name.clear();
  lod = {};
  pet = male = false;
  owner = nullptr;
  owned = false;
  state = State::kRunning;
  passes_left = 1;
  result = nullptr;
  action = ActionImpl();
  piece = Descriptor();
  prev = next = nullptr;
  live = false;
}

void TaskRunner::Unlink(Task& task) {
  (task.prev != nullptr ? task.prev->next : first_) = task.next;
  (task.next != nullptr ? task.next->prev : last_) = task.prev;
  --live_;
  // Reset wipes the links and the result pointer, so the neighbours are joined first and the
  // caller must have deleted or handed over the result.
  task.Reset();
  spare_.push_back(&task);
}

Task* TaskRunner::Find(ZARO::ITask* task) {
  if (task == nullptr) return nullptr;
  // The pointer serves only as a key and is not followed, so one the runner never made is merely
  // not found. Spares stay in the map, and live tells them apart.
  const auto found = made_.find(task);
  return found != made_.end() && found->second->live ? found->second.get() : nullptr;
}

std::string TaskRunner::NameOf(ZARO::ITask* task) {
  if (task == nullptr) return "null";
  const Task* t = Find(task);
  return t != nullptr ? t->name() : "unknown";
}

const TaskRunner::Scripted* TaskRunner::ScriptOf(const Task& task) const {
  if (scripts_.empty()) return nullptr;
  const auto it = scripts_.find(ScriptKey(task.resource));
  return it != scripts_.end() ? &it->second : nullptr;
}

int TaskRunner::Query(ZARO::ITask* task) {
  if (task == nullptr) return 0;
  const Task* t = Find(task);
  if (t == nullptr) {
    if (engine_.Recording()) engine_.Add("renderer.QueryTask(unknown)");
    return 2;
  }
  // Taking the result does not change the state, so a finished task keeps answering 0 until it is
  // released.
  return t->state == Task::State::kDone ? 0 : t->state == Task::State::kFailed ? 2 : 1;
}

ZARO::IMoveObject* TaskRunner::TakeResult(ZARO::ITask* task) {
  Task* t = Find(task);
  if (engine_.Recording())
    engine_.Add("renderer.GetTaskResult(" + (t != nullptr ? t->name() : std::string("unknown")) +
                ")=" + (t != nullptr && t->result != nullptr ? t->result->name() : std::string("null")));
  if (t == nullptr || t->result == nullptr) return nullptr;
  ObjectCore* result = t->result;
  // Ownership passes to the caller: a later Release will not delete the object, and a second call
  // answers null.
  t->result = nullptr;
  return result->AsMoveObject();
}

void TaskRunner::Release(ZARO::ITask* task) {
  if (task == nullptr) return;
  Task* found = Find(task);
  if (found == nullptr) {
    if (engine_.Recording()) engine_.Add("renderer.ReleaseTask(unknown)");
    return;
  }
  Task& t = *found;
  if (engine_.Recording())
    engine_.Add("renderer.ReleaseTask(" + t.name() + (t.state == Task::State::kRunning ? ",cancelled)" : ")"));
  // Finished tasks already left the running count in Pass, so only a cancelled one is taken off
  // here.
  if (t.state == Task::State::kRunning) --running_;
  delete t.result;
  Unlink(t);
}

int TaskRunner::Pass() {
  if (engine_.Recording()) ++engine_.counts.passes;
  int ended = 0;
  for (Task* task = first_; task != nullptr; task = task->next) {
    if (task->state != Task::State::kRunning) continue;
    const Scripted* script = ScriptOf(*task);
    // A held task uses up no passes and stays in Pending until its script changes or it is
    // released.
    if (script != nullptr && script->outcome == TaskOutcome::kHold) continue;
    // With 3 passes left the count goes to 2, then 1, then 0, so the task ends on the third Pass.
    if (--task->passes_left > 0) continue;
    if (script != nullptr && script->outcome == TaskOutcome::kFail) {
      task->state = Task::State::kFailed;
      --running_;
      engine_.Failed(task->resource, "failed as scripted");
    } else {
      Complete(*task);
      // Loaded or failed, the task has ended, so it leaves the running count either way.
      --running_;
    }
    ++ended;
  }
  return ended;
}

void TaskRunner::Script(const std::string& resource, TaskOutcome outcome, int passes) {
  // The outcome is looked up at each Pass and so also reaches tasks already started, while the
  // number of passes is fixed at Start.
  scripts_[ScriptKey(resource)] = {outcome, passes};
}

const ActionImpl* TaskRunner::ActionOf(ZARO::ITask* task) {
  const Task* t = Find(task);
  // The pointer leads into the task itself, so it holds only until the task is released.
  return t != nullptr && t->kind == TaskKind::kAction && t->state == Task::State::kDone ? &t->action : nullptr;
}

const Task* TaskRunner::PieceOf(ZARO::ITask* task, TaskKind kind) {
  const Task* t = Find(task);
  return t != nullptr && t->kind == kind && t->state == Task::State::kDone ? t : nullptr;
}

void TaskRunner::ForgetObject(ObjectCore* object) {
  if (SkeletonParts* parts = object->skeleton_parts()) ForgetOwner(parts);
}

void TaskRunner::ForgetOwner(SkeletonParts* owner) {
  // Only the owner is cleared; owned stays true, which is how Complete later knows that the model
  // is gone.
  for (Task* task = first_; task != nullptr; task = task->next)
    if (task->owner == owner) task->owner = nullptr;
}

void TaskRunner::Complete(Task& task) {
  std::string error;
  bool ok = false;
  switch (task.kind) {
    case TaskKind::kModel:
      task.result = MakeModel(engine_, task.resource, task.lod, &error);
      ok = task.result != nullptr;
      break;
    case TaskKind::kEffect:
      task.result = MakeEffect(engine_, task.resource, task.lod, &error);
      ok = task.result != nullptr;
      break;
    case TaskKind::kAction: {
      std::string file;
      if (task.owned) {
        // The owner's own action table gives the path, so the same action name can mean different
        // files for different models.
        const char* path = task.owner != nullptr ? task.owner->GetActionPath(task.resource.c_str()) : nullptr;
        if (path != nullptr) file = path;
        error = task.owner == nullptr ? "its model is gone" : "unknown to the skeleton";
      } else {
        file = CatalogueAction(task.resource, task.pet, task.male, &error);
      }
      ok = !file.empty() && LoadActionFile(task.resource, file, &task.action, &error);
      // Only catalogue actions are noted as loaded engine-wide, under a key that includes pet and
      // male.
      if (ok && !task.owned) engine_.loaded_actions.insert(EngineState::ActionKey(task.resource, task.pet, task.male));
      break;
    }
    case TaskKind::kBodyPart:
    case TaskKind::kAdornment:
    case TaskKind::kCosmetic: ok = LoadDescriptor(task.resource, DescriptorKind::kPiece, &task.piece, &error); break;
  }
  task.state = ok ? Task::State::kDone : Task::State::kFailed;
  if (!ok) engine_.Failed(task.resource, error);
}

}  // namespace headless_engine
