#pragma once
// Windows that hold a list of cells. The owning window supplies the cells
// (IContainerCell), the data items and the selection; the containers lay the
// cells out, show the current page, clip and scroll (the scrolling and paged
// containers derive from TUIContainerDD).
#include <cstdint>
#include <map>
#include <vector>

#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"

namespace KOV_CLIENT {

// A data item of a container, owned by it once it is in its list.
class IContainerItem {
 public:
  // The paged container deletes its items.
  virtual ~IContainerItem() = default;
  // The scrolling container gives its items back this way.
  virtual void Release() = 0;
};

// A cell of a container: a window of the owner that shows one item.
class IContainerCell {
 public:
  virtual void SetItem(IContainerItem* item) = 0;
  // Not used by the containers.
  virtual void CellReserved() {}
  virtual std::int64_t GetItemId() = 0;
  virtual TUIWnd* GetCellWnd() = 0;
  virtual void OnSelected() = 0;
  virtual void OnUnselected() = 0;

 protected:
  ~IContainerCell() = default;
};

// The plain group window.
class TUIGroupContainer : public TUIWindow {
 public:
  // The style block's size pair (15, 15) and mode value 10.
  TUIGroupContainer();
};

class TUIContainerDD : public TUIGroupContainer {
 public:
  // View index (0, 1, 2 ...) -> cell; the cells are the owner's.
  using CellMap = std::map<int, IContainerCell*>;
  // The data items, owned; each derived container releases them its own way.
  using ItemList = std::vector<IContainerItem*>;

  // OnSelected of the cell of index; nothing without one.
  virtual void SelectCell(int index);
  // OnUnselected of the cell of index; nothing without one.
  virtual void UnselectCell(int index);

  CellMap& Cells() { return m_cells; }
  ItemList& Items() { return m_items; }

 protected:
  // The cells in view-index order, missing ones left out.
  std::vector<IContainerCell*> CellsInOrder() const;

 private:
  CellMap m_cells;
  ItemList m_items;
};

}  // namespace KOV_CLIENT
