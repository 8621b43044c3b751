#include "task_scheduler.h"

#include <algorithm>
#include <memory>
#include <string>

#include "corekit/stand_in.h"
#include "logger.h"
#include "os/tick.h"
#include "stack_switch.h"
#include "task_stack.h"

namespace corekit {

namespace {

void LogError(const std::string& text) {
  TheLogger().Write(LogCat::SystemLog, LogLevel::error, 0, 0, ("corekit: " + text + "\n").c_str());
}

}  // namespace

class Scheduler::Task final : public ITask {
 public:
  enum class State { kQueued, kRunning, kSleeping, kSuspended, kEnded };

  Task(Scheduler& scheduler, std::uint32_t id, IFuncClosure* closure)
      : scheduler_(scheduler), id_(id), closure_(closure), stack_(kStackSize) {
    if (stack_.Valid()) context_ = StartPoint(stack_.Top(), &Entry, this);
  }
  ~Task() { delete closure_; }

  bool Valid() const { return stack_.Valid(); }

  std::uint32_t GetId() override { return id_; }

  void Sleep(TaskToken& token, std::uint32_t milliseconds) override {
    if (!MayWait(token, "Sleep")) return;
    // Wake times are compared as signed distances on the wrapping clock.
    wake_at_ = os::GetTickCount() + std::min(milliseconds, 0x7FFFFFFFu);
    sleep_order_ = scheduler_.next_sleep_++;
    state_ = State::kSleeping;
    scheduler_.Sleeping(this);
    SwitchToPass();
  }

  void Suspend(TaskToken& token) override {
    if (!MayWait(token, "Suspend")) return;
    state_ = State::kSuspended;
    SwitchToPass();
  }

  bool Resume() override { return scheduler_.Resume(this); }

  void SetFinishNotifier(ITaskFinishNotifier* notifier) override { notifier_ = notifier; }
  ITaskFinishNotifier* GetFinishNotifier() override { return notifier_; }

  // Pass side: runs the task until it waits or ends. Inline, as is the way
  // back: every frame between two stack switches costs a mispredicted return.
  [[gnu::always_inline]] void SwitchIn() {
    state_ = State::kRunning;
    void* fake_stack = nullptr;
    StartStackSwitch(&fake_stack, stack_.Range());
    SwitchStacks(&pass_, &context_);
    FinishStackSwitch(fake_stack, nullptr);
  }

  State state_ = State::kQueued;
  std::uint32_t wake_at_ = 0;
  std::uint64_t sleep_order_ = 0;
  Task* next_queued_ = nullptr;

 private:
  // Inline, its refusal out of the way: it stands between two switches.
  [[gnu::always_inline]] bool MayWait(TaskToken& token, const char* operation) {
    if (scheduler_.current_ == this && token.Task() == this) [[likely]]
      return true;
    Refuse(operation);
    return false;
  }
  [[gnu::noinline, gnu::cold]] static void Refuse(const char* operation) {
    LogError(std::string(operation) + " refused: only the running task waits, on its own token");
  }

  // Called last by the waits, so that without AddressSanitizer the switch
  // is their tail call and the task goes on straight in their caller.
  [[gnu::always_inline]] void SwitchToPass() {
    void* fake_stack = nullptr;
    StartStackSwitch(&fake_stack, pass_stack_);
    corekit_switch_out(&context_, &pass_);
    FinishStackSwitch(fake_stack, &pass_stack_);
  }

  [[noreturn]] static void Entry(void* data) {
    auto* task = static_cast<Task*>(data);
    FinishStackSwitch(nullptr, &task->pass_stack_);
    task->RunBody();
    task->state_ = State::kEnded;
    StartStackSwitch(nullptr, task->pass_stack_);
    SwitchStacks(&task->context_, &task->pass_);
    __builtin_unreachable();
  }

  void RunBody() {
    try {
      closure_->Run(token_);
    } catch (...) {
      LogError("task " + std::to_string(id_) + " ended by an exception");
    }
    if (notifier_ != nullptr) notifier_->OnTaskFinish(&scheduler_, this, 0);
  }

