#pragma once
// The engine's load tasks: made by the create-task operations, advanced by
// the passes of RunPendingTasks, and read when they complete.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "descriptor.h"
#include "engine/objects.h"
#include "engine_state.h"
#include "skeleton_parts.h"

namespace headless_engine {

class ObjectCore;

enum class TaskKind { kModel, kEffect, kAction, kBodyPart, kAdornment, kCosmetic };

class Task final : public ZARO::ITask {
 public:
  enum class State { kRunning, kDone, kFailed };

  // The journal name "task<number>", made only when asked for: most tasks
  // are started and released with the journal off.
  std::uint64_t number = 0;
  std::string name() const { return "task" + std::to_string(number); }
  TaskKind kind = TaskKind::kModel;
  std::string resource;  // the file, or an action's name
  ZARO::LodPair lod;
  bool pet = false, male = false;
  std::string second_name;
  SkeletonParts* owner = nullptr;  // an action task of a skeleton model
  bool owned = false;              // it was one, gone meanwhile

  State state = State::kRunning;
  int passes_left = 1;
  ObjectCore* result = nullptr;  // a model or effect not yet handed over
  ActionImpl action;
  Descriptor piece;

  // The runner's: the live tasks in the order made, and whether this one
  // is among them (a released one waits to be made again).
  Task* prev = nullptr;
  Task* next = nullptr;
  bool live = false;

  // Every field as a new task has it, the strings' room kept. A field
  // added above is reset here too.
  void Reset();
};

class TaskRunner {
 public:
  explicit TaskRunner(EngineState& engine) : engine_(engine) { engine_.tasks = this; }
  ~TaskRunner();
  // Every task gone, with the results never taken.
  void Clear();
  TaskRunner(const TaskRunner&) = delete;
  TaskRunner& operator=(const TaskRunner&) = delete;

  // A blank task to fill and Start: a released one made again when there
  // is one, so that starting a load costs no allocation once the runner
  // has held as many at once.
  Task* Make(TaskKind kind);
  // Files the task Make gave and answers it; its journal name is given now.
  Task* Start(Task* task);
  // 0 done (and for null), 2 failed or unknown, 1 running.
  int Query(ZARO::ITask* task);
  ZARO::IMoveObject* TakeResult(ZARO::ITask* task);
  void Release(ZARO::ITask* task);
  int Pass();
  int Pending() const { return running_; }
  int Live() const { return live_; }
  void Script(const std::string& resource, TaskOutcome outcome, int passes);
  // A finished action task's action; null for any other task.
  const ActionImpl* ActionOf(ZARO::ITask* task);
  // A finished piece task's piece and file; null for any other task (or of another kind).
  const Task* PieceOf(ZARO::ITask* task, TaskKind kind);
  // An object released: its running action tasks lose their model.
  void ForgetObject(ObjectCore* object);
  void ForgetOwner(SkeletonParts* owner);
  Task* Find(ZARO::ITask* task);
  // The task's journal name, "unknown" for a task that is not live, "null".
  std::string NameOf(ZARO::ITask* task);

 private:
  struct Scripted {
    TaskOutcome outcome = TaskOutcome::kLoad;
    int passes = 1;
  };
  const Scripted* ScriptOf(const Task& task) const;
  void Complete(Task& task);
  void Unlink(Task& task);

  EngineState& engine_;
  // Every task made, by address: a module holds thousands at once and asks
  // after each of them every frame; only the live ones answer.
  std::unordered_map<const ZARO::ITask*, std::unique_ptr<Task>> made_;
  // The live ones in the order made.
  Task* first_ = nullptr;
  Task* last_ = nullptr;
  int live_ = 0;
  std::vector<Task*> spare_;  // released, to be made again
  std::map<std::string, Scripted> scripts_;
  int* task_count_ = nullptr;  // the engine's count of the "task" form
  // The tasks still running, kept as their states change: the module asks
  // for it after every object it steps.
  int running_ = 0;
};

}  // namespace headless_engine
