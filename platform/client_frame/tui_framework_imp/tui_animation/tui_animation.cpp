/*
 * Counts nested update and draw calls for window animations and passes frame time from a window's
 * own animation to the one it carries. On the way in, TUI_AniUpdate converts the time, advances
 * the inner animation and then updates the window; on the way out the window comes first. The drop
 * list variant keeps a separate float depth. Begin and End calls must pair up, since the depths
 * decide which update call is outermost.
 */
#include "platform/client_frame/tui_framework_imp/tui_animation/tui_animation.h"

#include "core/assert.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {

bool TUI_Animation::BeginDraw() {
  ++m_drawDepth;
  return true;
}

void TUI_Animation::EndDraw() { --m_drawDepth; }

void TUI_Animation::Finish() {
  if (m_window != nullptr) m_window->OnAnimationEnd(this);
}

void TUI_Animation::Release() { delete this; }

TUI_AniUpdate::TUI_AniUpdate() : m_converter(new NULLTimeConverter()) {}

// The converter goes after the inner animation, with the member.
TUI_AniUpdate::~TUI_AniUpdate() {
  if (m_inner != nullptr) m_inner->Release();
}

// Zeroed depths make the next BeginUpdate count as outermost; the inner animation and the
// converter stay as they are.
void TUI_AniUpdate::Attach(TUIWnd* window) {
  m_window = window;
  m_updateDepth = 0;
  m_drawDepth = 0;
}

int TUI_AniUpdate::BeginUpdate(int frame_ms) {
  const int t = m_converter->Convert(frame_ms);
  if (m_inner != nullptr) m_inner->BeginUpdate(t);
  // The inner animation advances at each nesting level, the window once: two nested calls with 16
  // ms under the identity converter give the inner one 32 ms and the window 16.
  if (++m_updateDepth == 1 && m_window != nullptr) m_window->UpdateLoadingEffectPos(t);
  return t;
}

void TUI_AniUpdate::EndUpdate() {
  if (--m_updateDepth == 0 && m_window != nullptr) m_window->OnUpdateEnd();
  if (m_inner != nullptr) m_inner->EndUpdate();
}

bool TUI_AniUpdate::BeginDraw() {
  const bool draw = m_inner != nullptr ? m_inner->BeginDraw() : true;
  // The level is counted even when the inner animation answers false, so EndDraw is due after
  // either answer.
  ++m_drawDepth;
  return draw;
}

void TUI_AniUpdate::EndDraw() {
  --m_drawDepth;
  if (m_inner != nullptr) m_inner->EndDraw();
}

void TUI_AniUpdate::RefreshLayout() {
  if (m_inner != nullptr) m_inner->RefreshLayout();
}

void TUI_AniUpdate::ReleaseDrawResources() {
  if (m_inner != nullptr) m_inner->ReleaseDrawResources();
}

void TUI_AniUpdate::SetInner(I_UI_Animation_Ani* animation) {
  // Cleared before the release: the old animation may ask its window for
  // the current one while it goes.
  I_UI_Animation_Ani* held = m_inner;
  m_inner = animation;
  if (held != nullptr && held != animation) held->Release();
}

void TUI_AniUpdate::SetTimeConverter(I_Time_Converter* converter) {
  if (converter == m_converter.get()) return;
  m_converter.reset(converter != nullptr ? converter : new NULLTimeConverter());
}

int TUI_AniFloatWndView::BeginUpdate(int frame_ms) {
  UpdateView().BeginUpdate(frame_ms);
  return frame_ms;
}
void TUI_AniFloatWndView::EndUpdate() { UpdateView().EndUpdate(); }
bool TUI_AniFloatWndView::BeginDraw() { return UpdateView().BeginDraw(); }
void TUI_AniFloatWndView::EndDraw() { UpdateView().EndDraw(); }
void TUI_AniFloatWndView::Finish() { UpdateView().Finish(); }
// In a drop list the update view is the same object, so releasing this view destroys the whole
// animation.
void TUI_AniFloatWndView::Release() { UpdateView().Release(); }
void TUI_AniFloatWndView::RefreshLayout() { UpdateView().RefreshLayout(); }
void TUI_AniFloatWndView::ReleaseDrawResources() { UpdateView().ReleaseDrawResources(); }

// Looked up on each call because SetInner may swap the animation; a null or non-float inner one
// gives null.
I_UI_Animation_FloatWnd_Ani* TUI_AniDropListUpdate::InnerFloat() {
  return dynamic_cast<I_UI_Animation_FloatWnd_Ani*>(GetInner());
}

bool TUI_AniDropListUpdate::BeginFloatDraw() {
  I_UI_Animation_FloatWnd_Ani* inner = InnerFloat();
  const bool draw = inner != nullptr ? inner->BeginFloatDraw() : true;
  ++m_floatDepth;
  return draw;
}

void TUI_AniDropListUpdate::EndFloatDraw() {
  KOV_ASSERT(m_floatDepth > 0);
  if (m_floatDepth > 0) --m_floatDepth;
  if (I_UI_Animation_FloatWnd_Ani* inner = InnerFloat()) inner->EndFloatDraw();
}

bool TUI_AniDropListUpdate::IsFloatReady() {
  I_UI_Animation_FloatWnd_Ani* inner = InnerFloat();
  return inner != nullptr ? inner->IsFloatReady() : true;
}

}  // namespace KOV_CLIENT
