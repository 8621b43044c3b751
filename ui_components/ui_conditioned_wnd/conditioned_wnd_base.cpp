/*
 * Tests a window against its own retain and change strategies, passes a hide request on to its
 * show method, and signs the window off from the manager on destruction.
 */
#include "ui_components/ui_conditioned_wnd/conditioned_wnd_base.h"

#include "platform/client_frame/tui_framework_imp/tui_control/tui_dialog.h"
#include "ui_components/ui_conditioned_wnd/conditionedwndmng.h"

namespace KOV_CLIENT {

ConditionedWndBase::~ConditionedWndBase() {
  // Set before UnregisterWnd, because the manager calls back into HideCondWnd from there.
  m_destroying = true;
  I_ConditionedWndMng* manager = GetManager();
  if (manager != nullptr && m_registered) manager->UnregisterWnd(this);
}

I_ConditionedWndMng* ConditionedWndBase::GetManager() { return GetConditionedWndMng(); }

bool ConditionedWndBase::CheckRetain(UIStatusInfo* status) {
  return m_condInfo.retain != nullptr && m_condInfo.retain->Check(status, &m_condInfo);
}

bool ConditionedWndBase::CheckChange(UIStatusInfo* status) {
  return m_condInfo.change != nullptr && m_condInfo.change->Check(status, &m_condInfo);
}

// While the base is destroyed ShowCondWnd is no longer the concrete class's.
void ConditionedWndBase::HideCondWnd() {
  if (!m_destroying) ShowCondWnd(false);
}

bool ConditionedWndBase::IsDialog() { return dynamic_cast<TUIDialog*>(this) != nullptr || TreatAsDialog(); }

// Null becomes an empty name, so GetCondWndName never hands the manager's strcmp a null.
void ConditionedWndBase::SetCondWndName(const char* name) { m_name = name != nullptr ? name : ""; }

}  // namespace KOV_CLIENT
