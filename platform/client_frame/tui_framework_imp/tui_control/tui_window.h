#pragma once
// The plain top-level windows over native windows of kind 16, both resource
// windows (their A-resources are downloaded before they are used).
#include "platform/client_frame/tui_framework_imp/tui_control/tui_a_resource_wnd.h"

namespace KOV_CLIENT {

class TUIWindow : public TUIAResourceWnd {
 public:
  // Size pair (35, 35).
  TUIWindow();
  ~TUIWindow() override;
  // Creates the native window, then tells the widget observer (also when
  // creating failed).
  int Create(IUIWnd* parent) override;
};

class TUIFrameWnd : public TUIAResourceWnd {
 public:
  // Group (3, 3, 0, 0), rectangle (0, 1200, 1920, 0), resource ID
  // "star_ui_newback".
  TUIFrameWnd();
  ~TUIFrameWnd() override;
  // Tells the widget observer, then creates the native window.
  int Create(IUIWnd* parent) override;
};

}  // namespace KOV_CLIENT
