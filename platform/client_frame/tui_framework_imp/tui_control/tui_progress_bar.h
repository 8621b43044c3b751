#pragma once
// A progress bar over a native progress bar (kind 4), always a child.
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {

class TUIProgressBar : public TUIWnd {
 public:
  // Record ProgressBarData; the style block's value_d 4.
  TUIProgressBar();
  ~TUIProgressBar() override;
  // The parent is required.
  int Create(IUIWnd* parent) override;

  // Hands value to the native bar and answers it.
  virtual int SetIntValue(int value);

  // Layout keys.
  void SetMaxValue(float value);
  void SetCurrentValue(float value);
  void SetFirstResMaxValue(float value);
  void SetTextMode(int mode);
  void SetHSize(int size);
  void SetTSize(int size);
  void SetGridCount(int count);
  void SetProgressType(int type);
  void SetLightW(int width);
  void SetLightH(int height);
  void SetSequinOffsetX(int offset);
  void SetIgnoreHT(bool ignore);
  void SetShowEvenZero(bool show);
  void SetIsLightPiece(bool light);
  void SetMRSequinOffsetX(int screen_width, int screen_height, int offset);
};

}  // namespace KOV_CLIENT
