#pragma once
// The static callbacks handed to the host: HostCallback<&W::Operation>::Call
// looks the native window up in the host window map and, when its window is
// a W, runs the operation (virtually) with the event's values; otherwise it
// does nothing.
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {

template <auto Operation>
struct HostCallback;

template <class W, class R, class... A, R (W::*Operation)(A...)>
struct HostCallback<Operation> {
  static void Call(IUIWnd* native, A... values) {
    if (auto* window = dynamic_cast<W*>(TUIWnd::FromHostWnd(native))) (window->*Operation)(values...);
  }
};

}  // namespace KOV_CLIENT
