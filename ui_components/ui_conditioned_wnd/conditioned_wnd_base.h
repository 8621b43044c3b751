#pragma once
// The second base of every pop-up window that may appear only in certain
// client UI states: it keeps the window's name, condition record and flags
// for the conditioned-window manager. A concrete class supplies
// IsCondWndVisible and ShowCondWnd and points the record at its strategies
// before it registers.
#include <cstdint>
#include <string>

#include "platform/client_frame/tui_framework_imp/window_management/conditioned_wnd_interface.h"

namespace KOV_CLIENT {

class ConditionedWndBase : public I_ConditionedWnd {
 public:
  ConditionedWndBase() = default;
  ConditionedWndBase(const ConditionedWndBase&) = delete;
  ConditionedWndBase& operator=(const ConditionedWndBase&) = delete;
  // A window the manager lists leaves it. The concrete class is gone by
  // now, so the manager's hiding reaches nothing of it.
  ~ConditionedWndBase() override;

  // The process-wide manager.
  I_ConditionedWndMng* GetManager() override;
  void SetRegistered(bool registered) override { m_registered = registered; }
  void SetBusy(bool busy) override { m_busy = busy; }
  bool IsBusy() override { return m_busy; }
  // The strategies' answers on the own condition record; false without one.
  bool CheckRetain(UIStatusInfo* status) override;
  bool CheckChange(UIStatusInfo* status) override;
  const char* GetCondWndName() override { return m_name.c_str(); }
  CondWndInfo* GetCondInfo() override { return &m_condInfo; }
  void UpdateCondWnd(std::int32_t) override {}
  // ShowCondWnd (false).
  void HideCondWnd() override;
  bool AllowsDuplicate() override { return m_allowsDuplicate; }
  bool IsConditional() override { return m_conditional; }
  void SetConditional(bool conditional) override { m_conditional = conditional; }
  // A TUIDialog, or whatever TreatAsDialog says.
  bool IsDialog() override;
  IAResourceWnd* GetAResourceWnd() override { return nullptr; }
  bool TreatAsDialog() override { return false; }
  bool ReleasesPopupMode() override { return false; }

  virtual void SetCondWndName(const char* name);
  bool IsRegistered() const { return m_registered; }

 protected:
  void SetAllowsDuplicate(bool allows) { m_allowsDuplicate = allows; }

 private:
  bool m_registered = false;
  bool m_busy = false;
  bool m_conditional = true;
  std::string m_name;
  bool m_allowsDuplicate = false;
  CondWndInfo m_condInfo;
  bool m_destroying = false;
};

}  // namespace KOV_CLIENT
