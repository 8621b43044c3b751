#pragma once
// A particle effect over a native effect window (kind 17); the web loading
// effect of every window is one.
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {

class TUIEffectRes : public TUIWnd {
 public:
  TUIEffectRes();
  ~TUIEffectRes() override;
  // The parent is required.
  int Create(IUIWnd* parent) override;
  // The window's, reached through the native effect.
  int GetHostValue2(int key) override;

  virtual void SetEffectValue(float value);
  virtual int EffectCallA(int value);

  // Layout key "EffectPath", a byte text; nothing for null.
  void SetEffectPath(const char* path);
  // Layout key "ZoomRatio".
  void SetZoomRatio(float ratio);
  // Before creation; the further values are not used.
  void SetDataEffectPath(const char* path, int a = 0, int b = 0, int c = 0, int d = 0);
  void Apply();
  void SetPlaying(bool playing);
  void SetScaleX(float scale);
  void SetScaleY(float scale);
  void SetLoop(int loop);
  void Start();
};

}  // namespace KOV_CLIENT
