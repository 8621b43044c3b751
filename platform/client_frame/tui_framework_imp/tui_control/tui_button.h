#pragma once
// A button over a native button (kind 3).
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {

class TUIButton : public TUIWnd {
 public:
  TUIButton();
  ~TUIButton() override;
  int Create(IUIWnd* parent) override;

  // The native button's state; 0 without one.
  virtual int GetButtonState();
  // Tells the widget observer, then emits.
  virtual void OnClick();
  virtual void OnButtonEventA(int a, int b);
  virtual void OnButtonEvent(int a);

  // Layout key "Enable_BT": the native button's Enable, or Disable for false.
  void SetEnable(bool enable);
  // The text offsets the host uses at that screen size.
  void SetMRTextOffsetX(int screen_width, int screen_height, int offset);
  void SetMRTextOffsetY(int screen_width, int screen_height, int offset);
  // Layout key "MR_TextOffset_BT" (a, b, c, d): the X offset (a, b, c), then
  // the Y offset (a, b, d).
  void SetMRTextOffset(int a, int b, int c, int d);
};

}  // namespace KOV_CLIENT
