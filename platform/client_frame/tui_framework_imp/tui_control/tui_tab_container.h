#pragma once
// The tab container pairs tab boxes with page windows and shows the page of
// the checked tab. The checked tab is always disabled, so that it cannot be
// clicked again. Tabs and pages belong to the layout: the container keeps
// plain pointers and never deletes them.
#include <vector>

#include "platform/client_frame/tui_framework_imp/tui_control/tui_check_box.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"

namespace KOV_CLIENT {

// The check box used as a tab: a click reports itself as a tab click.
class TUITabBox : public TUICheckBox {
 public:
  ~TUITabBox() override;
  // The widget observer's OnTabClicked (this, true) in place of the state.
  void OnCheckChanged() override;
};

class TUITabContainer : public TUIWindow {
 public:
  ~TUITabContainer() override;

  // TUIWnd::CreateChild (parent); on success the widget observer hears of a
  // "TUITabContainer" and the answer is 0. The second value is not used.
  virtual int CreateRegistered(TUIWnd* parent, int unused);
  // -1 when either is null (nothing changes); otherwise the new tab's index,
  // which the tab's signals carry from now on. The tab is shown and its
  // check signal leads to SelectTab; the first tab starts checked and
  // disabled with its page shown, the others enabled, unchecked and hidden.
  virtual int AddTab(TUITabBox* tab, TUIWindow* page);
  // Empty here: windows that lay their tabs out themselves put it here.
  virtual void Relayout() {}
  // Null out of range.
  virtual TUITabBox* GetTab(int index);
  // When index is not the current one, or with force: the current tab is
  // released (enabled, unchecked, page hidden) and tab index taken
  // (disabled, checked, page shown). No signal, no observer call.
  virtual void ShowTab(int index, bool force);
  // Null out of range.
  virtual TUIWindow* GetPage(int index);
  // Each stores its values, then Relayout.
  virtual void SetLayoutOffset(int a, int b);
  virtual void SetLayoutFlag(bool flag);
  virtual void TabReserved() {}
  // Hides every page and tab and cuts every tab's check signal off; the
  // lists are emptied, nothing is deleted.
  virtual void RemoveAllTabs();
  // The check signal of tab index. Locked: another tab is unchecked again.
  // Checked (another tab than the current): wnd_signal::kTabSwitching, whose
  // listeners may clear the allowed flag; allowed, the switch; either way
  // the observer's OnTabSelected. Unchecked with recheck set: the current
  // tab is checked again.
  virtual void SelectTab(int index, bool checked);

  // Tab switching refused while locked.
  void SetLocked(bool locked) { m_locked = locked; }
  // An unchecked current tab is checked again.
  void SetRecheck(bool recheck) { m_recheck = recheck; }
  int GetCurrent() const { return m_current; }
  int TabCount() const { return static_cast<int>(m_tabs.size()); }

 protected:
  // Layout values kept for windows that lay their tabs out themselves.
  int m_tabWidth = 90;
  int m_tabHeight = 40;
  int m_tabGap = 10;
  bool m_layoutFlag = false;
  int m_layoutOffset[2] = {0, 0};

 private:
  // Enabled and unchecked; the page hidden (each when it exists).
  void Release(int index);
  // Disabled and checked; the page shown (each when it exists).
  void Take(int index);

  std::vector<TUITabBox*> m_tabs;
  std::vector<TUIWindow*> m_pages;
  int m_current = 0;
  bool m_locked = false;
  bool m_recheck = false;
};

}  // namespace KOV_CLIENT
