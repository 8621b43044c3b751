#pragma once
// Slides a window along one axis by a distance in a given time. The distance
// is in layout units, scaled to the screen, unless an entry fixes the pixels
// for the current screen size. It finishes in the update in which both the
// distance and the time are reached, exactly at start + distance.
#include <vector>

#include "platform/client_frame/tui_framework_imp/tui_animation/tui_animation.h"

namespace KOV_CLIENT {

class TUI_AniMoveAdv : public TUI_Animation {
 public:
  TUI_AniMoveAdv() = default;

  int BeginUpdate(int frame_ms) override;
  void EndUpdate() override;
  // Tells the window (OnAnimationReleased), then destroys the animation.
  void Release() override;

  // window (with its native window) must be set and duration positive;
  // otherwise the animation stays inert.
  virtual void Init(TUIWnd* window, bool horizontal, int distance, int duration);
  // Moves window to coordinate c on the animated axis.
  virtual void MoveWindow(TUIWnd* window, int c);

  // Fixes distance, in pixels, for the current screen size (replacing an
  // earlier entry for it); after Init.
  void SetDistanceForResolution(int distance);

  int GetScreenDistance() const { return m_screenDistance; }

 private:
  struct ScreenDistance {
    int width, height, distance;
  };
  void ComputeScreenDistance();

  int m_start = 0;
  int m_distance = 0;
  int m_screenDistance = 0;
  bool m_horizontal = true;
  int m_elapsed = 0;
  int m_duration = 0;
  double m_moved = 0;
  double m_speed = 0;
  std::vector<ScreenDistance> m_screenDistances;
};

}  // namespace KOV_CLIENT
