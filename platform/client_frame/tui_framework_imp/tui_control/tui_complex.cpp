/*
 * Recomputes the window's visibility from both stored switches after every change, so either can
 * be set first; with only one on, the window stays hidden.
 */
#include "platform/client_frame/tui_framework_imp/tui_control/tui_complex.h"

namespace KOV_CLIENT {

int TUIComplex::Create(IUIWnd* parent) { return TUIWindow::Create(parent) == 0 ? 0 : -1; }

void TUIComplex::SetShowFlagA(bool on) {
  m_showFlagA = on;
  FollowFlags();
}

void TUIComplex::SetShowFlagB(bool on) {
  m_showFlagB = on;
  FollowFlags();
}

void TUIComplex::FollowFlags() { ShowWindow(m_showFlagA && m_showFlagB); }

}  // namespace KOV_CLIENT
