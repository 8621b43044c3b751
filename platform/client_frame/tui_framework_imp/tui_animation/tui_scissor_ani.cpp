/*
 * Clips drawing by handing the render device a scissor rectangle. Begin pushes the animation onto
 * the device and End pops it, while Update works out the rectangle from the target window or the
 * stored one and Reset lifts the clip. The device is fetched once, at construction, and without it
 * these calls do nothing.
 */
#include "platform/client_frame/tui_framework_imp/tui_animation/tui_scissor_ani.h"

#include "core/assert.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {

TUIScissor_Ani::TUIScissor_Ani(HostUI* host) : TUIScissor_Ani(host, UIRect{}) {}

TUIScissor_Ani::TUIScissor_Ani(HostUI* host, const UIRect& rect)
    : m_device(host != nullptr ? host->GetUIDevice() : nullptr), m_host(host), m_rect(rect) {
  KOV_ASSERT(m_device != nullptr);
}

TUIScissor_Ani::~TUIScissor_Ani() { Detach(); }

bool TUIScissor_Ani::Begin() {
  if (m_enabled && m_device != nullptr) m_device->PushEnvAnimation(this);
  return false;
}

void TUIScissor_Ani::End() {
  if (m_enabled && m_device != nullptr) m_device->PopEnvAnimation();
}

void TUIScissor_Ani::Detach() {
  if (m_device != nullptr) m_device->RemoveEnvAnimation(this);
}

UIRect* TUIScissor_Ani::GetRect(UIRect* out, int) {
  *out = m_rect;
  return out;
}

void TUIScissor_Ani::Update() {
  if (m_device == nullptr) return;
  UIRect c = m_rect;
  IUIWnd* target = m_target != nullptr ? m_target->GetNativeWnd() : nullptr;
  if (target != nullptr) {
    c = *target->GetRect();
    UIPoint origin;
    target->CopyPosition(&origin);
    c.left += origin.x;
    c.right += origin.x;
    c.top += origin.y;
    c.bottom += origin.y;
  }
  int ox = 0, oy = 0;
  m_device->GetOffset(&ox, &oy);
  c.left += ox;
  c.right += ox;
  c.top += oy;
  c.bottom += oy;
  int width = 0, height = 0;
  // The host needs no null test here, because a device exists only when a host supplied it.
  m_host->GetRenderSize(&width, &height);
  // Flipping the vertical axis also swaps the edges: with height 1080, top 100 and bottom 300
  // become 780 and 980.
  m_device->SetScissorRect(c.left, height - c.bottom, c.right, height - c.top);
}

void TUIScissor_Ani::Reset() {
  if (m_device != nullptr) m_device->ResetScissor();
}

}  // namespace KOV_CLIENT