  Scheduler& scheduler_;
  const std::uint32_t id_;
  IFuncClosure* closure_;
  ITaskFinishNotifier* notifier_ = nullptr;
  TaskToken token_{this};
  TaskStack stack_;
  SwitchPoint context_;  // where the task goes on
  SwitchPoint pass_;     // where the pass that runs it goes on
  StackRange pass_stack_;
};

Scheduler::~Scheduler() {
  tasks_.ForEach([](Task* task) { delete task; });
}

inline void Scheduler::Enqueue(Task* task) {
  task->state_ = Task::State::kQueued;
  task->next_queued_ = nullptr;
  if (queue_tail_ != nullptr) {
    queue_tail_->next_queued_ = task;
  } else {
    queue_head_ = task;
  }
  queue_tail_ = task;
}

std::uint32_t Scheduler::StartTask(IFuncClosure* closure) {
  if (closure == nullptr) return 0;
  const std::uint32_t id = next_id_++;
  if (next_id_ == 0) next_id_ = 1;
  auto task = std::make_unique<Task>(*this, id, closure);
  if (!task->Valid()) {
    LogError("no stack for a new task");
    return 0;
  }
  Task* t = task.release();
  tasks_.Insert(id, t);
  Enqueue(t);
  return id;
}

bool Scheduler::ResumeTask(std::uint32_t id) {
  Task* task = tasks_.Find(id);
  return task != nullptr && Resume(task);
}

inline bool Scheduler::Resume(Task* task) {
  if (task->state_ == Task::State::kSleeping) {
    Awake(task);
  } else if (task->state_ != Task::State::kSuspended) {
    return false;
  }
  Enqueue(task);
  return true;
}

ITask* Scheduler::GetCurrentTask() { return current_; }

inline Scheduler::Task* Scheduler::PopQueued() {
  Task* task = queue_head_;
  if (task == nullptr) return nullptr;
  queue_head_ = task->next_queued_;
  if (queue_head_ == nullptr) queue_tail_ = nullptr;
  task->next_queued_ = nullptr;
  return task;
}

[[gnu::always_inline]] inline void Scheduler::Run(Task* task) {
  current_ = task;
  task->SwitchIn();
  current_ = nullptr;
  if (task->state_ == Task::State::kEnded) {
    tasks_.Erase(task->GetId());
    delete task;
  }
}

int Scheduler::RunPass() { return Pass(); }

// After the switch back from a task, the return out of each frame entered
// before it is mispredicted: the pass's face enters the pass as its tail
// call, and the pass leaves by a jump straight to the face's caller.
[[gnu::always_inline]] inline int Scheduler::Pass() {
  if (in_pass_) return 0;
  in_pass_ = true;
  return corekit_pass_enter(this, &pass_exit_, &Body);
}

void Scheduler::Body(void* data) {
  auto& scheduler = *static_cast<Scheduler*>(data);
  if (!scheduler.sleepers_.empty()) scheduler.WakeDueSleepers();
  int runs = 0;
  while (Task* t = scheduler.PopQueued()) {
    scheduler.Run(t);
    ++runs;
  }
  scheduler.in_pass_ = false;
  corekit_pass_leave(scheduler.pass_exit_, runs);
}

void Scheduler::WakeDueSleepers() {
  const std::uint32_t now = os::GetTickCount();
  due_.clear();
  for (Task* t : sleepers_)
    if (static_cast<std::int32_t>(now - t->wake_at_) >= 0) due_.push_back(t);
  std::sort(due_.begin(), due_.end(), [now](const Task* a, const Task* b) {
    const auto da = static_cast<std::int32_t>(a->wake_at_ - now), db = static_cast<std::int32_t>(b->wake_at_ - now);
    return da != db ? da < db : a->sleep_order_ < b->sleep_order_;
  });
  for (Task* t : due_) {
    Awake(t);
    Enqueue(t);
  }
}

void Scheduler::Sleeping(Task* task) { sleepers_.push_back(task); }

void Scheduler::Awake(Task* task) { std::erase(sleepers_, task); }

int RunTaskPass() { return TheScheduler().Pass(); }

}  // namespace corekit
