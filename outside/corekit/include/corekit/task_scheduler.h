#pragma once
// The registry's task scheduler: stackful cooperative tasks that all run on
// the frame thread, one at a time. A task runs only inside a scheduler pass
// and gives the thread back only when it sleeps, suspends or ends, so code
// between two waits needs no lock.
#include <cstdint>

class ITask;
class ITaskScheduler;

// The handle of a running task, handed by reference to the task's body. A
// task sleeps and suspends on its own token.
class TaskToken {
 public:
  explicit TaskToken(ITask* task) : task_(task) {}
  TaskToken(const TaskToken&) = default;
  TaskToken& operator=(const TaskToken&) = default;
  ITask* Task() const { return task_; }

 private:
  ITask* task_;
};

// The body of a task. The scheduler owns the closure it is given and deletes
// it when the task has ended.
class IFuncClosure {
 public:
  // Runs the body; returning ends the task.
  virtual void Run(TaskToken& token) = 0;
  virtual ~IFuncClosure() = default;
  // Writes the body's kept result to out when out is not null; nothing for
  // bodies without a result.
  virtual void GetResult(void* out) = 0;
};

// Told once when a task has ended, on the task's own stack right after its
// body returned (the finished task is still the current one). result is 0:
// the body ran to its end. The scheduler never deletes a notifier.
class ITaskFinishNotifier {
 public:
  virtual void OnTaskFinish(ITaskScheduler* scheduler, ITask* task, std::uint32_t result) = 0;

 protected:
  ~ITaskFinishNotifier() = default;
};

// One task. Its object lives from the start until the end of its body.
class ITask {
 public:
  // The task's id: never 0, never reused within the process.
  virtual std::uint32_t GetId() = 0;
  // The calling task waits until milliseconds have passed on the registry's
  // clock or it is resumed, whichever comes first. 0 waits for the next pass.
  // Refused (with a log line) unless this task is the running one and token
  // is its own.
  virtual void Sleep(TaskToken& token, std::uint32_t milliseconds) = 0;
  // The calling task waits until it is resumed. Refused like Sleep.
  virtual void Suspend(TaskToken& token) = 0;
  // Queues this sleeping or suspended task to run again, as the scheduler's
  // ResumeTask does by id, for a caller that holds the task (which must not
  // have ended); no look-up. false when it does not wait.
  virtual bool Resume() = 0;
  // The notifier told when this task ends, replacing an earlier one; null
  // removes it.
  virtual void SetFinishNotifier(ITaskFinishNotifier* notifier) = 0;
  virtual ITaskFinishNotifier* GetFinishNotifier() = 0;

 protected:
  ~ITask() = default;
};

class ITaskScheduler {
 public:
  // Makes a new task of closure (taking it over) and queues it; it first runs
  // in the next pass, or later in the current one when a pass is running.
  // Returns the task's id; 0 when closure is null or no stack can be had
  // (the closure is deleted then).
  virtual std::uint32_t StartTask(IFuncClosure* closure) = 0;
  // Queues a sleeping or suspended task to run again, in the order of the
  // resumes. false when no task of that id waits (unknown, ended, running or
  // already queued).
  virtual bool ResumeTask(std::uint32_t id) = 0;
  // The running task; null outside every task.
  virtual ITask* GetCurrentTask() = 0;

 protected:
  ~ITaskScheduler() = default;
};
