/*
 * Puts a native progress bar behind a window object and passes its settings on unchanged. The
 * constructor prepares the data record, Create builds the native bar from it under a parent, and
 * the destructor deletes the record. The bar keeps no values of its own here, so the native side
 * holds the state.
 */
#include "platform/client_frame/tui_framework_imp/tui_control/tui_progress_bar.h"

#include <new>

#include "core/assert.h"

namespace KOV_CLIENT {

TUIProgressBar::TUIProgressBar() {
  MakeWndData<ProgressBarData>();
  // Set here, ahead of Create, so that the record already carries the value when it goes to the
  // host. The pointer is tested because there may be no record.
  if (WndData* data = GetWndData()) data->value_d = 4;
}

TUIProgressBar::~TUIProgressBar() { DeleteWndData(); }

int TUIProgressBar::Create(IUIWnd* parent) {
  KOV_ASSERT(parent != nullptr);
  if (parent == nullptr || GetNativeWnd() != nullptr) return -1;
  return CreateHostWnd(4, GetWndData(), parent) != 0 ? -1 : 0;
}

int TUIProgressBar::SetIntValue(int v) {
  // The native bar's own result is not looked at: the caller gets its argument back, which does
  // not show what the bar made of it.
  ForwardTo(&IUIProgressBar::SetIntValue, v);
  return v;
}

void TUIProgressBar::SetMaxValue(float v) { ForwardTo(&IUIProgressBar::SetMaxValue, v); }
void TUIProgressBar::SetCurrentValue(float v) { ForwardTo(&IUIProgressBar::SetCurrentValue, v); }
void TUIProgressBar::SetFirstResMaxValue(float v) { ForwardTo(&IUIProgressBar::SetFirstResMaxValue, v); }
void TUIProgressBar::SetTextMode(int v) { ForwardTo(&IUIProgressBar::SetTextMode, v); }
void TUIProgressBar::SetHSize(int v) { ForwardTo(&IUIProgressBar::SetHSize, v); }
void TUIProgressBar::SetTSize(int v) { ForwardTo(&IUIProgressBar::SetTSize, v); }
void TUIProgressBar::SetGridCount(int v) { ForwardTo(&IUIProgressBar::SetGridCount, v); }
void TUIProgressBar::SetProgressType(int v) { ForwardTo(&IUIProgressBar::SetProgressType, v); }
void TUIProgressBar::SetLightW(int v) { ForwardTo(&IUIProgressBar::SetLightW, v); }
void TUIProgressBar::SetLightH(int v) { ForwardTo(&IUIProgressBar::SetLightH, v); }
void TUIProgressBar::SetSequinOffsetX(int v) { ForwardTo(&IUIProgressBar::SetSequinOffsetX, v); }
void TUIProgressBar::SetIgnoreHT(bool v) { ForwardTo(&IUIProgressBar::SetIgnoreHT, v); }
void TUIProgressBar::SetShowEvenZero(bool v) { ForwardTo(&IUIProgressBar::SetShowEvenZero, v); }
void TUIProgressBar::SetIsLightPiece(bool v) { ForwardTo(&IUIProgressBar::SetIsLightPiece, v); }
void TUIProgressBar::SetMRSequinOffsetX(int w, int h, int v) {
  ForwardTo(&IUIProgressBar::SetMRSequinOffsetX, w, h, v);
}

}  // namespace KOV_CLIENT
