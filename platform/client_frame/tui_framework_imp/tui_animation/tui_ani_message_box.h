#pragma once
// Brings a message box in: for a fixed time the box is drawn as a texture
// taken at Init, fading in while it rises into place (or, reversed, fading
// out), and then drawn normally again. The host's pop-up counter is raised
// while the animation lives. Hiding the box removes the animation.
#include <memory>

#include "host/ui_types.h"
#include "platform/client_frame/tui_framework_imp/tui_animation/tui_animation.h"

namespace KOV_CLIENT {

class IPopupCounter;
class PBufferRenderer;

class TUI_AniMessageBox : public TUI_Animation {
 public:
  TUI_AniMessageBox();
  // Destroys the renderer, then lowers the pop-up counter it raised.
  ~TUI_AniMessageBox() override;

  // A new animation started on window (Init's arguments), which owns it;
  // null, nothing left behind, when the window is not created.
  static TUI_AniMessageBox* Start(TUIWnd* window, int total, int distance, int mode);

  // Renders window into a texture at once, attaches itself to window and
  // raises the host's pop-up counter. total: milliseconds (0 is logged and
  // taken as 1); distance: pixels of vertical travel; mode 1 moves up from
  // the rest position, any other rises into it. False, nothing done, for a
  // window that is not created: the animation stays the caller's.
  bool Init(TUIWnd* window, int total, int distance, int mode);
  // The outermost call adds t to the elapsed time; answers t.
  int BeginUpdate(int frame_ms) override;
  // The outermost call finishes once elapsed exceeds the total.
  void EndUpdate() override;
  // While the time runs, the outermost draw draws the texture at the
  // opacity and place reached and answers false (the host draws nothing);
  // afterwards true. Inner draws answer false and draw nothing.
  bool BeginDraw() override;

  // Outside a draw: the other direction, from the same picture.
  virtual void Reverse();
  virtual void SetReversed(bool reversed);

  int GetElapsed() const { return m_elapsed; }
  int GetTotal() const { return m_total; }
  bool IsReversed() const { return m_reversed; }
  // The square-root term of the last draw; the opacity is 1 less it.
  float GetFade() const { return m_fade; }

 private:
  UIRect m_rect;
  UIPoint m_position;
  std::unique_ptr<PBufferRenderer> m_renderer;
  float m_fade = 0.0f;
  int m_distance = 0;
  int m_elapsed = 0;
  int m_total = 0;
  bool m_reversed = false;
  int m_mode = 0;
  IPopupCounter* m_popups = nullptr;  // the counter raised, lowered at the end
};

}  // namespace KOV_CLIENT
