#pragma once
// The faces of conditioned pop-up windows: a pop-up is not shown directly but
// registered with the one conditioned-window manager, which shows, holds back
// or closes it by the client UI state and the pop-ups on screen. The toolkit's
// dialogs tell the manager through these faces; the manager and the window
// base live with the UI components. Frame thread only.
#include <cstdint>

namespace KOV_CLIENT {

class IAResourceWnd;
class I_ConditionedWndMng;
class I_StatusChangeStrategy;
class I_StatusRetainStrategy;

// What the strategies test.
struct UIStatusInfo {
  // In the manager's Update the highest type on screen (-1: none counts); on
  // a state switch the previous state.
  std::int32_t level = -1;
  // The client UI state to test (ClientUIStatus).
  std::int32_t status = 0;
};

// The condition record of a conditioned window.
struct CondWndInfo {
  // Priority; -1: none, the window neither waits for nor blocks others.
  std::int32_t type = 0;
  std::int32_t second_value = 0;  // not read by the manager
  // Not owned; both are set before the window registers.
  I_StatusRetainStrategy* retain = nullptr;
  I_StatusChangeStrategy* change = nullptr;
};

// Whether a shown window survives a UI state switch.
class I_StatusChangeStrategy {
 public:
  virtual bool Check(UIStatusInfo* status, CondWndInfo* info) = 0;

 protected:
  ~I_StatusChangeStrategy() = default;
};

// Whether a window may be on screen now.
class I_StatusRetainStrategy {
 public:
  virtual bool Check(UIStatusInfo* status, CondWndInfo* info) = 0;

 protected:
  ~I_StatusRetainStrategy() = default;
};

class I_ConditionedWnd {
 public:
  virtual ~I_ConditionedWnd() = default;
  // The process-wide manager (null before one is published).
  virtual I_ConditionedWndMng* GetManager() = 0;
  // Written by the manager while it lists the window.
  virtual void SetRegistered(bool registered) = 0;
  // Set by the manager while it calls into the window; the manager never
  // removes a busy window.
  virtual void SetBusy(bool busy) = 0;
  virtual bool IsBusy() = 0;
  virtual bool CheckRetain(UIStatusInfo* status) = 0;
  virtual bool CheckChange(UIStatusInfo* status) = 0;
  virtual const char* GetCondWndName() = 0;
  virtual CondWndInfo* GetCondInfo() = 0;
  virtual bool IsCondWndVisible() = 0;
  // Each frame while waiting or shown.
  virtual void UpdateCondWnd(std::int32_t elapsed_ms) = 0;
  virtual void ShowCondWnd(bool show) = 0;
  virtual void HideCondWnd() = 0;
  // Whether it may queue while a window of its name waits.
  virtual bool AllowsDuplicate() = 0;
  // False exempts the window from the strategies.
  virtual bool IsConditional() = 0;
  virtual void SetConditional(bool conditional) = 0;
  virtual bool IsDialog() = 0;
  // The resource side to download before showing; null: nothing to fetch.
  virtual IAResourceWnd* GetAResourceWnd() = 0;
  virtual bool TreatAsDialog() = 0;
  // Whether the pop-up mode ends when this is the top window left.
  virtual bool ReleasesPopupMode() = 0;
  // After the manager removed the window; the answer is not used.
  virtual bool OnCondWndRemoved() { return false; }
};

class I_ConditionedWndMng {
 public:
  virtual ~I_ConditionedWndMng() = default;
  // Queues the window (null ignored).
  virtual void RegisterWnd(I_ConditionedWnd* window) = 0;
  // Takes the window out wherever it is, hiding it; a busy one stays.
  virtual void UnregisterWnd(I_ConditionedWnd* window) = 0;
  // Hides and drops the windows named name (all_but_name: the others).
  virtual void CloseByName(const char* name, bool all_but_name) = 0;
  virtual void CloseAll() = 0;
  virtual bool IsManaged(I_ConditionedWnd* window) = 0;
  // The per-frame step.
  virtual void Update(std::int32_t elapsed_ms) = 0;
  virtual void HideAllDialogs() = 0;
  virtual void DropWaitingDialogs() = 0;
  virtual void CloseAllDialogs() = 0;
  virtual void SetCheckConditions(bool check) = 0;
  virtual void SetQueuePaused(bool paused) = 0;
  // Told by a dialog that opened or closed.
  virtual void OnWndShowChanged(I_ConditionedWnd* window, bool shown) = 0;
};

}  // namespace KOV_CLIENT
