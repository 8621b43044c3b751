#pragma once
// The horizontal scroll bar over a native horizontal bar (kind 12), always a
// child; every scroll is wnd_signal::kScroll with code 6.
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {

class TUIScrollBar_Adv_H : public TUIWnd {
 public:
  TUIScrollBar_Adv_H();
  ~TUIScrollBar_Adv_H() override;
  // The parent is required.
  int Create(IUIWnd* parent) override;

  virtual int PassC(int value);
  // wnd_signal::kScroll (id, 6, position).
  void OnScroll(int position);

  // Layout keys.
  void SetButtonLength(int length);
  void SetTotalLength(int length);
  void SetPageLength(int length);
  void SetCurrentPos(int position);
  void SetCursorCenterFixSize(int size);
  void SetCursorHeadLength(int length);
  void EnableButtons(bool enable);
  void EnableHandleWheel(bool enable);
};

}  // namespace KOV_CLIENT
