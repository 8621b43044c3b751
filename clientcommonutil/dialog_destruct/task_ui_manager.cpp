/*
 * Keeps two views of the running UI tasks: records grouped by window, which answer the count, and
 * an index by task id, through which a finish finds its record. A start adds to both and then
 * takes the lock; a finish releases the lock and removes from both, so the two must change
 * together.
 */
#include "clientcommonutil/dialog_destruct/task_ui_manager.h"

#include "core/log/log.h"
#include "core/owner.h"
#include "host/host_ui.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {
namespace {

UILock* LockOf(TUIWnd* window) {
  HostUI* host = window != nullptr ? window->GetHostUI() : nullptr;
  return host != nullptr ? host->GetUILock() : nullptr;
}

}  // namespace

Task_ui_manager* Task_ui_manager::GetInstance() {
  // Never destroyed: tasks may end until the process does.
  static const gsl::owner<Task_ui_manager*> manager = new Task_ui_manager();
  return &*manager;  // lent: the static keeps it
}

Task_ui_manager::Task_ui_manager() { g_LogInfo1("[task_ui_manager] creat manager"); }

void Task_ui_manager::OnTaskStarted(std::int32_t task_id, TUIWnd* window, const char* lock_name) {
  const std::string lock = lock_name != nullptr ? lock_name : "";
  auto known = m_tasksById.find(task_id);
  if (known != m_tasksById.end()) {
    if (known->second->lock_name != lock) return;
  } else {
    TaskInfo& info = m_tasksByWindow[window][task_id];
    info = TaskInfo{task_id, window, lock};
    // Nodes of a std::map stay in place while others are inserted or erased, so this pointer holds
    // until the record itself is erased.
    m_tasksById[task_id] = &info;
  }
  if (lock.empty()) return;
  if (UILock* ui_lock = LockOf(window)) ui_lock->Lock(lock.c_str(), 0);
}

std::uint32_t Task_ui_manager::GetTaskCount(TUIWnd* window) {
  if (window == nullptr) return 0;
  auto it = m_tasksByWindow.find(window);
  return it != m_tasksByWindow.end() ? static_cast<std::uint32_t>(it->second.size()) : 0;
}

void Task_ui_manager::OnTaskFinished(ITaskScheduler*, ITask* task, std::uint32_t) {
  if (task == nullptr) return;
  const auto id = static_cast<std::int32_t>(task->GetId());
  auto known = m_tasksById.find(id);
  if (known == m_tasksById.end()) return;
  TUIWnd* window = known->second->window;
  const std::string lock = known->second->lock_name;
  if (window != nullptr && !lock.empty())
    if (UILock* ui_lock = LockOf(window)) ui_lock->Unlock(lock.c_str());
  // The index entry goes before the record it points to.
  m_tasksById.erase(known);
  auto tasks = m_tasksByWindow.find(window);
  if (tasks == m_tasksByWindow.end()) return;
  tasks->second.erase(id);
  // Dropping an empty group leaves no key behind for a window without tasks.
  if (tasks->second.empty()) m_tasksByWindow.erase(tasks);
}

}  // namespace KOV_CLIENT
