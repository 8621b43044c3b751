#pragma once
// A picture over a native image (kind 0).
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {

class TUIImage : public TUIWnd {
 public:
  // Resource ID "NewFr_IconBoy".
  TUIImage();
  ~TUIImage() override;
  int Create(IUIWnd* parent) override;

  virtual void OnImageEventA();
  virtual void OnImageEventB();
  // Tells the widget observer, then emits.
  virtual void OnImageEventC();
  virtual void OnImageEventD();

  // The image draws only the pixel columns from start to end; nothing
  // without a native image.
  void SetVisibleRange(int start, int end);
};

}  // namespace KOV_CLIENT
