#pragma once
// The deferred-destruction manager: destroys a hidden dialog only after its
// item's delay, never while it has UI tasks and never once it was shown
// again; deletes windows handed to DestroyWhenIdle once they have no UI
// tasks left. It measures the working set around each destruction and
// reports the total given back by the first destruction of each resource
// name as QoS value 10042. Its own scheduler task does the work once a
// second. One manager per process, frame thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "corekit/task_scheduler.h"
#include "platform/client_frame/tui_framework_imp/window_management/dialog_destruct_interface.h"

namespace KOV_CLIENT {

class Dialog_Destruct_Manager final : public Dialog_Destruct_Interface {
 public:
  // Made on the first call, which starts its task; lives until the process
  // ends. The toolkit's dialogs reach it through g_GetDialogDestructManager.
  static Dialog_Destruct_Manager* GetInstance();
  // Deletes every registered item (not reached while the process runs).
  ~Dialog_Destruct_Manager() override;

  // Replacing a dialog's item also drops the earlier item's schedule, so
  // that a forgotten item never destroys the dialog.
  void Register(DialogDestructItem* item) override;
  // Due after the item's delay in server seconds, unless the host's numbered
  // value 139 of the dialog's host UI object is not empty.
  void OnDialogHidden(TUIWnd* dialog) override;
  void DestroyWhenIdle(TUIWnd* window) override;

  // The figures it reports: KB given back by first destructions of a name,
  // windows and dialogs destroyed, destructions of a resource name.
  std::int32_t GetMemoryTotal() const { return m_memoryTotal; }
  std::uint32_t GetDestroyedCount() const { return m_destroyedCount; }
  std::uint32_t GetDestroyedOfName(const std::string& name) const;
  // Whether the item has a due time.
  bool IsScheduled(DialogDestructItem* item) const { return m_pending.count(item) != 0; }

 private:
  Dialog_Destruct_Manager();
  void TaskLoop(TaskToken& token);
  void ScheduleDestroy(DialogDestructItem* item);
  void DestroyIdleWindows();
  void DestroyDueDialogs();
  // The working set in KB, through the QoS manager; 0 without one.
  static std::int32_t GetWorkingSetKB();
  void Account(const std::string& name, std::int32_t before, std::int32_t after);

  std::map<DialogDestructItem*, std::int64_t> m_pending;  // due server second
  std::map<TUIWnd*, std::unique_ptr<DialogDestructItem>> m_registered;
  std::map<TUIWnd*, std::unique_ptr<TUIWnd>> m_idleWindows;
  std::map<std::string, std::uint32_t> m_destroyedNames;
  std::int32_t m_memoryTotal = 0;
  std::uint32_t m_destroyedCount = 0;
};

}  // namespace KOV_CLIENT
