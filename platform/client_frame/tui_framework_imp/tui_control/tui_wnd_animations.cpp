// The window setters of the layout keys that attach animations: the clip to
// the parent and the reflection.
#include "platform/client_frame/tui_framework_imp/tui_animation/tui_ani_reflection.h"
#include "platform/client_frame/tui_framework_imp/tui_animation/tui_scissor_ani.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {

void TUIWnd::SetScissor(bool enable) {
  if (!enable || m_nativeWnd == nullptr) return;
  auto* scissor = new TUIScissor_Ani(m_hostUI);
  scissor->SetTarget(m_parent);
  scissor->SetEnabled(true);
  m_nativeWnd->AttachAnimation(scissor);
}

void TUIWnd::SetReflection(bool enable, int height, int opacity) {
  if (!enable || m_nativeWnd == nullptr) return;
  auto* reflection = new TUI_AniReflection();
  reflection->Init(this, static_cast<float>(opacity), height, nullptr, nullptr);
  SetAnimation(reflection);
}

}  // namespace KOV_CLIENT
