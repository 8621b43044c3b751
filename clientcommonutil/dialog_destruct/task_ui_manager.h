#pragma once
// The UI task manager: the scheduler tasks that run on behalf of a window,
// each with an optional UI lock name. A task's lock is held from its start
// to its finish, which the scheduler reports through the manager's finish
// notifier; the deferred-destruction manager asks how many tasks a window
// still has. One manager per process, frame thread only.
#include <cstdint>
#include <map>
#include <string>

#include "corekit/task_scheduler.h"

namespace KOV_CLIENT {

class TUIWnd;

class Task_ui_interface {
 public:
  virtual ~Task_ui_interface() = default;
  virtual void OnTaskStarted(std::int32_t task_id, TUIWnd* window, const char* lock_name) = 0;
  virtual ITaskFinishNotifier* GetFinishNotifier() = 0;
  virtual std::uint32_t GetTaskCount(TUIWnd* window) = 0;
};

struct TaskInfo {
  std::int32_t id = 0;
  TUIWnd* window = nullptr;
  std::string lock_name;  // empty: the task takes no lock
};

class Task_ui_manager final : public Task_ui_interface {
 public:
  // Made on the first call; lives until the process ends.
  static Task_ui_manager* GetInstance();

  // Records the task for window and takes its lock (the window's host UI
  // object's UILock) when it names one. An id already recorded changes no
  // record and takes a lock only of the name it was recorded with: any
  // other would never be released.
  void OnTaskStarted(std::int32_t task_id, TUIWnd* window, const char* lock_name) override;
  // What a task starter hands the scheduler so that the task's end is told.
  ITaskFinishNotifier* GetFinishNotifier() override { return &m_notifier; }
  // 0 for a null window or one without tasks.
  std::uint32_t GetTaskCount(TUIWnd* window) override;
  // Releases the task's lock and forgets it; nothing for an unknown task.
  void OnTaskFinished(ITaskScheduler* scheduler, ITask* task, std::uint32_t result);

 private:
  class _TaskFinishNotifier final : public ITaskFinishNotifier {
   public:
    explicit _TaskFinishNotifier(Task_ui_manager* manager) : m_manager(manager) {}
    void OnTaskFinish(ITaskScheduler* scheduler, ITask* task, std::uint32_t result) override {
      m_manager->OnTaskFinished(scheduler, task, result);
    }

   private:
    Task_ui_manager* m_manager;
  };

  Task_ui_manager();

  _TaskFinishNotifier m_notifier{this};
  std::map<TUIWnd*, std::map<std::int32_t, TaskInfo>> m_tasksByWindow;
  std::map<std::int32_t, TaskInfo*> m_tasksById;  // into m_tasksByWindow
};

}  // namespace KOV_CLIENT
