/*
 * Passes selection changes to the cell at a view index, treating a null entry like an absent one.
 */
#include "platform/client_frame/tui_framework_imp/tui_control/tui_container.h"

namespace KOV_CLIENT {

TUIGroupContainer::TUIGroupContainer() {
  if (WndData* data = GetWndData()) {
    data->size_pair[0] = 15;
    data->size_pair[1] = 15;
    data->mode = 10;
  }
}

void TUIContainerDD::SelectCell(int index) {
  auto it = m_cells.find(index);
  if (it != m_cells.end() && it->second != nullptr) it->second->OnSelected();
}

void TUIContainerDD::UnselectCell(int index) {
  auto it = m_cells.find(index);
  if (it != m_cells.end() && it->second != nullptr) it->second->OnUnselected();
}

// A position in the result need not equal the view index: with keys 0, 1, 2 and null at 1,
// position 1 holds cell 2.
std::vector<IContainerCell*> TUIContainerDD::CellsInOrder() const {
  std::vector<IContainerCell*> cells;
  cells.reserve(m_cells.size());
  for (const auto& [index, cell] : m_cells)
    if (cell != nullptr) cells.push_back(cell);
  return cells;
}

}  // namespace KOV_CLIENT
