#pragma once
// The conditioned-window manager: pop-up windows register with it and it
// shows them in its per-frame Update only when the current client UI state
// and the windows on screen allow it, one download of missing A-resources at
// a time, and closes shown ones again when the state moves on. The client
// stage owns one, publishes it with SetConditionedWndMng, ticks it every
// frame and tells it of every state switch. Frame thread only; the busy flag
// keeps a window's own show and hide code from having it removed twice.
//
// The manager sets a window's registered flag while it lists the window, so
// that a window destroyed while it waits, downloads or shows takes itself
// out; a window unregistered meanwhile is never shown by its download task.
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>

#include "corekit/task_scheduler.h"
#include "platform/client_frame/tui_framework_imp/window_management/conditioned_wnd_interface.h"

namespace KOV_CLIENT {

class HostUI;

// An extra condition of the manager's condition map.
class I_CondWndCondition {
 public:
  // Whether window may show.
  virtual bool CanShow(I_ConditionedWnd* window) = 0;

 protected:
  ~I_CondWndCondition() = default;
};

class ConditionedWndMng : public I_ConditionedWndMng {
 public:
  ConditionedWndMng() = default;
  ConditionedWndMng(const ConditionedWndMng&) = delete;
  ConditionedWndMng& operator=(const ConditionedWndMng&) = delete;
  // Frees its lists without touching the windows; a published manager stops
  // being the process-wide one. No download task of it may still wait.
  ~ConditionedWndMng() override;

  // Set by the owner right after construction; without it there is no
  // pop-up mode, value service or download.
  void SetHostUI(HostUI* host_ui) { m_hostUI = host_ui; }
  HostUI* GetHostUI() const { return m_hostUI; }

  // Queued unless a window of its name waits and it allows no duplicate;
  // the host's value service records its resource name (value 10025).
  void RegisterWnd(I_ConditionedWnd* window) override;
  void UnregisterWnd(I_ConditionedWnd* window) override;
  void CloseByName(const char* name, bool all_but_name) override;
  void CloseAll() override;
  bool IsManaged(I_ConditionedWnd* window) override;
  void Update(std::int32_t elapsed_ms) override;
  // Hides the shown dialogs ("Hide All Dialog!!!"), drops the waiting ones.
  void HideAllDialogs() override;
  void DropWaitingDialogs() override;
  void CloseAllDialogs() override;
  void SetCheckConditions(bool check) override { m_checkConditions = check; }
  void SetQueuePaused(bool paused) override { m_queuePaused = paused; }
  // The cloud bridge hears one push when the first prioritised pop-up opens
  // and one pop when the last one closes.
  void OnWndShowChanged(I_ConditionedWnd* window, bool shown) override;

  // Closes the shown windows that do not survive the switch, then records
  // the new state as the current one.
  virtual void OnUIStatusChanged(std::int32_t previous, std::int32_t status);
  virtual bool ReservedA() { return true; }
  virtual void ReservedB(std::int32_t) {}

  // What the manager holds.
  const std::list<I_ConditionedWnd*>& GetWaiting() const { return m_waiting; }
  const std::set<I_ConditionedWnd*>& GetShown() const { return m_shown; }
  const std::list<I_ConditionedWnd*>& GetDownloading() const { return m_downloading; }
  I_ConditionedWnd* GetPendingWindow() const { return m_pendingWindow; }
  bool IsDownloadPending() const { return m_downloadPending != 0; }

 private:
  struct Condition {
    std::int32_t value = 0;
    bool enabled = false;
    I_CondWndCondition* condition = nullptr;
  };

  // With the busy flag around the call.
  static void HideWnd(I_ConditionedWnd* window);
  static void CloseWnd(I_ConditionedWnd* window);
  void ShowWnd(I_ConditionedWnd* window);
  // A window the manager no longer lists.
  static void Leave(I_ConditionedWnd* window) { window->SetRegistered(false); }
  // Takes the matching windows that are not busy out of a list and hides them.
  void DropWaiting(const std::function<bool(I_ConditionedWnd*)>& matches);
  void DropShown(const std::function<bool(I_ConditionedWnd*)>& matches);
  bool CheckConditions(I_ConditionedWnd* window);
  bool Qualifies(I_ConditionedWnd* window, UIStatusInfo* status);
  void UpdatePopupMode(bool window_left);
  std::int32_t TopType() const;
  bool IsDownloading(I_ConditionedWnd* window) const;
  void DownloadTask(TaskToken& token, I_ConditionedWnd* window);

  std::list<I_ConditionedWnd*> m_waiting;
  std::set<I_ConditionedWnd*> m_shown;
  std::list<I_ConditionedWnd*> m_downloading;
  std::map<std::string, Condition> m_conditions;
  bool m_shownChanged = false;
  bool m_checkConditions = false;
  I_ConditionedWnd* m_pendingWindow = nullptr;
  std::int32_t m_downloadPending = 0;
  HostUI* m_hostUI = nullptr;
  bool m_queuePaused = false;
};

// Publishes manager as the process-wide one; null only logs "set null cond
// wnd mng" and keeps the manager published before.
void SetConditionedWndMng(I_ConditionedWndMng* manager);
// The process-wide manager; null before one is published.
I_ConditionedWndMng* GetConditionedWndMng();
// The client UI state the manager tests: 0 until the first switch.
std::int32_t GetConditionedWndUIStatus();

}  // namespace KOV_CLIENT
