/*
 * Connects a native button to the toolkit in both directions. Create puts the click callbacks in
 * the window data and sets the remaining one on the native button; the host's events then arrive
 * in the On... methods, which emit signals carrying the window's instance ID. Setters and state
 * queries are forwarded to the native button.
 */
#include "platform/client_frame/tui_framework_imp/tui_control/tui_button.h"

#include <new>

#include "platform/client_frame/tui_framework_imp/tui_control/host_callback.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace KOV_CLIENT {

TUIButton::TUIButton() { MakeWndData<ButtonData>(); }

TUIButton::~TUIButton() { DeleteWndData(); }

int TUIButton::Create(IUIWnd* parent) {
  if (GetNativeWnd() != nullptr) return -1;
  // Filled in before CreateHostWnd, which is handed this record.
  if (auto* data = WndDataAs<ButtonData>()) {
    data->click_callback = &HostCallback<&TUIButton::OnClick>::Call;
    data->second_callback = &HostCallback<&TUIButton::OnButtonEventA>::Call;
  }
  // A failed creation returns here, so the observer never registers a button without a native
  // window.
  if (CreateHostWnd(3, GetWndData(), parent) != 0) return -1;
  if (IUIWidgetObserver* observer = Observer()) observer->RegisterWidget(this, "TUIButton");
  // This callback is set on the native button itself, so it has to wait until creation has
  // succeeded.
  if (auto* button = NativeAs<IUIButton>())
    button->SetButtonEventCallback(GetHostWndMap(), &HostCallback<&TUIButton::OnButtonEvent>::Call);
  return 0;
}

int TUIButton::GetButtonState() { return ForwardTo(&IUIButton::GetButtonState); }

void TUIButton::SetEnable(bool enable) { ForwardTo(enable ? &IUIButton::Enable : &IUIButton::Disable); }

void TUIButton::OnClick() {
  if (IUIWidgetObserver* observer = Observer()) observer->OnButtonClick(this);
  EmitSignal(wnd_signal::kButtonClick, GetInstanceID());
}

void TUIButton::OnButtonEventA(int a, int b) { EmitSignal(wnd_signal::kButtonEventA, GetInstanceID(), a, b); }

void TUIButton::OnButtonEvent(int a) { EmitSignal(wnd_signal::kButtonEvent, GetInstanceID(), a); }

void TUIButton::SetMRTextOffsetX(int w, int h, int offset) { ForwardTo(&IUIButton::SetMRTextOffsetX, w, h, offset); }
void TUIButton::SetMRTextOffsetY(int w, int h, int offset) { ForwardTo(&IUIButton::SetMRTextOffsetY, w, h, offset); }
void TUIButton::SetMRTextOffset(int a, int b, int c, int d) {
  // For example, (1024, 768, 5, -3) sets X offset 5 and Y offset -3 for the size 1024 by 768.
  SetMRTextOffsetX(a, b, c);
  SetMRTextOffsetY(a, b, d);
}

}  // namespace KOV_CLIENT
