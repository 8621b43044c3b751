#pragma once
// A number with an effect over a native effect-number window (kind 19); it
// can count from its value to another over a number of frame-time units.
#include "platform/client_frame/tui_framework_imp/tui_control/tui_wnd.h"

namespace KOV_CLIENT {

class TUIEffectNumberRes : public TUIWnd {
 public:
  TUIEffectNumberRes();
  ~TUIEffectNumberRes() override;
  // The parent is required.
  int Create(IUIWnd* parent) override;
  // The per-frame update is the count step.
  void UpdateLoadingEffectPos(int frame_ms) override { UpdateCount(frame_ms); }

  // Before creation: the record's prefix (a byte text) and span width.
  virtual void SetPrefixAndSpan(const char* prefix, float span_width);
  // While counting, the count heads for number instead; otherwise shown at once.
  virtual void SetNumber(int number);
  virtual void SetPrefix(const char* prefix);
  virtual void SetSpanW(float width);
  virtual void SetNumberAlignHost(int align);
  virtual void SetNumberAlign(int align) { SetNumberAlignHost(align); }
  virtual void Reserved5(int) {}  // NOLINT(bugprone-virtual-near-miss): a slot of its own
  virtual void RefreshNumber();
  virtual int EffectNumberCallB(int value);
  virtual int EffectNumberCallA(int value);

  // Counts from the current value to target over duration frame-time units
  // (positive), from the next frame on.
  void StartCount(int target, int duration);
  // One frame of the count: elapsed grows by frame_ms and the value shown
  // follows; the frame that reaches the duration shows the target and ends it.
  void UpdateCount(int frame_ms);
  bool IsCounting() const { return m_counting; }
  int GetCurrent() const { return m_current; }

 private:
  int m_start = 0;
  int m_current = 0;
  int m_target = 0;
  int m_duration = 0;
  int m_elapsed = 0;
  bool m_counting = false;
};

}  // namespace KOV_CLIENT
