/*
 * Passes number settings and calls straight on to the native number window. The constructor makes
 * the data record, Create hands it to the host to build the window, and the destructor deletes it.
 */
#include "platform/client_frame/tui_framework_imp/tui_control/tui_number_res.h"

#include <new>

#include "core/assert.h"

namespace KOV_CLIENT {

TUINumberRes::TUINumberRes() { MakeWndData<NumberResData>(); }

TUINumberRes::~TUINumberRes() { DeleteWndData(); }

int TUINumberRes::Create(IUIWnd* parent) {
  KOV_ASSERT(parent != nullptr);
  // The parent is tested again because the assertion alone may not end the call. A second Create
  // on a live window also gives -1 and leaves that window alone.
  if (parent == nullptr || GetNativeWnd() != nullptr) return -1;
  return CreateHostWnd(18, GetWndData(), parent) == 0 ? 0 : -1;
}

int TUINumberRes::NumberCallA(int value) { return ForwardTo(&I_NumberRes::NumberCallA, value); }

int TUINumberRes::NumberCallB(int value) { return ForwardTo(&I_NumberRes::NumberCallB, value); }

void TUINumberRes::SetNumWH(float w, float h) { ForwardTo(&I_NumberRes::SetNumWH, w, h); }
void TUINumberRes::SetNumberAlign(int align) { ForwardTo(&I_NumberRes::SetNumberAlign, align); }
void TUINumberRes::SetAlpha(float a, float b) { ForwardTo(&I_NumberRes::SetAlpha, a, b); }
void TUINumberRes::SetIsBlend(bool blend) { ForwardTo(&I_NumberRes::SetIsBlend, blend); }
void TUINumberRes::SetPrefix(const char* a, const char* b) { ForwardTo(&I_NumberRes::SetPrefix, a, b); }
void TUINumberRes::SetBlendTime(float time) { ForwardTo(&I_NumberRes::SetBlendTime, time); }
void TUINumberRes::SetNumberInterval(float interval) { ForwardTo(&I_NumberRes::SetNumberInterval, interval); }

}  // namespace KOV_CLIENT
