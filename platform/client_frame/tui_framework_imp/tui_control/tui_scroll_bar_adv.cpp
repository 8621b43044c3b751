/*
 * Drives a native scroll bar and reports its scrolling as window signals. The constructor fills
 * the data record with default resource names, and CreateBar builds the window from that record,
 * registers the callbacks and sets a starting state. CreateBar takes the window kind, so a derived
 * bar can reuse it. After that, setters go down to the native bar and scroll events come back
 * through OnScroll.
 */
#include "platform/client_frame/tui_framework_imp/tui_control/tui_scroll_bar_adv.h"

#include <new>

#include "core/assert.h"
#include "core/text/text_convert.h"
#include "platform/client_frame/tui_framework_imp/tui_control/host_callback.h"
#include "platform/client_frame/tui_framework_imp/tui_control/wnd_signals.h"

namespace KOV_CLIENT {

TUIScrollBar_Adv::TUIScrollBar_Adv() {
  MakeWndData<ScrollBarDataAdv>();
  // The three setters below write into the record, so they are skipped when there is none.
  if (GetWndData() == nullptr) return;
  SetDataResourceID("NewScrBar");
  SetDataScrollResource("NewScrBar");
  SetDataScrollBackResource("NewScrBarBackPic");
}

TUIScrollBar_Adv::~TUIScrollBar_Adv() { DeleteWndData(); }

int TUIScrollBar_Adv::Create(IUIWnd* parent) { return CreateBar(10, parent); }

int TUIScrollBar_Adv::CreateBar(int kind, IUIWnd* parent) {
  KOV_ASSERT(parent != nullptr);
  if (parent == nullptr || GetNativeWnd() != nullptr) return -1;
  if (CreateHostWnd(kind, GetWndData(), parent) != 0) return -1;
  if (auto* bar = NativeAs<I_ScrollBar_Adv>()) {
    bar->SetScrollCallback(&HostCallback<&TUIScrollBar_Adv::OnScroll>::Call);
    bar->SetReleaseCallback(&HostCallback<&TUIScrollBar_Adv::OnScrollRelease>::Call);
  }
  // These calls are virtual, so a derived bar's overrides run during creation. Lengths come before
  // the position because an override may clamp against them: TUIScrollBarAni::SetPos works out its
  // range as 1 - 1 = 0 here.
  SetTotalLength(1);
  SetPageLength(1);
  SetPos(0);
  return 0;
}

void TUIScrollBar_Adv::OnAnimationEnd(I_UI_Animation_Ani* animation) {
  // The base goes first, so a listener that reacts to the signal finds the finished animation
  // already cleared. State 0 marks the end; TUIScrollBarAni sends 1 at a start.
  TUIWnd::OnAnimationEnd(animation);
  EmitSignal(wnd_signal::kScrollAnimation, GetInstanceID(), 0);
}

void TUIScrollBar_Adv::SetTotalLength(int v) { ForwardTo(&I_ScrollBar_Adv::SetTotalLength, v); }
int TUIScrollBar_Adv::PassA(int v) { return ForwardTo(&I_ScrollBar_Adv::PassA, v); }
void TUIScrollBar_Adv::SetPageLength(int v) { ForwardTo(&I_ScrollBar_Adv::SetPageLength, v); }
void TUIScrollBar_Adv::SetPos(int v) { ForwardTo(&I_ScrollBar_Adv::SetPosition, v); }
int TUIScrollBar_Adv::GetPos() { return ForwardTo(&I_ScrollBar_Adv::GetPosition); }

void TUIScrollBar_Adv::OnScroll(int code, int position) {
  EmitSignal(wnd_signal::kScroll, GetInstanceID(), code, position);
}

void TUIScrollBar_Adv::SetButtonHeight(int v) { ForwardTo(&I_ScrollBar_Adv::SetButtonHeight, v); }
void TUIScrollBar_Adv::SetEndButtonSize(int v) { ForwardTo(&I_ScrollBar_Adv::SetEndButtonSize, v); }
void TUIScrollBar_Adv::SetUpDownSize(int v) { ForwardTo(&I_ScrollBar_Adv::SetUpDownSize, v); }
void TUIScrollBar_Adv::SetFixSize(int v) { ForwardTo(&I_ScrollBar_Adv::SetFixSize, v); }
void TUIScrollBar_Adv::SetHeadTailSize(int h, int t) { ForwardTo(&I_ScrollBar_Adv::SetHeadTailSize, h, t); }
void TUIScrollBar_Adv::SetVertical(bool v) { ForwardTo(&I_ScrollBar_Adv::SetVertical, v); }
void TUIScrollBar_Adv::SetScrollAlways(bool v) { ForwardTo(&I_ScrollBar_Adv::SetScrollAlways, v); }
void TUIScrollBar_Adv::SetScrollRes(const char* t) {
  ForwardTo(&I_ScrollBar_Adv::SetScrollRes, MultiByteToWide(t).wide());
}
void TUIScrollBar_Adv::SetScrollBack(const char* t) {
  ForwardTo(&I_ScrollBar_Adv::SetScrollBack, MultiByteToWide(t).wide());
}

}  // namespace KOV_CLIENT
