/*
 * Destroys hidden dialogs after a delay, and other windows once no task uses them, from one
 * endless task that makes a pass each second. Register makes the manager own an item under its
 * dialog; hiding that dialog then enters a due time in m_pending, while unregistered windows wait
 * in m_idleWindows. Both passes leave a window alone while Task_ui_manager counts tasks for it,
 * and report each destruction to Account. m_pending only borrows items that m_registered owns, so
 * a schedule must be erased before its item is let go.
 */
#include "clientcommonutil/dialog_destruct/dialog_destruct_manager.h"

#include <vector>

#include "client_flow/common/client_uistate.h"
#include "clientcommonutil/dialog_destruct/task_ui_manager.h"
#include "core/log/log.h"
#include "core/owner.h"
#include "core/task/start_member_task.h"
#include "core/task/task_sleep.h"
#include "core/time/server_time.h"
#include "host/host_ui.h"
#include "music/trans_center.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_dialog.h"
#include "platform/client_frame/tui_framework_imp/window_management/window_helpers.h"
#include "qos/qos_keys.h"
#include "qos/qos_manager.h"

namespace KOV_CLIENT {
namespace {

constexpr std::uint32_t kPassMs = 1000;

CRQosManger* Qos() {
  ITransCenter* hub = g_GetTransCenter();
  return hub != nullptr ? hub->EnsureQosManager() : nullptr;
}

// Installing this function's address at load time creates nothing. The manager and its task come
// into being at the first call.
Dialog_Destruct_Interface* MakeManager() { return Dialog_Destruct_Manager::GetInstance(); }

// From load time on the toolkit's dialogs reach the manager through it.
[[maybe_unused]] const bool g_makerInstalled = (g_SetDialogDestructMaker(&MakeManager), true);

// A window that is no dialog has no flag that could say it was shown again.
bool IsHidden(TUIWnd* window) {
  // A null window fails the cast as well and counts as hidden.
  auto* dialog = dynamic_cast<TUIDialog*>(window);
  return dialog == nullptr || dialog->IsHidden();
}

std::string NameOf(TUIWnd* window) {
  const char* name = window != nullptr ? window->GetResName() : nullptr;
  return name != nullptr ? name : "";
}

bool ShouldForget(DialogDestructItem* item) {
  DialogDestructOwner* owner = item->GetOwner();
  IDialogForgetChecker* checker = owner != nullptr ? owner->GetForgetChecker() : nullptr;
  return checker != nullptr && checker->ShouldForget(owner);
}

}  // namespace

Dialog_Destruct_Manager* Dialog_Destruct_Manager::GetInstance() {
  // Never deleted, because the task started by the constructor keeps working on this object.
  static const gsl::owner<Dialog_Destruct_Manager*> manager = new Dialog_Destruct_Manager();
  return &*manager;  // lent: the static keeps it
}

Dialog_Destruct_Manager::Dialog_Destruct_Manager() {
  g_LogInfo1("[dialog_destruct_manager] create manager");
  log_pieces("", LogCat::SystemLog, LogLevel::notice, 0, 0, "start task :", __FILE__, ": ", __LINE__);
  g_StartMemberTask(this, &Dialog_Destruct_Manager::TaskLoop);
}

Dialog_Destruct_Manager::~Dialog_Destruct_Manager() = default;

void Dialog_Destruct_Manager::TaskLoop(TaskToken& token) {
  for (;;) {
    DestroyIdleWindows();
    DestroyDueDialogs();
    g_TaskSleep(token, kPassMs);
  }
}

void Dialog_Destruct_Manager::Register(DialogDestructItem* item) {
  if (item == nullptr || item->GetDialog() == nullptr || item->GetOwner() == nullptr) return;
  std::unique_ptr<DialogDestructItem>& entry = m_registered[item->GetDialog()];
  // Registering the same item again must stop here, or the code below would drop its schedule.
  if (entry.get() == item) return;
  if (entry != nullptr) {
    m_pending.erase(entry.get());
    (void)entry.release();  // forgotten, not deleted: its registrant may still use it
  }
  entry.reset(item);
}

void Dialog_Destruct_Manager::OnDialogHidden(TUIWnd* dialog) {
  auto it = m_registered.find(dialog);
  if (it != m_registered.end()) ScheduleDestroy(it->second.get());
}

void Dialog_Destruct_Manager::DestroyWhenIdle(TUIWnd* window) {
  auto it = m_registered.find(window);
  if (it != m_registered.end()) {
    // Due time 0 lies before any positive server time, so the delay is skipped and the next pass
    // may destroy the dialog, provided it is still hidden and without tasks.
    m_pending[it->second.get()] = 0;
  } else {
    // For a window already held, try_emplace builds no second holder that could destroy it when
    // discarded.
    m_idleWindows.try_emplace(window, window);
  }
}

std::uint32_t Dialog_Destruct_Manager::GetDestroyedOfName(const std::string& name) const {
  auto it = m_destroyedNames.find(name);
  return it != m_destroyedNames.end() ? it->second : 0;
}

void Dialog_Destruct_Manager::ScheduleDestroy(DialogDestructItem* item) {
  TUIWnd* dialog = item->GetDialog();
  if (dialog == nullptr) return;
  if (!IsWindowTextEmpty(dialog->GetUIRootValue())) return;
  // Assignment restarts the delay on each hide: with a delay of 30, hiding at 100 and again at 120
  // moves the due time from 130 to 150.
  m_pending[item] = g_GetServerTime() + item->GetDestroyDelay();
}

std::int32_t Dialog_Destruct_Manager::GetWorkingSetKB() {
  CRQosManger* manager = Qos();
  // Both readings are then 0, so the memory total does not move.
  if (manager == nullptr) return 0;
  manager->SetIntValue(qos::kWorkingSetKB, 1);
  return manager->GetIntValue(qos::kWorkingSetKB);
}

void Dialog_Destruct_Manager::Account(const std::string& name, std::int32_t before, std::int32_t after) {
  auto [it, first] = m_destroyedNames.emplace(name, 1);
  if (first) {
    // Only the first destruction of a name changes the total: 5000 before and 4200 after adds
    // -800, and later ones just raise the count. The sum is formed in 64 bits so that it cannot
    // overflow midway.
    m_memoryTotal = static_cast<std::int32_t>(static_cast<std::int64_t>(m_memoryTotal) + after - before);
  } else {
    ++it->second;
  }
  ++m_destroyedCount;
  if (CRQosManger* manager = Qos()) manager->SetIntValue(qos::kDialogMemory, m_memoryTotal);
}

// Destroying runs foreign code that may hand the manager other windows, so
// each pass walks a copy and looks every entry up again.
void Dialog_Destruct_Manager::DestroyIdleWindows() {
  std::vector<TUIWnd*> windows;
  for (const auto& [window, held] : m_idleWindows) windows.push_back(window);
  Task_ui_manager* tasks = Task_ui_manager::GetInstance();
  for (TUIWnd* window : windows) {
    if (m_idleWindows.count(window) == 0 || tasks->GetTaskCount(window) > 0) continue;
    const std::int32_t before = GetWorkingSetKB();
    const std::string name = NameOf(window);
    // The entry leaves the map before the window is destroyed, so foreign code changing the map
    // cannot disturb it.
    m_idleWindows.extract(window).mapped().reset();
    Account(name, before, GetWorkingSetKB());
  }
}

void Dialog_Destruct_Manager::DestroyDueDialogs() {
  const std::int64_t now = g_GetServerTime();
  std::vector<DialogDestructItem*> items;
  for (const auto& [item, due] : m_pending) items.push_back(item);
  Task_ui_manager* tasks = Task_ui_manager::GetInstance();
  for (DialogDestructItem* item : items) {
    // The copied pointer may be stale by now; it is only compared as a key until found.
    auto entry = m_pending.find(item);
    if (entry == m_pending.end()) continue;
    TUIWnd* dialog = item->GetDialog();
    const std::uint32_t running = tasks->GetTaskCount(dialog);
    if (ShouldForget(item) || !IsHidden(dialog)) {
      // Only the schedule goes. The registration stays, so the next hide schedules the dialog
      // again.
      m_pending.erase(entry);
      continue;
    }
    if (!(now > entry->second) || running > 0) continue;
    // A pending item is its dialog's registered one: Register drops a
    // replaced item's schedule.
    auto registered = m_registered.extract(dialog);
    const std::int32_t before = GetWorkingSetKB();
    const std::string name = NameOf(dialog);
    m_pending.erase(entry);
    item->DestroyDialog();
    if (!registered.empty()) registered.mapped().reset();
    Account(name, before, GetWorkingSetKB());
    g_Log<LogCat::SystemLog, LogLevel::info>("[dialog_destruct_manager] delete dialog [", name, "]");
  }
}

}  // namespace KOV_CLIENT
