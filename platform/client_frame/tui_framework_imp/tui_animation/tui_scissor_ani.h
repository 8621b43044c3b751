#pragma once
// An environment animation that clips a window's drawing to a rectangle:
// a fixed one (screen coordinates, top above bottom) or the current
// rectangle of a target window, computed anew at every Update so that it
// follows a moving target. The host window that holds it releases it.
#include "host/host_ui.h"

namespace KOV_CLIENT {

class TUIWnd;

class TUIScissor_Ani : public I_UI_Env_Ani {
 public:
  // host must give a drawing device; without one the animation does
  // nothing. The rectangle starts as (0, 0, 0, 0).
  explicit TUIScissor_Ani(HostUI* host);
  TUIScissor_Ani(HostUI* host, const UIRect& rect);
  // Detaches from the device.
  ~TUIScissor_Ani() override;
  TUIScissor_Ani(const TUIScissor_Ani&) = delete;
  TUIScissor_Ani& operator=(const TUIScissor_Ani&) = delete;

  // Pushes itself on the device when enabled; answers false in every case.
  bool Begin() override;
  // Pops the device's environment animation when enabled.
  void End() override;
  void Release() override { delete this; }
  void Detach() override;
  UIRect* GetRect(UIRect* out, int ignored) override;
  // Hands the device the clip rectangle, shifted by the device's offset, in
  // top-down coordinates of the render surface.
  void Update() override;
  void Reset() override;

  virtual void SetRect(const UIRect& rect) { m_rect = rect; }
  virtual void SetEnabled(bool enabled) { m_enabled = enabled; }
  bool IsEnabled() const { return m_enabled; }
  // Null: the fixed rectangle.
  virtual void SetTarget(TUIWnd* target) { m_target = target; }

 private:
  IUIRenderDevice* m_device;
  HostUI* m_host;
  TUIWnd* m_target = nullptr;
  UIRect m_rect;
  bool m_enabled = true;
};

}  // namespace KOV_CLIENT
