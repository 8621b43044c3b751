#pragma once
// The animated scroll bar's two animations. Both attach themselves to the
// bar as its current animation and turn its animation flag off while they
// run; ending, they turn it on again and hand themselves to the bar's
// OnAnimationEnd, which releases them. Their window (the base's) stays null.
#include "platform/client_frame/tui_framework_imp/tui_animation/tui_animation.h"

namespace KOV_CLIENT {

class TUIScrollBarAni;

// Moves the bar from start to target in duration milliseconds of update
// time, at most step_limit of them per update.
class TUI_AniScrollBar : public TUI_Animation {
 public:
  // Attaches to bar (when set), turns its flag off and, with host_notice,
  // tells the host bar SetAnimating(true).
  void Init(TUIScrollBarAni* bar, int start, int target, int duration, int step_limit, bool host_notice);
  // The outermost call adds min(t, step limit) to the elapsed time; answers t.
  int BeginUpdate(int frame_ms) override;
  // The outermost call finishes once elapsed exceeds the duration, or at
  // once with a duration of 0.
  void EndUpdate() override;
  // The outermost draw of a running move sets the position reached
  // (start + (target - start) * elapsed / duration, truncated); true.
  bool BeginDraw() override;
  // The target, the flag on, SetAnimating(false) when noticed, then the bar's
  // OnAnimationEnd: the caller touches nothing of the animation afterwards.
  void Finish() override;
  // Restarts from the position reached (the old target once overrun) toward
  // the old target + delta over duration; answers the new target.
  virtual int Extend(int delta, int duration);

  int GetStart() const { return m_start; }
  int GetTarget() const { return m_target; }
  int GetElapsed() const { return m_elapsed; }
  int GetDuration() const { return m_duration; }

 private:
  // The position after elapsed milliseconds; the start without a duration.
  int Reached() const;

  TUIScrollBarAni* m_bar = nullptr;
  int m_start = 0;
  int m_target = 0;
  int m_elapsed = 0;
  int m_duration = 0;
  int m_stepLimit = 0;
  bool m_hostNotice = false;
};

// Moves the bar at speed positions per millisecond (negative: backward)
// until it reaches a bound; the bar may move a bound while it runs.
class TUI_AniScrollBarAutoMove : public TUI_Animation {
 public:
  // Attaches to bar (when set) and turns its flag off.
  void Init(TUIScrollBarAni* bar, int start, int lower, int upper, float speed, int step_limit);
  // The outermost call moves the bar by min(t, step limit) * speed, stopping
  // at a bound; answers the milliseconds used (t for an inner call).
  int BeginUpdate(int frame_ms) override;
  // The outermost call finishes once a bound was reached.
  void EndUpdate() override;
  // Nothing between the bounds; at one: the position, the flag on, the bar's
  // auto-move direction 0, then the bar's OnAnimationEnd.
  void Finish() override;

  float GetSpeed() const { return m_speed; }
  int GetCurrent() const { return m_current; }
  int GetLowerBound() const { return m_lower; }
  int GetUpperBound() const { return m_upper; }
  void SetLowerBound(int bound) { m_lower = bound; }
  void SetUpperBound(int bound) { m_upper = bound; }

 private:
  TUIScrollBarAni* m_bar = nullptr;
  float m_speed = 0.0f;
  float m_exact = 0.0f;
  int m_start = 0;
  int m_current = 0;
  int m_upper = 0;
  int m_lower = 0;
  int m_stepLimit = 0;
  bool m_atBound = false;
};

}  // namespace KOV_CLIENT
