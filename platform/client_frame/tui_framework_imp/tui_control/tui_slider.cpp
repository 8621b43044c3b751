#include "platform/client_frame/tui_framework_imp/tui_control/tui_slider.h"

#include <new>

#include "core/assert.h"
#include "core/text/text_convert.h"
#include "platform/client_frame/tui_framework_imp/tui_control/host_callback.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace KOV_CLIENT {

TUISlider::TUISlider() {
  MakeWndData<SliderData>();
  WndData* data = GetWndData();
  if (data == nullptr) return;
  SetDataResourceID("kvstar_SysDot01");
  data->values_b[0] = 20;
  data->values_b[1] = 200;
  data->rect = UIRect{0, 40, 80, 0};
}

TUISlider::~TUISlider() { DeleteWndData(); }

int TUISlider::Create(IUIWnd* parent) {
  KOV_ASSERT(parent != nullptr);
  if (parent == nullptr || GetNativeWnd() != nullptr) return -1;
  if (CreateHostWnd(9, GetWndData(), parent) != 0) return -1;
  if (auto* slider = NativeAs<IUISlider>()) slider->SetChangeCallback(&HostCallback<&TUISlider::OnValueChanged>::Call);
  return 0;
}

void TUISlider::OnValueChanged() {
  const float value = ForwardTo(&IUISlider::GetValue);
  EmitSignal(wnd_signal::kSliderChanged, GetInstanceID(), value);
}

void TUISlider::SetRangeMin(float v) { ForwardTo(&IUISlider::SetRangeMin, v); }
void TUISlider::SetRangeMax(float v) { ForwardTo(&IUISlider::SetRangeMax, v); }
void TUISlider::SetRunLength(float v) { ForwardTo(&IUISlider::SetRunLength, v); }
void TUISlider::SetCursorWidth(float v) { ForwardTo(&IUISlider::SetCursorWidth, v); }
void TUISlider::SetCursorHeight(float v) { ForwardTo(&IUISlider::SetCursorHeight, v); }
void TUISlider::SetCursorNormalResource(const char* t) {
  ForwardTo(&IUISlider::SetCursorNormalResource, MultiByteToWide(t).wide());
}
void TUISlider::SetCursorPressedDownResource(const char* t) {
  ForwardTo(&IUISlider::SetCursorPressedDownResource, MultiByteToWide(t).wide());
}

}  // namespace KOV_CLIENT
