#pragma once
// The two full-screen cover windows the stage keeps ready, each a layout
// class and its window class: the lost-focus window (a black screen with one
// hint image) and the topmost full window (a black dialog that the
// conditioned-window manager shows and hides by the client UI status). The
// stage creates each once, top-level, and keeps it for its own lifetime.
#include <cstdint>

#include "platform/client_frame/tui_framework_imp/tui_control/tui_dialog.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_image.h"
#include "platform/client_frame/tui_framework_imp/tui_control/tui_window.h"
#include "ui_components/ui_conditioned_wnd/conditioned_wnd_base.h"
#include "ui_components/ui_conditioned_wnd/status_strategies.h"

namespace KOV_CLIENT {

// "LostFocusWnd": the whole design screen in "Sys_Black" with the hint image
// "Image0" ("loading_tipstis"); no per-resolution entries.
class TUILostFocusWndRes : public TUIWindow {
 public:
  TUILostFocusWndRes() = default;
  ~TUILostFocusWndRes() override;

  // The window, then its image; both images handed to the host's resource
  // registry. -1 when the window could not be created.
  int Create(IUIWnd* parent) override;
  virtual void BeforeCreateChildren() {}
  virtual void AfterCreateChildren() {}

  TUIImage& GetHintImage() { return Image0; }

 protected:
  TUIImage Image0;
};

class TUILostFocusWnd : public TUILostFocusWndRes {
 public:
  ~TUILostFocusWnd() override;
  int Create(IUIWnd* parent) override;
  // Emits the generated windows' own signal (wnd_signal::kMessageBox) with
  // the window's serial number.
  virtual void EmitSerialSignal();
  virtual void ReservedLostFocus() {}
};

// "TopmostFullWindow": a dialog over the whole design screen in "Sys_black",
// without controls, whole-screen at the five common sizes and 1600 wide on
// narrow screens.
class TUITopmostFullWindowRes : public TUIDialog {
 public:
  TUITopmostFullWindowRes() = default;
  ~TUITopmostFullWindowRes() override;
  int Create(IUIWnd* parent) override;
};

class TUITopmostFullWindow : public TUITopmostFullWindowRes, public ConditionedWndBase {
 public:
  // Type 21 and the name "TUIDialog_TopmostFullWindow".
  static constexpr int kCondType = 21;

  ~TUITopmostFullWindow() override;
  // The layout, then the show condition: the name, the type, the two
  // strategies and the eleven statuses it may show in, in their order. -1
  // when the layout could not be created (no condition then).
  int Create(IUIWnd* parent) override;
  // Through the process-wide conditioned-window manager: show asks it to
  // show the window, hide to hide it; nothing without one.
  void ShowAnimated(bool show) override;

  // The manager's side: show opens the dialog; hide closes it only while
  // it is visible.
  bool IsCondWndVisible() override;
  void ShowCondWnd(bool show) override;

  const CommonStatusChangeStrategy& GetChangeStrategy() const { return m_change; }
  const CommonStatusRetainStrategy& GetRetainStrategy() const { return m_retain; }

 private:
  void InitCondition();

  CommonStatusChangeStrategy m_change;
  CommonStatusRetainStrategy m_retain;
};

}  // namespace KOV_CLIENT
