/*
 * Shows a list of items one page at a time in a fixed set of cells. All navigation works by
 * changing m_firstIndex and calling Refresh, which first brings the index into range, then updates
 * the page controls, then fills the cells. The page count comes from the owner and is not derived
 * from the items, so the owner must keep it in step with the list and the page size.
 */
#include "platform/client_frame/tui_framework_imp/tui_control/tui_navigation_container.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "core/signal/slot.h"
#include "core/text/str_to_number.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_button.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_edit_box.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_static_text.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace KOV_CLIENT {
namespace {

using Self = TUINavigationContainerDD;

// An index computed in 64 bits, brought back to 0 .. INT_MAX.
int IndexOf(long long value) {
  // Callers compute in 64 bits so that sums and products cannot overflow an int; a negative result
  // becomes 0, the first item.
  return static_cast<int>(std::clamp<long long>(value, 0, std::numeric_limits<int>::max()));
}

void SetEnabled(TUIButton* button, bool enable) {
  if (button != nullptr) button->SetEnable(enable);
}

}  // namespace

TUINavigationContainerDD::~TUINavigationContainerDD() {
  // The container owns its items, so they must come from new and not be deleted elsewhere.
  // Clearing the list leaves no dangling pointers for the base destructor, which runs next.
  for (IContainerItem* item : Items()) delete item;
  Items().clear();
}

void TUINavigationContainerDD::Refresh() {
  TUIContainerDD::Refresh();
  const long long count = static_cast<long long>(Items().size());
  if (count == 0 || m_firstIndex < 0) {
    m_firstIndex = 0;
  } else if (m_firstIndex >= count) {
    // Lowered a page size at a time until inside the items; without paging
    // no step would ever get there.
    if (m_pageSize > 0) {
      // Does the lowering in one division instead of a loop. With index 40, 25 items and page size
      // 10: (40 - 25) / 10 + 1 = 2 steps, giving 20. If a step passes below zero, IndexOf makes it
      // 0.
      const long long steps = (m_firstIndex - count) / m_pageSize + 1;
      m_firstIndex = IndexOf(m_firstIndex - steps * m_pageSize);
    } else {
      m_firstIndex = 0;
    }
  }
  // Both calls rely on the index settled above: the page number is computed from it and the cells
  // read the items from it.
  ShowPageState();
  FillCells();
}

void TUINavigationContainerDD::ShowPageState() {
  TUIButton* buttons[] = {m_firstPageButton, m_previousPageButton, m_nextPageButton,
                          m_lastPageButton,  m_jumpBackButton,     m_jumpForwardButton};
  // Returning here also keeps the division below from a zero page size. The page number output is
  // not written in this case.
  if (m_pageSize <= 0) {
    if (m_editBox != nullptr) m_editBox->SetText("1");
    if (m_label != nullptr) m_label->SetText("1/1");
    for (TUIButton* button : buttons) SetEnabled(button, false);
    return;
  }
  // Pages count from 1: index 20 with page size 10 is page 3.
  const int page = m_firstIndex / m_pageSize + 1;
  if (m_pageNumberOutput != nullptr) *m_pageNumberOutput = page;
  char text[32];
  std::snprintf(text, sizeof text, "%d", page);
  if (m_editBox != nullptr) m_editBox->SetText(text);
  std::snprintf(text, sizeof text, "%d/%d", page, m_pageCount);
  if (m_label != nullptr) m_label->SetText(text);
  SetEnabled(m_firstPageButton, page > 1);
  SetEnabled(m_previousPageButton, page > 1);
  const bool more = m_pageCount > 1 && page < m_pageCount;
  SetEnabled(m_nextPageButton, more);
  SetEnabled(m_lastPageButton, more);
  // Widened so that page plus or minus a large distance cannot overflow. At page 5 of 12 with
  // distance 10, forward is off because 15 > 12.
  const long long jump = m_jumpDistance;
  SetEnabled(m_jumpForwardButton, page + jump <= m_pageCount);
  SetEnabled(m_jumpBackButton, page - jump >= 0);
}

void TUINavigationContainerDD::FillCells() {
  const CellMap& cells = Cells();
  const int cell_count = static_cast<int>(cells.size());
  const int item_count = static_cast<int>(Items().size());
  int filled = 0;
  for (int i = m_firstIndex; i < item_count && i - m_firstIndex < cell_count; ++i) {
    const int k = i - m_firstIndex;
    // Counted before the lookup, so a missing or null cell still uses up its item and the later
    // items keep their places.
    filled = k + 1;
    auto it = cells.find(k);
    if (it == cells.end() || it->second == nullptr) continue;
    IContainerCell* cell = it->second;
    cell->SetItem(Items()[i]);
    if (TUIWnd* window = cell->GetCellWnd()) window->ShowWindow(true);
    // Asked after SetItem, so that the comparison uses the item just placed. Every filled cell
    // gets one of the two calls, which clears a selection left from the previous page.
    if (cell->GetItemId() == m_selectedId) {
      cell->OnSelected();
    } else {
      cell->OnUnselected();
    }
  }
  // With first index 20, 23 items and 10 cells, cells 0 to 2 are filled and those from key 3 on
  // are hidden. With no items, hiding starts at key 0.
  for (auto it = cells.lower_bound(filled); it != cells.end(); ++it)
    if (it->second != nullptr)
      if (TUIWnd* window = it->second->GetCellWnd()) window->ShowWindow(false);
}

