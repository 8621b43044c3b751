/*
 * Two ways to move a scroll bar over time: TUI_AniScrollBar goes to a target within a duration,
 * and TUI_AniScrollBarAutoMove runs at a speed until it meets a bound. Both attach themselves to
 * the bar and switch its SetAniEnable off at Init. Finish sets the last position, switches it on
 * again and hands the animation back through OnAnimationEnd.
 */
#include "platform/client_frame/tui_framework_imp/tui_animation/tui_ani_scroll_bar.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/client_frame/tui_framework_imp/tui_control/tui_scroll_bar_ani.h"

namespace KOV_CLIENT {
namespace {

void TellAnimating(TUIScrollBarAni* bar, bool animating) {
  if (auto* native = dynamic_cast<I_ScrollBar_Adv*>(bar->GetNativeWnd())) native->SetAnimating(animating);
}

// Truncated toward zero, saturating beyond the 32-bit range.
int Truncate(float value) {
  // As a float this constant is 2147483648, so the values stopped here are just those too large
  // for an int.
  if (value >= 2147483647.0f) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

void TUI_AniScrollBar::Init(TUIScrollBarAni* bar, int start, int target, int duration, int step_limit,
                            bool host_notice) {
  m_bar = bar;
  m_start = start;
  m_target = target;
  m_duration = duration;
  m_stepLimit = step_limit;
  m_hostNotice = host_notice;
  m_elapsed = 0;
  m_updateDepth = 0;
  m_drawDepth = 0;
  if (bar == nullptr) return;
  bar->SetAnimation(this);
  bar->SetAniEnable(false);
  if (host_notice) TellAnimating(bar, true);
}

int TUI_AniScrollBar::BeginUpdate(int frame_ms) {
  // A long frame counts only up to the limit, so the bar does not jump: 200 ms with a limit of 50
  // adds 50.
  if (m_updateDepth == 0) m_elapsed += std::min(frame_ms, m_stepLimit);
  ++m_updateDepth;
  return frame_ms;
}

void TUI_AniScrollBar::EndUpdate() {
  --m_updateDepth;
  // Only the outermost call may finish: finishing releases the animation,
  // which an open outer call would use afterwards.
  if (m_updateDepth == 0 && (m_duration == 0 || m_elapsed > m_duration)) Finish();
}

// From 100 to 200 in 200 ms, 50 ms gives 125. Without a positive duration it stays at the start,
// which avoids dividing by zero.
int TUI_AniScrollBar::Reached() const {
  if (m_duration <= 0) return m_start;
  // The product in 64 bits: long moves over long times stay exact.
  return m_start + static_cast<int>(static_cast<std::int64_t>(m_target - m_start) * m_elapsed / m_duration);
}

bool TUI_AniScrollBar::BeginDraw() {
  // Past the duration the formula would overshoot the target, so the last step is left to Finish.
  if (m_drawDepth == 0 && m_elapsed <= m_duration && m_bar != nullptr) m_bar->SetPos(Reached());
  ++m_drawDepth;
  return true;
}

void TUI_AniScrollBar::Finish() {
  if (m_bar == nullptr) return;
  TUIScrollBarAni* bar = m_bar;
  bar->SetPos(m_target);
  bar->SetAniEnable(true);
  if (m_hostNotice) TellAnimating(bar, false);
  // Comes last, since the bar may release the animation here and no member may be used afterwards.
  bar->OnAnimationEnd(this);
}

int TUI_AniScrollBar::Extend(int delta, int duration) {
  // Must be taken before the start and the time are changed. Halfway from 100 to 200, a delta of
  // 50 gives a new move from 150 to 250; a move already past its time starts from the old target.
  const int reached = Reached();
  m_start = m_elapsed <= m_duration ? reached : m_target;
  m_elapsed = 0;
  m_duration = duration;
  m_target += delta;
  return m_target;
}

void TUI_AniScrollBarAutoMove::Init(TUIScrollBarAni* bar, int start, int lower, int upper, float speed,
                                    int step_limit) {
  m_bar = bar;
  m_speed = speed;
  m_lower = lower;
  m_upper = upper;
  m_stepLimit = step_limit;
  m_start = m_current = start;
  // The position is kept with its fraction, or slow moves would stand still: 16 ms at speed 0.03
  // adds 0.48, so from 10 the bar shows 10, 10, then 11.
  m_exact = static_cast<float>(start);
  m_updateDepth = 0;
  m_drawDepth = 0;
  m_atBound = false;
  if (bar == nullptr) return;
  bar->SetAnimation(this);
  bar->SetAniEnable(false);
}

int TUI_AniScrollBarAutoMove::BeginUpdate(int frame_ms) {
  int used = frame_ms;
  if (m_updateDepth == 0) {
    used = std::min(frame_ms, m_stepLimit);
    m_exact += static_cast<float>(used) * m_speed;
    m_current = Truncate(m_exact);
    if (m_current <= m_lower) {
      m_current = m_lower;
      m_atBound = true;
    }
    if (m_current >= m_upper) {
      m_current = m_upper;
      m_atBound = true;
    }
    if (m_bar != nullptr) m_bar->SetPos(m_current);
  }
  ++m_updateDepth;
  // Answers the capped time, unlike TUI_AniScrollBar, which returns the frame time unchanged.
  return used;
}

void TUI_AniScrollBarAutoMove::EndUpdate() {
  --m_updateDepth;
  if (m_updateDepth == 0 && m_atBound) Finish();
}

void TUI_AniScrollBarAutoMove::Finish() {
  // Does nothing while the position is strictly between the bounds, so a call from elsewhere
  // cannot end the move early.
  if (m_bar == nullptr || (m_lower < m_current && m_current < m_upper)) return;
  TUIScrollBarAni* bar = m_bar;
  bar->SetPos(m_current);
  bar->SetAniEnable(true);
  bar->SetAutoMoveDirection(0);
  bar->OnAnimationEnd(this);
}

}  // namespace KOV_CLIENT
