#include "platform/client_frame/tui_framework_imp/tui_control/tui_tab_container.h"

#include <cstdint>

#include "core/signal/slot.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace KOV_CLIENT {
namespace {

// A checked tab is disabled, so that it cannot be clicked again.
void SetTabChecked(TUITabBox* tab, bool checked) {
  if (tab == nullptr) return;
  tab->SetEnable(!checked);
  tab->SetChecked(checked);
}

}  // namespace

TUITabBox::~TUITabBox() = default;

void TUITabBox::OnCheckChanged() {
  if (IUIWidgetObserver* observer = Observer()) observer->OnTabClicked(this, true);
}

TUITabContainer::~TUITabContainer() = default;

int TUITabContainer::CreateRegistered(TUIWnd* parent, int) {
  const int rc = TUIWnd::CreateChild(parent);
  if (rc != 0) return rc;
  if (IUIWidgetObserver* observer = Observer()) observer->RegisterWidget(this, "TUITabContainer");
  return 0;
}

int TUITabContainer::AddTab(TUITabBox* tab, TUIWindow* page) {
  if (tab == nullptr || page == nullptr) return -1;
  const int index = static_cast<int>(m_tabs.size());
  m_tabs.push_back(tab);
  m_pages.push_back(page);
  tab->SetInstanceID(index);
  tab->SetCheckConnection(
      CSlot<wnd_signal::kCheckEventA, TUITabContainer>::Connect(*tab, this, &TUITabContainer::SelectTab));
  tab->ShowWindow(true);
  SetTabChecked(tab, index == 0);
  page->ShowWindow(index == 0);
  return index;
}

TUITabBox* TUITabContainer::GetTab(int index) {
  return index >= 0 && index < static_cast<int>(m_tabs.size()) ? m_tabs[index] : nullptr;
}

TUIWindow* TUITabContainer::GetPage(int index) {
  return index >= 0 && index < static_cast<int>(m_pages.size()) ? m_pages[index] : nullptr;
}

void TUITabContainer::Release(int index) {
  SetTabChecked(GetTab(index), false);
  if (TUIWindow* page = GetPage(index)) page->ShowWindow(false);
}

void TUITabContainer::Take(int index) {
  SetTabChecked(GetTab(index), true);
  if (TUIWindow* page = GetPage(index)) page->ShowWindow(true);
}

void TUITabContainer::ShowTab(int index, bool force) {
  if (index == m_current && !force) return;
  Release(m_current);
  Take(index);
  m_current = index;
}

void TUITabContainer::SetLayoutOffset(int a, int b) {
  m_layoutOffset[0] = a;
  m_layoutOffset[1] = b;
  Relayout();
}

void TUITabContainer::SetLayoutFlag(bool flag) {
  m_layoutFlag = flag;
  Relayout();
}

void TUITabContainer::RemoveAllTabs() {
  m_current = 0;
  for (TUIWindow* page : m_pages) page->ShowWindow(false);
  for (TUITabBox* tab : m_tabs) {
    tab->ShowWindow(false);
    tab->Disconnect(wnd_signal::kCheckEventA, tab->GetCheckConnection());
  }
  m_tabs.clear();
  m_pages.clear();
}

void TUITabContainer::SelectTab(int index, bool checked) {
  if (m_locked) {
    if (index != m_current) SetTabChecked(GetTab(index), false);
    return;
  }
  if (checked) {
    if (index == m_current) return;
    // Listeners answer through the flag, synchronously, while it lives.
    bool allowed = true;
    EmitSignal(wnd_signal::kTabSwitching, static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(&allowed)), index);
    if (allowed) {
      Release(m_current);
      Take(index);
      m_current = index;
    }
    if (IUIWidgetObserver* observer = Observer()) observer->OnTabSelected(this, index);
    return;
  }
  if (m_recheck) SetTabChecked(GetTab(m_current), true);
}

}  // namespace KOV_CLIENT
