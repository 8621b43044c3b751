#pragma once
// A slider over a native slider (kind 9), always a child; a change of its
// value is wnd_signal::kSliderChanged.
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {

class TUISlider : public TUIWnd {
 public:
  // Record SliderData; resource "kvstar_SysDot01", position (20, 200),
  // rectangle (0, 40, 80, 0).
  TUISlider();
  ~TUISlider() override;
  // The parent is required.
  int Create(IUIWnd* parent) override;

  // wnd_signal::kSliderChanged (id, the native value).
  virtual void OnValueChanged();

  // Layout keys; texts GB18030, handed on wide.
  void SetRangeMin(float value);
  void SetRangeMax(float value);
  void SetRunLength(float value);
  void SetCursorWidth(float value);
  void SetCursorHeight(float value);
  void SetCursorNormalResource(const char* resource);
  void SetCursorPressedDownResource(const char* resource);
};

}  // namespace KOV_CLIENT
