#pragma once
// Small questions and forwards on the host's side of the windows.
#include "host/host_ui.h"
#include "module_base/interface_ptr.h"

namespace KOV_CLIENT {

class TUIWnd;

// The host's numbered values (its window interface, 0x8304 = 33540) of an
// object of the host's UI, null when it offers none; released when it goes.
using WindowInterfacePtr = InterfacePtr<IUINumberedValues>;

// Whether the window interface's text 139 is empty; false for a null
// object or one that does not offer the interface.
bool IsWindowTextEmpty(IUIRootValue* object);

// The native button's two forwarded operations, answered as they answer;
// 0, calling nothing, when the window has no native window or it is no
// button.
int ButtonForwardA(TUIWnd* window);
int ButtonForwardB(TUIWnd* window);

}  // namespace KOV_CLIENT