void TUINavigationContainerDD::GoFirstPage() {
  m_firstIndex = 0;
  Refresh();
}

void TUINavigationContainerDD::GoPreviousPage() {
  m_firstIndex = IndexOf(static_cast<long long>(m_firstIndex) - m_pageSize);
  Refresh();
}

void TUINavigationContainerDD::GoNextPage() {
  const long long next = static_cast<long long>(m_firstIndex) + m_pageSize;
  // Tested against the items, not the owner's page count. On the last page the index stays, but
  // Refresh still runs.
  if (next < static_cast<long long>(Items().size())) m_firstIndex = static_cast<int>(next);
  Refresh();
}

void TUINavigationContainerDD::GoLastPage() {
  if (m_pageSize <= 0) return;
  const int count = static_cast<int>(Items().size());
  // 25 items at page size 10 give 20. An exact multiple such as 20 gives 20, one past the last
  // item, and Refresh then lowers it to 10, so this step depends on that correction.
  m_firstIndex = std::max(count - count % m_pageSize, 0);
  Refresh();
}

void TUINavigationContainerDD::GoTypedPage() {
  if (m_editBox == nullptr) return;
  const int n = g_LeadingNumberOrZero<int>(m_editBox->GetText().c_str());
  if (n <= 0) return;
  // Page 3 at size 10 starts at index 20, so it needs at least 21 items. Without paging the result
  // is 0 or less and ends as index 0.
  const long long first = (static_cast<long long>(n) - 1) * m_pageSize;
  if (first >= static_cast<long long>(Items().size())) return;
  m_firstIndex = IndexOf(first);
  // Refresh writes the page number back to the edit box, so with paging a typed "2abc" becomes
  // "2".
  Refresh();
}

void TUINavigationContainerDD::BindButton(TUIButton*& slot, TUIButton* button, void (Self::*command)()) {
  if (button == nullptr) return;
  // The slot is what ShowPageState later enables or disables. The button is not owned, so it must
  // outlive its use here.
  slot = button;
  CSlot<wnd_signal::kButtonClick, Self>::Connect(*button, this, command);
  button->ShowWindow(true);
}

void TUINavigationContainerDD::BindFrontPageButton(TUIButton* button) {
  BindButton(m_firstPageButton, button, &Self::GoFirstPage);
}

void TUINavigationContainerDD::BindLastPageButton(TUIButton* button) {
  BindButton(m_previousPageButton, button, &Self::GoPreviousPage);
}

void TUINavigationContainerDD::BindNextPageButton(TUIButton* button) {
  BindButton(m_nextPageButton, button, &Self::GoNextPage);
}

void TUINavigationContainerDD::BindEndPageButton(TUIButton* button) {
  BindButton(m_lastPageButton, button, &Self::GoLastPage);
}

void TUINavigationContainerDD::BindEditBox(TUIEditBox* edit_box) {
  if (edit_box == nullptr) return;
  m_editBox = edit_box;
  // All four signals lead to the same method, so one edit may run it more than once; repeating it
  // for the same text gives the same page.
  CSlot<wnd_signal::kEditEvent, Self>::Connect(*edit_box, this, &Self::GoTypedPage);
  CSlot<wnd_signal::kEditTextChanged, Self>::Connect(*edit_box, this, &Self::GoTypedPage);
  CSlot<wnd_signal::kEditEventA, Self>::Connect(*edit_box, this, &Self::GoTypedPage);
  CSlot<wnd_signal::kEditEventB, Self>::Connect(*edit_box, this, &Self::GoTypedPage);
  edit_box->ShowWindow(true);
}

void TUINavigationContainerDD::BindStaticText(TUIStaticText* label) {
  if (label == nullptr) return;
  m_label = label;
  label->ShowWindow(true);
}

void TUINavigationContainerDD::SetJumpButtons(TUIButton* back, TUIButton* forward) {
  // Kept only to be enabled or disabled: unlike the bound buttons, no click is connected and they
  // are not shown here. Null is accepted and clears the slot.
  m_jumpBackButton = back;
  m_jumpForwardButton = forward;
}

}  // namespace KOV_CLIENT
