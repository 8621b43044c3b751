#pragma once
// The paged cell container: a page of items at a time in its cells, driven
// by bound page buttons, a page edit box and a page label. A page size of 0
// or less means no paging: the cells show the items from the first index.
#include <cstdint>

#include "platform/client_frame/tui_framework_imp/tui_control/tui_container.h"

namespace KOV_CLIENT {

class TUIButton;
class TUIEditBox;
class TUIStaticText;

class TUINavigationContainerDD : public TUIContainerDD {
 public:
  // Deletes every item.
  ~TUINavigationContainerDD() override;

  // The window's own refresh, then the page's: brings the first index into
  // the items (a page size at a time, or to 0 without paging), shows the
  // page number, "page/count" and the six buttons' states, fills the cells
  // from the first index with their selection, and hides the cells after
  // the last one filled.
  void Refresh() override;
  // Each with Refresh: first index 0; one page back (not below 0); one page
  // on while that is within the items.
  void GoFirstPage();
  void GoPreviousPage();
  void GoNextPage();
  // With paging only: the first index of the last page, then Refresh.
  void GoLastPage();
  // The bound edit box's text read as atoi does; a page n > 0 whose first
  // index (n - 1) * page size lies within the items is shown, anything else
  // changes nothing.
  void GoTypedPage();

  // Layout keys "BindFrontPageButton", "BindLastPageButton",
  // "BindNextPageButton", "BindEndPageButton" (first, previous, next and
  // last page), "BindEditBox" (its four edit signals type a page) and
  // "BindStaticText". A bound control is kept and shown; null is ignored.
  void BindFrontPageButton(TUIButton* button);
  void BindLastPageButton(TUIButton* button);
  void BindNextPageButton(TUIButton* button);
  void BindEndPageButton(TUIButton* button);
  void BindEditBox(TUIEditBox* edit_box);
  void BindStaticText(TUIStaticText* label);

  // The owner's settings.
  void SetPageSize(int size) { m_pageSize = size; }
  void SetFirstIndex(int index) { m_firstIndex = index; }
  void SetPageCount(int count) { m_pageCount = count; }
  void SetSelectedId(std::int64_t id) { m_selectedId = id; }
  // Receives the page number on every refresh with paging (null: none).
  void SetPageNumberOutput(int* output) { m_pageNumberOutput = output; }
  // Enabled while the page number less (back) or plus (forward) the jump
  // distance stays within 0 .. page count.
  void SetJumpButtons(TUIButton* back, TUIButton* forward);
  void SetJumpDistance(int distance) { m_jumpDistance = distance; }

  int GetPageSize() const { return m_pageSize; }
  int GetFirstIndex() const { return m_firstIndex; }
  int GetPageCount() const { return m_pageCount; }
  std::int64_t GetSelectedId() const { return m_selectedId; }

 private:
  // Keeps button in slot, connects its click to command and shows it.
  void BindButton(TUIButton*& slot, TUIButton* button, void (TUINavigationContainerDD::*command)());
  void ShowPageState();
  void FillCells();

  int m_pageSize = 0;
  int m_firstIndex = 0;
  int m_pageCount = 0;
  std::int64_t m_selectedId = 0;
  TUIButton* m_firstPageButton = nullptr;
  TUIButton* m_previousPageButton = nullptr;
  TUIButton* m_nextPageButton = nullptr;
  TUIButton* m_lastPageButton = nullptr;
  TUIEditBox* m_editBox = nullptr;
  TUIStaticText* m_label = nullptr;
  int* m_pageNumberOutput = nullptr;
  TUIButton* m_jumpBackButton = nullptr;
  TUIButton* m_jumpForwardButton = nullptr;
  int m_jumpDistance = 10;
};

}  // namespace KOV_CLIENT
