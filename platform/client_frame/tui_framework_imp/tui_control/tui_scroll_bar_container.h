#pragma once
// The scrolling cell container: its cells live in a list window (named
// "m_listwindow", which GetWnd answers so that children created "in" the
// container go there) clipped to the rectangle of a hidden scissor window
// and scrolled by an animated scroll bar the owner binds. The clip starts
// disabled and is enabled from the bar's first scroll on.
#include "platform/client_frame/tui_framework_imp/tui_control/tui_container.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_scroll_bar_ani.h"

namespace KOV_CLIENT {

class TUIScissor_Ani;

class TUIScrollBarContainerDD : public TUIContainerDD, public IScrollBarAniContainer {
 public:
  // The scissor window's rectangle (0, 554, 948, 0) at position (0, 0).
  TUIScrollBarContainerDD();
  // Releases every item (IContainerItem::Release), then the two windows go.
  ~TUIScrollBarContainerDD() override;

  TUIWnd* GetWnd() override { return &m_listWindow; }
  // The container itself; when that made its native window: the hidden
  // scissor window, the list window (position (0, 0), rectangle
  // (0, 1, 1, 0)), the default rectangle (0, 250, 175, 50), the clip
  // animation over the scissor window (disabled, held by the list window),
  // then OnNativeEventC. The answer is the container's own.
  int CreateChild(TUIWnd* parent) override;
  // The clip follows the scissor window, then the base behaviour.
  void ShowWindow(bool show) override;
  // The clip follows the scissor window, the rows are tidied (when set),
  // the base behaviour, then the cells' positions rotate by the rotation.
  void OnNativeEventC() override;
  // TUIWnd::SetPosition, then the clip follows.
  virtual void SetPosition(int x, int y);

  // p = the bar's position; moving when the snap check is on and p is
  // between cells, or the bar has an animation. Nothing without a bar.
  void OnBarScrolled() override;
  // Enables the clip (whatever moving says).
  void OnBarMoving(bool moving) override;

  // Layout key "CellHeight_SC": the scroll step, also the bound bar's
  // (SetStep). A height of 0 or less would divide the snap by nothing and
  // is refused: the height stays.
  void SetCellHeight(int height);
  // Layout key "ScissorWndRect": the scissor window's rectangle, then the
  // clip follows.
  void SetScissorRect(int left, int top, int right, int bottom);
  // Layout key "ScissorWndPosition": the scissor window's position only.
  void SetScissorPosition(int x, int y);

  // The owner's settings. Columns below 1 are refused (the row walk counts
  // modulo them).
  void BindScrollBar(TUIScrollBarAni* bar) { m_scrollBar = bar; }
  void SetColumns(int columns);
  void SetTidyRows(bool tidy) { m_tidyRows = tidy; }
  void SetSnapCheck(bool check) { m_snapCheck = check; }
  void SetRotation(int rotation) { m_rotation = rotation; }

  TUIWindow& ListWindow() { return m_listWindow; }
  TUIWindow& ScissorWindow() { return m_scissorWindow; }
  TUIScrollBarAni* GetScrollBar() const { return m_scrollBar; }
  int GetCellHeight() const { return m_cellHeight; }
  int GetColumns() const { return m_columns; }
  const UIRect& GetDefaultRect() const { return m_defaultRect; }
  // Null before CreateChild; the list window's native window holds it.
  TUIScissor_Ani* GetClipAnimation() const { return m_clip; }

 private:
  // The scissor window's rectangle shifted by its origin on the screen.
  UIRect ClipRect();
  void UpdateClip();
  // Re-stacks the rows below the first at the largest distance between the
  // first cells of neighbouring rows; every cell keeps its x.
  void TidyRows();
  // n > 0: n times, every cell takes the place of the one before it in view
  // order, the first the last's; n < 0: -n times the other way round.
  void RotateCells(int n);

  TUIWindow m_listWindow;
  TUIScrollBarAni* m_scrollBar = nullptr;
  int m_cellHeight = 40;
  UIRect m_defaultRect{};
  int m_columns = 1;
  TUIWindow m_scissorWindow;
  TUIScissor_Ani* m_clip = nullptr;
  bool m_tidyRows = false;
  bool m_snapCheck = true;
  int m_rotation = 0;
};

}  // namespace KOV_CLIENT
