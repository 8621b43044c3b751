#pragma once
// The animated scroll bar (kind 11): it scrolls in steps of a fixed size and
// animates every move (TUI_AniScrollBar, or TUI_AniScrollBarAutoMove while an
// arrow button is held); positions snap to multiples of the step, clamped to
// 0 .. total - page. Its parent hears of it when it is an
// IScrollBarAniContainer.
#include "platform/client_frame/tui_framework_imp/tui_control/tui_scroll_bar_adv.h"

namespace KOV_CLIENT {

// A window told about its animated scroll bar.
class IScrollBarAniContainer {
 public:
  // The bar's position or animation state changed.
  virtual void OnBarScrolled() = 0;
  virtual void OnBarMoving(bool moving) = 0;

 protected:
  ~IScrollBarAniContainer() = default;
};

class TUIScrollBarAni : public TUIScrollBar_Adv {
 public:
  // The step unit before SetStep.
  static constexpr int kDefaultStep = 138;
  // Each parameter set's values without the "ScrollbarAni" section; the
  // maximum update time is the sets' until SetStep or SetAniParams.
  static constexpr int kDefaultClick = 30, kDefaultPage = 90, kDefaultWheel = 30, kDefaultMaxUpdate = 20;

  // The parent becomes the container when it is one.
  int CreateChild(TUIWnd* parent) override;
  // Kind 11, then durations click 100, page 200, wheel 50, parameter sets on
  // and read from the section "ScrollbarAni" (absent keys keep the
  // defaults), auto-move direction 0.
  int Create(IUIWnd* parent) override;
  // Clamps, sets the native position, wnd_signal::kScroll with code -1, the
  // container's OnBarScrolled, then wnd_signal::kScrollPosChanged when the
  // position changed.
  void SetPos(int position) override;
  // Reacts to the host's event code (8/7 wheel, 5/4 click, 0/1 page, 10/9
  // held button) while the animation flag is on; then kScrollAnimation (1)
  // when an animation started, kScroll, the container, kScrolled.
  void OnScroll(int code, int position) override;
  // Snaps a held button's auto-move, or animates a released drag onto a
  // step boundary.
  void OnScrollRelease(int a, int b) override;

  virtual void SetAniParams(int click, int page, int wheel, int max_update_time, bool sets_enabled);
  // Also told to the native bar and the container.
  virtual void SetAniEnable(bool enable);
  virtual int PassB(int value);  // NOLINT(bugprone-virtual-near-miss): a slot of its own
  virtual int GetTotalLength();
  virtual int GetPageLength();

  // The step unit (layout key "CellHeight_SC"), and with parameter sets on
  // the set for it: 1 up to 20, 2 up to 50, 3 up to 100, 4 beyond. A step of
  // 0 or less would divide every snap by nothing and is ignored.
  void SetStep(int step);

  int GetStep() const { return m_step; }
  bool IsAniEnabled() const { return m_aniEnable; }
  int GetClickDuration() const { return m_clickDuration; }
  int GetPageDuration() const { return m_pageDuration; }
  int GetWheelDuration() const { return m_wheelDuration; }
  int GetMaxUpdateTime() const { return m_maxUpdateTime; }
  bool AreParamSetsEnabled() const { return m_paramSetsEnabled; }
  // +1 or -1 while a held button moves the bar, else 0.
  int GetAutoMoveDirection() const { return m_autoMoveDirection; }
  void SetAutoMoveDirection(int direction) { m_autoMoveDirection = direction; }
  IScrollBarAniContainer* GetContainer() const { return m_container; }

 private:
  struct ParamSet {
    int click = kDefaultClick, page = kDefaultPage, wheel = kDefaultWheel;
  };

  int Range();
  int Clamp(int position);
  int BoundaryBelow(int position) const;
  int NextBoundaryAbove(int position);
  int BoundaryBefore(int position) const;
  void StartStep(int from, int to, int duration, bool host_notice);
  void SnapAutoMove();
  void ReadParamSets();

  IScrollBarAniContainer* m_container = nullptr;
  bool m_aniEnable = true;
  int m_step = kDefaultStep;
  int m_lastPos = 0;
  int m_prevPos = 0;
  int m_clickDuration = 100;
  int m_pageDuration = 200;
  int m_wheelDuration = 50;
  int m_maxUpdateTime = kDefaultMaxUpdate;
  bool m_paramSetsEnabled = true;
  ParamSet m_sets[4];
  int m_maxUpdateTimes[4] = {kDefaultMaxUpdate, kDefaultMaxUpdate, kDefaultMaxUpdate, kDefaultMaxUpdate};
  int m_autoMoveDirection = 0;
};

}  // namespace KOV_CLIENT
