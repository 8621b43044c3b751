#include "platform/client_frame/tui_framework_imp/tui_control/tui_scroll_bar_container.h"

#include <algorithm>

#include "platform/client_frame/tui_framework_imp/tui_animation/tui_scissor_ani.h"
#include "platform/client_frame/tui_framework_imp/tui_control/rect_arithmetic.h"

namespace KOV_CLIENT {
namespace {

UIPoint PositionOf(IContainerCell* cell) {
  TUIWnd* window = cell->GetCellWnd();
  IUIWnd* native = window != nullptr ? window->GetNativeWnd() : nullptr;
  return native != nullptr ? *native->GetPosition() : UIPoint{};
}

void MoveCell(IContainerCell* cell, const UIPoint& position) {
  if (TUIWnd* window = cell->GetCellWnd()) window->MoveTo(position.x, position.y);
}

}  // namespace

TUIScrollBarContainerDD::TUIScrollBarContainerDD() {
  if (WndData* data = m_scissorWindow.GetWndData()) {
    data->rect = UIRect{0, 554, 948, 0};
    data->values_b[0] = 0;
    data->values_b[1] = 0;
  }
}

TUIScrollBarContainerDD::~TUIScrollBarContainerDD() {
  for (IContainerItem* item : Items())
    if (item != nullptr) item->Release();
  Items().clear();
  Cells().clear();
}

int TUIScrollBarContainerDD::CreateChild(TUIWnd* parent) {
  const bool had_native = GetNativeWnd() != nullptr;
  const int rc = TUIWnd::CreateChild(parent);
  // A failed or repeated create leaves the embedded windows as they are.
  if (had_native || GetNativeWnd() == nullptr) return rc;
  m_scissorWindow.CreateChild(this);
  m_scissorWindow.ShowWindow(false);
  m_listWindow.SetDataName("m_listwindow");
  if (WndData* data = m_listWindow.GetWndData()) {
    data->values_b[0] = 0;
    data->values_b[1] = 0;
    data->rect = UIRect{0, 1, 1, 0};
  }
  m_listWindow.CreateChild(this);
  m_defaultRect = UIRect{0, 250, 175, 50};
  if (IUIWnd* list = m_listWindow.GetNativeWnd()) {
    m_clip = new TUIScissor_Ani(GetHostUI(), ClipRect());
    m_clip->SetTarget(&m_scissorWindow);
    m_clip->SetEnabled(false);
    list->AttachAnimation(m_clip);
  }
  OnNativeEventC();
  return rc;
}

UIRect TUIScrollBarContainerDD::ClipRect() {
  IUIWnd* scissor = m_scissorWindow.GetNativeWnd();
  if (scissor == nullptr) return UIRect{};
  UIRect rect = *scissor->GetRect();
  UIPoint origin{};
  scissor->CopyPosition(&origin);
  rect.left = tui_rect::Sum(rect.left, origin.x);
  rect.right = tui_rect::Sum(rect.right, origin.x);
  rect.top = tui_rect::Sum(rect.top, origin.y);
  rect.bottom = tui_rect::Sum(rect.bottom, origin.y);
  return rect;
}

void TUIScrollBarContainerDD::UpdateClip() {
  if (m_clip != nullptr) m_clip->SetRect(ClipRect());
}

void TUIScrollBarContainerDD::ShowWindow(bool show) {
  UpdateClip();
  TUIContainerDD::ShowWindow(show);
}

void TUIScrollBarContainerDD::OnNativeEventC() {
  UpdateClip();
  if (m_tidyRows) TidyRows();
  TUIContainerDD::OnNativeEventC();
  RotateCells(m_rotation);
}

void TUIScrollBarContainerDD::SetPosition(int x, int y) {
  TUIWnd::SetPosition(x, y);
  UpdateClip();
}

void TUIScrollBarContainerDD::OnBarScrolled() {
  if (m_scrollBar == nullptr) return;
  const int p = m_scrollBar->GetPos();
  const bool moving = (m_snapCheck && p % m_cellHeight != 0) || m_scrollBar->GetAnimation() != nullptr;
  OnBarMoving(moving);
}

void TUIScrollBarContainerDD::OnBarMoving(bool) {
  if (m_clip != nullptr) m_clip->SetEnabled(true);
}

void TUIScrollBarContainerDD::SetCellHeight(int height) {
  if (height <= 0) return;
  m_cellHeight = height;
  if (m_scrollBar != nullptr) m_scrollBar->SetStep(height);
}

void TUIScrollBarContainerDD::SetScissorRect(int left, int top, int right, int bottom) {
  m_scissorWindow.SetRectEx(UIRect{left, top, right, bottom}, false);
  UpdateClip();
}

void TUIScrollBarContainerDD::SetScissorPosition(int x, int y) { m_scissorWindow.SetPosition(x, y); }

void TUIScrollBarContainerDD::SetColumns(int columns) {
  if (columns >= 1) m_columns = columns;
}

void TUIScrollBarContainerDD::TidyRows() {
  const std::vector<IContainerCell*> cells = CellsInOrder();
  if (cells.empty()) return;
  const int count = static_cast<int>(cells.size());
  int pitch = 0;
  int row_first_y = PositionOf(cells[0]).y;
  for (int i = 1, column = 0; i < count; ++i) {
    column = (column + 1) % m_columns;
    if (column != 0) continue;
    const int y = PositionOf(cells[i]).y;
    pitch = std::max(pitch, row_first_y - y);
    row_first_y = y;
  }
  int row_y = PositionOf(cells[0]).y - pitch;
  for (int i = m_columns; i < count; ++i) {
    if (i > m_columns && (i - m_columns) % m_columns == 0) row_y -= pitch;
    MoveCell(cells[i], UIPoint{PositionOf(cells[i]).x, row_y});
  }
}

void TUIScrollBarContainerDD::RotateCells(int n) {
  const std::vector<IContainerCell*> cells = CellsInOrder();
  if (cells.empty() || n == 0) return;
  const int count = static_cast<int>(cells.size());
  const bool forward = n > 0;
  for (long long turn = 0, turns = forward ? n : -static_cast<long long>(n); turn < turns; ++turn) {
    UIPoint remembered = PositionOf(cells[forward ? count - 1 : 0]);
    for (int step = 0; step < count; ++step) {
      IContainerCell* cell = cells[forward ? step : count - 1 - step];
      const UIPoint old = PositionOf(cell);
      MoveCell(cell, remembered);
      remembered = old;
    }
  }
}

}  // namespace KOV_CLIENT
