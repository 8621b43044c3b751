#pragma once
// The animations a native window holds and calls: the window animation
// around the window's own update and drawing, and the environment (clip)
// animation around its drawing. The window kit implements them; the native
// window owns what it was handed and gives it back through Release.
#include "host/ui_types.h"

namespace KOV_CLIENT {

class I_UI_Animation_Ani {
 public:
  virtual ~I_UI_Animation_Ani() = default;
  // Before the window's update, with the frame's milliseconds; answers the
  // frame time the window is to use.
  virtual int BeginUpdate(int frame_ms) = 0;
  virtual void EndUpdate() = 0;
  // Before the window is drawn: true when the host is to draw it itself.
  virtual bool BeginDraw() = 0;
  virtual void EndDraw() = 0;
  virtual void Finish() = 0;
  // Destroys the animation.
  virtual void Release() = 0;
  virtual void RefreshLayout() = 0;
  virtual void ReleaseDrawResources() = 0;
};

// The window animation of a drop list, whose floating list window the host
// draws apart.
class I_UI_Animation_FloatWnd_Ani : public I_UI_Animation_Ani {
 public:
  virtual bool BeginFloatDraw() = 0;
  virtual void EndFloatDraw() = 0;
  virtual bool IsFloatReady() = 0;
};

class I_UI_Env_Ani {
 public:
  virtual ~I_UI_Env_Ani() = default;
  virtual bool Begin() = 0;
  virtual void End() = 0;
  // Destroys the animation.
  virtual void Release() = 0;
  virtual void Detach() = 0;
  virtual UIRect* GetRect(UIRect* out, int ignored) = 0;
  virtual void Update() {}
  virtual void Reset() {}
  virtual void SetState(int) {}
  virtual int GetState() { return 0; }
};

}  // namespace KOV_CLIENT
