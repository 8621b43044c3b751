/*
 * Reaches a window's host-side object through the interface it needs, and gives a neutral answer
 * when that interface is not there.
 */
#include "platform/client_frame/tui_framework_imp/window_management/window_helpers.h"

#include <string>

#include "host/ui_controls.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {
namespace {

constexpr int kWindowTextValue = 139;

IUIButton* NativeButton(TUIWnd* window) {
  // The cast of a null native window is null too, so both failures look alike to the callers.
  return window != nullptr ? dynamic_cast<IUIButton*>(window->GetNativeWnd()) : nullptr;
}

}  // namespace

bool IsWindowTextEmpty(IUIRootValue* object) {
  const WindowInterfacePtr face(object);
  if (!face) return false;
  std::string text;
  face->GetValueText(&text, kWindowTextValue);
  return text.empty();
}

int ButtonForwardA(TUIWnd* window) {
  IUIButton* button = NativeButton(window);
  return button != nullptr ? button->ButtonOpA() : 0;
}

int ButtonForwardB(TUIWnd* window) {
  IUIButton* button = NativeButton(window);
  return button != nullptr ? button->ButtonOpB() : 0;
}

}  // namespace KOV_CLIENT
