#pragma once
// A window of the client as the UI-main module's frame sees it: told which
// frame it is in (SetFrameWindow, where it registers itself with the frame
// by name) and stepped with Update. The hooks do nothing unless a window
// overrides them.

namespace KOV_CLIENT {

class I_WindowFrame;

class I_UIMain_Wnd {
 public:
  virtual ~I_UIMain_Wnd() = default;
  virtual void SetFrameWindow(I_WindowFrame* frame) = 0;
  virtual void OnFrameHookA() {}
  virtual void OnFrameHookB() {}
  virtual void Update() = 0;
  virtual void OnFrameHookC() {}
};

}  // namespace KOV_CLIENT
