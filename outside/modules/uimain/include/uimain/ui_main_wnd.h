#pragma once
// What a window of the client is to the UI-main module's frame when it is
// registered with it (I_WindowFrame::RegisterWindow): the frame tells it
// which frame it is in and steps it. The hooks do nothing unless a window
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
