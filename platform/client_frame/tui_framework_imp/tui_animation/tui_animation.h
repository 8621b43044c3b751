#pragma once
// The window animations of the UI kit. Every window's native window holds a
// TUI_AniUpdate, its own animation, which converts the frame time, drives
// the window's per-frame update and carries at most one further animation
// inside it (the inner animation): the concrete animations are attached by
// becoming that inner one, and end themselves through Finish, which has the
// window clear it. Drop lists hold a TUI_AniDropListUpdate instead.
#include "core/released.h"
#include "host/ui_animation.h"

namespace KOV_CLIENT {

class TUIWnd;

// The base of every concrete window animation: the animated window and the
// depths of the open update and draw calls.
class TUI_Animation : public I_UI_Animation_Ani {
 public:
  // Adds a draw level; the host draws the window itself.
  bool BeginDraw() override;
  void EndDraw() override;
  // Hands the animation to its window's OnAnimationEnd, which clears (and so
  // releases) it: the caller touches nothing of it afterwards.
  void Finish() override;
  void Release() override;
  void RefreshLayout() override {}
  void ReleaseDrawResources() override {}

  TUIWnd* GetWindow() const { return m_window; }
  int GetUpdateDepth() const { return m_updateDepth; }
  int GetDrawDepth() const { return m_drawDepth; }

 protected:
  TUIWnd* m_window = nullptr;
  int m_updateDepth = 0;
  int m_drawDepth = 0;
};

class I_Time_Converter {
 public:
  virtual ~I_Time_Converter() = default;
  virtual int Convert(int milliseconds) = 0;
  // Destroys the converter.
  virtual void Release() = 0;
};

// The identity.
class NULLTimeConverter final : public I_Time_Converter {
 public:
  int Convert(int milliseconds) override { return milliseconds; }
  void Release() override { delete this; }
};

class TUI_AniUpdate : public TUI_Animation {
 public:
  // With a NULLTimeConverter and no inner animation.
  TUI_AniUpdate();
  // Releases the inner animation, then the converter.
  ~TUI_AniUpdate() override;
  TUI_AniUpdate(const TUI_AniUpdate&) = delete;
  TUI_AniUpdate& operator=(const TUI_AniUpdate&) = delete;

  // The converted time t': the inner animation's BeginUpdate(t'), then, for
  // the outermost call only, the window's per-frame update with t'.
  int BeginUpdate(int frame_ms) override;
  // The outermost one runs the window's after-update hook; the inner
  // animation's EndUpdate comes last, as it may finish and be released there.
  void EndUpdate() override;
  // The inner animation's answer, true without one.
  bool BeginDraw() override;
  void EndDraw() override;
  void RefreshLayout() override;
  void ReleaseDrawResources() override;

  // Owns animation from now on, releasing the one it held unless it is the same.
  virtual void SetInner(I_UI_Animation_Ani* animation);
  virtual I_UI_Animation_Ani* GetInner() { return m_inner; }
  // Owns converter, releasing the one it held unless it is the same; null
  // installs a NULLTimeConverter.
  virtual void SetTimeConverter(I_Time_Converter* converter);
  virtual I_Time_Converter* GetTimeConverter() { return m_converter.get(); }

  // Animates window from now on, both depths back to 0.
  void Attach(TUIWnd* window);

 private:
  I_UI_Animation_Ani* m_inner = nullptr;
  Released<I_Time_Converter> m_converter;
};

class TUI_AniDropListUpdate;

// The float view of a drop list's update animation: its window-animation
// operations are those of the update view, except that BeginUpdate answers
// the frame time it was given.
class TUI_AniFloatWndView : public I_UI_Animation_FloatWnd_Ani {
 public:
  int BeginUpdate(int frame_ms) override;
  void EndUpdate() override;
  bool BeginDraw() override;
  void EndDraw() override;
  void Finish() override;
  void Release() override;
  void RefreshLayout() override;
  void ReleaseDrawResources() override;

 protected:
  virtual TUI_AniUpdate& UpdateView() = 0;
};

// A drop list's update animation, with the floating list window's draw
// calls; those reach the inner animation when it is a float animation too.
class TUI_AniDropListUpdate final : public virtual TUI_AniFloatWndView, public virtual TUI_AniUpdate {
 public:
  bool BeginFloatDraw() override;
  // Every EndFloatDraw follows a BeginFloatDraw.
  void EndFloatDraw() override;
  // True unless the inner float animation is not ready.
  bool IsFloatReady() override;
  int GetFloatDepth() const { return m_floatDepth; }

 protected:
  TUI_AniUpdate& UpdateView() override { return *this; }

 private:
  I_UI_Animation_FloatWnd_Ani* InnerFloat();
  int m_floatDepth = 0;
};

}  // namespace KOV_CLIENT
