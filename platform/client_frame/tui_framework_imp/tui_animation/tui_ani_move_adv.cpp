/*
 * Moves a window along one axis at an even speed. Init notes the start and works out the distance
 * in pixels, each outermost update moves the window by the share due for that frame, and the
 * matching EndUpdate finishes once distance and time are both reached.
 */
#include "platform/client_frame/tui_framework_imp/tui_animation/tui_ani_move_adv.h"

#include <cmath>

#include "core/assert.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {

void TUI_AniMoveAdv::Init(TUIWnd* window, bool horizontal, int distance, int duration) {
  const bool usable = window != nullptr && window->GetNativeWnd() != nullptr && window->GetHostUI() != nullptr;
  KOV_ASSERT(usable && duration > 0);
  // Leaves before m_window is set, so a new animation stays inert; a positive duration also keeps
  // BeginUpdate from dividing by zero.
  if (!usable || duration <= 0) return;
  m_window = window;
  m_horizontal = horizontal;
  m_distance = distance;
  m_duration = duration;
  m_updateDepth = 0;
  m_drawDepth = 0;
  const UIPoint& position = *window->GetNativeWnd()->GetPosition();
  m_start = horizontal ? position.x : position.y;
  m_elapsed = 0;
  ComputeScreenDistance();
}

void TUI_AniMoveAdv::ComputeScreenDistance() {
  HostUI* host = m_window->GetHostUI();
  const int width = host->GetScreenWidth(), height = host->GetScreenHeight();
  for (const ScreenDistance& entry : m_screenDistances) {
    if (entry.width == width && entry.height == height) {
      m_screenDistance = entry.distance;
      return;
    }
  }
  // Without an entry for this screen size the layout distance is scaled and truncated: 101 at
  // scale 1.5 gives 151.
  const float scale = m_horizontal ? host->GetScaleX() : host->GetScaleY();
  m_screenDistance = static_cast<int>(scale * static_cast<float>(m_distance));
}

void TUI_AniMoveAdv::SetDistanceForResolution(int distance) {
  KOV_ASSERT(m_window != nullptr);
  if (m_window == nullptr) return;
  HostUI* host = m_window->GetHostUI();
  const int width = host->GetScreenWidth(), height = host->GetScreenHeight();
  bool found = false;
  for (ScreenDistance& entry : m_screenDistances) {
    if (entry.width == width && entry.height == height) {
      entry.distance = distance;
      found = true;
    }
  }
  if (!found) m_screenDistances.push_back({width, height, distance});
  ComputeScreenDistance();
}

int TUI_AniMoveAdv::BeginUpdate(int frame_ms) {
  // The depth goes up even when nothing is moved, because EndUpdate lowers it every time.
  if (++m_updateDepth > 1 || m_window == nullptr) return frame_ms;
  m_elapsed += frame_ms;
  // Worked out afresh each frame, so a distance changed by SetDistanceForResolution counts from
  // the next update.
  m_speed = static_cast<double>(m_screenDistance) / m_duration;
  // Fractions are kept here, not in the coordinate: 100 pixels in 300 ms with 16 ms frames gives
  // 5.33, then 10.67, so the window stands at start + 5, then start + 10.
  m_moved += frame_ms * m_speed;
  int coordinate = static_cast<int>(m_start + m_moved);
  // Compared by size, so moves to a negative distance stop as well; the end is set exactly,
  // without rounding.
  if (std::fabs(m_moved) >= std::abs(m_screenDistance)) coordinate = m_start + m_screenDistance;
  MoveWindow(m_window, coordinate);
  return frame_ms;
}

void TUI_AniMoveAdv::EndUpdate() {
  if (--m_updateDepth != 0 || m_window == nullptr) return;
  if (std::fabs(m_moved) >= std::abs(m_screenDistance) && m_elapsed >= m_duration) Finish();
}

void TUI_AniMoveAdv::MoveWindow(TUIWnd* window, int c) {
  KOV_ASSERT(window != nullptr);
  if (window == nullptr || window->GetNativeWnd() == nullptr) return;
  // The other coordinate is read at each step, so a change made to it meanwhile is kept.
  const UIPoint& position = *window->GetNativeWnd()->GetPosition();
  if (m_horizontal) {
    window->MoveTo(c, position.y);
  } else {
    window->MoveTo(position.x, c);
  }
}

void TUI_AniMoveAdv::Release() {
  if (m_window != nullptr) m_window->OnAnimationReleased();
  delete this;
}

}  // namespace KOV_CLIENT
