/*
 * Runs a native horizontal scroll bar and reports its movement with the same signal as the
 * vertical bar. Create builds the window from the record made in the constructor and then
 * registers the one scroll callback. Settings are passed on as they come, with no range check
 * here.
 */
#include "platform/client_frame/tui_framework_imp/tui_control/tui_scroll_bar_adv_h.h"

#include <new>

#include "core/assert.h"
#include "platform/client_frame/tui_framework_imp/tui_control/host_callback.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace KOV_CLIENT {
namespace {

// The event code of every horizontal scroll.
constexpr int kHorizontalScroll = 6;

}  // namespace

TUIScrollBar_Adv_H::TUIScrollBar_Adv_H() { MakeWndData<WndData>(); }

TUIScrollBar_Adv_H::~TUIScrollBar_Adv_H() { DeleteWndData(); }

int TUIScrollBar_Adv_H::Create(IUIWnd* parent) {
  KOV_ASSERT(parent != nullptr);
  if (parent == nullptr || GetNativeWnd() != nullptr) return -1;
  if (CreateHostWnd(12, GetWndData(), parent) != 0) return -1;
  // The callback can be registered only once the native window exists, hence after the creation
  // test. No starting lengths or position are set, unlike in TUIScrollBar_Adv.
  ForwardTo(&I_ScrollBar_Adv2::SetScrollCallback, &HostCallback<&TUIScrollBar_Adv_H::OnScroll>::Call);
  return 0;
}

int TUIScrollBar_Adv_H::PassC(int v) { return ForwardTo(&I_ScrollBar_Adv2::PassC, v); }

void TUIScrollBar_Adv_H::OnScroll(int position) {
  // The native callback gives only a position, so the fixed code fills the signal's code argument.
  EmitSignal(wnd_signal::kScroll, GetInstanceID(), kHorizontalScroll, position);
}

void TUIScrollBar_Adv_H::SetButtonLength(int v) { ForwardTo(&I_ScrollBar_Adv2::SetButtonLength, v); }
void TUIScrollBar_Adv_H::SetTotalLength(int v) { ForwardTo(&I_ScrollBar_Adv2::SetTotalLength, v); }
void TUIScrollBar_Adv_H::SetPageLength(int v) { ForwardTo(&I_ScrollBar_Adv2::SetPageLength, v); }
void TUIScrollBar_Adv_H::SetCurrentPos(int v) { ForwardTo(&I_ScrollBar_Adv2::SetCurrentPos, v); }
void TUIScrollBar_Adv_H::SetCursorCenterFixSize(int v) { ForwardTo(&I_ScrollBar_Adv2::SetCursorCenterFixSize, v); }
void TUIScrollBar_Adv_H::SetCursorHeadLength(int v) { ForwardTo(&I_ScrollBar_Adv2::SetCursorHeadLength, v); }
void TUIScrollBar_Adv_H::EnableButtons(bool v) { ForwardTo(&I_ScrollBar_Adv2::EnableButtons, v); }
void TUIScrollBar_Adv_H::EnableHandleWheel(bool v) { ForwardTo(&I_ScrollBar_Adv2::EnableHandleWheel, v); }

}  // namespace KOV_CLIENT
