#pragma once
// TaskWaitSignal<id>: lets the running scheduler task sleep until signal id
// arrives on a dispatcher or a time-out passes. It lives on the waiting
// task's stack.
#include <cstdint>
#include <cstring>

#include "core/assert.h"
#include "core/registry/rumo_registry_access.h"
#include "core/signal/signal_dispatcher.h"

template <int Id>
class TaskWaitSignal final : public ISignalObserver {
 public:
  static constexpr int kSignal = Id;

  // Connects to dispatcher and lets the running task sleep on token for at
  // most timeout_ms; returns once the signal came or the time is up. Outside
  // a task it records the assertion "curr_task" and returns at once, still
  // waiting.
  TaskWaitSignal(TaskToken& token, ISignalDispatcher& dispatcher, std::uint32_t timeout_ms)
      : dispatcher_(&dispatcher), connection_(dispatcher.Connect(Id, this)) {
    ITask* curr_task = g_GetRumoRegistry()->GetTaskScheduler()->GetCurrentTask();
    KOV_ASSERT(curr_task);
    if (curr_task == nullptr) return;
    task_ = curr_task->GetId();
    curr_task->Sleep(token, timeout_ms);
    // Later signals must not cut short another wait of the same task.
    task_ = 0;
  }
  ~TaskWaitSignal() override {
    if (dispatcher_ != nullptr) dispatcher_->Disconnect(Id, connection_);
  }
  TaskWaitSignal(const TaskWaitSignal&) = delete;
  TaskWaitSignal& operator=(const TaskWaitSignal&) = delete;

  // Keeps the arguments, ends the wait and has the task resumed.
  void OnSignal(CIStream& arguments) override {
    const std::uint32_t n = arguments.Remaining();
    arguments_.Clear();
    if (n > 0) arguments_.Write(arguments.Skip(n), 0, n);
    value_ = 0;
    if (n >= sizeof value_) std::memcpy(&value_, arguments_.Data(), sizeof value_);
    waiting_ = false;
    if (task_ != 0) g_GetRumoRegistry()->GetTaskScheduler()->ResumeTask(task_);
  }
  // The dispatcher let go of it (disconnected, or the dispatcher is ending).
  void Release() override { dispatcher_ = nullptr; }

  // Still true after the constructor returned: the time ran out.
  bool Waiting() const { return waiting_; }
  // The bytes of the last emission seen.
  CDynamicStreamBuf& Arguments() { return arguments_; }
  // Its first 32-bit value (a component's registered notice carries one);
  // 0 before a signal came or when it carried fewer bytes.
  std::uint32_t Value() const { return value_; }

 private:
  ISignalDispatcher* dispatcher_;
  int connection_;
  std::uint32_t task_ = 0;
  bool waiting_ = true;
  std::uint32_t value_ = 0;
  CDynamicStreamBuf arguments_{128};
};
