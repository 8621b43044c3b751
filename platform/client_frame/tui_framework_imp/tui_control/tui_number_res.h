#pragma once
// A number drawn from image digits over a native number window (kind 18).
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {

class TUINumberRes : public TUIWnd {
 public:
  TUINumberRes();
  ~TUINumberRes() override;
  // The parent is required.
  int Create(IUIWnd* parent) override;

  virtual int NumberCallA(int value);
  virtual int NumberCallB(int value);

  void SetNumWH(float width, float height);
  void SetNumberAlign(int align);
  void SetAlpha(float a, float b);
  void SetIsBlend(bool blend);
  // Byte texts, handed over unconverted.
  void SetPrefix(const char* a, const char* b);
  void SetBlendTime(float time);
  void SetNumberInterval(float interval);
};

}  // namespace KOV_CLIENT
