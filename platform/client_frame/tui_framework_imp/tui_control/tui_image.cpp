/*
 * Shows a picture in a native host window and turns the host's image callbacks into signals that
 * carry the widget's instance ID. Create makes the window from the record prepared by the
 * constructor, hooks the callbacks, and last of all registers the widget with the observer, if
 * there is one.
 */
#include "platform/client_frame/tui_framework_imp/tui_control/tui_image.h"

#include <new>

#include "platform/client_frame/tui_framework_imp/tui_control/host_callback.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace KOV_CLIENT {

TUIImage::TUIImage() {
  MakeWndData<ImageData>();
  // The record can be missing, so the default resource is set only when there is one to hold it.
  if (GetWndData() != nullptr) SetDataResourceID("NewFr_IconBoy");
}

TUIImage::~TUIImage() { DeleteWndData(); }

int TUIImage::Create(IUIWnd* parent) {
  if (GetNativeWnd() != nullptr) return -1;
  if (CreateHostWnd(0, GetWndData(), parent) != 0) return -1;
  // If the window does not offer the image interface, Create still succeeds, but no image callback
  // is hooked.
  if (auto* image = NativeAs<IUIImage>()) {
    image->SetEventCallbackA(&HostCallback<&TUIImage::OnImageEventA>::Call);
    image->SetEventCallbackB(&HostCallback<&TUIImage::OnImageEventB>::Call);
    image->SetEventCallbackC(&HostCallback<&TUIImage::OnImageEventC>::Call);
  }
  if (IUIWidgetObserver* observer = Observer()) observer->RegisterWidget(this, "TUIImage");
  return 0;
}

void TUIImage::OnImageEventA() { EmitSignal(wnd_signal::kImageEventA, GetInstanceID()); }
void TUIImage::OnImageEventB() { EmitSignal(wnd_signal::kImageEventB, GetInstanceID()); }

void TUIImage::OnImageEventC() {
  // The observer is handed the widget itself, while signal listeners get just its ID.
  if (IUIWidgetObserver* observer = Observer()) observer->OnImageEvent(this);
  EmitSignal(wnd_signal::kImageEventC, GetInstanceID());
}

void TUIImage::OnImageEventD() { EmitSignal(wnd_signal::kImageEventD, GetInstanceID()); }

void TUIImage::SetVisibleRange(int start, int end) {
  if (auto* image = NativeAs<IUIImage>()) image->SetVisibleRange(start, end);
}

}  // namespace KOV_CLIENT
